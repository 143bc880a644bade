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

namespace {
// The sheet is drawn by these values: a value that changes changes the picture. The drum editor's
// drawing sets its scale each time; the same scale again changes nothing.
template <typename T>
void setzen(T& wert, T neu) {
    if (wert == neu) return;
    wert = neu;
    PictureChanged();
}
}  // namespace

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

void SetzeZoom(int z) {
    float zoom = float(z < 1 ? 1 : z);
    if (Lauf.SpielMode != Modus::DrumEditor && MainWindowHeight > 0) {
        // A scale below 1 would collapse the sheet; the window's minimum size never asks for it.
        while (45.0f * zoom > float(MainWindowHeight - PanelHoehe - 30) && zoom > 1.0f) zoom -= 1.0f;
    }
    setzen(Zoom, zoom);
    setzen(BlattBreite, int(105.0f * Zoom));
    setzen(BlattHoehe, int(45.0f * Zoom));
    setzen(NotenOffsetY, int(5.0f * Zoom));
    setzen(NotenOffsetX, int(16.0f * Zoom));
}

void SetzePanelHoehe(int hoehe) { setzen(PanelHoehe, hoehe); }

void SetzeSystemAbstand(int abstand) { setzen(SystemAbstand, abstand); }

void SetzeMainWindowHeight(int hoehe) { setzen(MainWindowHeight, hoehe); }

void SetzeBlattBreite(int breite) { setzen(BlattBreite, breite); }

void ZoomWiederherstellen(int z) { setzen(Zoom, float(z)); }
