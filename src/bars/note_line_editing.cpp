// Editing the Note lines of the bar text, as the bar editor does it. The editor never touches the
// grid or the drawing: it edits the text and takes the bar again.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "bars/bars_hooks.h"
#include "bars/save_typ.h"
#include "core/time_base.h"
#include "notation/editor_selection.h"
#include "notation/sheet_geometry.h"

namespace {

// True when line i is a Note line that splits into six fields; its parts are then parsed.
bool istNotenZeile(int i) {
    if (i < 0 || i >= SaveTyp::AktZeile || i >= SaveTyp::MaxZeilen) return false;
    const std::string& z = SaveTyp::Zeile[i];
    return SaveTyp::LinkerTeil(z) == "Note" && SaveTyp::ZerlegeNotenZeile(SaveTyp::TrenneWert(z)) == 0;
}

std::string notenZeile(int P, int K, int L, int H, int B, int S) {
    return "Note=" + std::to_string(P) + "|" + std::to_string(K) + "|" + std::to_string(L) + "|" +
           std::to_string(H) + "|" + std::to_string(B) + "|" + std::to_string(S);
}

// The selected Note line with its parts parsed; false when there is no usable selection.
bool auswahlGeparst() { return EditorZeile >= 0 && istNotenZeile(EditorZeile); }

// A tick or length computed wide from what a file gave, kept within int.
int alsInt(long long wert) { return int(std::clamp<long long>(wert, INT_MIN, INT_MAX)); }

// Rewrites line i (just parsed) with its start tick moved by delta.
void verschiebe(int i, long long delta) {
    SaveTyp::Zeile[i] = notenZeile(alsInt(SaveTyp::locPos + delta), SaveTyp::AlsPause, SaveTyp::locLang,
                                   SaveTyp::locNote, SaveTyp::locHalteBogen, SaveTyp::locSystem);
}

}  // namespace

void SaveTyp::AddZeile(int P, int K, int L, int H, int B, int S) {
    if (AktZeile < 4) Reset();  // a fresh text: every line empty, four header places, one staff
    if (AktZeile >= MaxZeilen) return;
    if (S == 2) SetzeZweiSysteme(1);
    // The header is rebuilt before the line exists, so the weights do not count the new note.
    AddHeader();
    Zeile[AktZeile] = notenZeile(P, K, L, H, B, S);
    ++AktZeile;
}

int SaveTyp::NenneAktTaktLaenge(int s) {
    long long summe = 0;
    for (int i = 0; i < AktZeile && i < MaxZeilen; ++i)
        if (istNotenZeile(i) && locSystem == s + 1) summe += locLang;
    return alsInt(summe);
}

void SaveTyp::AendereZeile(int H, int K, int B, int L) {
    if (!auswahlGeparst()) return;
    const int P = locPos, S = locSystem, altLang = locLang;
    Zeile[EditorZeile] = notenZeile(P, K, L, H, B, S);
    if (L != altLang) {
        // A staff's notes are appended in tick order, so its later lines are its later notes.
        for (int i = EditorZeile + 1; i < AktZeile && i < MaxZeilen; ++i)
            if (istNotenZeile(i) && locSystem == S) verschiebe(i, (long long)L - altLang);
    }
    NimmTakt();
}

int SaveTyp::RemoveEineZeile() {
    if (!auswahlGeparst()) return 0;
    const int P = locPos, L = locLang, S = locSystem;
    // Every later note of the staff, found by its tick anywhere in the text, moves back.
    for (int i = 0; i < AktZeile && i < MaxZeilen; ++i)
        if (istNotenZeile(i) && locSystem == S && locPos > P) verschiebe(i, -(long long)L);
    for (int i = EditorZeile; i < AktZeile - 1 && i + 1 < MaxZeilen; ++i) Zeile[i] = Zeile[i + 1];
    Zeile[AktZeile - 1].clear();
    --AktZeile;
    return L;
}

int SaveTyp::RemoveLastZeile() {
    int letzte = AktZeile - 1;
    if (!istNotenZeile(letzte)) return 0;
    Zeile[letzte].clear();
    --AktZeile;
    return locLang;
}

void SaveTyp::ScanZeile(int d) {
    const int bezug = EditorPos >= 0 ? EditorZeile : AktZeile - 1;
    int gefunden = -1;
    if (d == -1) {
        if (bezug > 4 && istNotenZeile(bezug)) {
            const int S = locSystem;
            for (int i = bezug - 1; i >= 4; --i)
                if (istNotenZeile(i) && locSystem == S) {
                    gefunden = i;
                    break;
                }
        }
    } else if (d == 1) {
        if (EditorPos >= 0 && EditorZeile < AktZeile - 1 && istNotenZeile(EditorZeile)) {
            const int S = locSystem;
            for (int i = EditorZeile + 1; i < AktZeile && i < MaxZeilen; ++i)
                if (istNotenZeile(i) && locSystem == S) {
                    gefunden = i;
                    break;
                }
        }
    } else {
        gefunden = bezug;
    }
    // Parse the line found once more, so the parts are exactly its own; -1 in locNote says none.
    if (!istNotenZeile(gefunden)) locNote = -1;
}

int SaveTyp::WelcheNoteIstNahe(int slot, int y) {
    SetzeEditorPos(-1);
    long long besteDistanz = 99;
    int besteZeile = 0;
    for (int i = 0; i < AktZeile && i < MaxZeilen; ++i) {
        if (!istNotenZeile(i)) continue;
        bool kandidat = (float(y) > 25.0f * Zoom && locSystem == 2) || (float(y) < 22.0f * Zoom && locSystem == 1);
        if (!kandidat) continue;
        const long long distanz = std::llabs((long long)locPos - slot);
        if (distanz < besteDistanz) {  // of equal distances the earlier line wins
            besteDistanz = distanz;
            besteZeile = i;
        }
    }
    if (besteDistanz < 8) {
        istNotenZeile(besteZeile);
        SetzeEditorPos(locPos);
        SetzeEditorSystem(locSystem);
        SetzeEditorZeile(besteZeile);
        // The bar editor's tool panels show the selected note; the parsed parts keep its values.
        NoteGewaehlt(locNote, AlsPause, locLang, locHalteBogen, locSystem);
        return besteZeile;
    }
    SetzeEditorPos(-1);
    SetzeEditorSystem(-1);
    SetzeEditorZeile(-1);
    return besteZeile;
}
