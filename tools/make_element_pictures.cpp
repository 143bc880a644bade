// Draws the element pictures that the program's windows show: the bar editor's and the
// preselection view's button pictures, the three traffic lights of the MIDI input test and
// the main window's toolbar strip. Writes them as RGBA PNG files into the given folder.
//
// Build and run through tools/make_element_pictures.sh (needs FreeType, libpng, the Emmentaler
// music font of lilypond-fonts and the Liberation fonts). The outputs are committed in data/.
//
// Drawing: shapes are built as paths, filled by FreeType's anti-aliasing rasterizer and stroked
// by FreeType's stroker, so every edge gets exact coverage; music symbols are glyphs of
// Emmentaler found by name. Ink is never pure black, so a loader that treats black as
// transparent keeps every symbol.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Colours and paints
// ---------------------------------------------------------------------------------------------

struct Color {
    // Colour channels run from 0 to 1 and are not premultiplied; the Canvas premultiplies them
    // only when it blends, so a Color can be mixed or have its alpha swapped without touching r, g
    // or b.
    float r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied), 0 to 1
};

// Splits a 0xRRGGBB literal into channels, e.g. 0x80ff00 gives r 128/255, g 1, b 0, with the alpha
// given separately because hex codes here never carry one.
Color rgb(int hex, float alpha = 1.0f)
{
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

Color mix(Color a, Color b, float t)
{
    // Straight linear interpolation of every channel, alpha included: t 0 gives a, t 1 gives b, t
    // 0.25 between alpha 0.55 and 0 gives 0.4125.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color withAlpha(Color c, float alpha)
{
    // Only the alpha changes, so a glow can fade out in the lamp's own hue instead of fading
    // towards black.
    c.a = alpha;
    return c;
}

using Paint = std::function<Color(double x, double y)>;

Paint solid(Color c)
{
    // Ignores the sample point; every pixel of the shape gets the same colour.
    return [c](double, double) { return c; };
}

struct Stop {
    // Position along the gradient, 0 at its start and 1 at its end; stops must be in ascending
    // order for colorAt's search to work.
    float at;
    Color color;
};

Color colorAt(const std::vector<Stop>& stops, double t)
{
    // Before the first stop the first colour holds, so stops such as {0.55, c} leave everything
    // nearer than 0.55 in plain c.
    if (t <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        // The first stop at or beyond t bounds the segment, so t lies between stops[i - 1] and
        // stops[i].
        if (t <= stops[i].at) {
            const double span = stops[i].at - stops[i - 1].at;
            // A zero-length segment (two stops at the same position) jumps to the later colour
            // instead of dividing by zero; e.g. stops at 0.55 and 1 with t 0.775 give the halfway
            // mix.
            return mix(stops[i - 1].color, stops[i].color, span > 0 ? float((t - stops[i - 1].at) / span) : 1.0f);
        }
    }
    // Past the last stop its colour holds, which radial paints rely on beyond their radius.
    return stops.back().color;
}

// Colour changing along the line from (x0, y0) to (x1, y1).
Paint linear(double x0, double y0, double x1, double y1, std::vector<Stop> stops)
{
    // len2 is the squared length of the gradient line; dividing the dot product by it projects a
    // point onto the line as a fraction.
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    // E.g. from (0, 8) to (0, 44): a pixel at y 26 gives (26 - 8) * 36 / 1296 = 0.5, whatever its
    // x, so vertical gradients are written with both x equal.
    return [=](double x, double y) { return colorAt(stops, ((x - x0) * dx + (y - y0) * dy) / len2); };
}

// Colour changing with the distance from (cx, cy), radius r at the last stop.
Paint radial(double cx, double cy, double r, std::vector<Stop> stops)
{
    // Distance from the centre in units of r: with r 17, a pixel 8.5 away samples the stops at
    // 0.5.
    return [=](double x, double y) { return colorAt(stops, std::hypot(x - cx, y - cy) / r); };
}

// ---------------------------------------------------------------------------------------------
// Paths (y grows downwards, in pixels)
// ---------------------------------------------------------------------------------------------

struct Point {
    // Pixel coordinates with y growing downwards, as everywhere in the drawing code.
    double x, y;
};

struct Affine {
    // The six coefficients form the 2D matrix [a c e; b d f], laid out like SVG and canvas
    // transforms.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // Only e and f are set, so the point is moved and not scaled.
    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(double degrees, double cx, double cy)
    {
        // With y downwards a positive angle turns clockwise on screen: 90 degrees sends (1, 0) to
        // (0, 1), which points down.
        const double r = degrees * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
        // The translation part keeps (cx, cy) fixed: applied to the centre, cs*cx - sn*cy + cx -
        // cs*cx + sn*cy gives back cx.
        return {cs, sn, -sn, cs, cx - cs * cx + sn * cy, cy - sn * cx - cs * cy};
    }
    // this after other
    Affine after(const Affine& o) const
    {
        // Matrix product: the result applies o first and this second, e.g. translate(9.5,
        // 11).after(scale(0.78, 0.78)) sends (24, 31) to (28.22, 35.18).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
};

// A list of contours built by chained calls; coordinates stay as doubles until toOutline turns
// them into FreeType's 26.6 format.
class Path {
public:
    struct Node {
        Point p;
        // The same three-way split as FreeType's outline tags, which toOutline maps onto one to
        // one.
        char tag;  // 'o' on the curve, 'q' conic control, 'c' cubic control
    };
    struct Contour {
        std::vector<Node> nodes;
        // Only closed contours are stroked with joins all round; open ones are stroked with caps,
        // and arc uses this flag to decide whether to start a new contour.
        bool closed = false;
    };

    Path& move(double x, double y)
    {
        // Each move begins a new contour, so shapes joined by add or several moves stay separate
        // subpaths.
        contours_.push_back({});
        contours_.back().nodes.push_back({{x, y}, 'o'});
        return *this;
    }
    Path& line(double x, double y)
    {
        // current() opens a contour at (0, 0) when none exists yet, so a path never starts with an
        // orphan segment.
        current().nodes.push_back({{x, y}, 'o'});
        return *this;
    }
    Path& quad(double cx, double cy, double x, double y)
    {
        // The control point is pushed before the end point, the order FreeType expects for a conic
        // segment.
        current().nodes.push_back({{cx, cy}, 'q'});
        current().nodes.push_back({{x, y}, 'o'});
        return *this;
    }
    Path& cubic(double c1x, double c1y, double c2x, double c2y, double x, double y)
    {
        // Two cubic controls then the on-curve end point, matching FreeType's layout of cubic
        // segments.
        current().nodes.push_back({{c1x, c1y}, 'c'});
        current().nodes.push_back({{c2x, c2y}, 'c'});
        current().nodes.push_back({{x, y}, 'o'});
        return *this;
    }
    // An arc of the ellipse around (cx, cy) from angle a0 to a1 (degrees, clockwise on screen
    // when a1 > a0, 0 pointing right); starts a contour when none is open, else joins by a line.
    Path& arc(double cx, double cy, double rx, double ry, double a0, double a1)
    {
        // At most 90 degrees per cubic keeps the Bezier approximation close to the ellipse: a full
        // 360 degrees becomes 4 parts, -90 to 0 a single part.
        const int parts = std::max(1, int(std::ceil(std::fabs(a1 - a0) / 90.0)));
        // Signed step, so a1 < a0 runs counterclockwise on screen, as the lamp hood's inner arc
        // from 360 back to 180 does.
        const double step = (a1 - a0) / parts * M_PI / 180;
        double t = a0 * M_PI / 180;
        // The ellipse is parametrised by angle with x scaled by rx and y by ry, so angles are
        // parametric, not true geometric angles, when rx differs from ry.
        const Point start{cx + rx * std::cos(t), cy + ry * std::sin(t)};
        // After close() the next arc starts its own contour; that is how ellipse, circle and
        // roundRect paths each stay one closed contour.
        if (contours_.empty() || contours_.back().closed) move(start.x, start.y);
        else line(start.x, start.y);
        // The usual tangent-length factor for approximating a circular arc by a cubic; for a
        // 90-degree part it is about 0.5523 of the radius.
        const double k = 4.0 / 3.0 * std::tan(step / 4);
        for (int i = 0; i < parts; ++i) {
            const double t1 = t + step;
            const double x0 = std::cos(t), y0 = std::sin(t), x1 = std::cos(t1), y1 = std::sin(t1);
            // Each control lies along the tangent at its end, offset by k times the radius; rx and
            // ry scale the unit-circle offsets into the ellipse.
            cubic(cx + rx * (x0 - k * y0), cy + ry * (y0 + k * x0), cx + rx * (x1 + k * y1), cy + ry * (y1 - k * x1),
                  cx + rx * x1, cy + ry * y1);
            // The next part starts where this one ended, so the contour stays continuous without
            // an extra line.
            t = t1;
        }
        return *this;
    }
    Path& close()
    {
        // Marks the contour; no closing segment node is added, since FreeType outlines and the
        // stroker close contours implicitly.
        current().closed = true;
        return *this;
    }
    Path& add(const Path& other)
    {
        // Contours are copied as they are, so the added path's contours keep their open or closed
        // state and their own winding.
        contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
        return *this;
    }
    Path transformed(const Affine& m) const
    {
        // A copy of the whole path; the original stays untouched, which lets one shape be drawn
        // both straight and turned.
        Path out = *this;
        for (auto& c : out.contours_)
            for (auto& n : c.nodes) n.p = m.apply(n.p);
        return out;
    }
    Path translated(double dx, double dy) const { return transformed(Affine::translate(dx, dy)); }
    const std::vector<Contour>& contours() const { return contours_; }

private:
    Contour& current()
    {
        // Gives line, quad and cubic a contour to add to even if no move came first.
        if (contours_.empty()) move(0, 0);
        return contours_.back();
    }
    std::vector<Contour> contours_;
};

Path rect(double x, double y, double w, double h)
{
    // Clockwise on screen from the top left corner; the closing edge back to (x, y) is implied.
    return Path().move(x, y).line(x + w, y).line(x + w, y + h).line(x, y + h).close();
}

Path roundRect(double x, double y, double w, double h, double r)
{
    // The radius is clamped to half the shorter side, so a small box becomes a pill or a circle
    // instead of having overlapping corners.
    r = std::min({r, w / 2, h / 2});
    Path p;
    // Corners are drawn clockwise from the top right; arc joins each one to the last with a line,
    // and those lines are the straight sides.
    p.arc(x + w - r, y + r, r, r, -90, 0);
    p.arc(x + w - r, y + h - r, r, r, 0, 90);
    p.arc(x + r, y + h - r, r, r, 90, 180);
    p.arc(x + r, y + r, r, r, 180, 270);
    return p.close();
}

Path ellipse(double cx, double cy, double rx, double ry)
{
    // One full turn as four cubics, closed so that a following arc starts a new contour.
    return Path().arc(cx, cy, rx, ry, 0, 360).close();
}

Path circle(double cx, double cy, double r)
{
    return ellipse(cx, cy, r, r);
}

Path polygon(std::initializer_list<Point> points)
{
    Path p;
    bool first = true;
    for (const Point& pt : points) {
        // The first point starts the contour and every later one adds a straight edge; closing
        // supplies the last edge back to the start.
        if (first) p.move(pt.x, pt.y);
        else p.line(pt.x, pt.y);
        first = false;
    }
    return p.close();
}

// ---------------------------------------------------------------------------------------------
// FreeType: rasterizer, stroker, fonts
// ---------------------------------------------------------------------------------------------

FT_Library freetype()
{
    // Initialised once on first use; this function-local static lets the namespace-scope glyph and
    // font globals call FreeType during static initialisation without an order problem.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        // A nonzero return is a FreeType error; nothing can be drawn without the library, so the
        // tool stops.
        if (FT_Init_FreeType(&l)) {
            std::fprintf(stderr, "FreeType cannot start\n");
            std::exit(1);
        }
        return l;
    }();
    return library;
}

// A FreeType outline in raster coordinates (26.6, y up) that owns its memory.
struct Outline {
    // Value-initialised so that n_points and n_contours start at zero even before FT_Outline_New
    // fills them in.
    FT_Outline ft{};
    // Allocates room for the given counts; callers then reset n_points and n_contours to 0 and
    // fill them while counting.
    Outline(int points, int contours) { FT_Outline_New(freetype(), points, contours, &ft); }
    ~Outline() { FT_Outline_Done(freetype(), &ft); }
    // Copies are deleted because the destructor frees the point arrays through FreeType, which two
    // copies would do twice.
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;
};

FT_Pos toFixed(double v)
{
    // FreeType positions are 26.6 fixed point, 64 units per pixel: 1.5 pixels becomes 96.
    return FT_Pos(std::lround(v * 64));
}

// The contours of path for which keep(contour) holds, flipped into raster coordinates of a
// picture height pixels high.
std::unique_ptr<Outline> toOutline(const Path& path, int height, const std::function<bool(const Path::Contour&)>& keep)
{
    // First pass only counts, so that the outline can be allocated with exactly the points and
    // contours that the second pass writes.
    int points = 0, contours = 0;
    for (const auto& c : path.contours())
        if (keep(c) && c.nodes.size() > 1) {
            points += int(c.nodes.size());
            ++contours;
        }
    auto out = std::make_unique<Outline>(points, contours);
    FT_Outline& o = out->ft;
    // FT_Outline_New set the counts to their capacities; they are reset and used as write
    // positions below.
    o.n_points = 0;
    o.n_contours = 0;
    for (const auto& c : path.contours()) {
        if (!keep(c) || c.nodes.size() < 2) continue;
        for (const auto& n : c.nodes) {
            // The path's y runs down from the top and FreeType's runs up from the bottom, so y
            // becomes height - y: in a 48-pixel picture y 5.5 becomes 42.5, or 2720 in 26.6.
            o.points[o.n_points] = {toFixed(n.p.x), toFixed(height - n.p.y)};
            o.tags[o.n_points] = n.tag == 'o' ? FT_CURVE_TAG_ON : n.tag == 'q' ? FT_CURVE_TAG_CONIC : FT_CURVE_TAG_CUBIC;
            ++o.n_points;
        }
        // FreeType stores each contour as the index of its last point, which is the running point
        // count minus one.
        o.contours[o.n_contours++] = short(o.n_points - 1);
    }
    return out;
}

FT_Face loadFace(const std::string& file)
{
    // Faces are cached by file name for the whole run, so every glyph lookup reuses one FT_Face
    // per font file.
    static std::map<std::string, FT_Face> faces;
    auto it = faces.find(file);
    if (it != faces.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(freetype(), file.c_str(), 0, &face)) {
        std::fprintf(stderr, "cannot open font %s\n", file.c_str());
        std::exit(1);
    }
    // Stored only after a successful open, so a later call never gets a null face from the cache.
    faces[file] = face;
    return face;
}

// A font file of LilyPond's Emmentaler, whichever LilyPond version is installed.
std::string lilypondFont(const std::string& name)
{
    // Each subfolder of this root is taken to be one installed LilyPond version holding fonts/otf.
    const std::filesystem::path root = "/usr/share/lilypond";
    std::error_code error;
    // The error_code overload makes a missing root yield no entries instead of throwing, so a
    // missing folder falls through to the message below.
    for (const auto& version : std::filesystem::directory_iterator(root, error)) {
        const auto file = version.path() / "fonts" / "otf" / name;
        // The first version folder holding the file wins; directory_iterator gives no defined
        // order among several versions.
        if (std::filesystem::exists(file)) return file.string();
    }
    std::fprintf(stderr, "%s not found under %s (package lilypond-fonts)\n", name.c_str(), root.c_str());
    // Exits the process, and since kEmmentaler and kBraceFont are namespace-scope globals this can
    // happen before main runs.
    std::exit(1);
}

// Looked up once at static initialisation; every music() call uses this path as its cache key in
// loadFace.
const std::string kEmmentaler = lilypondFont("emmentaler-20.otf");
const std::string kSansBold = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

// A glyph of a font, as outline points relative to its pen origin (pixels, y down).
struct Glyph {
    Path path;
    // Ink box relative to the pen origin in pixels with y down, so top is usually negative for ink
    // above the baseline.
    double left = 0, top = 0, right = 0, bottom = 0;  // ink box around the origin
    // Horizontal pen advance in pixels, used to set digits side by side.
    double advance = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

Glyph loadGlyph(const std::string& font, FT_UInt index, double em)
{
    FT_Face face = loadFace(font);
    // At 72 dpi one point is one pixel, so em sets the em square's size in pixels: em 28 makes one
    // Emmentaler staff space 7 pixels.
    FT_Set_Char_Size(face, 0, toFixed(em), 72, 72);
    // FT_LOAD_NO_HINTING keeps the outline unsnapped, so glyphs can be placed at fractional
    // positions without distortion.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        std::fprintf(stderr, "glyph %u of %s has no outline\n", index, font.c_str());
        std::exit(1);
    }
    const FT_Outline& o = face->glyph->outline;
    Glyph g;
    // Index of the current contour's first point; FreeType gives only each contour's last index.
    int first = 0;
    for (int c = 0; c < o.n_contours; ++c) {
        // Last point of contour c; the contour covers first..last inclusive.
        const int last = o.contours[c];
        // FreeType contours may start with an off-curve point and use implied on-curve points
        // between two conic controls; rebuild them as explicit nodes starting on the curve.
        std::vector<Path::Node> nodes;
        for (int i = first; i <= last; ++i) {
            // FT_CURVE_TAG masks off FreeType's extra flag bits so that only the on, conic or
            // cubic kind is compared.
            const char tag = FT_CURVE_TAG(o.tags[i]) == FT_CURVE_TAG_ON      ? 'o'
                             : FT_CURVE_TAG(o.tags[i]) == FT_CURVE_TAG_CONIC ? 'q'
                                                                             : 'c';
            // 26.6 to pixels with y negated, turning FreeType's y-up glyph space into this code's
            // y-down space around the pen origin.
            nodes.push_back({{o.points[i].x / 64.0, -o.points[i].y / 64.0}, tag});
        }
        std::vector<Path::Node> expanded;
        for (size_t i = 0; i < nodes.size(); ++i) {
            // The contour wraps, so the first node's predecessor is the last one.
            const auto& prev = nodes[(i + nodes.size() - 1) % nodes.size()];
            // Two conic controls in a row imply an on-curve point midway between them; making it
            // explicit lets every 'q' below be followed by its end point.
            if (nodes[i].tag == 'q' && prev.tag == 'q')
                expanded.push_back({{(prev.p.x + nodes[i].p.x) / 2, (prev.p.y + nodes[i].p.y) / 2}, 'o'});
            expanded.push_back(nodes[i]);
        }
        // Rotates the node list to begin at an on-curve point, since Path::move needs a point on
        // the curve to start from.
        size_t start = 0;
        while (start < expanded.size() && expanded[start].tag != 'o') ++start;
        if (start == expanded.size()) {  // only controls: impossible for real fonts
            // A contour of controls only is skipped, but first still moves on so the next
            // contour's range stays correct.
            first = last + 1;
            continue;
        }
        Path::Contour contour;
        for (size_t k = 0; k < expanded.size(); ++k) contour.nodes.push_back(expanded[(start + k) % expanded.size()]);
        contour.closed = true;
        Path one;
        one.move(contour.nodes[0].p.x, contour.nodes[0].p.y);
        for (size_t k = 1; k < contour.nodes.size(); ++k) {
            const auto& n = contour.nodes[k];
            // Consecutive on-curve points form a straight edge.
            if (n.tag == 'o') one.line(n.p.x, n.p.y);
            else if (n.tag == 'q') {
                // The last segment may end at the contour's start, so the index wraps to node 0.
                const auto& end = k + 1 < contour.nodes.size() ? contour.nodes[k + 1] : contour.nodes[0];
                one.quad(n.p.x, n.p.y, end.p.x, end.p.y);
                // The end point was used by quad, so the loop skips it.
                ++k;
            } else {
                // A cubic always has two controls in a row followed by its end, which may again
                // wrap to node 0.
                const auto& c2 = contour.nodes[k + 1];
                const auto& end = k + 2 < contour.nodes.size() ? contour.nodes[k + 2] : contour.nodes[0];
                one.cubic(n.p.x, n.p.y, c2.p.x, c2.p.y, end.p.x, end.p.y);
                k += 2;
            }
        }
        // Glyph contours are closed shapes, filled by non-zero winding as FreeType does for fonts.
        one.close();
        g.path.add(one);
        first = last + 1;
    }
    FT_BBox box;
    // The control box of the original outline, in y-up 26.6 units; the Path was built from the
    // same points, so both agree.
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    g.left = box.xMin / 64.0;
    g.right = box.xMax / 64.0;
    // Top and bottom swap and negate because the box is y-up while the Glyph's fields are y-down.
    g.top = -box.yMax / 64.0;
    g.bottom = -box.yMin / 64.0;
    // The advance comes from the scaled but unhinted glyph, in 26.6.
    g.advance = face->glyph->advance.x / 64.0;
    return g;
}

// A music symbol of Emmentaler by its glyph name; em is the font size (4 staff spaces).
Glyph music(const char* name, double em)
{
    FT_Face face = loadFace(kEmmentaler);
    // Glyph names work because Emmentaler carries a name table; index 0 means no glyph of that
    // name.
    const FT_UInt index = FT_Get_Name_Index(face, name);
    if (index == 0) {
        std::fprintf(stderr, "Emmentaler has no glyph %s\n", name);
        std::exit(1);
    }
    return loadGlyph(kEmmentaler, index, em);
}

// A character of a text font.
Glyph letter(const std::string& font, unsigned long code, double em)
{
    FT_Face face = loadFace(font);
    // Maps the character code through the face's character map before loading, unlike music, which
    // looks glyphs up by name.
    return loadGlyph(font, FT_Get_Char_Index(face, code), em);
}

// ---------------------------------------------------------------------------------------------
// Canvas
// ---------------------------------------------------------------------------------------------

class Canvas {
public:
    // Four floats per pixel, all zero: fully transparent premultiplied black.
    Canvas(int width, int height) : w_(width), h_(height), px_(size_t(width) * height * 4, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Fills path (non-zero winding) with paint, times opacity.
    void fill(const Path& path, const Paint& paint, float opacity = 1.0f)
    {
        // Every contour is kept, so subpaths are filled together and FreeType's default non-zero
        // rule decides overlaps.
        auto outline = toOutline(path, h_, [](const Path::Contour&) { return true; });
        render(outline->ft, paint, opacity);
    }

    // Fills path by the even-odd rule: a contour inside another one cuts a hole.
    void fillEvenOdd(const Path& path, const Paint& paint, float opacity = 1.0f)
    {
        auto outline = toOutline(path, h_, [](const Path::Contour&) { return true; });
        // With this flag a contour inside another cuts a hole regardless of direction, which the
        // gear's centre hole needs since both circles run the same way.
        outline->ft.flags |= FT_OUTLINE_EVEN_ODD_FILL;
        render(outline->ft, paint, opacity);
    }

    // Strokes path with a pen width pixels wide; open contours get caps, closed ones joins.
    void stroke(const Path& path, double width, const Paint& paint, float opacity = 1.0f,
                FT_Stroker_LineCap cap = FT_STROKER_LINECAP_ROUND,
                FT_Stroker_LineJoin join = FT_STROKER_LINEJOIN_ROUND)
    {
        FT_Stroker stroker;
        FT_Stroker_New(freetype(), &stroker);
        // The stroker takes a radius, hence half the width; 4 << 16 is a miter limit of 4 in 16.16
        // fixed point.
        FT_Stroker_Set(stroker, toFixed(width / 2), cap, join, 4 << 16);
        // Open and closed contours go through separate passes because the stroker's opened flag,
        // given per parse, decides between end caps and a closing join.
        for (bool open : {true, false}) {
            // The filter keeps exactly the contours of this pass: closed != open is true for open
            // contours in the first pass and closed ones in the second.
            auto outline = toOutline(path, h_, [open](const Path::Contour& c) { return c.closed != open; });
            if (outline->ft.n_contours == 0) continue;
            // A pass with a parse error is skipped instead of rendering a partial stroke.
            if (FT_Stroker_ParseOutline(stroker, &outline->ft, open)) continue;
            FT_UInt points = 0, contours = 0;
            // The counts size the outline that receives the stroke, so FT_Stroker_Export has room
            // for every point and contour.
            FT_Stroker_GetCounts(stroker, &points, &contours);
            Outline stroked{int(points), int(contours)};
            stroked.ft.n_points = 0;
            stroked.ft.n_contours = 0;
            // The exported outline is the border of the stroke, a filled shape rendered like any
            // other fill.
            FT_Stroker_Export(stroker, &stroked.ft);
            render(stroked.ft, paint, opacity);
        }
        FT_Stroker_Done(stroker);
    }

    // Draws a glyph with its pen origin at (x, y).
    void glyph(const Glyph& g, double x, double y, const Paint& paint, float opacity = 1.0f)
    {
        // The glyph's outline is relative to its pen origin, so moving it by (x, y) puts the
        // origin there.
        fill(g.path.translated(x, y), paint, opacity);
    }

    // Places a glyph so that its ink box is centred on (cx, cy); returns the origin used.
    Point glyphCentered(const Glyph& g, double cx, double cy, const Paint& paint, float opacity = 1.0f)
    {
        // Subtracting the ink box's centre from the target centre gives the origin; the ink box
        // comes from the control box, which may be slightly larger than the visible ink.
        const Point origin{cx - (g.left + g.right) / 2, cy - (g.top + g.bottom) / 2};
        glyph(g, origin.x, origin.y, paint, opacity);
        return origin;
    }

    // Lays another canvas over this one with its top left corner at (dx, dy).
    void draw(const Canvas& layer, int dx, int dy, float opacity = 1.0f)
    {
        // Every pixel of the layer is composited, empty ones included; fully transparent ones
        // leave the target unchanged.
        for (int y = 0; y < layer.h_; ++y)
            for (int x = 0; x < layer.w_; ++x) {
                const int tx = x + dx, ty = y + dy;
                // Pixels landing outside this canvas are dropped, so layers may hang over its
                // edges.
                if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
                const float* s = layer.at(x, y);
                // The layer is already premultiplied, so scaling all four channels by opacity
                // fades it correctly.
                blendPremultiplied(tx, ty, s[0] * opacity, s[1] * opacity, s[2] * opacity, s[3] * opacity);
            }
    }

    // A soft shadow of everything drawn so far: the alpha blurred, tinted, moved.
    Canvas shadow(double radius, Color tint, int dx, int dy) const
    {
        std::vector<float> alpha(size_t(w_) * h_);
        // Only alpha is blurred; the shadow's colour comes entirely from tint.
        for (int i = 0; i < w_ * h_; ++i) alpha[i] = px_[size_t(i) * 4 + 3];
        // The radius becomes a whole box half-width of at least 1: radius 1.2 gives r 1, a 3-pixel
        // box.
        const int r = std::max(1, int(std::lround(radius)));
        // Three passes of box blurring approximate a Gaussian blur, each pass blurring rows then
        // columns.
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<float> tmp(alpha.size());
            for (int y = 0; y < h_; ++y)
                for (int x = 0; x < w_; ++x) {
                    float sum = 0;
                    for (int k = -r; k <= r; ++k) {
                        const int xx = x + k;
                        // Neighbours beyond the edge count as zero while the divisor stays 2r + 1,
                        // so the shadow thins towards the canvas borders.
                        if (xx >= 0 && xx < w_) sum += alpha[size_t(y) * w_ + xx];
                    }
                    tmp[size_t(y) * w_ + x] = sum / (2 * r + 1);
                }
            for (int y = 0; y < h_; ++y)
                for (int x = 0; x < w_; ++x) {
                    float sum = 0;
                    for (int k = -r; k <= r; ++k) {
                        const int yy = y + k;
                        if (yy >= 0 && yy < h_) sum += tmp[size_t(yy) * w_ + x];
                    }
                    alpha[size_t(y) * w_ + x] = sum / (2 * r + 1);
                }
        }
        Canvas out(w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Output (x, y) reads the blurred alpha at (x - dx, y - dy), which moves the
                // shadow by (dx, dy): dy 1 drops it one pixel.
                const int sx = x - dx, sy = y - dy;
                if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
                // The tint's own alpha scales the shadow, so tint alpha 0.35 makes a fully covered
                // pixel's shadow 0.35 opaque.
                const float a = alpha[size_t(sy) * w_ + sx] * tint.a;
                float* d = out.at(x, y);
                // Stored premultiplied like every canvas pixel, so draw can blend it directly.
                d[0] = tint.r * a;
                d[1] = tint.g * a;
                d[2] = tint.b * a;
                d[3] = a;
            }
        return out;
    }

    bool writePng(const std::string& file) const
    {
        std::vector<unsigned char> bytes(size_t(w_) * h_ * 4, 0);
        for (size_t i = 0; i < size_t(w_) * h_; ++i) {
            // Alpha is clamped, since repeated blending may push float sums slightly past 1.
            const float a = std::clamp(px_[i * 4 + 3], 0.0f, 1.0f);
            const int a8 = int(std::lround(a * 255));
            // Skipping leaves these bytes at zero, so nothing transparent carries stray colour
            // into the PNG.
            if (a8 == 0) continue;  // fully transparent pixels stay (0, 0, 0, 0)
            for (int k = 0; k < 3; ++k)
                bytes[i * 4 + k] = (unsigned char)std::clamp(int(std::lround(px_[i * 4 + k] / a * 255)), 0, 255);
            bytes[i * 4 + 3] = (unsigned char)a8;
        }
        // Zero-initialised as libpng's simplified API requires before version and format are set.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(w_);
        image.height = png_uint_32(h_);
        image.format = PNG_FORMAT_RGBA;
        if (!png_image_write_to_file(&image, file.c_str(), 0, bytes.data(), 0, nullptr)) {
            std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), image.message);
            // Failure is reported and returned instead of exiting, so main can count it and
            // continue with the other pictures.
            return false;
        }
        return true;
    }

private:
    // Carries the canvas, paint and opacity through FreeType's void* user pointer into the static
    // span callback.
    struct SpanTarget {
        Canvas* canvas;
        const Paint* paint;
        float opacity;
    };

    static void spans(int y, int count, const FT_Span* span, void* user)
    {
        auto* t = static_cast<SpanTarget*>(user);
        Canvas& c = *t->canvas;
        // FreeType numbers raster rows upwards from the bottom of the clip box; this flips them
        // back to canvas rows counted from the top.
        const int row = c.h_ - 1 - y;
        if (row < 0 || row >= c.h_) return;
        for (int i = 0; i < count; ++i) {
            // Span coverage is 0 to 255; the fill's opacity multiplies it, so opacity 0.8 at full
            // coverage gives 0.8.
            const float coverage = span[i].coverage / 255.0f * t->opacity;
            for (int x = span[i].x; x < span[i].x + span[i].len; ++x) {
                if (x < 0 || x >= c.w_) continue;
                // The paint is sampled at the pixel centre, so gradients are evaluated at x + 0.5
                // and row + 0.5.
                const Color col = (*t->paint)(x + 0.5, row + 0.5);
                const float a = col.a * coverage;
                // Source-over blending of the premultiplied paint colour; overlapping shapes
                // accumulate in the order they are drawn.
                c.blendPremultiplied(x, row, col.r * a, col.g * a, col.b * a, a);
            }
        }
    }

    void render(FT_Outline& outline, const Paint& paint, float opacity)
    {
        SpanTarget target{this, &paint, opacity};
        FT_Raster_Params params{};
        params.source = &outline;
        // Direct anti-aliased mode hands coverage spans to the callback instead of writing a
        // bitmap, and the clip flag enables clip_box.
        params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
        params.gray_spans = &Canvas::spans;
        params.user = &target;
        // The clip box covers the whole canvas in raster pixels, so shapes reaching past the
        // picture, like the practice icon's cuff at y -3, are cut off.
        params.clip_box = {0, 0, w_, h_};
        FT_Outline_Render(freetype(), &outline, &params);
    }

    // Row-major with four floats per pixel; no bounds check, callers check x and y themselves.
    float* at(int x, int y) { return &px_[(size_t(y) * w_ + x) * 4]; }
    const float* at(int x, int y) const { return &px_[(size_t(y) * w_ + x) * 4]; }

    void blendPremultiplied(int x, int y, float r, float g, float b, float a)
    {
        float* d = at(x, y);
        // Premultiplied source-over: the destination keeps the fraction 1 - a of itself, e.g. a
        // source alpha of 0.75 keeps a quarter.
        const float keep = 1.0f - a;
        d[0] = r + d[0] * keep;
        d[1] = g + d[1] * keep;
        d[2] = b + d[2] * keep;
        d[3] = a + d[3] * keep;
    }

    int w_, h_;
    // Premultiplied so that blending is a multiply-add and blurred shadows need no
    // un-premultiplying until writePng.
    std::vector<float> px_;  // premultiplied RGBA
};


