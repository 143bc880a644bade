// Labels over QLabel.
#include "platform/label.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include "platform/qt_gadget.h"

namespace platform {
namespace {

// Valid because createLabel gives every Label a QLabel as its widget.
QLabel* labelOf(const Label* label) { return static_cast<QLabel*>(label->widget()); }

}  // namespace

Label::Label(Gadget* parent, QWidget* widget, int style) : Gadget(GadgetKind::Label, parent, widget), style_(style) {}

void Label::setFont(int pointSize, bool bold) {
    QFont font = labelOf(this)->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    labelOf(this)->setFont(font);
}

int Label::fontPointSize() const { return labelOf(this)->font().pointSize(); }
bool Label::fontBold() const { return labelOf(this)->font().bold(); }

// The whole text is measured as one line against the contents rectangle; the height gets 2 pixels
// of slack, so a 15-pixel font still fits a 13-pixel room.
bool Label::textFits() const {
    const QLabel* label = labelOf(this);
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    return metrics.horizontalAdvance(label->text()) <= room.width() && metrics.height() <= room.height() + 2;
}

void Label::showText(const std::string& localized) { labelOf(this)->setText(toQt(localized)); }

Label* createLabel(const std::string& text, int x, int y, int width, int height, Gadget* parent, int style) {
    // Without a parent no widget is made and null is returned.
    if (!parent) return nullptr;
    auto* widget = new QLabel(parent->clientArea());
    // Plain text, so markup in the text is shown as it stands.
    widget->setTextFormat(Qt::PlainText);
    Qt::Alignment alignment = Qt::AlignVCenter;
    // Center wins over right when both are set; left is the default.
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
