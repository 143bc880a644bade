// The step list as the preselection view edits it: steps dropped in, dragged out, and the tempo
// range, drum pattern and counting value given to one step or to all.
#include <string>

#include "bars/save_typ.h"
#include "core/picture.h"

namespace {

bool gibtEs(int index) { return index >= 0 && index < int(SaveTyp::LektionListe.size()); }

}  // namespace

void SaveTyp::StepEinfuegen(int vor, const LektionTyp& step) {
    if (vor < 0 || vor > int(LektionListe.size())) return;
    LektionListe.insert(LektionListe.begin() + vor, step);
    PictureChanged();  // the preselection's column of the lesson's steps
}

void SaveTyp::StepEntfernen(int index) {
    if (!gibtEs(index)) return;
    LektionListe.erase(LektionListe.begin() + index);
    PictureChanged();
}

void SaveTyp::SetzeStepTempo(int index, int tempo1, int tempo2) {
    if (!gibtEs(index)) return;
    LektionListe[size_t(index)].Tempo1 = tempo1;
    LektionListe[size_t(index)].Tempo2 = tempo2;
}

void SaveTyp::SetzeStepDrum(int index, const std::string& drum) {
    if (gibtEs(index)) LektionListe[size_t(index)].Drum = drum;
}

void SaveTyp::SetzeStepZaehlen(int index, int zaehlenAn) {
    if (gibtEs(index)) LektionListe[size_t(index)].ZaehlenAn = zaehlenAn;
}
