#pragma once
// A data folder and a user lesson folder under /tmp for one test, the built-in archive, and the
// shipped languages to switch between.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/graphics/load_graphics.h"
#include "platform/files/archive.h"
#include "platform/language/localization.h"
#include "platform/temp_folder.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

namespace seiten {

constexpr int Englisch = 0, Deutsch = 1, Tschechisch = 2;

// The shipped languages, loaded from the built-in archive once.
inline void ladeSprachen() {
    static bool geladen = false;
    if (geladen) return;
    geladen = true;
    platform::registerBuiltinArchive();
    platform::loadLanguage(platform::ArchivePrefix + "English.ini", Arrange(Sprachen[Englisch]));
    platform::loadLanguage(platform::ArchivePrefix + "deutsch.ini", Arrange(Sprachen[Deutsch]));
    platform::loadLanguage(platform::ArchivePrefix + "czech.ini", Arrange(Sprachen[Tschechisch]));
}

// Makes a language current as the program does; an index outside the three shows English texts.
inline void sprache(int index) {
    Arrange(AktSprache) = index;
    platform::setCurrentLanguage(index >= 0 && index <= 2 ? &Sprachen[index] : nullptr);
}

class MitOrdnern : public ::testing::Test {
protected:
    void SetUp() override {
        ladeSprachen();
        umgebung.set("XDG_DATA_HOME", ordner.path().c_str());
        IniModulInit();
        SetzeArchivPfad(platform::ArchivePrefix);
        Arrange(DatenPfad) = ApiClass::AppPfad();
        Arrange(UserPfad) = ordner / "Vellumore/";
        std::filesystem::create_directories(DatenPfad);
        std::filesystem::create_directories(UserPfad);
        sprache(Englisch);
    }
    void TearDown() override {
        sprache(Englisch);
        IniModulInit();
    }

    // A file in the user folder; returns its path.
    std::string lektion(const std::string& name, const std::string& inhalt) {
        fixture::writeBytes(UserPfad + name, inhalt);
        return UserPfad + name;
    }
    std::string seite(const std::string& name) { return fixture::readBytes(ApiClass::AppPfad() + name); }

    fixture::TempFolder ordner;
    fixture::EnvOverride umgebung;
};

}  // namespace seiten
