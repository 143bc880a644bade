// Drawing pages with QPainter for litehtml: fonts, text, pictures, backgrounds, borders and list
// markers. Pictures and style sheets are read from local files (disk or the built-in archive).
#include "platform/html/internal/html_container.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include <algorithm>
#include <climits>

#include "platform/files/files.h"
#include "platform/html/internal/html_fonts.h"
#include "platform/html/internal/html_links.h"
#include "platform/program/qt_text.h"
#include "platform/files/text_codec.h"

namespace platform {
namespace {

// A font of a page. Its lines (underline, strike-out, overline) are drawn by us, under blanks as
// well as under words, so a link's underline has no gaps.
struct HtmlFont {
    // The metrics are built once from the font. decoration holds litehtml's underline,
    // line-through and overline bits.
    HtmlFont(const QFont& f, unsigned int lines) : font(f), metrics(f), decoration(lines) {}
    QFont font;
    QFontMetrics metrics;
    unsigned int decoration;
};

// litehtml's handles are raw pointers: hdc is the QPainter passed to the page's drawing, and hFont
// is the HtmlFont made by create_font.
QPainter* painterOf(litehtml::uint_ptr hdc) { return reinterpret_cast<QPainter*>(hdc); }
HtmlFont* fontOf(litehtml::uint_ptr hFont) { return reinterpret_cast<HtmlFont*>(hFont); }

QColor colorOf(const litehtml::web_color& c) { return QColor(c.red, c.green, c.blue, c.alpha); }

QRectF rectOf(const litehtml::position& p) { return QRectF(p.x, p.y, p.width, p.height); }

// True when any corner has a positive horizontal or vertical radius.
bool hasRadius(const litehtml::border_radiuses& r) {
    return r.top_left_x > 0 || r.top_left_y > 0 || r.top_right_x > 0 || r.top_right_y > 0 ||
           r.bottom_right_x > 0 || r.bottom_right_y > 0 || r.bottom_left_x > 0 || r.bottom_left_y > 0;
}

// A rectangle with its own elliptic radius at each corner.
QPainterPath roundedPath(const QRectF& r, const litehtml::border_radiuses& rad) {
    // The path runs clockwise from the top edge. Each corner becomes an elliptic arc only when
    // both its radii are positive, otherwise it stays square. For a 100x50 rectangle with a
    // top-right radius of 10, the arc's box spans x 80..100 and y 0..20, and it sweeps from the
    // top to the right side.
    QPainterPath path;
    const qreal l = r.left(), t = r.top(), ri = r.right(), b = r.bottom();
    path.moveTo(l + rad.top_left_x, t);
    path.lineTo(ri - rad.top_right_x, t);
    if (rad.top_right_x > 0 && rad.top_right_y > 0)
        path.arcTo(ri - 2 * rad.top_right_x, t, 2 * rad.top_right_x, 2 * rad.top_right_y, 90, -90);
    path.lineTo(ri, b - rad.bottom_right_y);
    if (rad.bottom_right_x > 0 && rad.bottom_right_y > 0)
        path.arcTo(ri - 2 * rad.bottom_right_x, b - 2 * rad.bottom_right_y, 2 * rad.bottom_right_x,
                   2 * rad.bottom_right_y, 0, -90);
    path.lineTo(l + rad.bottom_left_x, b);
    if (rad.bottom_left_x > 0 && rad.bottom_left_y > 0)
        path.arcTo(l, b - 2 * rad.bottom_left_y, 2 * rad.bottom_left_x, 2 * rad.bottom_left_y, 270, -90);
    path.lineTo(l, t + rad.top_left_y);
    if (rad.top_left_x > 0 && rad.top_left_y > 0)
        path.arcTo(l, t, 2 * rad.top_left_x, 2 * rad.top_left_y, 180, -90);
    path.closeSubpath();
    return path;
}

enum class Side { Top, Right, Bottom, Left };

// The part of one border side that lies between the fractions from and to of its width, measured
// from the outer edge; the corners are mitred.
QPolygonF sideBand(Side side, const QRectF& box, const litehtml::borders& b, qreal from, qreal to) {
    // Each band is a trapezoid whose ends slant toward the inner corner by the neighbouring sides'
    // widths. Example: the top side from 0 to 1, with left width 2 and top width 4, runs from the
    // outer corner (x, y) to the inner corner (x + 2, y + 4).
    const qreal x = box.left(), y = box.top(), r = box.right(), bo = box.bottom();
    const qreal lw = b.left.width, tw = b.top.width, rw = b.right.width, bw = b.bottom.width;
    switch (side) {
    case Side::Top:
        return QPolygonF({QPointF(x + from * lw, y + from * tw), QPointF(r - from * rw, y + from * tw),
                          QPointF(r - to * rw, y + to * tw), QPointF(x + to * lw, y + to * tw)});
    case Side::Bottom:
        return QPolygonF({QPointF(x + from * lw, bo - from * bw), QPointF(r - from * rw, bo - from * bw),
                          QPointF(r - to * rw, bo - to * bw), QPointF(x + to * lw, bo - to * bw)});
    case Side::Left:
        return QPolygonF({QPointF(x + from * lw, y + from * tw), QPointF(x + to * lw, y + to * tw),
                          QPointF(x + to * lw, bo - to * bw), QPointF(x + from * lw, bo - from * bw)});
    case Side::Right:
        return QPolygonF({QPointF(r - from * rw, y + from * tw), QPointF(r - to * rw, y + to * tw),
                          QPointF(r - to * rw, bo - to * bw), QPointF(r - from * rw, bo - from * bw)});
    }
    return {};
}

void drawSide(QPainter& p, Side side, const QRectF& box, const litehtml::borders& b) {
    const litehtml::border& s = side == Side::Top ? b.top : side == Side::Right ? b.right
                              : side == Side::Bottom ? b.bottom : b.left;
    // A zero width, none or hidden draws nothing.
    if (s.width <= 0 || s.style == litehtml::border_style_none || s.style == litehtml::border_style_hidden) return;
    const QColor color = colorOf(s.color);
    const bool topLeft = side == Side::Top || side == Side::Left;
    p.setPen(Qt::NoPen);
    switch (s.style) {
    case litehtml::border_style_dotted:
    case litehtml::border_style_dashed: {
        // A line along the middle of the side.
        const qreal half = s.width / 2.0;
        QLineF line;
        if (side == Side::Top) line = QLineF(box.left(), box.top() + half, box.right(), box.top() + half);
        if (side == Side::Bottom) line = QLineF(box.left(), box.bottom() - half, box.right(), box.bottom() - half);
        if (side == Side::Left) line = QLineF(box.left() + half, box.top(), box.left() + half, box.bottom());
        if (side == Side::Right) line = QLineF(box.right() - half, box.top(), box.right() - half, box.bottom());
        QPen pen(color, s.width, s.style == litehtml::border_style_dotted ? Qt::DotLine : Qt::DashLine, Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(line);
        return;
    }
    case litehtml::border_style_double:
        p.setBrush(color);
        // A double border draws the outer and the inner third of the width, leaving the middle
        // third empty.
        p.drawPolygon(sideBand(side, box, b, 0, 1.0 / 3));
        p.drawPolygon(sideBand(side, box, b, 2.0 / 3, 1));
        return;
    case litehtml::border_style_inset:
    case litehtml::border_style_outset: {
        // Inset darkens the top and left and lightens the bottom and right; outset does the
        // reverse.
        const bool dark = (s.style == litehtml::border_style_inset) == topLeft;
        p.setBrush(dark ? color.darker(150) : color.lighter(130));
        p.drawPolygon(sideBand(side, box, b, 0, 1));
        return;
    }
    case litehtml::border_style_groove:
    case litehtml::border_style_ridge: {
        // Groove has a dark outer half and a light inner half on the top and left, reversed on the
        // bottom and right; ridge is the opposite.
        const bool outerDark = (s.style == litehtml::border_style_groove) == topLeft;
        p.setBrush(outerDark ? color.darker(150) : color.lighter(130));
        p.drawPolygon(sideBand(side, box, b, 0, 0.5));
        p.setBrush(outerDark ? color.lighter(130) : color.darker(150));
        p.drawPolygon(sideBand(side, box, b, 0.5, 1));
        return;
    }
    // Solid and any other style fill the whole band.
    default:
        p.setBrush(color);
        p.drawPolygon(sideBand(side, box, b, 0, 1));
        return;
    }
}

// Numbering text of an ordered list item: "3.", "c.", "iv.".
std::string markerText(litehtml::list_style_type type, int index) {
    // Greedy subtraction over the table: 14 gives "x" then "iv", so "xiv". Zero or a negative
    // index gives an empty string. Capitals come from shifting each ASCII letter.
    auto roman = [](int n, bool upper) {
        static const std::pair<int, const char*> table[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                            {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                            {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                            {1, "i"}};
        std::string out;
        for (const auto& [value, text] : table)
            while (n >= value) {
                out += text;
                n -= value;
            }
        if (upper)
            for (char& c : out) c = char(c - 'a' + 'A');
        return out;
    };
    // Base 26 with no zero digit: 1 is "a", 26 is "z" and 27 is "aa". Trace for 28: n = 27 gives
    // 'b' and n = 1, then n = 0 gives 'a', so "ab".
    auto alpha = [](int n, char first) {
        std::string out;
        while (n > 0) {
            --n;
            out.insert(out.begin(), char(first + n % 26));
            n /= 26;
        }
        return out;
    };
    switch (type) {
    case litehtml::list_style_type_lower_alpha:
    case litehtml::list_style_type_lower_latin:
        return alpha(index, 'a') + ".";
    case litehtml::list_style_type_upper_alpha:
    case litehtml::list_style_type_upper_latin:
        return alpha(index, 'A') + ".";
    case litehtml::list_style_type_lower_roman:
        return roman(index, false) + ".";
    case litehtml::list_style_type_upper_roman:
        return roman(index, true) + ".";
    case litehtml::list_style_type_decimal_leading_zero:
        // Indices below 10 get a leading zero: 7 gives "07.".
        return std::string(index < 10 ? "0" : "") + std::to_string(index) + ".";
    default:
        return std::to_string(index) + ".";
    }
}

}  // namespace

HtmlContainer::~HtmlContainer() = default;

// The base URL and caption belong to the previous page, so they are cleared for the new one.
void HtmlContainer::setPagePath(const std::string& path) {
    pagePath_ = path;
    baseUrl_.clear();
    caption_.clear();
}

void HtmlContainer::setViewport(int width, int height) {
    viewWidth_ = width;
    viewHeight_ = height;
}

// The swap leaves clickedLink_ empty, so each click is reported once.
std::string HtmlContainer::takeClickedLink() {
    std::string link;
    link.swap(clickedLink_);
    return link;
}

// The CSS family list is mapped through htmlFontFamilies. The pixel size is at least 1, and the
// weight is clamped to 100..900 as QFont::Weight expects. draw_spaces is set for italic or
// decorated text, so litehtml passes blanks to draw_text and their lines are drawn too. The
// returned handle is freed by delete_font.
litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
    QFont font;
    QStringList families;
    for (const std::string& name : htmlFontFamilies(faceName ? faceName : "")) families << toQt(name);
    if (!families.isEmpty()) font.setFamilies(families);
    font.setPixelSize(std::max(1, size));
    font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    font.setItalic(italic == litehtml::fontStyleItalic);
    auto* f = new HtmlFont(font, decoration);
    if (fm) {
        fm->ascent = f->metrics.ascent();
        fm->descent = f->metrics.descent();
        fm->height = fm->ascent + fm->descent;
        fm->x_height = f->metrics.xHeight();
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    }
    return reinterpret_cast<litehtml::uint_ptr>(f);
}

void HtmlContainer::delete_font(litehtml::uint_ptr hFont) { delete fontOf(hFont); }

// A missing font or text measures 0. The text is taken as UTF-8.
int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    const HtmlFont* f = fontOf(hFont);
    if (!f || !text) return 0;
    return f->metrics.horizontalAdvance(QString::fromUtf8(text));
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                              litehtml::web_color color, const litehtml::position& pos) {
    // pos.y is the top of the text box, so the baseline lies one ascent below it. save and restore
    // keep the clip, font and pen from reaching later drawing. Each line is as wide as the text
    // and at least 1 pixel thick, and an underline sits at least 1 pixel below the baseline.
    QPainter* p = painterOf(hdc);
    const HtmlFont* f = fontOf(hFont);
    if (!p || !f || !text) return;
    p->save();
    applyClip(*p);
    p->setFont(f->font);
    p->setPen(colorOf(color));
    const QString t = QString::fromUtf8(text);
    const int baseline = pos.y + f->metrics.ascent();
    p->drawText(QPointF(pos.x, baseline), t);
    if (f->decoration) {
        const int width = f->metrics.horizontalAdvance(t), thick = std::max(1, f->metrics.lineWidth());
        auto line = [&](int y) { p->fillRect(QRect(pos.x, y, width, thick), colorOf(color)); };
        if (f->decoration & litehtml::font_decoration_underline) line(baseline + std::max(1, f->metrics.underlinePos()));
        if (f->decoration & litehtml::font_decoration_linethrough) line(baseline - f->metrics.strikeOutPos());
        if (f->decoration & litehtml::font_decoration_overline) line(baseline - f->metrics.overlinePos());
    }
    p->restore();
}

// Adding 36, half of 72, rounds to the nearest pixel: 10 pt gives (960 + 36) / 72 = 13.
int HtmlContainer::pt_to_px(int pt) const { return (pt * 96 + 36) / 72; }  // 96 pixels to the inch

int HtmlContainer::get_default_font_size() const { return 16; }

const litehtml::tchar_t* HtmlContainer::get_default_font_name() const { return HtmlDefaultFontFamily.c_str(); }

// A marker picture is drawn when it loads. A picture that cannot be loaded falls back to the
// marker's shape or text.
void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    QPainter* p = painterOf(hdc);
    if (!p) return;
    p->save();
    applyClip(*p);
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF box = rectOf(marker.pos);
    const QColor color = colorOf(marker.color);
    if (!marker.image.empty()) {
        const QImage& picture = image(marker.image.c_str(), marker.baseurl);
        if (!picture.isNull()) {
            p->drawImage(QPointF(box.left(), box.top()), picture);
            p->restore();
            return;
        }
    }
    switch (marker.marker_type) {
    case litehtml::list_style_type_none:
        break;
    case litehtml::list_style_type_circle:
        p->setPen(QPen(color, 1));
        p->setBrush(Qt::NoBrush);
        // Inset by half a pixel so the 1-pixel pen stays inside the marker box.
        p->drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case litehtml::list_style_type_disc:
        p->setPen(Qt::NoPen);
        p->setBrush(color);
        p->drawEllipse(box);
        break;
    case litehtml::list_style_type_square:
        p->setPen(Qt::NoPen);
        p->fillRect(box, color);
        break;
    default:
        if (const HtmlFont* f = fontOf(marker.font)) {
            // (litehtml draws the numbers of ordered lists itself; this serves any other marker.)
            const QString text = toQt(markerText(marker.marker_type, marker.index));
            p->setFont(f->font);
            p->setPen(color);
            // The text is centred vertically on the box and aligned to its right edge.
            const qreal baseline = box.center().y() + (f->metrics.ascent() - f->metrics.descent()) / 2.0;
            p->drawText(QPointF(box.right() - f->metrics.horizontalAdvance(text), baseline), text);
        }
        break;
    }
    p->restore();
}

// The base comes first from the call's base URL, resolved against the page, then from the <base>
// URL, then from the page path itself.
std::string HtmlContainer::resolve(const char* ref, const char* baseurl) const {
    // A base (a style sheet's path, a <base> folder) may itself be relative to the page.
    std::string base = baseurl && *baseurl ? resolveLocalResource(pagePath_, baseurl) : baseUrl_;
    if (base.empty()) base = pagePath_;
    return resolveLocalResource(base, ref ? ref : "");
}

// Pictures are cached by resolved path, and a picture that failed to load is cached as a null
// image, so its file is not read again. An empty path returns the static null image.
const QImage& HtmlContainer::image(const char* src, const char* baseurl) {
    static const QImage none;
    const std::string path = resolve(src, baseurl);
    if (path.empty()) return none;
    auto found = images_.find(path);
    if (found != images_.end()) return found->second;
    QImage picture;
    std::string bytes;
    if (readFileBytes(path, bytes))
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
    return images_.emplace(path, picture).first->second;
}

// Only fills the cache; the flag is not used.
void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    image(src, baseurl);
}

