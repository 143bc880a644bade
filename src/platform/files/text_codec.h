#pragma once
// Text encodings. Strings inside the program are UTF-8; files hold UTF-8, UTF-16 or one byte per
// character (ISO-8859-1).
#include <string>

namespace platform {

// A whole file's bytes as UTF-8 text: a byte-order mark selects UTF-16LE, UTF-16BE or UTF-8 (the
// mark itself is dropped); without one the bytes are taken as UTF-8 when they form valid UTF-8,
// else as one byte per character. Bytes that break the chosen UTF-8 or UTF-16 are kept as
// ISO-8859-1 characters (UTF-16: U+FFFD), so the result is always valid UTF-8.
std::string decodeText(const std::string& bytes);

// Reads a file (disk or archive path) whole and decodes it as above; false when it cannot be read.
bool loadTextFile(const std::string& path, std::string& utf8);

// One byte per character: each character's code keeps only its low eight bits (ISO-8859-1 for
// codes up to 255). Bytes that are not valid UTF-8 are taken as they are.
std::string encodeOneByte(const std::string& utf8);

// One byte per character (ISO-8859-1) to UTF-8.
std::string latin1ToUtf8(const std::string& bytes);

// Bytes that are not valid UTF-8 become the ISO-8859-1 character of the same code; valid UTF-8
// stays as it is.
std::string sanitizeUtf8(const std::string& bytes);

bool isValidUtf8(const std::string& bytes);

}  // namespace platform
