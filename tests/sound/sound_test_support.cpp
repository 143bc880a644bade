/*
 * Supports the sound tests with a hand-moved clock, constant-level samples, a reset of the sound
 * module's lists and samples, and a capture output that renders the mixer up to a given time.
 * CaptureTest::SetUp resets that state before it installs the capture output. TearDown goes back
 * to the NULL driver and the real clock. A global environment points HOME and XDG_DATA_HOME at a
 * temporary folder before the settings and sound modules start.
 */
#include "sound_test_support.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/files/archive.h"
#include "platform/audio/audio.h"
#include "platform/events/clock.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "sound/messages.h"
#include "sound/samples.h"
#include "sound/sound_module.h"
#include "sound/sound_queue.h"

namespace soundtest {

// The clock the tests move by hand; resetSoundState puts it back to 0 and makes it the module's
// clock.
int64_t uhr = 0;
int64_t handUhr() { return uhr; }

platform::Sound constantSound(float level, int frames, int rate) {
    auto sound = std::make_shared<platform::SoundSample>();
    sound->rate = rate;
    sound->frames.assign(size_t(frames), level);
    return sound;
}

void resetSoundState() {
    Arrange(SoundTyp::SoundListe).clear();
    Arrange(SoundTyp::StartZeit) = 0;
    Arrange(SoundTyp::AudioViaMidi) = 0;
    ResetSamples();
    Arrange(TMessage::Stapel).clear();
    Arrange(SoundUhr) = handUhr;
    uhr = 0;
}

void CaptureTest::SetUp() {
    resetSoundState();
    auto output = std::make_unique<platform::CaptureOutput>(kRate, kBuffer, 0);
    capture = output.get();
    ASSERT_TRUE(platform::useAudioOutput(std::move(output)));
}

void CaptureTest::TearDown() {
    platform::selectAudioDriver("NULL");
    Arrange(SoundUhr) = platform::millisecs;
}

// The capture output is advanced in microseconds, hence ms * 1000.
std::vector<float> CaptureTest::renderUntilMs(int64_t ms) {
    capture->advanceTo(ms * 1000);
    return capture->captured();
}

// The due time in frames plus the mixer's delay; were kRate 48000, a sound due at 10 ms would
// start at frame 480 plus the delay.
int64_t CaptureTest::onsetFrame(int64_t dueMs) const {
    return dueMs * kRate / 1000 + platform::currentMixer()->delayFrames();
}

// A negative from counts as 0; -1 when every sample from there on is zero.
int64_t firstSound(const std::vector<float>& samples, int64_t from) {
    for (size_t i = size_t(std::max<int64_t>(from, 0)); i < samples.size(); ++i)
        if (samples[i] != 0.0f) return int64_t(i);
    return -1;
}

namespace {

// Every test process works in folders of its own: the settings file and the scratch file of the
// samples never touch the user's.
std::string testFolder;

void removeTestFolder() {
    std::error_code ignored;
    if (!testFolder.empty()) std::filesystem::remove_all(testFolder, ignored);
}

class SoundTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // A test that checks how the process ends runs in a child process, which works in the
        // folder of its parent.
        if (const char* parent = getenv("SOUND_TEST_FOLDER")) {
            folder_ = parent;
        } else {
            // mkdtemp writes over the X's in place, so the pattern must be a writable array.
            char pattern[] = "/tmp/sound-test-XXXXXX";
            folder_ = mkdtemp(pattern);
            testFolder = folder_;
            setenv("SOUND_TEST_FOLDER", folder_.c_str(), 1);
        }
        setenv("XDG_DATA_HOME", (folder_ + "/data").c_str(), 1);
        setenv("HOME", folder_.c_str(), 1);
        std::filesystem::create_directories(folder_ + "/data");
        platform::registerBuiltinArchive();
        IniModulInit();
        std::filesystem::create_directories(ApiClass::AppPfad());
        SoundModulInit();
    }
    void TearDown() override { removeTestFolder(); }

private:
    std::string folder_;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new SoundTestEnvironment);

}  // namespace
}  // namespace soundtest
