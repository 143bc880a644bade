// Labels over QLabel.
#include "platform/gadgets/label.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

// The cast holds because every Label is made by createLabel over a QLabel.
QLabel* labelOf(const Label* label) { return static_cast<QLabel*>(label->widget()); }

}  // namespace

Label::Label(Gadget* parent, QWidget* widget, int style) : Gadget(GadgetKind::Label, parent, widget), style_(style) {}

void Label::setFont(int pointSize, bool bold) {
    QFont font = labelOf(this)->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    labelOf(this)->setFont(font);
    // pointSize_ keeps the size asked for, while LabelShrink may show the font smaller.
    pointSize_ = pointSize;
    shrinkToFit();
}

void Label::shrinkToFit() {
    if (!(style_ & LabelShrink)) return;
    QLabel* label = labelOf(this);
    QFont font = label->font();
    // With no size set yet, the font's current size becomes the size to start from.
    if (pointSize_ <= 0) pointSize_ = font.pointSize();
    // Each pass starts again from the full size, so a short text after a long one grows back.
    font.setPointSize(pointSize_);
    label->setFont(font);
    // The font shrinks one point at a time until the text fits or 6 points is reached; a text that
    // does not fit even then is shown at 6 points.
    while (!textFits() && font.pointSize() > 6) {
        font.setPointSize(font.pointSize() - 1);
        label->setFont(font);
    }
}

int Label::fontPointSize() const { return labelOf(this)->font().pointSize(); }
bool Label::fontBold() const { return labelOf(this)->font().bold(); }

bool Label::textFits() const {
    const QLabel* label = labelOf(this);
    const QFontMetrics metrics(label->font());
    QRect room = label->contentsRect();
    // Only the part inside the parent shows: a label that begins left of its parent's edge shows
    // the end of a right-aligned text.
    if (const QWidget* parent = label->parentWidget()) {
        // Example: a label at x = -20, 100 wide, lies at 0..79 inside its parent; moved back by
        // +20 that is 20..99 in the label, so only 80 pixels count.
        const QRect inside = label->geometry().intersected(parent->rect()).translated(-label->pos());
        room = room.intersected(inside);
    }
    const int textWidth = metrics.horizontalAdvance(label->text());
    // A text up to 4 pixels taller than the room still counts as fitting.
    return textWidth <= room.width() && metrics.height() <= room.height() + 4;
}

void Label::showText(const std::string& localized) {
    labelOf(this)->setText(toQt(localized));
    shrinkToFit();
}

Label* createLabel(const std::string& text, int x, int y, int width, int height, Gadget* parent, int style) {
    if (!parent) return nullptr;
    auto* widget = new QLabel(parent->clientArea());
    // Plain text, so markup in a text is shown as written.
    widget->setTextFormat(Qt::PlainText);
    // A label only shows text: clicks go to the controls beneath it.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    Qt::Alignment alignment = Qt::AlignVCenter;
    if (style & LabelCenter) alignment |= Qt::AlignHCenter;
    else if (style & LabelRight) alignment |= Qt::AlignRight;
    else alignment |= Qt::AlignLeft;
    widget->setAlignment(alignment);
    if (style & LabelSunken) {
        widget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        widget->setLineWidth(1);
    }
    auto* label = new Label(parent, widget, style);
    label->setShape(x, y, width, height);
    label->setText(text);
    widget->show();
    return label;
}

}  // namespace platform
