#pragma once
// The frame of the laid-out bar as display elements: bar lines, brace, closing repeat sign, the
// middle line of a double bar, and per staff the clef and the time signature.

// Opening bar line, brace (two = 1), end bar lines with repeat dots per staff, middle line of a
// double bar. two is ZweiSysteme.
void TaktStricheErstellen(int two);
// Clef (with a small "8" above it on the upper staff) and the two digits of the time signature
// for staff index 0 (upper) or 1 (lower).
void MetrumErstellen(int staffIndex);
