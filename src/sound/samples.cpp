#include "sound/samples.h"

#include <vector>

#include "platform/files/archive.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_servers.h"
#include "platform/files/files.h"
#include "platform/program/runtime_error.h"
#include "platform/files/text_stream.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "sound/sound_queue.h"

std::array<std::string, 50> GMDrumNamen;
std::array<int, 10> DrumInstrumente = kStandardDrums;

void SetzeDrumInstrument(int reihe, int note) { DrumInstrumente[std::size_t(reihe)] = note; }

namespace {

// The driver LoadAudio selected last; empty until the first call.
std::string letzterTreiber;

std::string archivPrefix() { return ArchivPfad.empty() ? platform::ArchivePrefix : ArchivPfad; }
std::string datenOrdner() { return DatenPfad.empty() ? ApiClass::AppPfad() : DatenPfad; }

// Every sample goes through the scratch file: copied out of the archive, then loaded from disk.
// A missing entry copies nothing, and the sample copied before it is loaded again.
platform::Sound ladeUeberScratch(const std::string& entry, const std::string& scratch) {
    platform::copyFile(archivPrefix() + entry, scratch);
    return platform::loadSound(scratch);
}

void ladeSamples() {
    const std::string ordner = datenOrdner() + "tempSounds";
    platform::createFolder(ordner);
    const std::string scratch = ordner + ApiClass::Slash + "temp.ogg";
    for (int k = 0; k <= 34; ++k) {
        platform::Sound sound = ladeUeberScratch("Piano" + std::to_string(k) + ".ogg", scratch);
        if (!sound) platform::runtimeError("LOAD AUDIO: Piano Sound " + std::to_string(k) + " not found");
        SoundTyp::zqAudio[size_t(k)] = sound;
    }
    for (int n = 35; n <= 83; ++n) {
        platform::Sound sound = ladeUeberScratch("Drum Sounds" + std::to_string(n) + ".ogg", scratch);
        if (!sound) platform::runtimeError("LOAD AUDIO: Drum Sound " + std::to_string(n) + " not found");
        SoundTyp::zqAudio[size_t(n)] = sound;
    }
}

void leseDrumNamen() {
    std::vector<std::string> zeilen;
    if (!platform::readTextLines(archivPrefix() + "GMDrum.lst", platform::TextEncoding::Utf8, zeilen)) return;
    for (size_t k = 0; k < zeilen.size() && k < GMDrumNamen.size(); ++k) GMDrumNamen[k] = zeilen[k];
}

}  // namespace

void ResetSamples() {
    SoundTyp::zqAudio = {};
    letzterTreiber.clear();
}

void LoadAudio() {
    std::string treiber = IniClass::Lesen("", "MIDI", "AudioOutDevice");
    if (treiber == "OpenAL") treiber = "FreeAudio";

    if (treiber != letzterTreiber || letzterTreiber.empty()) {
        platform::selectAudioDriver(treiber);
        letzterTreiber = treiber;
        ladeSamples();
    } else {
        // The same driver chosen again: an output that went with its server is tried again now.
        platform::trySoundServersNow();
    }

    leseDrumNamen();
    DrumInstrumente = kStandardDrums;

    SoundTyp::SoundNrOffset = 48;
    SoundTyp::SoundRamStart = 0;
    SoundTyp::DrumRamStart = 35;
    SoundTyp::DrumRamEnd = 83;
    SoundTyp::DrumNrOffset = 0;
}
