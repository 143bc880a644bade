// The shipped drum patterns: their lines as the drum editor writes them, and a length and hits
// that fit their metre.
#include <gtest/gtest.h>

#include <regex>

#include "content/content_fixture.h"
#include "platform/text_convert.h"

namespace {

struct Muster {
    int n = 0, z = 0, a = 0, r = 0, v = 0;
    std::string tempo;
    std::vector<int> instrumente;
    struct Schlag {
        int pos, note, velocity;
    };
    std::vector<Schlag> schlaege;
    int params = 0, instrs = 0, fremde = 0;
};

Muster lies(const std::string& name) {
    static const std::regex param(R"(Param N=(\d+) Z=(\d+) A=(\d+) R=(\d+) T=([0-9.]+) V=(\d+))");
    static const std::regex instr(
        R"(Instr A=(\d+) B=(\d+) C=(\d+) D=(\d+) E=(\d+) F=(\d+) G=(\d+) H=(\d+) I=(\d+) J=(\d+))");
    static const std::regex event(R"(Event P=(\d+) N=(\d+) V=(\d+))");
    Muster m;
    for (const std::string& z : inhalt::zeilenVon(inhalt::eintrag(name))) {
        std::smatch t;
        if (std::regex_match(z, t, param)) {
            ++m.params;
            m.n = std::stoi(t[1]), m.z = std::stoi(t[2]), m.a = std::stoi(t[3]), m.r = std::stoi(t[4]);
            m.tempo = t[5];
            m.v = std::stoi(t[6]);
        } else if (std::regex_match(z, t, instr)) {
            ++m.instrs;
            for (size_t i = 1; i < t.size(); ++i) m.instrumente.push_back(std::stoi(t[i]));
        } else if (std::regex_match(z, t, event)) {
            m.schlaege.push_back({std::stoi(t[1]), std::stoi(t[2]), std::stoi(t[3])});
        } else {
            ++m.fremde;
        }
    }
    return m;
}

std::vector<std::string> alleMuster() {
    std::vector<std::string> out;
    for (const std::string& name : inhalt::listenNamen("Setup.Lst"))
        if (name.size() > 4 && name.substr(name.size() - 4) == ".drm") out.push_back(name);
    return out;
}

}  // namespace

TEST(ShippedDrumPatterns, LinesLengthAndHitsFitTheMetre) {
    inhalt::bereit();
    std::vector<std::string> namen = alleMuster();
    ASSERT_EQ(namen.size(), 10u);  // the nine of the lessons and the demo pattern
    for (const std::string& name : namen) {
        SCOPED_TRACE(name);
        Muster m = lies(name);
        ASSERT_EQ(m.params, 1);
        ASSERT_EQ(m.instrs, 1);
        EXPECT_EQ(m.fremde, 0);
        ASSERT_FALSE(m.schlaege.empty());

        ASSERT_TRUE(m.n == 4 || m.n == 8);
        EXPECT_EQ(m.z * 96 % m.n, 0);
        const int laenge = m.z * 96 / m.n;
        EXPECT_LE(laenge, 192);
        EXPECT_TRUE(m.r == 2 || m.r == 3 || m.r == 4 || m.r == 6);
        EXPECT_LE(m.z * m.r * 4 / m.n, 50);  // fits the drum editor's grid
        EXPECT_EQ(platform::floatToText(platform::textToFloat(m.tempo)), m.tempo);
        EXPECT_GT(platform::textToInt(m.tempo), 0);
        EXPECT_TRUE(m.v > 0 && m.v <= 127);

        int vorher = 0;
        for (const auto& s : m.schlaege) {
            if (s.note == 0 && s.velocity == 0) continue;  // a silent leftover, loaded all the same
            EXPECT_TRUE(s.pos >= 0 && s.pos < laenge) << "tick " << s.pos;
            EXPECT_EQ(s.pos % (24 / m.r), 0) << "tick " << s.pos << " lies between the editor's cells";
            EXPECT_GE(s.pos, vorher) << "events must rise: the scheduler stops at the first one past the bar";
            EXPECT_TRUE(s.velocity > 0 && s.velocity <= 120 && s.velocity % 15 == 0) << s.velocity;
            EXPECT_NE(std::find(m.instrumente.begin(), m.instrumente.end(), s.note), m.instrumente.end())
                << "note " << s.note << " has no row";
            vorher = s.pos;
        }
        for (int note : m.instrumente) EXPECT_TRUE(note >= 35 && note <= 81) << note;
    }
}

TEST(ShippedDrumPatterns, RockAndWaltzAsDocumented) {
    inhalt::bereit();
    std::vector<std::string> rock = inhalt::zeilenVon(inhalt::eintrag("Rock.drm"));
    ASSERT_GE(rock.size(), 5u);
    EXPECT_EQ(rock[0], "Param N=4 Z=8 A=1 R=2 T=108.000000 V=90");
    EXPECT_EQ(rock[1], "Instr A=36 B=38 C=42 D=46 E=49 F=53 G=41 H=43 I=45 J=54");
    EXPECT_EQ(rock[2], "Event P=0 N=36 V=105");
    EXPECT_EQ(rock[3], "Event P=0 N=42 V=75");
    EXPECT_EQ(rock[4], "Event P=0 N=49 V=105");

    Muster walzer = lies("Waltz.drm");
    EXPECT_EQ(walzer.n, 4);
    EXPECT_EQ(walzer.z, 6);
    EXPECT_EQ(walzer.tempo, "116.000000");

    Muster demo = lies("Demo_Pattern.drm");
    EXPECT_TRUE(std::any_of(demo.schlaege.begin(), demo.schlaege.end(),
                            [](const auto& s) { return s.note == 0 && s.velocity == 0; }));
}
