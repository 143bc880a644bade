#pragma once
// Reading a bar into the bar text, from a ".tkt" file or from the built-in collection.
#include <string>

// Empties the bar, fills the bar text from path and takes the bar (SaveTyp::NimmTakt).
// A name beginning with "Takt0000" names a collection bar and is never read from disk.
// 0 when refused: collection numbers 501 to 998 (and outside 0 to 999), a bar without the
// format tag as its first line, a file that cannot be opened. Files of more than 100 lines are
// read up to their hundredth line.
int LadeTaktDatei(const std::string& path);
