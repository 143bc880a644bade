// The built-in bar collection as shipped: its structure, and every bar read, taken and weighed
// by the program's own code.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "bars/bar_file.h"
#include "content/bar_rules.h"
#include "content/content_fixture.h"
#include "notation/display_elements.h"
#include "platform/language/text_convert.h"

using inhalt::Note;

namespace {

std::set<int> erwarteteKoepfe() {
    std::set<int> n;
    for (int i = 1; i <= 360; ++i) n.insert(i);
    for (int i = 400; i <= 500; ++i) n.insert(i);
    n.insert({897, 898, 899, 999});
    return n;
}

bool ohneZeilen(int n) { return (n >= 351 && n <= 360) || (n >= 490 && n <= 500); }
bool gesperrt(int n) { return n >= 501 && n <= 998; }

// Reads a collection bar as a lesson step does; the reserved numbers that the reader refuses
// are fetched and taken directly.
void nimmGesamtTakt(int n) {
    inhalt::bereit();
    int ergebnis = LadeTaktDatei(TaktPfad + inhalt::gesamtName(n));
    if (gesperrt(n)) {
        EXPECT_EQ(ergebnis, 0) << n;
        SaveTyp::FetchTaktAusGesamtDatei(inhalt::gesamtName(n));
        SaveTyp::NimmTakt();
    } else {
        EXPECT_EQ(ergebnis, 1) << n;
    }
}

std::vector<int> taktNummern() {
    std::vector<int> out;
    for (int n : erwarteteKoepfe())
        if (!ohneZeilen(n)) out.push_back(n);
    return out;
}

}  // namespace

TEST(ShippedCollection, HeadersAndBarsWithoutLines) {
    inhalt::bereit();
    std::set<int> koepfe;
    std::vector<std::string> zeilen = inhalt::zeilenVon(inhalt::eintrag("Gesamt.tkt"));
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(zeilen.front()[0], '[');  // nothing belongs to bar 0
    for (const std::string& z : zeilen) {
        if (z.empty() || z[0] != '[') continue;
        int n = platform::textToInt(z.substr(5));
        EXPECT_EQ(z, "[" + inhalt::gesamtName(n) + "]");
        EXPECT_TRUE(koepfe.insert(n).second) << "header twice: " << n;
    }
    EXPECT_EQ(koepfe, erwarteteKoepfe());
    EXPECT_EQ(koepfe.size(), 465u);

    int mitZeilen = 0;
    for (int n : koepfe) {
        if (ohneZeilen(n)) {
            EXPECT_TRUE(GesamtTakte[n][0].empty()) << n;
        } else {
            EXPECT_EQ(GesamtTakte[n][0], SaveTyp::FormatZeile) << n;
            ++mitZeilen;
        }
    }
    EXPECT_EQ(mitZeilen, 444);
}

