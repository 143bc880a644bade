// Numbers in text.
#include "platform/language/text_convert.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "platform/language/internal/c_locale.h"

namespace platform {
namespace {

// Only spaces and tabs are skipped; any other leading character ends the number with no digits.
size_t skipBlanks(const std::string& text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

// Hexadecimal letters are accepted in either case and then checked against the base, so '2' gives
// -1 in base 2, which stops the loop in textToInt.
int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    return v >= 0 && v < base ? v : -1;
}

}  // namespace

// Decimal numbers beyond the int range are held at its ends; hexadecimal and binary ones keep their
// low 32 bits, so "$FFFFFFFF" reads as -1.
int textToInt(const std::string& text) {
    size_t i = skipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') base = 16, ++i;
    else if (i < text.size() && text[i] == '%') base = 2, ++i;

    uint64_t magnitude = 0;
    uint32_t bits = 0;
    for (int d; i < text.size() && (d = digitValue(text[i], base)) >= 0; ++i) {
        // Growth stops once magnitude passes 2147483648, and at most one step is taken beyond it
        // (2147483648 × 16 + 15), so the 64-bit value never overflows.
        if (magnitude <= uint64_t(INT_MAX) + 1) magnitude = magnitude * base + d;
        // Wraps modulo 2^32: "$1FFFFFFFF" keeps 0xFFFFFFFF, which is -1.
        bits = bits * uint32_t(base) + uint32_t(d);
    }
    if (base != 10) {
        int32_t value = static_cast<int32_t>(bits);
        // "-$1" gives 0u - 1 = 0xFFFFFFFF, which is -1 again.
        return negative ? static_cast<int32_t>(0u - bits) : value;
    }
    // "-2147483648" gives exactly INT_MIN, and "-9999999999" is held at INT_MIN.
    if (negative) return magnitude > uint64_t(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-static_cast<int64_t>(magnitude));
    return magnitude > uint64_t(INT_MAX) ? INT_MAX : static_cast<int>(magnitude);
}

std::string floatToText(double value) {
    char buffer[64];
    CLocaleScope cLocale;
    // "#" keeps the point and the trailing zeros to nine significant digits, so 0.5 gives
    // "0.500000000".
    std::snprintf(buffer, sizeof buffer, "%#.9g", value);
    return buffer;
}

}  // namespace platform
