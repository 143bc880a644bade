// Group boxes over QGroupBox: an inner widget covering the room inside the frame, below the
// title, is the client area for the children.
#include "platform/gadgets/group_box.h"

#include <QGroupBox>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

class GroupFrame : public QGroupBox {
public:
    explicit GroupFrame(QWidget* parent) : QGroupBox(parent) {
        inside = new QWidget(this);
        inside->setObjectName(QStringLiteral("groupInside"));
    }
    QWidget* inside;

    // The room inside the frame and below the title, as the style draws them.
    QRect room() const {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    }
    void placeInside() { inside->setGeometry(room()); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QGroupBox::resizeEvent(event);
        placeInside();
    }
    bool event(QEvent* event) override {
        const bool handled = QGroupBox::event(event);
        // A new title or font can change the title's height.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) placeInside();
        return handled;
    }
};

}  // namespace

GroupBox::GroupBox(Gadget* parent, QWidget* frame, QWidget* inside) : Panel(parent, frame, inside, PanelBorderless) {}

void GroupBox::showText(const std::string& localized) {
    auto* frame = static_cast<GroupFrame*>(widget());
    // "&" would make the next letter a keyboard mnemonic.
    frame->setTitle(toQt(localized).replace(QLatin1Char('&'), QLatin1String("&&")));
    frame->placeInside();
}

GroupBox* createGroupBox(const std::string& title, int x, int y, int width, int height, Gadget* parent) {
    if (!parent) return nullptr;
    auto* frame = new GroupFrame(parent->clientArea());
    auto* box = new GroupBox(parent, frame, frame->inside);
    box->setShape(x, y, width, height);
    box->setText(title);
    frame->placeInside();
    frame->show();
    return box;
}

}  // namespace platform
