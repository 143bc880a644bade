#pragma once
// The two list lessons of recently saved bars in the data folder, which the menu opens as
// exercises: "New.RHLA" practises the bar saved last in all five steps, "Last5.RHLA" the last five
// bars saved, the newest in step 1. Only the "Takt" key of the five steps is written; everything
// else stays as shipped.
#include <string>

// Enters the bar file just saved (path aktDatei) into both lists; a path whose extension is not
// "tkt" (in any case) changes nothing. A bar saved twice in a row stands in two steps of
// "Last5.RHLA".
void UpdateRecentBars(const std::string& aktDatei);
