#pragma once
// What a music teacher checks in a bar, from its Note lines and the metre of the bar taken last:
// the values and metres it asks the learner to know, how its rests are written, and whether the
// middle of a bar of four beats stays visible.
#include <set>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "core/time_base.h"

namespace inhalt {

// The bar's metre as it reads: a two-bar line counts as two bars of its half.
struct Metrum {
    int zaehler, nenner;
    bool doppel, zweiSysteme;

    static Metrum aktuell() { return {ZeitBasis.Zaehler, ZeitBasis.Nenner, ZeitBasis.ZweiTakte == 1, ZeitBasis.ZweiSysteme == 1}; }
    int laenge() const { return zaehler * 96 / nenner; }
    // One bar of a two-bar line, the whole bar otherwise.
    int haelfte() const { return doppel ? laenge() / 2 : laenge(); }
    // A beat: the quarter in x/4, the dotted quarter in the eighth-note metres.
    int schlag() const { return nenner == 4 ? 24 : 36; }
    // Where a bar of four beats has its middle: 4/4, each half of a two-bar line of 4/4, 12/8.
    std::vector<int> mitten() const {
        if (nenner == 4 && zaehler == 4 && !doppel) return {48};
        if (nenner == 4 && zaehler == 8 && doppel) return {48, 144};
        if (nenner == 8 && zaehler == 12 && !doppel) return {72};
        return {};
    }
};

inline bool istTriolenwert(int laenge) {
    return laenge == 4 || laenge == 8 || laenge == 16 || laenge == 32 || laenge == 64;
}

inline bool hatTriolen(const std::vector<Note>& noten) {
    for (const Note& n : noten)
        if (istTriolenwert(n.laenge)) return true;
    return false;
}

// A note that begins between the beats and sounds on over the next one (triplets aside).
inline bool istSynkope(const Note& n, const Metrum& m) {
    const int s = m.schlag();
    return n.art == 1 && !istTriolenwert(n.laenge) && n.pos % s != 0 && (n.pos / s + 1) * s < n.pos + n.laenge;
}

// The middle of a bar of four beats has no note or rest of its own: a syncopation covers it.
inline bool verdecktMitte(const std::vector<Note>& noten, const Metrum& m) {
    for (const Note& n : noten)
        for (int mitte : m.mitten())
            if (istSynkope(n, m) && n.pos < mitte && mitte < n.pos + n.laenge) return true;
    return false;
}

// The faults a teacher would mark in the rests of one bar (notes of all staves, in staff order).
inline std::vector<std::string> pausenFehler(const std::vector<Note>& noten, const Metrum& m) {
    std::vector<std::string> fehler;
    const int s = m.schlag(), haelfte = m.haelfte();
    for (const Note& n : noten) {
        if (n.art != 2 || istTriolenwert(n.laenge)) continue;
        const bool ganzerTakt = n.pos % haelfte == 0 && n.laenge == haelfte;
        for (int mitte : m.mitten())
            if (n.pos < mitte && mitte < n.pos + n.laenge && !ganzerTakt)
                fehler.push_back("the rest at tick " + std::to_string(n.pos) + " covers the middle of the bar");
        if (n.pos % s != 0 && (n.pos / s + 1) * s < n.pos + n.laenge)
            fehler.push_back("the rest at tick " + std::to_string(n.pos) + " lasts over the next beat");
    }
    // Two equal rests that one rest writes: within one beat, the bar or a half of a two-bar line,
    // or two beats of a bar of four (quarter rests on 1-2 or 3-4 of 4/4).
    for (size_t i = 0; i + 1 < noten.size(); ++i) {
        const Note& a = noten[i];
        const Note& b = noten[i + 1];
        if (a.system != b.system || a.art != 2 || b.art != 2 || a.laenge != b.laenge || istTriolenwert(a.laenge))
            continue;
        const int zusammen = 2 * a.laenge;
        if (a.pos % zusammen != 0) continue;
        const bool inEinemSchlag = zusammen <= s && a.pos / s == (a.pos + zusammen - 1) / s;
        const bool ganzerTakt = zusammen == haelfte;
        const bool zweiVonVier = m.nenner == 4 && haelfte == 4 * s && zusammen == 2 * s;
        if (inEinemSchlag || ganzerTakt || zweiVonVier)
            fehler.push_back("the rests at ticks " + std::to_string(a.pos) + " and " + std::to_string(b.pos) +
                             " are one rest");
    }
    return fehler;
}

// What a learner must know to read the bar: its metre, its values and rests, ties,
// syncopations, a second staff.
inline std::set<std::string> merkmale(const std::vector<Note>& noten, const Metrum& m) {
    std::set<std::string> out;
    const int z = m.doppel ? m.zaehler / 2 : m.zaehler;
    out.insert(std::to_string(z) + "/" + std::to_string(m.nenner));
    if (m.doppel) out.insert("two-bar line");
    if (m.zweiSysteme) out.insert("two staves");
    for (const Note& n : noten) {
        if (n.bogen) out.insert("tie");
        if (istSynkope(n, m)) out.insert("syncopation");
        if (n.art == 2) {
            switch (n.laenge) {
                case 96: out.insert("whole rest"); break;
                case 48: out.insert("half rest"); break;
                case 24: out.insert("quarter rest"); break;
                case 12: out.insert("eighth rest"); break;
                case 6: out.insert("sixteenth rest"); break;
                default:
                    out.insert(istTriolenwert(n.laenge) ? "triplet rest" : "rest of " + std::to_string(n.laenge));
            }
            continue;
        }
        switch (n.laenge) {
            case 144: out.insert("dotted whole"); break;
            case 96: out.insert("whole"); break;
            case 72: out.insert("dotted half"); break;
            case 48: out.insert("half"); break;
            case 36: out.insert("dotted quarter"); break;
            case 24: out.insert("quarter"); break;
            case 18: out.insert("dotted eighth"); break;
            case 12: out.insert("eighth"); break;
            case 6: out.insert("sixteenth"); break;
            case 8: out.insert("eighth triplet"); break;
            case 32: out.insert("half triplet"); break;
            case 16: {
                // Within one beat it is the long note of the swing figure; over a beat it belongs
                // to a quarter triplet spread over two beats.
                const bool ueberSchlag = n.pos / 24 != (n.pos + n.laenge - 1) / 24;
                out.insert(ueberSchlag ? "quarter triplet" : "swing figure");
                break;
            }
            default: out.insert("note of " + std::to_string(n.laenge));
        }
    }
    return out;
}

}  // namespace inhalt
