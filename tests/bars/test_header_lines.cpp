// Header lines of an edited bar and its difficulty weights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bars/header_lines.h"
#include "bars/save_typ.h"
#include "core/time_base.h"
#include "notation/bar_fixture.h"

using testhilfe::grundzustand;

namespace {

// Puts a bar text of four header places and the given Note values ("P|K|L|H|B|S") in place,
// with the time base of a one-staff 4/4 bar at tempo 100.
void setzeTakt(const std::vector<std::string>& noten) {
    grundzustand();
    Arrange(ZeitBasis.Nenner) = 4;
    Arrange(ZeitBasis.Zaehler) = 4;
    Arrange(ZeitBasis.ZweiTakte) = 0;
    Arrange(ZeitBasis.Raster) = 24;
    Arrange(ZeitBasis.Tempo) = 100;
    Arrange(ZeitBasis.ZweiSysteme) = 0;
    Arrange(SaveTyp::Zeile[0]) = "Format=zq-tb-v01";
    Arrange(SaveTyp::Zeile[1]) = "Metrum=4|0|4";
    Arrange(SaveTyp::Zeile[2]) = "Raster=24|100|0";
    Arrange(SaveTyp::Zeile[3]) = "Gewicht=0|0|0|0";
    Arrange(SaveTyp::AktZeile) = 4;
    for (const std::string& n : noten) Arrange(SaveTyp::Zeile[Arrange(SaveTyp::AktZeile)++]) = "Note=" + n;
}

std::string gewichtNach(const std::vector<std::string>& noten) {
    setzeTakt(noten);
    SaveTyp::AddHeader();
    return SaveTyp::Zeile[3];
}

}  // namespace

TEST(HeaderLines, WrittenFromTheTimeBase) {
    setzeTakt({"0|1|24|1|0|1", "0|1|24|1|0|2"});
    Arrange(ZeitBasis.Tempo) = 100.0f;
    Arrange(ZeitBasis.ZweiSysteme) = 1;
    SaveTyp::AddHeader();
    EXPECT_EQ(SaveTyp::Zeile[0], "Format=zq-tb-v01");
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=4|0|4");
    EXPECT_EQ(SaveTyp::Zeile[2], "Raster=24|100|1");
    EXPECT_EQ(SaveTyp::AktZeile, 6);  // the Note lines stay where they are
    EXPECT_EQ(SaveTyp::Zeile[4], "Note=0|1|24|1|0|1");

    Arrange(ZeitBasis.Nenner) = 8;
    Arrange(ZeitBasis.ZweiTakte) = 1;
    Arrange(ZeitBasis.Zaehler) = 12;
    Arrange(ZeitBasis.Raster) = 36;
    Arrange(ZeitBasis.Tempo) = 91.9f;  // truncated, not rounded
    Arrange(ZeitBasis.ZweiSysteme) = 0;
    SaveTyp::AddHeader();
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=8|1|12");
    EXPECT_EQ(SaveTyp::Zeile[2], "Raster=36|91|0");
}

