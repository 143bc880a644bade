/*
 * Builds the bar's frame as display elements without a grid position. Each coordinate comes from
 * the grid's x values and the scale, so both functions must run after the layout has set those x
 * values.
 */
#include "notation/staff.h"

#include <string>

#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"

void TaktStricheErstellen(int two) {
    const float z = Zoom;
    const int t = TaktLaenge();
    const int y0 = BlattOben + NotenOffsetY;
    // The x is cut to a whole pixel before the 12-unit offset; at Zoom 10 the opening line lies
    // 120 pixels left of tick 0.
    const int x0 = int(float(int(PosTyp::PosFeld[0].X)) - 12 * z);

    AddElementOhnePos(x0, y0, BILD_TAKTSTRICH, 0, 0, "");
    if (two == 1) AddElementOhnePos(int(float(x0) - 2 * z), y0, BILD_KLAMMER, 0, 0, "");
    // The closing line lies 3 units past the bar's end tick; the thick line lies half a unit
    // further and the repeat dots 2 units before it.
    const int l = int(3 * z + float(PosTyp::GetXPos(t)));
    AddElementOhnePos(l, y0, BILD_TAKTSTRICH, 0, 0, "");
    AddElementOhnePos(int(0.5f * z + float(l)), y0, BILD_DICKER_STRICH, 0, 0, "");
    for (int s = 0; s <= two; ++s)
        AddElementOhnePos(int(float(l) - 2 * z), int(float(s * SystemAbstand) * z + float(y0)), BILD_WIEDERHOLUNG, 0, 0, "");
    if (ZeitBasis.ZweiTakte == 1) AddElementOhnePos(int(float(PosTyp::GetXPos(t / 2)) - 6 * z), y0, BILD_TAKTSTRICH, 0, 0, "");
}

void MetrumErstellen(int a) {
    const float z = Zoom;
    const float basis = float(NotenOffsetY + BlattOben);
    const int x0 = int(PosTyp::PosFeld[0].X);

    const int schluesselX = int(float(x0) - 9 * z);
    const int g = int(float(a * SystemAbstand + 6) * z + basis);
    AddElementOhnePos(schluesselX, g, BILD_SCHLUESSEL, 0, 0, "");
    if (a == 0) AddElementOhnePos(int(float(schluesselX) - 0.1f * z), int(float(g) - 10.5f * z), BILD_TEXT, 0.4f, 11, "8");

    // A double bar shows half the numerator: a numerator of 8 is shown as 4.
    const int oben = ZeitBasis.ZweiTakte == 1 ? ZeitBasis.Zaehler / 2 : ZeitBasis.Zaehler;
    const int ziffernX = int(float(x0) - 6 * z);
    AddElementOhnePos(ziffernX, int(float(a * SystemAbstand - 1) * z + basis), BILD_TEXT, 1, 11, std::to_string(oben));
    AddElementOhnePos(ziffernX, int(float(a * SystemAbstand + 3) * z + basis), BILD_TEXT, 1, 11, std::to_string(ZeitBasis.Nenner));
}
