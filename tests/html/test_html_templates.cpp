// The page templates: what they hold, and where the view places their items once they are filled.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>

#include "html_test_support.h"
#include "platform/html/html_view.h"

namespace {

using html_test::DataDir;
using html_test::ScratchFolder;
using platform::HtmlView;

// Splits the text at each '\n' and drops the separators; a last line without a newline is still
// kept, and an empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Every "{" of a template starts a placeholder, never as the first character of its line, and
// every placeholder is used once; the templates are plain ASCII, so reading them as UTF-8 and
// writing them one byte per character changes nothing.
TEST(HtmlTemplates, HoldTheirPlaceholdersAndNoOtherBraces) {
    // Each template with the placeholders it must hold, listed top to bottom; found is compared
    // with this whole vector, so the order and the count of placeholders both matter.
    const std::pair<const char*, std::vector<std::string>> templates[] = {
        {"LektionHtml.vorl", {"{001}", "{002}"}},
        {"LektionHtmlBreit.vorl", {"{001}", "{002}"}},
        {"Bewertung.vorl", {"{001}", "{002}", "{003}", "{004}"}},
    };
    for (const auto& [name, placeholders] : templates) {
        SCOPED_TRACE(name);
        const std::string text = html_test::readBytes(DataDir / name);
        // An empty read would let every later check pass with nothing to check, so the test ends
        // here.
        ASSERT_FALSE(text.empty());
        // Each byte must be below 0x80; that is what makes reading as UTF-8 and writing one byte
        // per character give the same text.
        for (unsigned char c : text) EXPECT_LT(c, 0x80);
        std::vector<std::string> found;
        // The brace checks run on the text after platform::localize, not on the raw bytes read
        // above.
        for (const std::string& line : lines(platform::localize(text))) {
            const size_t brace = line.find('{');
            if (brace == std::string::npos) continue;
            EXPECT_GT(brace, 0u) << line;
            // A second '{' after the first on the same line fails, so each line can hold at most
            // one placeholder.
            EXPECT_EQ(line.find('{', brace + 1), std::string::npos) << line;
            // Keeps five characters from the brace, the length of "{001}"; a stray brace with
            // other text after it shows up as a mismatch at the comparison below.
            found.push_back(line.substr(brace, 5));
        }
        EXPECT_EQ(found, placeholders);
    }
    // In the lesson templates each placeholder stands alone on its line after one blank.
    for (const char* name : {"LektionHtml.vorl", "LektionHtmlBreit.vorl"}) {
        const std::vector<std::string> all = lines(html_test::readBytes(DataDir / name));
        // Matching the whole line " {001}" means one space, the placeholder and nothing after it,
        // and a count of 1 means it occurs only once; these lines are read without localize.
        EXPECT_EQ(std::count(all.begin(), all.end(), " {001}"), 1) << name;
        EXPECT_EQ(std::count(all.begin(), all.end(), " {002}"), 1) << name;
    }
}

TEST(HtmlTemplates, LessonTemplatesDifferOnlyInTheDescriptionWidth) {
    const std::vector<std::string> narrow = lines(html_test::readBytes(DataDir / "LektionHtml.vorl"));
    const std::vector<std::string> wide = lines(html_test::readBytes(DataDir / "LektionHtmlBreit.vorl"));
    // Equal line counts let the two files be compared line by line at the same index.
    ASSERT_EQ(narrow.size(), wide.size());
    int differing = 0;
    for (size_t i = 0; i < narrow.size(); ++i) {
        if (narrow[i] == wide[i]) continue;
        ++differing;
        // Any line that differs must be the narrow template's 360px width rule.
        EXPECT_NE(narrow[i].find("width: 360px"), std::string::npos);
        // Putting 560px in place of 360px must give the wide line exactly, so nothing else on that
        // line may differ.
        EXPECT_EQ(std::regex_replace(narrow[i], std::regex("width: 360px"), "width: 560px"), wide[i]);
    }
    // Exactly one differing line: identical templates (0) or a second changed line both fail.
    EXPECT_EQ(differing, 1);
}

// Expected top-left corner and width of one element in page pixels; a width of -1 skips only the
// width check, while the position and a positive height are still checked.
struct Placed {
    const char* selector;
    int x, y, width;  // width -1: any
};

class FilledTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        html_test::startPlatform();
        // The stylesheet and the two pictures are put in the same scratch folder that the filled
        // pages are written to.
        folder.copyFromData({"styles.css", "logo.png", "metronom.png"});
    }
    // release() gives up the unique_ptr's ownership, so the view is freed only through
    // platform::freeGadget.
    void TearDown() override { platform::freeGadget(view.release()); }

    // The page in a view of the size the program shows it in.
    void show(const std::string& page, int width, int height) {
        // Each call creates a new view at (5, 5) with no parent and puts it in place of any
        // earlier one.
        view.reset(platform::createHtmlView(5, 5, width, height, nullptr));
        ASSERT_TRUE(view->showFile(folder.file(page)));
    }
    void expectPlaced(const std::vector<Placed>& items) {
        for (const Placed& item : items) {
            SCOPED_TRACE(item.selector);
            const auto box = view->elementBox(item.selector);
            // If a selector matches nothing, the remaining items of the list are not checked.
            ASSERT_TRUE(box);
            EXPECT_EQ(box->x, item.x);
            EXPECT_EQ(box->y, item.y);
            if (item.width >= 0) {
                EXPECT_EQ(box->width, item.width);
            }
            // A positive height shows that the element was laid out with content, whatever its
            // width.
            EXPECT_GT(box->height, 0);
        }
    }
    // Pixels of the rendered page that are not white, inside an element's box.
    int inkIn(const platform::Image& image, const std::string& selector) {
        const auto box = view->elementBox(selector);
        int ink = 0;
        // The loops are clipped to the image, so a box reaching past the rendered page counts only
        // where they overlap; masking with 0xFFFFFF ignores the top byte of each pixel.
        for (int y = box->y; y < std::min(image.height, box->y + box->height); ++y)
            for (int x = box->x; x < std::min(image.width, box->x + box->width); ++x)
                ink += (image.at(x, y) & 0xFFFFFF) != 0xFFFFFF;
        // For example, a 10 by 10 box holding 30 non-white pixels returns 30.
        return ink;
    }

    ScratchFolder folder{"templates"};
    std::unique_ptr<HtmlView> view;
};

