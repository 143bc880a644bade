// The gadget map: an event filter on the application that notes when a named widget's place or
// state may have changed, and writes the map once the events of that moment are handled.
#include "platform/gadgets/gadget_map.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVariant>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "platform/files/files.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

// A widget or action counts as a gadget only when setGadgetName has set the marker property to
// true; an object named through setObjectName alone, like the group box's "groupInside", reads
// false and is left out of the map.
bool named(const QObject* object) { return object->property(GadgetNameProperty).toBool(); }

// The names from the window down to the widget.
std::string pathOf(const QWidget* widget) {
    std::string path;
    // The walk stops after the window itself, so a path never reaches into an owning window;
    // unnamed widgets add nothing, so a named button "ok" inside an unnamed panel of window "main"
    // gets "main/ok".
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!named(w)) continue;
        // Each name is put in front, because the walk runs from the widget upward.
        path = path.empty() ? fromQt(w->objectName()) : fromQt(w->objectName()) + "/" + path;
    }
    return path;
}

// A menu's path: the window's, then "menu", then the names of the menus down to it
// ("main/menu/options").
std::string menuPath(const QMenu* menu) {
    const QWidget* parent = menu->parentWidget();
    const std::string name = fromQt(menu->objectName());
    // Example: a menu "help" opened from the menu "options" of window "main" gives
    // menuPath(options) + "/help", that is "main/menu/options/help".
    if (const auto* outer = qobject_cast<const QMenu*>(parent)) return menuPath(outer) + "/" + name;
    // A menu with no parent widget gets an empty window part: "/menu/" and its name.
    return (parent ? pathOf(parent->window()) : std::string()) + "/menu/" + name;
}

// Another widget of the window lies over the widget's centre point, so a click there would not
// reach it.
bool covered(const QWidget* widget) {
    const QWidget* window = widget->window();
    if (widget == window) return false;
    // childAt finds the topmost visible child at that point; a hit on one of the widget's own
    // descendants still reaches the widget. When childAt finds nothing there, the widget counts as
    // covered too.
    const QWidget* hit = window->childAt(widget->mapTo(window, widget->rect().center()));
    return !(hit == widget || (hit && widget->isAncestorOf(hit)));
}

std::string oneLine(QString text) {
    // Tabs and newlines separate the map's fields and lines, so a tab in a title would otherwise
    // shift the columns.
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return fromQt(text);
}

void addLine(std::string& map, const std::string& path, const QWidget* shape, const QRect& local, std::string state,
             const QString& text) {
    // Only the corner is mapped to the screen, so the rectangle may be given in any widget's
    // coordinates (a list's viewport, a menu) as long as shape is that widget.
    const QPoint corner = shape->mapToGlobal(local.topLeft());
    map += path + "\t" + std::to_string(corner.x()) + "\t" + std::to_string(corner.y()) + "\t" +
           std::to_string(local.width()) + "\t" + std::to_string(local.height()) + "\t" + state + "\t" +
           oneLine(text) + "\n";
}

class GadgetMap : public QObject {
public:
    explicit GadgetMap(std::string path) : path_(std::move(path)) {}

