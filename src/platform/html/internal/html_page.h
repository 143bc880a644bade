#pragma once
// One page read from a local file and laid out with litehtml: drawing at a scroll position,
// mouse handling for links and hover styles, and the laid-out places of its elements. Internal to
// the HTML view (the gadget is built on it).
#include <litehtml.h>

#include <string>

#include "platform/html/internal/html_container.h"

class QPainter;
class QRect;

namespace platform {

class HtmlPage {
public:
    HtmlPage() = default;
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    // Reads and parses the file (disk or archive path; UTF-8, UTF-16 with a byte-order mark, or
    // one byte per character). A file that cannot be read gives a short page that says so, and
    // the result false.
    bool load(const std::string& path);
    const std::string& path() const { return path_; }
    bool empty() const { return !doc_; }

    // Lays the page out for a visible area of this size; nothing happens when it is laid out for
    // that size already.
    void layout(int width, int height);
    int width() const;   // of the laid-out page, at least the width it was laid out for
    int height() const;  // of the laid-out page

    // Draws the part of the page from (scrollX, scrollY) into the painter's area of that size.
    void draw(QPainter& painter, int scrollX, int scrollY, int width, int height);

    // Test seams (the HTML view's inspectors): the border box of the first element matching a CSS
    // selector, in page pixels (for an inline element such as a link in a line of text: the box
    // around its pieces of text), false when no element matches; the text of the first element
    // matching a CSS selector, false when no element matches.
    bool elementBox(const std::string& selector, int& x, int& y, int& w, int& h) const;
    bool elementText(const std::string& selector, std::string& text) const;
    // The top of the element whose id (or, for <a>, name) is anchor; -1 when there is none.
    int anchorTop(const std::string& anchor) const;

    // Mouse actions at page point (x, y), the visible area's point (cx, cy); true when the page
    // must be drawn again (hover styles).
    bool mouseMove(int x, int y, int cx, int cy);
    bool mouseLeave();
    bool mouseDown(int x, int y, int cx, int cy);
    bool mouseUp(int x, int y, int cx, int cy);
    // The href of a link the last mouseUp clicked; empty when none. Taking it clears it.
    std::string takeClickedLink() { return container_.takeClickedLink(); }
    const std::string& cursor() const { return container_.cursor(); }

private:
    HtmlContainer container_;  // declared before the document, which uses it until it is gone
    litehtml::document::ptr doc_;
    std::string path_;
    int layoutWidth_ = -1, layoutHeight_ = -1;
};

}  // namespace platform
