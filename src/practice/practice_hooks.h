#pragma once
// The practice run's hooks into the layers below it: the expectations built after every layout
// of the bar during a run, the tap marks drawn over the sheet, and the marks counted and cleared
// when the bar is emptied during a run. Start-up installs them and the program never removes
// them. Test seam: RemovePracticeHooks, for fixtures that install and remove them.
void InstallPracticeHooks();
void RemovePracticeHooks();
