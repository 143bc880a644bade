#pragma once
// The window a dialog belongs to, and the focus handed back to it when the dialog closes
// (internal to the gadgets).
//
// On a desktop the window manager gives the focus back to the window under a dialog that closed.
// Without one (a kiosk, a bare remote display) nothing does, and the first click on that window
// afterwards is lost: it only activates the window, while the program routes a toolbar's action
// by the window that holds the focus. So the platform does it itself, with or without a window
// manager.
class QWidget;

namespace platform {

// The window a modal dialog (message box, file requester) is opened over: the active window, else
// a shown window of the program that no other window owns (the main window); null when there is
// none.
QWidget* dialogOwner();

// Makes the top-level window the active one. Asked of the window system directly: the toolkit's
// own activateWindow() does nothing while the focus still seems to lie with a dialog of the same
// owner, the one that has just gone included.
void requestActivation(QWidget* window);

// Makes the owner of a dialog that has just closed the active window again, when it is still
// shown. It is not raised: it lies under its dialogs already.
void activateOwner(QWidget* owner);

}  // namespace platform
