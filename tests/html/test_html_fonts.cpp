// Font choice for pages from CSS font-family lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "html_test_support.h"
#include "platform/html/internal/html_fonts.h"

namespace {

using Names = std::vector<std::string>;

TEST(HtmlFonts, FamilyListsAreSplitAndUnquoted) {
    const std::pair<const char*, Names> cases[] = {
        {"'Trebuchet MS', Arial, sans-serif", {"Trebuchet MS", "Arial", "sans-serif"}},
        {"\"Times New Roman\",serif", {"Times New Roman", "serif"}},
        {"  monospace  ", {"monospace"}},
        {"'A, with comma', b", {"A, with comma", "b"}},
        {"", {}},
        {" , ,", {}},
    };
    for (const auto& [list, names] : cases) {
        SCOPED_TRACE(list);
        EXPECT_EQ(platform::splitFontFamilyList(list), names);
    }
}

// The program ships Liberation Sans and Liberation Serif in its archive, so these two generic
// families are always served by them.
TEST(HtmlFonts, UninstalledFontsFallBackToTheGenericFamily) {
    html_test::startPlatform();
    const std::pair<const char*, const char*> cases[] = {
        {"'No Such Font', sans-serif", "Liberation Sans"},
        {"'No Such Font', serif", "Liberation Serif"},
        {"'No Such Font'", "Liberation Serif"},  // no generic family: the default one
        {"", "Liberation Serif"},
        {"'No Such Font', SANS-SERIF", "Liberation Sans"},
        {"Liberation Serif, sans-serif", "Liberation Serif"},  // an installed font comes first
        {"sans-serif, Liberation Serif", "Liberation Sans"},   // nothing after a generic family counts
    };
    for (const auto& [list, first] : cases) {
        SCOPED_TRACE(list);
        const Names families = platform::htmlFontFamilies(list);
        ASSERT_FALSE(families.empty());
        EXPECT_EQ(families.front(), first);
        EXPECT_EQ(std::count(families.begin(), families.end(), "No Such Font"), 0);
    }
}

}  // namespace
