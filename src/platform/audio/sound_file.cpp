// Ogg Vorbis samples, decoded with libvorbisfile from bytes in memory (the bytes come from a file
// on disk or from an entry of the built-in archive).
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstring>

#include "platform/files/files.h"
#include "platform/audio/sound_sample.h"

namespace platform {
namespace {

struct MemoryReader {
    const std::string* bytes;
    size_t pos = 0;
};

size_t readMemory(void* into, size_t size, size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    size_t left = reader->bytes->size() - reader->pos;
    size_t items = std::min(count, left / size);
    std::memcpy(into, reader->bytes->data() + reader->pos, items * size);
    reader->pos += items * size;
    return items;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = ogg_int64_t(reader->pos);
    else if (whence == SEEK_END) base = ogg_int64_t(reader->bytes->size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(reader->bytes->size())) return -1;
    reader->pos = size_t(target);
    return 0;
}

long tellMemory(void* source) { return long(static_cast<MemoryReader*>(source)->pos); }

}  // namespace

Sound decodeOggVorbis(const std::string& bytes) {
    MemoryReader reader{&bytes};
    ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return nullptr;

    auto sample = std::make_shared<SoundSample>();
    vorbis_info* info = ov_info(&file, -1);
    int channels = info ? info->channels : 0;
    if (!info || channels <= 0 || info->rate <= 0) {
        ov_clear(&file);
        return nullptr;
    }
    sample->rate = int(info->rate);
    // The length the pages claim is only a hint: a forged granule position must not decide what is
    // allocated. Vorbis needs well over one byte per 32 frames, so a larger claim is not reserved.
    ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0 && uint64_t(total) / 32 <= bytes.size()) sample->frames.reserve(size_t(total));

    bool broken = false;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream: go on with what follows
        if (got < 0) {
            broken = true;
            break;
        }
        // A chained stream may change its channel count; take the count of this section.
        vorbis_info* now = ov_info(&file, section);
        int ch = now ? now->channels : channels;
        for (long i = 0; i < got; ++i) {
            float sum = 0;
            for (int c = 0; c < ch; ++c) sum += pcm[c][i];
            sample->frames.push_back(sum / float(ch));
        }
    }
    ov_clear(&file);
    if (broken && sample->frames.empty()) return nullptr;
    return sample;
}

Sound loadSound(const std::string& path) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) return nullptr;
    return decodeOggVorbis(bytes);
}

}  // namespace platform
