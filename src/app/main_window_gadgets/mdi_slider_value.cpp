// Setting a slider of the main window from the program: its value label, its position and what
// depends on the value (the metre of the bar being edited, the preselection's tempo range).
#include <string>

#include "app/main_window_gadgets/mdi.h"
#include "bars/save_typ.h"
#include "core/time_base.h"

using M = Mdi;

namespace {

int wertVon(int index) { return M::Slider[index] ? M::Slider[index]->value() : 0; }

// The bar is emptied for a new time signature; the bar editor and the drum editor share it.
void resetTakt() {
    SaveTyp::Reset();
    SaveTyp::AddHeader();
    SaveTyp::NimmTakt();
}

// A minimum moved above the maximum raises the maximum; a maximum moved below the minimum lowers
// the minimum.
void tempoBereichHalten(int index) {
    if (wertVon(M::SlID_TEMPO_SUCH_2) >= wertVon(M::SlID_TEMPO_SUCH_1)) return;
    const int anderer = index == M::SlID_TEMPO_SUCH_1 ? M::SlID_TEMPO_SUCH_2 : M::SlID_TEMPO_SUCH_1;
    M::SetMySliderValue(anderer, wertVon(index), 0, "");
}

}  // namespace

void Mdi::SetMySliderValue(int index, int value, int inverse, const std::string& suffix) {
    if (index < 0 || index >= 30) return;
    platform::Slider* slider = Slider[index];
    platform::Label* label = TextField[index];
    if (label) label->setText(std::to_string(value) + suffix);
    if (inverse > 0) {
        if (slider) slider->setValue(inverse - value);
        return;
    }
    if (slider) slider->setValue(value);
    switch (index) {
    case SLID_ZAHL:
        SetzeZaehler(value);
        SetMySliderValue(SLID_DRUM_ZAHL, value, 0, "");
        resetTakt();
        break;
    case SLID_NENN:
        SetzeNenner(value);
        SetMySliderValue(SLID_DRUM_NENN, value, 0, "");
        resetTakt();
        break;
    case SlID_TEMPO_SUCH_1:
    case SlID_TEMPO_SUCH_2:
        tempoBereichHalten(index);
        break;
    default:
        break;
    }
}
