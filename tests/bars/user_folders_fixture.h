#pragma once
// A data folder (with its own settings file) and a user bar folder under /tmp for one test, on top
// of the clean program state of the notation tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "notation/bar_fixture.h"
#include "platform/temp_folder.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

namespace testhilfe {

class MitOrdnern : public ::testing::Test {
protected:
    void SetUp() override {
        grundzustand();
        umgebung.set("XDG_DATA_HOME", ordner.path().c_str());
        IniModulInit();
        Arrange(DatenPfad) = ApiClass::AppPfad();
        Arrange(TaktPfad) = ordner / "Takte/";
        std::filesystem::create_directories(DatenPfad);
        std::filesystem::create_directories(TaktPfad);
    }
    void TearDown() override { IniModulInit(); }

    // Writes a file (folders created) and returns its path.
    std::string schreibe(const std::string& pfad, const std::string& inhalt) {
        fixture::writeBytes(pfad, inhalt);
        return pfad;
    }

    fixture::TempFolder ordner;
    fixture::EnvOverride umgebung;
};

// A small one-staff bar file in the given metre and tempo: quarter notes filling the bar.
inline std::string taktDatei(int nenner, int zweiTakte, int zaehler, int tempo) {
    std::string text = "Format=zq-tb-v01\r\nMetrum=" + std::to_string(nenner) + "|" + std::to_string(zweiTakte) + "|" +
                       std::to_string(zaehler) + "\r\nRaster=24|" + std::to_string(tempo) +
                       "|0\r\nGewicht=0|0|0|0\r\n";
    for (int p = 0; p < zaehler * 96 / nenner; p += 96 / nenner)
        text += "Note=" + std::to_string(p) + "|1|" + std::to_string(96 / nenner) + "|1|0|1\r\n";
    return text;
}

}  // namespace testhilfe