// ---------------------------------------------------------------------------------------------
// Shared look
// ---------------------------------------------------------------------------------------------

const Color kInk = rgb(0x1c2026);        // notes, rests, letters
// Dimmer than kInk, for lines that should recede behind the notes, such as rest lines, bar lines
// and brackets.
const Color kInkSoft = rgb(0x5a6270);    // secondary marks
// Blue used for the marked staff when the staff choice is active.
const Color kAccent = rgb(0x1f6fd1);     // the chosen staff, highlights
// Grey for supporting marks: unchosen staff lines, the separators between numerators and the small
// x.
const Color kGreyInk = rgb(0x8d939c);    // the staff that is not chosen

// Picture outputs by entry name.
struct Picture {
    // Both the output file name and the key main matches against its command-line arguments.
    std::string name;
    int width, height;
    // Receives a blank canvas of width by height and draws the whole picture on it.
    std::function<void(Canvas&)> draw;
};

std::vector<Picture>& pictures()
{
    // A function-local static, so the registry exists before the first add regardless of
    // initialisation order.
    static std::vector<Picture> all;
    return all;
}

void add(const std::string& name, int width, int height, std::function<void(Canvas&)> draw)
{
    // Pictures are kept and later written in registration order.
    pictures().push_back({name, width, height, std::move(draw)});
}