namespace {

// The checks every shipped bar must pass once it has been taken: well-formed Note lines, a
// bar laid out, a metre, beam unit and tempo that fit, each staff in use filled exactly, ties
// only where the editor allows them, and the header the bar editor would write.
void pruefeGenommenenTakt(const std::string& wo) {
    std::vector<Note> noten;
    ASSERT_TRUE(inhalt::notenDesTaktes(noten)) << "malformed Note line in " << wo;
    EXPECT_FALSE(BildElement::BildListe.empty()) << wo << " was not laid out";

    const int laenge = ZeitBasis.Zaehler * 96 / ZeitBasis.Nenner;
    EXPECT_EQ(ZeitBasis.Zaehler * 96 % ZeitBasis.Nenner, 0) << wo;
    EXPECT_LE(laenge, 192) << wo;
    EXPECT_TRUE(ZeitBasis.Raster > 0 && laenge % ZeitBasis.Raster == 0 && ZeitBasis.Raster % (96 / ZeitBasis.Nenner) == 0)
        << "beam unit " << ZeitBasis.Raster << " does not fit " << wo;
    EXPECT_TRUE(ZeitBasis.Tempo >= 40 && ZeitBasis.Tempo <= 160) << wo;
    EXPECT_EQ(SaveTyp::SindZweiSysteme(), ZeitBasis.ZweiSysteme) << "staff flag of " << wo;

    for (int system = 1; system <= 1 + ZeitBasis.ZweiSysteme; ++system) {
        int ende = 0;
        const Note* vorige = nullptr;
        for (const Note& note : noten) {
            if (note.system != system) continue;
            EXPECT_EQ(note.pos, ende) << "gap or overlap in " << wo << " staff " << system;
            EXPECT_GT(note.laenge, 0) << wo;
            EXPECT_TRUE(note.art == 1 || note.art == 2) << wo;
            EXPECT_TRUE(note.linie >= 0 && note.linie <= 5) << wo;
            if (ZeitBasis.ZweiTakte == 1) {
                EXPECT_FALSE(note.pos < laenge / 2 && note.pos + note.laenge > laenge / 2)
                    << "a value crosses the middle of " << wo;
            }
            if (note.bogen == 1) {
                EXPECT_TRUE(note.art == 1 && vorige && vorige->art == 1 && vorige->bogen == 0 &&
                            vorige->linie == note.linie)
                    << "tie in " << wo << " at " << note.pos;
            }
            ende = note.pos + note.laenge;
            vorige = &note;
        }
        EXPECT_EQ(ende, laenge) << "staff " << system << " of " << wo;
    }

    // One bracket over each triplet group as written (a beat of eighth triplets or of the swing
    // figure, two beats of quarter triplets): ties can make the bracket builder miss a group or
    // draw one bracket over two.
    int gruppen = 0;
    for (int system = 1; system <= 1 + ZeitBasis.ZweiSysteme; ++system) {
        int summe = 0;
        for (const Note& note : noten) {
            if (note.system != system) continue;
            if (!inhalt::istTriolenwert(note.laenge)) {
                EXPECT_EQ(summe, 0) << "an open triplet group in " << wo << " at " << note.pos;
                summe = 0;
                continue;
            }
            summe += note.laenge;
            if (summe % (96 / ZeitBasis.Nenner) == 0) {
                ++gruppen;
                summe = 0;
            }
        }
        EXPECT_EQ(summe, 0) << "an open triplet group at the end of " << wo;
    }
    int klammern = 0;
    for (const BildElement& e : BildElement::BildListe) klammern += e.Typ == BILD_TRIOLE;
    EXPECT_EQ(klammern, gruppen) << "triplet brackets in " << wo;

    std::string kopf[4];
    for (int i = 0; i < 4; ++i) kopf[i] = SaveTyp::Zeile[i];
    SaveTyp::AddHeader();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SaveTyp::Zeile[i], kopf[i]) << wo;
}

}  // namespace

TEST(ShippedCollection, EveryBarIsTakenWithFullStavesAndItsOwnWeights) {
    for (int n : taktNummern()) {
        nimmGesamtTakt(n);
        pruefeGenommenenTakt("bar " + std::to_string(n));
    }
}

TEST(ShippedCollection, DemoBarReadsLikeAUserFile) {
    inhalt::bereit();
    ASSERT_EQ(SaveTyp::LoadTaktFromKlartext(ArchivPfad + "Demo_Takt.tkt"), 1);
    EXPECT_EQ(SaveTyp::TaktName, "Demo_Takt.tkt");
    pruefeGenommenenTakt("Demo_Takt.tkt");
}

TEST(ShippedCollection, AdjustmentBar) {
    inhalt::bereit();
    ASSERT_EQ(SaveTyp::LoadTaktFromKlartext("/anywhere/Takt0000999.tkt"), 1);
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=4|0|8");
    EXPECT_EQ(ZeitBasis.Tempo, 80.0f);
    EXPECT_EQ(ZeitBasis.ZweiSysteme, 0);
    std::vector<Note> noten;
    ASSERT_TRUE(inhalt::notenDesTaktes(noten));
    ASSERT_EQ(noten.size(), 8u);
    for (size_t i = 0; i < noten.size(); ++i) {
        EXPECT_EQ(noten[i].pos, int(i) * 24);
        EXPECT_EQ(noten[i].laenge, 24);
        EXPECT_EQ(noten[i].art, 1);
    }
}

