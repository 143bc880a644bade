// A drum pattern file (".drm"): read for a lesson step and for the drum editor, whose grid is
// filled from it and the hits rebuilt from the grid, then queued as a bar of a run does.
#include "app/drum_editor/drum_editor.h"
#include "bars/drum_pattern.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start();
    const std::string path = fuzz::asFile(data, size, "Muster.drm");
    LoadDrumPattern(path, 0);
    LoadDrumPattern(path, 1);  // also fills the editor's grid
    DrumGridToEvents();
    return 0;
}