// ---------------------------------------------------------------------------------------------
// Small notes built from Emmentaler: heads, stems, flags, beams
// ---------------------------------------------------------------------------------------------

const double kNoStem = std::nan("");

// How the small notes look: music font size (4 staff spaces), stem width, ink.
struct NoteStyle {
    // Font size in pixels for 4 staff spaces: em 28 makes a staff space 7 pixels.
    double em = 28;
    // Stem width in pixels, independent of em so that thin stems can stay crisp at small sizes.
    double stemWidth = 1.25;
    Color ink = kInk;
};

double noteHeadWidth(const char* head, double em)
{
    // Loads the glyph only for its ink width; the same loadGlyph call is repeated when the note is
    // drawn.
    return music(head, em).width();
}

// A note with its stem up: (x, y) is the middle of the head's left edge; the stem reaches up to
// stemTop (kNoStem for none) and carries an optional flag. Returns the x of the stem's right edge.
double drawNote(Canvas& c, const char* head, double x, double y, double stemTop, const char* flag, const NoteStyle& s)
{
    // Note head glyphs are placed with their origin on (x, y): the head's left ink edge is put at
    // x by subtracting h.left.
    const Glyph h = music(head, s.em);
    c.glyph(h, x - h.left, y, solid(s.ink));
    // The head's right ink edge, which the stem's right edge is flush with.
    const double right = x + h.width();
    // NaN compares unequal to everything, so only isnan can detect kNoStem.
    if (!std::isnan(stemTop)) {
        // One staff space is a quarter of the font size.
        const double space = s.em / 4;
        // The stem runs from stemTop down to 0.15 space above the head's middle, e.g. 1.05 pixels
        // above it at em 28, so its lower end is hidden inside the head.
        c.fill(rect(right - s.stemWidth, stemTop, s.stemWidth, y - 0.15 * space - stemTop), solid(s.ink));
        if (flag) {
            const Glyph f = music(flag, s.em);
            // Flag glyphs are placed with their origin at the stem's left edge and its top end.
            c.glyph(f, right - s.stemWidth, stemTop, solid(s.ink));
        }
    }
    // Returned so callers can hang further marks off the stem.
    return right;
}

