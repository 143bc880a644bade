// The install lists name only entries that the archive holds.
#include <gtest/gtest.h>

#include "content/content_fixture.h"

TEST(ShippedInstallLists, EveryNameIsAnArchiveEntry) {
    inhalt::bereit();
    std::vector<std::string> setup = inhalt::listenNamen("Setup.Lst");
    // ASSERT stops the test on an empty Setup.Lst; otherwise the loop below would pass having
    // checked nothing.
    ASSERT_FALSE(setup.empty());
    for (std::string name : setup) {
        // A name written as "DOC=name" is looked up as "name". The loop takes each name by value,
        // so erasing the prefix changes only this copy.
        if (name.compare(0, 4, "DOC=") == 0) name.erase(0, 4);
        EXPECT_TRUE(inhalt::istEintrag(name)) << "Setup.Lst: " << name;
    }
    for (const std::string& name : inhalt::listenNamen("UebungsListe.Lst"))
        EXPECT_TRUE(inhalt::istEintrag(name)) << "UebungsListe.Lst: " << name;
}

TEST(ShippedInstallLists, TheDrumPatternsOfTheLessonsAreInstalled) {
    inhalt::bereit();
    std::vector<std::string> setup = inhalt::listenNamen("Setup.Lst");
    // Each pattern must appear in Setup.Lst exactly as written here, because std::find compares
    // whole names. A "DOC=" prefix is not stripped in this test.
    for (const char* muster : {"3beat.drm", "4beat.drm", "5beat.drm", "Country.drm", "BossaNova.drm",
                               "Rock.drm", "SlowRock.drm", "Quintaloop.drm", "Waltz.drm", "Waltz34.drm",
                               "BossaNova44.drm", "SlowRock68.drm", "March24.drm"})
        EXPECT_NE(std::find(setup.begin(), setup.end(), muster), setup.end()) << muster;
}
