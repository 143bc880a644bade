// Beat 1 tapped a little early or late, swept across the offset: one pass of the bar opens one
// row, whichever hand comes first and however early, before the bar's start as it sounds or only
// before beat 1 once the latency is taken off. Taps go in as the program takes them: keys through
// the dispatcher with their event times, MIDI notes through the timer's poll with their time
// stamps, on a clock set by hand; the run paints (and so scores) before each pass.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "practice/score_display.h"
#include "practice_run_fixture.h"

namespace {

using lauf::uhr;

// How the two hands' taps come in: both by keys, both by MIDI, or the right hand by key and the
// left by MIDI. The MIDI tap is polled after the key is handled, so when the left hand comes
// first the two reach the rating out of order.
enum class Weg { Tasten, Midi, TasteUndMidi };

const char* wegName(Weg w) { return w == Weg::Tasten ? "keys" : w == Weg::Midi ? "midi" : "key_and_midi"; }

// One tap: the hand (staff as the bar file writes it: 0 right hand, upper; 1 left hand, lower) and
// its moment on the clock in microseconds.
struct Schlag {
    int hand;
    int64_t us;
};

// Beat 1 from 6 ticks early to 1 tick late, in tenths of a tick.
constexpr int kVonZehnteln = -60, kBisZehnteln = 10;

struct Fall {
    int tempo;
    int latenz;
    Weg weg;
};

void PrintTo(const Fall& f, std::ostream* os) {
    *os << "tempo " << f.tempo << ", latency " << f.latenz << " ms, " << wegName(f.weg);
}

class EarlyBeatOne : public lauf::PracticeRun {
protected:
    // Opens a bar file of four quarters on each staff (on the upper staff alone for one hand) at
    // `tempo`, with the latency `latenz` in the settings, and starts it. The threshold for moving
    // on lies out of reach, so the run stays on this bar however the score goes.
    void oeffneViertel(int zweiSysteme, const Fall& f) {
        std::string text = "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|" + std::to_string(f.tempo) + "|" +
                           std::to_string(zweiSysteme) + "\r\nGewicht=0|0|0|0\r\n";
        for (int system = 1; system <= 1 + zweiSysteme; ++system)
            for (int wo : {0, 24, 48, 72}) text += "Note=" + std::to_string(wo) + "|1|24|1|0|" + std::to_string(system) + "\r\n";
        testhilfe::setzeEinstellung("MIDI", "msec", std::to_string(f.latenz));
        testhilfe::setzeEinstellung("MIDI", "SignalIn", f.weg == Weg::Tasten ? "0" : "1");
        testhilfe::setzeEinstellung("Allgemein", "WeiterNach", "100");
        oeffne(schreibe(TaktPfad + "Viertel.tkt", text));
        ASSERT_EQ(Lauf.SpielLaeuft, 1);
        start = starte();
        ASSERT_EQ(ZeitBasis.MsProTakt, 240000 / f.tempo);
        ASSERT_EQ(Practice.Latenz, f.latenz);
        ASSERT_EQ(SchussTyp::ErwartungsListe.size(), size_t(4 * (1 + zweiSysteme)));
        // A run shows a two-staff bar with its staves exchanged in about half of the takes: each
        // hand taps the staff its notes are shown on.
        getauscht = SaveTyp::SystemDrehZufall == 2;
    }

    // The moment, in microseconds to the nearest millisecond, of a tap `ticks` after beat 1 of
    // pass `durchgang` as heard: the pass's start on the clock plus the latency.
    int64_t momentUs(int durchgang, float ticks) const {
        const int64_t beatEins = start + int64_t(durchgang) * ZeitBasis.MsProTakt + Practice.Latenz;
        return (beatEins + std::lround(ticks * ZeitBasis.MsProTick)) * 1000;
    }

    // The taps of one moment or a few close ones, in the order they were made: keys handled as
    // they come, MIDI notes queued and taken by the timer's polls (one every 10 ms).
    void tippe(const std::vector<Schlag>& schlaege, Weg weg) {
        auto taste = [&](const Schlag& s) {
            uhr = std::max(uhr, s.us / 1000);
            const int system = getauscht ? 1 - s.hand : s.hand;
            for (auto kind : {platform::EventKind::KeyDown, platform::EventKind::KeyUp}) {
                platform::Event e;
                e.kind = kind;
                e.data = system == 1 ? 49 : 65;
                e.timeUs = s.us;
                app.OnEvent(&e);
            }
        };
        auto note = [&](const Schlag& s) {
            const int system = getauscht ? 1 - s.hand : s.hand;
            Arrange(MIDI::InMessages).push_back({9, 0, system == 1 ? 48 : 60, 100, s.us});
        };
        for (const Schlag& s : schlaege) {
            if (weg == Weg::Tasten || (weg == Weg::TasteUndMidi && s.hand == 0))
                taste(s);
            else
                note(s);
        }
        if (MIDI::InMessages.empty()) return;
        uhr = std::max(uhr, schlaege.back().us / 1000);
        for (int i = 0; i < 20 && !MIDI::InMessages.empty(); ++i) {
            uhr += 4;
            platform::Event tick;
            tick.kind = platform::EventKind::TimerTick;
            app.OnEvent(&tick);
        }
        ASSERT_TRUE(MIDI::InMessages.empty()) << "the notes were taken";
    }