// A missing picture is null and so measures 0 by 0.
void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
    const QImage& picture = image(src, baseurl);
    sz.width = picture.width();
    sz.height = picture.height();
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    QPainter* p = painterOf(hdc);
    if (!p) return;
    p->save();
    applyClip(*p);
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF clip = rectOf(bg.clip_box);
    if (bg.color.alpha > 0) {
        // A background colour on the root fills the painter's whole window. Rounded corners are
        // filled within the border box, otherwise the clip box is filled.
        if (bg.is_root) p->fillRect(p->window(), colorOf(bg.color));  // the whole canvas, as browsers do
        else if (hasRadius(bg.border_radius)) p->fillPath(roundedPath(rectOf(bg.border_box), bg.border_radius), colorOf(bg.color));
        else p->fillRect(clip, colorOf(bg.color));
    }
    const QImage& source = bg.image.empty() ? QImage() : image(bg.image.c_str(), bg.baseurl.c_str());
    if (!source.isNull() && clip.width() > 0 && clip.height() > 0) {
        // A size given by the style wins over the picture's own size on each axis.
        const int w = bg.image_size.width > 0 ? bg.image_size.width : source.width();
        const int h = bg.image_size.height > 0 ? bg.image_size.height : source.height();
        if (hasRadius(bg.border_radius)) p->setClipPath(roundedPath(rectOf(bg.border_box), bg.border_radius), Qt::IntersectClip);
        p->setClipRect(clip, Qt::IntersectClip);
        const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
        const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
        // On a repeating axis the start moves back by whole tiles until it is at or before the
        // clip edge, so tiles cover the box from its edge: position 50, tile 40 and clip left 0
        // give a start of -30. A non-repeating axis draws one tile at the position.
        int startX = bg.position_x, startY = bg.position_y;
        if (repeatX)
            while (startX > clip.left()) startX -= w;
        if (repeatY)
            while (startY > clip.top()) startY -= h;
        for (int y = startY; y < clip.bottom(); y += h) {
            for (int x = startX; x < clip.right(); x += w) {
                p->drawImage(QRectF(x, y, w, h), source);
                if (!repeatX) break;
            }
            if (!repeatY) break;
        }
    }
    p->restore();
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& draw_pos, bool) {
    QPainter* p = painterOf(hdc);
    if (!p) return;
    p->save();
    applyClip(*p);
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF box = rectOf(draw_pos);
    // sameAll holds when all four sides share the top's width and are all solid.
    const bool sameAll = borders.top.width == borders.left.width && borders.top.width == borders.right.width &&
                         borders.top.width == borders.bottom.width && borders.top.style == litehtml::border_style_solid &&
                         borders.left.style == borders.top.style && borders.right.style == borders.top.style &&
                         borders.bottom.style == borders.top.style;
    // The outer and inner outlines filled with the odd-even rule leave only the ring between them.
    // The inner radii shrink by the width, never below 0: radius 10 with width 3 gives 7.
    if (hasRadius(borders.radius) && sameAll && borders.top.width > 0) {
        // A rounded frame: the outer outline less the inner one.
        const int w = borders.top.width;
        QPainterPath frame = roundedPath(box, borders.radius);
        litehtml::border_radiuses in = borders.radius;
        auto shrink = [w](int& v) { v = std::max(0, v - w); };
        shrink(in.top_left_x), shrink(in.top_left_y), shrink(in.top_right_x), shrink(in.top_right_y);
        shrink(in.bottom_left_x), shrink(in.bottom_left_y), shrink(in.bottom_right_x), shrink(in.bottom_right_y);
        frame.addPath(roundedPath(box.adjusted(w, w, -w, -w), in));
        frame.setFillRule(Qt::OddEvenFill);
        p->fillPath(frame, colorOf(borders.top.color));
    } else {
        // Otherwise each side is drawn separately as a mitred band.
        for (Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left}) drawSide(*p, side, box, borders);
    }
    p->restore();
}

