#pragma once
// The listening exercise (mode 5): four bars of a lesson are shown as pictures, two by two, and
// one of them is played again and again with metronome and tones. The user clicks the picture
// that sounds: a right answer scores by how quickly it came and ends the question a second later;
// a wrong one marks the picture and takes a third of the time left. A question lasts 20 seconds
// at most; then the next one begins.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/program/hook.h"
// The exercise's pictures, marks, question, result and the draw of the places' order are kept
// in PracticeState (VierBilder, VierBilderMarke, HoerAntwort, HoerStart, HoerDauer, HoerFragen,
// HoerDurchschnitt, HoerZufall).
#include "practice/practice_state.h"

// Shows the page of the lesson file named datei (without folder) in the info window over the
// disabled main window (platform/program/hook.h); the window installs it at start-up, and without it, or
// before the info window is made, no page is shown.
extern Hook<void(const std::string& datei)> HoerLektionsSeite;

// Where the four places lie for a main window of this client size. Place i is a box of
// BoxBreite x 200 at x = (i mod 2) * SpaltenSchritt + Links, y = (i div 2) * ZeilenSchritt + Oben;
// a click answers for place i only inside its column and row (SpaltenKorrektur trims the columns).
struct VierBilderLage {
    int Oben, ZeilenSchritt, Links, SpaltenSchritt, BoxBreite, SpaltenKorrektur;
};
VierBilderLage VierBilderLayout(int fensterBreite, int fensterHoehe);

// Starts the exercise with the lesson at path: reads it, shows its page (HoerLektionsSeite), shows
// the average it starts from, makes the first question and starts playing. False when the lesson
// has no steps, so that there is nothing to listen to; the caller then returns to the idle state.
// Called by the mode switch in mode 5.
bool StartHearMode(const std::string& lektion);
// A new question: four successive steps of the lesson, each drawn at the picture scale and kept
// as a picture, in a random order of the places; the bar loaded last is the one played. Tries
// further steps so that the four places show four different bars wherever the lesson has them.
// Ends the program with a runtime error when the order of the places needs more than 100 draws.
void ZeigeVierBilderNeu();
// A mouse click on the canvas at (x, y) in mode 5.
void VierBilderMouse(int x, int y);
// Draws the four framed places with their pictures on the current drawing target.
void DrawVierBilder();
// For the result page: the score's counted bars and average become the questions the exercise
// asked and the average its window showed last.
void HoerErgebnisUebernehmen();
// The countdown, for every timer tick: in mode 5 it shows the part of the 20 seconds left on the
// practice panel's progress bar, and starts the next question when the time is used up.
void VierBilderCountdown();
