// The mode switch on the real main window: what each mode sets up, and the idle state that
// closing returns to, with the result page after a practice run.
#include <QAction>

#include <array>
#include <cstdlib>
#include <set>

#include "app/info_window/info_fenster.h"
#include "app/mode_switch/mode_switch.h"
#include "bars/action_io.h"
#include "bars/bar_collection.h"
#include "bars/bars_state.h"
#include "bars/save_typ.h"
#include "bars/user_folders_fixture.h"
#include "mainwindow/main_window_fixture.h"
#include "notation/sheet_geometry.h"
#include "platform/gadgets/file_dialog.h"
#include "platform/files/files.h"
#include "practice/listening_exercise.h"
#include "run_fixture.h"

using M = Mdi;

namespace {

// Drives the real main window through M::StartAls and reads back toolbar, menus, panels and run
// state; each test begins in the idle state that SetUp's closing start leaves, with file requests
// answered by `antwort` and recorded in `fragen`.
class ModeSwitch : public MainWindow {
protected:
    void SetUp() override {
        MainWindow::SetUp();
        // Other tests of this program point the data folder elsewhere; this one uses the home
        // folder with the shipped files installed.
        unsetenv("XDG_DATA_HOME");
        IniModulInit();
        CreateUserFolders();
        // A function-local static survives from test to test, so the bars are loaded once for the
        // whole test program; the comma expression loads them and sets the flag in one statement.
        static bool takteGeladen = false;
        if (!takteGeladen) LoadGesamtTakte(), takteGeladen = true;
        // Resets the run, puts the sound clock on the platform's millisecond clock and clears
        // mode, running and adjustment flags before the window is built, so no run from an earlier
        // test carries into this one.
        lauf::laufZuruecksetzen();
        Arrange(SoundUhr) = platform::millisecs;
        Arrange(Lauf.SpielMode) = Modus::Leer;
        Arrange(Lauf.SpielLaeuft) = Arrange(Lauf.JustierModus) = 0;
        // The file requester answers with `antwort` and notes what it was asked.
        platform::setFileDialogHook([this](const platform::FileRequest& frage) {
            fragen.push_back(frage);
            return antwort;
        });
        build();
        InfoFenster::FormLoad();
        // Closing once from the fresh window sets up the idle toolbar, menus and panels that
        // erwarteLeerlauf checks; the first test shows this close brings up no result page.
        M::StartAls(StartArt::Schliessen, 1);
    }
    void TearDown() override {
        // Frees the info window and nulls its pointer, so nothing of it outlives the test.
        if (InfoFenster::Window) platform::freeGadget(Arrange(InfoFenster::Window));
        Arrange(InfoFenster::Window) = nullptr;
        // The hook captures this fixture; clearing it keeps later requests from reaching a
        // destroyed fixture.
        platform::setFileDialogHook(nullptr);
        MainWindow::TearDown();
    }

    // Writes `inhalt` under the user folder and returns the full path, ready to be set as AktDatei
    // or named as a bar by a lesson file.
    static std::string datei(const std::string& name, const std::string& inhalt) {
        const std::string pfad = UserPfad + name;
        fixture::writeBytes(pfad, inhalt);
        return pfad;
    }

    static std::set<int> nutzbareWerkzeuge() {
        std::set<int> out;
        // Toolbar items 0 to 15 are checked; a set makes the comparison independent of order and
        // leaves disabled items out.
        for (int item = 0; item <= 15; ++item)
            if (M::ToolBar->isItemEnabled(item)) out.insert(item);
        return out;
    }
    static bool menue(int tag) { return M::Menus[tag]->action()->isEnabled(); }
    static bool gezeigt(int panel) { return !M::Panel[panel]->isHidden(); }

