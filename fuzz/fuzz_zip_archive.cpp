// A zip archive in memory as the built-in archive is read: every entry found by name in any
// letter case and read whole.
#include "fuzz_support.h"
#include "platform/files/internal/archive_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start();
    if (platform::registerArchiveBytes(fuzz::asBytes(data, size))) {
        int n = 0;
        for (const std::string& name : platform::archiveEntryNames()) {
            if (++n > 64) break;
            std::string bytes;
            platform::readArchiveEntry(name, bytes);
            platform::archiveEntryExists(name);
        }
        std::string bytes;
        platform::readArchiveEntry("setup.lst", bytes);
    }
    platform::registerBuiltinArchive();
    return 0;
}