// A beam from (x0, y0) to (x1, y1) along its top edge, thickness t.
void drawBeam(Canvas& c, double x0, double y0, double x1, double y1, double t, Color ink)
{
    // A parallelogram with vertical ends, so a sloped beam keeps thickness t measured straight
    // down.
    c.fill(polygon({{x0, y0}, {x1, y1}, {x1, y1 + t}, {x0, y0 + t}}), solid(ink));
}

// A group of beamed eighths with stems up: heads at the given x (left edges), all at y.
void drawBeamedGroup(Canvas& c, const std::vector<double>& xs, double y, double beamTop, const NoteStyle& s)
{
    const double w = noteHeadWidth("noteheads.s2", s.em);
    // Every head sits at the same y and every stem ends at beamTop, the beam's upper edge.
    for (double x : xs) drawNote(c, "noteheads.s2", x, y, beamTop, nullptr, s);
    // The beam starts at the first stem's left edge and ends at the last stem's right edge, about
    // half a staff space thick: 2.4 pixels at em 20.
    drawBeam(c, xs.front() + w - s.stemWidth, beamTop, xs.back() + w, beamTop, 0.48 * s.em / 4, s.ink);
}


// ---------------------------------------------------------------------------------------------
// Note values and rests of the bar editor (also the preselection criteria)
// ---------------------------------------------------------------------------------------------

const NoteStyle kButtonNotes{28, 1.25, kInk};
// Rests are drawn a little larger than the note buttons' em 28.
const double kRestEm = 30;

// A note of one value centred in its picture: head at the bottom, stem to the top.
void noteValue(Canvas& c, const char* head, bool stem, const char* flag)
{
    const Glyph h = music(head, kButtonNotes.em);
    // A flag widens the note beyond its head by the flag's width less the stem it overlaps.
    double width = h.width();
    if (flag) width += music(flag, kButtonNotes.em).width() - kButtonNotes.stemWidth;
    // Centres the note and then rounds so that the head's right edge, and with it the stem's right
    // edge, falls on a pixel edge: with width 7.5 in a 10-pixel picture, round(8.75) = 9 gives x
    // 1.5.
    const double x = std::round((c.width() - width) / 2 + h.width()) - h.width();  // stem edge on a pixel edge
    // Stemmed notes sit at the bottom with half a pixel to spare and their stem reaching y 0.5;
    // the stemless whole note is centred vertically.
    const double y = stem ? c.height() - h.height() / 2 - 0.5 : c.height() / 2.0;
    // The whole note is centred without the pixel-edge rounding, since it has no stem to align.
    drawNote(c, head, stem ? x : (c.width() - h.width()) / 2, y, stem ? 0.5 : kNoStem, flag, kButtonNotes);
}

// A rest glyph centred in its picture.
void restValue(Canvas& c, const char* rest, double em = kRestEm)
{
    // Centred by its ink box through glyphCentered.
    c.glyphCentered(music(rest, em), c.width() / 2.0, c.height() / 2.0, solid(kInk));
}

// Whole and half rest: a short staff line with the block hanging from it or sitting on it.
void blockRest(Canvas& c, bool hanging)
{
    const Glyph g = music(hanging ? "rests.0" : "rests.1", kRestEm);
    // Thickness of the short staff line the block is attached to.
    const double line = 1.2;
    const double total = line + g.height();
    // The line and the block are centred together as one unit, rounded to a whole pixel.
    const double top = std::round((c.height() - total) / 2);
    // Rounds the ink box's left edge onto a whole pixel, then converts it to the glyph's origin.
    const double x = std::round((c.width() - g.width()) / 2) - g.left;
    const Color lineInk = kInkSoft;
    if (hanging) {
        // The line spans the picture less 3 pixels on each side.
        c.fill(rect(3, top, c.width() - 6, line), solid(lineInk));
        // The block's top meets the middle of the line, so the whole rest hangs under it.
        c.glyph(g, x, top + line * 0.5 - g.top, solid(kInk));
    } else {
        c.fill(rect(3, top + total - line, c.width() - 6, line), solid(lineInk));
        // For the half rest the block's bottom meets the middle of the line, so it sits on top of
        // it.
        c.glyph(g, x, top + total - line * 0.5 - g.bottom, solid(kInk));
    }
}

void noteAndRestPictures()
{
    // Each add gives the output name, the picture's width and height, and the drawing; names and
    // sizes are fixed here and nowhere else.
    add("ButtonNote1.png", 13, 8, [](Canvas& c) { noteValue(c, "noteheads.s0", false, nullptr); });
    add("ButtonNote2.png", 10, 30, [](Canvas& c) { noteValue(c, "noteheads.s1", true, nullptr); });
    add("ButtonNote4.png", 10, 30, [](Canvas& c) { noteValue(c, "noteheads.s2", true, nullptr); });
    add("ButtonNote8.png", 19, 30, [](Canvas& c) { noteValue(c, "noteheads.s2", true, "flags.u3"); });
    add("ButtonNote16.png", 18, 30, [](Canvas& c) { noteValue(c, "noteheads.s2", true, "flags.u4"); });
    add("ButtonPause1.png", 24, 8, [](Canvas& c) { blockRest(c, true); });
    add("ButtonPause2.png", 24, 8, [](Canvas& c) { blockRest(c, false); });
    add("ButtonPause4.png", 10, 29, [](Canvas& c) { restValue(c, "rests.2"); });
    add("ButtonPause8.png", 12, 18, [](Canvas& c) { restValue(c, "rests.3"); });
    add("ButtonPause16.png", 15, 25, [](Canvas& c) { restValue(c, "rests.4"); });
    // The same quarter rest as ButtonPause4 at em 36, centred in a wider picture.
    add("ButtonPause.png", 24, 29, [](Canvas& c) { restValue(c, "rests.2", 36); });
}

// ---------------------------------------------------------------------------------------------
// Beam groups of the bar editor: eighths grouped by 1, 2, 3, 4 and 5
// ---------------------------------------------------------------------------------------------

const NoteStyle kBeamNotes{20, 1.1, kInk};

// `groups` groups of `perGroup` beamed eighths side by side (single eighths carry flags).
void beamGroups(Canvas& c, int groups, int perGroup)
{
    // Every head is a filled quarter-note head, so one width serves all positions.
    const double hw = noteHeadWidth("noteheads.s2", kBeamNotes.em);
    const double space = kBeamNotes.em / 4;
    // Heads sit 0.55 space plus a pixel above the bottom edge: at em 20, 24 - 2.75 - 1 = 20.25.
    const double y = c.height() - 0.55 * space - 1;
    // Stems end 1.5 pixels below the top; for beamed groups this is also the beam's upper edge.
    const double beamTop = 1.5;
    if (perGroup == 1) {
        const double flagW = music("flags.u3", kBeamNotes.em).width() - kBeamNotes.stemWidth;
        // Spreads the flagged eighths so the last flag ends half a pixel before the right edge:
        // the first head starts at 0.5 and the last flag spans hw + flagW beyond its head.
        const double step = (c.width() - hw - flagW - 1) / (groups - 1);
        for (int i = 0; i < groups; ++i)
            drawNote(c, "noteheads.s2", 0.5 + i * step, y, beamTop, "flags.u3", kBeamNotes);
        return;
    }
    // One group spreads its heads over the whole width; several groups keep a fixed 7.6-pixel
    // spacing inside each group.
    const double inner = groups == 1 ? (c.width() - hw - 1) / (perGroup - 1) : 7.6;
    // The room left after the groups is shared between them, so the last group's last head ends
    // half a pixel from the right edge.
    const double between = groups == 1 ? 0 : (c.width() - 1 - hw - (perGroup - 1) * inner) / (groups - 1);
    for (int g = 0; g < groups; ++g) {
        std::vector<double> xs;
        // Group g starts g * between from the left, its heads inner apart.
        for (int k = 0; k < perGroup; ++k) xs.push_back(0.5 + g * between + k * inner);
        // Each group gets its own beam, so groups stay visually separate.
        drawBeamedGroup(c, xs, y, beamTop, kBeamNotes);
    }
}

void beamPictures()
{
    // Arguments are group count then notes per group: Balken1 is three single flagged eighths,
    // Balken4 one group of four.
    add("Balken1.png", 35, 24, [](Canvas& c) { beamGroups(c, 3, 1); });
    add("Balken2.png", 49, 24, [](Canvas& c) { beamGroups(c, 2, 2); });
    add("Balken3.png", 53, 24, [](Canvas& c) { beamGroups(c, 2, 3); });
    add("Balken4.png", 31, 24, [](Canvas& c) { beamGroups(c, 1, 4); });
    add("Balken6.png", 47, 24, [](Canvas& c) { beamGroups(c, 1, 5); });
}

// ---------------------------------------------------------------------------------------------
// Ties, dots, triplets, double bars, metres
// ---------------------------------------------------------------------------------------------

const NoteStyle kFeatureNotes{24, 1.2, kInk};

