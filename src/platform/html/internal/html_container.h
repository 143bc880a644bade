#pragma once
// The document container through which litehtml measures and draws a page: fonts, text,
// pictures, backgrounds, borders and list markers, drawn with QPainter (litehtml's drawing handle
// is the QPainter*). Pictures and style sheets come from local files only. Internal to the
// HTML view (includes litehtml and Qt).
#include <litehtml.h>

#include <QImage>
#include <QRect>

#include <map>
#include <string>
#include <vector>

class QPainter;

namespace platform {

// litehtml's default style sheet for HTML 4 elements (Debian's litehtml does not ship one).
extern const char* const HtmlMasterCss;

class HtmlContainer : public litehtml::document_container {
public:
    HtmlContainer() = default;
    ~HtmlContainer();
    HtmlContainer(const HtmlContainer&) = delete;
    HtmlContainer& operator=(const HtmlContainer&) = delete;

    // The file the page was read from: relative references are resolved against its folder.
    void setPagePath(const std::string& path);
    // The visible area of the page (the client rectangle and the media size litehtml asks for).
    void setViewport(int width, int height);
    // A link the user clicked, to be followed once litehtml's mouse handling has returned; empty
    // when there is none. Taking it clears it.
    std::string takeClickedLink();
    // The mouse cursor the page asks for over the element under the mouse ("pointer", "auto", ...).
    const std::string& cursor() const { return cursor_; }
    const std::string& caption() const { return caption_; }

    // litehtml::document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    // The picture that src names (relative to baseurl, else to the page); null when unreadable.
    const QImage& image(const char* src, const char* baseurl);
    std::string resolve(const char* ref, const char* baseurl) const;
    void applyClip(QPainter& painter) const;

    std::string pagePath_, baseUrl_;
    int viewWidth_ = 0, viewHeight_ = 0;
    std::map<std::string, QImage> images_;  // by file path; a null image for an unreadable file
    std::vector<QRect> clips_;
    std::string clickedLink_, cursor_, caption_;
};

}  // namespace platform