    // One pass of the bar for each offset of beat 1: the first hand at the offset, the other
    // `abstandMs` later, then beats 2 to 4 exact with both hands. Each pass must open one row,
    // mark no note forgotten and fold the score once. Returns the passes that did not, described.
    std::vector<std::string> durchgaenge(const Fall& f, int& durchgang, const std::vector<int>& haende, int abstandMs) {
        std::vector<std::string> fehler;
        for (int zehntel = kVonZehnteln; zehntel <= kBisZehnteln; ++zehntel, ++durchgang) {
            const float versatz = float(zehntel) / 10;
            zeichne();  // scores the marks on display and drops the oldest row once a sixth began
            const int zeileVorher = SchussTyp::LastZeile;
            const size_t markenVorher = SchussTyp::SchussListe.size();
            // From 0, so that the score shows how often it was folded.
            Arrange(SchussTyp::ProzentZahl) = 0;
            const float wert = SchussTyp::Wert;

            std::vector<Schlag> beatEins;
            for (size_t i = 0; i < haende.size(); ++i)
                beatEins.push_back({haende[i], momentUs(durchgang, versatz) + int64_t(i) * abstandMs * 1000});
            tippe(beatEins, f.weg);
            for (int wo : {24, 48, 72}) {
                std::vector<Schlag> beat;
                for (int hand : haende) beat.push_back({hand, momentUs(durchgang, float(wo))});
                tippe(beat, f.weg);
            }
            if (::testing::Test::HasFatalFailure()) return fehler;

            const int zeilen = SchussTyp::LastZeile - zeileVorher;
            int vergessen = 0, ausserDerZeile = 0;
            size_t i = 0;
            for (const SchussTyp& m : SchussTyp::SchussListe) {
                if (i++ < markenVorher) continue;
                vergessen += m.Typ == 1;
                ausserDerZeile += m.Zeile != SchussTyp::LastZeile;
            }
            const int einmal = int(wert * 0.2f);
            if (zeilen != 1 || vergessen != 0 || ausserDerZeile != 0 || SchussTyp::ProzentZahl != float(einmal) ||
                PunkteAnzeige() != ProzentText(einmal)) {
                std::ostringstream text;
                text << "offset " << versatz << " ticks, hands";
                for (int hand : haende) text << " " << (hand == 0 ? "right" : "left");
                text << ", " << abstandMs << " ms apart: " << zeilen << " rows, " << vergessen << " forgotten, "
                     << ausserDerZeile << " marks outside the pass's row, score " << SchussTyp::ProzentZahl
                     << " (folded once: " << einmal << ")";
                fehler.push_back(text.str());
            }
        }
        return fehler;
    }

    static std::string bericht(const std::vector<std::string>& fehler) {
        std::string text = std::to_string(fehler.size()) + " passes wrong, the first of them:";
        for (size_t i = 0; i < fehler.size() && i < 12; ++i) text += "\n  " + fehler[i];
        return text;
    }

    // A pass of exact taps to begin with: the first tap after the run's start opens no row of its
    // own, so the sweep starts from a pass like any other.
    void einspielen(const Fall& f, const std::vector<int>& haende, int& durchgang) {
        for (int wo : {0, 24, 48, 72}) {
            std::vector<Schlag> beat;
            for (int hand : haende) beat.push_back({hand, momentUs(durchgang, float(wo))});
            tippe(beat, f.weg);
        }
        ++durchgang;
    }

    int64_t start = 0;
    bool getauscht = false;
};

std::string fallName(const ::testing::TestParamInfo<Fall>& info) {
    return "tempo" + std::to_string(info.param.tempo) + "_latency" + std::to_string(info.param.latenz) + "_" +
           wegName(info.param.weg);
}

std::vector<Fall> faelle(std::vector<Weg> wege) {
    std::vector<Fall> out;
    for (int tempo : {40, 60, 120})
        for (int latenz : {0, 60, 250})
            for (Weg weg : wege) out.push_back({tempo, latenz, weg});
    return out;
}

class BothHandsEarly : public EarlyBeatOne, public ::testing::WithParamInterface<Fall> {};
class OneHandEarly : public EarlyBeatOne, public ::testing::WithParamInterface<Fall> {};

}  // namespace

