// Saving a bar as the user does it: the real file requester (where it opens, its question before
// a file of another letter case is replaced), the lists of recent bars written once per save and
// in an encoding that keeps every letter of the bar's name.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/main_window/internal/load_save_by_mode.h"
#include "bars/action_io.h"
#include "file_requester/load_save_fixture.h"
#include "file_requester/requester_user.h"
#include "platform/gadgets/file_dialog.h"
#include "settings/ini_store.h"

using namespace vorauswahltest;
namespace fs = std::filesystem;

namespace {

const std::string Czech = "\xc4\x8ctvr\xc5\xa5ov\xc3\xa1 \xc4\x8d. 1.tkt";  // "Čtvrťová č. 1.tkt"

class TaktSpeichern : public Laden {
protected:
    void SetUp() override {
        Laden::SetUp();
        Arrange(Lauf.SpielMode) = Modus::TaktEditor;
        Arrange(SaveTyp::AktZeile) = 0;
        for (const std::string& zeile : Zeilen(GesamtFixture().at(3))) Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = zeile;
        IniClass::Schreiben("", "Takte", "LastFreeFileNumber", "301");
    }
    static std::string ordnerOhneTrenner(const std::string& ordner) {
        return ordner.substr(0, ordner.find_last_not_of('/') + 1);
    }
    static std::string gezeigterOrdner(QFileDialog& dialog) { return dialog.directory().absolutePath().toStdString(); }
};

// The files renamed into a folder (each safe write ends with one rename over its target), by
// name in lower case. Creations are watched too, though not counted: the kernel merges an event
// into the one before it when both are alike, and the temporary file each write creates stands
// between two renames of one target.
class Umbenennungen {
public:
    explicit Umbenennungen(const std::string& ordner) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(inotify_add_watch(fd_, ordner.c_str(), IN_MOVED_TO | IN_CREATE), 0);
    }
    ~Umbenennungen() { ::close(fd_); }
    std::map<std::string, int> lesen() {
        std::map<std::string, int> anzahl;
        alignas(inotify_event) char puffer[64 * 1024];
        ssize_t n;
        while ((n = ::read(fd_, puffer, sizeof puffer)) > 0) {
            for (char* p = puffer; p < puffer + n;) {
                const auto* ereignis = reinterpret_cast<const inotify_event*>(p);
                std::string name = ereignis->len ? ereignis->name : "";
                for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
                if (ereignis->mask & IN_MOVED_TO) ++anzahl[name];
                p += sizeof(inotify_event) + ereignis->len;
            }
        }
        return anzahl;
    }

private:
    int fd_;
};

}  // namespace

