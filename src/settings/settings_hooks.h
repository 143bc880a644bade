#pragma once
// What the settings layer tells the layers above it (platform/program/hook.h); start-up's message set-up
// installs both and shows each as a message box.
#include <string>

#include "platform/program/hook.h"

// The store could not write the file at pfad; programmEndet: start-up cannot go on without it and
// the program ends next (SchreibFehlerBeendetProgramm), else the change is kept in memory and
// written with the next save. Without a hook only the runtime error's message names the file.
extern Hook<void(const std::string& pfad, bool programmEndet)> DateiNichtGeschrieben;

// A settings file that could not be read as settings was kept under another name (kopie), and the
// shipped settings took its place at pfad.
extern Hook<void(const std::string& pfad, const std::string& kopie)> EinstellungenErsetzt;
