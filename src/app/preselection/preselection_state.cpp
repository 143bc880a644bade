// What the preselection view keeps between its events: the hits of the last search and the step
// selected in the lesson column.
#include <string>

#include "app/preselection/preselection.h"
#include "bars/save_typ.h"

std::string SuchZeile[SuchZeilenAnzahl];
int SuchAnzahl = 0;
int MarkierterStep = -1;

const LektionTyp* MarkierterLektionStep() {
    if (MarkierterStep < 0 || MarkierterStep >= int(SaveTyp::LektionListe.size())) return nullptr;
    return &SaveTyp::LektionListe[size_t(MarkierterStep)];
}
