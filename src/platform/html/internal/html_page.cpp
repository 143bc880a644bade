// A page laid out with litehtml.
#include "platform/html/internal/html_page.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <functional>

#include "platform/files/text_codec.h"

namespace platform {
namespace {

// Built on the first call, with the master sheet parsed once, and shared by every page this code
// loads.
litehtml::context& htmlContext() {
    static litehtml::context* context = [] {
        auto* c = new litehtml::context;  // lives as long as the program: documents refer to it
        c->load_master_stylesheet(HtmlMasterCss);
        return c;
    }();
    return *context;
}

// Replaces only the three characters that start markup or an entity, so a path is shown as text:
// "a<b&c" becomes "a&lt;b&amp;c".
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// The page shown in place of a file that cannot be read, in the program's three languages.
std::string missingPage(const std::string& path) {
    // Only the path comes from outside, and it is escaped first; load still reports false when
    // this page is shown.
    return "<html><body style=\"font-family: sans-serif; margin: 20px\">"
           "<p>Page not found<br>Seite nicht gefunden<br>Str\xC3\xA1nka nenalezena</p>"
           "<p style=\"color: #555555; font-size: 12px\">" + escaped(path) + "</p></body></html>";
}

// Every element of the tree, depth first, until visit returns true; that element is returned.
litehtml::element::ptr findElement(const litehtml::element::ptr& element,
                                   const std::function<bool(const litehtml::element::ptr&)>& visit) {
    // A null tree finds nothing. An element is tested before its children, so the first match in
    // document order wins.
    if (!element) return nullptr;
    if (visit(element)) return element;
    for (size_t i = 0; i < element->get_children_count(); ++i)
        if (auto found = findElement(element->get_child(int(i)), visit)) return found;
    return nullptr;
}

// Only plain inline elements and runs of text count, so an inline-block is measured by its own box
// in elementRect.
bool isInline(const litehtml::element::ptr& element) {
    const litehtml::style_display display = element->get_display();
    return display == litehtml::display_inline || display == litehtml::display_inline_text;
}

// The border box of a block element (and of a replaced inline one such as a picture), in page
// pixels.
void blockBox(const litehtml::element::ptr& element, int& x, int& y, int& w, int& h) {
    // get_placement gives the content box, which is widened by padding and border on each side;
    // margins stay outside. With content x 100, width 200, padding 4 and border 1 on both sides: x
    // is 95 and w is 210.
    const litehtml::position content = element->get_placement();
    x = content.x - element->padding_left() - element->border_left();
    y = content.y - element->padding_top() - element->border_top();
    w = content.width + element->padding_left() + element->padding_right() + element->border_left() +
        element->border_right();
    h = content.height + element->padding_top() + element->padding_bottom() + element->border_top() +
        element->border_bottom();
}

// The box of an element in page pixels. An inline element (a link in a line of text) has no box
// of its own: its place is the union of the pieces of its lines, which litehtml measures from the
// content box of the block that holds the lines. An empty one (<a name="...">) sits where the
// next laid-out element begins.
void elementRect(const litehtml::element::ptr& element, int& x, int& y, int& w, int& h) {
    // A replaced inline element such as a picture has a placement of its own, so it is measured
    // like a block.
    if (!isInline(element) || element->is_replaced()) {
        blockBox(element, x, y, w, h);
        return;
    }
    // The pieces of an inline element are measured from the content box of the nearest ancestor
    // that is not inline, so that ancestor's placement is the origin; with none, the origin stays
    // (0, 0).
    litehtml::element::ptr block = element->parent();
    while (block && isInline(block)) block = block->parent();
    const litehtml::position origin = block ? block->get_placement() : litehtml::position();
    litehtml::position::vector pieces;
    element->get_inline_boxes(pieces);
    if (!pieces.empty()) {
        // The union of all pieces: pieces at (10, 0, 50×20) and (0, 20, 30×20) give left 0, top 0,
        // right 60, bottom 40, so w 60 and h 40.
        int left = pieces[0].left(), top = pieces[0].top(), right = pieces[0].right(), bottom = pieces[0].bottom();
        for (const litehtml::position& piece : pieces) {
            left = std::min(left, piece.left());
            top = std::min(top, piece.top());
            right = std::max(right, piece.right());
            bottom = std::max(bottom, piece.bottom());
        }
        x = origin.x + left;
        y = origin.y + top;
        w = right - left;
        h = bottom - top;
        return;
    }
    // An element without pieces gets a zero size and, until a later sibling is found, the origin
    // of its block.
    x = origin.x;
    y = origin.y;
    w = h = 0;
    const litehtml::element::ptr parent = element->parent();
    if (!parent) return;
    bool after = false;
    // Siblings up to and including the element itself are passed over; the first later one that is
    // neither white space nor display none gives the place.
    for (size_t i = 0; i < parent->get_children_count(); ++i) {
        const litehtml::element::ptr sibling = parent->get_child(int(i));
        if (sibling == element) {
            after = true;
        } else if (after && !sibling->is_white_space() && sibling->get_display() != litehtml::display_none) {
            int sw, sh;
            // Only the sibling's position is kept; w and h stay 0. A sibling that is itself an
            // empty inline element repeats this search from its own place.
            elementRect(sibling, x, y, sw, sh);
            return;
        }
    }
}

}  // namespace

// The old document is dropped and the stored size is reset to -1, so the next layout renders even
// when the view keeps its size.
bool HtmlPage::load(const std::string& path) {
    doc_.reset();
    path_ = path;
    layoutWidth_ = layoutHeight_ = -1;
    // Set before parsing, so anything the container is asked while the new document is made
    // already sees the new page's path.
    container_.setPagePath(path);
    std::string text;
    const bool found = loadTextFile(path, text);
    if (!found) text = missingPage(path);
    doc_ = litehtml::document::createFromUTF8(text.c_str(), &container_, &htmlContext());
    // When the file is missing, doc_ holds the missing page, so the result is false while empty()
    // is false.
    return found && doc_;
}

void HtmlPage::layout(int width, int height) {
    // Repeated calls with an unchanged size do nothing; a size of -1 never matches, so the first
    // layout after load always runs.
    if (!doc_ || (width == layoutWidth_ && height == layoutHeight_)) return;
    layoutWidth_ = width;
    layoutHeight_ = height;
    container_.setViewport(width, height);
    // Media rules are evaluated again for the new viewport before rendering; a width of 0 or less
    // is rendered at 1.
    doc_->media_changed();
    doc_->render(std::max(1, width));
}

// A page narrower than the view reports the view's width; a wider one reports its own, which is
// what a horizontal scroll range needs.
int HtmlPage::width() const { return doc_ ? std::max(doc_->width(), layoutWidth_) : 0; }

int HtmlPage::height() const { return doc_ ? doc_->height() : 0; }

void HtmlPage::draw(QPainter& painter, int scrollX, int scrollY, int width, int height) {
    if (!doc_) return;
    // The painter travels through litehtml as an integer handle to the container's drawing calls.
    // Shifting by minus the scroll puts page point (scrollX, scrollY) at the top left, and save
    // and restore give the caller its own clip back.
    const litehtml::position clip(0, 0, width, height);
    painter.save();
    painter.setClipRect(QRect(0, 0, width, height));
    doc_->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), -scrollX, -scrollY, &clip);
    painter.restore();
}

