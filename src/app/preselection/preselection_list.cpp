// Drawing the preselection view: the found bars on the left, the lesson being built on the right.
#include "app/preselection/preselection.h"
#include "app/preselection/internal/preselection_layout.h"
#include "platform/drawing/drawing.h"

namespace draw = platform::draw;
using namespace vorauswahl;

namespace {

void kasten(int x, const Platz& platz) {
    draw::drawRect(float(x), float(platz.y), float(KastenBreite), float(platz.hoehe));
}

void lektionsSpalte() {
    const int e = SpaltenHoehe();
    const Spalte spalte = LektionsSpalte();
    for (const Platz& platz : spalte.plaetze) {
        // Only a selected step that has a thumbnail gets the pale yellow box; white is set again
        // before its picture is drawn.
        if (platz.nummer == MarkierterStep && platz.bild)
            draw::setColor(255, 255, 222);
        else
            draw::setColor(255, 255, 255);
        kasten(LektionsKastenX(), platz);
        draw::setColor(255, 255, 255);
        if (platz.bild) draw::drawPicture(*platz.bild, float(LektionsKastenX()), float(platz.y));
    }
    // Empty places below the steps, up to 100 entries in all.
    int y = spalte.endeY;
    // Empty places continue the count from the steps passed, so with 3 steps at most 97 are drawn,
    // fewer when the column ends first.
    for (int k = spalte.durchlaufen; k < LektionsPlaetze && y <= e; ++k) {
        kasten(LektionsKastenX(), {k, y, LeerHoehe, nullptr});
        y += LeerHoehe + Abstand;
    }
}

void ergebnisSpalte() {
    for (const Platz& platz : ErgebnisSpalte().plaetze) {
        kasten(ErgebnisKastenX, platz);
        // bild is not checked because ErgebnisSpalte keeps only found bars that have a thumbnail.
        draw::drawPicture(*platz.bild, float(ErgebnisKastenX), float(platz.y));
    }
}

}  // namespace

void DrawSearchList() {
    draw::setClearColor(232, 232, 232);
    draw::cls();
    draw::setScale(1, 1);
    draw::setBlend(draw::Blend::Solid);
    draw::setColor(111, 111, 111);
    const int e = SpaltenHoehe();
    // Both grey columns span the full column height E from the canvas top, behind their white
    // boxes.
    draw::drawRect(float(ErgebnisSpalteX), 0, float(SpaltenBreite), float(e));
    draw::drawRect(float(LektionsSpalteX()), 0, float(SpaltenBreite), float(e));
    draw::setColor(255, 255, 255);

    // The lesson column is drawn before the results and the dragged picture last, so the drag
    // shows above both columns.
    lektionsSpalte();
    ergebnisSpalte();
    SearchListMouse(4);
}