    // The idle state: no panel, the idle toolbar and menus, nothing running.
    static void erwarteLeerlauf() {
        EXPECT_EQ(Lauf.SpielMode, Modus::Leer);
        EXPECT_EQ(Lauf.SpielLaeuft, 0);
        EXPECT_EQ(Lauf.TaktSichtbar, 0);
        EXPECT_EQ(Lauf.JustierModus, 0);
        EXPECT_EQ(Lauf.SignalIn, 0);
        // Every panel a mode can show must be hidden again.
        for (int p : {M::PAN_EDIT, M::PAN_SPIEL, M::PAN_DRUM, M::PAN_PDF, M::PAN_LESSON})
            EXPECT_FALSE(gezeigt(p)) << "panel " << p;
        for (int s : {M::SLID_SUCH_QUELLE, M::SLID_SUCH_ZIEL}) EXPECT_TRUE(M::Slider[s]->isHidden());
        // Idle leaves exactly these five tools usable; any other enabled item fails the
        // comparison.
        EXPECT_EQ(nutzbareWerkzeuge(),
                  (std::set<int>{M::TOOL_NACH, M::TOOL_VIER, M::TOOL_DRUMS, M::TOOL_DRUCK, M::TOOL_PARA}));
        for (int tag : {M::MENU_SAVE, M::MENU_CLOSE}) EXPECT_FALSE(menue(tag)) << "menu " << tag;
        for (int tag : {M::MENU_FILE, M::MENU_START, M::MENU_OPTI, M::MENU_RECENT, M::MENU_OPEN, M::MENU_EXIT,
                        M::MENU_PDF})
            EXPECT_TRUE(menue(tag)) << "menu " << tag;
        // A close returns the count of played bars to 0, so a run's count does not carry into the
        // next.
        EXPECT_EQ(SchussTyp::TakteGespielt, 0);
    }
    // True for any shown info window: the lesson's page before a run as well as the result page
    // after it.
    static bool ergebnisSeite() { return !InfoFenster::Window->isHidden(); }

    std::string antwort;  // empty: the user cancels
    // Every request the hook received, in order; a test checks their count and whether one asked
    // to save.
    std::vector<platform::FileRequest> fragen;
};

}  // namespace

TEST_F(ModeSwitch, StartingUpClosesIntoTheIdleStateWithoutAResultPage) {
    erwarteLeerlauf();
    EXPECT_FALSE(ergebnisSeite());
}

TEST_F(ModeSwitch, APracticeRunOnABarStartsLaterAndClosesWithTheResultPage) {
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    Arrange(AktDatei) = datei("Uebung.tkt", testhilfe::taktDatei(4, 0, 4, 100));
    // Read before the start, so a start set 300 ms after any moment inside StartAls passes the
    // check below.
    const int64_t vorher = platform::millisecs();
    M::StartAls(StartArt::Uebung, 0);

    EXPECT_EQ(Lauf.SpielMode, Modus::Uebung);
    // Packed into one vector so a failure shows all five flags at once: running, metronome on,
    // melody off, bar shown, expectations on.
    EXPECT_EQ(std::vector<int>({Lauf.SpielLaeuft, Lauf.MetronomAn, Lauf.MelodieAn, Lauf.TaktSichtbar, Lauf.ErwartungenAn}),
              std::vector<int>({1, 1, 0, 1, 1}));
    EXPECT_GE(Lauf.NeustartZeit, vorher + 300) << "the run starts 300 ms later";
    // The bar written above gives four expected taps.
    EXPECT_EQ(SchussTyp::ErwartungsListe.size(), 4u);
    EXPECT_TRUE(gezeigt(M::PAN_SPIEL));
    EXPECT_EQ(PanelHoehe, 60);
    // Laying the window out for the mode enables Start, as Stop does.
    EXPECT_EQ(nutzbareWerkzeuge(),
              (std::set<int>{M::TOOL_EXIT, M::TOOL_PLAY, M::TOOL_STOP, M::TOOL_HOER, M::TOOL_DRUM}))
        << "no steps: no Next";
    EXPECT_TRUE(menue(M::MENU_CLOSE));
    for (int tag : {M::MENU_RECENT, M::MENU_OPEN, M::MENU_SAVE, M::MENU_PDF, M::MENU_START, M::MENU_OPTI})
        EXPECT_FALSE(menue(tag)) << "menu " << tag;
    EXPECT_EQ(M::SliderCaption[M::SLID_TEMPO]->sourceText(), "{{Speed}}");
    EXPECT_EQ(M::Slider[M::SLID_TEMPO]->minimum(), -50);
    EXPECT_EQ(M::Slider[M::SLID_TEMPO]->maximum(), 50);
    EXPECT_EQ(M::TextField[M::SLID_TEMPO]->sourceText(), "0%");
    EXPECT_FALSE(ergebnisSeite());

    // Closing a practice run, unlike the editors and views below, shows the result page and leaves
    // the main window disabled.
    M::StartAls(StartArt::Schliessen, 1);
    erwarteLeerlauf();
    EXPECT_TRUE(ergebnisSeite());
    EXPECT_FALSE(M::Window->isEnabled()) << "until the result page is confirmed";
}

