/*
 * Maps the fourteen quality codes to RGB triples from a fixed table; a code outside 0 to 13 is
 * rejected before any lookup.
 */
#include "notation/quality_colours.h"

#include "platform/drawing/drawing.h"

namespace {
constexpr unsigned char farben[14][3] = {
    {0, 255, 0},     {80, 255, 0},    {165, 255, 0},   {255, 255, 0},   {255, 160, 0},
    {255, 80, 0},    {255, 0, 0},     {255, 100, 100}, {255, 255, 255}, {100, 255, 100},
    {200, 200, 200}, {1, 1, 1},       {232, 232, 232}, {95, 101, 117},
};
}

bool QualityColour(int code, int& r, int& g, int& b) {
    if (code < 0 || code >= 14) return false;
    r = farben[code][0];
    g = farben[code][1];
    b = farben[code][2];
    return true;
}

void SetzeQualityColour(int code) {
    int r, g, b;
    // An unknown code leaves r, g and b unset and skips setColor.
    if (QualityColour(code, r, g, b)) platform::draw::setColor(r, g, b);
}
