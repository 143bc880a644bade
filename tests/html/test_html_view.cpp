// The HTML view: showing local pages, scrolling, following links, laying out again, drawing.
#include <gtest/gtest.h>

#include <memory>

#include "html_test_support.h"
#include "platform/html/html_view.h"
#include "platform/gadgets/window.h"

namespace {

using html_test::ScratchFolder;
using html_test::writeBytes;
using platform::HtmlView;

// Returns count numbered paragraphs, one per source line, each long enough to wrap in a 400-pixel
// view.
std::string paragraphs(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<p>Paragraph " + std::to_string(i) + ": a line of text that fills the page so that it must scroll.</p>\n";
    return text;
}

// Two long pages that link to each other, to places in themselves, to the web and to nowhere.
class HtmlViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        html_test::startPlatform();
        // a.html has the four links at the top, then 40 paragraphs, the #end heading and five more
        // paragraphs, so the heading lies well below the first screen but not at the very end.
        writeBytes(folder.path() / "a.html",
                   "<html><body style=\"font-family: sans-serif\">"
                   "<p><a id=\"to-end\" href=\"#end\">to the end</a> <a id=\"to-b\" href=\"b.html#part2\">to b</a> "
                   "<a id=\"web\" href=\"https://example.com/\">web</a> "
                   "<a id=\"to-missing\" href=\"missing.html\">missing</a></p>" +
                       paragraphs(40) + "<h2 id=\"end\">End</h2>" + paragraphs(5) + "</body></html>");
        // b.html places the part2 anchor after 30 paragraphs, so showing it must scroll the view.
        writeBytes(folder.path() / "b.html", "<html><body style=\"font-family: sans-serif\">" + paragraphs(30) +
                                                 "<a name=\"part2\"></a><h2 id=\"part2-title\">Part 2</h2>" +
                                                 paragraphs(30) + "</body></html>");
        // A 400 by 300 view with no parent; each test starts with no page shown.
        view.reset(platform::createHtmlView(0, 0, 400, 300, nullptr));
    }
    void TearDown() override { platform::freeGadget(view.release()); }

    // Clicks the middle of the element's first line, as seen in the view now.
    void click(const std::string& selector) {
        const auto box = view->elementBox(selector);
        ASSERT_TRUE(box) << selector;
        // Element boxes are in page coordinates; subtracting the scroll offset turns y into view
        // coordinates, and x + 3 lands on the link's first characters.
        view->clickAt(box->x + 3, box->y - view->scrollY() + box->height / 2);
    }
    // Largest possible scroll offset; when an anchor lies within the last screen the view can only
    // scroll this far, which is why the tests expect min(anchor y, maxScroll()).
    int maxScroll() const { return view->pageHeight() - view->visibleHeight(); }

    ScratchFolder folder{"view"};
    std::unique_ptr<HtmlView> view;
};

TEST_F(HtmlViewTest, ShowsALocalPageFromTheTop) {
    EXPECT_TRUE(view->showFile(folder.file("a.html")));
    EXPECT_EQ(view->currentFile(), folder.file("a.html"));
    EXPECT_EQ(view->scrollY(), 0);
    EXPECT_GT(view->pageHeight(), view->visibleHeight());
    // The vertical scroll bar takes its room from the visible width.
    EXPECT_LT(view->visibleWidth(), 400 - 2);
    // #end lies below the first screen, which the in-page link test relies on to see a non-zero
    // scroll.
    EXPECT_GT(view->elementBox("#end")->y, view->visibleHeight());
}

TEST_F(HtmlViewTest, ShowsAPageAtTheAnchorItsPathNames) {
    // The anchor follows the path after '#', while currentFile returns the path without it.
    ASSERT_TRUE(view->showFile(folder.file("b.html") + "#part2"));
    EXPECT_EQ(view->currentFile(), folder.file("b.html"));
    EXPECT_GT(view->scrollY(), view->visibleHeight());
    EXPECT_EQ(view->scrollY(), std::min(view->elementBox("a[name=part2]")->y, maxScroll()));
}

TEST_F(HtmlViewTest, LinkToAPlaceInThePageScrollsThere) {
    view->showFile(folder.file("a.html"));
    click("#to-end");
    EXPECT_EQ(view->currentFile(), folder.file("a.html"));
    EXPECT_EQ(view->scrollY(), std::min(view->elementBox("#end")->y, maxScroll()));
    EXPECT_GT(view->scrollY(), 0);
}

TEST_F(HtmlViewTest, LinkToAnotherLocalPageShowsItAtItsAnchor) {
    view->showFile(folder.file("a.html"));
    click("#to-b");
    EXPECT_EQ(view->currentFile(), folder.file("b.html"));
    EXPECT_GT(view->scrollY(), view->visibleHeight());
    EXPECT_EQ(view->scrollY(), std::min(view->elementBox("a[name=part2]")->y, maxScroll()));
}

