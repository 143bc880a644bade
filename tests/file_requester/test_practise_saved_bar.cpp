// A bar made in the bar editor and saved under a name of the user's own, in the bar folder or
// elsewhere, then practised as the user does it: File -> Automatic exercises -> Recent bar. The
// run takes the bar just saved, and a bar that has gone is reported in the program's language.
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "actions/actions_fixture.h"
#include "bars/file_names.h"
#include "platform/gadgets/menu.h"
#include "platform/temp_folder.h"
#include "platform/gadgets/window.h"

namespace {

using M = Mdi;

class GespeicherterTakt : public aktionen::Fenster {
protected:
    static void waehle(int tag) {
        M::Menus[tag]->action()->trigger();
        fixture::settle();
    }
    static void klicke(int index) {
        QTest::mouseClick(M::Button[index]->widget(), Qt::LeftButton);
        fixture::settle();
    }
    // Quarter notes, one after the other.
    static void viertel(int anzahl) {
        klicke(M::BUT_LANG + 2);
        for (int i = 0; i < anzahl; ++i) klicke(M::BUT_SONST + 1);
    }
    static std::vector<std::string> taktText() { return {SaveTyp::Zeile, SaveTyp::Zeile + SaveTyp::AktZeile}; }
    static std::string status() { return M::Window->statusText(); }
    static void sprache(int index) {
        Arrange(AktSprache) = index;
        platform::setCurrentLanguage(&Sprachen[index]);
    }
    // Back to idle with every dialog closed and the main window active, as the user leaves a run.
    void leerlauf() {
        programmZustand();
        M::StartAls(StartArt::Schliessen, 1);
        Arrange(LektionenBrowser::Window)->hide();
        Arrange(InfoFenster::Window)->hide();
        Arrange(Parameter::Window)->hide();
        Arrange(M::Window)->enable();
        Arrange(M::Window)->activate();
        fixture::settle();
    }
};

}  // namespace

TEST_F(GespeicherterTakt, ABarSavedUnderTheUsersOwnNameIsPractisedFromTheRecentBarLesson) {
    const fixture::TempFolder anderswo;
    struct Fall {
        const char* wo;
        std::string ordner, name;
        int viertel;
    };
    const Fall faelle[] = {
        {"in the bar folder", TaktPfad, "MyRhythm1.tkt", 3},
        {"in a folder of the user's choice", anderswo.path() + "/", "MyRhythm2.tkt", 2},
        {"under a Czech name", TaktPfad, "\xc4\x8ctvr\xc5\xa5ov\xc3\xa1.tkt", 1},  // "Čtvrťová.tkt"
    };
    std::string zuletzt;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        leerlauf();
        waehle(M::MENU_EDIT);
        ASSERT_EQ(Lauf.SpielMode, Modus::TaktEditor);
        viertel(f.viertel);
        const std::vector<std::string> gemacht = taktText();
        ASSERT_GT(gemacht.size(), 4u) << "the editor holds notes";

        anfragen.clear();
        antwort = f.ordner + f.name;
        werkzeug(M::TOOL_SAVE);
        ASSERT_EQ(anfragen.size(), 1u);
        EXPECT_EQ(anfragen[0].startPath, TaktPfad + "AUTO");
        EXPECT_EQ(status(), "'" + antwort + "' gespeichert!");
        zuletzt = antwort;

        waehle(M::MENU_CLOSE);
        waehle(M::MENU_SUB_5);
        EXPECT_EQ(Lauf.SpielMode, Modus::Uebung);
        EXPECT_FALSE(InfoFenster::Window->isHidden()) << "the lesson page comes first";
        EXPECT_EQ(SaveTyp::TaktName, f.name);
        EXPECT_EQ(taktText(), gemacht);
        EXPECT_EQ(status().find("'" + f.name + "'"), std::string::npos) << status();
    }

    // The bar saved last has gone: the run says so, in the program's language, and goes on.
    std::filesystem::remove(zuletzt);
    const std::string name = DateiNameOhneOrdner(zuletzt);
    const std::pair<int, std::string> meldungen[] = {
        {0, "Bar '" + name + "' cannot be read!"},
        {1, "Takt '" + name + "' kann nicht gelesen werden!"},
        {2, "Takt '" + name + "' nelze p\xc5\x99" "e\xc4\x8d\xc3\xadst!"},
    };
    for (const auto& [index, meldung] : meldungen) {
        SCOPED_TRACE(index);
        sprache(index);
        leerlauf();
        waehle(M::MENU_SUB_5);
        EXPECT_EQ(Lauf.SpielMode, Modus::Uebung);
        EXPECT_EQ(status(), meldung);
    }
    sprache(0);
}
