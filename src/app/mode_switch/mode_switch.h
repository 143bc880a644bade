#pragma once
// The mode switch of the main window, Mdi::StartAls (declared with the main window's gadgets in
// app/main_window_gadgets/mdi.h, defined in mode_switch.cpp): sets the mode (ModusNach of
// core/modes.h) and the run switches, opens or closes what the mode needs and sets menus, toolbar
// items, panels and sliders. The two run types open AktDatei; asked to, they first ask for the
// file.

// The file name of the built-in adjustment bar.
inline constexpr const char* JustierTakt = "Takt0000999.tkt";
