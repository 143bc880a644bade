// The gadget base: registry, parent chain, shape and anchoring, texts through the localization,
// and the keyboard focus.
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QVariant>

#include <algorithm>

#include "platform/events/events.h"
#include "platform/language/localization.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

// Each gadget's widget holds a pointer back to its gadget under this property name; gadgetOfWidget
// reads it.
const char* const GadgetProperty = "vellumoreGadget";

// Every live gadget in order of construction. Constructors add to it, destructors remove from it,
// and reapplyTexts walks it.
std::vector<Gadget*>& allGadgets() {
    static std::vector<Gadget*> list;
    return list;
}

// Re-lays out the children of a gadget whose client area was resized.
class ResizeWatcher : public QObject {
public:
    // Parented to the client area, so it is destroyed with it. setLayout installs one per client
    // area.
    explicit ResizeWatcher(Gadget* owner) : QObject(owner->clientArea()), owner_(owner) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) relayoutChildren(owner_);
        // Returning false lets the resize go on to the widget itself.
        return false;
    }

private:
    Gadget* owner_;
};

class MouseReporter : public QObject {
public:
    MouseReporter(Gadget* gadget, QWidget* widget) : QObject(widget), gadget_(gadget) {}
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // A double click arrives as a second MouseDown.
        case QEvent::MouseButtonDblClick:
            send(EventKind::MouseDown, static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            send(EventKind::MouseUp, static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            send(EventKind::MouseMove, static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void send(EventKind kind, QMouseEvent* mouse) {
        Event event;
        event.kind = kind;
        event.source = gadget_;
        // 1 left, 2 right, 3 middle, 0 otherwise; moves usually carry no button and so report 0.
        event.data = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2
                   : mouse->button() == Qt::MiddleButton ? 3 : 0;
        event.mods = modifiersOf(mouse->modifiers());
        // Widget coordinates, cut to whole pixels.
        event.x = int(mouse->position().x());
        event.y = int(mouse->position().y());
        emitEvent(event);
    }
    Gadget* gadget_;
};

// After a change of language every gadget shows its kept text again.
void watchLanguage() {
    // Runs once, at the first gadget made; one listener serves all gadgets.
    static bool installed = false;
    if (installed) return;
    installed = true;
    addLanguageListener([] { reapplyTexts(); });
}

int clientWidthOf(const Gadget* gadget) {
    const QWidget* area = gadget ? gadget->clientArea() : nullptr;
    return area ? area->width() : 0;
}
int clientHeightOf(const Gadget* gadget) {
    const QWidget* area = gadget ? gadget->clientArea() : nullptr;
    return area ? area->height() : 0;
}

// One axis of anchoring: the new place and size for a parent size that changed from before to now.
void follow(Edge low, Edge high, int refPos, int refSize, int before, int now, int& pos, int& size) {
    // Always computed from the reference shape, so repeated resizes do not add up. Both edges
    // aligned: width 100 with the parent going from 400 to 500 gives width 200. Only the high edge
    // aligned: the position moves by 100. Otherwise the reference place and size stay.
    const int delta = now - before;
    pos = refPos;
    size = refSize;
    if (low == Edge::Aligned && high == Edge::Aligned) size = refSize + delta;
    else if (high == Edge::Aligned) pos = refPos + delta;
}

}  // namespace

Gadget::Gadget(GadgetKind kind, Gadget* parent, QWidget* widget) : kind_(kind), parent_(parent), widget_(widget) {
    watchLanguage();
    allGadgets().push_back(this);
    if (parent_) parent_->children_.push_back(this);
    if (widget_) {
        // The gadget's pointer is stored on its widget, which gadgetOfWidget reads back. The
        // reference shape starts as the widget's current shape.
        widget_->setProperty(GadgetProperty, QVariant::fromValue(static_cast<void*>(this)));
        refX_ = widget_->x();
        refY_ = widget_->y();
        refW_ = widget_->width();
        refH_ = widget_->height();
    }
}

Gadget::~Gadget() {
    auto& list = allGadgets();
    // Only unlinks from the registry and the parent. Children and the widget are left to
    // freeGadget.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

Gadget* Gadget::window() {
    // Starts at the gadget itself, so a window returns itself.
    for (Gadget* g = this; g; g = g->parent_)
        if (g->isWindow()) return g;
    return nullptr;
}

void Gadget::setShape(int x, int y, int width, int height) {
    // Negative sizes become 0 on screen, but the reference keeps the values as given.
    if (widget_) widget_->setGeometry(x, y, std::max(0, width), std::max(0, height));
    refX_ = x;
    refY_ = y;
    refW_ = width;
    refH_ = height;
    // The parent's client size at this moment (0 without a parent) is the size later resizes are
    // measured from.
    refParentW_ = clientWidthOf(parent_);
    refParentH_ = clientHeightOf(parent_);
}

int Gadget::x() const { return widget_ ? widget_->x() : 0; }
int Gadget::y() const { return widget_ ? widget_->y() : 0; }
int Gadget::width() const { return widget_ ? widget_->width() : 0; }
int Gadget::height() const { return widget_ ? widget_->height() : 0; }

void Gadget::setLayout(Edge left, Edge right, Edge top, Edge bottom) {
    edges_[0] = left;
    edges_[1] = right;
    edges_[2] = top;
    edges_[3] = bottom;
    // The reference is the current shape, so anchoring counts from the shape at the time of the
    // call.
    refX_ = x();
    refY_ = y();
    refW_ = width();
    refH_ = height();
    refParentW_ = clientWidthOf(parent_);
    refParentH_ = clientHeightOf(parent_);
    // The property marks a client area that already has a watcher, so repeated calls install no
    // second one.
    if (parent_ && parent_->clientArea() && !parent_->clientArea()->property("vellumoreWatched").toBool()) {
        parent_->clientArea()->setProperty("vellumoreWatched", true);
        parent_->clientArea()->installEventFilter(new ResizeWatcher(parent_));
    }
}

void relayoutChildren(Gadget* parent) {
    const int w = clientWidthOf(parent), h = clientHeightOf(parent);
    for (Gadget* child : parent->children_) {
        // Windows, gadgets without a widget and children with every edge Free keep their place.
        if (!child->widget_ || child->isWindow()) continue;
        bool anchored = false;
        for (Edge e : child->edges_) anchored = anchored || e != Edge::Free;
        if (!anchored) continue;
        int x, y, cw, ch;
        follow(child->edges_[0], child->edges_[1], child->refX_, child->refW_, child->refParentW_, w, x, cw);
        follow(child->edges_[2], child->edges_[3], child->refY_, child->refH_, child->refParentH_, h, y, ch);
        child->widget_->setGeometry(x, y, std::max(0, cw), std::max(0, ch));
    }
}

void Gadget::show() {
    if (widget_) widget_->show();
}
void Gadget::hide() {
    if (widget_) widget_->hide();
}
// Without a widget a gadget counts as shown and enabled.
bool Gadget::isHidden() const { return widget_ ? widget_->isHidden() : false; }
void Gadget::enable() {
    if (widget_) widget_->setEnabled(true);
}
void Gadget::disable() {
    if (widget_) widget_->setEnabled(false);
}
bool Gadget::isEnabled() const { return widget_ ? widget_->isEnabled() : true; }

void Gadget::setText(const std::string& text) {
    // The source text is kept so a change of language can localize it again.
    sourceText_ = text;
    hasText_ = true;
    shownText_ = localize(text);
    showText(shownText_);
}

void Gadget::setName(const std::string& name) {
    if (widget_) setGadgetName(widget_, name);
}

void Gadget::showText(const std::string& localized) {
    // The fallback for gadgets that do not override showText is the window title.
    if (widget_) widget_->setWindowTitle(toQt(localized));
}

void Gadget::activate() {
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void reapplyTexts() {
    for (Gadget* g : allGadgets()) {
        if (g->hasText_) {
            g->shownText_ = localize(g->sourceText_);
            g->showText(g->shownText_);
        }
    }
}

void freeGadget(Gadget* gadget) {
    if (!gadget) return;
    while (!gadget->children().empty()) freeGadget(gadget->children().back());
    // The QPointer becomes null if the widget was already destroyed, so it is not deleted twice.
    QPointer<QWidget> widget = gadget->widget();
    delete gadget;
    if (widget) delete widget.data();
}

Gadget* gadgetOfWidget(const QWidget* widget) {
    // Walks up the parent widgets, so a widget inside a gadget's widget finds that gadget.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(GadgetProperty);
        if (v.isValid()) return static_cast<Gadget*>(v.value<void*>());
    }
    return nullptr;
}

Gadget* focusedGadget() {
    if (Gadget* g = gadgetOfWidget(QApplication::focusWidget())) return g;
    // With no focused gadget, the gadget of the active window is used.
    return gadgetOfWidget(QApplication::activeWindow());
}

int modifiersOf(Qt::KeyboardModifiers modifiers) {
    int mods = 0;
    if (modifiers & Qt::ShiftModifier) mods |= ModShift;
    if (modifiers & Qt::ControlModifier) mods |= ModControl;
    if (modifiers & Qt::AltModifier) mods |= ModAlt;
    // The Meta key is reported as ModSystem.
    if (modifiers & Qt::MetaModifier) mods |= ModSystem;
    return mods;
}

void reportMouse(Gadget* gadget, QWidget* widget) {
    // Mouse tracking makes moves arrive without a button held.
    widget->setMouseTracking(true);
    widget->installEventFilter(new MouseReporter(gadget, widget));
}

}  // namespace platform
