// Placing the entries of the preselection view's two columns.
#include "app/preselection/internal/preselection_layout.h"

#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "bars/save_typ.h"
#include "bars/thumbnails.h"
#include "platform/language/text_convert.h"

int TaktFotoSlot(const std::string& name) {
    int slot;
    // Built-in bars carry "0000" in bytes 4 to 7 and take their slot from the number after them;
    // shorter names go to the other branch.
    if (name.size() >= 8 && name.compare(4, 4, "0000") == 0) {
        slot = platform::textToInt(name.substr(8));
    } else {
        // Names of seven bytes or fewer count as number 0, so their slot is EigeneFotosAb.
        slot = EigeneFotosAb + (name.size() > 7 ? platform::textToInt(name.substr(7)) : 0);
    }
    return slot >= 0 && slot < TaktFotoAnzahl ? slot : -1;
}

namespace vorauswahl {

int FensterBreite() { return Mdi::WindowBreite; }

int SpaltenHoehe() { return Mdi::Window ? Mdi::Window->height() - 140 : 0; }

const platform::Picture* FotoVon(const std::string& name) {
    const int slot = TaktFotoSlot(name);
    if (slot < 0 || !Bars.TaktFotos[size_t(slot)] || Bars.TaktFotos[size_t(slot)]->image.empty()) return nullptr;
    return &*Bars.TaktFotos[size_t(slot)];
}

namespace {

int scrollWert(int slider) { return Mdi::Slider[slider] ? Mdi::Slider[slider]->value() : 0; }

}  // namespace

Spalte ErgebnisSpalte() {
    Spalte spalte;
    const int e = SpaltenHoehe();
    int y = -scrollWert(Mdi::SLID_SUCH_QUELLE);
    // y starts at minus the scroll value: with scroll 100 and a first picture 80 high, that entry
    // spans -100 to -20, lies wholly above -4 and is not kept, yet still moves y on to -15.
    // Testing y before each entry keeps the entry that crosses the column's end.
    for (int n = 1; n <= SuchAnzahl && y <= e; ++n) {
        const platform::Picture* bild = FotoVon(SuchZeile[n]);
        if (!bild) continue;  // not loaded yet: takes no place
        const int h = bild->image.height;
        if (y + h >= -4) spalte.plaetze.push_back({n, y, h, bild});
        y += h + Abstand;
    }
    spalte.endeY = y;
    return spalte;
}

Spalte LektionsSpalte() {
    Spalte spalte;
    const int e = SpaltenHoehe();
    int y = -scrollWert(Mdi::SLID_SUCH_ZIEL);
    int k = 0;
    for (const LektionTyp& step : SaveTyp::LektionListe) {
        const platform::Picture* bild = FotoVon(step.Datei);
        const int h = bild ? bild->image.height : LeerHoehe;
        if (y + h >= -4) spalte.plaetze.push_back({k, y, h, bild});
        y += h + Abstand;
        ++k;
        // Breaking after the step is counted keeps k equal to the steps laid out, which the empty
        // places drawn below continue from.
        if (y > e) break;
    }
    spalte.durchlaufen = k;
    spalte.endeY = y;
    return spalte;
}

}  // namespace vorauswahl
