#include "bars/thumbnails.h"

#include "bars/action_io.h"
#include "bars/bar_collection.h"
#include "bars/bars_hooks.h"
#include "bars/save_typ.h"
#include "bars/thumbnail_mode.h"
#include "core/run_state.h"
#include "notation/bar_pictures.h"
#include "notation/sheet_geometry.h"
#include "settings/folders.h"
#include "sound/sound_queue.h"

std::array<std::optional<platform::Picture>, TaktFotoAnzahl> TaktFotos;
int FotoLadePhase = 0;
int GesamtFotoNummer = 0;
int EigeneFotoSlot = 0;
int64_t NaechsteGesamtFotoZeit = 0;

namespace {

constexpr int EigeneFotosLetzterSlot = TaktFotoAnzahl - 1;

bool ladenErlaubt() { return Lauf.SpielMode == Modus::Leer || Lauf.SpielMode == Modus::Vorauswahl; }

void bildModusEnde() {
    BlattBreite = 950;
    FotoModus = 0;
}

}  // namespace

std::optional<platform::Picture> TaktFotoLaden(const std::string& path) {
    int nummer = 0;
    if (!IstGesamtTaktName(path, nummer) && !ApiClass::FileExists(path)) return std::nullopt;

    Lauf.OhneErwartungen();
    FotoModus = 1;
    SetzeZoom(4);
    BlattBreite = 330;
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
    if (SoundUhr() <= NaechsteGesamtFotoZeit || !ladenErlaubt()) return;
    if (GesamtFotoNummer > GesamtFotosBis) return;  // all done
    const int nummer = ++GesamtFotoNummer;
    if (nummer > GesamtFotosBis) return;

    if (nummer == GesamtFotosBis) {
        ZeigeStatuszeile("all pattern loaded! ");
        FotosGeladen();
        FotoLadePhase = 1;  // the user's bars follow
    }
    const std::string name = "Takt0000" + std::to_string(nummer) + ".tkt";
    std::optional<platform::Picture> bild = TaktFotoLaden(TaktPfad + name);
    if (nummer % 13 == 0) ZeigeStatuszeile("...Loading pattern " + name);
    if (bild) {
        TaktFotos[nummer] = std::move(bild);
        NaechsteGesamtFotoZeit = SoundUhr() + 1;
    }
    bildModusEnde();
}

void EigeneFotosLaden() {
    if (!ladenErlaubt() || FotoLadePhase == 0) return;

    // A restart request comes first, also when it arrives just as the last slot is due: a bar
    // saved at that moment must still get its picture.
    if (FotoLadePhase == 1) {
        FotoLadePhase = 2;
        EigeneFotoSlot = EigeneFotosAb;
    } else if (EigeneFotoSlot >= EigeneFotosLetzterSlot - 1) {
        EigeneFotoSlot = EigeneFotosLetzterSlot;
        ZeigeStatuszeile("additional pattern added! ");
        FotosGeladen();
        FotoLadePhase = 0;
    } else {
        ++EigeneFotoSlot;
    }

    const int slot = EigeneFotoSlot;
    const std::string name = "Takt236" + std::to_string(slot - EigeneFotosAb) + ".tkt";
    std::optional<platform::Picture> bild = TaktFotoLaden(TaktPfad + name);
    if (slot % 13 == 0) ZeigeStatuszeile("...Loading user pattern " + name);
    if (bild) TaktFotos[slot] = std::move(bild);  // an unreadable bar keeps its old picture
    bildModusEnde();
}
