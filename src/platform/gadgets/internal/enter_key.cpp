// Qt presses a default button on Enter only inside a QDialog; our windows are main windows, so
// the key is caught on its way up from the focused widget to the window.
#include "platform/gadgets/internal/enter_key.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

class EnterFilter : public QObject {
public:
    EnterFilter(QObject* owner, QAbstractButton* button) : QObject(owner), button_(button) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->isAutoRepeat() || !button_ || !button_->isEnabled() || !button_->isVisible()) return false;
        button_->click();
        return true;
    }

private:
    QPointer<QAbstractButton> button_;
};

}  // namespace

void pressOnEnter(Window* window, Button* button) {
    if (!window || !button) return;
    auto* target = static_cast<QAbstractButton*>(button->widget());
    // The client area sees the keys its gadgets leave; the frame those that reach the window itself.
    for (QWidget* widget : {window->clientArea(), window->widget()})
        widget->installEventFilter(new EnterFilter(widget, target));
}

}  // namespace platform
