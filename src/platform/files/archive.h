#pragma once
// The built-in archive "tt1.zip", embedded in the program image. Its entries are opened with
// archive paths: ArchivePrefix followed by the entry name, matched without regard to letter case.
#include <string>
#include <vector>

namespace platform {

inline const std::string ArchivePrefix = ":tt1.zip/";

bool isArchivePath(const std::string& path);
// Registers the embedded bytes; called once at start-up before any archive path is opened.
void registerBuiltinArchive();
// Reads one entry (name without prefix, any letter case). False when missing or when the entry
// fails its CRC check.
bool readArchiveEntry(const std::string& entryName, std::string& bytes);
// Test seam: the names of every entry.
std::vector<std::string> archiveEntryNames();

}  // namespace platform
