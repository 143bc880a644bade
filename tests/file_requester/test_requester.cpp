// The file requester: title, file types and start path by file kind, the answers passed back,
// and the toolkit's form of the file types.
#include <gtest/gtest.h>

#include <string>

#include "app/file_requester/file_requester.h"
#include "platform/gadgets/file_dialog.h"
#include "preselection/preselection_fixture.h"

namespace {

// Each test runs in English with UserPfad and TaktPfad pointed at another user's folders, so every
// expected start path below can be written out in full.
class Requester : public Vorauswahl {
protected:
    void SetUp() override {
        Vorauswahl::SetUp();
        language(0);  // the tokens' own English texts
        // Another user's folders, for the requester's start paths only: the test folders are back
        // afterwards, so that no later test writes or empties these.
        eigenerUserPfad = UserPfad;
        eigenerTaktPfad = TaktPfad;
        // UserPfad must be set before TaktPfad, because TaktPfad is built from the new UserPfad.
        Arrange(UserPfad) = "/home/anna/Music/Vellumore/";
        Arrange(TaktPfad) = UserPfad + "Takte/";
    }
    void TearDown() override {
        Arrange(UserPfad) = eigenerUserPfad;
        Arrange(TaktPfad) = eigenerTaktPfad;
        Vorauswahl::TearDown();
    }

    // These hold the test folders saved in SetUp, for TearDown to put back.
    std::string eigenerUserPfad, eigenerTaktPfad;
};

}  // namespace

TEST_F(Requester, TitleFileTypesAndStartPathByKind) {
    // art is a set of file-kind bits (1 exercise, 2 bar, 4 beat, 8 PDF, 16 a kind with no title or
    // filter), and save is 1 for a save.
    struct Fall {
        std::string pfad;
        int art, save;
        std::string start, titel, filter;
    };
    // DatenPfad is not moved by the fixture, so beat requests open in the test's own data folder.
    const std::string U = "/home/anna/Music/Vellumore/", T = U + "Takte/", D = DatenPfad;
    const std::string uebung = "Exercise *.RHL:rhl;", takte = "Bars *.TKT:tkt;", beat = "beat *.DRM:drm;",
                      pdf = "PDF Document *.PDF:pdf;";
    // The start path is the current file when its extension fits the kind, in either letter case,
    // and otherwise the kind's folder. For example, ".RHLA" is not ".RHL", so Search.RHLA falls
    // back to U, and Rock.drm under kind 3 falls back to U.
    const Fall faelle[] = {
        {U + "Walzer.RHL", 1, 0, U + "Walzer.RHL", "Load exercise", uebung},
        {U + "walzer.rhl", 1, 1, U + "walzer.rhl", "Save exercise", uebung},
        {T + "Takt2361.tkt", 1, 0, U, "Load exercise", uebung},
        {"", 1, 0, U, "Load exercise", uebung},
        {U + "Search.RHLA", 1, 0, U, "Load exercise", uebung},
        {U + "Walzer.RHL", 2, 0, T, "Load bar", takte},  // the bar editor while a lesson is current
        {T + "Takt2361.TKT", 2, 0, T + "Takt2361.TKT", "Load bar", takte},
        {T + "Takt2361.tkt", 3, 0, T + "Takt2361.tkt", "Load bar", uebung + takte},
        {U + "Walzer.RHL", 3, 0, U + "Walzer.RHL", "Load bar", uebung + takte},
        {U + "Rock.drm", 3, 0, U, "Load bar", uebung + takte},
        {U + "Rock.drm", 4, 0, U + "Rock.drm", "Load beat", beat},
        {T + "Takt2361.tkt", 4, 1, D, "Save beat as...", beat},  // where the drum patterns are
        {U + "Walzer.RHL", 4, 0, D, "Load beat", beat},
        {U + "Walzer.RHL", 8, 1, U, "Save exercise as PDF document", pdf},
        {U + "Walzer.pdf", 8, 1, U + "Walzer.pdf", "Save exercise as PDF document", pdf},
        {U + "notes.txt", 16, 0, U + "notes.txt", "", ""},
        {U + "Walzer.RHL", 9, 0, U + "Walzer.RHL", "Load PDF Document", uebung + pdf},
    };
    // Each call must raise exactly one request, and the chosen path comes back unchanged.
    for (const Fall& fall : faelle) {
        fragen.clear();
        antwort = "/chosen/file";
        EXPECT_EQ(DateiDialog(fall.pfad, fall.art, fall.save), "/chosen/file");
        ASSERT_EQ(fragen.size(), 1u);
        const std::string wo = fall.pfad + " kind " + std::to_string(fall.art);
        EXPECT_EQ(fragen[0].startPath, fall.start) << wo;
        EXPECT_EQ(fragen[0].title, fall.titel) << wo;
        EXPECT_EQ(fragen[0].filter, fall.filter) << wo;
        EXPECT_EQ(fragen[0].save, fall.save == 1) << wo;
    }
}

