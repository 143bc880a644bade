#pragma once
// The main window built as start-up builds it: the shipped files installed into a temporary home
// folder, pictures and languages loaded, German current (the shipped setting), then Mdi.FormLoad.
// Each test gets a fresh window, freed afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>

#include <string>

#include "app/graphics/load_graphics.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/startup/startup.h"
#include "helpers/program_hooks.h"
#include "helpers/program_state.h"
#include "platform/files/archive.h"
#include "platform/language/localization.h"
#include "platform/program/program.h"
#include "platform/files/program_path.h"
#include "platform/temp_folder.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "sound/samples.h"

namespace fixture {

// Once per test program: a home folder of its own with the shipped files installed, and the
// pictures and languages loaded.
class ProgramData {
public:
    static ProgramData& get() {
        static ProgramData data;
        return data;
    }
    const std::string& home() const { return home_.path(); }

    // Puts the settings file back as start-up left it: what one test stores (a latency, a
    // language, a recent file) is not found by the next, nor by the same test run again.
    void restoreSettings() const {
        writeBytes(settingsPath_, installedSettings_);
        IniClass::UpdateIniFile(settingsPath_);
    }

private:
    ProgramData() {
        env_.set("HOME", home_.path().c_str());
        env_.set("XDG_DATA_HOME", nullptr);
        env_.set("XDG_CONFIG_HOME", nullptr);
        platform::overrideProgramPath("/opt/vellumore/VellumoreGrande");
        platform::registerBuiltinArchive();
        platform::initPlatform();
        IniModulInit();
        InstallAndStampStart();
        LoadGraphics();
        settingsPath_ = IniClass::SettingsPfad();
        installedSettings_ = readBytes(settingsPath_);
    }
    TempFolder home_;
    EnvOverride env_;
    std::string settingsPath_, installedSettings_;
};

inline void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Share of pixels that differ clearly between two pictures of one size.
inline double differingShare(const QImage& a, const QImage& b) {
    long differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 48) ++differ;
        }
    return double(differ) / double(a.width() * a.height());
}

// Forgets the main window's gadgets (after the window was freed).
inline void forgetMainWindow() {
    Arrange(Mdi::Window) = nullptr;
    Arrange(Mdi::Canvas) = nullptr;
    Arrange(Mdi::ToolBar) = nullptr;
    for (auto& g : Arrange(Mdi::Menus)) g = nullptr;
    for (auto& g : Arrange(Mdi::Panel)) g = nullptr;
    for (auto& g : Arrange(Mdi::Slider)) g = nullptr;
    for (auto& g : Arrange(Mdi::SliderCaption)) g = nullptr;
    for (auto& g : Arrange(Mdi::TextField)) g = nullptr;
    for (auto& g : Arrange(Mdi::Button)) g = nullptr;
    for (auto& g : Arrange(Mdi::ComboBox)) g = nullptr;
    Arrange(Mdi::ProgBar) = Arrange(Mdi::PDF_ProgBar) = nullptr;
    Arrange(Mdi::PunkteLabel) = Arrange(Mdi::SummeLabel) = Arrange(Mdi::PDF_Label) = nullptr;
}

}  // namespace fixture

class MainWindow : public ::testing::Test {
protected:
    fixture::ProgrammHooks hooks;
    void SetUp() override {
        fixture::ResetProgramState();
        fixture::ProgramData::get().restoreSettings();
        language(1);
        // Drum names as the sound module reads them; tests may change them before build().
        for (size_t k = 0; k < GMDrumNamen.size(); ++k) Arrange(GMDrumNamen[k]) = "Drum " + std::to_string(35 + k);
    }
    void TearDown() override {
        if (Mdi::Window) platform::freeGadget(Arrange(Mdi::Window));
        fixture::forgetMainWindow();
        language(1);
    }

    // Builds the main window as start-up does.
    void build() {
        Mdi::FormLoad();
        fixture::settle();
    }

    // 0 English, 1 German, 2 Czech.
    static void language(int index) {
        Arrange(AktSprache) = index;
        platform::setCurrentLanguage(&Sprachen[index]);
    }
};
