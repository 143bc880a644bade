#include "notation/sheet_geometry.h"

#include "core/run_state.h"

float Zoom = 10.0f;
int SystemAbstand = 20;
int BlattOben = 30;
int BlattLinks = 60;
int BlattBreite = 950;
int BlattHoehe = 450;
int NotenOffsetX = 160;
int NotenOffsetY = 0;
int PanelHoehe = 60;
int MainWindowHeight = 0;

void SetzeBlattGeometrieZurueck() {
    Zoom = 10.0f;
    SystemAbstand = 20;
    BlattOben = 30;
    BlattLinks = 60;
    BlattBreite = 950;
    BlattHoehe = 450;
    NotenOffsetX = 160;
    NotenOffsetY = 0;
    PanelHoehe = 60;
    MainWindowHeight = 0;
}

void SetzeZoom(int z) {
    Zoom = float(z < 1 ? 1 : z);
    if (Lauf.SpielMode != Modus::DrumEditor && MainWindowHeight > 0) {
        // A scale below 1 would collapse the sheet; the window's minimum size never asks for it.
        while (45.0f * Zoom > float(MainWindowHeight - PanelHoehe - 30) && Zoom > 1.0f) Zoom -= 1.0f;
    }
    BlattBreite = int(105.0f * Zoom);
    BlattHoehe = int(45.0f * Zoom);
    NotenOffsetY = int(5.0f * Zoom);
    NotenOffsetX = int(16.0f * Zoom);
}

void PanelHoeheSetzen(int hoehe) { PanelHoehe = hoehe; }

void SystemAbstandSetzen(int abstand) { SystemAbstand = abstand; }

void MainWindowHeightSetzen(int hoehe) { MainWindowHeight = hoehe; }

void BlattBreiteSetzen(int breite) { BlattBreite = breite; }

void ZoomWiederherstellen(int z) { Zoom = float(z); }
