#pragma once
// File names on disk are matched without regard to letter case: the program asks for
// "english.ini" where "English.ini" lies, and writes "New.RHLA" over an installed "New.rhla".
// Every function of files.h and text_stream.h goes through this already. A folder read to find
// another spelling is read once and its names kept until it changes (internal/folder_listings.h),
// so that looking up hundreds of names that are not there costs no more than one reading of it.
#include <string>

namespace platform {

// The path as it exists on disk when it, or a spelling of it that differs only in the letter case
// (ASCII) of its folders and name, exists; otherwise the path unchanged, except that the folders
// that do exist in another case are spelled as on disk. Archive paths are returned unchanged.
std::string findFileName(const std::string& path);

// Test seam: how many times the folder (named as in the paths looked up, without a trailing
// separator) has been read to find a name's spelling, since the program started.
long folderReadings(const std::string& folder);

}  // namespace platform
