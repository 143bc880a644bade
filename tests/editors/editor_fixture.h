/*
 * Gives each editor test a window of editor gadgets stored in the shared Mdi tables, and program
 * state set as for a fresh bar editor. SetUpTestSuite runs once and loads the archive, button and
 * sheet pictures, fonts and drum names that building the gadgets needs. SetUp then calls
 * testhilfe::grundzustand, builds the gadgets and starts the bar editor, in that order. TearDown
 * frees the window and forgets the main window. The static helpers write and read SaveTyp::Zeile,
 * the bar text, and read back the panels by their Mdi index.
 */
#pragma once
// The editors' panels as the main window lays them out (bar editor panel, drum panel, the two drum
// lists, toolbar and save menu item), in a window of their own, and the program state of a fresh
// bar editor: an empty 4/4 bar at scale 8, the tools at their start values.
#include <gtest/gtest.h>

#include <QAction>

#include <string>
#include <vector>

#include "app/bar_editor/bar_editor.h"
#include "app/drum_editor/drum_editor.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/graphics/pictures.h"
#include "bars/drum_pattern.h"
#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "helpers/program_hooks.h"
#include "mainwindow/main_window_fixture.h"
#include "notation/bar_fixture.h"
#include "notation/editor_selection.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"
#include "platform/files/archive.h"
#include "platform/drawing/drawing.h"
#include "platform/program/program.h"
#include "platform/files/text_stream.h"
#include "settings/folders.h"
#include "sound/samples.h"