const char* const SampleName = "04 Achtel 4-4";
// The description carries markup, entities and line breaks, so the filled page puts HTML into the
// placeholder; "tap every note" from it is looked for in the page text below.
const char* const SampleDescription =
    "Eighth notes in 4/4: <b>count</b> &quot;1 and 2 and&quot; and tap every note.<br><br> "
    "Start slowly; the exercise moves on once your taps are steady.";

TEST_F(FilledTemplateTest, LessonPagesPlaceEveryItemWhereTheTemplateSays) {
    struct Case {
        const char* templ;
        int viewWidth;  // the lesson browser's preview, the info window
        int descriptionWidth;
    };
    // Each template paired with its view width and the description width it must produce; in both
    // cases the view is 70 pixels wider than the description (430 − 360, 630 − 560).
    for (const Case& c : {Case{"LektionHtml.vorl", 430, 360}, Case{"LektionHtmlBreit.vorl", 630, 560}}) {
        SCOPED_TRACE(c.templ);
        // Replaces {001} with the name and {002} with the description and writes the result as
        // Lektion.html; the second case overwrites the file of the first.
        html_test::writeFilledTemplate(folder, c.templ, "Lektion.html", {{"{001}", SampleName}, {"{002}", SampleDescription}});
        show("Lektion.html", c.viewWidth, 390);
        // Apart from the description's width, the expected positions are the same for both
        // templates.
        expectPlaced({
            {"#logo", 0, 0, 405},
            {"#metronom", 10, 80, 80},
            {"#label-name", 120, 80, 200},
            {"#name", 120, 105, -1},
            {"#label-description", 130, 172, 200},
            {"#description", 20, 210, c.descriptionWidth},
        });
        // The pictures keep their proportions: the banner ends above the metronome, which ends
        // above the description.
        EXPECT_LE(view->elementBox("#logo")->height, 80);
        // The metronome starts at y 80 and the description at y 210, so the metronome may be at
        // most 130 pixels tall.
        EXPECT_LE(80 + view->elementBox("#metronom")->height, 210);
        // value_or("") turns a missing element into a failed comparison rather than reading an
        // empty optional.
        EXPECT_EQ(view->elementText("#label-name").value_or(""), "Exercise:");
        EXPECT_NE(view->elementText("#name").value_or("").find(SampleName), std::string::npos);
        EXPECT_NE(view->elementText("#description").value_or("").find("tap every note"), std::string::npos);
        // Everything fits the view's width.
        EXPECT_LE(view->pageWidth(), view->visibleWidth());
        const platform::Image image = view->renderPage();
        // The kept picture is named lesson-narrow or lesson-wide, chosen by the expected
        // description width.
        html_test::keepRender(image, std::string("lesson-") + (c.descriptionWidth == 360 ? "narrow" : "wide"));
        // More than 50 non-white pixels inside a box show that something was really drawn there;
        // #label-description is not checked this way.
        for (const char* item : {"#logo", "#metronom", "#label-name", "#name", "#description"})
            EXPECT_GT(inkIn(image, item), 50) << item;
    }
}

