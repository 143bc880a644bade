// The preselection search: hits over the built-in and the user's bars, criteria and their panels,
// the scroll ranges, and the list lesson "Search.RHLA" written for 5 to 98 hits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window_gadgets/mdi.h"
#include "platform/files/file_names.h"
#include "platform/language/localization.h"
#include "platform/gadgets/picture_panel.h"
#include "preselection/preselection_fixture.h"
#include "settings/ini_store.h"

using namespace vorauswahltest;

namespace {

const std::string B1 = GesamtName(1), B2 = GesamtName(2), B3 = GesamtName(3), B4 = GesamtName(4),
                  B5 = GesamtName(5), B6 = GesamtName(6), U1 = EigenerName(1), U45 = EigenerName(45);

std::string suchListe() { return ApiClass::AppPfad() + "Search.rhla"; }

// Bars the user saved under names of their own, beside the numbered ones.
void TakteMitEigenenNamen(int anzahl) {
    std::string text;
    for (const std::string& zeile : Zeilen(EigeneFixture().at(45))) text += zeile + "\r\n";
    for (int n = 1; n <= anzahl; ++n) fixture::writeBytes(TaktPfad + "Walzer " + std::to_string(n) + ".tkt", text);
}

// How often the bar folder was read since the last call.
long gelesenSeit() {
    static long bisher = 0;
    const long jetzt = platform::folderReadings(TaktPfad.substr(0, TaktPfad.size() - 1));
    const long seither = jetzt - bisher;
    bisher = jetzt;
    return seither;
}

}  // namespace

TEST_F(Vorauswahl, CriteriaChooseTheHitsInSearchOrder) {
    struct Fall {
        std::vector<std::pair<int, int>> kriterien;  // entry, state
        std::vector<std::string> treffer;
    };
    const Fall faelle[] = {
        {{}, {B1, B2, B3, B4, B5, B6, U1, U45}},  // built-in bars first, then the user's, by number
        {{{32, 1}}, {B1, B2, B3, B5}},             // quarters; a quarter rest counts as a quarter
        {{{32, 1}, {35, 2}}, {B1, B3, B5}},        // ... but no rests
        {{{33, 1}, {36, 2}}, {B2, B3, B4}},        // eighths but no triplets
        {{{37, 1}}, {B3}},
        {{{38, 1}}, {B5}},
        {{{39, 1}}, {U45}},
        {{{39, 2}}, {B1, B2, B3, B4, B5, B6, U1}},
        {{{40, 1}}, {B6}},
        {{{41, 1}}, {B1, B2, B5, B6, U1, U45}},
        {{{42, 1}, {43, 1}}, {B4}},
        {{{43, 2}}, {B1, B2, B3, B5, B6, U1, U45}},
        {{{30, 1}, {40, 2}}, {U45}},
        {{{34, 1}}, {U1}},
        {{{34, 1}, {30, 1}}, {}},
    };
    for (const Fall& fall : faelle) {
        for (int i = 30; i <= 43; ++i) Arrange(ButtonStatus[i]) = 0;
        std::string name;
        for (auto [eintrag, zustand] : fall.kriterien) {
            Arrange(ButtonStatus[eintrag]) = zustand;
            name += std::to_string(eintrag) + "=" + std::to_string(zustand) + " ";
        }
        SucheTakte();
        EXPECT_EQ(Gefunden(), fall.treffer) << name;
    }
}

TEST_F(Vorauswahl, EachSearchEmptiesTheEntriesOfTheLastOne) {
    SucheTakte();
    ASSERT_EQ(SuchAnzahl, 8);
    Arrange(ButtonStatus[40]) = 1;
    SucheTakte();
    EXPECT_EQ(SuchAnzahl, 1);
    EXPECT_EQ(SuchZeile[0], "");
    for (int i = 2; i < SuchZeilenAnzahl; ++i) ASSERT_EQ(SuchZeile[i], "") << i;
}

