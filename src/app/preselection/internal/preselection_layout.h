#pragma once
// How the preselection view places its entries on the canvas; shared by its drawing and its mouse
// handling, which must agree to the pixel. Not for use outside the view.
#include <string>
#include <vector>

#include "platform/drawing/drawing.h"

namespace vorauswahl {

constexpr int SpaltenBreite = 350;  // each grey column
constexpr int KastenBreite = 340;   // the white box behind an entry
constexpr int Abstand = 5;          // gap between entries
constexpr int LeerHoehe = 80;       // a step without picture, an empty place
constexpr int LektionsPlaetze = 100;

// W: the main window's width at creation; E: the height of both columns (window height - 140).
int FensterBreite();
int SpaltenHoehe();

constexpr int ErgebnisSpalteX = 18;
constexpr int ErgebnisKastenX = 23;
inline int LektionsSpalteX() { return FensterBreite() - 368; }
inline int LektionsKastenX() { return FensterBreite() - 363; }

// The x ranges in which a press or release belongs to a column.
inline bool InErgebnisSpalte(int x) { return x >= 19 && x <= 367; }
inline bool InLektionsSpalte(int x) { return x >= FensterBreite() - 367 && x < FensterBreite() - 18; }

struct Platz {
    int nummer;                     // found bar: index into SuchZeile; step: index in the lesson
    int y;                          // top edge on the canvas
    int hoehe;                      // picture height, or LeerHoehe for a step without one
    const platform::Picture* bild;  // null for a step without thumbnail
    // The pointer's y lies strictly inside the entry.
    bool umfasst(int zeigerY) const { return y < zeigerY && zeigerY < y + hoehe; }
};

struct Spalte {
    std::vector<Platz> plaetze;  // the entries on view, top to bottom
    int durchlaufen = 0;         // steps passed, those scrolled away above included
    int endeY = 0;               // where the next entry would start
};

// The found bars that have a thumbnail, from the scroll position down to the column's end.
Spalte ErgebnisSpalte();
// The steps of the lesson being built, from the scroll position down to the column's end.
Spalte LektionsSpalte();

// The thumbnail of a bar file name; null when it has none (yet).
const platform::Picture* FotoVon(const std::string& name);

}  // namespace vorauswahl
