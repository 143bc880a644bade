#pragma once
// File names on disk are matched without regard to letter case: the program asks for
// "english.ini" where "English.ini" lies, and writes "New.RHLA" over an installed "New.rhla".
// Every function of files.h and text_stream.h goes through this already.
#include <string>

namespace platform {

// The path as it exists on disk when it, or a spelling of it that differs only in the letter case
// (ASCII) of its folders and name, exists; otherwise the path unchanged, except that the folders
// that do exist in another case are spelled as on disk. Archive paths are returned unchanged.
std::string findFileName(const std::string& path);

}  // namespace platform
