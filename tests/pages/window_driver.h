#pragma once
// Drives the dialogs' gadgets the way a user does: a click on a button, a choice in a list, the
// close box; what the gadget then reports reaches the program through its event hooks.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include "platform/events/events.h"
#include "platform/gadgets/gadgets.h"
#include "platform/gadgets/list_box.h"

namespace seiten {

// Lets the toolkit deliver what is pending (activation, focus).
inline void warte() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The gadget's window becomes the active one and the gadget gets the keyboard focus, as a click
// on it does. (The offscreen platform activates a window only when it is first shown.)
inline void fokus(platform::Gadget* gadget) {
    gadget->window()->activate();
    warte();
    if (QApplication::activeWindow() != gadget->window()->widget()) QApplication::setActiveWindow(gadget->window()->widget());
    gadget->activate();
    warte();
}

// A click gives the button the keyboard focus in its window, then presses it.
inline void klick(platform::Gadget* button) {
    fokus(button);
    static_cast<QAbstractButton*>(button->widget())->click();
}

// The user chooses the item with the mouse.
inline void waehle(platform::ListBox* list, int index) {
    fokus(list);
    static_cast<QListWidget*>(list->widget())->setCurrentRow(index);
}

// A key pressed and released while the gadget has the keyboard focus.
inline void taste(platform::Gadget* gadget, Qt::Key key) {
    fokus(gadget);
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : gadget->widget();
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &los);
    warte();
}

// The Enter key, pressed and released while the gadget has the keyboard focus.
inline void enter(platform::Gadget* gadget) { taste(gadget, Qt::Key_Return); }
// The Escape key, the same way.
inline void escape(platform::Gadget* gadget) { taste(gadget, Qt::Key_Escape); }

// The window manager's close box.
inline void schliessen(platform::Gadget* window) { platform::emitEvent(platform::EventKind::WindowClose, window); }

inline std::vector<std::string> eintraege(const platform::ListBox* list) {
    std::vector<std::string> texte;
    for (int i = 0; i < list->itemCount(); ++i) texte.push_back(list->itemText(i));
    return texte;
}

}  // namespace seiten
