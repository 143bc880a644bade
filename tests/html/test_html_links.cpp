// Where links and resource references of local pages lead.
#include <gtest/gtest.h>

#include "platform/files/archive.h"
#include "platform/html/internal/html_links.h"

using platform::HtmlLink;

namespace {

// One expected result per href: path is checked only for Page links and anchor only for links
// other than None, so unused fields stay empty strings.
struct LinkCase {
    const char* href;
    HtmlLink::Kind kind;
    const char* path;
    const char* anchor;
};

// Relative hrefs resolve against the page's folder /data/pages, and ".." never climbs above "/":
// "../../../../up.html" goes /data, then /, then stays at /, giving /up.html. Queries are dropped
// and %20 is decoded, while other schemes and "//host" links resolve to None.
TEST(HtmlLinks, LinksOfAPageOnDisk) {
    const std::string page = "/data/pages/anleitung.html";
    const LinkCase cases[] = {
        {"#keys", HtmlLink::Anchor, "", "keys"},
        {"#", HtmlLink::Anchor, "", ""},
        {"  #keys  ", HtmlLink::Anchor, "", "keys"},
        {"info.html", HtmlLink::Page, "/data/pages/info.html", ""},
        {"info.html#about", HtmlLink::Page, "/data/pages/info.html", "about"},
        {"./sub/../info.html", HtmlLink::Page, "/data/pages/info.html", ""},
        {"../other/page.html", HtmlLink::Page, "/data/other/page.html", ""},
        {"../../../../up.html", HtmlLink::Page, "/up.html", ""},
        {"/abs/page.html", HtmlLink::Page, "/abs/page.html", ""},
        {"my%20page.html?x=1", HtmlLink::Page, "/data/pages/my page.html", ""},
        {"file:///tmp/x.html#a", HtmlLink::Page, "/tmp/x.html", "a"},
        {"file://localhost/tmp/x.html", HtmlLink::Page, "/tmp/x.html", ""},
        {"https://example.com/page.html", HtmlLink::None, "", ""},
        {"HTTP://example.com/", HtmlLink::None, "", ""},
        {"//example.com/page.html", HtmlLink::None, "", ""},
        {"mailto:someone@example.com", HtmlLink::None, "", ""},
        {"javascript:alert(1)", HtmlLink::None, "", ""},
        {"", HtmlLink::None, "", ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.href);
        const HtmlLink link = platform::resolveHtmlLink(page, c.href);
        EXPECT_EQ(link.kind, c.kind);
        // An Anchor link stays on the current page, so only Page links carry a path worth
        // comparing.
        if (c.kind == HtmlLink::Page) {
            EXPECT_EQ(link.path, c.path);
        }
        // Both Anchor and Page links carry the text after "#", which may be empty, as with "#".
        if (c.kind != HtmlLink::None) {
            EXPECT_EQ(link.anchor, c.anchor);
        }
    }
}

// A page under ArchivePrefix has no folder above it, so "../" stays inside the archive instead of
// leaving it.
TEST(HtmlLinks, PagesInTheArchiveStayInTheArchive) {
    const std::string page = platform::ArchivePrefix + "info.html.en";
    const HtmlLink link = platform::resolveHtmlLink(page, "../anleitung.html.en#keys");
    EXPECT_EQ(link.kind, HtmlLink::Page);
    EXPECT_EQ(link.path, platform::ArchivePrefix + "anleitung.html.en");
    EXPECT_EQ(link.anchor, "keys");
    EXPECT_EQ(platform::resolveLocalResource(page, "logo.png"), platform::ArchivePrefix + "logo.png");
}

// A resource is found relative to the referring file, here a style sheet, and any fragment is
// stripped; remote URLs, data: URLs and blank references yield an empty path.
TEST(HtmlLinks, ResourcesAreLocalFilesOnly) {
    const std::string css = "/data/pages/css/styles.css";
    EXPECT_EQ(platform::resolveLocalResource(css, "../pictures/back.png"), "/data/pages/pictures/back.png");
    EXPECT_EQ(platform::resolveLocalResource(css, "back.png#frag"), "/data/pages/css/back.png");
    EXPECT_EQ(platform::resolveLocalResource(css, "http://example.com/back.png"), "");
    EXPECT_EQ(platform::resolveLocalResource(css, "data:image/png;base64,AAAA"), "");
    EXPECT_EQ(platform::resolveLocalResource(css, "   "), "");
}

}  // namespace
