#include "notation/sheet_geometry.h"

#include "core/picture.h"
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

void ResetBlattGeometrie() {
    PictureChanged();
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

// The sheet is drawn by these values: a value that changes changes the picture (SetzeGezeigt).
// The drum editor's drawing sets its scale each time; the same scale again changes nothing.
void SetzeZoom(int z) {
    float zoom = float(z < 1 ? 1 : z);
    if (Lauf.SpielMode != Modus::DrumEditor && MainWindowHeight > 0) {
        // A scale below 1 would collapse the sheet; the window's minimum size never asks for it.
        while (45.0f * zoom > float(MainWindowHeight - PanelHoehe - 30) && zoom > 1.0f) zoom -= 1.0f;
    }
    SetzeGezeigt(Zoom, zoom);
    SetzeGezeigt(BlattBreite, int(105.0f * Zoom));
    SetzeGezeigt(BlattHoehe, int(45.0f * Zoom));
    SetzeGezeigt(NotenOffsetY, int(5.0f * Zoom));
    SetzeGezeigt(NotenOffsetX, int(16.0f * Zoom));
}

void SetzePanelHoehe(int hoehe) { SetzeGezeigt(PanelHoehe, hoehe); }

void SetzeSystemAbstand(int abstand) { SetzeGezeigt(SystemAbstand, abstand); }

void SetzeMainWindowHeight(int hoehe) { SetzeGezeigt(MainWindowHeight, hoehe); }

void SetzeBlattBreite(int breite) { SetzeGezeigt(BlattBreite, breite); }

void ZoomWiederherstellen(int z) { SetzeGezeigt(Zoom, float(z)); }
