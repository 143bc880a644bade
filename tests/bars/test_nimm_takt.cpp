// Taking a bar: header lines, the time base, the staff swap and malformed lines.
#include <gtest/gtest.h>

#include <set>

#include "bars/save_typ.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "notation/bar_fixture.h"
#include "notation/display_elements.h"
#include "notation/position_grid.h"

using testhilfe::grundzustand;
using testhilfe::nimmTakt;
using testhilfe::setzeEinstellung;

// Each case takes a one-note bar and checks the time base. In the first case a tick at tempo 61
// lasts 2500 / 61 = 40.98 ms, a quarter of 24 ticks lasts 983.6 ms, and a bar of four quarters
// lasts int(3934.4) = 3934 ms. A TempoFaktor of 20 scales this by 0.8 and one of -50 scales it by
// 1.5.
TEST(TimeBase, WorkedExamples) {
    struct Fall {
        const char* metrum;
        const char* raster;
        const char* faktor;
        float msProTick, msProSchlag;
        int msProTakt;
        float multiplikator;
    };
    // In 8|1|12 at 120, an eighth is 96 / 8 = 12 ticks. At 2500 / 120 = 20.83 ms per tick that is
    // 250 ms, and twelve of them make 3000 ms.
    const Fall faelle[] = {
        {"Metrum=4|0|4", "Raster=24|61|0", "0", 40.983608f, 983.60657f, 3934, 1.0f},
        {"Metrum=4|0|4", "Raster=24|61|0", "20", 32.786888f, 786.88531f, 3147, 0.8f},
        {"Metrum=8|1|12", "Raster=24|120|0", "0", 20.833334f, 250.0f, 3000, 1.0f},
        {"Metrum=4|0|4", "Raster=24|120|0", "-50", 31.25f, 750.0f, 3000, 1.5f},
    };
    for (const Fall& f : faelle) {
        grundzustand();
        setzeEinstellung("MIDI", "TempoFaktor", f.faktor);
        nimmTakt({"Format=zq-tb-v01", f.metrum, f.raster, "Note=0|1|24|1|0|1"});
        EXPECT_FLOAT_EQ(ZeitBasis.TempoMultiplikator, f.multiplikator) << f.metrum << " " << f.faktor;
        EXPECT_FLOAT_EQ(ZeitBasis.MsProTick, f.msProTick) << f.metrum << " " << f.faktor;
        EXPECT_FLOAT_EQ(ZeitBasis.MsProSchlag, f.msProSchlag) << f.metrum << " " << f.faktor;
        EXPECT_EQ(ZeitBasis.MsProTakt, f.msProTakt) << f.metrum << " " << f.faktor;
    }
}

// Metrum fields are read as denominator, two-bar flag and numerator. Raster fields are read as
// grid, tempo and two-staff flag. Anything not set by the line keeps the value grundzustand
// leaves: 4, 0, 4, 24, 61 and 0.
TEST(TakingABar, HeaderValuesByPosition) {
    struct Fall {
        const char* zeile;
        int nenner, zweiTakte, zaehler, raster;
        float tempo;
        int zweiSysteme;
    };
    // In the last case a third Raster field of 2 is read as 1.
    const Fall faelle[] = {
        {"Metrum=4|1|8", 4, 1, 8, 24, 61, 0},   // two bars of 4/4 as one of 192 ticks
        {"Metrum=8|1|12", 8, 1, 12, 24, 61, 0},  // a two-digit numerator
        {"Metrum=4|0|3", 4, 0, 3, 24, 61, 0},
        {"Raster=24|91|1", 4, 0, 4, 24, 91, 1},
        {"Raster=48|91.5|0", 4, 0, 4, 48, 91, 0},  // a fraction of the tempo is dropped
        {"Raster=36|100|2", 4, 0, 4, 36, 100, 1},
    };
    for (const Fall& f : faelle) {
        grundzustand();
        nimmTakt({"Format=zq-tb-v01", f.zeile});
        EXPECT_EQ(ZeitBasis.Nenner, f.nenner) << f.zeile;
        EXPECT_EQ(ZeitBasis.ZweiTakte, f.zweiTakte) << f.zeile;
        EXPECT_EQ(ZeitBasis.Zaehler, f.zaehler) << f.zeile;
        EXPECT_EQ(ZeitBasis.Raster, f.raster) << f.zeile;
        EXPECT_EQ(ZeitBasis.Tempo, f.tempo) << f.zeile;
        EXPECT_EQ(ZeitBasis.ZweiSysteme, f.zweiSysteme) << f.zeile;
    }
}