// A tie below two heads: a crescent from (x0, y) to (x1, y), sagging by depth.
void drawTie(Canvas& c, double x0, double x1, double y, double depth, double thickness, Color ink)
{
    // Control points sit halfway between each end and the middle, giving a flat, symmetric curve.
    const double mx = (x0 + x1) / 2;
    Path p;
    // The upper edge sags by depth from one end point to the other.
    p.move(x0, y).cubic(x0 + (mx - x0) * 0.5, y + depth, x1 - (x1 - mx) * 0.5, y + depth, x1, y);
    // The lower edge returns along a deeper curve, sagging depth + thickness, so the shape is
    // thickest in the middle and tapers to points at the ends.
    p.cubic(x1 - (x1 - mx) * 0.5, y + depth + thickness, x0 + (mx - x0) * 0.5, y + depth + thickness, x0, y);
    p.close();
    c.fill(p, solid(ink));
    // A thin stroke over the filled crescent gives its pointed ends some width so they do not
    // vanish under anti-aliasing.
    c.stroke(p, 0.35, solid(ink));
}

void tiePicture(Canvas& c)
{
    const NoteStyle& s = kFeatureNotes;
    const double hw = noteHeadWidth("noteheads.s2", s.em);
    // The heads' middle line; their stems reach up to y 1.
    const double y = 17.5;
    // The second head's left edge lies 3 pixels plus a head width from the right edge, mirroring
    // the first head's 3-pixel margin.
    const double x0 = 3, x1 = c.width() - 3 - hw;
    drawNote(c, "noteheads.s2", x0, y, 1, nullptr, s);
    drawNote(c, "noteheads.s2", x1, y, 1, nullptr, s);
    // The tie runs from 55 percent across the first head to 45 percent across the second, 4.5
    // pixels below their middles.
    drawTie(c, x0 + hw * 0.55, x1 + hw * 0.45, y + 4.5, 3.2, 1.5, s.ink);
}

void dottedPicture(Canvas& c)
{
    const NoteStyle& s = kFeatureNotes;
    const Glyph dot = music("dots.dot", s.em);
    // Heads 4.5 pixels above the bottom edge.
    const double y = c.height() - 4.5;
    const double half = noteHeadWidth("noteheads.s1", s.em), quarter = noteHeadWidth("noteheads.s2", s.em);
    const double x0 = 6, x1 = 32;
    drawNote(c, "noteheads.s1", x0, y, 1, nullptr, s);
    // The dot sits 3.8 pixels right of the head's right edge and is raised 1.5 pixels above the
    // head's middle.
    c.glyphCentered(dot, x0 + half + 3.8, y - 1.5, solid(s.ink));
    drawNote(c, "noteheads.s2", x1, y, 1, nullptr, s);
    c.glyphCentered(dot, x1 + quarter + 3.8, y - 1.5, solid(s.ink));
}

void tripletPicture(Canvas& c)
{
    // A slightly smaller style than kFeatureNotes so that the digit and bracket fit above the
    // beam.
    const NoteStyle s{22, 1.15, kInk};
    const double hw = noteHeadWidth("noteheads.s2", s.em);
    const double y = c.height() - 3.8, beamTop = 10;
    const double d = 12;
    // Centres the three heads, d apart, across the picture.
    const double x0 = (c.width() - hw - 2 * d) / 2;
    drawBeamedGroup(c, {x0, x0 + d, x0 + 2 * d}, y, beamTop, s);
    const Glyph three = music("three", 15);
    // The middle stem's centre line, since its right edge lies at the head's right edge.
    const double mid = x0 + d + hw - s.stemWidth / 2;
    // The digit is Emmentaler's own "three" glyph, centred over the middle stem near the top.
    c.glyphCentered(three, mid, 4.4, solid(s.ink));
    // A light bracket on either side of the digit.
    const double left = x0 + hw - s.stemWidth, right = x0 + 2 * d + hw;
    const Color soft = kInkSoft;
    // Butt caps and miter joins give the bracket square corners; each half stops 4.5 pixels short
    // of the digit's centre.
    c.stroke(Path().move(left, 6.8).line(left, 4.5).line(mid - 4.5, 4.5), 0.9, solid(soft), 1.0f,
             FT_STROKER_LINECAP_BUTT, FT_STROKER_LINEJOIN_MITER);
    c.stroke(Path().move(mid + 4.5, 4.5).line(right, 4.5).line(right, 6.8), 0.9, solid(soft), 1.0f,
             FT_STROKER_LINECAP_BUTT, FT_STROKER_LINEJOIN_MITER);
}

// Five staff lines from x0 to x1, the top line at top, `gap` apart.
void drawStaff(Canvas& c, double x0, double x1, double top, double gap, Color ink, double thickness = 1.0)
{
    // Each line starts at its whole-pixel y when top and gap are whole, so staff lines come out
    // sharp one pixel high.
    for (int i = 0; i < 5; ++i) c.fill(rect(x0, top + i * gap, x1 - x0, thickness), solid(ink));
}

void twoBarsPicture(Canvas& c)
{
    const double gap = 4, top = 6;
    const Color lines = kGreyInk;
    drawStaff(c, 0, c.width(), top, gap, lines);
    // The lowest line's bottom edge: four gaps below the top line plus one pixel of thickness.
    const double bottom = top + 4 * gap + 1;
    // Bar lines at the left edge, after the first bar and at the right edge, each as tall as the
    // staff.
    for (double x : {0.0, 26.5, c.width() - 1.0}) c.fill(rect(x, top, 1.0, bottom - top), solid(kInkSoft));
    const NoteStyle s{16, 1.0, kInk};
    // The middle line's y plus half a pixel: the centre of its one-pixel row.
    const double y = top + 2 * gap + 0.5;  // on the middle line
    // Two quarter notes in each bar; stems reach up to y 1.
    for (double x : {6.0, 16.0, 33.0, 43.0}) drawNote(c, "noteheads.s2", x, y, 1, nullptr, s);
}

// A digit of the music font's time signatures.
Glyph digit(char d, double em)
{
    static const char* names[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // Only '0' to '9' index the table, since the time-signature digits are named glyphs.
    return music(names[d - '0'], em);
}

double digitsWidth(const std::string& digits, double em)
{
    double width = 0;
    // Advances rather than ink widths, so the digits keep the font's spacing when set side by
    // side.
    for (char d : digits) width += digit(d, em).advance;
    return width;
}

// Digits of the time-signature font, side by side, centred on (cx, cy).
void drawDigits(Canvas& c, const std::string& digits, double em, double cx, double cy, Color ink)
{
    std::vector<Glyph> glyphs;
    for (char d : digits) glyphs.push_back(digit(d, em));
    // The pen starts half the total advance left of cx, centring the digit run horizontally.
    double x = cx - digitsWidth(digits, em) / 2;
    for (const Glyph& g : glyphs) {
        // The y origin puts the ink box's centre on cy: the ink spans origin + top to origin +
        // bottom, and this origin makes its midpoint exactly cy.
        c.glyph(g, x, cy + (g.bottom - g.top) / 2 - g.bottom, solid(ink));
        x += g.advance;
    }
}

// Numerators side by side, with thin separators between them.
void numeratorsPicture(Canvas& c, const std::vector<std::string>& numbers)
{
    const double em = 26;
    std::vector<double> widths;
    double total = 0;
    for (const auto& n : numbers) {
        // Each numerator's width is the sum of its digits' advances.
        widths.push_back(digitsWidth(n, em));
        total += widths.back();
    }
    // The space left beside a 1-pixel margin on either side is shared equally between neighbouring
    // numerators.
    const double sep = (c.width() - 2 - total) / (numbers.size() - 1);
    double x = 1;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Each numerator is centred on its own slot and on the picture's vertical middle.
        drawDigits(c, numbers[i], em, x + widths[i] / 2, c.height() / 2.0, kInk);
        x += widths[i];
        if (i + 1 < numbers.size()) {
            // The separator is centred on the whole-pixel position nearest the gap's middle, so it
            // straddles two pixel columns at half coverage each.
            const double sx = std::round(x + sep / 2) - 0.5;
            // Separators leave 8 pixels free above and below.
            c.fill(rect(sx, 8, 1, c.height() - 16), solid(kGreyInk));
        }
        x += sep;
    }
}

void eighthMetrePicture(Canvas& c)
{
    const double em = 26;
    const Glyph x = letter(kSansBold, 'x', 15);
    // A grey bold "x" near the top, with the time-signature 8 below it.
    c.glyphCentered(x, c.width() / 2.0, 7.5, solid(kGreyInk));
    drawDigits(c, "8", em, c.width() / 2.0, 20.5, kInk);
}

void featurePictures()
{
    add("ButtonHalte.png", 33, 28, tiePicture);
    add("ButtonDotted.png", 54, 28, dottedPicture);
    add("ButtonTriole.png", 54, 28, tripletPicture);
    add("ButtonZwei.png", 54, 28, twoBarsPicture);
    add("Button248.png", 54, 28, [](Canvas& c) { numeratorsPicture(c, {"2", "4", "8"}); });
    add("Button3612.png", 54, 28, [](Canvas& c) { numeratorsPicture(c, {"3", "6", "12"}); });
    add("ButtonX8.png", 14, 28, eighthMetrePicture);
}

// ---------------------------------------------------------------------------------------------
// Staff choice: two staves joined by a brace, one of them marked
// ---------------------------------------------------------------------------------------------

const std::string kBraceFont = lilypondFont("emmentaler-brace.otf");

void staffChoice(Canvas& c, bool upper, bool active)
{
    // An inactive picture uses a neutral grey instead of the accent for the marked staff, so both
    // states share one layout.
    const Color mark = active ? kAccent : rgb(0x80868f);
    const Color other = active ? rgb(0xa3a8b0) : rgb(0xbcc0c6);
    const Color frame = active ? kInkSoft : rgb(0xa3a8b0);
    // With gap 3 each staff is 13 pixels tall; the lower staff's top line is at y 24.
    const double gap = 3, top = 5, second = 24;  // top lines of the upper and the lower staff
    const double x0 = 10, x1 = c.width() - 1;
    // The lower staff's bottom edge, where the brace and the system line end.
    const double bottom = second + 4 * gap + 1;
    drawStaff(c, x0, x1, top, gap, upper ? mark : other);
    drawStaff(c, x0, x1, second, gap, upper ? other : mark);
    // The one-pixel system line at the left edge of both staves, joining them.
    c.fill(rect(x0, top, 1, bottom - top), solid(frame));
    // The brace of the two-staff system, from the music font's brace collection.
    const Glyph brace = loadGlyph(kBraceFont, FT_Get_Name_Index(loadFace(kBraceFont), "brace0"), 1000);
    // Uniform scale that makes the brace's height match the system from the upper staff's top to
    // the lower staff's bottom.
    const double scale = (bottom - top) / brace.height();
    // The brace is scaled, then moved so its right edge lies 1.5 pixels left of the system line
    // and its top meets the upper staff's top.
    c.fill(brace.path.transformed(Affine::scale(scale, scale)).translated(x0 - 1.5 - brace.right * scale, top - brace.top * scale),
           solid(frame));
    // Quarter notes on the marked staff: heads in its spaces, stems up.
    const NoteStyle s{5 * gap, 1.0, mark};
    const double staffTop = upper ? top : second;
    // Space index 2.5 puts a head 2.5 gaps below the staff's top line: y = top + 7.5 + 0.5 for the
    // upper staff.
    const double heads[][2] = {{17, 2.5}, {28, 1.5}, {39, 2.0}};  // x, space index from the top
    for (const auto& h : heads) {
        const double y = staffTop + h[1] * gap + 0.5;
        // Stems reach 3.2 line gaps above each head.
        drawNote(c, "noteheads.s2", h[0], y, y - 3.2 * gap, nullptr, s);
    }
}

