#pragma once
// Where the links and resources of a page lead. Pages are local files (on disk or in the built-in
// archive); nothing is ever fetched from the network, so a web address leads nowhere.
#include <string>

namespace platform {

struct HtmlLink {
    enum Kind {
        None,    // nothing to follow (an empty link, a web or mail address, a script)
        Anchor,  // a place in the page shown now
        Page,    // another local file, optionally at a place in it
    };
    Kind kind = None;
    std::string path;    // Page: the file to show
    std::string anchor;  // Anchor, Page: the name after "#"; may be empty
};

// What a link (the href of an <a>) in the page read from pagePath leads to.
HtmlLink resolveHtmlLink(const std::string& pagePath, const std::string& href);

// The local file that a style sheet or picture reference names, relative to the page or style
// sheet at basePath; empty for a web address or any other reference that is no local file.
std::string resolveLocalResource(const std::string& basePath, const std::string& ref);

// A path that may end in "#anchor": the file and the anchor. A path that names an existing file
// as a whole (a "#" in the file name) is taken whole.
void splitAnchor(const std::string& path, std::string& file, std::string& anchor);

}  // namespace platform
