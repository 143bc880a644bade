#pragma once
// Choosing fonts for pages. A CSS font-family list names fonts in order of preference, ending in
// a generic family (serif, sans-serif, monospace, cursive, fantasy); the page is drawn with the
// first font of the list that is installed, else with the installed fonts that stand for the
// list's generic family, else with those of the default family.
#include <string>
#include <vector>

namespace platform {

// The generic family a page falls back to when its list names none.
inline const std::string HtmlDefaultFontFamily = "serif";

// The installed font families for a CSS font-family list, best first, without repeats; empty only
// when no font of the list's families is installed at all.
std::vector<std::string> htmlFontFamilies(const std::string& cssFamilyList);

// The names of a CSS font-family list, unquoted and trimmed, in order.
std::vector<std::string> splitFontFamilyList(const std::string& cssFamilyList);

}  // namespace platform
