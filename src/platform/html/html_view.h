#pragma once
// The HTML view: a gadget that shows a local HTML page (a file on disk or in the built-in
// archive) with its style sheets and pictures, scrolls it and lays it out again when its size
// changes. Clicking a link to a local page or to a place in the page shows it; a link to a web
// address does nothing: a page never fetches anything from the network. The view emits no events.
#include <optional>
#include <string>

#include "platform/gadgets/gadgets.h"
#include "platform/drawing/image.h"

namespace platform {

class HtmlViewWidget;

class HtmlView : public Gadget {
public:
    // Shows the file, at the element named by "#anchor" when the path ends in one (a path that
    // names an existing file as a whole is taken whole), else from the top. A file that cannot be
    // read shows a short page that says so; the result is then false.
    bool showFile(const std::string& path);

    // Test seams: the file shown now read again (it may have been written anew), keeping the
    // scroll position; the file shown now, without anchor, empty before the first showFile. These
    // and the ones below look at and work the view as a user would; the program only shows files.
    void reload();
    std::string currentFile() const;

    // Test seams: scrolling, in page pixels: the top edge of the visible part; the laid-out page
    // and the visible part of it.
    int scrollY() const;
    void scrollTo(int y);
    int pageWidth() const;
    int pageHeight() const;
    int visibleWidth() const;
    int visibleHeight() const;

    // A laid-out element: its border box in page pixels.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Test seams: the box of the first element that matches a CSS selector ("#name", ".kursiv",
    // "img"), none when no element matches; the text of the first element that matches, as UTF-8.
    std::optional<Box> elementBox(const std::string& cssSelector) const;
    std::optional<std::string> elementText(const std::string& cssSelector) const;

    // Test seams: what the view shows now (the visible part at the scroll position), and the
    // whole page at the view's width; drawn without a display.
    Image renderVisible() const;
    Image renderPage() const;

    // Test seam: presses and releases the left mouse button at a point of the visible part, as the
    // user would: a link there is followed.
    void clickAt(int x, int y);

    void setShape(int x, int y, int width, int height) override;

private:
    friend HtmlView* createHtmlView(int, int, int, int, Gadget*);
    HtmlView(Gadget* parent, HtmlViewWidget* widget);

    HtmlViewWidget* view_;
};

// An HTML view at (x, y) of the parent's client area (a window or a panel; null for a view of its
// own), showing an empty page.
HtmlView* createHtmlView(int x, int y, int width, int height, Gadget* parent);

}  // namespace platform
