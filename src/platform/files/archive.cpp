// The built-in archive: minizip reading the zip bytes straight from memory.
#include "platform/files/archive.h"

#include <unzip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/files/internal/archive_entries.h"

extern "C" {
// Linked in with C linkage; openSource reads these bytes in place and never copies them.
extern const unsigned char builtin_archive_data[];
extern const uint64_t builtin_archive_size;
}

namespace platform {
namespace {

// The zip bytes being read and a read position, handed to minizip as its "file".
struct MemoryFile {
    // The bytes are not owned here: for the built-in archive they point at the linked data, for a
    // fixture into ArchiveState::ownedBytes.
    const unsigned char* data = nullptr;
    uint64_t size = 0;
    uint64_t pos = 0;
};

// One per process, behind a mutex, because minizip keeps a current entry in zip: locating an entry
// and then reading it must not be interleaved with another thread's lookup.
struct ArchiveState {
    std::mutex mutex;
    std::string ownedBytes;  // fixture bytes; the built-in archive is not copied
    MemoryFile source;
    unzFile zip = nullptr;
};

ArchiveState& state() {
    static ArchiveState s;
    return s;
}

// opaque is &ArchiveState::source; each stream minizip opens gets its own copy, starting at 0, so
// its position is separate, and memClose frees it; write mode is refused because nothing writes
// into the archive.
voidpf ZCALLBACK memOpen(voidpf opaque, const void*, int mode) {
    if (mode & ZLIB_FILEFUNC_MODE_WRITE) return nullptr;
    auto* file = new MemoryFile(*static_cast<MemoryFile*>(opaque));
    file->pos = 0;
    return file;
}

// Clamps the request to what is left: with size 10 and pos 8, a 65536-byte request copies 2 bytes
// and moves pos to 10; the next read returns 0, which ends the read.
uLong ZCALLBACK memRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* file = static_cast<MemoryFile*>(stream);
    uint64_t left = file->pos < file->size ? file->size - file->pos : 0;
    uLong n = static_cast<uLong>(std::min<uint64_t>(size, left));
    if (n > 0) std::memcpy(buf, file->data + file->pos, n);
    file->pos += n;
    return n;
}

uLong ZCALLBACK memWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK memTell(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->pos; }

// The offset is unsigned, so a seek only goes forward from its base; a target past the end fails
// with -1 and leaves pos as it was, while SEEK_END with offset 0 puts pos at size.
long ZCALLBACK memSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* file = static_cast<MemoryFile*>(stream);
    uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = file->pos; break;
        case ZLIB_FILEFUNC_SEEK_END: base = file->size; break;
        default: return -1;
    }
    uint64_t target = base + offset;
    if (target > file->size) return -1;
    file->pos = target;
    return 0;
}

int ZCALLBACK memClose(voidpf, voidpf stream) {
    delete static_cast<MemoryFile*>(stream);
    return 0;
}

int ZCALLBACK memError(voidpf, voidpf) { return 0; }

// Caller holds the mutex.
bool openSource(ArchiveState& s, const unsigned char* data, uint64_t size) {
    // The old handle is closed before source is replaced; unzClose frees its stream copy through
    // memClose.
    if (s.zip) {
        unzClose(s.zip);
        s.zip = nullptr;
    }
    s.source = MemoryFile{data, size, 0};
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = memOpen;
    funcs.zread_file = memRead;
    funcs.zwrite_file = memWrite;
    funcs.ztell64_file = memTell;
    funcs.zseek64_file = memSeek;
    funcs.zclose_file = memClose;
    funcs.zerror_file = memError;
    funcs.opaque = &s.source;
    // The name is ignored by memOpen; a null handle, for bytes that are no zip, makes every lookup
    // below find nothing.
    s.zip = unzOpen2_64("tt1.zip", &funcs);
    return s.zip != nullptr;
}

// Passed to unzLocateFile so that entry names match in any letter case.
constexpr int kCaseInsensitive = 2;

// An empty name or one ending in '/' is a folder entry: never read, reported missing and left out
// of the name list.
bool isFolderEntry(const std::string& name) { return name.empty() || name.back() == '/'; }

}  // namespace

bool isArchivePath(const std::string& path) { return path.compare(0, ArchivePrefix.size(), ArchivePrefix) == 0; }

void registerBuiltinArchive() {
    ArchiveState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.ownedBytes.clear();
    openSource(s, builtin_archive_data, builtin_archive_size);
}

// The handle goes before ownedBytes is replaced, since its streams read from those bytes.
bool registerArchiveBytes(std::string zipBytes) {
    ArchiveState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.zip) {
        unzClose(s.zip);
        s.zip = nullptr;
    }
    s.ownedBytes = std::move(zipBytes);
    return openSource(s, reinterpret_cast<const unsigned char*>(s.ownedBytes.data()), s.ownedBytes.size());
}

bool readArchiveEntry(const std::string& entryName, std::string& bytes) {
    // Cleared first, so a failed read always leaves bytes empty.
    bytes.clear();
    if (isFolderEntry(entryName)) return false;
    ArchiveState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.zip) return false;
    if (unzLocateFile(s.zip, entryName.c_str(), kCaseInsensitive) != UNZ_OK) return false;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(s.zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (unzOpenCurrentFile(s.zip) != UNZ_OK) return false;

    std::string data;
    // The size in the directory is only a hint; a broken entry must not make us allocate wildly.
    data.reserve(static_cast<size_t>(std::min<uint64_t>(info.uncompressed_size, s.source.size * 1032 + 1024)));
    char buffer[64 * 1024];
    int n = 0;
    while ((n = unzReadCurrentFile(s.zip, buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<size_t>(n));
    bool readFailed = n < 0;
    // Reports UNZ_CRCERROR when the whole entry was read and its checksum does not match.
    bool closeFailed = unzCloseCurrentFile(s.zip) != UNZ_OK;
    // An entry yielding more or fewer bytes than its directory size is refused too.
    if (readFailed || closeFailed || data.size() != info.uncompressed_size) return false;
    bytes = std::move(data);
    return true;
}

bool archiveEntryExists(const std::string& entryName) {
    if (isFolderEntry(entryName)) return false;
    ArchiveState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.zip && unzLocateFile(s.zip, entryName.c_str(), kCaseInsensitive) == UNZ_OK;
}

// Walks the directory in its stored order, stopping at the first entry whose information cannot be
// read; moves the current entry like any lookup.
std::vector<std::string> archiveEntryNames() {
    std::vector<std::string> names;
    ArchiveState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.zip) return names;
    for (int r = unzGoToFirstFile(s.zip); r == UNZ_OK; r = unzGoToNextFile(s.zip)) {
        char name[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(s.zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        std::string entry(name);
        if (!isFolderEntry(entry)) names.push_back(entry);
    }
    return names;
}

}  // namespace platform
