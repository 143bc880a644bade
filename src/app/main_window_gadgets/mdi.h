#pragma once
// The main window's gadgets: menu bar, toolbar, status line, the canvas and, along the bottom edge,
// one panel of controls per mode. Other windows open over it. Every subject that shows something
// on the main window reaches its gadgets through the arrays below and their named constants, and
// switches them with the helpers below: labelled sliders and combo boxes, setting a slider with
// what depends on it, the menu switch and the toolbar's reset. Beside them the state the main
// window's subjects share: the current file, the last mouse position and the toggle panels' states.
//
// What the main window does is declared with Mdi too, but belongs to the subjects above that
// define it, and only they and the subjects above them call it: Mdi::StartAls (mode_switch/),
// Mdi::FormLoad, Mdi::MenuAction, Mdi::Event and Mdi::SliderVerzoegertSetzen (main_window/).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/modes.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/canvas.h"
#include "platform/gadgets/combo_box.h"
#include "platform/events/events.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/menu.h"
#include "platform/gadgets/panel.h"
#include "platform/gadgets/picture_panel.h"
#include "platform/gadgets/progress_bar.h"
#include "platform/gadgets/slider.h"
#include "platform/gadgets/toolbar.h"
#include "platform/gadgets/window.h"
#include "platform/program/owned.h"

struct Mdi {
    // Menu tags; an item with a tag is stored in Menus at the index of its tag. The three
    // top-level menus and the submenu have no tag but are stored at 1, 2, 3 and 4.
    static constexpr int MENU_FILE = 1;
    static constexpr int MENU_START = 2;
    static constexpr int MENU_OPTI = 3;
    static constexpr int MENU_RECENT = 4;
    static constexpr int MENU_LESSON = 5;
    static constexpr int MENU_BROWS = 9;
    static constexpr int MENU_OPEN = 10;
    static constexpr int MENU_SAVE = 11;
    static constexpr int MENU_CLOSE = 12;
    static constexpr int MENU_EXIT = 13;
    static constexpr int MENU_PLAY = 14;
    static constexpr int MENU_EDIT = 15;
    static constexpr int MENU_PDF = 16;
    static constexpr int MENU_DRUM = 17;
    static constexpr int MENU_PARA = 18;
    static constexpr int MENU_ABOUT = 19;
    static constexpr int MENU_JUST = 20;
    static constexpr int MENU_VIER = 22;
    static constexpr int MENU_HELP = 23;
    static constexpr int MENU_MIKRO = 24;
    static constexpr int MENU_SUB_5 = 35;
    static constexpr int MENU_SUB_6 = 36;
    static constexpr int MENU_SUB_7 = 37;

    // Toolbar items by index; 5, 12 and 16 to 19 are separators.
    static constexpr int TOOL_EXIT = 0;
    static constexpr int TOOL_NACH = 1;
    static constexpr int TOOL_VIER = 2;
    static constexpr int TOOL_DRUMS = 3;
    static constexpr int TOOL_DRUCK = 4;
    static constexpr int TOOL_PLAY = 6;
    static constexpr int TOOL_NEXT = 7;
    static constexpr int TOOL_STOP = 8;
    static constexpr int TOOL_HOER = 9;    // toggle: pressed while the rhythm is played as tones
    static constexpr int TOOL_METRO = 10;  // toggle: pressed while the metronome sounds at its volume
    static constexpr int TOOL_DRUM = 11;   // toggle: pressed while the drum pattern plays
    static constexpr int TOOL_PARA = 13;
    static constexpr int TOOL_LOAD = 14;
    static constexpr int TOOL_SAVE = 15;

    // Panels: the five mode panels and the sub-panels of the bar editor and preselection view.
    static constexpr int PAN_EDIT = 1;     // bar editor (mode 1), 170 high
    static constexpr int PAN_SPIEL = 3;    // practice run, adjustment and listening (modes 4, 5), 60 high
    static constexpr int PAN_DRUM = 4;     // drum pattern editor (mode 10), 100 high
    static constexpr int PAN_PDF = 6;      // export panel (mode 7)
    static constexpr int PAN_LESSON = 7;   // preselection view (mode 11), 140 high
    static constexpr int PAN_NOTEN = 10;   // note values, in PAN_EDIT
    static constexpr int PAN_HOEHE = 11;   // pitches, in PAN_EDIT
    static constexpr int PAN_TYP = 12;     // normal / dotted / triplet, in PAN_EDIT
    static constexpr int PAN_BALKEN = 13;  // beam groups, in PAN_EDIT
    static constexpr int PAN_SONST = 14;   // insert, delete, new, ties, metre, in PAN_EDIT
    static constexpr int PAN_NOTEN_S = 20; // search criteria, in PAN_LESSON
    static constexpr int PAN_SYSTEM = 27;  // staff choice, in PAN_SONST