TEST(HeaderLines, WeightsOfWorkedExamplesAndEdgeCases) {
    struct Fall {
        const char* was;
        std::vector<std::string> noten;
        const char* gewicht;
    };
    const std::vector<Fall> faelle = {
        {"four quarters", {"0|1|24|1|0|1", "24|1|24|1|0|1", "48|1|24|1|0|1", "72|1|24|1|0|1"},
         "Gewicht=38|0|0|0"},
        {"half note off its own grid", {"0|1|24|1|0|1", "24|1|48|1|0|1", "72|1|24|1|0|1"},
         "Gewicht=36|0|0|20"},
        {"quarter rest on beat two", {"0|1|24|1|0|1", "24|2|24|7|0|1", "48|1|24|1|0|1"},
         "Gewicht=36|12|0|0"},
        {"half rest on beat two", {"0|1|24|1|0|1", "24|2|48|7|0|1", "72|1|24|1|0|1"},
         "Gewicht=36|9|0|20"},
        {"eighth triplets", {"0|1|24|1|0|1", "24|1|8|1|0|1", "32|1|8|1|0|1", "40|1|8|1|0|1",
                             "48|1|24|1|0|1", "72|1|24|1|0|1"},
         "Gewicht=64|0|60|0"},
        {"empty bar", {}, "Gewicht=16|0|0|0"},
        // eighth and quarter triplets count; sixteenth (4) and whole (64) triplets do not
        {"triplets of every size", {"0|1|8|1|0|1", "8|1|8|1|0|1", "16|1|16|1|0|1",
                                    "32|1|4|1|0|1", "36|1|64|1|0|1"},
         "Gewicht=83|0|60|20"},
        {"tied dotted eighth at tick 6", {"0|1|6|1|0|1", "6|1|18|1|1|1"}, "Gewicht=61|0|0|60"},
        {"more than ten notes count as ten",
         {"0|1|6|1|0|1", "6|1|6|1|0|1", "12|1|6|1|0|1", "18|1|6|1|0|1", "24|1|6|1|0|1",
          "30|1|6|1|0|1", "36|1|6|1|0|1", "42|1|6|1|0|1", "48|1|6|1|0|1", "54|1|6|1|0|1",
          "60|1|6|1|0|1", "66|1|6|1|0|1", "72|1|6|1|0|1", "78|1|6|1|0|1", "84|1|6|1|0|1",
          "90|1|6|1|0|1"},
         "Gewicht=63|0|0|0"},
        {"more than four rests count as four",
         {"0|2|24|7|0|1", "24|2|24|7|0|1", "48|2|24|7|0|1", "72|2|24|7|0|1", "96|2|24|7|0|1",
          "120|1|24|1|0|1"},
         "Gewicht=42|33|0|0"},
        {"dotted half and dotted whole are in no group", {"0|1|72|1|0|1", "72|1|24|1|0|1"},
         "Gewicht=33|0|0|0"},
        {"dotted whole alone", {"0|1|144|1|0|1"}, "Gewicht=18|0|0|0"},
        {"rests of the lower staff count too", {"0|1|96|1|0|1", "0|2|48|7|0|2", "48|1|48|1|0|2"},
         "Gewicht=20|8|0|0"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(gewichtNach(f.noten), f.gewicht) << f.was;
}

TEST(HeaderLines, MalformedNoteLineKeepsThePreviousWeights) {
    EXPECT_EQ(gewichtNach({"0|1|96|1|0|1"}), "Gewicht=18|0|0|0");
    const TaktGewichte vorher = LetzteTaktGewichte();

    // A rest would change w2, but the five-field line behind it ends the computation.
    Arrange(SaveTyp::Zeile[4]) = "Note=0|2|48|7|0|1";
    Arrange(SaveTyp::Zeile[5]) = "Note=48|1|48|1|0";
    Arrange(SaveTyp::AktZeile) = 6;
    Arrange(ZeitBasis.Zaehler) = 3;
    SaveTyp::AddHeader();
    EXPECT_EQ(SaveTyp::Zeile[1], "Metrum=4|0|3");  // the other header lines are still rewritten
    EXPECT_EQ(SaveTyp::Zeile[3], "Gewicht=18|0|0|0");
    EXPECT_EQ(LetzteTaktGewichte().Pausen, vorher.Pausen);

    // A trailing "|" makes seven fields: malformed as well.
    Arrange(SaveTyp::Zeile[5]) = "Note=48|1|48|1|0|1|";
    SaveTyp::AddHeader();
    EXPECT_EQ(SaveTyp::Zeile[3], "Gewicht=18|0|0|0");
}

TEST(HeaderLines, NoteOfLengthZeroIsCountedWithoutAPosition) {
    // Only a damaged file holds such a line; it must not stop the program.
    EXPECT_EQ(gewichtNach({"0|1|0|1|0|1"}), "Gewicht=18|0|0|0");
    EXPECT_EQ(gewichtNach({"12|2|0|7|0|1", "24|1|-6|1|1|1"}), "Gewicht=19|6|0|30");
}

TEST(HeaderLines, WithoutAMetreLineTheNoteWeightIsZero) {
    // Only the header that AddHeader writes carries the metre; weighing lines without one gives
    // the metre factor 0.
    setzeTakt({"0|1|24|1|0|1"});
    Arrange(SaveTyp::Zeile[1]) = "Kommentar=ohne Metrum";
    SaveTyp::GewichtFeststellen();
    EXPECT_EQ(LetzteTaktGewichte().Noten, 0);
}
