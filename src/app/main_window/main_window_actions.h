#pragma once
// The main window as a whole: building it and what its commands do. The entry points are members
// of Mdi, declared with its gadgets (app/main_window_gadgets/mdi.h): Mdi::FormLoad builds the
// window once at start-up, Mdi::MenuAction runs menu commands, Mdi::Event the element actions of
// the main window (toolbar items, sliders, combo boxes, buttons), and Mdi::SliderVerzoegertSetzen,
// which the per-tick work runs on every timer tick, applies a moved slider once it has come to
// rest. The open and save commands act on what the current mode works with.
//
// The run controls of the toolbar are here too, for the other places that stop a run the same way.

// A moved slider shows its value at once and is applied this long after its last movement.
constexpr int SliderVerzoegerungMs = 200;
// Test seam: forgets a slider still waiting to be applied.
void ResetWartendenSchieber();

// Start: the run's time base starts now and the first bar is queued with its clicks (and tones
// and drums when they are switched on); each bar-end click then queues the following bar.
void StartAction();
// Next: the marks are cleared, the lesson's next step is loaded and played from now; clicks only
// while the metronome is on.
void NextAction();
// Stop: the metronome goes off and only the tones and drums of one more bar sound, so the chain of
// bars ends after it. Taps are still taken and rated until the exercise is closed.
void StopAction();
