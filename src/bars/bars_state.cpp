#include "bars/bars_state.h"

#include "bars/action_io.h"
#include "bars/drum_grid.h"
#include "bars/drum_pattern.h"
#include "bars/header_lines.h"
#include "bars/lessons.h"
#include "bars/save_typ.h"
#include "bars/thumbnail_mode.h"
#include "bars/thumbnails.h"

void ResetBarsState() {
    for (std::string& zeile : SaveTyp::Zeile) zeile.clear();
    SaveTyp::AktZeile = 4;
    SaveTyp::TaktName.clear();
    SaveTyp::Teil.clear();
    SaveTyp::locPos = SaveTyp::AlsPause = SaveTyp::locLang = 0;
    SaveTyp::locNote = SaveTyp::locHalteBogen = SaveTyp::locSystem = 0;
    SaveTyp::SystemDrehZufall = 0;
    SaveTyp::LastFreeNumber = 0;

    SaveTyp::LektionListe.clear();
    SaveTyp::LektionName.clear();
    SaveTyp::LektionAblauf = 0;
    SaveTyp::LektionSteps = 0;
    SaveTyp::LektionAktStep = 0;
    LetzteSteps = {0, 0, 0, 0};

    ResetDrumGrid();
    DrumLaenge = 0;
    DrumRaster = DrumRasterStart;
    DrumVolume = DrumVolumeStart;

    FotoModus = 0;
    for (auto& foto : TaktFotos) foto.reset();
    FotoLadePhase = 0;
    GesamtFotoNummer = 0;
    EigeneFotoSlot = 0;
    NaechsteGesamtFotoZeit = 0;

    VergissTaktGewichte();
    VergissLetztenStatus();
}