TEST_F(HtmlViewTest, WebAddressesAndMissingPagesAreNotFollowed) {
    view->showFile(folder.file("a.html"));
    // Neither link may change the page or the scroll offset; the second click is made on the
    // unchanged page.
    for (const char* link : {"#web", "#to-missing"}) {
        click(link);
        EXPECT_EQ(view->currentFile(), folder.file("a.html")) << link;
        EXPECT_EQ(view->scrollY(), 0) << link;
    }
}

TEST_F(HtmlViewTest, AMissingFileShowsAPageThatSaysSo) {
    // showFile returns false for a missing file, yet the view still shows a page that names it.
    EXPECT_FALSE(view->showFile(folder.file("nowhere.html")));
    const auto text = view->elementText("body");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Page not found"), std::string::npos);
    EXPECT_NE(text->find("nowhere.html"), std::string::npos);
}

TEST_F(HtmlViewTest, ScrollingStaysWithinThePageAndSurvivesAReload) {
    view->showFile(folder.file("a.html"));
    // Offsets are clamped: past the end to maxScroll(), below zero to 0.
    view->scrollTo(1000000);
    EXPECT_EQ(view->scrollY(), maxScroll());
    view->scrollTo(-5);
    EXPECT_EQ(view->scrollY(), 0);
    view->scrollTo(250);
    // Reloading the unchanged file keeps the offset of 250.
    view->reload();
    EXPECT_EQ(view->scrollY(), 250);
    // Written anew and shorter: the view keeps what still fits.
    writeBytes(folder.path() / "a.html", "<html><body>" + paragraphs(6) + "</body></html>");
    view->reload();
    // After the file is rewritten shorter, the old offset is clamped to the new, smaller maximum.
    EXPECT_EQ(view->scrollY(), maxScroll());
    EXPECT_LT(view->scrollY(), 250);
}

TEST_F(HtmlViewTest, ANewSizeLaysThePageOutAgain) {
    writeBytes(folder.path() / "c.html", "<html><body><p id=\"p\">A paragraph that is long enough to need a "
                                             "second line when the view is made narrow.</p></body></html>");
    view->showFile(folder.file("c.html"));
    const auto wide = view->elementBox("#p");
    view->setShape(0, 0, 200, 300);
    const auto narrow = view->elementBox("#p");
    // The narrower view wraps the paragraph onto more lines, so it becomes narrower and taller.
    EXPECT_LT(narrow->width, wide->width);
    EXPECT_GT(narrow->height, wide->height);
    EXPECT_LE(view->visibleWidth(), 200);
}

// The info window's view follows all four edges of its window; it is filled while the window is
// still hidden, as the program does before showing a page.
TEST_F(HtmlViewTest, AViewAnchoredToItsWindowFollowsTheWindowsSize) {
    platform::Window* window = platform::createWindow("Info", 0, 0, 640, 440, nullptr,
                                                      platform::WindowTitleBar | platform::WindowHidden);
    // The view sits 5 pixels from the window's left and right edges (5 + 630 + 5 = 640) and 45
    // from its bottom (440 − 390 − 5).
    HtmlView* inWindow = platform::createHtmlView(5, 5, 630, 390, window);
    using platform::Edge;
    // All four edges aligned keeps those distances when the window is resized.
    inWindow->setLayout(Edge::Aligned, Edge::Aligned, Edge::Aligned, Edge::Aligned);
    writeBytes(folder.path() / "c.html", "<html><body><p id=\"p\">" + paragraphs(1) + "</p></body></html>");
    ASSERT_TRUE(inWindow->showFile(folder.file("c.html")));
    const int before = inWindow->elementBox("#p")->width;
    window->show();
    // The window grows by 200 by 100, so the view must grow to 830 by 490.
    window->setShape(0, 0, 840, 540);
    EXPECT_EQ(inWindow->width(), 830);
    EXPECT_EQ(inWindow->height(), 490);
    EXPECT_GT(inWindow->visibleWidth(), 800);
    // The paragraph widens by more than 150 of the 200 added pixels, so the page was laid out
    // again at the new size.
    EXPECT_GT(inWindow->elementBox("#p")->width, before + 150);
    platform::freeGadget(window);
}

// "<p id=w>ü" in UTF-16, little-endian, with its byte-order mark.
const char Utf16Page[] = "\xFF\xFE<\0p\0 \0i\0d\0=\0w\0>\0\xFC\0";

