#pragma once
// The parts of a file path that tell what a file is.
#include <string>

// The file name of a path: the text after its last folder separator.
std::string DateiNameOhneOrdner(const std::string& path);

// The text after the last "." of the path's file name, in capitals ("a/Takt2361.tkt" -> "TKT");
// empty when the name has no ".". The file kind of a path is told by it.
std::string DateiEndungGross(const std::string& path);
