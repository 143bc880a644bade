#pragma once
// The two list lessons of recently saved bars in the data folder, which the menu opens as
// exercises: "New.RHLA" practises the bar saved last in all five steps, "Last5.RHLA" the last five
// bars saved, the newest in step 1. Only the "Takt" key of the five steps is written; everything
// else stays as shipped. Each list is written once per saved bar, with all its changes, as a
// lesson file is (lesson_bytes.h).
#include <string>

// Enters the bar file just saved (path aktDatei) into both lists; a path whose extension is not
// "tkt" (in any case) changes nothing. A bar in the user's bar folder is entered by its name, a
// bar saved elsewhere by its whole path, so that the lessons read it back from there. A bar saved
// twice in a row stands in two steps of "Last5.RHLA".
//
// Returns the status text for the lists that could not be written (each keeps its old file),
// empty when both were.
std::string UpdateRecentBars(const std::string& aktDatei);