    // The filter only watches: returning false lets every event go on to its target.
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::EnabledChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowTitleChange:
        case QEvent::ActionChanged:
        case QEvent::ZOrderChange:
            if (object->isWidgetType()) schedule();
            break;
        // The paint of a list's rows reaches its viewport, whose parent is the list, hence the
        // test of the parent.
        case QEvent::Paint:
            // A named list repaints its rows after they change or scroll, a named label after its
            // text changed.
            if (object->isWidgetType() && qobject_cast<QListWidget*>(object->parent()) && named(object->parent()))
                schedule();
            else if (qobject_cast<QLabel*>(object) && named(object))
                schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The first event of a burst starts a zero-delay timer and later ones return here, so a resize
    // that moves ten named widgets writes the map once, after the events now queued are handled.
    void schedule() {
        if (pending_) return;
        pending_ = true;
        // pending_ is cleared before writing, so an event that arrives during the write schedules
        // a new one.
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            write();
        });
    }

    void write() {
        std::string map;
        // A hidden or unnamed window is left out together with everything in it.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || !named(window)) continue;
            // An open menu is a top-level window of its own; its lines are its visible named
            // actions, placed by actionGeometry in the menu's coordinates.
            if (auto* menu = qobject_cast<QMenu*>(window)) {
                addActions(map, menuPath(menu), menu, [menu](QAction* a) { return menu->actionGeometry(a); });
                continue;
            }
            std::string state = window->isEnabled() ? "enabled" : "disabled";
            if (window->isActiveWindow()) state += ",active";
            addLine(map, pathOf(window), window, window->rect(), state, window->windowTitle());
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                // findChildren also returns widgets of windows parented to this one; the window()
                // test leaves them to their own window's pass.
                if (widget->window() != window || !named(widget) || !widget->isVisible()) continue;
                const std::string path = pathOf(widget);
                QString text;
                if (const auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
                else if (const auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
                std::string state = widget->isEnabled() ? "enabled" : "disabled";
                if (covered(widget)) state += ",covered";
                addLine(map, path, widget, widget->rect(), state, text);
                if (auto* bar = qobject_cast<QToolBar*>(widget)) addItems(map, path, bar);
                if (auto* list = qobject_cast<QListWidget*>(widget)) addRows(map, path, list);
            }
            if (auto* frame = qobject_cast<QMainWindow*>(window)) {
                auto* bar = qobject_cast<QMenuBar*>(frame->menuWidget());
                if (bar && bar->isVisible())
                    addActions(map, pathOf(window) + "/menu", bar,
                               [bar](QAction* a) { return bar->actionGeometry(a); });
            }
        }
        // An unchanged map is not written again. written_ changes only when the write succeeds, so
        // after a failed write the next write tries again, even with the same map.
        if (map == written_) return;
        if (writeFileBytes(path_, map)) written_ = map;
    }

    static void addItems(std::string& map, const std::string& path, QToolBar* bar) {
        for (QAction* action : bar->actions()) {
            // A toolbar item is placed by the widget the toolbar made for its action; an action
            // without such a widget is skipped.
            QWidget* item = bar->widgetForAction(action);
            if (!named(action) || !item || !item->isVisible()) continue;
            std::string state = action->isEnabled() ? "enabled" : "disabled";
            if (action->isChecked()) state += ",pressed";
            addLine(map, path + "/" + fromQt(action->objectName()), item, item->rect(), state, QString());
        }
    }

    // The named items of a menu bar or of an open menu.
    template <typename Shape>
    static void addActions(std::string& map, const std::string& path, QWidget* owner, Shape shape) {
        // shape gives an action's rectangle in owner's coordinates; the menu bar and a menu each
        // pass their own actionGeometry.
        for (QAction* action : owner->actions()) {
            if (!named(action) || !action->isVisible()) continue;
            addLine(map, path + "/" + fromQt(action->objectName()), owner, shape(action),
                    action->isEnabled() ? "enabled" : "disabled", action->text());
        }
    }

    static void addRows(std::string& map, const std::string& path, QListWidget* list) {
        QWidget* viewport = list->viewport();
        // A row's name is its index in the list, so a list scrolled down to its fourth row shows
        // "row3" first; rows that lie wholly outside the viewport are skipped.
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            const QRect shape = list->visualItemRect(item);
            if (!shape.intersects(viewport->rect())) continue;
            // visualItemRect is in the viewport's coordinates, so the viewport is passed as the
            // widget the corner is mapped from.
            addLine(map, path + "/row" + std::to_string(row), viewport, shape,
                    item->isSelected() ? "enabled,selected" : "enabled", item->text());
        }
    }

    std::string path_;
    std::string written_;
    bool pending_ = false;
};

}  // namespace

void startGadgetMap() {
    static GadgetMap* map = nullptr;
    const char* path = std::getenv("VELLUMORE_GADGET_MAP");
    // The static pointer turns later calls into no-ops. Nothing starts while the variable is unset
    // or empty, or before the application object exists.
    if (map || !path || !*path || !QApplication::instance()) return;
    map = new GadgetMap(path);  // lives until the process ends
    // Installed on the application, the filter sees the events of every object before its target
    // does.
    QApplication::instance()->installEventFilter(map);
}

}  // namespace platform