TEST_F(ModeSwitch, ALessonClosedRightAfterItsStartCountsTwoBars) {
    datei("Viertel.tkt", testhilfe::taktDatei(4, 0, 4, 100));
    Arrange(AktDatei) = datei("Probe.RHL", "[General]\nSteps=2\nAblauf=1\nName_EN=Probe\n[Step 1]\nTakt=Viertel.tkt\n"
                                           "[Step 2]\nTakt=Viertel.tkt\n");
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    M::StartAls(StartArt::Uebung, 0);
    EXPECT_TRUE(ergebnisSeite()) << "the lesson's page";
    // Zero means no start is scheduled: the run only gets its start time once
    // InfoFenster::Bestaetigt confirms the lesson's page.
    EXPECT_EQ(Lauf.NeustartZeit, 0) << "the run waits for the page";
    // Next is usable with a two-step lesson, unlike the single bar above, where it stays off.
    EXPECT_TRUE(M::ToolBar->isItemEnabled(M::TOOL_NEXT));
    InfoFenster::Bestaetigt();
    EXPECT_GT(Lauf.NeustartZeit, 0);

    M::StartAls(StartArt::Schliessen, 1);
    std::string seite;
    ASSERT_TRUE(platform::readFileBytes(ApiClass::AppPfad() + "Bewertung.html", seite));
    // The count reads 2 though no bar was played through: one for the bar loaded at the start and
    // one for the close, as the message says.
    EXPECT_NE(seite.find("erarbeitete Takte: 2<"), std::string::npos) << "the bar loaded and the close";
}

