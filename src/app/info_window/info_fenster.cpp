/*
 * Builds the info window once and afterwards only shows and hides it. Zeige disables the main
 * window and Bestaetigt enables it again, so each showing must end in Bestaetigt. ZeigeLektion and
 * ZeigeBewertung write their page into the data folder before showing it, because Zeige only loads
 * a file by name.
 */
#include "app/info_window/info_fenster.h"

#include "app/pages/html_pages.h"
#include "app/main_window_gadgets/mdi.h"
#include "core/run_state.h"
#include "platform/gadgets/window_colour.h"
#include "practice/listening_exercise.h"
#include "practice/tick_work.h"
#include "settings/folders.h"
#include "sound/sound_queue.h"

using namespace platform;

platform::Window* InfoFenster::Window = nullptr;
platform::Button* InfoFenster::Button[3] = {};
platform::HtmlView* InfoFenster::HtmlView = nullptr;

void InfoFenster::FormLoad() {
    Window = createWindow("{{Informations}}", 0, 0, 640, 440, Mdi::Window,
                          WindowTitleBar | WindowCenter | WindowHidden | WindowTool);
    Window->setName("info");
    setWindowColour(Window, 155, 155, 155);

    Button[BUT_OK] = createButton("{{OK}}", 500, 410, 100, 24, Window);
    Button[BUT_OK]->setName("ok");
    Button[BUT_OK]->setDefault(true);

    HtmlView = createHtmlView(5, 5, 630, 390, Window);
    HtmlView->setLayout(Edge::Aligned, Edge::Aligned, Edge::Aligned, Edge::Aligned);
}

void InfoFenster::Zeige(const std::string& seite) {
    // Before FormLoad has run there is no window, and showing does nothing.
    if (!Window) return;
    Window->show();
    if (Mdi::Window) Mdi::Window->disable();
    HtmlView->showFile(ApiClass::AppPfad() + seite);
}

void InfoFenster::Event(platform::Event* event) {
    // Only the OK button's event confirms; a null event or source is ignored.
    if (event && event->source && event->source == Button[BUT_OK]) Bestaetigt();
}

void InfoFenster::Bestaetigt() {
    if (Mdi::Window) Mdi::Window->enable();
    if (Window) Window->hide();
    // Only in practice mode does confirming start the run, timed from the sound clock's present
    // time.
    if (Lauf.SpielMode == Modus::Uebung) NeustartIn300ms(SoundUhr());
}

void ZeigeLektion(const std::string& file) {
    WriteLektionHtml(file, 1);
    InfoFenster::Zeige("Lektion.html");
}

void ZeigeBewertung() {
    WriteBewertungHtml();
    InfoFenster::Zeige("Bewertung.html");
}
