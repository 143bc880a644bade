#pragma once
// Runs a settings test with HOME in a fresh temporary folder, the XDG variables unset, the
// program file named "VellumoreGrande" and an empty ini cache, so no real user file is touched.
#include <gtest/gtest.h>

#include "platform/files/archive.h"
#include "platform/files/program_path.h"
#include "platform/temp_folder.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.set("HOME", home_.path().c_str());
        env_.set("XDG_DATA_HOME", nullptr);
        env_.set("XDG_CONFIG_HOME", nullptr);
        platform::overrideProgramPath("/opt/vellumore/VellumoreGrande");
        platform::registerBuiltinArchive();
        IniModulInit();
        SetzeArchivPfad(platform::ArchivePrefix);
        Arrange(DatenPfad).clear();
        Arrange(UserPfad).clear();
        Arrange(TaktPfad).clear();
    }
    void TearDown() override {
        platform::overrideProgramPath("");
        platform::registerBuiltinArchive();
        IniModulInit();
    }

    std::string home(const std::string& rest) const { return home_ / rest; }

    fixture::TempFolder home_;
    fixture::EnvOverride env_;
};