void staffPictures()
{
    add("ButtonSystemOben.png", 57, 41, [](Canvas& c) { staffChoice(c, true, true); });
    add("ButtonSystemUnten.png", 57, 41, [](Canvas& c) { staffChoice(c, false, true); });
    add("ButtonSystemObenGrau.png", 57, 41, [](Canvas& c) { staffChoice(c, true, false); });
    add("ButtonSystemUntenGrau.png", 57, 41, [](Canvas& c) { staffChoice(c, false, false); });
}

// ---------------------------------------------------------------------------------------------
// Pitch buttons C to A, random pitch
// ---------------------------------------------------------------------------------------------

void pitchLetter(Canvas& c, char name)
{
    const Glyph g = letter(kSansBold, (unsigned char)name, 25);
    // Bold sans capitals at 25 pixels per em, centred by ink box in the 30 x 30 picture.
    c.glyphCentered(g, c.width() / 2.0, c.height() / 2.0, solid(kInk));
}

void randomPicture(Canvas& c)
{
    // A die, turned a little, five pips.
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, half = 10.5;
    // Negative degrees turn counterclockwise on screen.
    const Affine turn = Affine::rotate(-12, cx, cy);
    const Path body = roundRect(cx - half, cy - half, 2 * half, 2 * half, 4.5).transformed(turn);
    // The die is drawn on its own canvas so its shadow is blurred from the die alone.
    Canvas die(c.width(), c.height());
    // The vertical gradient is set up unturned, from the unturned square's top to its bottom.
    die.fill(body, linear(0, cy - half, 0, cy + half, {{0, rgb(0xffffff)}, {1, rgb(0xdfe3e8)}}));
    die.stroke(body, 1.1, solid(rgb(0x59616d)));
    const double o = 5.6;
    // Pip offsets are laid out on the unturned square and then each centre is turned, so the pips
    // turn with the body while staying round.
    for (Point p : std::initializer_list<Point>{{-o, -o}, {o, -o}, {0, 0}, {-o, o}, {o, o}}) {
        const Point q = turn.apply({cx + p.x, cy + p.y});
        die.fill(circle(q.x, q.y, 2.1), solid(kInk));
    }
    // Shadow first, dropped one pixel, so the die is composited over it.
    c.draw(die.shadow(1.0, rgb(0x10141a, 0.35), 0, 1), 0, 0);
    c.draw(die, 0, 0);
}

void pitchPictures()
{
    const char* names[] = {"Button_C.png", "Button_D.png", "Button_E.png", "Button_F.png", "Button_G.png", "Button_A.png"};
    const char letters[] = {'C', 'D', 'E', 'F', 'G', 'A'};
    for (int i = 0; i < 6; ++i) {
        const char l = letters[i];
        // The letter is captured by value, since the lambda runs in main long after this loop's
        // variables are gone.
        add(names[i], 30, 30, [l](Canvas& c) { pitchLetter(c, l); });
    }
    add("ButtonRandom.png", 28, 30, randomPicture);
}

// ---------------------------------------------------------------------------------------------
// Traffic lights of the MIDI input test: red, yellow or green lamp lit
// ---------------------------------------------------------------------------------------------

struct Lamp {
    // Colour of the lit lamp, its bright centre, and its colour when off.
    Color lit, litCore, dark;
};

void trafficLight(Canvas& c, int litLamp)
{
    // Order is red, yellow, green, matching litLamp 0, 1, 2.
    const Lamp lamps[] = {
        {rgb(0xe8322a), rgb(0xffb3a6), rgb(0x4d2221)},
        {rgb(0xf5b301), rgb(0xfff0a8), rgb(0x4d4020)},
        {rgb(0x1fb157), rgb(0xb5f5c8), rgb(0x1d4029)},
    };
    Canvas body(c.width(), c.height());
    // A 32 by 97 housing with 9-pixel corners, 4 pixels in from the 40-pixel picture's left edge.
    const Path housing = roundRect(4, 1.5, 32, 97, 9);
    body.fill(housing, linear(4, 0, 36, 0, {{0, rgb(0x4a515b)}, {0.35, rgb(0x3a4048)}, {1, rgb(0x262a30)}}));
    body.stroke(housing, 1.0, solid(rgb(0x16191d)));
    // A faint white inner rim 1.5 pixels inside the housing's edge.
    body.stroke(roundRect(5.5, 3, 29, 94, 7.5), 0.8, solid(rgb(0xffffff, 0.10)));
    for (int i = 0; i < 3; ++i) {
        // Lamps are 32 pixels apart: centres at y 18, 50 and 82.
        const double cx = 20, cy = 18 + i * 32, r = 11;
        const Lamp& l = lamps[i];
        // Hood above the lamp and the dark recess around it.
        body.fill(Path().arc(cx, cy, r + 3.2, r + 3.2, 180, 360).arc(cx, cy, r + 1.2, r + 1.2, 360, 180).close(),
                  solid(rgb(0x1b1e23)));
        // The dark recess 1.4 pixels wider than the lamp, drawn before the lamp so only its rim
        // shows.
        body.fill(circle(cx, cy, r + 1.4), solid(rgb(0x15171b)));
        if (i == litLamp) {
            // The glow fills a circle 6 pixels wider than the lamp: alpha 0.55 up to 55 percent of
            // its radius, fading to 0 at the rim; the lamp drawn next covers its inner part.
            body.fill(circle(cx, cy, r + 6), radial(cx, cy, r + 6, {{0.55, withAlpha(l.lit, 0.55)}, {1, withAlpha(l.lit, 0)}}));
            // The gradient's centre sits 2 pixels up and left of the lamp's, so the bright core
            // appears off centre like a lit lens, and the edge darkens by a quarter towards grey.
            body.fill(circle(cx, cy, r), radial(cx - 2, cy - 2, r + 2, {{0, l.litCore}, {0.45, l.lit}, {1, mix(l.lit, rgb(0x202020), 0.25)}}));
        } else {
            body.fill(circle(cx, cy, r), radial(cx - 2, cy - 2, r + 2, {{0, mix(l.dark, rgb(0xffffff), 0.12)}, {1, l.dark}}));
        }
        // A lit lamp gets a stronger reflection than a dark one.
        const float shine = i == litLamp ? 0.55f : 0.22f;
        // The reflection is an oval above and left of the lamp's centre, fading to transparent at
        // its rim.
        body.fill(ellipse(cx - 3, cy - 5, 5.5, 3.2),
                  radial(cx - 3, cy - 5, 5.5, {{0, rgb(0xffffff, shine)}, {1, rgb(0xffffff, 0)}}));
    }
    c.draw(body, 0, 0);
}

void trafficLightPictures()
{
    // The second argument is the index of the lit lamp in lamps.
    add("AmpelRot.png", 40, 100, [](Canvas& c) { trafficLight(c, 0); });
    add("AmpelGelb.png", 40, 100, [](Canvas& c) { trafficLight(c, 1); });
    add("AmpelGrun.png", 40, 100, [](Canvas& c) { trafficLight(c, 2); });
}

// ---------------------------------------------------------------------------------------------
// Toolbar: twenty icons of 48 x 48 side by side; blank icons become separators
// ---------------------------------------------------------------------------------------------

// One palette for all icons: light from above, a darker outline of the same hue.
struct Material {
    Color top, bottom, line;
    // A vertical gradient from top at y0 to bottom at y1; callers pass the shape's own vertical
    // extent.
    Paint paint(double y0, double y1) const { return linear(0, y0, 0, y1, {{0, top}, {1, bottom}}); }
};

const Material kGreen{rgb(0x63cf7f), rgb(0x26914a), rgb(0x1d6d38)};
const Material kBlue{rgb(0x5ea8f7), rgb(0x1c62c6), rgb(0x174d9a)};
const Material kRed{rgb(0xf4736a), rgb(0xcc2f2a), rgb(0x9c211d)};
const Material kWood{rgb(0xd59a5c), rgb(0x9a6232), rgb(0x66401f)};
const Material kSteel{rgb(0xf1f4f7), rgb(0xaeb8c4), rgb(0x56616f)};
const Material kPaper{rgb(0xffffff), rgb(0xe9edf1), rgb(0x8d97a3)};
const Material kAmber{rgb(0xffd766), rgb(0xeaa423), rgb(0xa5700e)};
const Material kSkin{rgb(0xffdcc0), rgb(0xefb489), rgb(0xae6f48)};
const Material kGold{rgb(0xfbe08a), rgb(0xd9a52c), rgb(0x94700f)};
const Material kDrumRed{rgb(0xe8584c), rgb(0xa92720), rgb(0x7c1a15)};
const Material kHead{rgb(0xfbf8f1), rgb(0xdcd5c6), rgb(0x8c8472)};
const Material kDark{rgb(0x4e5866), rgb(0x2a313b), rgb(0x1a1f26)};

// Default outline width in pixels for shape.
const double kIconLine = 1.0;

// Fills a shape with a material and outlines it.
void shape(Canvas& c, const Path& p, const Material& m, double y0, double y1, double line = kIconLine)
{
    // The stroke straddles the edge after the fill, so half of the outline covers the fill's
    // border.
    c.fill(p, m.paint(y0, y1));
    // A line of 0 or less draws the fill alone.
    if (line > 0) c.stroke(p, line, solid(m.line));
}

// A soft highlight over the upper part of a shape.
void gloss(Canvas& c, const Path& clip, double y0, double y1, float strength = 0.45f)
{
    Canvas g(c.width(), c.height());
    // White at strength alpha at y0 fading to nothing at y1, limited to the clip shape.
    g.fill(clip, linear(0, y0, 0, y1, {{0, rgb(0xffffff, strength)}, {1, rgb(0xffffff, 0)}}));
    c.draw(g, 0, 0);
}

// The "add" badge of the three toggle items: a green plus in the top left corner.
void plusBadge(Canvas& c)
{
    // arm is half the plus's span and half is half an arm's thickness.
    const double cx = 9, cy = 9, arm = 7.5, half = 2.6;
    // The twelve corners of the plus, clockwise from the top arm's left corner.
    const Path plus = polygon({{cx - half, cy - arm}, {cx + half, cy - arm}, {cx + half, cy - half}, {cx + arm, cy - half},
                               {cx + arm, cy + half}, {cx + half, cy + half}, {cx + half, cy + arm}, {cx - half, cy + arm},
                               {cx - half, cy + half}, {cx - arm, cy + half}, {cx - arm, cy - half}, {cx - half, cy - half}});
    // A white stroke under the fill leaves a 1-pixel halo outside the green outline, separating
    // the badge from the icon below.
    c.stroke(plus, 3.0, solid(rgb(0xffffff)), 1.0f, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND);
    c.fill(plus, kGreen.paint(cy - arm, cy + arm));
    // The green line covers the halo's inner half, leaving white outside only.
    c.stroke(plus, 1.0, solid(kGreen.line), 1.0f, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND);
}