void HtmlContainer::set_caption(const litehtml::tchar_t* caption) { caption_ = caption ? caption : ""; }

// Resolved against the page path; an empty URL clears it, so resolve falls back to the page.
void HtmlContainer::set_base_url(const litehtml::tchar_t* base_url) {
    baseUrl_ = base_url && *base_url ? resolveLocalResource(pagePath_, base_url) : std::string();
}

// Link elements are not acted on; style sheets come through import_css.
void HtmlContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

// The link is only recorded here; the view takes it after mouseUp and follows it then.
void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
    clickedLink_ = url ? url : "";
}

void HtmlContainer::set_cursor(const litehtml::tchar_t* cursor) { cursor_ = cursor ? cursor : ""; }

// Capitalize uppercases a letter at the start or after whitespace and leaves every other character
// as it is. Other transforms return without converting the text.
void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    QString t = toQt(text);
    switch (tt) {
    case litehtml::text_transform_uppercase:
        t = t.toUpper();
        break;
    case litehtml::text_transform_lowercase:
        t = t.toLower();
        break;
    case litehtml::text_transform_capitalize:
        for (qsizetype i = 0; i < t.size(); ++i)
            if (t[i].isLetter() && (i == 0 || t[i - 1].isSpace())) t[i] = t[i].toUpper();
        break;
    default:
        return;
    }
    text = fromQt(t);
}