// Both hands on a two-staff bar, in both orders, together and 10 ms apart.
TEST_P(BothHandsEarly, EachPassOpensOneRowAndFoldsTheScoreOnce) {
    const Fall& f = GetParam();
    ASSERT_NO_FATAL_FAILURE(oeffneViertel(1, f));
    int durchgang = 1;
    ASSERT_NO_FATAL_FAILURE(einspielen(f, {0, 1}, durchgang));
    std::vector<std::string> fehler;
    for (const std::vector<int>& haende : {std::vector<int>{0, 1}, std::vector<int>{1, 0}})
        for (int abstand : {0, 10}) {
            const std::vector<std::string> neu = durchgaenge(f, durchgang, haende, abstand);
            ASSERT_FALSE(HasFatalFailure());
            fehler.insert(fehler.end(), neu.begin(), neu.end());
        }
    EXPECT_TRUE(fehler.empty()) << bericht(fehler);
}

INSTANTIATE_TEST_SUITE_P(Sweep, BothHandsEarly,
                         ::testing::ValuesIn(faelle({Weg::Tasten, Weg::Midi, Weg::TasteUndMidi})), fallName);

// One hand on a one-staff bar: the same sweep.
TEST_P(OneHandEarly, EachPassOpensOneRowAndFoldsTheScoreOnce) {
    const Fall& f = GetParam();
    ASSERT_NO_FATAL_FAILURE(oeffneViertel(0, f));
    int durchgang = 1;
    ASSERT_NO_FATAL_FAILURE(einspielen(f, {0}, durchgang));
    const std::vector<std::string> fehler = durchgaenge(f, durchgang, {0}, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(fehler.empty()) << bericht(fehler);
}

INSTANTIATE_TEST_SUITE_P(Sweep, OneHandEarly, ::testing::ValuesIn(faelle({Weg::Tasten, Weg::Midi})), fallName);

// A MIDI tap polled after a key tap that was made after it reached the rating out of order: it lies
// earlier in the bar, but it is no new pass and opens no row, up to a quarter of a second out of
// order (a busy main thread holds a poll for up to about 150 ms). Taps further apart are taken in
// the order they come, as ever: one before the whole tick of the tap before opens a row. Four
// quarters at tempo 100 (25 ms a tick): the key a little early on beat 3 (x = 48.1, at or after
// tick 48), the MIDI note `frueher` ms before it (5 ms before lies before tick 48).
TEST_F(EarlyBeatOne, AMidiTapPolledAfterALaterKeyTapOpensNoRow) {
    struct Zeile {
        int frueher;  // ms the MIDI tap was made before the key tap
        bool neueZeile;
    };
    const Zeile tabelle[] = {{-10, false}, {0, false},  {5, false},  {10, false},  {100, false},
                             {249, false}, {250, true}, {251, true}, {600, true}};
    ASSERT_NO_FATAL_FAILURE(oeffneViertel(0, {100, 60, Weg::TasteUndMidi}));
    int durchgang = 1;
    ASSERT_NO_FATAL_FAILURE(einspielen({100, 60, Weg::TasteUndMidi}, {0}, durchgang));
    for (const Zeile& z : tabelle) {
        SCOPED_TRACE(testing::Message() << "the MIDI tap " << z.frueher << " ms before the key tap");
        ASSERT_NO_FATAL_FAILURE(tippe({{0, momentUs(durchgang, 0)}}, Weg::Tasten));
        const int64_t taste = momentUs(durchgang, 47.6f);
        ASSERT_NO_FATAL_FAILURE(tippe({{0, taste}}, Weg::Tasten));
        const int zeile = SchussTyp::LastZeile;
        const std::string punkte = PunkteAnzeige();
        ASSERT_NO_FATAL_FAILURE(tippe({{1, taste - z.frueher * 1000}}, Weg::TasteUndMidi));
        EXPECT_EQ(SchussTyp::LastZeile, zeile + (z.neueZeile ? 1 : 0));
        EXPECT_EQ(SchussTyp::SchussListe.back().Zeile, SchussTyp::LastZeile);
        if (!z.neueZeile) {
            EXPECT_EQ(PunkteAnzeige(), punkte) << "the score is not folded";
        }
        ++durchgang;
        zeichne();
    }
}