// The second take has no Metrum line, so 8/6 from the first take stays. Its header lines come
// after a Note line and still take effect, and the unknown key is passed over.
TEST(TakingABar, LinesInAnyOrderAndMissingHeadersInherit) {
    grundzustand();
    nimmTakt({"Format=zq-tb-v01", "Metrum=8|0|6", "Raster=36|120|0"});
    nimmTakt({"Note=0|1|12|1|0|1", "Gewicht=1|2|3|4", "Unbekannt=5", "Raster=12|90|0", "Format=zq-tb-v01"});
    EXPECT_EQ(ZeitBasis.Nenner, 8);
    EXPECT_EQ(ZeitBasis.Zaehler, 6);
    EXPECT_EQ(ZeitBasis.Raster, 12);
    EXPECT_EQ(ZeitBasis.Tempo, 90.0f);
    EXPECT_EQ(PosTyp::PosFeld[0].S_Lang[0], 12);
}

// The fifth Note line has only five fields. The take stops there.
TEST(TakingABar, MalformedNoteLineEndsTheTake) {
    grundzustand();
    nimmTakt("4|0|4", 24, 0, {"0|1|24|1|0|1"});
    const float tick = ZeitBasis.MsProTick;
    setzeEinstellung("MIDI", "TempoFaktor", "30");
    // The TempoFaktor of 30 set just before is not applied. MsProTick and the multiplier keep the
    // values from the first take because the time base is not worked out again.
    nimmTakt({"Format=zq-tb-v01", "Metrum=4|0|3", "Raster=24|200|0", "Note=0|1|24|1|0|1", "Note=24|1|24|1|0",
              "Note=48|1|24|1|0|1"});
    EXPECT_EQ(ZeitBasis.Zaehler, 3);                  // headers before it are set
    EXPECT_EQ(ZeitBasis.Tempo, 200.0f);
    EXPECT_EQ(PosTyp::PosFeld[0].S_Lang[0], 24);  // notes before it are in the grid
    EXPECT_EQ(PosTyp::PosFeld[48].Belegt, 0);     // later ones are not
    // Nothing is laid out for display after the broken line.
    EXPECT_TRUE(BildElement::BildListe.empty());
    EXPECT_EQ(ZeitBasis.MsProTick, tick);             // the time base stays
    EXPECT_EQ(ZeitBasis.TempoMultiplikator, 1.0f);
}

// Each refused Metrum leaves the 3/4 set just before. The refused lines are a zero or too-small
// denominator, a zero numerator, 4|0|9 (9 × 24 = 216 ticks, more than the grid), text, a two-digit
// denominator and a huge numerator.
TEST(TakingABar, MetreOrTempoTheGridCannotHoldKeepsThePreviousValues) {
    for (const char* zeile : {"Metrum=0|0|4", "Metrum=4|0|0", "Metrum=1|0|3", "Metrum=4|0|9", "Metrum=x",
                             "Metrum=16|0|4", "Metrum=4|0|99999999"}) {
        grundzustand();
        nimmTakt({"Format=zq-tb-v01", "Metrum=4|0|3", "Raster=24|100|0"});
        nimmTakt({"Format=zq-tb-v01", zeile, "Note=0|1|24|1|0|1"});
        EXPECT_EQ(ZeitBasis.Zaehler, 3) << zeile;
        EXPECT_EQ(ZeitBasis.Nenner, 4) << zeile;
        EXPECT_GT(ZeitBasis.MsProTakt, 0) << zeile;
    }
    // There is no grundzustand inside this loop, so every refused Raster line must leave the tempo
    // of 100 from this take. That tempo gives 2500 / 100 = 25 ms per tick.
    grundzustand();
    nimmTakt({"Format=zq-tb-v01", "Raster=24|100|0"});
    // The refused Raster lines are a zero tempo, a negative tempo, one far above the range, and a
    // line with no tempo field.
    for (const char* zeile : {"Raster=24|0|0", "Raster=24|-60|0", "Raster=24|5000000|0", "Raster=24"}) {
        nimmTakt({"Format=zq-tb-v01", zeile, "Note=0|1|24|1|0|1"});
        EXPECT_EQ(ZeitBasis.Tempo, 100.0f) << zeile;
        EXPECT_FLOAT_EQ(ZeitBasis.MsProTick, 25.0f) << zeile;
    }
}

