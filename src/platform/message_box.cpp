// Message boxes, captioned with the application title.
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/program.h"
#include "platform/qt_gadget.h"

namespace platform {
namespace {

// When set, the hook replaces the real box entirely. Its return becomes confirm's result; notify
// ignores it.
std::function<bool(MessageBoxKind, const std::string&)> boxHook;

bool showBox(MessageBoxKind kind, const std::string& text) {
    if (boxHook) return boxHook(kind, text);
    initPlatform();
    // activeWindow may be none, and then the box has no parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(toQt(appTitle()));
    box.setText(toQt(text));
    box.setIcon(kind == MessageBoxKind::Confirm ? QMessageBox::Question : QMessageBox::NoIcon);
    if (kind == MessageBoxKind::Confirm) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // Any result other than Yes, including closing the box, is false. An Ok-only box therefore
    // always returns false, which notify discards.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

void notify(const std::string& text) { showBox(MessageBoxKind::Notify, text); }
bool confirm(const std::string& text) { return showBox(MessageBoxKind::Confirm, text); }

// Passing an empty function brings back the real boxes.
void setMessageBoxHook(std::function<bool(MessageBoxKind, const std::string&)> hook) { boxHook = std::move(hook); }

}  // namespace platform
