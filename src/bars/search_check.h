#pragma once
// Checking one bar against the search criteria of the preselection view. The criteria are entries
// 30 to 43 of the main window's toggle-button states; each reads 1 (must), 2 (must not) or
// anything else (don't care):
//   30 whole values (lengths 64, 96, 144)   31 half (32, 48, 72)    32 quarter (16, 24, 36)
//   33 eighth (8, 12, 18)                   34 sixteenth (4, 6, 9)  35 rests
//   36 triplets (a length not divisible by 3)   37 dotted values (a length divisible by 9)
//   38 ties   39 double bar   40 two staves   41 numerator 2, 4 or 8   42 numerator 3, 6 or 12
//   43 denominator 8
// The check itself is SaveTyp::PruefeTakt (save_typ.h).
#include <span>
#include <string>

// Reads the bar named by path into the bar text from index SaveTyp::AktZeile on (the caller sets
// it, and ZweiSysteme, to 0) and checks it; 0 when the bar cannot be read. Unlike a load it neither
// empties the bar first nor takes it, so the bar text holds the bar tested last.
int ScanTaktDatei(const std::string& path, std::span<const int> buttonStatus);
