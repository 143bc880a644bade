// The bar editor's tool panels: note value, normal/dotted/triplet, pitch or rest, beam group, and
// showing a selected note as the tool state.
#include "app/bar_editor/bar_editor.h"
#include "app/bar_editor/internal/bar_editor_panels.h"
#include "app/main_window_gadgets/mdi.h"
#include "bars/save_typ.h"
#include "core/time_base.h"

using namespace editor_panels;

namespace {

// The length of note value w (0 whole ... 4 sixteenth) without dot or triplet.
int Grundlaenge(int w) { return w >= 0 && w <= 4 ? 96 >> w : 96; }

// Index of panel in Button[first] ... Button[last]; -1 when it is none of them.
int IndexIn(const platform::Gadget* panel, int first, int last) {
    if (!panel) return -1;
    for (int i = first; i <= last; ++i)
        if (Mdi::Button[i] == panel) return i;
    return -1;
}

// Presses the kind button of art and releases the other two.
void ZeigeArt(int art) {
    for (int k = 0; k < 3; ++k) Druecke(Mdi::BUT_TYP + k, false);
    Druecke(Mdi::BUT_TYP + art, true);
}

}  // namespace

void LangAusEditor() {
    if (EditorNotenWert == 4 && EditorArt == 1) {
        // A dotted sixteenth is not offered.
        EditorArt = 0;
        ZeigeArt(0);
    }
    const int laenge = Grundlaenge(EditorNotenWert);
    if (EditorArt == 1)
        EditorLaenge = laenge * 3 / 2;
    else if (EditorArt == 2)
        EditorLaenge = 2 * laenge / 3;
    else
        EditorLaenge = laenge;
}

void SetEditorButtons(int H, int K, int L, int T, int S) {
    AlleNormal(Mdi::BUT_NOTE, Mdi::BUT_PAUSE);
    AlleNormal(Mdi::BUT_LANG, Mdi::BUT_LANG + 4);
    for (int k = 0; k < 3; ++k) Druecke(Mdi::BUT_TYP + k, false);

    EditorTon = H;
    EditorPause = K - 1;
    if (K == 2) {
        Waehle(Mdi::BUT_PAUSE, true);
        NotenwertBilder(true);
    } else {
        // A staff line from a file beyond the pitch panels shows no pitch panel as chosen.
        if (H >= 0 && H <= 6) Waehle(Mdi::BUT_NOTE + H, true);
        NotenwertBilder(false);
    }

    EditorBogen = T;
    Druecke(Mdi::BUT_SONST, T == 1);

    EditorZielSystem = S - 1;
    ZeigeSystem(EditorZielSystem);

    long long basis;  // wide: a length from a file may be any number
    if (L == 6 || L == 12 || L == 24 || L == 48 || L == 96) {
        EditorArt = 0;
        basis = L;
    } else if (L == 9 || L == 18 || L == 36 || L == 72 || L == 144) {
        EditorArt = 1;
        basis = 2LL * L / 3;
    } else {
        EditorArt = 2;
        basis = 3LL * L / 2;
    }
    Druecke(Mdi::BUT_TYP + EditorArt, true);

    // A length of no value of the length rule keeps the note value and shows none as chosen.
    for (int i = 0; i <= 4; ++i)
        if (Grundlaenge(i) == basis) {
            EditorNotenWert = i;
            Waehle(Mdi::BUT_LANG + i, true);
        }
    LangAusEditor();
}

void SwitchNotenButtons(platform::Gadget* panel) {
    const int i = IndexIn(panel, Mdi::BUT_LANG, Mdi::BUT_LANG + 4);
    if (i < 0) return;
    AlleNormal(Mdi::BUT_LANG, Mdi::BUT_LANG + 4);
    Waehle(i, true);
    EditorNotenWert = i - Mdi::BUT_LANG;
    LangAusEditor();
    DatenZeilenAendern();
}

void SwitchHoeheButtons(platform::Gadget* panel) {
    const int j = IndexIn(panel, Mdi::BUT_NOTE, Mdi::BUT_PAUSE);
    if (j < 0) return;
    AlleNormal(Mdi::BUT_NOTE, Mdi::BUT_PAUSE);
    Waehle(j, true);
    EditorTon = j - Mdi::BUT_NOTE;
    EditorPause = j == Mdi::BUT_PAUSE ? 1 : 0;
    NotenwertBilder(EditorPause == 1);
    DatenZeilenAendern();
}

void SwitchBalkenButtons(platform::Gadget* panel) {
    const int j = IndexIn(panel, Mdi::BUT_BALK, Mdi::BUT_BALK + 4);
    if (j < 0) return;
    AlleNormal(Mdi::BUT_BALK, Mdi::BUT_BALK + 4);
    Waehle(j, true);
    EditorBalken = j - Mdi::BUT_BALK + 1;
    SetzeRaster(12 * EditorBalken);
    // The beams follow at once; the selection stays and is not changed.
    SaveTyp::AddHeader();
    SaveTyp::NimmTakt();
}

void EditorArtAction(int art) {
    if (art < 0 || art > 2) return;
    EditorArt = art;
    LangAusEditor();
    DatenZeilenAendern();
}
