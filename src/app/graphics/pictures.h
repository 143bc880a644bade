#pragma once
// Pictures and fonts of the built-in archive that the program draws on the canvas, loaded once
// at start-up.
#include <memory>

#include "notation/note_pictures.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/image.h"
#include "platform/program/owned.h"

// The note pictures, the sheet's frame and the element font belong to the notation
// (notation/note_pictures.h); the drum editor's left strip and its labels' font ("arial.ttf" at
// 13 pixels, smoothed) are the window's.
extern Owned<"app", platform::Picture> DrumLinksBild;
extern Owned<"app", std::shared_ptr<platform::Font>> DrumFont;

// Element pictures, shown by picture panels and buttons of the windows (not on the canvas).
// AmpelBilder: 0 red, 1 yellow, 2 green traffic light (40 x 100).
constexpr int AmpelBilderAnzahl = 3;
extern Owned<"app", platform::Image> AmpelBilder[AmpelBilderAnzahl];
// ButtonBilder: the pictures of the bar editor's and the preselection view's picture panels and
// buttons: 0-4 beam groups "Balken1/2/3/4/6", 5-9 note values "ButtonNote1/2/4/8/16", 12-16 rests
// "ButtonPause1/2/4/8/16", 17-20 staff choice "ButtonSystemOben/Unten/UntenGrau/ObenGrau",
// 21 ties, 22 "Button248", 23 "Button3612", 24 dotted, 25 triplet, 26 two bars, 27 "ButtonX8",
// 35-40 pitches C D E F G A, 41 random pitch, 42 rest. Other slots stay empty.
constexpr int ButtonBilderAnzahl = 55;
extern Owned<"app", platform::Image> ButtonBilder[ButtonBilderAnzahl];
// The slot of a ButtonBilder entry by its archive name ("ButtonHalte.png"); -1 when none.
int ButtonBildSlot(const char* eintrag);
// The ButtonBilder entry of that name; an empty picture when there is none.
const platform::Image& ButtonBild(const char* eintrag);

// The steps of loading, in the order start-up runs them: the note pictures with their handle
// points (LoadNotenBilder), the traffic lights, the button pictures, then the sheet frame and the
// drum strip. A missing entry is reported on standard error and leaves its slot empty; the result
// is false then.
bool LoadAmpelBilder();
bool LoadButtonBilder();
bool LoadSheetPictures();

// Loads the two fonts from the archive (ArchivPfad + entry name). A missing entry is reported on
// standard error and leaves its slot empty (drawn as nothing); the result is false then.
bool LoadCanvasFonts();
