// The look of the bar editor's panels.
#include "app/bar_editor/internal/bar_editor_panels.h"

#include "app/main_window_gadgets/mdi.h"
#include "app/graphics/pictures.h"

namespace editor_panels {

void Waehle(int index, bool gewaehlt) {
    platform::PicturePanel* feld = Mdi::PicturePanelAt(index);
    if (!feld) return;
    const int rgb = gewaehlt ? Mdi::FARBE_EDIT_GEWAEHLT : Mdi::FARBE_EDIT_NORMAL;
    // The packed colour splits into red from bits 16 to 23, green from bits 8 to 15 and blue from
    // bits 0 to 7.
    feld->setColour(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255);
}

void AlleNormal(int first, int last) {
    // When first is greater than last the range is empty and no panel changes.
    for (int i = first; i <= last; ++i) Waehle(i, false);
}

void NotenwertBilder(bool pause) {
    static const char* const noten[] = {"ButtonNote1.png", "ButtonNote2.png", "ButtonNote4.png", "ButtonNote8.png",
                                        "ButtonNote16.png"};
    static const char* const pausen[] = {"ButtonPause1.png", "ButtonPause2.png", "ButtonPause4.png",
                                         "ButtonPause8.png", "ButtonPause16.png"};
    // Panel BUT_LANG + i gets picture i, so both tables run from whole to sixteenth in the order
    // of the note values.
    for (int i = 0; i < 5; ++i)
        if (platform::PicturePanel* feld = Mdi::PicturePanelAt(Mdi::BUT_LANG + i))
            feld->setPicture(ButtonBild(pause ? pausen[i] : noten[i]));
}

void Druecke(int index, bool gedrueckt) {
    if (platform::Button* knopf = Mdi::ButtonAt(index)) knopf->setPressed(gedrueckt);
}

void ZeigeSystem(int system) {
    platform::Button* oben = Mdi::ButtonAt(Mdi::BUT_SYSTEM_1);
    platform::Button* unten = Mdi::ButtonAt(Mdi::BUT_SYSTEM_2);
    // Any system other than 1, including out-of-range values, shows the upper staff as chosen.
    const bool untenGewaehlt = system == 1;
    // Pressing one radio button releases the other; release first so both end as shown.
    if (oben) oben->setPressed(!untenGewaehlt);
    if (unten) unten->setPressed(untenGewaehlt);
    // The staff not chosen shows its grey picture.
    if (oben) oben->setPicture(ButtonBild(untenGewaehlt ? "ButtonSystemObenGrau.png" : "ButtonSystemOben.png"));
    if (unten) unten->setPicture(ButtonBild(untenGewaehlt ? "ButtonSystemUnten.png" : "ButtonSystemUntenGrau.png"));
}

void Werkzeug(int item, bool an) {
    if (!Mdi::ToolBar) return;
    // The item number goes to the toolbar unchecked.
    if (an)
        Mdi::ToolBar->enableItem(item);
    else
        Mdi::ToolBar->disableItem(item);
}

}  // namespace editor_panels
