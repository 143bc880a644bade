// Menu items over QMenu and QAction.
#include "platform/gadgets/menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/events/events.h"
#include "platform/gadgets/internal/qt_gadget.h"
#include "platform/gadgets/window.h"

namespace platform {
namespace {

// "&" would make the next letter a keyboard mnemonic; menu texts have none.
QString menuText(const std::string& text) { return toQt(text).replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace

// tag is kept for the MenuAction events the item emits; action_ and menu_ start null and are
// filled in by createMenu and submenu.
MenuItem::MenuItem(Gadget* parent, int tag) : Gadget(GadgetKind::Menu, parent, nullptr), tag_(tag) {}

MenuItem::~MenuItem() {
    // Children were freed first, so the menus that hold this item still exist.
    delete action_;
    delete menu_;
}

// An item whose parent was neither a window nor a menu item has no action, so it reads as no
// separator.
bool MenuItem::isSeparator() const { return action_ && action_->isSeparator(); }

void MenuItem::enable() {
    if (action_) action_->setEnabled(true);
}
void MenuItem::disable() {
    if (action_) action_->setEnabled(false);
}
// With no action the item reads as enabled, since enable and disable then change nothing.
bool MenuItem::isEnabled() const { return action_ ? action_->isEnabled() : true; }

void MenuItem::setName(const std::string& name) {
    if (action_) setGadgetName(action_, name);
    if (menu_) setGadgetName(menu_, name);
}

// Made on demand when the first child item is created under this item. The new QMenu is parented
// to the widget holding the action, titled with the action's text and attached so the action opens
// it. When the action carries a true GadgetNameProperty, its objectName is copied onto the menu.
QMenu* MenuItem::submenu() {
    if (!menu_) {
        menu_ = new QMenu(qobject_cast<QWidget*>(action_->parent()));
        menu_->setTitle(action_->text());
        action_->setMenu(menu_);
        if (action_->property(GadgetNameProperty).toBool()) setGadgetName(menu_, fromQt(action_->objectName()));
    }
    return menu_;
}

void MenuItem::showText(const std::string& localized) {
    if (!action_) return;
    // menuText doubles each '&', so "Save & Quit" shows literally instead of underlining a letter.
    action_->setText(menuText(localized));
    // The submenu title follows the action text so both show the same after a change.
    if (menu_) menu_->setTitle(menuText(localized));
}

MenuItem* createMenu(const std::string& text, int tag, Gadget* parent) {
    if (!parent) return nullptr;
    auto* item = new MenuItem(parent, tag);
    if (parent->isWindow()) {
        auto* frame = static_cast<QMainWindow*>(parent->widget());
        // Read before the menu bar is touched, so setShape below can set back the client size the
        // window had.
        const int clientWidth = parent->width(), clientHeight = parent->height();
        item->menu_ = new QMenu(frame);
        item->action_ = frame->menuBar()->addMenu(item->menu_);
        // A growing menu bar must not take room from the client area.
        auto* window = static_cast<Window*>(parent);
        window->setShape(window->x(), window->y(), clientWidth, clientHeight);
    } else if (parent->kind() == GadgetKind::Menu) {
        QMenu* menu = static_cast<MenuItem*>(parent)->submenu();
        item->action_ = menu->addAction(QString());
        // Only an empty text together with tag 0 makes a separator; an empty text with any other
        // tag is an ordinary blank item.
        if (text.empty() && tag == 0) item->action_->setSeparator(true);
    }
    if (item->action_) {
        // WidgetShortcut keeps any shortcut active only while the action's own widget has focus.
        item->action_->setShortcutContext(Qt::WidgetShortcut);
        // The connection ends when the action is deleted in the destructor, so the captured item
        // is not used after that.
        QObject::connect(item->action_, &QAction::triggered, [item] {
            emitEvent(EventKind::MenuAction, item, item->tag());
        });
    }
    // The text is set after action_ and menu_ are in place; showText does nothing while action_ is
    // null.
    item->setText(text);
    return item;
}

}  // namespace platform
