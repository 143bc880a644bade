#pragma once
// The bytes of a lesson file (lessons and list lessons alike), from its text in UTF-8.
#include <string>

// One byte per character when every character of text has a code up to 255, as lessons have
// always been written; otherwise UTF-8 after a byte-order mark, so that names such as "Čtvrťová"
// keep their letters. The readers take either.
std::string LektionsBytes(const std::string& text);
