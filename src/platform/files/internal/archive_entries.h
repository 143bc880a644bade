#pragma once
// More about the archive behind archive paths (see archive.h).
#include <string>

namespace platform {

// True when the archive holds the entry (any letter case), without reading it.
bool archiveEntryExists(const std::string& entryName);

// Test seam: replaces the archive behind archive paths with other zip bytes (a test fixture);
// registerBuiltinArchive() switches back to the embedded one. Keeps its own copy of the bytes.
// False when they are not a readable zip archive: archive paths then find nothing.
bool registerArchiveBytes(std::string zipBytes);

}  // namespace platform
