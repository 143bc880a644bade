#pragma once
// The bar on display as a flat list of elements (note and rest pictures, dots, lines, beams,
// arcs, brackets, texts), drawn in list order.
#include <string>
#include <vector>

#include "platform/program/owned.h"

// Kind codes. Up to 100: the index of a note picture (NotenBilder); above 100: drawn shapes.
enum BildTyp : int {
    BILD_GANZE = 0,          // whole note
    BILD_HALBE = 1,          // half note
    BILD_VIERTEL = 2,        // quarter note with stem
    BILD_ACHTEL = 3,         // eighth note with stem and flag
    BILD_SECHZEHNTEL = 4,    // sixteenth note with stem and two flags
    BILD_KOPF = 5,           // bare note head
    BILD_VIERTELPAUSE = 12,
    BILD_ACHTELPAUSE = 13,
    BILD_SECHZEHNTELPAUSE = 14,
    BILD_KLAMMER = 18,       // brace joining the two staves
    BILD_SCHLUESSEL = 19,    // clef
    BILD_MAX_PICTURE = 100,
    BILD_TAKTSTRICH = 101,   // thin bar line
    BILD_DICKER_STRICH = 102,
    BILD_WIEDERHOLUNG = 103, // pair of repeat dots
    BILD_PUNKT = 104,        // augmentation dot
    BILD_TEXT = 105,         // text T; B size factor, H colour code
    BILD_GANZE_PAUSE = 106,
    BILD_HALBE_PAUSE = 107,
    BILD_BALKEN = 110,       // main beam; B end x, H end y
    BILD_NEBENBALKEN = 111,  // secondary beam or stub; B end x, H end y
    BILD_HALS = 112,         // stem; H signed height (negative: upwards)
    BILD_HILFSLINIE = 113,   // ledger line
    BILD_BOGEN = 114,        // tie arc; B width
    BILD_TRIOLE = 115,       // triplet bracket with its "3"; B width
};

struct BildElement {
    float X = 0;  // canvas x, always a whole number
    float Y = 0;  // canvas y, always a whole number
    int Typ = 0;
    float B = 0;  // width, end x or text size, by kind
    float H = 0;  // height, end y or colour code, by kind
    std::string T;
    int HalteBogen = 0;   // 1 on the picture of a note tied to the note before it
    int OriginalPos = 0;  // grid slot of the note or rest shown, -1 for none

    static Owned<"notation", std::vector<BildElement>> BildListe;

    // --- display_elements.cpp -----------------------------------------------------------------
    static void AddElement(int x, int y, int kind, int slot, float b, float h, const std::string& text, int tie);
    static void ResetListe();
    // Picture (and dot) of a note (kind 1) or rest (kind 2) drawn without a beam.
    static void TypFinden(int x, int y, int length, int kind, int tie, int slot);
    // Slot of the first element with a slot whose x lies less than 5 pixels from x; -1 for none.
    static int OriginalPosBei(int x);

    // --- draw_sheet.cpp -----------------------------------------------------------------------
    // Draws BildListe in list order (the editor's selected note in red); leaves the scale at 1.
    static void DrawAll();
};

// AddElement without a slot (-1) and without tie.
void AddElementOhnePos(int x, int y, int kind, float b, float h, const std::string& text);