// In practice mode a two-staff bar draws SystemDrehZufall as 1 or 2. A draw of 2 swaps the staves,
// so the upper staff holds the 24-tick note and the lower holds 120 - 24 = 96.
TEST(TakingABar, StaffSwapOnlyForTwoStaffBarsDuringPractice) {
    const std::vector<std::string> zweiSysteme = {"0|1|96|1|0|1", "0|1|24|2|0|2"};
    grundzustand();
    Arrange(Lauf.SpielMode) = Modus::Uebung;
    std::set<int> gezogen;
    // A hundred draws are enough for both values to appear with the fixed test state.
    for (int i = 0; i < 100; ++i) {
        nimmTakt("4|0|4", 24, 1, zweiSysteme);
        gezogen.insert(SaveTyp::SystemDrehZufall);
        int oben = SaveTyp::SystemDrehZufall == 2 ? 24 : 96;
        EXPECT_EQ(PosTyp::PosFeld[0].S_Lang[0], oben);
        EXPECT_EQ(PosTyp::PosFeld[0].S_Lang[1], 120 - oben);
    }
    EXPECT_EQ(gezogen, (std::set<int>{1, 2}));
    // Only the grid is swapped. The stored text line keeps the written staff order.
    EXPECT_EQ(SaveTyp::Zeile[4], "Note=0|1|96|1|0|1");  // the text keeps its staves

    // A one-staff bar sets SystemDrehZufall back to 0. In every mode other than practice, no swap
    // is drawn.
    nimmTakt("4|0|4", 24, 0, {"0|1|96|1|0|1"});
    EXPECT_EQ(SaveTyp::SystemDrehZufall, 0);
    for (Modus mode : {Modus::Leer, Modus::TaktEditor, Modus::Hoeren, Modus::Vorauswahl}) {
        Arrange(Lauf.SpielMode) = mode;
        nimmTakt("4|0|4", 24, 1, zweiSysteme);
        EXPECT_EQ(SaveTyp::SystemDrehZufall, 0) << mode;
        EXPECT_EQ(PosTyp::PosFeld[0].S_Lang[0], 96) << mode;
    }
}

TEST(TakingABar, BarPictureGetsItsNameAsCaption) {
    grundzustand();
    Arrange(SaveTyp::TaktName) = "Takt00042.tkt";
    nimmTakt("4|0|4", 24, 0, {"0|1|96|1|0|1"});
    const size_t texte = testhilfe::elementeVom(BILD_TEXT).size();
    // FotoModus adds exactly one more text element, the bar's name as a caption.
    Arrange(Bars.FotoModus) = 1;
    nimmTakt("4|0|4", 24, 0, {"0|1|96|1|0|1"});
    Arrange(Bars.FotoModus) = 0;
    EXPECT_EQ(testhilfe::elementeVom(BILD_TEXT).size(), texte + 1);
    bool gefunden = false;
    for (const BildElement& e : BildElement::BildListe) {
        if (e.T != "Takt00042.tkt") continue;
        gefunden = true;
        EXPECT_EQ(e.Typ, BILD_TEXT);
        EXPECT_EQ(e.X, 250.0f);  // slot 0 at 220, plus 3 units
        EXPECT_EQ(e.Y, 30.0f);
        EXPECT_FLOAT_EQ(e.B, 0.7f);
        EXPECT_EQ(e.H, 11.0f);
        EXPECT_EQ(e.OriginalPos, -1);
    }
    EXPECT_TRUE(gefunden);
}
