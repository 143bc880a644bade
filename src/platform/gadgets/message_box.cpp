// Message boxes, captioned with the application title.
#include "platform/gadgets/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>

#include "platform/gadgets/gadget_map.h"
#include "platform/gadgets/internal/dialog_owner.h"
#include "platform/program/program.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

// Set by setMessageBoxHook; while it is non-empty, notify hands it the text and shows nothing.
std::function<void(const std::string&)> boxHook;

}  // namespace

void notify(const std::string& text) {
    if (boxHook) return boxHook(text);
    initPlatform();
    startGadgetMap();
    // exec runs events nested inside it, so the owner may be destroyed meanwhile; the QPointer
    // then reads as null when passed to activateOwner.
    QPointer<QWidget> owner = dialogOwner();
    QMessageBox box(owner);
    setGadgetName(&box, "messageBox");
    box.setWindowTitle(toQt(appTitle()));
    box.setText(toQt(text));
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    setGadgetName(box.button(QMessageBox::Ok), "ok");
    box.exec();
    activateOwner(owner);
}

void setMessageBoxHook(std::function<void(const std::string&)> hook) { boxHook = std::move(hook); }

}  // namespace platform