namespace editortest {

using namespace platform;

// Splits a 0xRRGGBB value into its three bytes. For example, 0x336699 gives red 51, green 102 and
// blue 153.
inline void Colour(Panel* panel, int rgb) { panel->setColour(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

// Lays the pictures out left to right at x = i * step and stores each in Mdi::Button[first + i].
// chosen is an absolute index: with first BUT_NOTE and chosen BUT_NOTE + 2, only the third picture
// gets the chosen colour.
inline void PictureRow(int first, Panel* parent, int step, int w, int h, const std::vector<const char*>& bilder,
                       int chosen) {
    for (size_t i = 0; i < bilder.size(); ++i) {
        PicturePanel* feld = createPicturePanel(int(i) * step, 0, w, h, parent, ButtonBild(bilder[i]));
        Colour(feld, first + int(i) == chosen ? Mdi::FARBE_EDIT_GEWAEHLT : Mdi::FARBE_EDIT_NORMAL);
        Arrange(Mdi::Button[first + int(i)]) = feld;
    }
}

// The slider and its label share the same index in Mdi::Slider and Mdi::TextField. A Stepper is 32
// wide and a Track 150, and the label 40 to the right shows the start value.
inline void Slider(int index, Gadget* parent, int x, int y, SliderForm form, int min, int max, int value) {
    Arrange(Mdi::Slider[index]) = createSlider(x, y, form == SliderForm::Stepper ? 32 : 150, 26, parent, form);
    Arrange(Mdi::Slider[index])->setRange(min, max);
    Arrange(Mdi::Slider[index])->setValue(value);
    Arrange(Mdi::TextField[index]) = createLabel(std::to_string(value), x + 40, y, 40, 20, parent);
}

class EditorTest : public ::testing::Test {
protected:
    fixture::ProgrammHooks hooks;
    // The archive is registered and ArchivPfad is pointed at it before any load, so every later
    // ArchivPfad + name reads from it. A failed ASSERT returns from this function and skips the
    // loads after it.
    static void SetUpTestSuite() {
        initPlatform();
        registerBuiltinArchive();
        SetzeArchivPfad(ArchivePrefix);
        ASSERT_TRUE(LoadButtonBilder());
        LoadNotenBilder();
        LoadSheetPictures();
        ASSERT_FALSE(DrumLinksBild.image.empty());
        ASSERT_FALSE(UntereKante.image.empty());
        ASSERT_TRUE(LoadCanvasFonts());
        std::vector<std::string> namen;
        ASSERT_TRUE(readTextLines(ArchivPfad + "GMDrum.lst", TextEncoding::Utf8, namen));
        // Copies at most GMDrumNamen.size() names. Extra lines in the file are ignored, and slots
        // past a shorter file keep what they held.
        for (size_t k = 0; k < namen.size() && k < GMDrumNamen.size(); ++k) Arrange(GMDrumNamen[k]) = namen[k];
    }

    void SetUp() override {
        testhilfe::grundzustand();
        BuildGadgets();
        StartBarEditor();
    }

    void TearDown() override {
        freeGadget(Arrange(Mdi::Window));
        fixture::forgetMainWindow();
    }

    // The panels are placed by fixed coordinates inside the window, which is 990 by 440. Every
    // gadget is reached later only through the Mdi arrays it is stored in here.
    static void BuildGadgets() {
        using M = Mdi;
        Arrange(M::Window) = createWindow("editors", 0, 0, 990, 440, nullptr, WindowTitleBar | WindowMenu | WindowStatus);
        Arrange(M::Menus[M::MENU_FILE]) = createMenu("File", 0, Arrange(M::Window));
        Arrange(M::Menus[M::MENU_SAVE]) = createMenu("Save as", M::MENU_SAVE, Arrange(M::Menus[M::MENU_FILE]));
        Picture strip;
        ASSERT_TRUE(loadPicture(ArchivPfad + "toolbar.png", strip, false, false));
        Arrange(M::ToolBar) = createToolBar(strip.image, static_cast<Window*>(Arrange(M::Window)));

        Panel* edit = Arrange(M::Panel[M::PAN_EDIT]) = createPanel(-2, 270, 2000, 170, Arrange(M::Window), PanelSunken);
        // Creates a sunken panel inside the edit panel, stores it at Mdi::Panel[index] and gives
        // it the panel colour, so each tool row sits in its own slot.
        auto sub = [edit](int index, int x, int y, int w, int h) {
            Panel* p = Arrange(Mdi::Panel[index]) = createPanel(x, y, w, h, edit, PanelSunken);
            Colour(p, Mdi::FARBE_PANEL);
            return p;
        };
        PictureRow(M::BUT_LANG, sub(M::PAN_NOTEN, 2, 5, 400, 50), 80, 77, 47,
                   {"ButtonNote1.png", "ButtonNote2.png", "ButtonNote4.png", "ButtonNote8.png", "ButtonNote16.png"},
                   M::BUT_LANG);
        // The pitch row starts with its third picture chosen, index BUT_NOTE + 2. StartBarEditor
        // likewise sets EditorTon to 2.
        PictureRow(M::BUT_NOTE, sub(M::PAN_HOEHE, 2, 105, 400, 50), 50, 48, 47,
                   {"Button_C.png", "Button_D.png", "Button_E.png", "Button_F.png", "Button_G.png", "Button_A.png",
                    "ButtonRandom.png", "ButtonPause.png"},
                   M::BUT_NOTE + 2);
        Panel* typ = sub(M::PAN_TYP, 2, 55, 400, 55);
        // The screen order differs from the index order: Triplet (BUT_TYP + 2) is leftmost, Normal
        // (BUT_TYP) is in the middle and Dotted (BUT_TYP + 1) is on the right. Only Normal starts
        // pressed.
        Arrange(M::Button[M::BUT_TYP + 2]) = createButton("Triplet", -2, -2, 110, 53, typ, ButtonKind::Radio);
        Arrange(M::Button[M::BUT_TYP]) = createButton("Normal", 106, -2, 184, 53, typ, ButtonKind::Radio);
        Arrange(M::Button[M::BUT_TYP + 1]) = createButton("Dotted", 288, -2, 110, 53, typ, ButtonKind::Radio);
        M::ButtonAt(M::BUT_TYP)->setPressed(true);
        // The second beam picture, BUT_BALK + 1, starts chosen. StartBarEditor sets EditorBalken
        // to 2.
        PictureRow(M::BUT_BALK, sub(M::PAN_BALKEN, 420, 120, 370, 41), 74, 72, 36,
                   {"Balken1.png", "Balken2.png", "Balken3.png", "Balken4.png", "Balken6.png"}, M::BUT_BALK + 1);

        // Unlike the tool rows, this panel is neither sunken nor coloured. The stave choice panel
        // is nested inside it.
        Panel* sonst = Arrange(M::Panel[M::PAN_SONST]) = createPanel(400, 0, 920, 210, edit);
        Arrange(M::Button[M::BUT_SONST]) = createButton("Ties", 165, 70, 90, 36, sonst, ButtonKind::Toggle);
        Arrange(M::Button[M::BUT_ZWEI]) = createButton("2 bars", 275, 70, 110, 36, sonst, ButtonKind::Toggle);
        Panel* system = Arrange(M::Panel[M::PAN_SYSTEM]) = createPanel(400, 66, 70, 110, sonst);
        Arrange(M::Button[M::BUT_SYSTEM_1]) = createButton("in stave 1", 5, 5, 60, 44, system, ButtonKind::Radio);
        Arrange(M::Button[M::BUT_SYSTEM_2]) = createButton("in stave 2", 5, 49, 60, 44, system, ButtonKind::Radio);
        M::ButtonAt(M::BUT_SYSTEM_1)->setPicture(ButtonBild("ButtonSystemOben.png"));
        M::ButtonAt(M::BUT_SYSTEM_2)->setPicture(ButtonBild("ButtonSystemUntenGrau.png"));
        M::ButtonAt(M::BUT_SYSTEM_1)->setPressed(true);
        Arrange(M::Button[M::BUT_SONST + 1]) = createButton("Insert", 15, 5, 145, 48, sonst);
        Arrange(M::Button[M::BUT_SONST + 2]) = createButton("Delete", 170, 5, 145, 48, sonst);
        Arrange(M::Button[M::BUT_SONST + 3]) = createButton("New", 325, 5, 145, 48, sonst);
        // The metre steppers allow a numerator of 2 to 8 and a denominator of 4 to 8, and both
        // start at 4 to match the empty 4/4 bar.
        Slider(M::SLID_ZAHL, sonst, 80, 68, SliderForm::Stepper, 2, 8, 4);
        Slider(M::SLID_NENN, sonst, 80, 92, SliderForm::Stepper, 4, 8, 4);

        Panel* drum = Arrange(M::Panel[M::PAN_DRUM]) = createPanel(-2, 340, 2000, 100, Arrange(M::Window), PanelSunken);
        Slider(M::SLID_DRUM_ZAHL, drum, 100, 38, SliderForm::Stepper, 2, 8, 4);
        Slider(M::SLID_DRUM_NENN, drum, 100, 62, SliderForm::Stepper, 4, 8, 4);
        Slider(M::SLID_DRUM_TEMPO, drum, 210, 10, SliderForm::Track, 40, 240, 0);
        Slider(M::SLID_DRUM_VOLUME, drum, 210, 60, SliderForm::Track, 40, 120, 0);
        Arrange(M::ComboBox[M::COMBO_RASTER]) = createComboBox(560, 15, 250, 26, drum);
        for (const char* item : {"1/8", "1/8-Triplet", "1/16", "1/16-Triplet"}) Arrange(M::ComboBox[M::COMBO_RASTER])->addItem(item);
        Arrange(M::ComboBox[M::COMBO_INSTR]) = createComboBox(111, 111, 158, 30, Arrange(M::Window));
        // Adds up to 49 drum names and stops at the first empty one. The combo box is then hidden.
        for (int k = 0; k < 49 && !GMDrumNamen[size_t(k)].empty(); ++k)
            Arrange(M::ComboBox[M::COMBO_INSTR])->addItem(GMDrumNamen[size_t(k)]);
        Arrange(M::ComboBox[M::COMBO_INSTR])->hide();
    }

    // What the mode switch leaves for the bar editor: an empty 4/4 bar, one staff, tempo 100,
    // scale 8, nothing selected, the tools at their start values.
    static void StartBarEditor() {
        Arrange(Lauf.SpielMode) = Modus::TaktEditor;
        Arrange(Lauf.SpielLaeuft) = 0;
        Arrange(Lauf.TaktSichtbar) = 1;
        SetzeZoom(8);
        Arrange(ZeitBasis.Zaehler) = 4;
        Arrange(ZeitBasis.Nenner) = 4;
        Arrange(ZeitBasis.ZweiTakte) = 0;
        // 96 ticks fills a 4/4 bar, since a bar holds Zaehler * 96 / Nenner ticks.
        Arrange(EditorNotenWert) = 0, Arrange(EditorArt) = 0, Arrange(EditorLaenge) = 96, Arrange(EditorTon) = 2, Arrange(EditorPause) = 0;
        Arrange(EditorBogen) = 0, Arrange(EditorZielSystem) = 0, Arrange(EditorBalken) = 2, Arrange(EditorZweiSysteme) = 0;
        // -1 means no note is selected.
        Arrange(EditorPos) = -1;
        for (auto& z : Arrange(SaveTyp::Zeile)) z.clear();
        Arrange(SaveTyp::AktZeile) = 4;
        Arrange(ZeitBasis.ZweiSysteme) = 0;
        PosTyp::ResetFeld();
        SaveTyp::NimmTakt();
        Arrange(ZeitBasis.Tempo) = 100;
        ResetDrumGrid();
        Arrange(DrumKlickSpalte) = -1;
        // These ten notes are the instrument rows of the drum editor, in the order the Rock
        // pattern's Instr line lists them.
        Arrange(DrumInstrumente) = {36, 38, 42, 46, 49, 53, 41, 43, 45, 54};
    }

    // The Note values (P|K|L|H|B|S) of the bar text, in text order.
    static std::vector<std::string> Noten() {
        std::vector<std::string> out;
        // Scans only the lines from index 4 to AktZeile and keeps the values of lines whose key is
        // "Note", skipping the header lines.
        for (int i = 4; i < SaveTyp::AktZeile; ++i)
            if (SaveTyp::LinkerTeil(SaveTyp::Zeile[i]) == "Note") out.push_back(SaveTyp::TrenneWert(SaveTyp::Zeile[i]));
        return out;
    }
    // Replaces the bar text by a 4/4 bar of these Note values and takes it.
    static void Takt(const std::vector<std::string>& noten, int zweiSysteme = 0) {
        // The four header lines put the first Note line at index 4, so Waehle(4) selects the first
        // note given. The last Raster field carries zweiSysteme.
        std::vector<std::string> zeilen = {SaveTyp::FormatZeile, "Metrum=4|0|4",
                                           "Raster=24|100|" + std::to_string(zweiSysteme), "Gewicht=0|0|0|0"};
        for (const std::string& n : noten) zeilen.push_back("Note=" + n);
        testhilfe::nimmTakt(zeilen);
    }
    // Selects the Note line at index zeile as a press on the sheet would.
    static void Waehle(int zeile) {
        // Parses the line into the SaveTyp loc fields, copies them into the editor's position,
        // system and line, then sets the tool buttons from the same fields.
        SaveTyp::ZerlegeNotenZeile(SaveTyp::TrenneWert(SaveTyp::Zeile[zeile]));
        Arrange(EditorPos) = SaveTyp::locPos;
        Arrange(EditorSystem) = SaveTyp::locSystem;
        Arrange(EditorZeile) = zeile;
        SetEditorButtons(SaveTyp::locNote, SaveTyp::AlsPause, SaveTyp::locLang, SaveTyp::locHalteBogen,
                         SaveTyp::locSystem);
    }

    static Button* Knopf(int index) { return Mdi::ButtonAt(index); }
    static PicturePanel* Feld(int index) { return Mdi::PicturePanelAt(index); }
    // A picture panel counts as chosen only by its colour.
    static bool Gewaehlt(int index) { return Feld(index)->colour() == Mdi::FARBE_EDIT_GEWAEHLT; }
    // The chosen picture panels among first ... last.
    static std::vector<int> GewaehlteFelder(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i)
            if (Gewaehlt(i)) out.push_back(i);
        return out;
    }
    // An empty button picture never matches. Otherwise the width, height and every pixel must be
    // equal.
    static bool ZeigtBild(const Image& shown, const char* name) {
        const Image& bild = ButtonBild(name);
        return !bild.empty() && shown.width == bild.width && shown.height == bild.height && shown.pixels == bild.pixels;
    }
    static bool SaveAn() {
        // True only when the toolbar item and the Save as menu action are both enabled.
        return Mdi::ToolBar->isItemEnabled(Mdi::TOOL_SAVE) && Mdi::Menus[Mdi::MENU_SAVE]->action()->isEnabled();
    }
    static bool SaveAus() {
        // True only when both are disabled. A state where one is enabled and the other is not
        // fails both SaveAn and SaveAus.
        return !Mdi::ToolBar->isItemEnabled(Mdi::TOOL_SAVE) && !Mdi::Menus[Mdi::MENU_SAVE]->action()->isEnabled();
    }
};

}  // namespace editortest
