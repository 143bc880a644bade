#pragma once
// The fourteen quality colours: 0 (exact tap) to 6 (missed) and 7 (forgotten) rate taps and
// answers; 8 white, 9 light green, 10 light grey, 11 black, 12 canvas grey, 13 blue grey.

// The colour of a code; false for any other code.
bool QualityColour(int code, int& r, int& g, int& b);
// Sets the drawing colour of a code; any other code leaves the colour as it was.
void SetzeQualityColour(int code);
