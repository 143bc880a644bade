// The lessons of the user folder as the lesson browser lists them: filter and grouping by level,
// names in the current language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/lesson_browser/lesson_list.h"
#include "app/pages/lesson_texts.h"
#include "pages_fixture.h"
#include "platform/files/files.h"
#include "settings/ini_store.h"

namespace {

// stufe gives each lesson its own file name as Name_EN and the given Level line; dateien keeps
// only the file names that LektionenFuerLevel returns.
class Lektionsliste : public seiten::MitOrdnern {
protected:
    void stufe(const std::string& name, const std::string& levelZeile) {
        lektion(name, "[General]\r\nName_EN=" + name + "\r\n" + levelZeile + "Steps=0\r\n");
    }
    std::vector<std::string> dateien(int suchLevel) {
        std::vector<std::string> namen;
        for (const LektionsEintrag& e : LektionenFuerLevel(UserPfad, suchLevel)) namen.push_back(e.Datei);
        return namen;
    }
    // The names, of those given, in the order the folder lists them.
    std::vector<std::string> inOrdnerFolge(std::vector<std::string> namen) {
        std::vector<std::string> folge;
        // listFolder decides this order, so expectations that depend on it are built here and not
        // written out.
        for (const std::string& n : platform::listFolder(UserPfad))
            if (std::find(namen.begin(), namen.end(), n) != namen.end()) folge.push_back(n);
        return folge;
    }
};

}  // namespace

// Levels 3 and 5 each sit in two groups: beginner is 1 to 3, advanced 3 to 5, expert 5 to 7.
TEST_F(Lektionsliste, FilterAndGroupingByLevel) {
    stufe("drei.RHL", "Level=3\r\n");
    stufe("fuenf.rhl", "Level=5\r\n");  // extensions in any case
    stufe("acht.RHL", "Level=8\r\n");
    stufe("ohne.RHL", "");  // no level: 0
    stufe("null.RHL", "Level=0\r\n");
    stufe("eins.RHL", "Level=1\r\n");
    stufe("sieben.RHL", "Level=7\r\n");
    stufe("sechs.RHL", "Level=6\r\n");
    stufe("zwei.RHL", "Level=2\r\n");
    stufe("vier.RHL", "Level=4\r\n");
    stufe("neun.RHL", "Level=9\r\n");
    stufe("minus.RHL", "Level=-1\r\n");

    // LevelAlle puts levels 1 to 7 first, ordered by level although they were written in another
    // order; levels 9 and -1 are not listed at all.
    std::vector<std::string> alle = {"eins.RHL", "zwei.RHL", "drei.RHL", "vier.RHL", "fuenf.rhl", "sechs.RHL", "sieben.RHL"};
    // Level 8, level 0 and files without a level follow, in the order the folder gives them.
    for (const std::string& n : inOrdnerFolge({"acht.RHL", "ohne.RHL", "null.RHL"})) alle.push_back(n);
    EXPECT_EQ(dateien(LevelAlle), alle);

    EXPECT_EQ(dateien(LevelAnfaenger), (std::vector<std::string>{"eins.RHL", "zwei.RHL", "drei.RHL"}));
    EXPECT_EQ(dateien(LevelFortgeschrittene), (std::vector<std::string>{"drei.RHL", "vier.RHL", "fuenf.rhl"}));
    EXPECT_EQ(dateien(LevelExperten), (std::vector<std::string>{"fuenf.rhl", "sechs.RHL", "sieben.RHL"}));
}

TEST_F(Lektionsliste, WithinALevelTheFolderOrderHolds) {
    for (const char* n : {"c.RHL", "a.RHL", "d.RHL", "b.RHL"}) stufe(n, "Level=2\r\n");
    // With equal levels the folder's order holds, not the order of the names.
    EXPECT_EQ(dateien(LevelAnfaenger), inOrdnerFolge({"a.RHL", "b.RHL", "c.RHL", "d.RHL"}));
}

