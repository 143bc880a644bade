/*
 * Fills a window's client area with a solid colour through its palette and stores that colour on
 * the widget as one packed integer.
 */
#include "platform/gadgets/window_colour.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {

namespace {
constexpr const char* ColourProperty = "vellumoreWindowColour";
}

void setWindowColour(Window* window, int r, int g, int b) {
    if (!window) return;
    QWidget* client = window->clientArea();
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, QColor(r, g, b));
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    // Each channel is masked to 0..255 and packed as 0xRRGGBB: r = 300, g = 0, b = 16 gives
    // 0x2C0010.
    client->setProperty(ColourProperty, (r & 255) << 16 | (g & 255) << 8 | (b & 255));
}

}  // namespace platform
