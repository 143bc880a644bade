// The mouse and list actions that change the drum grid (bars/drum_grid.h), and where it lies on
// the canvas.
#include <algorithm>

#include "app/drum_editor/drum_editor.h"
#include "app/main_window_gadgets/mdi.h"
#include "bars/drum_grid.h"
#include "bars/drum_pattern.h"
#include "core/picture.h"
#include "sound/samples.h"

int DrumGitterX = 80;
int DrumGitterY = 60;
int DrumNamenBreite = 160;
int DrumZeilenHoehe = 25;
int DrumZellenBreite = 50;
int DrumKlickSpalte = -1;
int DrumKlickZeile = 0;
int DrumWahlZeile = 0;

namespace {

constexpr int ErsteDrumNote = 35;  // item 0 of the instrument list

}  // namespace

void DrumGridMouse(int x, int y, int button) {
    if (DrumKlickSpalte != -1) PictureChanged();  // no cell's velocity shown
    DrumKlickSpalte = -1;
    const int zeilenOben = DrumGitterY + DrumZeilenHoehe;
    if (!(y > zeilenOben && y < DrumGitterY + 11 * DrumZeilenHoehe)) return;
    const int r = (y - zeilenOben) / DrumZeilenHoehe;
    const int zellenLinks = DrumGitterX + DrumNamenBreite;

    if (x > DrumGitterX && x < zellenLinks) {
        // The caption: the row's instrument list opens over it.
        DrumWahlZeile = r;
        if (platform::ComboBox* liste = Mdi::ComboBox[Mdi::COMBO_INSTR]) {
            liste->select(DrumInstrumente[r] - ErsteDrumNote);
            liste->setShape(DrumGitterX + 1, DrumGitterY + (r + 1) * DrumZeilenHoehe + 2, 159, 30);
            liste->show();
        }
        return;
    }

    const int n = DrumSpalten();
    if (!(x > zellenLinks && x < zellenLinks + n * DrumZellenBreite) || DrumZellenBreite <= 0) return;
    const int c = (x - zellenLinks) / DrumZellenBreite;
    const int zelle = Bars.DrumFeld[c][r];
    int stufe;
    if (button == 1) {
        // Steps 1 to 8 in a cycle; an empty cell starts at 7 (velocity 105).
        stufe = zelle <= 0 ? 7 : (zelle + 1) % 9;
        if (stufe == 0) stufe = 1;
    } else {
        stufe = zelle <= 0 ? 4 : 0;
    }
    SetzeDrumZelle(c, r, stufe);  // and the pattern from the grid
    DrumKlickSpalte = c;
    DrumKlickZeile = r;
    PictureChanged();  // the cell's velocity
}

void DrumInstrumentAction(int index) {
    if (index >= 0 && DrumWahlZeile >= 0 && DrumWahlZeile < DrumFeldZeilen) {
        SetzeDrumInstrument(DrumWahlZeile, index + ErsteDrumNote);
        PictureChanged();  // the row's caption names the new drum
        DrumGridToEvents();  // the row's hits now sound with the new instrument
    }
    if (platform::ComboBox* liste = Mdi::ComboBox[Mdi::COMBO_INSTR]) liste->hide();
}

void DrumRasterAction(int index) {
    ResetDrumGrid();
    static const int raster[] = {2, 3, 4, 6};
    if (index >= 0 && index < 4) SetzeDrumRaster(raster[index]);
}
