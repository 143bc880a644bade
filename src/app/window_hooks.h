#pragma once
// How the lower layers reach the windows: the hooks and the run display the window installs at
// start-up. Each checks that its gadget exists, so a hook left installed while no window is built
// does nothing. Tests that build the windows install and remove them in their fixtures.
void InstallWindowHooks();
void RemoveWindowHooks();
