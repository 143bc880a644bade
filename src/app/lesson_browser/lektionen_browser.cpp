/*
 * Holds the lesson browser's gadgets and two settings kept between showings: the level filter and
 * the mode that OK starts. Show fills the list from LektionenFuerLevel and previews the first
 * lesson. A level button changes SuchLevel and calls Show with Leer, which keeps the mode. A list
 * selection previews that lesson. Every preview also sets AktDatei, so the lesson previewed last
 * is the one OK opens.
 */
#include "app/lesson_browser/lektionen_browser.h"

#include <utility>
#include <vector>

#include "app/pages/html_pages.h"
#include "app/lesson_browser/lesson_list.h"
#include "app/main_window_gadgets/mdi.h"
#include "core/run_state.h"
#include "platform/gadgets/list_box.h"
#include "platform/gadgets/panel.h"
#include "platform/gadgets/window_colour.h"
#include "settings/folders.h"

using namespace platform;

platform::Window* LektionenBrowser::Window = nullptr;
platform::Button* LektionenBrowser::Button[9] = {};
platform::HtmlView* LektionenBrowser::HtmlView = nullptr;
platform::ListBox* LektionenBrowser::ListBox = nullptr;
int LektionenBrowser::SuchLevel = LevelAlle;
Modus LektionenBrowser::NextSpielMode = Modus::Uebung;

namespace {

// The lesson's page in the preview, and the lesson as the exercise OK will start.
void Vorschau(const std::string& name) {
    // The page file is written first, because the view below loads it from the data folder.
    WriteLektionHtml(name, 0);
    // OK opens AktDatei without asking, so the previewed lesson is the one that starts.
    AktDatei = UserPfad + name;
    LektionenBrowser::HtmlView->showFile(ApiClass::AppPfad() + "Lektion.html");
}

}  // namespace

void LektionenBrowser::FormLoad() {
    Window = createWindow("{{Exercise Browser}}", 0, 0, 820, 440, Mdi::Window,
                          WindowTitleBar | WindowCenter | WindowHidden | WindowTool);
    Window->setName("lessonBrowser");
    setWindowColour(Window, 155, 155, 155);

    Button[BUT_OK] = createButton("{{OK}}", 700, 410, 100, 24, Window);
    Button[BUT_OK]->setName("ok");
    Button[BUT_OK]->setDefault(true);

    HtmlView = createHtmlView(385, 5, 430, 390, Window);

    Panel* liste = createPanel(5, 5, 380, 390, Window, PanelSunken);
    liste->setColour(200, 200, 200);
    ListBox = createListBox(8, 55, 360, 320, liste);
    ListBox->setName("lessons");
    ListBox->setFont("Arial", 13);
    Button[BUT_ALL] = createButton("{{All}}", 5, 5, 150, 24, liste, ButtonKind::Radio);
    Button[BUT_ANF] = createButton("{{Beginners}}", 5, 25, 150, 24, liste, ButtonKind::Radio);
    Button[BUT_FORT] = createButton("{{Moderates}}", 200, 5, 150, 24, liste, ButtonKind::Radio);
    Button[BUT_EXP] = createButton("{{Experts}}", 200, 25, 150, 24, liste, ButtonKind::Radio);
    // The All button starts pressed, which matches SuchLevel's initial LevelAlle.
    Button[BUT_ALL]->setPressed(true);
}

void LektionenBrowser::Show(Modus mode) {
    // Leer keeps the earlier mode; the level buttons rely on this when they refill the list.
    if (mode != Modus::Leer) NextSpielMode = mode;
    Window->show();
    if (Mdi::Window) Mdi::Window->disable();
    std::vector<ListItem> eintraege;
    for (LektionsEintrag& eintrag : LektionenFuerLevel(UserPfad, SuchLevel))
        eintraege.push_back({std::move(eintrag.Text), std::move(eintrag.Datei)});
    ListBox->setItems(eintraege);
    // With an empty list nothing is selected, and AktDatei and the preview stay as they were.
    if (ListBox->itemCount() > 0) {
        ListBox->select(0);
        Vorschau(ListBox->itemData(0));
    }
}

void LektionenBrowser::Event(platform::Event* event) {
    if (!event || !event->source) return;
    Gadget* quelle = event->source;

    if (quelle == Button[BUT_OK]) {
        if (Mdi::Window) Mdi::Window->enable();
        Window->hide();
        // The mode is switched before StartAls, which opens AktDatei in the mode that is then
        // current.
        Lauf.ModusWechseln(NextSpielMode);
        Mdi::StartAls(StartArt::Uebung, 0);  // opens AktDatei in that mode without asking for a file
        return;
    }
    // Pairs each radio button with its filter level; a match stores the level and refills the
    // list.
    const std::pair<int, int> levelKnoepfe[] = {
        {BUT_ALL, LevelAlle}, {BUT_ANF, LevelAnfaenger}, {BUT_FORT, LevelFortgeschrittene}, {BUT_EXP, LevelExperten}};
    for (const auto& [knopf, level] : levelKnoepfe) {
        if (quelle == Button[knopf]) {
            SuchLevel = level;
            Show(Modus::Leer);
            return;
        }
    }
    if (quelle == ListBox) {
        // The event's data serves as the item index; an empty item data previews nothing.
        const std::string name = ListBox->itemData(event->data);
        if (!name.empty()) Vorschau(name);
    }
}
