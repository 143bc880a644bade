#pragma once
// Text files line by line. Reading: a line ends at a line feed, a NUL byte or the end of the file,
// and carriage returns are dropped. Writing: every line ends with carriage return and line feed.
// Strings in the program are UTF-8; the stream's encoding says what the file holds. A UTF-8
// stream neither skips nor writes a byte-order mark.
#include <string>
#include <vector>

#include "platform/files/safe_file.h"

namespace platform {

enum class TextEncoding {
    Utf8,     // UTF-8 (bytes that are not valid UTF-8 are read as ISO-8859-1 characters)
    OneByte,  // one byte per character, ISO-8859-1; writing keeps each code's low eight bits
};

class TextStream {
public:
    TextStream() = default;
    ~TextStream();
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    // Opens a file on disk or an archive path for reading; false when it cannot be opened.
    bool openRead(const std::string& path, TextEncoding encoding);
    // Creates or replaces a file on disk. The lines go to a temporary file that replaces the old
    // one only at a successful close (safe_file.h); false when it cannot be opened for writing.
    bool openWrite(const std::string& path, TextEncoding encoding);
    bool isOpen() const { return reading_ || writer_.isOpen(); }

    // Reading: true when no line is left.
    bool eof() const;
    // Reading: the next line without its line end; the empty text at the end of the file.
    std::string readLine();

    // Writing: the text and a carriage return and line feed.
    bool writeLine(const std::string& text);
    // Writing: the text alone.
    bool write(const std::string& text);

    // Closes the file; false when something written could not be stored, and then a file of that
    // name keeps its old content.
    bool close();

private:
    std::string encode(const std::string& text) const;

    TextEncoding encoding_ = TextEncoding::Utf8;
    bool reading_ = false;
    std::string content_;  // the whole file while reading
    size_t pos_ = 0;
    SafeFile writer_;
};

// Every line of a text file, read as TextStream reads them; false when it cannot be opened.
bool readTextLines(const std::string& path, TextEncoding encoding, std::vector<std::string>& lines);

}  // namespace platform
