// Line-by-line text files.
#include "platform/files/text_stream.h"

#include "platform/files/archive.h"
#include "platform/files/files.h"
#include "platform/files/text_codec.h"

namespace platform {

TextStream::~TextStream() { close(); }

// The whole file is kept undecoded, and readLine decodes one line at a time. Calling close first
// commits a writer left open.
bool TextStream::openRead(const std::string& path, TextEncoding encoding) {
    close();
    std::string bytes;
    if (!readFileBytes(path, bytes)) return false;
    content_ = std::move(bytes);
    pos_ = 0;
    encoding_ = encoding;
    reading_ = true;
    return true;
}

// Calling close first commits any earlier writer and ends reading, so isOpen then depends only on
// writer_.
bool TextStream::openWrite(const std::string& path, TextEncoding encoding) {
    close();
    if (path.empty() || isArchivePath(path)) return false;
    encoding_ = encoding;
    return writer_.open(path);
}

bool TextStream::eof() const { return !reading_ || pos_ >= content_.size(); }

// A carriage return is dropped anywhere in the line, not only at its end. For example, "a\r\nb"
// gives "a" and then "b". After "a\n", pos_ reaches the end, so no empty last line follows.
std::string TextStream::readLine() {
    if (eof()) return {};
    size_t end = pos_;
    while (end < content_.size() && content_[end] != '\n' && content_[end] != '\0') ++end;
    std::string raw;
    raw.reserve(end - pos_);
    for (size_t i = pos_; i < end; ++i)
        if (content_[i] != '\r') raw += content_[i];
    pos_ = end < content_.size() ? end + 1 : end;
    return encoding_ == TextEncoding::Utf8 ? sanitizeUtf8(raw) : latin1ToUtf8(raw);
}

std::string TextStream::encode(const std::string& text) const {
    return encoding_ == TextEncoding::Utf8 ? text : encodeOneByte(text);
}

bool TextStream::write(const std::string& text) {
    if (!writer_.isOpen()) return false;
    return writer_.write(encode(text));
}

bool TextStream::writeLine(const std::string& text) { return write(text + "\r\n"); }

bool TextStream::close() {
    bool ok = true;
    // Only a writer is committed, so closing after reading always returns true.
    if (writer_.isOpen()) ok = writer_.commit();
    reading_ = false;
    content_.clear();
    pos_ = 0;
    return ok;
}

bool readTextLines(const std::string& path, TextEncoding encoding, std::vector<std::string>& lines) {
    lines.clear();
    TextStream stream;
    if (!stream.openRead(path, encoding)) return false;
    while (!stream.eof()) lines.push_back(stream.readLine());
    return true;
}

}  // namespace platform
