#pragma once
// Numbers in text, as every file of the program writes and reads them.
#include <string>

namespace platform {

// Leading blanks skipped, optional sign, then decimal digits, or hexadecimal digits after "$",
// or the digits 0 and 1 after "%", up to the first other character; 0 when there are no digits.
int textToInt(const std::string& text);
// Floating-point text as "%#.9g" writes it (120 -> "120.000000"); the program reads such numbers
// back as whole numbers (textToInt stops at the point).
std::string floatToText(double value);

}  // namespace platform
