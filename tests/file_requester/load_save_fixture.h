#pragma once
// The main window in the preselection's set-up (preselection_fixture.h) with the shipped lists of
// recently saved bars installed in the data folder, a file requester that answers from the test,
// and helpers to read the lists back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "preselection/preselection_fixture.h"
#include "settings/ini_store.h"

class Laden : public Vorauswahl {
protected:
    void SetUp() override {
        Vorauswahl::SetUp();
        language(0);
        gelieferteListen();
        neuVorher = fixture::readBytes(neu());
        letzteVorher = fixture::readBytes(letzte());
    }
    // The lists go back as shipped also afterwards: a list a test removed or rewrote (one with
    // the bars alone, no steps) would be what the next test of another fixture practises.
    void TearDown() override {
        gelieferteListen();
        Vorauswahl::TearDown();
    }

    // The shipped lists of recent bars, as installed; a list a test wrote under the name the
    // program opens ("New.RHLA") goes first, so that no spelling of it is left behind.
    static void gelieferteListen() {
        namespace fs = std::filesystem;
        for (const char* liste : {"New.RHLA", "Last5.RHLA"}) fs::remove(ApiClass::AppPfad() + liste);
        for (const char* liste : {"New.rhla", "Last5.rhla"}) {
            fs::copy_file(fs::path(SOURCE_DIR) / "data" / liste, ApiClass::AppPfad() + liste,
                          fs::copy_options::overwrite_existing);
        }
        // The program reads and writes them under these names.
        IniClass::UpdateIniFile(iniNeu());
        IniClass::UpdateIniFile(iniLetzte());
    }

    // The files as installed, and the names under which the program opens them.
    static std::string neu() { return ApiClass::AppPfad() + "New.rhla"; }
    static std::string letzte() { return ApiClass::AppPfad() + "Last5.rhla"; }
    static std::string iniNeu() { return ApiClass::AppPfad() + "New.RHLA"; }
    static std::string iniLetzte() { return ApiClass::AppPfad() + "Last5.RHLA"; }
    static std::vector<std::string> taktListe(const std::string& liste) {
        std::vector<std::string> takte;
        for (int n = 1; n <= 5; ++n) takte.push_back(IniClass::Lesen(liste, "Step " + std::to_string(n), "Takt"));
        return takte;
    }
    std::string lesson(const std::string& name, const std::vector<std::string>& takte) {
        std::string text = "[General]\r\nSteps=" + std::to_string(takte.size()) + "\r\nAblauf=1\r\n";
        for (size_t k = 0; k < takte.size(); ++k)
            text += "[Step " + std::to_string(k + 1) + "]\r\nTakt=" + takte[k] + "\r\nTempo=60-80\r\n";
        const std::string pfad = UserPfad + name;
        fixture::writeBytes(pfad, text);
        IniClass::UpdateIniFile(pfad);
        return pfad;
    }
    bool werkzeugAn(int item) const { return Mdi::ToolBar->isItemEnabled(item); }

    std::string neuVorher, letzteVorher;
};

