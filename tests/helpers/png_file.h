#pragma once
// PNG files of what a test drew (to look at, or as the reviewed reference of a drawing test), and
// PNG bytes to feed the program's reader with. The program reads PNG pictures but writes none:
// these go through the toolkit's own PNG writer.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstring>
#include <string>

#include "platform/drawing/image.h"

namespace testpng {

inline QImage toQImage(const platform::Image& image) {
    // The image's pixels are 0xAARRGGBB, not premultiplied: the layout of QImage::Format_ARGB32.
    QImage q(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(q.scanLine(y), image.pixels.data() + size_t(y) * size_t(image.width), size_t(image.width) * 4);
    return q;
}

// The image as the bytes of a PNG file; empty for an empty image.
inline std::string pngBytes(const platform::Image& image) {
    if (image.empty()) return "";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!toQImage(image).save(&buffer, "PNG")) return "";
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// The image written as a PNG file; false when it cannot be.
inline bool savePng(const platform::Image& image, const std::string& path) {
    return !image.empty() && toQImage(image).save(QString::fromStdString(path), "PNG");
}

}  // namespace testpng
