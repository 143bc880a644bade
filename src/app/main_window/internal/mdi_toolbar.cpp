// The toolbar: made from the archive's icon strip "toolbar.png" (20 icons of 48 x 48; the blank
// ones 5, 12 and 16 to 19 become separators).
#include <string>

#include "app/main_window_gadgets/mdi.h"
#include "app/main_window/internal/mdi_build.h"
#include "platform/files/files.h"
#include "platform/drawing/png_io.h"
#include "settings/folders.h"

using namespace platform;

void mdi_build::ToolBar() {
    using M = Mdi;
    Image strip;
    std::string bytes;
    if (readFileBytes(ArchivPfad + "toolbar.png", bytes)) decodePng(bytes, strip);
    // Without its picture (a broken build) the twenty items are all blank, so all separators.
    if (strip.empty()) strip = Image(20 * 48, 48);
    M::ToolBar = createToolBar(strip, M::Window);
    M::ToolBar->setName("toolbar");
    M::ToolBar->setItemNames({"close", "practice", "listen", "drums", "export", "", "start", "next", "stop",
                              "tones", "metronome", "drumsOn", "", "settings", "open", "save"});

    M::DisableAllTools();
    M::ToolBar->setItemTips({"{{Close}}", "{{Practice rhythm}}", "{{Hear rhythms}}", "{{Drums}}",
                             "{{Export Exercise as PDF}}", "{{}}", "{{Start}}", "{{Next}}", "{{Stop}}",
                             "{{Play}}", "{{Metronome on/off}}", "{{with drums}}", "{{}}",
                             "{{Program settings}}", "{{Open}}", "{{Save as}}...", "{{}}"});
    M::ToolBar->releaseItem(M::TOOL_HOER);
    M::ToolBar->releaseItem(M::TOOL_METRO);
    M::ToolBar->releaseItem(M::TOOL_DRUM);
}
