// A lesson or list lesson (".RHL", ".rhla") as opening an exercise reads it: the step list, then
// every step used during a run (bar, tempo range, drum pattern).
#include "bars/save_typ.h"
#include "fuzz_support.h"
#include "core/run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start(true);  // the lesson reader runs the preselection search
    const std::string path = fuzz::asFile(data, size, "Lektion.RHL");
    IniClass::UpdateIniFile(path);
    SaveTyp::LoadLektionFromKlartext(path);

    Arrange(Lauf.SpielLaeuft) = 1;
    const int steps = SaveTyp::LektionSteps < 50 ? SaveTyp::LektionSteps : 50;
    for (int n = 1; n <= steps; ++n) SaveTyp::VerwendeDiesenTakt(n);
    if (SaveTyp::LektionSteps > 0)
        for (int i = 0; i < 8; ++i) SaveTyp::VerwendeIrgendeinenTakt();
    Arrange(Lauf.SpielLaeuft) = 0;
    IniClass::UpdateIniFile(path);
    return 0;
}
