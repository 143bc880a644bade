// The bar editor's panel PAN_EDIT: note values, pitches, normal/dotted/triplet, beam groups, and
// the panel with insert, delete, new, ties, two bars, the staff choice and the metre.
#include "app/main_window_gadgets/mdi.h"
#include "app/main_window/internal/mdi_build.h"
#include "app/graphics/pictures.h"

using namespace platform;

namespace {

using M = Mdi;

void SetzePanelFarbe(platform::Panel* panel, int rgb) { panel->setColour(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

platform::Panel* SubPanel(int index, int x, int y, int w, int h) {
    platform::Panel* panel = M::Panel[index] = createPanel(x, y, w, h, M::Panel[M::PAN_EDIT], PanelSunken);
    SetzePanelFarbe(panel, M::FARBE_PANEL);
    return panel;
}

// A row of picture panels used as buttons, entries first, first + 1, ...; the chosen one gets the
// chosen colour.
void PictureRow(int first, platform::Panel* parent, int step, int w, int h, std::initializer_list<const char*> bilder,
                int chosen) {
    int entry = first;
    for (const char* bild : bilder) {
        platform::PicturePanel* feld = createPicturePanel((entry - first) * step, 0, w, h, parent, ButtonBild(bild));
        SetzePanelFarbe(feld, entry == chosen ? M::FARBE_EDIT_GEWAEHLT : M::FARBE_EDIT_NORMAL);
        M::Button[entry++] = feld;
    }
}

}  // namespace

void mdi_build::EditorPanels() {
    // The tool state of the bar editor starts here too: whole note, pitch E, no rest, normal,
    // beam group 2, no tie (EditorNotenWert, EditorTon, EditorPause, EditorArt, EditorBalken,
    // EditorBogen of the bar editor's tools).
    PictureRow(M::BUT_LANG, SubPanel(M::PAN_NOTEN, 2, 5, 400, 50), 80, 77, 47,
               {"ButtonNote1.png", "ButtonNote2.png", "ButtonNote4.png", "ButtonNote8.png", "ButtonNote16.png"},
               M::BUT_LANG);
    PictureRow(M::BUT_NOTE, SubPanel(M::PAN_HOEHE, 2, 105, 400, 50), 50, 48, 47,
               {"Button_C.png", "Button_D.png", "Button_E.png", "Button_F.png", "Button_G.png", "Button_A.png",
                "ButtonRandom.png", "ButtonPause.png"},
               M::BUT_NOTE + 2);

    platform::Panel* typ = SubPanel(M::PAN_TYP, 2, 55, 400, 55);
    M::Button[M::BUT_TYP + 2] = createButton("{{Triplet}}", -2, -2, 110, 53, typ, ButtonKind::Radio);
    M::Button[M::BUT_TYP] = createButton("{{Normal}}", 106, -2, 184, 53, typ, ButtonKind::Radio);
    M::Button[M::BUT_TYP + 1] = createButton("{{Dotted}}", 288, -2, 110, 53, typ, ButtonKind::Radio);
    M::ButtonAt(M::BUT_TYP)->setPressed(true);

    PictureRow(M::BUT_BALK, SubPanel(M::PAN_BALKEN, 420, 120, 370, 41), 74, 72, 36,
               {"Balken1.png", "Balken2.png", "Balken3.png", "Balken4.png", "Balken6.png"}, M::BUT_BALK + 1);

    platform::Panel* sonst = M::Panel[M::PAN_SONST] = createPanel(400, 0, 920, 210, M::Panel[M::PAN_EDIT]);
    // Nothing of this panel lies over the beam groups; they stay reachable by the mouse.
    M::Panel[M::PAN_BALKEN]->raise();

    platform::Button* ties = createButton("{{Ties}}", 165, 70, 90, 36, sonst, ButtonKind::Toggle);
    ties->setPicture(ButtonBild("ButtonHalte.png"));
    M::Button[M::BUT_SONST] = ties;
    M::Button[M::BUT_ZWEI] = createButton("{{2 bars}}", 275, 70, 110, 36, sonst, ButtonKind::Toggle);

    platform::Panel* system = M::Panel[M::PAN_SYSTEM] = createPanel(400, 66, 70, 110, sonst);
    platform::Button* oben = createButton("{{in stave 1}}", 5, 5, 60, 44, system, ButtonKind::Radio);
    oben->setPicture(ButtonBild("ButtonSystemOben.png"));
    oben->setPressed(true);
    platform::Button* unten = createButton("{{in stave 2}}", 5, 49, 60, 44, system, ButtonKind::Radio);
    unten->setPicture(ButtonBild("ButtonSystemUntenGrau.png"));
    M::Button[M::BUT_SYSTEM_1] = oben;
    M::Button[M::BUT_SYSTEM_2] = unten;

    M::Button[M::BUT_SONST + 1] = createButton("{{Insert}}", 15, 5, 145, 48, sonst);
    M::Button[M::BUT_SONST + 2] = createButton("{{Delete}}", 170, 5, 145, 48, sonst);
    M::Button[M::BUT_SONST + 3] = createButton("{{New}}", 325, 5, 145, 48, sonst);

    M::CreateMySlider(M::SLID_ZAHL, "{{Time signature}}", 80, 68, sonst, 2, 8, 4, 0);
    M::CreateMySlider(M::SLID_NENN, "", 80, 92, sonst, 4, 8, 4, 0);
}

void mdi_build::EditorFractionBar() {
    SetzePanelFarbe(createPanel(110, 91, 40, 4, M::Panel[M::PAN_SONST]), 0x010101);
}
