/*
 * Defines the single PracticeState and puts the practice layer back to its start-up state: its own
 * values, SchussTyp's static marks, expectations and score, and the label texts.
 */
#include "practice/practice_state.h"

#include "core/picture.h"
#include "practice/score_display.h"
#include "practice/tap_marks.h"

PracticeState Practice;

void ResetPracticeState() {
    Practice = {};

    SchussTyp::SchussListe.clear();
    SchussTyp::ErwartungsListe.clear();
    SchussTyp::LastZeit = 0;
    SchussTyp::LastZeile = 0;
    SchussTyp::LastTaktBeginn.reset();
    SchussTyp::LastStartZeit = 0;
    SchussTyp::LastUhrZeit = 0;
    // The mark pointers point into SchussListe, so they are nulled together with that list.
    SchussTyp::SchussOben = nullptr;
    SchussTyp::SchussUnten = nullptr;
    SchussTyp::SchussTaktBeginn = {0, 0};
    SchussTyp::ProzentZahl = 0;
    SchussTyp::Wert = 0;
    SchussTyp::WeiterAbProzent = 0;
    SchussTyp::TakteGespielt = 0;
    SchussTyp::ProzentSumme = 0;
    SchussTyp::Durchschnitt = 0;

    ResetAnzeigen();
    PictureChanged();
}