TEST_F(TaktSpeichern, TheBarRequesterOpensInTheUsersBarFolderAndTheDrumRequesterWithThePatterns) {
    platform::setFileDialogHook(nullptr);  // the toolkit's own requester
    struct Fall {
        const char* wo;
        Modus modus;
        bool speichern;
        std::string ordner, name;  // the folder shown, the name proposed
    };
    const Fall faelle[] = {
        {"saving a bar", Modus::TaktEditor, true, TaktPfad, "AUTO"},
        {"opening a bar", Modus::TaktEditor, false, TaktPfad, ""},
        {"saving a drum pattern", Modus::DrumEditor, true, DatenPfad, ""},
        {"opening a drum pattern", Modus::DrumEditor, false, DatenPfad, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        Arrange(Lauf.SpielMode) = f.modus;
        Arrange(AktDatei) = UserPfad + "Walzer.RHL";  // a lesson was current: no file of these kinds to offer
        std::string ordner, name;
        anfrage::alsNutzer({anfrage::abbrechen([&](QFileDialog& dialog) {
                               ordner = gezeigterOrdner(dialog);
                               name = dialog.findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
                           })},
                           [&] { f.speichern ? AllSavingActions() : AllLoadingActions(); });
        EXPECT_EQ(ordner, ordnerOhneTrenner(f.ordner));
        EXPECT_EQ(name, f.name);
    }
}

// Saving "LOWER" where "lower.tkt" lies would replace it, since the program matches file names
// without regard to case: the requester asks first, with the question it asks for the same name.
TEST_F(TaktSpeichern, ASaveOverAFileOfAnotherLetterCaseAsksFirst) {
    platform::setFileDialogHook(nullptr);
    const std::string alt = "Format=zq-tb-v01\r\nMetrum=4|0|4\r\n";
    const std::string lower = TaktPfad + "lower.tkt";
    language(1);  // the question in the program's language

    // The toolkit's own question for the same name, then ours for another spelling: answered
    // with No the requester stays open and nothing is written; with Yes lower.tkt is replaced
    // under its own name.
    fixture::writeBytes(lower, alt);
    std::string gleicherName, andererFall, nochmal;
    anfrage::alsNutzer({anfrage::tippe("lower"), anfrage::antworte(QMessageBox::No, gleicherName),
                        anfrage::tippe("LOWER"), anfrage::antworte(QMessageBox::No, andererFall),
                        anfrage::tippe("LOWER.TKT"), anfrage::antworte(QMessageBox::Yes, nochmal)},
                       [] { AllSavingActions(); });
    EXPECT_NE(gleicherName.find("lower.tkt"), std::string::npos) << gleicherName;
    EXPECT_EQ(andererFall, gleicherName);
    EXPECT_EQ(nochmal, gleicherName);
    EXPECT_EQ(AktDatei, lower);
    EXPECT_EQ(LetzterStatus(), "'" + lower + "' gespeichert!");
    EXPECT_EQ(fixture::readBytes(lower).substr(0, 30), "Format=zq-tb-v01\r\nMetrum=4|0|3");
    std::vector<std::string> dateien;
    for (const auto& eintrag : fs::directory_iterator(TaktPfad)) dateien.push_back(eintrag.path().filename());
    EXPECT_EQ(std::count(dateien.begin(), dateien.end(), "lower.tkt"), 1);
    for (const char* neu : {"LOWER.tkt", "LOWER.TKT"}) EXPECT_EQ(std::count(dateien.begin(), dateien.end(), neu), 0);
    EXPECT_EQ(taktListe(iniNeu()), std::vector<std::string>(5, "lower.tkt"));

    // Cancelled after No: the old file stays; a new name is saved without a question.
    fixture::writeBytes(lower, alt);
    std::string frage;
    anfrage::alsNutzer({anfrage::tippe("Lower"), anfrage::antworte(QMessageBox::No, frage), anfrage::abbrechen()},
                       [] { AllSavingActions(); });
    EXPECT_EQ(frage, gleicherName);
    EXPECT_EQ(fixture::readBytes(lower), alt);
    EXPECT_EQ(LetzterStatus(), "Takt wurde nicht gespeichert!");

    frage.clear();
    anfrage::alsNutzer({anfrage::tippe("Neu")}, [] { AllSavingActions(); });
    EXPECT_EQ(AktDatei, TaktPfad + "Neu.tkt");
    EXPECT_TRUE(fs::exists(TaktPfad + "Neu.tkt"));
    EXPECT_EQ(fixture::readBytes(lower), alt);
}

// Each save writes each list of recent bars once, with all five of its steps changed; counted as
// the renames that end the writes in the data folder.
TEST_F(TaktSpeichern, EachSaveWritesEachListOfRecentBarsOnce) {
    const std::pair<std::string, std::string> saves[] = {
        {TaktPfad + "Mein Takt.tkt", "Mein Takt.tkt"},
        {TaktPfad + "AUTO", "Takt236301.tkt"},
        {UserPfad + "Anderswo.tkt", UserPfad + "Anderswo.tkt"},
    };
    std::vector<std::string> gespeichert;
    for (const auto& [antwortPfad, eintrag] : saves) {
        SCOPED_TRACE(antwortPfad);
        antwort = antwortPfad;
        Umbenennungen umbenannt(ApiClass::AppPfad());
        AllSavingActions();
        const std::map<std::string, int> anzahl = umbenannt.lesen();
        EXPECT_EQ(anzahl.count("new.rhla") ? anzahl.at("new.rhla") : 0, 1);
        EXPECT_EQ(anzahl.count("last5.rhla") ? anzahl.at("last5.rhla") : 0, 1);
        gespeichert.insert(gespeichert.begin(), eintrag);
        EXPECT_EQ(taktListe(iniNeu()), std::vector<std::string>(5, eintrag));
    }
    gespeichert.insert(gespeichert.end(), {"Takt00001.tkt", "Takt00002.tkt"});  // the shipped steps left
    EXPECT_EQ(taktListe(iniLetzte()), gespeichert);
}

// A name outside one byte per character: the lists are written as UTF-8 with a byte-order mark,
// read back with every letter, and written one byte per character again once the name has left.
TEST_F(TaktSpeichern, ACzechBarNameGoesThroughTheListsOfRecentBarsAndBack) {
    antwort = TaktPfad + Czech;
    AllSavingActions();
    EXPECT_EQ(LetzterStatus(), "'" + TaktPfad + Czech + "' gespeichert!");
    for (const std::string& liste : {neu(), letzte()}) {
        const std::string bytes = fixture::readBytes(liste);
        EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << liste;
        EXPECT_NE(bytes.find("[Step 1]\nTakt=" + Czech + "\n"), std::string::npos) << liste;
    }
    EXPECT_EQ(taktListe(iniNeu()), std::vector<std::string>(5, Czech));
    EXPECT_EQ(taktListe(iniLetzte())[0], Czech);
    // The rest of the shipped list came through unchanged.
    EXPECT_EQ(IniClass::Lesen(iniNeu(), "General", "Name_DE"), "Zuletzt gespeicherter Takt");
    EXPECT_EQ(IniClass::Lesen(iniNeu(), "General", "Beschreib_DE").substr(0, 8), "\xc3\x9c" "be den");

    // Read as a lesson, its steps take the bar.
    SaveTyp::LoadLektionFromKlartext(iniLetzte());
    ASSERT_EQ(SaveTyp::LektionListe.size(), 5u);
    EXPECT_EQ(SaveTyp::LektionListe[0].Datei, Czech);
    SaveTyp::VerwendeDiesenTakt(1);
    EXPECT_EQ(SaveTyp::TaktName, Czech);
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=" + GesamtFixture().at(3).metrum);

    // Five more saves push it out of "Last5.RHLA": one byte per character again.
    for (int n = 0; n < 5; ++n) {
        antwort = TaktPfad + "M\xc3\xbcller" + std::to_string(n) + ".tkt";
        AllSavingActions();
    }
    EXPECT_EQ(taktListe(iniLetzte())[4], "M\xc3\xbcller" "0.tkt");
    EXPECT_NE(fixture::readBytes(letzte()).find("Takt=M\xfcller0.tkt\n"), std::string::npos);
    EXPECT_NE(fixture::readBytes(letzte()).substr(0, 3), "\xEF\xBB\xBF");
}
