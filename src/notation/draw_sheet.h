#pragma once
// Drawing the notation area on the current drawing target (platform::draw).

// The whole sheet: background, sheet with its shadow edges, staff lines, the adjustment
// exercise's quarter lines, every display element, and during a run the tap marks. Clears the
// target itself; the caller selects the target, sets the blend mode (alpha) and presents.
void DrawTakt();
// A tie arc over width w starting at x, hanging below y.
void ZeichneHalteBogen(int x, int y, int w);