// When the sheet cannot be read, the text stays as it is. On success the base becomes the sheet's
// own path, so URLs inside it resolve relative to the sheet.
void HtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
    const std::string path = resolve(url.c_str(), baseurl.c_str());
    std::string css;
    if (path.empty() || !loadTextFile(path, css)) return;
    text = css;
    baseurl = path;
}

// An axis that is not valid is opened to plus and minus INT_MAX / 4, which keeps QRect's width
// arithmetic from overflowing. The corner radii are not used.
void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x, bool valid_y) {
    const int big = INT_MAX / 4;
    QRect r(pos.x, pos.y, pos.width, pos.height);
    if (!valid_x) r.setLeft(-big), r.setRight(big);
    if (!valid_y) r.setTop(-big), r.setBottom(big);
    clips_.push_back(r);
}

void HtmlContainer::del_clip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Every stacked clip is intersected in turn. Callers wrap this in save and restore, so the clip
// ends with the drawing call.
void HtmlContainer::applyClip(QPainter& painter) const {
    for (const QRect& r : clips_) painter.setClipRect(r, Qt::IntersectClip);
}

// The client rectangle is the viewport size given by setViewport.
void HtmlContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, viewWidth_, viewHeight_);
}

// Returns no custom element for any tag.
std::shared_ptr<litehtml::element> HtmlContainer::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                                 const std::shared_ptr<litehtml::document>&) {
    return nullptr;
}

// Reported as a screen of the view's size at 96 dots per inch, with 8 bits per colour.
void HtmlContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = viewWidth_;
    media.height = viewHeight_;
    media.device_width = viewWidth_;
    media.device_height = viewHeight_;
    media.color = 8;
    media.color_index = 256;
    media.monochrome = 0;
    media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "en";
    culture.clear();
}

}  // namespace platform
