#include "platform/dialog_owner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "platform/qt_gadget.h"
#include "platform/window.h"

namespace platform {

QWidget* dialogOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        Gadget* gadget = gadgetOfWidget(top);
        if (gadget && gadget->isWindow() && gadget->widget() == top && !static_cast<Window*>(gadget)->owner())
            return top;
    }
    return nullptr;
}

void activateOwner(QWidget* owner) {
    if (!owner || !owner->isVisible()) return;
    // Asked of the window system directly: the toolkit's activateWindow() does nothing while the
    // focus still seems to lie with the dialog that has just gone, which counts as the owner's.
    if (QWindow* handle = owner->window()->windowHandle()) handle->requestActivate();
}

}  // namespace platform
