// The shipped pages: the information pages and the manual in their languages, the result page
// installed before the first run, and the page shown when there is no text.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>

#include "html_test_support.h"
#include "platform/files/archive.h"
#include "platform/html/html_view.h"

namespace {

using html_test::DataDir;
using html_test::ScratchFolder;
using platform::HtmlView;

const char* const ShippedPages[] = {"info.html", "info.html.en", "info.html.de", "anleitung.html.en",
                                    "anleitung.html.de", "Bewertung.html", "LektionOhneText.html"};
const char* const PageFiles[] = {"info.html",         "info.html.en",         "info.html.de",    "anleitung.html.en",
                                 "anleitung.html.de", "Bewertung.html",       "LektionOhneText.html",
                                 "LektionHtml.vorl",  "LektionHtmlBreit.vorl", "Bewertung.vorl", "styles.css"};

TEST(ShippedPages, EveryFontFamilyEndsInAGenericFamily) {
    // In a style sheet a value ends at ";" or "}", in a style attribute at ";" or the closing quote.
    const std::regex inSheet(R"(font-family\s*:\s*([^;}]+))");
    const std::regex inAttribute(R"(font-family\s*:\s*([^;"]+))");
    const std::regex generic(R"((^|,)\s*(serif|sans-serif|monospace|cursive|fantasy)\s*$)");
    for (const char* name : PageFiles) {
        const std::string text = html_test::readBytes(DataDir / name);
        ASSERT_FALSE(text.empty()) << name;
        const bool sheet = std::string(name) == "styles.css";
        int count = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), sheet ? inSheet : inAttribute);
             it != std::sregex_iterator(); ++it, ++count)
            EXPECT_TRUE(std::regex_search((*it)[1].str(), generic)) << name << ": " << (*it)[0].str();
        if (sheet) {
            EXPECT_GT(count, 0);
        }
    }
}

TEST(ShippedPages, LanguageCopiesAreInTheArchive) {
    html_test::startPlatform();
    for (const char* name : ShippedPages) {
        std::string bytes;
        EXPECT_TRUE(platform::readArchiveEntry(name, bytes)) << name;
        EXPECT_EQ(bytes, html_test::readBytes(DataDir / name)) << name;
    }
    // The page installed at the first start is the English one until a language is chosen.
    EXPECT_EQ(html_test::readBytes(DataDir / "info.html"), html_test::readBytes(DataDir / "info.html.en"));
}

class ShippedPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        html_test::startPlatform();
        folder.copyFromData({"styles.css", "logo.png", "metronom.png", "vellumorelogo.png"});
        folder.copyFromData({"info.html", "info.html.en", "info.html.de", "anleitung.html.en", "anleitung.html.de",
                             "Bewertung.html", "LektionOhneText.html"});
        // The info window's view.
        view.reset(platform::createHtmlView(5, 5, 630, 390, nullptr));
    }
    void TearDown() override { platform::freeGadget(view.release()); }

    ScratchFolder folder{"pages"};
    std::unique_ptr<HtmlView> view;
};

TEST_F(ShippedPageTest, ShowWithTheirPicturesWithinTheInfoWindow) {
    for (const char* name : ShippedPages) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(view->showFile(folder.file(name)));
        EXPECT_LE(view->pageWidth(), view->visibleWidth());
        for (const char* picture : {"#logo", "#metronom", "#badge"}) {
            if (const auto box = view->elementBox(picture)) {
                EXPECT_GT(box->width, 0) << picture;
                EXPECT_GT(box->height, 0) << picture;  // found and read
            }
        }
        html_test::keepRender(view->renderPage(), std::string("page-") + name);
    }
}

// Pages, style sheets and pictures are read from the built-in archive as well, names in any case.
TEST_F(ShippedPageTest, PagesShowStraightFromTheArchive) {
    ASSERT_TRUE(view->showFile(platform::ArchivePrefix + "lektionohnetext.HTML"));
    const auto logo = view->elementBox("#logo");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width, 405);
    EXPECT_EQ(logo->height, 72);
    // The style sheet came along: it draws the line above the description.
    const auto description = view->elementBox("#description");
    ASSERT_TRUE(description);
    const platform::Image image = view->renderVisible();
    EXPECT_EQ(image.at(description->x + 100, description->y) & 0xFFFFFF, 0x2F7F8Fu);
}

std::vector<std::string> contentsLinks(const std::string& text) {
    std::vector<std::string> anchors;
    const std::regex link(R"re(<li><a href="#([^"]+)">)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it)
        anchors.push_back((*it)[1].str());
    return anchors;
}

TEST_F(ShippedPageTest, ManualContentsLeadToEverySection) {
    const std::vector<std::string> sections = {"start", "practise", "keys",   "midi",      "adjustment",
                                               "marks", "score",    "editors", "listening", "settings"};
    for (const char* name : {"anleitung.html.en", "anleitung.html.de"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(contentsLinks(html_test::readBytes(DataDir / name)), sections);
        ASSERT_TRUE(view->showFile(folder.file(name)));
        int lastTop = 0;
        for (const std::string& id : sections) {
            const auto heading = view->elementBox("#" + id);
            ASSERT_TRUE(heading) << id;
            EXPECT_GT(heading->y, lastTop) << id;  // in the order of the contents
            lastTop = heading->y;
        }
        // Clicking an entry of the contents scrolls to its section.
        for (const char* id : {"listening", "keys"}) {
            view->scrollTo(0);
            const auto entry = view->elementBox(std::string("a[href=\"#") + id + "\"]");
            ASSERT_TRUE(entry) << id;
            view->clickAt(entry->x + 2, entry->y + entry->height / 2);
            EXPECT_EQ(view->scrollY(), std::min(view->elementBox(std::string("#") + id)->y,
                                                view->pageHeight() - view->visibleHeight()))
                << id;
            EXPECT_GT(view->scrollY(), 0) << id;
        }
    }
}

}  // namespace
