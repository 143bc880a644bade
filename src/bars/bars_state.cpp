/*
 * Defines the layer's state object and resets it, together with SaveTyp's bar text and lesson
 * fields, the last weights and the status text, to their start-up values.
 */
#include "bars/bars_state.h"

#include "bars/action_io.h"
#include "bars/header_lines.h"
#include "bars/save_typ.h"
#include "core/picture.h"

BarsState Bars;

void ResetBarsState() {
    Bars = {};

    for (std::string& zeile : SaveTyp::Zeile) zeile.clear();
    // 4, as in SaveTyp's own initializer: the header lines come first.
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

    ResetTaktGewichte();
    ResetLetztenStatus();
    // Runs last, after every value is back at its start, so views redraw from the reset state.
    PictureChanged();
}