// In these cases only a file name that begins "Takt236" right after "Takt" is offered as it
// stands, in any folder. Takt0000236 and a "236" in a folder name both fall to TaktPfad + "AUTO".
TEST_F(Requester, SavingABarOffersTheUsersNumberedBarsByNameAnyOtherAsAutoInTheBarFolder) {
    const std::pair<std::string, std::string> faelle[] = {
        {TaktPfad + "Takt236301.tkt", TaktPfad + "Takt236301.tkt"},
        {TaktPfad + "Takt2361.TKT", TaktPfad + "Takt2361.TKT"},
        {"/home/anna/Takt2367.tkt", "/home/anna/Takt2367.tkt"},  // saved elsewhere before
        {TaktPfad + "Takt000012.tkt", TaktPfad + "AUTO"},   // a built-in bar
        {TaktPfad + "Takt0000236.tkt", TaktPfad + "AUTO"},  // a built-in bar whose number holds the code
        {"/home/x236/mine.tkt", TaktPfad + "AUTO"},          // the code in a folder name only
        {TaktPfad + "mine.tkt", TaktPfad + "AUTO"},
        {UserPfad + "Walzer.RHL", TaktPfad + "AUTO"},
        {"", TaktPfad + "AUTO"},
    };
    for (const auto& [pfad, angeboten] : faelle) {
        fragen.clear();
        // The phase is reset each time so that the check below sees this save set it to 1.
        Arrange(Bars.FotoLadePhase) = 0;
        DateiDialog(pfad, DateiTakt, 1);
        ASSERT_EQ(fragen.size(), 1u);
        EXPECT_EQ(fragen[0].startPath, angeboten) << pfad;
        EXPECT_EQ(fragen[0].title, "Save bar (AUTO=AutoNumber)");
        EXPECT_EQ(Bars.FotoLadePhase, 1) << "the user's thumbnails are loaded again, saved or not";
    }
    // The empty answer cancels both calls, and neither loading a bar nor saving an exercise may
    // touch the phase.
    Arrange(Bars.FotoLadePhase) = 0;
    antwort = "";
    DateiDialog(TaktPfad + "Takt2361.tkt", DateiTakt, 0);
    DateiDialog(UserPfad + "Walzer.RHL", DateiUebung, 1);
    EXPECT_EQ(Bars.FotoLadePhase, 0) << "only saving a bar";
}

// The empty answer is a cancel, and it comes back as the empty text for a load and for a save
// alike.
TEST_F(Requester, ACancelAnswersTheEmptyText) {
    antwort = "";
    EXPECT_EQ(DateiDialog(UserPfad + "Walzer.RHL", DateiUebung, 0), "");
    EXPECT_EQ(DateiDialog("", DateiTakt, 1), "");
}

TEST_F(Requester, TheFileTypesAndTitleAreInTheCurrentLanguage) {
    // Language 1 is asked for before the first request and language 2 before the second, so each
    // request takes the language current when it is made.
    language(1);
    DateiDialog("", DateiUebung | DateiTakt, 0);
    language(2);
    DateiDialog("", DateiDrum, 1);
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0].title, "Takt laden");
    EXPECT_EQ(fragen[0].filter, "\xc3\x9c" "bung *.RHL:rhl;Takte *.TKT:tkt;");
    EXPECT_EQ(fragen[1].title, "Ulo\xc5\xbeit rytmus bic\xc3\xad" "ch jako...");
    EXPECT_EQ(fragen[1].filter, "Rytmus bic\xc3\xad" "ch *.DRM:drm;");
}

// Each ";"-separated "label:ext" becomes "label (*.ext *.EXT)" and the entries are joined with
// ";;". An entry with no colon is dropped, the last ";" is optional, and "123" gives one pattern
// because its two cases are equal.
TEST(FileDialogFilter, ToolkitFormOfTheFileTypes) {
    const std::pair<const char*, const char*> faelle[] = {
        {"Exercise *.RHL:rhl;", "Exercise *.RHL (*.rhl *.RHL)"},
        {"Exercise *.RHL:rhl;Bars *.TKT:tkt;", "Exercise *.RHL (*.rhl *.RHL);;Bars *.TKT (*.tkt *.TKT)"},
        {"Bars *.TKT:tkt", "Bars *.TKT (*.tkt *.TKT)"},
        {"Numbers:123;", "Numbers (*.123)"},
        {"no colon;Beat:DRM;", "Beat (*.drm *.DRM)"},
        {"", ""},
    };
    for (auto [filter, qt] : faelle) EXPECT_EQ(platform::toolkitFileFilter(filter), qt) << filter;
}
