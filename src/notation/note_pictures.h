#pragma once
// The pictures and the font the sheet is drawn with, loaded from the archive once at start-up.
#include <memory>

#include "platform/drawing/drawing.h"
#include "platform/program/owned.h"

// Note pictures indexed by the picture codes of the display elements: 0 whole, 1 half,
// 2 quarter, 3 eighth, 4 sixteenth, 5 bare head (handle at the head: 12, 73), 12 quarter rest,
// 13 eighth rest, 14 sixteenth rest, 18 brace, 19 clef (handle 27, 97). Other slots stay empty.
constexpr int NotenBilderAnzahl = 20;
extern Owned<"notation", platform::Picture> NotenBilder[NotenBilderAnzahl];

// The frame of the sheet.
extern Owned<"notation", platform::Picture> RechteKante;
extern Owned<"notation", platform::Picture> UntereKante;
extern Owned<"notation", platform::Picture> ObereKante;
extern Owned<"notation", platform::Picture> LinkeKante;

// Texts of the display elements: "times.ttf" at 52 pixels, smoothed.
extern Owned<"notation", std::shared_ptr<platform::Font>> ElementFont;

// Each loads from the archive (ArchivPfad + entry name). A missing entry is reported on standard
// error and leaves its slot empty (drawn as nothing); the result is false then.
// The note pictures with their handle points.
bool LoadNotenBilder();
// The four edges of the sheet, right, bottom, top, left.
bool LoadBlattKanten();
bool LoadElementFont();

// A picture or font of the archive; reported on standard error and empty when it is missing.
bool LadeArchivBild(platform::Picture& bild, const char* eintrag);
std::shared_ptr<platform::Font> LadeArchivFont(const char* eintrag, int groesse);