TEST_F(Vorauswahl, UnreadableBarsAreNoHits) {
    fixture::writeBytes(TaktPfad + EigenerName(7), "Format=other\r\nNote=0|1|24|4|0|1\r\n");
    fixture::writeBytes(TaktPfad + EigenerName(400), fixture::readBytes(TaktPfad + EigenerName(1)));  // past 399
    SetzeGesamtTakt(501, GesamtFixture().at(1));                                                     // refused range
    SucheTakte();
    EXPECT_EQ(Gefunden(), (std::vector<std::string>{B1, B2, B3, B4, B5, B6, U1, U45}));
}

// Hundreds of bars under the user's own names: a search reads the bar folder once, not once for
// each of the 399 numbered names it tries, and the next search not at all. It finds the numbered
// bars in any letter case, and every change of the folder since: a bar another program put there,
// one that this program saved.
TEST_F(Vorauswahl, BarsUnderOwnNamesCostASearchOneReadingOfTheBarFolder) {
    TakteMitEigenenNamen(500);
    std::filesystem::rename(TaktPfad + U45, TaktPfad + "takt23645.TKT");
    Arrange(ButtonStatus[30]) = 1;  // whole values: B6 and U45 of the fixture, and the bars named here
    gelesenSeit();
    SucheTakte();
    EXPECT_EQ(Gefunden(), (std::vector<std::string>{B6, U45}));
    EXPECT_EQ(gelesenSeit(), 1);
    SucheTakte();
    EXPECT_EQ(Gefunden(), (std::vector<std::string>{B6, U45}));
    EXPECT_EQ(gelesenSeit(), 0);

    const std::string ordner = TaktPfad.substr(0, TaktPfad.size() - 1);
    fixture::changeKeepingFolderTime(ordner, [] {
        fixture::writeBytes(TaktPfad + "TAKT2367.tkt", fixture::readBytes(TaktPfad + "Walzer 1.tkt"));
    });
    SucheTakte();
    EXPECT_EQ(Gefunden(), (std::vector<std::string>{B6, EigenerName(7), U45}));
    EXPECT_EQ(gelesenSeit(), 1);

    const auto zeilen = Zeilen(EigeneFixture().at(45));
    for (size_t i = 0; i < zeilen.size(); ++i) Arrange(SaveTyp::Zeile[i]) = zeilen[i];
    Arrange(SaveTyp::AktZeile) = int(zeilen.size());
    std::string akt;
    SaveTyp::SaveTaktKlarText(akt, [](const std::string&) { return TaktPfad + "takt2369.tkt"; });
    ASSERT_TRUE(std::filesystem::exists(TaktPfad + "takt2369.tkt"));
    gelesenSeit();
    SucheTakte();
    EXPECT_EQ(Gefunden(), (std::vector<std::string>{B6, EigenerName(7), EigenerName(9), U45}));
    EXPECT_EQ(gelesenSeit(), 1);
}

// Reading a lesson runs the search too: with hundreds of bars under the user's own names it reads
// the bar folder once, and the lesson's steps then find their bars in any letter case.
TEST_F(Vorauswahl, ALessonReadAmongBarsUnderOwnNamesReadsTheBarFolderOnce) {
    TakteMitEigenenNamen(500);
    std::filesystem::rename(TaktPfad + U45, TaktPfad + "TAKT23645.tkt");
    const std::string lektion = UserPfad + "Meine Lektion.RHL";
    fixture::writeBytes(lektion, "[General]\nSteps=2\nAblauf=1\n[Step 1]\nTakt=" + U1 + "\n[Step 2]\nTakt=" + U45 + "\n");
    Arrange(ButtonStatus[30]) = 1;
    gelesenSeit();
    SaveTyp::LoadLektionFromKlartext(lektion);
    EXPECT_EQ(Gefunden(), (std::vector<std::string>{B6, U45}));
    EXPECT_EQ(gelesenSeit(), 1);

    SaveTyp::VerwendeDiesenTakt(2);
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=4|1|4");
    SaveTyp::VerwendeDiesenTakt(1);
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=4|0|2");
    EXPECT_EQ(gelesenSeit(), 0);
}

