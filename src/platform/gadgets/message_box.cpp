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

std::function<bool(MessageBoxKind, const std::string&)> boxHook;

bool showBox(MessageBoxKind kind, const std::string& text) {
    if (boxHook) return boxHook(kind, text);
    initPlatform();
    startGadgetMap();
    QPointer<QWidget> owner = dialogOwner();
    QMessageBox box(owner);
    setGadgetName(&box, "messageBox");
    box.setWindowTitle(toQt(appTitle()));
    box.setText(toQt(text));
    box.setIcon(kind == MessageBoxKind::Confirm ? QMessageBox::Question : QMessageBox::NoIcon);
    if (kind == MessageBoxKind::Confirm) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        setGadgetName(box.button(QMessageBox::Yes), "yes");
        setGadgetName(box.button(QMessageBox::No), "no");
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        setGadgetName(box.button(QMessageBox::Ok), "ok");
    }
    const bool yes = box.exec() == QMessageBox::Yes;
    activateOwner(owner);
    return yes;
}

}  // namespace

void notify(const std::string& text) { showBox(MessageBoxKind::Notify, text); }
bool confirm(const std::string& text) { return showBox(MessageBoxKind::Confirm, text); }

void setMessageBoxHook(std::function<bool(MessageBoxKind, const std::string&)> hook) { boxHook = std::move(hook); }

}  // namespace platform
