#pragma once
// The mode switch of the main window, Mdi::StartAls (declared in app/mdi.h, defined in
// mode_switch.cpp): sets the mode number and the run flags, opens or closes what the mode needs
// and sets menus, toolbar items, panels and sliders.
//
// Types: 0 the adjustment exercise; 1 and 2 a practice run (the caller has set SpielMode to 4, or
// 5 for the listening exercise); 3 the bar editor; 4 close (back to idle); 7 the export panel;
// 10 the drum pattern editor; 11 the preselection view. ask = 1 makes types 1 and 2 ask for the
// file.

// The file name of the built-in adjustment bar.
inline constexpr const char* JustierTakt = "Takt0000999.tkt";