    // Sliders; each but the scroll bars has a caption (SliderCaption) and a value label
    // (TextField) at the same index.
    static constexpr int SLID_ZAHL = 0;          // bar editor: numerator (stepper)
    static constexpr int SLID_NENN = 1;          // bar editor: denominator (stepper)
    static constexpr int SLID_TEMPO = 2;         // practice panel: tempo factor or latency
    static constexpr int SLID_DRUM_ZAHL = 3;     // drum editor: numerator (stepper)
    static constexpr int SLID_DRUM_NENN = 4;     // drum editor: denominator (stepper)
    static constexpr int SLID_DRUM_TEMPO = 5;
    static constexpr int SLID_DRUM_VOLUME = 6;
    static constexpr int SlID_TEMPO_SUCH_1 = 7;  // preselection: minimum tempo
    static constexpr int SlID_TEMPO_SUCH_2 = 8;  // preselection: maximum tempo
    static constexpr int SLID_SUCH_QUELLE = 10;  // preselection: scroll bar of the found bars
    static constexpr int SLID_SUCH_ZIEL = 11;    // preselection: scroll bar of the lesson's steps
    static constexpr int SLID_SUCH_PDF = 12;     // a horizontal scroll bar no mode shows

    // Combo boxes.
    static constexpr int COMBO_INSTR = 0;       // drum editor: instrument of a grid row
    static constexpr int COMBO_RASTER = 1;      // drum editor: grid resolution
    static constexpr int COMBO_SUCH_REIHE = 2;  // preselection: order of the steps
    static constexpr int COMBO_SUCH_DRUM = 3;   // preselection: drum pattern of a step
    static constexpr int COMBO_SUCH_ZAEHL = 4;  // preselection: counting help of a step

    // Entries of Button; a constant names the first entry of a group.
    static constexpr int BUT_LANG = 0;        // 0-4: note-value picture panels (PAN_NOTEN)
    static constexpr int BUT_NOTE = 5;        // 5-12: pitch picture panels C D E F G A random rest
    static constexpr int BUT_PAUSE = 12;      // the rest picture panel
    static constexpr int BUT_BALK = 16;       // 16-20: beam-group picture panels (PAN_BALKEN)
    static constexpr int BUT_SONST = 21;      // 21 Ties (toggle); 22 Insert, 23 Delete, 24 New
    static constexpr int BUT_ZWEI = 25;       // "2 bars" (toggle)
    static constexpr int BUT_SYSTEM_1 = 26;   // "in stave 1" (radio, with picture)
    static constexpr int BUT_SYSTEM_2 = 27;   // "in stave 2" (radio, with picture)
    static constexpr int BUT_S = 30;          // 30-43: search-criterion picture panels (PAN_NOTEN_S)
    static constexpr int BUT_TEMPO_ALL = 44;  // "All" beside the preselection tempo sliders
    static constexpr int BUT_DRUM_ALL = 45;   // "All" of the drum row
    static constexpr int BUT_ZAEHL_ALL = 46;  // "All" of the counting row
    static constexpr int BUT_TYP = 52;        // 52 Normal, 53 Dotted, 54 Triplet (radio, PAN_TYP)

    // Colours of the picture panels (0xRRGGBB).
    static constexpr int FARBE_PANEL = 0x6F6F6F;          // sub-panel background (111, 111, 111)
    static constexpr int FARBE_EDIT_NORMAL = 0xD4D0C8;    // bar editor picture panel (212, 208, 200)
    static constexpr int FARBE_EDIT_GEWAEHLT = 0xE9E7E3;  // the chosen one (233, 231, 227)
    static constexpr int FARBE_SUCH = 0xDEDEDE;           // criterion picture panel (222, 222, 222)

