// The shipped drum patterns: lines as the drum editor writes them, read by the program's reader
// with a length and hits that fit their metre.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "bars/drum_pattern.h"
#include "content/content_fixture.h"
#include "platform/language/text_convert.h"
#include "sound/samples.h"

namespace {

std::vector<std::string> alleMuster() {
    std::vector<std::string> out;
    for (const std::string& name : inhalt::listenNamen("Setup.Lst"))
        if (name.size() > 4 && name.substr(name.size() - 4) == ".drm") out.push_back(name);
    return out;
}

// The "Param" line's metre and written tempo; false when a line has none of the three forms.
struct Kopf {
    int nenner = 0, zaehler = 0;
    std::string tempo;
};

bool zeilenformen(const std::string& name, Kopf& kopf) {
    static const std::regex param(R"(Param N=(\d) Z=(\d+) A=[01] R=\d T=([0-9.]+) V=\d+)");
    static const std::regex instr(R"(Instr A=\d+ B=\d+ C=\d+ D=\d+ E=\d+ F=\d+ G=\d+ H=\d+ I=\d+ J=\d+)");
    static const std::regex event(R"(Event P=\d+ N=\d+ V=\d+)");
    int params = 0, instrs = 0;
    for (const std::string& z : inhalt::zeilenVon(inhalt::eintrag(name))) {
        std::smatch t;
        if (std::regex_match(z, t, param)) {
            ++params;
            kopf = {std::stoi(t[1]), std::stoi(t[2]), t[3]};
        } else if (std::regex_match(z, instr)) {
            ++instrs;
        } else if (!std::regex_match(z, event)) {
            ADD_FAILURE() << name << ": line \"" << z << "\"";
            return false;
        }
    }
    return params == 1 && instrs == 1;
}

}  // namespace

TEST(ShippedDrumPatterns, ReadWithALengthAndHitsThatFitTheMetre) {
    inhalt::bereit();
    std::vector<std::string> namen = alleMuster();
    ASSERT_EQ(namen.size(), 14u);  // the thirteen of the lessons and the demo pattern
    for (const std::string& name : namen) {
        SCOPED_TRACE(name);
        Kopf kopf;
        ASSERT_TRUE(zeilenformen(name, kopf));
        // A whole tempo, written as the drum editor writes the tempo it reads.
        EXPECT_EQ(platform::floatToText(platform::textToInt(kopf.tempo)), kopf.tempo);
        EXPECT_GT(platform::textToInt(kopf.tempo), 0);

        Arrange(Bars.DrumLaenge) = 0;
        LoadDrumPattern(ArchivPfad + name, 0);
        ASSERT_FALSE(Bars.DrumListe.empty());
        EXPECT_TRUE(kopf.nenner == 4 || kopf.nenner == 8);
        EXPECT_EQ(kopf.zaehler * 96 % kopf.nenner, 0);
        EXPECT_EQ(Bars.DrumLaenge, kopf.zaehler * 96 / kopf.nenner);
        EXPECT_LE(Bars.DrumLaenge, 192);
        EXPECT_TRUE(Bars.DrumRaster == 2 || Bars.DrumRaster == 3 || Bars.DrumRaster == 4 || Bars.DrumRaster == 6);
        EXPECT_LE(kopf.zaehler * Bars.DrumRaster * 4 / kopf.nenner, 50);  // fits the drum editor's grid
        EXPECT_TRUE(Bars.DrumVolume > 0 && Bars.DrumVolume <= 127);
        for (int note : DrumInstrumente) EXPECT_TRUE(note >= 35 && note <= 81) << note;

        int vorher = 0;
        for (const DrumEventTyp& e : Bars.DrumListe) {
            if (e.Note == 0 && e.Volume == 0) continue;  // a silent leftover, loaded all the same
            EXPECT_TRUE(e.Pos >= 0 && e.Pos < Bars.DrumLaenge) << "tick " << e.Pos;
            EXPECT_EQ(e.Pos % (24 / Bars.DrumRaster), 0) << "tick " << e.Pos << " lies between the editor's cells";
            EXPECT_GE(e.Pos, vorher) << "hits must rise: the scheduler stops at the first one past the bar";
            EXPECT_TRUE(e.Volume > 0 && e.Volume <= 120 && e.Volume % 15 == 0) << e.Volume;
            EXPECT_NE(std::find(DrumInstrumente.begin(), DrumInstrumente.end(), e.Note), DrumInstrumente.end())
                << "note " << e.Note << " has no editor row";
            vorher = e.Pos;
        }
    }
}

TEST(ShippedDrumPatterns, RockWaltzAndDemoAsDocumented) {
    inhalt::bereit();
    std::vector<std::string> rock = inhalt::zeilenVon(inhalt::eintrag("Rock.drm"));
    ASSERT_GE(rock.size(), 5u);
    EXPECT_EQ(rock[0], "Param N=4 Z=8 A=1 R=2 T=108.000000 V=90");
    EXPECT_EQ(rock[1], "Instr A=36 B=38 C=42 D=46 E=49 F=53 G=41 H=43 I=45 J=54");
    EXPECT_EQ(rock[2], "Event P=0 N=36 V=105");
    EXPECT_EQ(rock[3], "Event P=0 N=42 V=75");
    EXPECT_EQ(rock[4], "Event P=0 N=49 V=105");

    // Loaded for a lesson step (flag 0) the waltz keeps the metre and tempo in use; the drum
    // editor (flag 1) takes 6/4 at 116.
    Arrange(ZeitBasis.Zaehler) = 4;
    Arrange(ZeitBasis.Nenner) = 4;
    Arrange(ZeitBasis.Tempo) = 61;
    LoadDrumPattern(ArchivPfad + "Waltz.drm", 0);
    EXPECT_EQ(Bars.DrumLaenge, 144);
    EXPECT_EQ(ZeitBasis.Zaehler, 4);
    EXPECT_EQ(ZeitBasis.Tempo, 61.0f);
    LoadDrumPattern(ArchivPfad + "Waltz.drm", 1);
    EXPECT_EQ(ZeitBasis.Nenner, 4);
    EXPECT_EQ(ZeitBasis.Zaehler, 6);
    EXPECT_EQ(ZeitBasis.Tempo, 116.0f);

    LoadDrumPattern(ArchivPfad + "Demo_Pattern.drm", 0);
    EXPECT_TRUE(std::any_of(Bars.DrumListe.begin(), Bars.DrumListe.end(),
                            [](const DrumEventTyp& e) { return e.Note == 0 && e.Volume == 0; }));
}