TEST_F(Lektionsliste, OnlyLessonFilesAreListed) {
    stufe("echt.RHL", "Level=1\r\n");
    stufe("Search.rhla", "Level=1\r\n");  // list lessons are not offered
    // A name that begins with a dot is left out, even though it ends in ".RHL".
    stufe(".versteckt.RHL", "Level=1\r\n");
    stufe("RHL", "Level=1\r\n");
    stufe("echt.RHL.bak", "Level=1\r\n");
    // A folder named like a lesson, and a link to it, are not regular files and are not listed.
    std::filesystem::create_directories(UserPfad + "Ordner.RHL");
    std::filesystem::create_directory_symlink(UserPfad + "Ordner.RHL", UserPfad + "Verweis.RHL");  // a folder too
    // The extension is compared in any letter case, so "rhl" finds "echt.RHL"; ".rhla", ".bak" and
    // the bare name "RHL" do not match.
    EXPECT_EQ(ListFilesByExt(UserPfad, "rhl"), (std::vector<std::string>{"echt.RHL"}));
    EXPECT_EQ(dateien(LevelAlle), (std::vector<std::string>{"echt.RHL"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_EQ(ListFilesByExt(UserPfad + "gibtsnicht/", "RHL"), std::vector<std::string>{});
}

TEST_F(Lektionsliste, NamesInTheCurrentLanguageWithEnglishFallback) {
    lektion("alle.RHL", "[General]\r\nName_EN=Quarters\r\nName_DE=Viertel\r\nName_CZ=\xC4\x8Ctvrtky\r\nLevel=1\r\n");
    lektion("englisch.RHL", "[General]\r\nName_EN=Only English\r\nName=Ignored\r\nLevel=2\r\n");
    lektion("namenlos.RHL", "[General]\r\nName=Ignored\r\nLevel=3\r\n");
    struct Fall {
        int sprache;
        std::vector<std::string> texte;
    };
    // Each text is a bullet and a blank, then the name in the current language, else Name_EN, else
    // "file:" and the file name; the plain Name key is never used, and an unknown language 7 reads
    // like English.
    const Fall faelle[] = {
        {seiten::Englisch, {"\u2022 Quarters", "\u2022 Only English", "\u2022 file:namenlos.RHL"}},
        {seiten::Deutsch, {"\u2022 Viertel", "\u2022 Only English", "\u2022 file:namenlos.RHL"}},
        {seiten::Tschechisch, {"\u2022 \xC4\x8Ctvrtky", "\u2022 Only English", "\u2022 file:namenlos.RHL"}},
        {7, {"\u2022 Quarters", "\u2022 Only English", "\u2022 file:namenlos.RHL"}},  // no such language
    };
    for (const Fall& f : faelle) {
        seiten::sprache(f.sprache);
        std::vector<std::string> texte;
        for (const LektionsEintrag& e : LektionenFuerLevel(UserPfad, LevelAlle)) texte.push_back(e.Text);
        EXPECT_EQ(texte, f.texte) << f.sprache;
    }
}

TEST_F(Lektionsliste, LanguageTextOfALessonFile) {
    const std::string datei = lektion("x.RHL", "[General]\r\nBeschreib_EN=english\r\nBeschreib_DE=\r\n[Step 1]\r\nName_DE=step\r\n");
    seiten::sprache(seiten::Deutsch);
    // An empty German value counts as missing, so the English one is returned.
    EXPECT_EQ(LeseSprachText(datei, "Beschreib"), "english");  // an empty German value falls back
    // Name_DE exists, but only in "[Step 1]", so it is not found.
    EXPECT_EQ(LeseSprachText(datei, "Name"), "");               // only "[General]" counts
    // A missing file gives an empty string.
    EXPECT_EQ(LeseSprachText(UserPfad + "fehlt.RHL", "Name"), "");
}

// The list keeps what it took from each lesson while the store's entry stays as it was: each
// change a lesson can go through between two openings shows at the next.
TEST_F(Lektionsliste, EachChangeOfALessonShowsAtTheNextListing) {
    struct Fall {
        const char* was;
        std::function<void(const std::string& pfad)> aendern;
        std::vector<std::string> texte;  // of LevelAnfaenger, after the change
    };
    // Each case changes only zwei.RHL after a first listing has been read; texte is sorted before
    // the comparison.
    const Fall faelle[] = {
        {"nothing", [](const std::string&) {}, {"\u2022 Eins", "\u2022 Zwei"}},
        {"level written through the store", [](const std::string& p) { IniClass::Schreiben(p, "General", "Level", "7"); },
         {"\u2022 Eins"}},
        {"name written through the store",
         [](const std::string& p) { IniClass::Schreiben(p, "General", "Name_EN", "Neu"); },
         {"\u2022 Eins", "\u2022 Neu"}},
        {"German name added, German chosen",
         [](const std::string& p) {
             IniClass::Schreiben(p, "General", "Name_DE", "Deutsch");
             // German is chosen inside the change, so Eins falls back to its English name and
             // Deutsch sorts before it.
             seiten::sprache(seiten::Deutsch);
         },
         {"\u2022 Deutsch", "\u2022 Eins"}},
        {"rewritten on disk, the store told",
         [](const std::string& p) {
             fixture::writeBytes(p, "[General]\r\nName_EN=Anders\r\nLevel=1\r\n");
             // The file changes behind the store; UpdateIniFile tells the store, and the new name
             // and level must show.
             IniClass::UpdateIniFile(p);
         },
         {"\u2022 Anders", "\u2022 Eins"}},
        {"removed, the store told",
         [](const std::string& p) {
             std::filesystem::remove(p);
             IniClass::UpdateIniFile(p);
         },
         {"\u2022 Eins"}},
        {"another file read into the store meanwhile",
         [](const std::string& p) {
             // Level 3 stays in the beginner range, so both lessons remain listed while another
             // file is read in.
             IniClass::Schreiben(p, "General", "Level", "3");
             (void)IniClass::Datei(UserPfad + "fremd.ini");
         },
         {"\u2022 Eins", "\u2022 Zwei"}},
    };
    // Every case rewrites both lessons and goes back to English, so no case sees what an earlier
    // one changed.
    for (const Fall& f : faelle) {
        seiten::sprache(seiten::Englisch);
        lektion("eins.RHL", "[General]\r\nName_EN=Eins\r\nLevel=1\r\n");
        const std::string zwei = lektion("zwei.RHL", "[General]\r\nName_EN=Zwei\r\nLevel=2\r\n");
        // Tells the store about the rewritten files, so none of its entries is left from the case
        // before.
        IniClass::UpdateIniFile(UserPfad + "eins.RHL");
        IniClass::UpdateIniFile(zwei);
        (void)LektionenFuerLevel(UserPfad, LevelAnfaenger);  // read and kept
        f.aendern(zwei);

        std::vector<std::string> texte;
        for (const LektionsEintrag& e : LektionenFuerLevel(UserPfad, LevelAnfaenger)) texte.push_back(e.Text);
        // The order is not what this test checks, only which texts appear.
        std::sort(texte.begin(), texte.end());
        EXPECT_EQ(texte, f.texte) << f.was;
    }
}