TEST(ShippedCollection, CoversTheCurriculum) {
    struct Merkmal {
        const char* was;
        std::function<bool(const std::vector<Note>&)> hat;
    };
    auto laenge = [](int l, int art) {
        return [l, art](const std::vector<Note>& v) {
            for (const Note& n : v)
                if (n.laenge == l && n.art == art) return true;
            return false;
        };
    };
    auto metrum = [](int nenner, int zaehler, int doppel) {
        return [=](const std::vector<Note>&) {
            return ZeitBasis.Nenner == nenner && ZeitBasis.Zaehler == zaehler && ZeitBasis.ZweiTakte == doppel;
        };
    };
    const std::vector<Merkmal> merkmale = {
        {"whole note", laenge(96, 1)}, {"half note", laenge(48, 1)}, {"quarter", laenge(24, 1)},
        {"eighth", laenge(12, 1)}, {"sixteenth", laenge(6, 1)},
        {"whole rest", laenge(96, 2)}, {"half rest", laenge(48, 2)}, {"quarter rest", laenge(24, 2)},
        {"eighth rest", laenge(12, 2)}, {"sixteenth rest", laenge(6, 2)},
        {"dotted half", laenge(72, 1)}, {"dotted quarter", laenge(36, 1)},
        {"dotted eighth", laenge(18, 1)}, {"eighth triplet", laenge(8, 1)},
        {"quarter triplet", laenge(16, 1)}, {"half triplet", laenge(32, 1)},
        {"tie", [](const std::vector<Note>& v) {
             for (const Note& n : v)
                 if (n.bogen) return true;
             return false;
         }},
        {"2/4", metrum(4, 2, 0)}, {"3/4", metrum(4, 3, 0)}, {"4/4", metrum(4, 4, 0)},
        {"5/4", metrum(4, 5, 0)}, {"6/8", metrum(8, 6, 0)}, {"12/8", metrum(8, 12, 0)},
        {"double 4/4", metrum(4, 8, 1)}, {"double 3/4", metrum(4, 6, 1)},
        {"double 2/4", metrum(4, 4, 1)}, {"double 6/8", metrum(8, 12, 1)},
        {"two staves", [](const std::vector<Note>&) { return ZeitBasis.ZweiSysteme == 1; }},
    };
    std::vector<int> gefunden(merkmale.size(), 0);
    for (int n : taktNummern()) {
        if (gesperrt(n)) continue;  // only bars that lessons can use count
        nimmGesamtTakt(n);
        std::vector<Note> noten;
        inhalt::notenDesTaktes(noten);
        for (size_t i = 0; i < merkmale.size(); ++i) gefunden[i] += merkmale[i].hat(noten);
    }
    for (size_t i = 0; i < merkmale.size(); ++i)
        EXPECT_GE(gefunden[i], 2) << "too few bars with " << merkmale[i].was;
}

TEST(ShippedCollection, RestsAreWrittenAsATeacherWritesThem) {
    // No rest covers the middle of a bar of four beats, an off-beat rest ends at the next beat,
    // and two rests that one rest writes (two quarter rests on 1-2 of 4/4) are that one rest.
    for (int n : taktNummern()) {
        nimmGesamtTakt(n);
        std::vector<Note> noten;
        ASSERT_TRUE(inhalt::notenDesTaktes(noten)) << n;
        for (const std::string& fehler : inhalt::pausenFehler(noten, inhalt::Metrum::aktuell()))
            ADD_FAILURE() << "bar " << n << ": " << fehler;
    }
}
