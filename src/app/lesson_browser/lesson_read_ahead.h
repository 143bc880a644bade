#pragma once
// The user's lessons read into the ini store ahead of the lesson browser, a few at each timer tick
// while the main window is idle or shows the preselection view (as the bar pictures load), so
// that the browser's first opening finds them read, as every later one does: with thousands of
// lessons of the user's own it opens as quickly as with the shipped ones. A lesson the store
// holds already stays as it is there; a file that is no ordinary file or is too large for the
// store is left to the browser, which says so when it opens.

// One step; called on every timer tick. The user folder is looked through at the first tick
// allowed, then every two seconds once what it found is read; a tick reads for at most a
// millisecond.
void LektionenVorlesen();
