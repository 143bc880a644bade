// The time base is computed by one rule, wherever it is set: taking a bar, opening a drum pattern
// in the editor and taking a lesson step's tempo agree to the last bit for every tempo, tempo
// factor and metre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bars/drum_pattern.h"
#include "bars/save_typ.h"
#include "bars/user_folders_fixture.h"
#include "core/time_base.h"

namespace {

using testhilfe::setzeEinstellung;

struct Werte {
    float multiplikator, msProTick, msProSchlag;
    int msProTakt;
};

// The rule: 1 - factor / 100; milliseconds per tick (1/24 x multiplier) x (60000 / tempo); per beat
// (96 / denominator) ticks; per bar the beats of the numerator, truncated.
Werte regel(int tempo, int faktor, int zaehler, int nenner) {
    const float multiplikator = 1.0f - float(faktor) * 0.01f;
    const float tick = (0.041666668f * multiplikator) * (60000.0f / float(tempo));
    const float schlag = float(96 / nenner) * tick;
    return {multiplikator, tick, schlag, int(schlag * float(zaehler))};
}

Werte zeitBasis() {
    return {ZeitBasis.TempoMultiplikator, ZeitBasis.MsProTick, ZeitBasis.MsProSchlag, ZeitBasis.MsProTakt};
}

void erwarteGleich(const Werte& ist, const Werte& soll, const std::string& wo) {
    EXPECT_EQ(ist.multiplikator, soll.multiplikator) << wo;
    EXPECT_EQ(ist.msProTick, soll.msProTick) << wo;
    EXPECT_EQ(ist.msProSchlag, soll.msProSchlag) << wo;
    EXPECT_EQ(ist.msProTakt, soll.msProTakt) << wo;
}

class ZeitBasisRegel : public testhilfe::MitOrdnern {};

TEST_F(ZeitBasisRegel, EveryWriterFollowsTheOneRule) {
    const int tempi[] = {20, 33, 61, 97, 120, 199, 240};
    const int faktoren[] = {-50, -33, -7, 0, 1, 20, 50};
    struct Metrum {
        int zaehler, nenner;
    };
    const Metrum metren[] = {{4, 4}, {3, 4}, {2, 4}, {6, 8}, {12, 8}, {4, 2}, {5, 4}};
    for (const Metrum& m : metren)
        for (int faktor : faktoren)
            for (int tempo : tempi) {
                const std::string wo = std::to_string(m.zaehler) + "/" + std::to_string(m.nenner) + " tempo " +
                                       std::to_string(tempo) + " factor " + std::to_string(faktor);
                const Werte soll = regel(tempo, faktor, m.zaehler, m.nenner);
                setzeEinstellung("MIDI", "TempoFaktor", std::to_string(faktor));

                // Taking a bar of that metre and tempo.
                ZeitBasis.Reset();
                testhilfe::nimmTakt({SaveTyp::FormatZeile,
                                     "Metrum=" + std::to_string(m.nenner) + "|0|" + std::to_string(m.zaehler),
                                     "Raster=24|" + std::to_string(tempo) + "|0", "Gewicht=0|0|0|0"});
                erwarteGleich(zeitBasis(), soll, "bar " + wo);

                // The drum editor opening a pattern of that metre and tempo.
                ZeitBasis.Reset();
                LoadDrumPattern(schreibe(DatenPfad + "Muster.drm", "Param N=" + std::to_string(m.nenner) +
                                                                       " Z=" + std::to_string(m.zaehler) +
                                                                       " A=0 R=4 T=" + std::to_string(tempo) +
                                                                       ".000000 V=90\r\n"),
                                1);
                erwarteGleich(zeitBasis(), soll, "drum pattern " + wo);

                // A lesson step's tempo over the metre and factor of its bar.
                ZeitBasis.Reset();
                Arrange(ZeitBasis.Zaehler) = m.zaehler;
                Arrange(ZeitBasis.Nenner) = m.nenner;
                Arrange(ZeitBasis.TempoMultiplikator) = TempoMultiplikatorVon(faktor);
                Arrange(ZeitBasis.Tempo) = float(tempo);
                ZeitBasisBerechnen();
                erwarteGleich(zeitBasis(), soll, "step " + wo);
            }
}

TEST_F(ZeitBasisRegel, TheRuleAtItsEdges) {
    // Where the old drum editor rule (multiplier x 2500 / tempo) came out one millisecond short.
    EXPECT_EQ(regel(20, -33, 4, 2).msProTakt, 31920);
    // Nothing to derive from: the time base stays.
    ZeitBasis.Reset();
    Arrange(ZeitBasis.MsProTakt) = 1234;
    for (auto [tempo, nenner] : {std::pair{0.0f, 4}, std::pair{-60.0f, 4}, std::pair{120.0f, 0}}) {
        Arrange(ZeitBasis.Tempo) = tempo;
        Arrange(ZeitBasis.Nenner) = nenner;
        ZeitBasisBerechnen();
        EXPECT_EQ(ZeitBasis.MsProTakt, 1234) << tempo << " " << nenner;
    }
}

// The tempo factor comes from the settings file, which anyone may edit: a factor past 99 in either
// direction counts as the nearer end, so a bar still takes a positive whole number of milliseconds.
TEST_F(ZeitBasisRegel, AFactorFromTheSettingsFileBeyondItsRangeCountsAsItsEnd) {
    struct Fall {
        const char* faktor;
        int wieFaktor;
    };
    const Fall faelle[] = {{"99", 99}, {"-99", -99}, {"100", 99}, {"2147483647", 99}, {"-2147483648", -99}};
    for (const Fall& f : faelle) {
        setzeEinstellung("MIDI", "TempoFaktor", f.faktor);
        schreibe(TaktPfad + "Takt2361.tkt", testhilfe::taktDatei(4, 0, 4, 120));
        ASSERT_EQ(SaveTyp::LoadTaktFromKlartext(TaktPfad + "Takt2361.tkt"), 1);
        erwarteGleich(zeitBasis(), regel(120, f.wieFaktor, 4, 4), f.faktor);
        EXPECT_GT(ZeitBasis.MsProTakt, 0) << f.faktor;
    }
}

}  // namespace
