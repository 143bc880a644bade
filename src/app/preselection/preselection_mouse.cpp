// The mouse in the preselection view: selecting a step, dragging a found bar into the lesson and
// dragging a step out of it.
#include <string>

#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "app/preselection/preselection.h"
#include "app/preselection/internal/preselection_layout.h"
#include "bars/save_typ.h"
#include "bars/thumbnails.h"
#include "core/picture.h"
#include "platform/drawing/drawing.h"

namespace draw = platform::draw;
using namespace vorauswahl;

namespace {

enum Quelle { KeinZug = 0, AusErgebnissen = 1, AusLektion = 2 };

// What is being dragged, from the press that started it to the next release.
struct Zug {
    int quelle = KeinZug;
    int slot = -1;         // thumbnail of the dragged entry
    int versatzX = 0;      // picture's top-left corner relative to the pointer
    int versatzY = 0;
    std::string name;      // bar file name, for a found bar
};
Zug zug;

int schieberWert(int index) { return Mdi::Slider[index] ? Mdi::Slider[index]->value() : 0; }

// The drum list shows pattern names; a step names the pattern file.
void drumZeigen(const std::string& drum) {
    std::string name = drum;
    if (name.size() > 4) {
        std::string endung = name.substr(name.size() - 4);
        for (char& c : endung)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (endung == ".drm") name.resize(name.size() - 4);
    }
    SelectComboText(Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM], name);
}

void schrittZeigen(const LektionTyp& step) {
    // A minimum above the maximum takes the other slider with it.
    Mdi::SetMySliderValue(Mdi::SlID_TEMPO_SUCH_1, step.Tempo1, 0, "");
    Mdi::SetMySliderValue(Mdi::SlID_TEMPO_SUCH_2, step.Tempo2, 0, "");
    if (platform::ComboBox* zaehl = Mdi::ComboBox[Mdi::COMBO_SUCH_ZAEHL]) zaehl->select(step.ZaehlenAn);
    drumZeigen(step.Drum);
}

void druecken(int x, int y) {
    if (InErgebnisSpalte(x)) {
        for (const Platz& platz : ErgebnisSpalte().plaetze) {
            if (!platz.umfasst(y)) continue;
            zug = {AusErgebnissen, TaktFotoSlot(SuchZeile[platz.nummer]), ErgebnisKastenX - x, platz.y - y,
                   SuchZeile[platz.nummer]};
            PictureChanged();
            return;
        }
    } else if (InLektionsSpalte(x)) {
        for (const Platz& platz : LektionsSpalte().plaetze) {
            if (!platz.bild || !platz.umfasst(y)) continue;
            MarkierterStep = platz.nummer;
            PictureChanged();
            const LektionTyp& step = SaveTyp::LektionListe[size_t(platz.nummer)];
            schrittZeigen(step);
            zug = {AusLektion, TaktFotoSlot(step.Datei), LektionsKastenX() - x, platz.y - y, {}};
            return;
        }
    }
}

void speichernSchalten(bool an) {
    static constexpr int Speichern[] = {Mdi::MENU_SAVE};
    static constexpr int Keine[] = {0};
    if (an) {
        if (Mdi::ToolBar) Mdi::ToolBar->enableItem(Mdi::TOOL_SAVE);
        Mdi::SwitchSomeMenus(Keine, Speichern);
    } else {
        Mdi::SwitchSomeMenus(Speichern, Keine);
        if (Mdi::ToolBar) Mdi::ToolBar->disableItem(Mdi::TOOL_SAVE);
    }
}

// A found bar dropped on the lesson column becomes a step at the panel's settings, in front of the
// step it was dropped on, else at the end.
void einfuegen(int y) {
    LektionTyp step;
    step.Nr = int(SaveTyp::LektionListe.size()) + 1;
    step.Datei = zug.name;
    step.Tempo1 = schieberWert(Mdi::SlID_TEMPO_SUCH_1);
    step.Tempo2 = schieberWert(Mdi::SlID_TEMPO_SUCH_2);
    platform::ComboBox* zaehl = Mdi::ComboBox[Mdi::COMBO_SUCH_ZAEHL];
    step.ZaehlenAn = zaehl ? zaehl->selectedIndex() : -1;
    // The first item, "without drums", is kept as its text: it names no pattern, so the step plays
    // none (an empty name would choose the metre's default pattern).
    platform::ComboBox* drum = Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM];
    step.Drum = drum && drum->selectedIndex() == 0 ? drum->selectedText() : SuchDrumWert();

    int vor = int(SaveTyp::LektionListe.size());
    for (const Platz& platz : LektionsSpalte().plaetze) {
        if (platz.bild && platz.umfasst(y)) {
            vor = platz.nummer;
            break;
        }
    }
    SaveTyp::StepEinfuegen(vor, step);
    MarkierterStep = -1;
    PictureChanged();
    if (SaveTyp::LektionListe.size() > 4) speichernSchalten(true);
}

void entfernen() {
    if (MarkierterLektionStep()) SaveTyp::StepEntfernen(MarkierterStep);
    MarkierterStep = -1;
    PictureChanged();
    if (SaveTyp::LektionListe.size() <= 4) speichernSchalten(false);
}

void loslassen(int x, int y) {
    if (zug.quelle == AusErgebnissen && InLektionsSpalte(x)) einfuegen(y);
    if (zug.quelle == AusLektion && x < LektionsSpalteX()) entfernen();
    if (zug.quelle != KeinZug) PictureChanged();  // the dragged picture goes
    zug = {};
}

// The dragged picture under the pointer, with a soft shadow below and right of it.
void zugZeichnen() {
    if (zug.quelle == KeinZug || zug.slot < 0 || !Bars.TaktFotos[size_t(zug.slot)]) return;
    const platform::Picture& bild = *Bars.TaktFotos[size_t(zug.slot)];
    const float w = float(bild.image.width), h = float(bild.image.height);
    const float px = float(MausX + zug.versatzX), py = float(MausY + zug.versatzY);
    draw::setBlend(draw::Blend::Alpha);
    draw::setColor(111, 111, 111);
    for (int i = 0; i < 5; ++i) {
        draw::setAlpha(0.1f * float(i));
        draw::drawRect(px - float(i) + 6, py - float(i) + 6, w + 2, h + 2);
    }
    draw::setAlpha(1);
    draw::setBlend(draw::Blend::Solid);
    draw::drawRect(px - 1, py - 1, w + 2, h + 2);
    draw::setColor(255, 255, 255);
    draw::drawPicture(bild, px, py);
}

}  // namespace

void ResetZug() {
    zug = Zug{};
    PictureChanged();
}

void SearchListMouse(int kind) {
    switch (kind) {
    case 1: druecken(MausX, MausY); break;
    case 3: loslassen(MausX, MausY); break;
    case 4: zugZeichnen(); break;
    case 2:  // a move: the dragged picture follows the pointer
        if (zug.quelle != KeinZug) PictureChanged();
        break;
    default: break;
    }
}
