#pragma once
// How the lower layers reach the windows: the hooks and the run display the window installs at
// start-up. Each checks that its gadget exists, so a hook left installed while no window is built
// does nothing. The program never removes them. Test seam: RemoveWindowHooks, for fixtures that
// build the windows and install and remove the hooks.
void InstallWindowHooks();
void RemoveWindowHooks();
