#pragma once
// The open/save file requester. It is modal: while it is open, events go on being emitted (timer
// ticks too), nested inside the caller. It opens over the active window (else the main window),
// which is the active window again once it closes.
//
// Filter: one entry per file type, each "description:extension;", for example
// "Exercise *.RHL:rhl;Bars *.TKT:tkt;". The description is shown as it stands; the extension is
// matched in lower and in upper case. The first entry is the one chosen when the requester opens.
#include <functional>
#include <string>

namespace platform {

struct FileRequest {
    std::string title;
    std::string filter;
    bool save = false;
    // The file offered (its folder is opened and its name proposed), or a folder to start in. A
    // bare name without folder is offered in the folder the requester showed last.
    std::string startPath;
};

// The path the user chose, or the empty text when the user cancelled. In save mode a name typed
// without extension gets the extension of the chosen filter entry.
std::string requestFile(const FileRequest& request);

// The filter in the toolkit's form: "Exercise *.RHL (*.rhl *.RHL);;Bars *.TKT (*.tkt *.TKT)".
// Entries without a colon are left out.
std::string toolkitFileFilter(const std::string& filter);

// Test seam: requests go to this function instead of the screen, and its answer is returned as
// the user's. An empty function restores the normal behaviour.
void setFileDialogHook(std::function<std::string(const FileRequest& request)> hook);

}  // namespace platform
