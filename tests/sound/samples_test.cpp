// Loading the samples: decoding, the shipped archive, the driver check, and the runtime errors
// for a sample that cannot be loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/archive.h"
#include "platform/audio/audio.h"
#include "platform/files/files.h"
#include "platform/audio/sound_sample.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "sound/samples.h"
#include "sound/sound_queue.h"

namespace {

std::string freshFolder(const std::string& name) {
    std::string folder = std::string(getenv("HOME")) + "/" + name + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void setAudioDevice(const std::string& name) { IniClass::Schreiben("", "MIDI", "AudioOutDevice", name); }

}  // namespace

TEST(SoundFile, DecodesAShippedSample) {
    platform::Sound piano = platform::loadSound(platform::ArchivePrefix + "Piano12.ogg");
    ASSERT_TRUE(piano);
    EXPECT_EQ(piano->rate, 44100);
    EXPECT_GT(piano->frames.size(), 44100u / 2);
    float peak = 0;
    for (float v : piano->frames) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
}

TEST(SoundFile, RefusesWhatIsNoOggVorbis) {
    const std::string folder = freshFolder("not-ogg");
    std::string ogg;
    ASSERT_TRUE(platform::readFileBytes(platform::ArchivePrefix + "Piano0.ogg", ogg));
    const std::pair<const char*, std::string> cases[] = {
        {"empty.ogg", ""},
        {"text.ogg", "Bass Drum 2\nBass Drum 1\n"},
        {"cut.ogg", ogg.substr(0, 60)},  // the first page only
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(platform::writeFileBytes(folder + name, bytes));
        EXPECT_FALSE(platform::loadSound(folder + name));
    }
    EXPECT_FALSE(platform::loadSound(folder + "missing.ogg"));
}

class LoadAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Arrange(DatenPfad) = freshFolder("daten");
        SetzeArchivPfad(platform::ArchivePrefix);
        // Other tests fill the slots with sounds of their own, or empty them.
        ResetSamples();
    }
};

TEST_F(LoadAudioTest, FillsEverySlotFromTheShippedArchive) {
    // A driver name other than the one before, so that LoadAudio loads (another test may have
    // emptied the slots since a load under "NULL"); both select the silent driver.
    setAudioDevice("null");
    LoadAudio();
    setAudioDevice("NULL");
    LoadAudio();
    for (int k = 0; k <= 83; ++k) EXPECT_TRUE(SoundTyp::zqAudio[size_t(k)]) << "slot " << k;
    for (int k = 84; k < 99; ++k) EXPECT_FALSE(SoundTyp::zqAudio[size_t(k)]) << "slot " << k;
    // No drum sample is shipped for 62 and 76: they sound like 61 and 75.
    ASSERT_TRUE(SoundTyp::zqAudio[60] && SoundTyp::zqAudio[61] && SoundTyp::zqAudio[62] && SoundTyp::zqAudio[75] &&
                SoundTyp::zqAudio[76]);
    EXPECT_EQ(SoundTyp::zqAudio[62]->frames, SoundTyp::zqAudio[61]->frames);
    EXPECT_EQ(SoundTyp::zqAudio[76]->frames, SoundTyp::zqAudio[75]->frames);
    EXPECT_NE(SoundTyp::zqAudio[61]->frames, SoundTyp::zqAudio[60]->frames);
    EXPECT_TRUE(platform::fileExists(DatenPfad + "tempSounds/temp.ogg"));

    EXPECT_EQ(GMDrumNamen[0], "Bass Drum 2");
    EXPECT_EQ(GMDrumNamen[1], "Bass Drum 1");
    EXPECT_EQ(GMDrumNamen[46], "Open Triangle");
    EXPECT_EQ(GMDrumNamen[47], "");
    EXPECT_EQ(GMDrumNamen[49], "");
    EXPECT_EQ(DrumInstrumente, (std::array<int, 10>{36, 38, 42, 46, 49, 53, 41, 43, 45, 54}));
    EXPECT_EQ(SoundTyp::SoundNrOffset, 48);
    EXPECT_EQ(SoundTyp::SoundRamStart, 0);
    EXPECT_EQ(SoundTyp::DrumRamStart, 35);
    EXPECT_EQ(SoundTyp::DrumRamEnd, 83);
    EXPECT_EQ(SoundTyp::DrumNrOffset, 0);
}

TEST_F(LoadAudioTest, SamplesReloadOnlyForANewDriverNameButDrumRowsAlwaysReset) {
    struct Step {
        const char* setting;
        bool reloads;
    };
    // "OpenAL" stands for "FreeAudio"; the same word in other letters is a name of its own.
    const Step steps[] = {{"OpenAL", true}, {"FreeAudio", false}, {"OpenAL", false},
                          {"openal", true}, {"openal", false},    {"DirectSound", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.setting);
        setAudioDevice(step.setting);
        const platform::Sound before = SoundTyp::zqAudio[20];
        Arrange(DrumInstrumente[0]) = 99;
        LoadAudio();
        EXPECT_EQ(SoundTyp::zqAudio[20] != before, step.reloads);
        EXPECT_EQ(DrumInstrumente[0], 36);
    }
    // No device on this machine, or a device: either way the program goes on.
    SoundTyp::AddSound(0, 60, 1, 100, 100, 0);
    Arrange(SoundTyp::StartZeit) = 0;
    SoundTyp::CheckListe();
}

struct BrokenSample {
    const char* name;
    const char* piano0;     // content of "Piano0.ogg" in the archive folder, or none
    const char* drum35;     // content of "Drum Sounds35.ogg", or none
    const char* message;
};

class LoadAudioError : public LoadAudioTest, public ::testing::WithParamInterface<BrokenSample> {};

TEST_P(LoadAudioError, EndsTheProgramWithTheSampleNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const BrokenSample c = GetParam();
    const std::string archive = freshFolder("archive");
    std::string ogg;
    ASSERT_TRUE(platform::readFileBytes(platform::ArchivePrefix + "Piano0.ogg", ogg));
    auto put = [&](const std::string& name, const char* content) {
        if (!content) return;
        ASSERT_TRUE(platform::writeFileBytes(archive + name, std::string(content) == "ogg" ? ogg : content));
    };
    put("Piano0.ogg", c.piano0);
    put("Drum Sounds35.ogg", c.drum35);
    SetzeArchivPfad(archive);
    setAudioDevice(std::string("Fresh") + c.name);  // a new driver name: the samples load
    EXPECT_EXIT(LoadAudio(), ::testing::ExitedWithCode(255), std::string("^") + c.message + "$");
}

INSTANTIATE_TEST_SUITE_P(
    LoadAudio, LoadAudioError,
    ::testing::Values(
        // Nothing to copy and no earlier sample in the scratch file.
        BrokenSample{"NoPiano", nullptr, nullptr, "LOAD AUDIO: Piano Sound 0 not found"},
        BrokenSample{"BrokenPiano", "not a sound", nullptr, "LOAD AUDIO: Piano Sound 0 not found"},
        // Pianos 1 to 34 reuse piano 0 from the scratch file; the first drum cannot be read.
        BrokenSample{"BrokenDrum", "ogg", "not a sound", "LOAD AUDIO: Drum Sound 35 not found"}),
    [](const auto& info) { return std::string(info.param.name); });