// An arrow pointing right: shaft from x0 to the head's base, head tip at x1, centred on y.
Path arrowRight(double x0, double x1, double y, double shaft, double head, double headLength)
{
    // The head's base lies headLength before the tip.
    const double hx = x1 - headLength;
    // Seven corners: shaft top edge, out to the head's upper barb, the tip, the lower barb, back
    // along the shaft's bottom edge.
    return polygon({{x0, y - shaft / 2}, {hx, y - shaft / 2}, {hx, y - head / 2}, {x1, y}, {hx, y + head / 2},
                    {hx, y + shaft / 2}, {x0, y + shaft / 2}});
}

void exitIcon(Canvas& c)
{
    // Frame and the dark doorway.
    shape(c, rect(9.5, 5.5, 22, 38), kWood, 5, 44);
    // The doorway's dark gradient lies inside the frame's wood, 2.5 pixels in from each side.
    c.fill(rect(12, 8, 17, 35.5), linear(0, 8, 0, 44, {{0, rgb(0x2f3743)}, {1, rgb(0x1d232b)}}));
    // A wooden threshold strip across the bottom of the frame.
    c.fill(rect(6, 43, 30, 2), solid(kWood.line));
    // The door leaf, swung open towards the viewer.
    const Path leaf = polygon({{12, 8}, {22, 4}, {22, 46.5}, {12, 43.5}});
    shape(c, leaf, kWood, 4, 46);
    // A faint white panel on the leaf as a highlight.
    c.fill(polygon({{14, 11}, {20, 8.6}, {20, 24}, {14, 25}}), solid(rgb(0xffffff, 0.12)));
    c.fill(circle(19.5, 27, 1.5), solid(kGold.bottom));
    // The arrow going out.
    const Path arrow = arrowRight(24, 45, 25, 8, 19, 10);
    // A white stroke under the arrow sets it off from the door behind it.
    c.stroke(arrow, 3, solid(rgb(0xffffff)), 1.0f, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND);
    shape(c, arrow, kGreen, 15, 35);
}

// Piano keys from x0 to x1, top y0 to bottom y1, five white keys; key `pressed` tinted.
void pianoKeys(Canvas& c, double x0, double x1, double y0, double y1, int pressed)
{
    // Width of each of the five white keys.
    const double w = (x1 - x0) / 5;
    // A dark base 1 pixel wider on each side and 2 pixels taller at the top shows between and
    // around the keys.
    c.fill(roundRect(x0 - 1, y0 - 2, x1 - x0 + 2, y1 - y0 + 3, 2.5), solid(kDark.bottom));
    for (int k = 0; k < 5; ++k) {
        // Keys are inset half a pixel on each side, leaving a 1-pixel dark gap between neighbours.
        const Path key = roundRect(x0 + k * w + 0.5, y0, w - 1, y1 - y0, 1.5);
        // The pressed key is tinted blue; the others shade from light grey at the top to white.
        if (k == pressed) c.fill(key, linear(0, y0, 0, y1, {{0, rgb(0xcfe3fb)}, {1, rgb(0x9cc3ef)}}));
        else c.fill(key, linear(0, y0, 0, y1, {{0, rgb(0xf2f4f6)}, {1, rgb(0xffffff)}}));
    }
    // Black keys sit on the boundaries after the first, second and fourth white keys, like a
    // C-D-E-F-G run, reaching 58 percent down.
    for (int k : {1, 2, 4}) {
        const double bx = x0 + k * w - 2.6;
        c.fill(roundRect(bx, y0, 5.2, (y1 - y0) * 0.58, 1.2), kDark.paint(y0, y0 + (y1 - y0) * 0.58));
    }
}

void practiceIcon(Canvas& c)
{
    // Key index 2, the middle one, is the pressed key.
    pianoKeys(c, 3, 45, 28, 45, 2);
    // The hand: index finger pointing down at the middle key, the other fingers curled.
    Canvas hand(c.width(), c.height());
    const Path palm = roundRect(18, 4, 19, 17, 6);
    shape(hand, palm, kSkin, 4, 21);
    // The sleeve cuff starts at y -3 and is clipped at the top edge.
    shape(hand, roundRect(19.5, -3, 17, 8.5, 2), kBlue, 0, 6);
    // Three curled fingers stacked 4.2 pixels apart at the palm's right.
    for (int i = 0; i < 3; ++i) shape(hand, roundRect(27.5, 9.5 + i * 4.2, 10, 5.2, 2.6), kSkin, 9 + i * 4, 15 + i * 4);
    const Path finger = roundRect(20.5, 10, 7, 24.5, 3.5);
    shape(hand, finger, kSkin, 10, 34);
    // A small arc near the fingertip as a nail line, drawn at 0.8 opacity.
    hand.stroke(Path().move(22.5, 31.5).arc(24, 31.5, 1.5, 1.2, 180, 360), 0.7, solid(kSkin.line), 0.8f);
    const Path thumb = roundRect(14, 10, 11, 6, 3);
    // The thumb is turned 25 degrees clockwise on screen around its own centre.
    shape(hand, thumb.transformed(Affine::rotate(25, 19, 13)), kSkin, 8, 18);
    // Shadow first, then the hand over it.
    c.draw(hand.shadow(1.2, rgb(0x10141a, 0.35), 0, 1), 0, 0);
    c.draw(hand, 0, 0);
}

void listenIcon(Canvas& c)
{
    const Path card = roundRect(4.5, 4.5, 39, 39, 5);
    shape(c, card, kPaper, 4, 44);
    // A thin vertical and horizontal rule divide the card into four squares.
    c.fill(rect(23.5, 7, 1, 34), solid(rgb(0x9aa4b0)));
    c.fill(rect(7, 23.5, 34, 1), solid(rgb(0x9aa4b0)));
    const Color ink = rgb(0x34404f);
    const char digits[] = {'1', '2', '3', '4'};
    const Point centres[] = {{14.5, 14.5}, {33.5, 14.5}, {14.5, 33.5}, {33.5, 33.5}};
    // The circle is drawn under the digits so the fourth digit sits on top of it.
    c.fill(circle(33.5, 33.5, 8.2), solid(rgb(0xfde3df)));
    c.stroke(circle(33.5, 33.5, 8.2), 2.0, solid(kRed.bottom));
    for (int i = 0; i < 4; ++i)
        c.glyphCentered(letter(kSansBold, digits[i], 15), centres[i].x, centres[i].y, solid(i == 3 ? kRed.line : ink));
}

// A drum kit drawn in a 48 x 48 box, moved and scaled by m.
void drumKit(Canvas& c, const Affine& m)
{
    // T maps a 48 x 48 design path through m; Y maps a design y so gradients follow the shape when
    // the kit is moved or scaled.
    auto T = [&](const Path& p) { return p.transformed(m); };
    auto Y = [&](double y) { return m.apply({0, y}).y; };
    const Color stand = rgb(0x6b7480);
    auto leg = [&](double x0, double y0, double x1, double y1) {
        // Line widths are scaled by m.a, the x scale, which matches the drawing only for uniform
        // scales like the ones used here.
        c.stroke(T(Path().move(x0, y0).line(x1, y1)), 1.2 * m.a, solid(stand));
    };
    // Stands and cymbals.
    leg(7, 17, 7, 44);
    leg(7, 38, 3, 45);
    leg(7, 38, 11, 45);
    leg(41, 11, 41, 26);
    // Two hi-hat cymbals, 2.5 pixels apart, on the left stand.
    shape(c, T(ellipse(7, 16, 6.5, 1.8)), kGold, Y(14), Y(18), 0.8 * m.a);
    shape(c, T(ellipse(7, 18.5, 6.5, 1.8)), kGold, Y(17), Y(21), 0.8 * m.a);
    // The ride cymbal is tilted 12 degrees counterclockwise around its own centre before the kit
    // transform.
    shape(c, T(ellipse(41, 10, 7, 2.2).transformed(Affine::rotate(-12, 41, 10))), kGold, Y(7), Y(13), 0.8 * m.a);
    // Snare drum on the left.
    shape(c, T(rect(3, 27, 12, 7)), kSteel, Y(27), Y(34), 0.8 * m.a);
    shape(c, T(ellipse(9, 27, 6, 1.8)), kHead, Y(25), Y(29), 0.8 * m.a);
    // Floor tom on the right.
    shape(c, T(rect(35, 27, 11, 15)), kDrumRed, Y(27), Y(42), 0.8 * m.a);
    shape(c, T(ellipse(40.5, 27, 5.5, 1.8)), kHead, Y(25), Y(29), 0.8 * m.a);
    leg(36, 42, 36, 45);
    leg(45, 42, 45, 45);
    // Bass drum, front head towards the viewer.
    shape(c, T(circle(24, 31, 12.5)), kDrumRed, Y(18), Y(44), 0.9 * m.a);
    shape(c, T(circle(24, 31, 9.8)), kHead, Y(21), Y(41), 0.8 * m.a);
    // A ring on the front head at 0.8 opacity.
    c.stroke(T(circle(24, 31, 4.5)), 1.2 * m.a, solid(kDrumRed.top), 0.8f);
    // Tom on top of the bass drum.
    shape(c, T(rect(18, 12, 12, 7)), kDrumRed, Y(12), Y(19), 0.8 * m.a);
    shape(c, T(ellipse(24, 12, 6, 1.8)), kHead, Y(10), Y(14), 0.8 * m.a);
}

void drumsIcon(Canvas& c)
{
    // The identity transform draws the kit at full 48 x 48 size.
    drumKit(c, Affine());
}

void printerIcon(Canvas& c)
{
    // The sheet feeding in at the back, drawn first so the body covers its lower part.
    shape(c, rect(12.5, 3.5, 23, 18), kPaper, 3, 21);
    for (int i = 0; i < 3; ++i) c.fill(rect(15.5, 7 + i * 3.5, i == 2 ? 11 : 17, 1), solid(rgb(0xaab3be)));
    const Path body = roundRect(3.5, 16.5, 41, 20, 4);
    shape(c, body, kSteel, 16, 37);
    // A white highlight line along the body's top.
    c.fill(rect(6, 18, 36, 1), solid(rgb(0xffffff, 0.8)));
    // The dark slot out of which the printed sheet comes.
    c.fill(roundRect(9, 29, 30, 4, 1.5), solid(kDark.bottom));
    // A small green status light with its bright centre offset up and left.
    c.fill(circle(38.5, 22.5, 1.8), radial(38, 22, 2.2, {{0, rgb(0xb8ffcc)}, {1, kGreen.bottom}}));
    // The printed sheet in front of the body, drawn last so it covers the slot.
    shape(c, rect(12.5, 31.5, 23, 13), kPaper, 31, 45);
    for (int i = 0; i < 2; ++i) c.fill(rect(15.5, 35 + i * 3.5, i == 1 ? 12 : 17, 1), solid(rgb(0xaab3be)));
}

void playIcon(Canvas& c)
{
    // A triangle pointing right, 27 pixels deep and 32 tall.
    const Path tri = polygon({{14, 8}, {41, 24}, {14, 40}});
    c.stroke(tri, 4.5, kGreen.paint(8, 40), 1.0f, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND);
    c.fill(tri, kGreen.paint(8, 40));
    // With round joins the 5.5-pixel dark stroke reaches 2.75 pixels outside the edge; the
    // 3.5-pixel gradient stroke and fill laid over it leave a 1-pixel dark rim from 1.75 to 2.75
    // pixels out, with rounded corners.
    c.stroke(tri, 5.5, solid(kGreen.line), 1.0f, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND);
    c.stroke(tri, 3.5, kGreen.paint(8, 40), 1.0f, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND);
    c.fill(tri, kGreen.paint(8, 40));
    // Gloss over the triangle's upper half only.
    gloss(c, polygon({{14, 8}, {41, 24}, {14, 24}}), 7, 25, 0.35f);
}

