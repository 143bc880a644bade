#pragma once
// The practice run's hooks into the layers below it: the expectations built after every layout
// of the bar during a run, the tap marks drawn over the sheet, and the marks counted and cleared
// when the bar is emptied during a run. Start-up installs them; tests that run the practice
// install and remove them in their fixtures.
void InstallPracticeHooks();
void RemovePracticeHooks();
