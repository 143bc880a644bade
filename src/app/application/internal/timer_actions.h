#pragma once
// The work of one timer tick (250 a second): the run's part (practice/tick_work.h), then the
// delayed slider, the redraw when something the canvas shows has changed (core/picture.h), the
// background loading of bar pictures and the reading ahead of the user's lessons.

// One timer tick; the dispatcher calls it for every timer-tick event.
void AllTimerActions();
