#include "app/startup/startup.h"

#include <initializer_list>
#include <memory>

#include "app/application/application.h"
#include "app/info_window/info_fenster.h"
#include "app/lesson_browser/lektionen_browser.h"
#include "app/graphics/load_graphics.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "app/preselection/preselection.h"
#include "app/startup/internal/window_hooks.h"
#include "app/window_size/window_size.h"
#include "bars/action_io.h"
#include "bars/bar_collection.h"
#include "platform/audio/sound_servers.h"
#include "platform/files/archive.h"
#include "platform/events/clock.h"
#include "platform/language/date_text.h"
#include "platform/files/files.h"
#include "platform/language/localization.h"
#include "platform/gadgets/message_box.h"
#include "platform/program/program.h"
#include "platform/program/random.h"
#include "platform/program/runtime_error.h"
#include "platform/events/timer.h"
#include "practice/practice_hooks.h"
#include "settings/folders.h"
#include "settings/ini_store.h"
#include "settings/settings_hooks.h"
#include "sound/samples.h"
#include "sound/sound_module.h"

// The program has three languages; any other index (only a hand-edited settings file holds one)
// means English.
void MakeSettingsLanguageCurrent() {
    AktSprache = IniClass::Value("", "Allgemein", "Sprache");
    if (AktSprache < 0 || AktSprache > 2) AktSprache = 0;
    platform::setCurrentLanguage(&Sprachen[AktSprache]);
}

// The messages of start-up and of the files, in the program's language (in English until the
// languages are loaded); each "[*]" takes the next value.
static std::string Meldung(const char* text, std::initializer_list<std::string> werte) {
    std::string gezeigt = platform::localize(text);
    size_t ab = 0;
    for (const std::string& wert : werte) {
        const size_t platz = gezeigt.find("[*]", ab);
        if (platz == std::string::npos) break;
        gezeigt.replace(platz, 3, wert);
        ab = platz + wert.size();
    }
    return gezeigt;
}

void MeldungenEinrichten() {
    platform::setAppTitle("VellumoreGrande");
    // A settings or list file that cannot be written: during start-up the program ends, and the
    // user learns which file before it ends; while it runs, the change is kept and written with
    // the next one. Either way the old file is still there as it was.
    DateiNichtGeschrieben.install([](const std::string& pfad, bool programmEndet) {
        platform::notify(programmEndet
                             ? Meldung("{{The file '[*]' cannot be written. The program ends.}}", {pfad})
                             : Meldung("{{The file '[*]' cannot be written. The change is kept in the program and "
                                       "written again with the next save.}}",
                                       {pfad}));
    });
    EinstellungenErsetzt.install([](const std::string& pfad, const std::string& kopie) {
        platform::notify(Meldung("{{The settings file '[*]' cannot be read as settings. It is kept beside it as "
                                 "'[*]'; the shipped settings apply again.}}",
                                 {pfad, kopie}));
    });
    // A file named like one of ours that is no plain file or far too large is not read.
    platform::fileRefused.install([](const std::string& pfad, platform::FileRefusal grund, unsigned long long grenze) {
        ZeigeStatuszeile(grund == platform::FileRefusal::NotAFile
                             ? Meldung("{{The file '[*]' is not read: it is not an ordinary file.}}", {pfad})
                             : Meldung("{{The file '[*]' is not read: it is larger than [*] MB.}}",
                                       {pfad, std::to_string(grenze >> 20)}));
    });
    // A sound server that went away or does not answer: said in the status line, once; the
    // program goes on, and connects again by itself.
    platform::soundServerNews.install([](platform::SoundServer server, platform::ServerNews news) {
        const std::string name = server == platform::SoundServer::Jack ? "JACK" : "PulseAudio";
        ZeigeStatuszeile(news == platform::ServerNews::Gone
                             ? Meldung("{{The sound server [*] has gone. The program connects to it again when it is "
                                       "back.}}",
                                       {name})
                             : Meldung("{{The sound server [*] does not answer. The program goes on without waiting "
                                       "for it.}}",
                                       {name}));
    });
}

void MeldungenEntfernen() {
    DateiNichtGeschrieben.remove();
    EinstellungenErsetzt.remove();
    platform::fileRefused.remove();
    platform::soundServerNews.remove();
}

void InstallAndStampStart() {
    // The user folders and the archive's prefix.
    CreateUserFolders();
    SetzeArchivPfad(platform::ArchivePrefix);

    // One copy per data folder: a second one would write its own view of the settings and lists
    // over the first one's. It ends before it writes anything.
    if (!SperreDatenOrdner()) {
        const std::string text =
            Meldung("{{VellumoreGrande is already running with the data folder '[*]'. This second copy ends.}}",
                    {DatenPfad});
        platform::notify(text);
        platform::runtimeError(text);
    }
    // What saves cut short by a crash or a kill left behind.
    RaeumeTemporaereDateienAuf();

    // The shipped files on the first start, when asked for a reset, or after an installation that
    // did not finish.
    KopiereAppDateien();

    // The time of this start. Every write saves the whole file, so the settings file is
    // rewritten in the store's own format at every start.
    IniClass::Schreiben("", "Allgemein", "LastStart",
                        platform::currentDateText() + " " + platform::currentTimeText());
}

void StartUpDone() { SetzeSchreibFehlerFolge(SchreibFehler::BleibtImSpeicher); }

void MainProgram() {
    // The built-in archive, so that archive paths open its entries.
    platform::registerBuiltinArchive();

    // The platform, then the program's own modules.
    platform::initPlatform();
    IniModulInit();
    SoundModulInit();
    // What the lower layers report reaches the practice run and the windows through these.
    InstallPracticeHooks();
    InstallWindowHooks();

    // The shared tables and lists need nothing here: they are created with their modules, at their
    // full size.

    // The caption of every message box, and the box for a file that cannot be written.
    MeldungenEinrichten();

    // Random numbers, seeded once from the clock.
    platform::seedRandom(uint32_t(platform::millisecs()));

    // The user folders, the shipped files and the time of this start.
    InstallAndStampStart();

    // Pictures, fonts and languages; the audio driver and samples; the bar collection.
    LoadGraphics();
    LoadAudio();
    LoadGesamtTakte();

    // The language the settings name becomes the current one.
    MakeSettingsLanguageCurrent();

    // The windows, in this order: the main window, the lesson browser
    // (LektionenBrowser.FormLoad), the settings dialog (Parameter.FormLoad, which also creates
    // the MIDI clients) and the info window (InfoFenster.FormLoad).
    Mdi::FormLoad();
    LektionenBrowser::FormLoad();
    Parameter::FormLoad();
    InfoFenster::FormLoad();

    // The shipped lessons, at every start.
    KopiereUebungen();

    // One timer of 250 ticks per second, never stopped.
    static std::unique_ptr<platform::Timer> timer = platform::createTimer(250);

    // The preselection redraw hook, no context; its priority puts it before the dispatcher.
    platform::addEmitHook(SearchSliderHook, nullptr, SearchSliderHookPrioritaet);

    // The window keeps its minimum size, scale and canvas follow it.
    WindowSizeChanged();

    // The menu bar shows the menus as they were built.
    Mdi::Window->updateMenu();

    // The application object installs its dispatcher (priority 0).
    static TMyApp app;
    app.Create("VellumoreGrande");

    // From here on a settings file that cannot be written no longer ends the program.
    StartUpDone();

    // Events until the program ends.
    platform::runEventLoop();
}
