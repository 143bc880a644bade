// Counting syllables under the upper staff: beat numbers, "+" on the half beat, "d" on the
// triplet thirds, and on the quarter beat "ca" (style 1, with "ta-" on a beat or half beat that a
// quarter-beat note follows) or "e" (any other style).
#include <string>

#include "core/time_base.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"
#include "notation/sheet_geometry.h"
#include "settings/ini_store.h"

namespace {

bool vielfaches(int wert, int von) { return von != 0 && wert % von == 0; }

}  // namespace

void PosTyp::ZaehlenHinzuFuegen() {
    const int stil = IniClass::Value("", "MIDI", "ZaehlArt");
    const int t = TaktLaenge();
    if (t <= 0 || ZeitBasis.Nenner <= 0) return;
    const int schlag = 96 / ZeitBasis.Nenner;
    const int halb = schlag / 2, drittel = schlag / 3, viertel = schlag / 4;
    const float z = Zoom;
    const int y = int(float(NotenOffsetY + BlattOben) + 12.5f * z);

    // naechster[tick]: the first later tick before T at which something begins, else T.
    int naechster[MaxTaktLaenge + 1];
    naechster[t - 1] = t;
    for (int k = t - 2; k >= 0; --k) naechster[k] = PosFeld[k + 1].Belegt == 1 ? k + 1 : naechster[k + 1];

    for (int tick = 0; tick < t; ++tick) {
        int n = (schlag > 0 ? tick / schlag : 0) + 1;
        if (ZeitBasis.ZweiTakte == 1 && tick >= t / 2) n -= ZeitBasis.Zaehler / 2;
        const std::string zahl = std::to_string(n);

        std::string silbe;
        if (PosFeld[tick].Belegt != 1) {
            if (vielfaches(tick, schlag)) silbe = zahl;
        } else {
            bool taFolgt = stil == 1 && naechster[tick] == tick + viertel;
            if (vielfaches(tick, schlag))
                silbe = taFolgt ? "ta-" : zahl;
            else if (vielfaches(tick, halb))
                silbe = taFolgt ? "ta-" : "+";
            else if (vielfaches(tick, drittel))
                silbe = "d";
            else if (vielfaches(tick, viertel))
                silbe = stil == 1 ? "ca" : "e";
            else
                silbe = zahl;
        }
        if (!silbe.empty()) AddElementOhnePos(int(PosFeld[tick].X - z), y, BILD_TEXT, 0.7f, 10, silbe);
    }
}