TEST_F(Vorauswahl, ACriterionPanelCyclesThroughItsThreeStatesAndSearchesEachTime) {
    platform::PicturePanel* zwei = Mdi::PicturePanelAt(40);
    ASSERT_NE(zwei, nullptr);
    struct Schritt {
        int zustand;
        int farbe;
        int treffer;
    };
    const Schritt schritte[] = {{1, 0xC8FFC8, 1}, {2, 0xFFC8C8, 7}, {0, 0xDEDEDE, 8}, {1, 0xC8FFC8, 1}};
    for (const Schritt& s : schritte) {
        SwitchSuchButtons(zwei);
        EXPECT_EQ(ButtonStatus[40], s.zustand);
        EXPECT_EQ(zwei->colour(), s.farbe) << "state " << s.zustand;
        EXPECT_EQ(SuchAnzahl, s.treffer) << "state " << s.zustand;
    }
    EXPECT_EQ(ButtonStatus[39], 0);
    EXPECT_EQ(ButtonStatus[41], 0);
}

TEST_F(Vorauswahl, APressBesideTheCriteriaChangesNoneButStillSearches) {
    SucheTakte();
    Arrange(ButtonStatus[37]) = 1;  // set behind the panels' back
    SwitchSuchButtons(Arrange(Mdi::Panel[Mdi::PAN_NOTEN_S]));
    EXPECT_EQ(ButtonStatus[37], 1);
    EXPECT_EQ(Gefunden(), std::vector<std::string>{B3});
}

TEST_F(Vorauswahl, ThumbnailSlotsOfBarNames) {
    const std::pair<const char*, int> faelle[] = {
        {"Takt00001.tkt", 1},      {"Takt0000600.tkt", 600}, {"Takt23645.tkt", 645}, {"Takt2360.tkt", 600},
        {"Takt236399.tkt", 999},   {"Takt236400.tkt", -1},   {"Takt0000x.tkt", 0},   {"Takt", 600},
        {"Takt000012.tkt", 12},
    };
    for (auto [name, slot] : faelle) EXPECT_EQ(TaktFotoSlot(name), slot) << name;
}

TEST_F(Vorauswahl, ScrollRangesSpanBothColumns) {
    FotosLaden();
    Arrange(Bars.TaktFotos[3]).reset();  // not loaded yet: takes no place
    Arrange(ButtonStatus[41]) = 1;  // B1 B2 B5 B6 U1 U45
    Arrange(SaveTyp::LektionListe) = {Schritt(B1), Schritt(B6), Schritt("Takt0000400.tkt")};
    SucheTakte();

    const int e = Mdi::Window->height() - 140;
    const int hoch = 72 + 5, zwei = 152 + 5;
    const platform::Slider* quelle = Mdi::Slider[Mdi::SLID_SUCH_QUELLE];
    const platform::Slider* ziel = Mdi::Slider[Mdi::SLID_SUCH_ZIEL];
    EXPECT_EQ(quelle->visible(), e);
    EXPECT_EQ(quelle->total(), 5 * hoch + zwei);
    EXPECT_EQ(ziel->visible(), e);
    EXPECT_EQ(ziel->total(), hoch + zwei + 85 + 97 * 85);
}

// --- The list lesson of the hits ----------------------------------------------------------------

class SuchListe : public Vorauswahl {
protected:
    void SetUp() override {
        Vorauswahl::SetUp();
        Arrange(Mdi::Slider[Mdi::SlID_TEMPO_SUCH_1])->setValue(70);
        Arrange(Mdi::Slider[Mdi::SlID_TEMPO_SUCH_2])->setValue(120);
        Arrange(Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM])->select(3);  // "Rock"
        Arrange(Mdi::ComboBox[Mdi::COMBO_SUCH_ZAEHL])->select(2);
        Arrange(SaveTyp::LektionAblauf) = 1;
        // The list of an earlier search.
        vorher = "[General]\nSteps=1\nAblauf=0\n[Step 1]\nTakt=Takt00009.tkt\n";
        fixture::writeBytes(suchListe(), vorher);
        IniClass::UpdateIniFile(suchListe());
    }
    std::string lies(const std::string& sektion, const std::string& key) {
        return IniClass::Lesen(ApiClass::AppPfad() + "Search.RHLA", sektion, key);
    }
    std::string vorher;
};