bool HtmlPage::elementBox(const std::string& selector, int& x, int& y, int& w, int& h) const {
    if (!doc_ || !doc_->root()) return false;
    // select_one takes the first element that matches, in document order.
    const litehtml::element::ptr element = doc_->root()->select_one(selector);
    if (!element) return false;
    elementRect(element, x, y, w, h);
    return true;
}

bool HtmlPage::elementText(const std::string& selector, std::string& text) const {
    if (!doc_ || !doc_->root()) return false;
    const litehtml::element::ptr element = doc_->root()->select_one(selector);
    if (!element) return false;
    // Emptied first, so the result holds only this element's text whatever the string held before.
    text.clear();
    element->get_text(text);
    return true;
}

int HtmlPage::anchorTop(const std::string& anchor) const {
    if (!doc_ || anchor.empty()) return -1;
    // An id matches on any element but a name only on <a>. For an empty <a name> the top is where
    // the next laid-out element begins.
    const litehtml::element::ptr element = findElement(doc_->root(), [&](const litehtml::element::ptr& e) {
        const char* id = e->get_attr("id");
        if (id && anchor == id) return true;
        const char* tag = e->get_tagName();
        const char* name = e->get_attr("name");
        return tag && std::string(tag) == "a" && name && anchor == name;
    });
    if (!element) return -1;
    int x, y, w, h;
    elementRect(element, x, y, w, h);
    return y;
}

// litehtml lists the areas it changed in boxes; they are discarded, and only its answer on whether
// to redraw is passed on. This holds for each of the four mouse calls.
bool HtmlPage::mouseMove(int x, int y, int cx, int cy) {
    litehtml::position::vector boxes;
    return doc_ && doc_->on_mouse_over(x, y, cx, cy, boxes);
}

bool HtmlPage::mouseLeave() {
    litehtml::position::vector boxes;
    return doc_ && doc_->on_mouse_leave(boxes);
}

bool HtmlPage::mouseDown(int x, int y, int cx, int cy) {
    litehtml::position::vector boxes;
    return doc_ && doc_->on_lbutton_down(x, y, cx, cy, boxes);
}

bool HtmlPage::mouseUp(int x, int y, int cx, int cy) {
    litehtml::position::vector boxes;
    return doc_ && doc_->on_lbutton_up(x, y, cx, cy, boxes);
}

}  // namespace platform
