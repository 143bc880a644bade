// Pictures and fonts opened by path (disk or the built-in archive).
#include "platform/drawing/drawing.h"
#include "platform/files/files.h"

namespace platform {

bool loadPicture(const std::string& path, Picture& out, bool masked, bool filtered) {
    std::string bytes;
    return readFileBytes(path, bytes) && loadPictureFromBytes(bytes, out, masked, filtered);
}

std::shared_ptr<Font> loadFont(const std::string& path, int pixelSize, bool smooth) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) return nullptr;
    return loadFontFromBytes(bytes, pixelSize, smooth);
}

}  // namespace platform