TEST_F(SuchListe, FiveHitsAreWrittenWithThePanelsSettings) {
    Arrange(ButtonStatus[41]) = 1;
    Arrange(ButtonStatus[39]) = 2;  // B1 B2 B5 B6 U1
    SucheTakte();
    ASSERT_EQ(SuchAnzahl, 5);

    EXPECT_EQ(lies("General", "Steps"), "5");
    EXPECT_EQ(lies("General", "Ablauf"), "1");
    EXPECT_EQ(lies("General", "Name_EN"), "Preselected bars") << "the shipped keys stay";
    const std::vector<std::string> namen = {B1, B2, B5, B6, U1};
    for (int m = 1; m <= 5; ++m) {
        const std::string step = "Step " + std::to_string(m);
        EXPECT_EQ(lies(step, "Takt"), namen[size_t(m - 1)]);
        EXPECT_EQ(lies(step, "Tempo"), "70-120");
        EXPECT_EQ(lies(step, "Drum"), "Rock.drm");
        EXPECT_EQ(lies(step, "Zaehl"), "2");
    }
    const std::string text = fixture::readBytes(suchListe());
    EXPECT_EQ(text.rfind("[General]\n", 0), 0u) << "written by the ini store: sections once, line feeds";
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const std::string status = Mdi::Window->statusText();
    EXPECT_EQ(status, "Passende Takte gefunden: 5,sie k\xc3\xb6nnen unter 'Takte der Vorauswahl' ge\xc3\xbc" "bt werden.");
}

TEST_F(SuchListe, AShorterListReplacesALongerOneWhole) {
    Arrange(ButtonStatus[41]) = 1;  // 6 hits
    SucheTakte();
    ASSERT_EQ(lies("Step 6", "Takt"), U45);
    Arrange(ButtonStatus[39]) = 2;  // 5 hits
    Arrange(Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM])->select(0);
    SucheTakte();
    const std::string text = fixture::readBytes(suchListe());
    EXPECT_EQ(text.find("[Step 6]"), std::string::npos);
    EXPECT_EQ(lies("General", "Steps"), "5");
    EXPECT_EQ(lies("Step 1", "Drum"), "") << "without drums";
}

TEST_F(SuchListe, FourHitsLeaveTheListAndReportTheCountInThisViewOnly) {
    Arrange(ButtonStatus[32]) = 1;  // B1 B2 B3 B5
    SucheTakte();
    ASSERT_EQ(SuchAnzahl, 4);
    EXPECT_EQ(fixture::readBytes(suchListe()), vorher);
    EXPECT_EQ(Mdi::Window->statusText(), "Passende Takte gefunden: 4.");

    Arrange(Lauf.SpielMode) = Modus::Leer;  // a lesson read elsewhere searches too
    SucheTakte();
    EXPECT_EQ(Mdi::Window->statusText(), "");
    EXPECT_EQ(fixture::readBytes(suchListe()), vorher);
}

TEST_F(SuchListe, NinetyEightHitsAreWrittenButNotNinetyNine) {
    ResetGesamt();
    std::filesystem::remove_all(TaktPfad);
    for (int n = 1; n <= 99; ++n) SetzeGesamtTakt(n, GesamtFixture().at(1));
    SucheTakte();
    ASSERT_EQ(SuchAnzahl, 99);
    EXPECT_EQ(fixture::readBytes(suchListe()), vorher);
    EXPECT_EQ(Mdi::Window->statusText(), "Passende Takte gefunden: 99.");

    Arrange(GesamtTakte[99][0]).clear();
    SucheTakte();
    ASSERT_EQ(SuchAnzahl, 98);
    EXPECT_EQ(lies("General", "Steps"), "98");
    EXPECT_EQ(lies("Step 98", "Takt"), GesamtName(98));
}
