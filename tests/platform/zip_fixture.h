#pragma once
// Builds small zip archives in memory for tests of the archive and of installation.
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

struct ZipEntry {
    std::string name;
    std::string content;
    bool compressed = true;
};

// The bytes of a zip archive holding the entries in the given order; empty on failure.
inline std::string makeZip(const std::vector<ZipEntry>& entries) {
    char path[] = "/tmp/zip_fixture_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    zipFile zf = zipOpen64(path, APPEND_STATUS_CREATE);
    if (!zf) return {};
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        int method = e.compressed ? Z_DEFLATED : 0;
        zipOpenNewFileInZip64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                              Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zf, e.content.data(), static_cast<unsigned>(e.content.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::remove(path);
    return bytes.str();
}

}  // namespace fixture
