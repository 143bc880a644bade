// The toolbar over QToolBar: one QAction per icon of the strip, a separator for a blank icon.
#include "platform/gadgets/toolbar.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>

#include "platform/events/events.h"
#include "platform/language/localization.h"
#include "platform/gadgets/internal/qt_gadget.h"
#include "platform/gadgets/window.h"

namespace platform {
namespace {

// The square icon n of the strip.
Image iconOf(const Image& strip, int n, int size) {
    // Copies a block of columns: icon n covers x from n * size to n * size + size - 1, so with
    // size 16 icon 2 is x 32 ... 47.
    Image icon(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) icon.at(x, y) = strip.at(n * size + x, y);
    return icon;
}

// Completely blank: nothing visible, or one colour all over.
bool isBlank(const Image& icon) {
    // Stops as soon as both tests have failed; an image with no pixels counts as blank.
    bool allTransparent = true, oneColour = true;
    const uint32_t first = icon.pixels.empty() ? 0 : icon.pixels.front();
    for (uint32_t p : icon.pixels) {
        // The top byte of these ARGB pixels is alpha; any non-zero alpha counts as visible.
        if (p >> 24) allTransparent = false;
        if (p != first) oneColour = false;
        if (!allTransparent && !oneColour) return false;
    }
    return true;
}

QIcon qtIconOf(const Image& icon) {
    const QImage shown(reinterpret_cast<const uchar*>(icon.pixels.data()), icon.width, icon.height, icon.width * 4,
                       QImage::Format_ARGB32);
    // copy() detaches from the Image's pixels, which the QImage only wraps, so the icon does not
    // depend on the Image afterwards.
    return QIcon(QPixmap::fromImage(shown.copy()));
}

}  // namespace

ToolBar::ToolBar(Window* window, QWidget* widget, int iconSize)
    : Gadget(GadgetKind::ToolBar, window, widget), iconSize_(iconSize) {
    // Tips are localized again on each change of language; the listener's id is kept so the
    // destructor can remove it.
    languageListener_ = addLanguageListener([this] { showTips(); });
}

ToolBar::~ToolBar() { removeLanguageListener(languageListener_); }

// The index is checked against items_, as in each method here that takes one.
bool ToolBar::isSeparator(int index) const { return index >= 0 && index < itemCount() && items_[index].separator; }

QAction* ToolBar::action(int index) const { return index >= 0 && index < itemCount() ? items_[index].action : nullptr; }

void ToolBar::enableItem(int index) {
    if (QAction* a = action(index)) a->setEnabled(true);
}

void ToolBar::disableItem(int index) {
    if (QAction* a = action(index)) a->setEnabled(false);
}

bool ToolBar::isItemEnabled(int index) const {
    const QAction* a = action(index);
    return a && a->isEnabled();
}

void ToolBar::pressItem(int index) {
    if (QAction* a = action(index)) {
        // The pressed flag is kept apart from the check state, since the triggered handler
        // restores the check from it after a click.
        items_[index].pressed = true;
        // Made checkable on the first press, so it can show as pressed, and it stays checkable;
        // releaseItem only unchecks it.
        a->setCheckable(true);
        a->setChecked(true);
    }
}

void ToolBar::releaseItem(int index) {
    if (QAction* a = action(index)) {
        items_[index].pressed = false;
        a->setChecked(false);
    }
}

// Separators have no action, so they read as released, as indexes outside the toolbar do.
bool ToolBar::isItemPressed(int index) const { return action(index) && items_[index].pressed; }

void ToolBar::setItemTips(const std::vector<std::string>& tips) {
    // Tips beyond the items are ignored; items beyond the tips keep their tipSource.
    for (size_t i = 0; i < tips.size() && i < items_.size(); ++i) items_[i].tipSource = tips[i];
    showTips();
}

void ToolBar::setItemNames(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size() && i < items_.size(); ++i)
        if (items_[i].action) setGadgetName(items_[i].action, names[i]);
}

std::string ToolBar::itemTip(int index) const {
    const QAction* a = action(index);
    return a ? fromQt(a->toolTip()) : std::string();
}

void ToolBar::showTips() {
    for (Item& item : items_)
        if (item.action) item.action->setToolTip(toQt(localize(item.tipSource)));
}

ToolBar* createToolBar(const Image& iconStrip, Window* window) {
    if (!window || iconStrip.empty()) return nullptr;
    auto* frame = static_cast<QMainWindow*>(window->widget());
    // Read before the toolbar is added, so setShape at the end can set back the client size the
    // window had.
    const int clientWidth = window->width(), clientHeight = window->height();
    // The strip's height is the icon size; each icon is a square of that side.
    const int size = iconStrip.height;

    auto* bar = new QToolBar(frame);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setIconSize(QSize(size, size));
    // With the toggle action disabled and the context menu prevented, the user has no way to hide
    // the toolbar.
    bar->toggleViewAction()->setEnabled(false);
    frame->addToolBar(Qt::TopToolBarArea, bar);

    auto* toolbar = new ToolBar(window, bar, size);
    // Integer division drops a partial icon at the right: a strip 100 wide and 16 high gives 6
    // items, and the last 4 columns are unused.
    const int count = iconStrip.width / size;
    std::vector<std::pair<QAction*, int>> separators;
    for (int n = 0; n < count; ++n) {
        ToolBar::Item item;
        const Image icon = iconOf(iconStrip, n, size);
        if (isBlank(icon)) {
            item.separator = true;
            // Each separator is remembered with its index; whether it shows is decided below, once
            // every item is known.
            separators.push_back({bar->addSeparator(), n});
        } else {
            item.action = bar->addAction(qtIconOf(icon), QString());
            QAction* action = item.action;
            // n is captured by value, so each action reports its own index.
            QObject::connect(action, &QAction::triggered, [toolbar, action, n] {
                // The pressed state is the program's: undo the toolkit's own toggling.
                action->setChecked(toolbar->isItemPressed(n));
                emitEvent(EventKind::GadgetAction, toolbar, n);
            });
        }
        // items_ grows in step with n, so items_[n] is icon n of the strip, separators included.
        toolbar->items_.push_back(item);
    }
    // A run of blank icons shows as one separator, and none at the ends.
    for (const auto& [separator, n] : separators) {
        // With items A, blank, blank, B: item 1 shows, being after A with B to follow, while item
        // 2 hides because item 1 before it is a separator. A trailing run hides because only
        // separators follow it.
        const bool first = n == 0 || toolbar->items_[n - 1].separator;
        bool last = true;
        for (int after = n + 1; after < count; ++after) last = last && toolbar->items_[after].separator;
        separator->setVisible(!first && !last);
    }
    // The toolbar must not take room from the client area.
    window->setShape(window->x(), window->y(), clientWidth, clientHeight);
    return toolbar;
}

}  // namespace platform
