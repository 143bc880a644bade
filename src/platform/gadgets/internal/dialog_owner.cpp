/*
 * Picks the window a dialog opens over and hands activation back to it, asking the native window
 * handle when the widget has one, else calling Qt's activateWindow.
 */
#include "platform/gadgets/internal/dialog_owner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "platform/gadgets/internal/qt_gadget.h"
#include "platform/gadgets/window.h"

namespace platform {

QWidget* dialogOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        Gadget* gadget = gadgetOfWidget(top);
        // Only a gadget window's own widget counts; a top-level widget whose gadget is found
        // through a parent, such as a menu, does not.
        if (gadget && gadget->isWindow() && gadget->widget() == top && !static_cast<Window*>(gadget)->owner())
            return top;
    }
    return nullptr;
}

void requestActivation(QWidget* window) {
    if (QWindow* handle = window->window()->windowHandle()) handle->requestActivate();
    else window->activateWindow();
}

void activateOwner(QWidget* owner) {
    if (owner && owner->isVisible()) requestActivation(owner);
}

}  // namespace platform
