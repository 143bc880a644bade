// The default look of HTML elements, applied before a page's own styles.
#include "platform/html/internal/html_container.h"

namespace platform {

// The default rules for every page, loaded once as the master style sheet of the shared litehtml
// context by htmlContext, so a page's own styles override them. Sizes in em follow the 16px set on
// html: h1 at 2em is 32px tall text with 0.67em (about 21px) above and below. Nested lists step
// their marker from disc to circle to square. Tables keep separate borders 2px apart. Only an <a>
// that has an href gets the blue underline and the pointer cursor, and any element with a hidden
// attribute is not laid out.
const char* const HtmlMasterCss = R"CSS(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset,
h1, h2, h3, h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer,
nav, section, article, aside, main, figure, figcaption { display: block; }
head, script, style, title, meta, link, base, noscript, template, area, param { display: none; }
[hidden] { display: none; }

html { position: relative; font-family: serif; font-size: 16px; color: #000000; }
body { margin: 8px; line-height: normal; }

h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 0.83em 0; font-weight: bold; }
h4 { font-size: 1em; margin: 1.12em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: 0.75em; margin: 1.67em 0; font-weight: bold; }
p, blockquote, ul, ol, dl, dir, menu, fieldset, form, figure { margin: 1em 0; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
address, cite, em, i, var, dfn { font-style: italic; }
b, strong, th { font-weight: bold; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; margin: 1em 0; }
nobr { white-space: nowrap; }
br { display: inline-block; }
br[clear="all"] { clear: both; }
br[clear="left"] { clear: left; }
br[clear="right"] { clear: right; }
big { font-size: 1.17em; }
small, sub, sup { font-size: 0.83em; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
center { text-align: center; }
hr { border: 1px inset #a0a0a0; margin: 0.5em 0; height: 0; }

ol, ul, dir, menu { padding-left: 40px; }
li { display: list-item; }
ul, dir, menu { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul ul, ol ul ul, ul ol ul, ol ol ul { list-style-type: square; }
ol ul, ul ol, ul ul, ol ol { margin-top: 0; margin-bottom: 0; }

table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
colgroup { display: table-column-group; }
col { display: table-column; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }

a[href] { color: #0000ee; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
)CSS";

}  // namespace platform
