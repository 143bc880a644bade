#pragma once
// The parts of a file path that tell what a file is.
#include <string>

// The file name of a path: the text after its last folder separator.
std::string DateiNameOhneOrdner(const std::string& path);

// The text after the last "." of the path's file name, in capitals ("a/Takt2361.tkt" -> "TKT");
// empty when the name has no ".". The file kind of a path is told by it.
std::string DateiEndungGross(const std::string& path);

// True when the file of path lies directly in ordner (a folder ending with the separator), also
// when the two name one folder in different ways (a link, a path of another form).
bool LiegtImOrdner(const std::string& path, const std::string& ordner);
