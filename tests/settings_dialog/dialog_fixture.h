#pragma once
// The settings dialog built offscreen over a settings file of the test's own, in a temporary home
// folder, with MIDI clients that the test controls. Element actions of the dialog reach
// Parameter::Event as the dispatcher hands them on; the test drives the real widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <iterator>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/graphics/load_graphics.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "core/run_state.h"
#include "platform/gadgets/check_box.h"
#include "platform/events/events.h"
#include "platform/files/files.h"
#include "platform/language/localization.h"
#include "platform/gadgets/message_box.h"
#include "platform/midi/midi_port.h"
#include "platform/program/program.h"
#include "settings/settings_fixture.h"
#include "settings_dialog/forget_dialog.h"
#include "sound/midi.h"
#include "sound/sound_queue.h"

namespace dialogtest {

// MIDI clients with ports named by the test; what is sent and opened is kept.
class FakeOut : public platform::MidiOutput {
public:
    std::vector<std::string> ports;
    std::vector<std::vector<unsigned char>> sent;
    int portCount() override { return int(ports.size()); }
    std::string portName(int i) override { return i >= 0 && i < portCount() ? ports[size_t(i)] : ""; }
    void openPort(int, const std::string&) override {}
    void openVirtualPort(const std::string&) override {}
    void closePort() override {}
    void send(const std::vector<unsigned char>& bytes) override { sent.push_back(bytes); }
};

// An input that hears only the port it has open: what is played on another port is lost, what is
// played on the open one waits in its queue until taken, also after the port is closed.
class FakeIn : public platform::MidiInput {
public:
    std::vector<std::string> ports;
    std::set<int> refused;  // ports whose opening fails
    int open = -1;          // the port open now
    std::vector<int> opened;  // every port opened, in order
    std::deque<std::vector<unsigned char>> queue;
    int portCount() override { return int(ports.size()); }
    std::string portName(int i) override { return i >= 0 && i < portCount() ? ports[size_t(i)] : ""; }
    void openPort(int i, const std::string&) override {
        if (refused.count(i)) throw platform::MidiError("refused");
        open = i;
        opened.push_back(i);
    }
    void openVirtualPort(const std::string&) override {}
    void closePort() override { open = -1; }
    void ignoreTypes(bool, bool, bool) override {}
    bool takeMessage(platform::MidiInputMessage& message) override {
        if (queue.empty()) return false;
        message.bytes = queue.front();
        queue.pop_front();
        return true;
    }
    void play(int port, const std::vector<unsigned char>& bytes) {
        if (port == open) queue.push_back(bytes);
    }
};

// "Name 0", "Name 1", ...
inline std::vector<std::string> portNames(const std::string& name, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(name + " " + std::to_string(i));
    return names;
}

inline void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class DialogTest : public SettingsTest {
protected:
    FakeOut* out = nullptr;
    FakeIn* in = nullptr;
    bool systemMidi = false;  // build with the system's MIDI clients instead of fakes

    void SetUp() override {
        SettingsTest::SetUp();
        platform::initPlatform();
        platform::setMessageBoxHook([](const std::string&) {});
        CreateUserFolders();
        static bool loaded = false;  // pictures, fonts and languages live for the whole program
        if (!loaded) {
            LoadGraphics();
            loaded = true;
        }
        Arrange(AktSprache) = 0;
        platform::setCurrentLanguage(&Sprachen[0]);
        Arrange(Mdi::Window) = platform::createWindow("main", 0, 0, 400, 300, nullptr,
                                             platform::WindowTitleBar | platform::WindowMenu | platform::WindowHidden);
        platform::addEmitHook(&DialogTest::dispatch, this, 0);
        Arrange(Lauf.SignalIn) = 0;
        SoundTyp::ResetListe(platform::millisecs(), 1);
    }

    void TearDown() override {
        platform::removeEmitHook(&DialogTest::dispatch, this);
        if (Parameter::Window) platform::freeGadget(Arrange(Parameter::Window));
        fixture::forgetSettingsDialog();
        platform::freeGadget(Arrange(Mdi::Window));
        Arrange(Mdi::Window) = nullptr;
        MIDI::Close();
        Arrange(MIDI::InMessages).clear();
        SoundTyp::ResetListe(platform::millisecs(), 1);
        Arrange(SoundTyp::AudioViaMidi) = 0;
        Arrange(AktSprache) = 0;
        platform::setCurrentLanguage(&Sprachen[0]);
        platform::setMessageBoxHook(nullptr);
        SettingsTest::TearDown();
    }

    // The dispatcher's part: every element action of the dialog goes to Parameter::Event.
    static platform::Event* dispatch(int, platform::Event* event, void*) {
        if (event->kind == platform::EventKind::GadgetAction && event->source && Parameter::Window &&
            event->source->window() == Parameter::Window)
            Parameter::Event(event);
        return event;
    }

    // MIDI clients with these ports in place of the system's.
    void fakeMidi(const std::vector<std::string>& outPorts, const std::vector<std::string>& inPorts) {
        MIDI::Close();
        auto o = std::make_unique<FakeOut>();
        auto i = std::make_unique<FakeIn>();
        o->ports = outPorts;
        i->ports = inPorts;
        out = o.get();
        in = i.get();
        Arrange(MIDI::MidiOut) = std::move(o);
        Arrange(MIDI::MidiIn) = std::move(i);
        Arrange(MIDI::OutStarted) = MIDI::KEIN_PORT;
        Arrange(MIDI::InStarted) = MIDI::KEIN_PORT;
    }

    // Writes the settings file and builds the dialog from it.
    void build(const std::string& midiSection, const std::string& allgemein = "Sprache=0\n") {
        const std::string path = IniClass::SettingsPfad();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        fixture::writeBytes(path, "[Allgemein]\n" + allgemein + "[MIDI]\n" + midiSection);
        IniModulInit();  // read the new file
        if (!systemMidi && !MIDI::MidiOut) fakeMidi({}, {});
        Parameter::FormLoad();
    }

    // The settings file as it is on disk now: the value of the key in the section, or "<none>".
    static std::string onDisk(const std::string& section, const std::string& key) {
        std::string bytes;
        platform::readFileBytes(IniClass::SettingsPfad(), bytes);
        std::string current;
        size_t start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::string line = bytes.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            start = end + 1;
            if (line.size() > 1 && line.front() == '[' && line.back() == ']') current = line.substr(1, line.size() - 2);
            else if (current == section && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        }
        return "<none>";
    }
    static std::string midi(const std::string& key) { return onDisk("MIDI", key); }

    static const platform::CheckBox* box(int index) {
        return dynamic_cast<const platform::CheckBox*>(static_cast<const platform::Gadget*>(Parameter::Button[index]));
    }

    // What a user does with the real widgets.
    static void click(int button) { static_cast<QAbstractButton*>(Parameter::Button[button]->widget())->click(); }
    static void choose(int combo, int item) {
        auto* widget = static_cast<QComboBox*>(Parameter::ComboBox[combo]->widget());
        widget->setCurrentIndex(item);
        emit widget->activated(item);
    }
    static void clickToolbar(int item) {
        Parameter::ToolBar->action(item)->trigger();
    }
    // Moves a track bar to the value, or clicks a stepper's arrows until it shows the value.
    static void slide(int index, int value) {
        const platform::Slider* slider = Parameter::Slider[index];
        if (slider->form() == platform::SliderForm::Track) {
            static_cast<QSlider*>(slider->widget())->setValue(value);
            return;
        }
        QToolButton *down = nullptr, *up = nullptr;
        for (QToolButton* arrow : slider->widget()->findChildren<QToolButton*>())
            (arrow->arrowType() == Qt::RightArrow ? up : down) = arrow;
        for (int guard = 0; guard < 300 && slider->value() != value; ++guard)
            (slider->value() < value ? up : down)->click();
    }
};

}  // namespace dialogtest
