#pragma once
// Pictures and fonts of the built-in archive that the program draws on the canvas, loaded once
// at start-up.
#include <memory>

#include "platform/drawing.h"

// Note pictures indexed by the picture codes of the display elements: 0 whole, 1 half,
// 2 quarter, 3 eighth, 4 sixteenth, 5 bare head (handle at the head: 12, 73), 12 quarter rest,
// 13 eighth rest, 14 sixteenth rest, 18 brace, 19 clef (handle 27, 97). Other slots stay empty.
constexpr int NotenBilderAnzahl = 20;
extern platform::Picture NotenBilder[NotenBilderAnzahl];

// Frame of the sheet, and the drum editor's left strip.
extern platform::Picture RechteKante;
extern platform::Picture UntereKante;
extern platform::Picture ObereKante;
extern platform::Picture LinkeKante;
extern platform::Picture DrumLinksBild;

// Texts of the display elements ("times.ttf" at 52 pixels) and the drum editor's labels
// ("arial.ttf" at 13 pixels), both smoothed.
extern std::shared_ptr<platform::Font> ElementFont;
extern std::shared_ptr<platform::Font> DrumFont;

// Load the canvas pictures and the two fonts from the archive (ArchivPfad + entry name). A
// missing entry is reported on standard error and leaves its slot empty (drawn as nothing);
// the result is false then.
bool LoadCanvasPictures();
bool LoadCanvasFonts();
