#pragma once
// Gadgets: the elements of the program's windows, placed absolutely in pixels. Every gadget lives
// until it is freed (the program's own windows live until the program ends). Texts given to a
// gadget are kept as its source text and shown through platform::localize, and shown again in the
// new language after each change of language.
//
// What a gadget reports arrives as events (events.h) with the gadget as source.
#include <string>
#include <vector>

class QWidget;  // the toolkit's widget behind a gadget; only src/platform/ looks inside

namespace platform {

struct Image;

enum class GadgetKind {
    Window, Menu, Canvas, ToolBar, Panel, Button, Slider, Label, ComboBox, ListBox,
    ProgressBar, TextField, HtmlView,
};

// How an edge of a gadget follows its parent's client area when that is resized.
enum class Edge {
    Free,     // neither left nor right (top nor bottom) aligned: keeps its place and size
    Aligned,  // keeps its distance to the parent's edge on this side
};

class Gadget {
public:
    Gadget(const Gadget&) = delete;
    Gadget& operator=(const Gadget&) = delete;
    virtual ~Gadget();

    GadgetKind kind() const { return kind_; }
    Gadget* parent() const { return parent_; }
    const std::vector<Gadget*>& children() const { return children_; }
    bool isWindow() const { return kind_ == GadgetKind::Window; }
    // The nearest window up the parent chain, this gadget included; null when there is none.
    Gadget* window();

    // Place and size in the parent's client area (for a window: position on the desktop and the
    // size of its client area).
    virtual void setShape(int x, int y, int width, int height);
    virtual int x() const;
    virtual int y() const;
    virtual int width() const;   // for a window: client width
    virtual int height() const;  // for a window: client height
    // Which edges follow the parent when it is resized (default: all Free).
    void setLayout(Edge left, Edge right, Edge top, Edge bottom);

    virtual void show();
    virtual void hide();
    // Test seam: whether the gadget is hidden.
    bool isHidden() const;
    virtual void enable();
    virtual void disable();
    virtual bool isEnabled() const;

    // Keeps the text as the source text and shows it localized.
    void setText(const std::string& text);
    const std::string& sourceText() const { return sourceText_; }
    // The text as it is shown now.
    std::string shownText() const { return shownText_; }
    // A name that says what the gadget is for ("ok", "lessons"), unique among the named gadgets of
    // its window; the toolkit's object name, which the gadget map (gadget_map.h) writes.
    virtual void setName(const std::string& name);
    // Gives the gadget the keyboard focus (a window: brings it to the front and activates it).
    virtual void activate();

    // For src/platform/ only.
    QWidget* widget() const { return widget_; }
    // Where children of this gadget are placed (a window's client area, a panel's inside).
    virtual QWidget* clientArea() const { return widget_; }

protected:
    // Registers the gadget; widget is the toolkit's widget (may be null for menu items).
    Gadget(GadgetKind kind, Gadget* parent, QWidget* widget);
    // Shows an already localized text (called by setText and after a change of language).
    virtual void showText(const std::string& localized);

private:
    friend void relayoutChildren(Gadget* parent);
    friend void reapplyTexts();

    GadgetKind kind_;
    Gadget* parent_;
    QWidget* widget_;
    std::vector<Gadget*> children_;
    std::string sourceText_, shownText_;
    bool hasText_ = false;
    // Anchoring: the shape and the parent's client size when the shape was last set.
    Edge edges_[4] = {Edge::Free, Edge::Free, Edge::Free, Edge::Free};
    int refX_ = 0, refY_ = 0, refW_ = 0, refH_ = 0, refParentW_ = 0, refParentH_ = 0;
};

// Frees the gadget and all gadgets inside it.
void freeGadget(Gadget* gadget);

// The gadget that has the keyboard focus: the focused element of the active window, else the
// active window itself; null when none of the program's windows is active.
Gadget* focusedGadget();

}  // namespace platform
