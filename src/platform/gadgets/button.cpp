// Buttons over QPushButton; toggle and radio buttons are checkable push buttons.
#include "platform/gadgets/button.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include "platform/gadgets/internal/enter_key.h"
#include "platform/events/events.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

QPushButton* pushButtonOf(const Button* button) { return static_cast<QPushButton*>(button->widget()); }

QPixmap pixmapOf(const Image& image) {
    const QImage shown(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                       image.width * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(shown.copy());
}

}  // namespace

Button::Button(Gadget* parent, QWidget* widget, ButtonKind kind)
    : Gadget(GadgetKind::Button, parent, widget), buttonKind_(kind) {}

void Button::setPressed(bool pressed) {
    if (buttonKind_ == ButtonKind::Push) return;
    pushButtonOf(this)->setChecked(pressed);
    if (pressed && buttonKind_ == ButtonKind::Radio && parent()) {
        for (Gadget* sibling : parent()->children()) {
            if (sibling == this || sibling->kind() != GadgetKind::Button) continue;
            // Check boxes share the kind Button but are not push buttons.
            auto* other = dynamic_cast<Button*>(sibling);
            if (other && other->buttonKind_ == ButtonKind::Radio) pushButtonOf(other)->setChecked(false);
        }
    }
}

bool Button::isPressed() const { return pushButtonOf(this)->isChecked(); }

void Button::setPicture(const Image& picture) {
    picture_ = picture;
    QPushButton* button = pushButtonOf(this);
    if (picture_.empty()) {
        button->setIcon(QIcon());
        button->setText(toQt(shownText()));
        return;
    }
    button->setIcon(QIcon(pixmapOf(picture_)));
    button->setIconSize(QSize(picture_.width, picture_.height));
    button->setText(QString());
    button->setToolTip(toQt(shownText()));
}

void Button::setDefault(bool on) {
    pushButtonOf(this)->setDefault(on);
    pushButtonOf(this)->setAutoDefault(on);
    // Qt honours a default button only inside a dialog; our windows catch the key themselves.
    if (on && !pressedOnEnter_) {
        if (auto* window = dynamic_cast<Window*>(this->window())) {
            pressOnEnter(window, this);
            pressedOnEnter_ = true;
        }
    }
}

void Button::showText(const std::string& localized) {
    QPushButton* button = pushButtonOf(this);
    if (picture_.empty()) {
        // "&" would make the next letter a keyboard mnemonic.
        button->setText(toQt(localized).replace(QLatin1Char('&'), QLatin1String("&&")));
    } else {
        button->setToolTip(toQt(localized));
    }
}

Button* createButton(const std::string& text, int x, int y, int width, int height, Gadget* parent, ButtonKind kind) {
    if (!parent) return nullptr;
    auto* widget = new QPushButton(parent->clientArea());
    widget->setAutoDefault(false);
    widget->setCheckable(kind != ButtonKind::Push);
    auto* button = new Button(parent, widget, kind);
    button->setShape(x, y, width, height);
    button->setText(text);
    QObject::connect(widget, &QPushButton::clicked, [button, widget](bool) {
        // A radio button stays pressed when pressed again and releases the others of its group.
        if (button->buttonKind() == ButtonKind::Radio) button->setPressed(true);
        emitEvent(EventKind::GadgetAction, button, widget->isChecked() ? 1 : 0);
    });
    widget->show();
    return button;
}

}  // namespace platform