    static Owned<"app", platform::Window*> Window;
    static Owned<"app", platform::Canvas*> Canvas;
    static Owned<"app", platform::MenuItem*> Menus[50];
    static Owned<"app", platform::ToolBar*> ToolBar;
    static Owned<"app", platform::Panel*> Panel[30];
    static Owned<"app", platform::Slider*> Slider[30];
    static Owned<"app", platform::Label*> SliderCaption[30];
    static Owned<"app", platform::Label*> TextField[30];  // value label of the slider with the same index
    // Buttons (platform::Button) and picture panels (platform::PicturePanel): reach them typed
    // through ButtonAt and PicturePanelAt.
    static Owned<"app", platform::Gadget*> Button[60];
    static Owned<"app", platform::ComboBox*> ComboBox[10];
    static Owned<"app", platform::ProgressBar*> ProgBar;  // practice panel
    static Owned<"app", platform::Label*> PunkteLabel;    // practice panel: the smoothed score in percent
    static Owned<"app", platform::Label*> SummeLabel;     // practice panel: the overall average in percent
    static Owned<"app", platform::ProgressBar*> PDF_ProgBar;
    static Owned<"app", platform::Label*> PDF_Label;

    // Size of the window's client area at creation.
    static Owned<"app", int> WindowBreite;
    static Owned<"app", int> WindowHoehe;

    // The delayed application of a moved slider.
    static Owned<"app", int64_t> SliderTimer;  // clock time at which the waiting slider is applied; 0 none
    static Owned<"app", int> SliderWer;        // which slider waits (SLID_ value), -1 none
    static Owned<"app", int> SliderWert;       // the value the last slider action reported

    // Button[index] as a button, or null when that entry is no button.
    static platform::Button* ButtonAt(int index);
    // Button[index] as a picture panel, or null when that entry is no picture panel.
    static platform::PicturePanel* PicturePanelAt(int index);

    // A slider with its caption and value label in parent; form 0 a stepper, else a track bar.
    static void CreateMySlider(int index, const std::string& caption, int x, int y, platform::Gadget* parent,
                               int min, int max, int value, int form);
    // A combo box at x, y with a right-aligned caption left of it.
    static platform::ComboBox* AddComboBox(const std::string& caption, int x, int y, platform::Gadget* parent);
    // Releases the toggle items TOOL_HOER, TOOL_DRUM and TOOL_METRO, then disables items 0 to 15.
    static void DisableAllTools();
    // Disables the menu items of the tags in disable, then enables those in enable, each list read
    // up to its end or its first 0; then the menu bar is redrawn.
    template <size_t N, size_t M>
    static void SwitchSomeMenus(const int (&disable)[N], const int (&enable)[M]) {
        SwitchSomeMenus(disable, N, enable, M);
    }
    static void SwitchSomeMenus(const int* disable, size_t disableCount, const int* enable, size_t enableCount);
    // Shows value in the value label of slider index (with suffix) and sets the slider: to
    // inverse - value when inverse > 0 (a reversed scale), else to value, and then what depends on
    // it: the bar editor's numerator and denominator set the metre, the drum editor's steppers
    // follow and the bar is emptied; either preselection tempo slider keeps the minimum at or below
    // the maximum.
    static void SetMySliderValue(int index, int value, int inverse, const std::string& suffix);

    // --- Defined by the subjects above, for them and the subjects above them -------------------
    // The mode switch (mode_switch/mode_switch.cpp): sets the mode (ModusNach) and the run switches
    // and opens or closes what the mode needs. ask = 1 makes the two run types ask for the file.
    static void StartAls(StartArt type, int ask);
    // main_window/: builds the main window once at start-up, after the pictures, fonts, languages
    // and the drum instrument names are loaded; ends with StartAls(StartArt::Schliessen, 1).
    static void FormLoad();
    // main_window/ (main_window_actions.h): menu commands, element actions, the delayed slider.
    static void MenuAction(int tag);
    static void Event(platform::Event* event);
    static void SliderVerzoegertSetzen();
};

// Path of the current exercise, lesson, bar or drum pattern file: set by the lesson browser and by
// every answer of the file requester, opened by the mode switch.
extern Owned<"app", std::string> AktDatei;

// Position of the last mouse move over the canvas, in canvas coordinates; 0 until the first move.
// The dispatcher keeps it; a mouse press on the canvas is placed here, not at its own coordinates.
extern Owned<"app", int> MausX;
extern Owned<"app", int> MausY;

// States of the main window's toggle picture panels: 0-29 the bar editor's, 30-43 the
// preselection criteria (0 don't care, 1 must, 2 must not).
extern Owned<"app", int> ButtonStatus[45];
