#pragma once
// Everything the bar layer keeps from one call to the next, back to its state at start-up: the bar
// text, the lesson, the drum pattern and its grid, the bar pictures and their loading, the last
// weights and status text. The bar collection read at start-up stays. Test seam: tests start
// every case from a clean state.
void ResetBarsState();