TEST_F(ModeSwitch, AnExerciseThatCannotBeRunReturnsToIdleWithoutAResultPage) {
    struct Fall {
        std::string pfad;
        bool ohneSchritte;  // a lesson file without a usable step: it says so
    };
    datei("Viertel.tkt", testhilfe::taktDatei(4, 0, 4, 100));
    const Fall faelle[] = {
        {UserPfad + "Fehlt.RHL", false},
        {std::string(), false},
        {datei("Leer.rhla", "[General]\nSteps=0\nAblauf=1\n"), true},
        {datei("Minus.RHL", "[General]\nSteps=-1\nAblauf=1\n"), true},
        {datei("Nichts.RHL", ""), true},
        {datei("Binaer.RHL", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\xff\x01=\xfe[", 22)), true},
        {datei("OhneGeneral.RHL", "Steps=1\nAblauf=1\n[Step 1]\nTakt=Viertel.tkt\nTempo=100\n"), true},
        // Steps counted, but none of them names a bar.
        {datei("OhneTakte.RHL", "[General]\nSteps=2\nAblauf=1\n[Step 2]\nTakt=\nTempo=100\n"), true},
    };
    // As the lesson browser opens it, for a practice run and for the listening exercise.
    for (const Modus modus : {Modus::Uebung, Modus::Hoeren}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(testing::Message() << f.pfad << " in mode " << int(modus));
            // Clears the status so the check below cannot read a message left by the previous
            // case.
            ResetLetztenStatus();
            Arrange(Lauf.SpielMode) = modus;
            Arrange(AktDatei) = f.pfad;
            // Each case starts as the lesson browser would, with 0 as the second argument, and
            // must fall back to idle with no page and no scheduled start.
            M::StartAls(StartArt::Uebung, 0);
            erwarteLeerlauf();
            EXPECT_FALSE(ergebnisSeite()) << "neither the lesson's page nor a result page";
            EXPECT_EQ(Lauf.NeustartZeit, 0) << "no run waits to start";
            // A missing file and an empty path are checked only for the idle state; the message is
            // expected only for files that exist but yield no usable step.
            if (f.ohneSchritte) {
                EXPECT_EQ(LetzterStatus(), "Die \xc3\x9c" "bung hat keine Schritte!");  // the program speaks German
            }
        }
    }
}

// Opening a bar leaves the steps of the lesson opened before in the step list, with no step to
// use: when the score would move the run on, it says so, keeps its bar, and chooses no step (in
// order that would divide by the number of steps, 0; at random draw from none).
TEST_F(ModeSwitch, ABarOpenedAfterALessonHasNoStepToMoveOnTo) {
    datei("Viertel.tkt", testhilfe::taktDatei(4, 0, 4, 100));
    const std::string takt = datei("Dreier.tkt", testhilfe::taktDatei(4, 0, 3, 90));
    for (const char* ablauf : {"1", "0"}) {  // the lesson before in order, at random
        SCOPED_TRACE(testing::Message() << "Ablauf=" << ablauf);
        Arrange(Lauf.SpielMode) = Modus::Uebung;
        Arrange(AktDatei) = datei("Vorher.RHL", std::string("[General]\nSteps=2\nAblauf=") + ablauf +
                                                    "\n[Step 1]\nTakt=Viertel.tkt\n[Step 2]\nTakt=Viertel.tkt\n");
        // Open the lesson, confirm its page, close, and confirm the result page; this leaves two
        // steps in SaveTyp::LektionListe for the bar opened next.
        M::StartAls(StartArt::Uebung, 0);
        InfoFenster::Bestaetigt();
        M::StartAls(StartArt::Schliessen, 1);
        InfoFenster::Bestaetigt();  // the result page

        Arrange(Lauf.SpielMode) = Modus::Uebung;
        Arrange(AktDatei) = takt;
        M::StartAls(StartArt::Uebung, 0);
        ASSERT_EQ(Lauf.SpielLaeuft, 1);
        // The bar sets the step count to 0 while the list still holds two entries, the state the
        // paint below has to handle.
        ASSERT_EQ(SaveTyp::LektionSteps, 0);
        ASSERT_EQ(SaveTyp::LektionListe.size(), 2u) << "the lesson's steps stay behind";
        // Saved so the checks after DrawAll show that neither the current step nor the record of
        // recent steps changed.
        const int step = SaveTyp::LektionAktStep;
        const std::array<int, 4> letzte = Bars.LetzteSteps;

        // Six rows of exact taps with the score above the threshold, as the paint finds them.
        for (int zeile = 0; zeile <= 5; ++zeile) {
            SchussTyp marke;
            marke.Zeile = zeile;
            Arrange(SchussTyp::SchussListe).push_back(marke);
        }
        // Row 5 as the last row and a score of 100 put the run where a paint would move on to the
        // next step.
        Arrange(SchussTyp::LastZeile) = 5;
        Arrange(SchussTyp::ProzentZahl) = 100;
        ResetLetztenStatus();
        // The paint is where the score is compared; here it finds no step and only starts the next
        // pass of the same bar.
        SchussTyp::DrawAll();

        EXPECT_EQ(LetzterStatus(), "Die \xc3\x9c" "bung hat keine Schritte!");
        EXPECT_TRUE(SchussTyp::SchussListe.empty()) << "the run went on to its next pass";
        EXPECT_EQ(SaveTyp::TaktName, "Dreier.tkt");
        // A numerator of 3 shows the bar still loaded is the three-beat one, not Viertel.tkt from
        // the lesson.
        EXPECT_EQ(ZeitBasis.Zaehler, 3);
        EXPECT_EQ(SaveTyp::LektionAktStep, step);
        EXPECT_EQ(Bars.LetzteSteps, letzte);
        EXPECT_EQ(Lauf.SpielLaeuft, 1);
        // Closing and confirming the result page returns to idle before the next order is tried.
        M::StartAls(StartArt::Schliessen, 1);
        InfoFenster::Bestaetigt();
    }
}

TEST_F(ModeSwitch, ALessonWithoutStepsSaysSoInTheProgramsLanguage) {
    const std::string lektion = datei("Leer.RHL", "[General]\nSteps=0\nAblauf=1\n");
    const std::pair<int, std::string> meldungen[] = {
        {0, "The exercise has no steps!"},
        {1, "Die \xc3\x9c" "bung hat keine Schritte!"},
        {2, "Cvi\xc4\x8d" "en\xc3\xad nem\xc3\xa1 \xc5\xbe\xc3\xa1" "dn\xc3\xa9 kroky!"},  // "Cvičení nemá žádné kroky!"
    };
    for (const Modus modus : {Modus::Uebung, Modus::Hoeren}) {
        for (const auto& [sprache, meldung] : meldungen) {
            SCOPED_TRACE(testing::Message() << "language " << sprache << " in mode " << int(modus));
            // The language is set before the start, and the status line is read as shown, after
            // translation.
            language(sprache);
            Arrange(Lauf.SpielMode) = modus;
            Arrange(AktDatei) = lektion;
            M::StartAls(StartArt::Uebung, 0);
            erwarteLeerlauf();
            EXPECT_EQ(M::Window->statusText(), meldung) << "the status line as the user reads it";
        }
    }
}

TEST_F(ModeSwitch, AskingForTheExerciseRunsTheChosenFileOrReturnsToIdle) {
    antwort = datei("Gewaehlt.tkt", testhilfe::taktDatei(4, 0, 4, 100));
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    Arrange(AktDatei) = UserPfad + "Vorher.tkt";  // only a lesson is proposed
    // StartArt::UebungOderTakt asks through the requester exactly once, for opening rather than
    // saving, and runs whatever file the hook returns.
    M::StartAls(StartArt::UebungOderTakt, 1);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_FALSE(fragen[0].save);
    EXPECT_EQ(AktDatei, antwort);
    EXPECT_EQ(Lauf.SpielLaeuft, 1);
    EXPECT_GT(Lauf.NeustartZeit, 0);

    // From here the hook answers empty, which the requester treats as a cancel.
    antwort.clear();
    M::StartAls(StartArt::Schliessen, 1);
    InfoFenster::Bestaetigt();  // the result page of that run
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    // After the cancel the run must not start and the window returns to idle.
    M::StartAls(StartArt::Uebung, 1);
    erwarteLeerlauf();
    EXPECT_FALSE(ergebnisSeite()) << "a cancelled requester shows no result page";
}

TEST_F(ModeSwitch, TheAdjustmentExerciseSetsTheLatencyAndStoresItOnClose) {
    Arrange(Practice.Latenz) = 60;
    M::StartAls(StartArt::Justieren, 1);
    EXPECT_EQ(Lauf.SpielMode, Modus::Uebung);
    EXPECT_EQ(Lauf.JustierModus, 1);
    EXPECT_EQ(AktDatei, ArchivPfad + JustierTakt);
    EXPECT_EQ(Practice.TastaturTonAn, 0);
    EXPECT_GT(SchussTyp::ErwartungsListe.size(), 0u) << "the built-in adjustment bar";
    EXPECT_EQ(M::SliderCaption[M::SLID_TEMPO]->sourceText(), "{{Adjustment}} msec");
    EXPECT_EQ(M::Slider[M::SLID_TEMPO]->maximum(), 250);
    // The slider runs reversed against its maximum of 250: 250 - 60 = 190 for the 60 ms set above.
    EXPECT_EQ(M::Slider[M::SLID_TEMPO]->value(), 190) << "a reversed scale";
    EXPECT_EQ(M::TextField[M::SLID_TEMPO]->sourceText(), "60");
    // Only Exit is usable during the adjustment exercise.
    EXPECT_EQ(nutzbareWerkzeuge(), (std::set<int>{M::TOOL_EXIT}));

    // Moving the slider to 200 means 250 - 200 = 50 ms, which closing writes to the settings under
    // MIDI, msec.
    Arrange(M::Slider[M::SLID_TEMPO])->setValue(200);
    M::StartAls(StartArt::Schliessen, 1);
    erwarteLeerlauf();
    EXPECT_EQ(IniClass::Value("", "MIDI", "msec"), 50);
    EXPECT_FALSE(ergebnisSeite());
}

TEST_F(ModeSwitch, EditorsAndViewsShowTheirPanelAndCloseIntoIdle) {
    struct Fall {
        StartArt type;
        Modus mode;
        int panel;
        int hoehe;  // PanelHoehe; 0 where the mode keeps it
        std::set<int> werkzeuge;
    };
    const Fall faelle[] = {
        {StartArt::TaktEditor, Modus::TaktEditor, M::PAN_EDIT, 170,
         {M::TOOL_EXIT, M::TOOL_PLAY, M::TOOL_LOAD, M::TOOL_METRO}},
        {StartArt::Export, Modus::Export, M::PAN_PDF, 0, {M::TOOL_EXIT, M::TOOL_LOAD}},
        {StartArt::DrumEditor, Modus::DrumEditor, M::PAN_DRUM, 100,
         {M::TOOL_EXIT, M::TOOL_LOAD, M::TOOL_SAVE, M::TOOL_STOP, M::TOOL_METRO}},
        {StartArt::Vorauswahl, Modus::Vorauswahl, M::PAN_LESSON, 140, {M::TOOL_EXIT, M::TOOL_PLAY, M::TOOL_LOAD}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.type);
        Arrange(AktDatei) = UserPfad + "Uebung.tkt";
        M::StartAls(f.type, 1);
        EXPECT_EQ(Lauf.SpielMode, f.mode);
        EXPECT_EQ(Lauf.TaktSichtbar, 1);
        EXPECT_TRUE(gezeigt(f.panel));
        // Export keeps the height from before, so its case gives 0 and skips this check.
        if (f.hoehe) {
            EXPECT_EQ(PanelHoehe, f.hoehe);
        }
        EXPECT_EQ(nutzbareWerkzeuge(), f.werkzeuge);
        EXPECT_TRUE(menue(M::MENU_CLOSE));
        EXPECT_FALSE(menue(M::MENU_START));
        // None of these modes shows a result page on close, unlike the practice run.
        M::StartAls(StartArt::Schliessen, 1);
        erwarteLeerlauf();
        EXPECT_FALSE(ergebnisSeite());
    }
}

TEST_F(ModeSwitch, TheBarEditorStartsAnEmptyFourFourBar) {
    M::StartAls(StartArt::TaktEditor, 1);
    // Expected: metronome off, melody on, not running, a 4/4 time base and AktZeile 4.
    EXPECT_EQ(std::vector<int>({Lauf.MetronomAn, Lauf.MelodieAn, Lauf.SpielLaeuft, ZeitBasis.Zaehler, ZeitBasis.Nenner, SaveTyp::AktZeile}),
              std::vector<int>({0, 1, 0, 4, 4, 4}));
    EXPECT_LE(Zoom, 8) << "the editor's scale, lowered to fit above its panel";
    EXPECT_EQ(ZeitBasis.Tempo, 100);
    EXPECT_TRUE(M::ToolBar->isItemPressed(M::TOOL_METRO));
    EXPECT_EQ(M::TextField[M::SLID_ZAHL]->sourceText(), "4");
}

// The editor's tempo of 100 comes after it takes its empty bar, which leaves the tempo of the bar
// before (61 here); the milliseconds must follow the tempo shown, not the one before.
TEST_F(ModeSwitch, TheBarEditorsMillisecondsFollowItsTempo) {
    IniClass::Schreiben("", "MIDI", "TempoFaktor", "0");
    // Had the editor kept this tempo, a tick would last 60000 / 61 / 24, about 41 ms, instead of
    // the 25 ms checked below.
    SetzeTempo(61.0f);
    M::StartAls(StartArt::TaktEditor, 1);
    ASSERT_EQ(ZeitBasis.Tempo, 100);
    // At tempo 100 a quarter lasts 60000 / 100 = 600 ms; at 24 ticks a quarter that is 25 ms a
    // tick, and four quarters make 2400 ms.
    EXPECT_FLOAT_EQ(ZeitBasis.MsProTick, 25.0f);
    EXPECT_EQ(ZeitBasis.MsProTakt, 2400) << "four quarters at 100 per minute";
}

TEST_F(ModeSwitch, TheDrumEditorPlaysItsPatternBarAfterBarAndLeavesTheDrumsOn) {
    M::StartAls(StartArt::DrumEditor, 1);
    // Drums on, melody off, metronome on, metronome volume 20, drum volume 90 and drum length 999,
    // checked in one vector.
    EXPECT_EQ(std::vector<int>({Lauf.DrumAn, Lauf.MelodieAn, Lauf.MetronomAn, Practice.MetronomVolume, Bars.DrumVolume,
                                Bars.DrumLaenge}),
              std::vector<int>({1, 0, 1, 20, 90, 999}));
    EXPECT_EQ(ZeitBasis.Tempo, 120);
    // At tempo 120 a quarter lasts 500 ms, and four of them make 2000 ms.
    EXPECT_EQ(ZeitBasis.MsProTakt, 2000);
    EXPECT_TRUE(M::ToolBar->isItemPressed(M::TOOL_METRO));
    ASSERT_FALSE(SoundTyp::SoundListe.empty());
    // The last queued sound is the bar-end message, which the trailing comment ties to playing bar
    // after bar.
    EXPECT_EQ(SoundTyp::SoundListe.back().Message, MESSAGE_TAKT_ENDE) << "the chain of bars";
    M::StartAls(StartArt::Schliessen, 1);
    // Closing the editor leaves the drums switched on.
    EXPECT_EQ(Lauf.DrumAn, 1);
}
