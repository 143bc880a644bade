// An HTML page of the data folder as the info window shows it: parsed, laid out at two widths,
// drawn, and clicked.
#include <QImage>
#include <QPainter>

#include "fuzz_support.h"
#include "platform/html/internal/html_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start(true);
    const std::string path = fuzz::asFile(data, size, "Seite.html");
    platform::HtmlPage page;
    page.load(path);
    for (int width : {630, 200}) {
        page.layout(width, 390);
        QImage image(width, 390, QImage::Format_ARGB32);
        QPainter painter(&image);
        page.draw(painter, 0, 0, width, 390);
    }
    page.mouseMove(20, 20, 20, 20);
    page.mouseDown(20, 20, 20, 20);
    page.mouseUp(20, 20, 20, 20);
    page.takeClickedLink();
    int x, y, w, h;
    page.elementBox("a", x, y, w, h);
    return 0;
}