TEST_F(FilledTemplateTest, ALongDescriptionScrollsDownButNeverSideways) {
    std::string description;
    // Forty lines, each ending in <br>, make the description far taller than the 390-pixel view.
    for (int i = 0; i < 40; ++i) description += "A long description, line " + std::to_string(i) + ".<br>";
    for (const auto& [templ, viewWidth] : {std::pair{"LektionHtml.vorl", 430}, std::pair{"LektionHtmlBreit.vorl", 630}}) {
        SCOPED_TRACE(templ);
        html_test::writeFilledTemplate(folder, templ, "Lektion.html", {{"{001}", SampleName}, {"{002}", description}});
        show("Lektion.html", viewWidth, 390);
        const auto box = view->elementBox("#description");
        // The page's height reaches at least to the bottom of the description box.
        EXPECT_GE(view->pageHeight(), box->y + box->height);
        EXPECT_GT(view->pageHeight(), view->visibleHeight());
        EXPECT_LE(view->pageWidth(), view->visibleWidth());  // room for the scroll bar
        // Scrolling far past the end must stop at the last offset, pageHeight − visibleHeight.
        view->scrollTo(100000);
        EXPECT_EQ(view->scrollY(), view->pageHeight() - view->visibleHeight());
    }
}

TEST_F(FilledTemplateTest, ResultPagePlacesItsItemsAndShowsTheGradeWord) {
    // Values as the program writes them; the grade word's "ü" becomes one byte in the page.
    html_test::writeFilledTemplate(folder, "Bewertung.vorl", "Bewertung.html",
                                   {{"{001}", SampleName}, {"{002}", "12"}, {"{003}", "017%"}, {"{004}", "Ungen\xC3\xBCgend"}});
    // Same view size as the wide lesson page.
    show("Bewertung.html", 630, 390);
    // On this page the metronome sits at x 30, not at x 10 as on the lesson pages.
    expectPlaced({
        {"#logo", 0, 0, 405},
        {"#metronom", 30, 80, 80},
        {"#ergebnis", 230, 100, -1},
        {"#werte", 230, 140, -1},
    });
    EXPECT_EQ(view->elementText("#ergebnis").value_or(""), "Ergebniss: ");
    const std::string values = view->elementText("#werte").value_or("");
    // Each value must appear together with its label; the lesson part ends with a full stop after
    // the name.
    for (const char* part : {"Lektion: 04 Achtel 4-4.", "erarbeitete Takte: 12", "erreichte Leistung: 017%",
                             "Bewertung: Ungen\xC3\xBCgend"})
        EXPECT_NE(values.find(part), std::string::npos) << part;
    EXPECT_LE(view->pageWidth(), view->visibleWidth());
    const platform::Image image = view->renderPage();
    html_test::keepRender(image, "result");
    for (const char* item : {"#logo", "#metronom", "#ergebnis", "#werte"}) EXPECT_GT(inkIn(image, item), 50) << item;
}

}  // namespace
