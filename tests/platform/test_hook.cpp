// The one way a lower layer tells a higher one: a call without an installed function does nothing
// and gives the default value; one install per slot, a second one ends the program naming the hook.
#include <gtest/gtest.h>

#include <string>

#include "platform/program/hook.h"

namespace {

Hook<int(const std::string& text, int& gesehen)> Probe{"Probe"};

TEST(Hook, CallsTheInstalledFunctionAndNothingOnceRemoved) {
    int gesehen = 0;
    EXPECT_FALSE(Probe.installed());
    EXPECT_EQ(Probe("ohne", gesehen), 0) << "no function: the default value";
    EXPECT_EQ(gesehen, 0);

    Probe.install([](const std::string& text, int& g) {
        g = int(text.size());
        return 7;
    });
    EXPECT_TRUE(Probe.installed());
    EXPECT_EQ(Probe("drei", gesehen), 7);
    EXPECT_EQ(gesehen, 4) << "a reference argument reaches the function as a reference";

    Probe.remove();
    gesehen = 0;
    EXPECT_EQ(Probe("wieder", gesehen), 0);
    EXPECT_EQ(gesehen, 0);

    // After a remove the slot takes a function again.
    Probe.install([](const std::string&, int&) { return 1; });
    EXPECT_EQ(Probe("", gesehen), 1);
    Probe.remove();
}

TEST(HookDeathTest, AnInstallIntoAnOccupiedSlotEndsTheProgramNamingTheHook) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Probe.install([](const std::string&, int&) { return 1; });
            Probe.install([](const std::string&, int&) { return 2; });
        },
        "Hook Probe: installed twice");
    EXPECT_FALSE(Probe.installed()) << "the death test ran in a child; this process is untouched";
}

}  // namespace
