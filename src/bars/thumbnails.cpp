/*
 * Makes the preselection view's bar pictures one per timer tick, only while the main window is
 * idle or shows the preselection. GesamtFotosLaden walks the built-in bars 1 to 600, and its last
 * step asks for the user's bars. EigeneFotosLaden then walks the user slots whenever a restart has
 * been asked for through EigeneFotosNeuLaden. Both loaders take each bar through TaktFotoLaden,
 * which loads it in picture mode, grabs it and restores the sheet width. Each loader stores a
 * picture in Bars.TaktFotos only when one came back, and marks the canvas out of date.
 */
#include "bars/thumbnails.h"

#include "bars/action_io.h"
#include "bars/bar_collection.h"
#include "bars/bars_hooks.h"
#include "bars/bars_state.h"
#include "bars/save_typ.h"
#include "core/picture.h"
#include "core/run_state.h"
#include "notation/bar_pictures.h"
#include "notation/sheet_geometry.h"
#include "settings/folders.h"
#include "sound/sound_queue.h"


namespace {

constexpr int EigeneFotosLetzterSlot = TaktFotoAnzahl - 1;

// Pictures are made only in mode 0 or 11, so a run or an editor never has its bar replaced
// underneath it.
bool ladenErlaubt() { return Lauf.SpielMode == Modus::Leer || Lauf.SpielMode == Modus::Vorauswahl; }

// Only the sheet width and the flag go back; the zoom stays at 4.
void bildModusEnde() {
    SetzeBlattBreite(950);
    Bars.FotoModus = 0;
}

}  // namespace

std::optional<platform::Picture> TaktFotoLaden(const std::string& path) {
    int nummer = 0;
    // A collection name skips the file check, because its bar lives in the collection rather than
    // in its own file.
    if (!IstGesamtTaktName(path, nummer) && !ApiClass::FileExists(path)) return std::nullopt;

    Lauf.OhneErwartungen();
    Bars.FotoModus = 1;
    SetzeZoom(4);
    SetzeBlattBreite(330);
    // A failed load still leaves picture mode before giving up.
    if (SaveTyp::LoadTaktFromKlartext(path) == 0) {
        bildModusEnde();
        return std::nullopt;
    }

    Lauf.LaufEnde();
    std::optional<platform::Picture> bild = TaktFotografieren(340);
    bildModusEnde();
    return bild;
}

void GesamtFotosLaden() {
    // Pacing: after a picture, the next bar waits until the clock passes the time set one unit
    // later below. A bar that yields no picture leaves that time alone, so the next number follows
    // on the next allowed tick.
    if (SoundUhr() <= Bars.NaechsteGesamtFotoZeit || !ladenErlaubt()) return;
    if (Bars.GesamtFotoNummer > GesamtFotosBis) return;  // all done
    const int nummer = ++Bars.GesamtFotoNummer;
    if (nummer > GesamtFotosBis) return;

    // The user bars are requested in the same tick that bar 600 itself is still pictured.
    if (nummer == GesamtFotosBis) {
        ZeigeStatuszeile("all pattern loaded! ");
        FotosGeladen();
        EigeneFotosNeuLaden();  // the user's bars follow
    }
    // The number follows a fixed prefix without padding: 7 gives "Takt00007.tkt" and 600 gives
    // "Takt0000600.tkt".
    const std::string name = "Takt0000" + std::to_string(nummer) + ".tkt";
    std::optional<platform::Picture> bild = TaktFotoLaden(TaktPfad + name);
    if (nummer % 13 == 0) ZeigeStatuszeile("...Loading pattern " + name);
    if (bild) {
        Bars.TaktFotos[nummer] = std::move(bild);
        PictureChanged();  // the preselection view shows it
        Bars.NaechsteGesamtFotoZeit = SoundUhr() + 1;
    }
    bildModusEnde();
}

void EigeneFotosLaden() {
    if (!ladenErlaubt() || Bars.FotoLadePhase == 0) return;

    // A restart request comes first, also when it arrives just as the last slot is due: a bar
    // saved at that moment must still get its picture.
    if (Bars.FotoLadePhase == 1) {
        Bars.FotoLadePhase = 2;
        Bars.EigeneFotoSlot = EigeneFotosAb;
    } else if (Bars.EigeneFotoSlot >= EigeneFotosLetzterSlot - 1) {
        Bars.EigeneFotoSlot = EigeneFotosLetzterSlot;
        ZeigeStatuszeile("additional pattern added! ");
        FotosGeladen();
        Bars.FotoLadePhase = 0;
    } else {
        ++Bars.EigeneFotoSlot;
    }

    const int slot = Bars.EigeneFotoSlot;
    // The slot's offset follows the prefix: slot 600 gives "Takt2360.tkt" and slot 612 gives
    // "Takt23612.tkt".
    const std::string name = "Takt236" + std::to_string(slot - EigeneFotosAb) + ".tkt";
    std::optional<platform::Picture> bild = TaktFotoLaden(TaktPfad + name);
    if (slot % 13 == 0) ZeigeStatuszeile("...Loading user pattern " + name);
    if (bild) {
        Bars.TaktFotos[slot] = std::move(bild);  // an unreadable bar keeps its old picture
        PictureChanged();
    }
    bildModusEnde();
}

void EigeneFotosNeuLaden() { Bars.FotoLadePhase = 1; }