void nextIcon(Canvas& c)
{
    // A 19.5-pixel circle centred in the 48-pixel icon.
    const Path ball = circle(24, 24, 19.5);
    shape(c, ball, kBlue, 4, 44);
    // The highlight is an oval in the ball's upper half.
    gloss(c, ellipse(24, 14, 14, 8.5), 5, 23, 0.45f);
    const Path arrow = arrowRight(12.5, 36.5, 24, 6.5, 17, 10);
    // A thin white stroke under the white fill rounds the arrow's corners.
    c.stroke(arrow, 1.6, solid(rgb(0xffffff)), 1.0f, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND);
    c.fill(arrow, solid(rgb(0xffffff)));
}

void stopIcon(Canvas& c)
{
    const Path box = roundRect(9.5, 9.5, 29, 29, 4.5);
    shape(c, box, kRed, 9, 39);
    // The gloss is a smaller rounded rectangle inside the top half of the box.
    gloss(c, roundRect(11, 11, 26, 12, 3.5), 10, 24, 0.4f);
}

// Two beamed eighth notes from the music font.
void beamedEighths(Canvas& c, double x, double y, double em, Color ink)
{
    // Stem width and spacing follow the font size: at em 30 the stem is 2.25 pixels and the heads
    // 16.5 apart.
    const NoteStyle s{em, em * 0.075, ink};
    const double d = em * 0.55;
    // The beam's top edge lies 0.95 em above the heads: at em 30 and y 38, at y 9.5.
    drawBeamedGroup(c, {x, x + d}, y, y - em * 0.95, s);
}

void playToggleIcon(Canvas& c)
{
    beamedEighths(c, 14, 38, 30, rgb(0x243b5e));
    // The badge is drawn last, so it covers the icon's top left corner.
    plusBadge(c);
}

// A metronome: wooden pyramid, cream face, pendulum with its weight.
void metronome(Canvas& c, double cx)
{
    // A trapezoid 12 pixels wide at the top and 28 at the base.
    const Path body = polygon({{cx - 6, 3.5}, {cx + 6, 3.5}, {cx + 14, 44.5}, {cx - 14, 44.5}});
    shape(c, body, kWood, 3, 45);
    const Path face = polygon({{cx - 4, 7}, {cx + 4, 7}, {cx + 9.5, 35}, {cx - 9.5, 35}});
    c.fill(face, linear(0, 7, 0, 35, {{0, rgb(0xfbf4e4)}, {1, rgb(0xe9dcc0)}}));
    // Six tick marks down the middle of the face.
    for (int i = 0; i < 6; ++i) c.fill(rect(cx - 1.5, 10 + i * 3.6, 3, 0.8), solid(rgb(0xb49a6e)));
    // The wooden base covers the face's lower end.
    c.fill(rect(cx - 14.5, 37, 29, 7.5), kWood.paint(37, 45));
    c.stroke(Path().move(cx - 13, 36.5).line(cx + 13, 36.5), 1.0, solid(kWood.line));
    // The pendulum swings 16 degrees clockwise around its pivot at the face's bottom centre.
    const Affine swing = Affine::rotate(16, cx, 35);
    c.stroke(Path().move(cx, 35).line(cx, 6).transformed(swing), 1.6, solid(rgb(0x59616d)));
    // The weight is turned with the rod so it stays on it.
    shape(c, roundRect(cx - 3.5, 13, 7, 5.5, 1.2).transformed(swing), kSteel, 12, 19, 0.9);
    // The pivot cap is drawn last, over the rod's lower end.
    c.fill(circle(cx, 35, 1.8), kSteel.paint(33, 37));
}

void metronomeToggleIcon(Canvas& c)
{
    // Moved right to x 29 to leave room for the badge on the left.
    metronome(c, 29);
    plusBadge(c);
}

void drumToggleIcon(Canvas& c)
{
    // Scales the kit to 78 percent and then moves it by (9.5, 11), down and right, clear of the
    // badge.
    drumKit(c, Affine::translate(9.5, 11).after(Affine::scale(0.78, 0.78)));
    plusBadge(c);
}

void gearIcon(Canvas& c)
{
    const double cx = 24, cy = 24, outer = 20, inner = 15.5, hole = 6.5;
    // Each tooth covers 45 degrees of the wheel.
    const int teeth = 8;
    Path gear;
    for (int i = 0; i < teeth; ++i) {
        const double a = i * 360.0 / teeth;
        auto at = [&](double deg, double r) {
            const double t = (a + deg) * M_PI / 180;
            return Point{cx + r * std::cos(t), cy + r * std::sin(t)};
        };
        // One tooth: along the root circle from -22.5 to -12 degrees, up to the tip at -8, across
        // to 8, down at 12; the next tooth starts at 22.5 on the root circle, joined by a line.
        const Point pts[] = {at(-22.5, inner), at(-12, inner), at(-8, outer), at(8, outer), at(12, inner)};
        for (int k = 0; k < 5; ++k) {
            // Only the very first point moves, so all eight teeth form one closed contour.
            if (i == 0 && k == 0) gear.move(pts[k].x, pts[k].y);
            else gear.line(pts[k].x, pts[k].y);
        }
    }
    gear.close();
    Path withHole = gear;
    // The hole is a second contour in the same path, so even-odd filling cuts it out.
    withHole.add(circle(cx, cy, hole));
    c.fillEvenOdd(withHole, linear(0, 4, 0, 44, {{0, rgb(0xe4e9ef)}, {1, rgb(0x8893a2)}}));
    // The stroke traces both contours, outlining the teeth and the hole's rim.
    c.stroke(withHole, 1.0, solid(rgb(0x4a5563)));
    // A white ring and, just outside it, a faint dark one give the gear a raised hub.
    c.stroke(circle(cx, cy, 11), 1.2, solid(rgb(0xffffff, 0.55)));
    c.stroke(circle(cx, cy, 12.2), 0.8, solid(rgb(0x4a5563, 0.45)));
}

void folderIcon(Canvas& c)
{
    // The back of the folder with a tab rising on its left: up at y 9 until x 17, sloping down to
    // y 13 at x 20.5.
    const Path back = Path().move(4.5, 9).line(17, 9).line(20.5, 13).line(42.5, 13).line(42.5, 41.5).line(4.5, 41.5).close();
    shape(c, back, kAmber, 9, 42);
    // A sheet of paper between back and front.
    shape(c, rect(8.5, 17.5, 31, 12), kPaper, 17, 30);
    // The front leans in slightly at its bottom right, so the folder reads as open.
    const Path front = polygon({{4.5, 22.5}, {44.5, 22.5}, {41.5, 41.5}, {4.5, 41.5}});
    // A lighter amber for the front, keeping the back's outline colour.
    shape(c, front, Material{rgb(0xffe089), rgb(0xf2b233), kAmber.line}, 22, 42);
    c.fill(rect(6, 24, 37, 1), solid(rgb(0xffffff, 0.5)));
    // Arrow out of the folder, up and to the right.
    const Path arrow = arrowRight(0, 21, 0, 6.5, 15, 8.5).transformed(Affine::translate(25, 20).after(Affine::rotate(-45, 0, 0)));
    // A white stroke under the arrow separates it from the folder.
    c.stroke(arrow, 3, solid(rgb(0xffffff)), 1.0f, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND);
    shape(c, arrow, kGreen, 4, 30);
}

void floppyIcon(Canvas& c)
{
    // Starts at the top left, cuts the top right corner diagonally from x 36 to y 12, and rounds
    // the other three corners with 3-pixel arcs joined by lines.
    const Path body = Path().move(7, 5.5).line(36, 5.5).line(42.5, 12).line(42.5, 40).arc(39.5, 40, 3, 3, 0, 90)
                          .line(8.5, 43).arc(8.5, 40, 3, 3, 90, 180).line(5.5, 8.5).arc(8.5, 8.5, 3, 3, 180, 270).close();
    shape(c, body, Material{rgb(0x4a7fc4), rgb(0x22508f), rgb(0x183a6b)}, 5, 43);
    // The metal shutter at the top, with a dark window cut into it.
    shape(c, rect(14.5, 5.5, 20, 12), kSteel, 5, 18);
    c.fill(rect(27, 7.5, 4.5, 8), solid(rgb(0x3b4450)));
    // The label, with a red band across its top and three grey lines.
    shape(c, roundRect(10.5, 24.5, 27, 18.5, 1.5), kPaper, 24, 43);
    c.fill(rect(10.5, 24.5, 27, 3), solid(kRed.bottom));
    for (int i = 0; i < 3; ++i) c.fill(rect(13.5, 31 + i * 3.6, 21, 0.9), solid(rgb(0xb6c0cc)));
}

// The icon of each toolbar item; nullptr keeps it blank (a separator).
using IconDraw = void (*)(Canvas&);
// Slot i is drawn at x 48 * i in the strip; null slots stay transparent and act as separators.
const IconDraw kToolbarIcons[20] = {
    exitIcon,      practiceIcon,   listenIcon,          drumsIcon,      printerIcon, nullptr,    playIcon,
    nextIcon,      stopIcon,       playToggleIcon,      metronomeToggleIcon, drumToggleIcon, nullptr, gearIcon,
    folderIcon,    floppyIcon,     nullptr,             nullptr,        nullptr,     nullptr,
};

void toolbarStrip(Canvas& strip)
{
    for (int i = 0; i < 20; ++i) {
        // Blank slots are skipped, leaving those 48 pixels transparent.
        if (!kToolbarIcons[i]) continue;
        // Each icon is drawn on its own canvas so its shadow is blurred from that icon alone.
        Canvas icon(48, 48);
        kToolbarIcons[i](icon);
        Canvas framed(48, 48);
        // A soft shadow dropped one pixel, at 0.28 opacity, under each icon.
        framed.draw(icon.shadow(1.2, rgb(0x10141a, 0.28), 0, 1), 0, 0);
        framed.draw(icon, 0, 0);
        // The framed icon goes into its slot: slot 6, for example, starts at x 288.
        strip.draw(framed, i * 48, 0);
    }
}

void toolbarPicture()
{
    // 960 is 20 slots of 48 pixels.
    add("Toolbar.png", 960, 48, toolbarStrip);
}

}  // namespace

int main(int argc, char** argv)
{
    // The output folder is required; picture names after it are optional.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [PICTURE ...]\n", argv[0]);
        return 2;
    }
    // The folder must already exist; writePng does not create it.
    const std::string folder = argv[1];
    // Every picture is registered first; drawing happens only in the loop below.
    noteAndRestPictures();
    beamPictures();
    featurePictures();
    staffPictures();
    pitchPictures();
    trafficLightPictures();
    toolbarPicture();
    int failures = 0;
    for (const Picture& p : pictures()) {
        // With no names given every picture is wanted; otherwise only those whose name matches an
        // argument, and names matching no picture are ignored.
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || p.name == argv[i];
        if (!wanted) continue;
        // Each picture gets a fresh transparent canvas of its registered size.
        Canvas canvas(p.width, p.height);
        p.draw(canvas);
        // A failed write is counted and the remaining pictures are still written.
        if (!canvas.writePng(folder + "/" + p.name)) ++failures;
    }
    // Exit status 1 when any picture could not be written, 2 for wrong usage.
    return failures == 0 ? 0 : 1;
}