TEST_F(HtmlViewTest, TextInAnyOfTheFileEncodings) {
    const std::string word = "Ungen\xC3\xBCgend N\xC3\xA1pov\xC4\x9B" "da";
    // Plain UTF-8, single-byte Latin-1, UTF-8 with a byte-order mark, and UTF-16; expected[i] is
    // the UTF-8 text that files[i] must yield.
    const std::pair<const char*, std::string> files[] = {
        {"utf8.html", "<html><body><p id=\"w\">" + word + "</p></body></html>"},
        {"latin1.html", "<html><body><p id=\"w\">Ungen\xFCgend</p></body></html>"},
        {"bom.html", "\xEF\xBB\xBF<html><body><p id=\"w\">" + word + "</p></body></html>"},
        {"utf16.html", std::string(Utf16Page, sizeof Utf16Page - 1)},
    };
    // For the Latin-1 file, the single byte must come back in its two-byte UTF-8 form.
    const std::string expected[] = {word, "Ungen\xC3\xBCgend", word, "\xC3\xBC"};
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].first);
        writeBytes(folder.path() / files[i].first, files[i].second);
        ASSERT_TRUE(view->showFile(folder.file(files[i].first)));
        // A missing #w element shows up as "?" in the failure message.
        EXPECT_EQ(view->elementText("#w").value_or("?"), expected[i]);
    }
}

// Keeps only the low 24 bits of a pixel, dropping the top byte before colours are compared.
uint32_t rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

TEST_F(HtmlViewTest, DrawsBackgroundsBordersListsAndPictures) {
    folder.copyFromData({"metronom.png"});
    // The box is 100 pixels of content plus a 6-pixel border on each side, so 112 wide and 52
    // tall, and the 10-pixel margin puts it at x 10 because the body has no margin.
    writeBytes(folder.path() / "d.html",
               "<html><head><style>"
               "#box { margin: 10px; width: 100px; height: 40px; background-color: #ff0000; border: 6px solid #0000ff }"
               "li { font-size: 20px }"
               "</style></head><body style=\"margin: 0\">"
               "<div id=\"box\"></div>"
               "<ul><li id=\"item\">one</li></ul>"
               "<img id=\"pic\" src=\"metronom.png\" style=\"position: absolute; left: 200px; top: 10px\">"
               "<img id=\"away\" src=\"https://example.com/x.png\">"
               "</body></html>");
    ASSERT_TRUE(view->showFile(folder.file("d.html")));
    const platform::Image image = view->renderVisible();
    html_test::keepRender(image, "view-drawing");
    // renderVisible draws only the visible area, so the image is as wide as visibleWidth.
    ASSERT_EQ(image.width, view->visibleWidth());
    const auto box = view->elementBox("#box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->x, 10);
    EXPECT_EQ(box->width, 112);
    // x + 56 is the middle of the 112-pixel box, inside the red content; x + 2 lies within the
    // 6-pixel left border; 2 pixels above the bottom lies in the bottom border.
    EXPECT_EQ(rgb(image.at(box->x + 56, box->y + 20)), 0xFF0000u);  // background
    EXPECT_EQ(rgb(image.at(box->x + 2, box->y + 20)), 0x0000FFu);   // left border
    EXPECT_EQ(rgb(image.at(box->x + 56, box->y + box->height - 2)), 0x0000FFu);
    // Two pixels left of the box lie in its margin, which stays white.
    EXPECT_EQ(rgb(image.at(box->x - 2, box->y + 20)), 0xFFFFFFu);   // margin
    // The disc of the list item lies left of its text.
    const auto item = view->elementBox("#item");
    int marker = 0;
    // Counts non-white pixels in the 30 columns left of the item over its full height, where the
    // list marker is drawn.
    for (int x = item->x - 30; x < item->x; ++x)
        for (int y = item->y; y < item->y + item->height; ++y) marker += rgb(image.at(x, y)) != 0xFFFFFFu;
    EXPECT_GT(marker, 10);
    // The picture at its natural size, drawn where it is placed; the web picture is never loaded.
    const auto pic = view->elementBox("#pic");
    EXPECT_EQ(pic->x, 200);
    // With no size set, the picture keeps its natural 80 by 120 pixels.
    EXPECT_EQ(pic->width, 80);
    EXPECT_EQ(pic->height, 120);
    // Samples x 240 (200 plus half of 80) at y 122, 112 pixels below the picture's top at 10 and
    // still within its 120-pixel height.
    const uint32_t base = rgb(image.at(240, 10 + 112));  // the dark wooden base
    EXPECT_LT(base >> 16, 0x70u);
    // A red channel below 0x70 that is higher than the blue one.
    EXPECT_GT(base >> 16, base & 0xFFu);
    // The picture from the web address gets a box of zero width.
    EXPECT_EQ(view->elementBox("#away")->width, 0);
}

}  // namespace
