/*
 * Hooks the practice run into layout, sheet drawing and bar clearing. The first two callbacks
 * check the run flags on each call.
 */
#include "practice/practice_hooks.h"

#include "bars/bars_hooks.h"
#include "core/run_state.h"
#include "notation/notation_hooks.h"
#include "practice/expectations.h"
#include "practice/tap_marks.h"

namespace {

void erwartungenBauen() {
    // Expectations are built only while a run is on and the layout is allowed to build them.
    if (Lauf.SpielLaeuft == 1 && Lauf.ErwartungenAn == 1) ErstelleErwartungsListe();
}

void markenZeichnen() {
    if (Lauf.SpielLaeuft == 1) SchussTyp::DrawAll();  // the tap marks, the score and the lesson's advance
}

// Through ResetListe, clearing the bar also counts it into the overall average.
void taktGeleert() { SchussTyp::ResetListe(); }

}  // namespace

void InstallPracticeHooks() {
    LayoutFertig.install(erwartungenBauen);
    UeberBlatt.install(markenZeichnen);
    TaktGeleert.install(taktGeleert);
}

void RemovePracticeHooks() {
    LayoutFertig.remove();
    UeberBlatt.remove();
    TaktGeleert.remove();
}
