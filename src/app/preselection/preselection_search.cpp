// The preselection search: the criterion panels, the search over the built-in and the user's bars,
// the scroll ranges of both columns and the list lesson "Search.RHLA" of the hits.
#include <string>

#include "app/preselection/internal/fill_placeholder.h"
#include "app/main_window_gadgets/mdi.h"
#include "app/preselection/preselection.h"
#include "app/preselection/internal/preselection_layout.h"
#include "bars/save_typ.h"
#include "bars/search_check.h"
#include "core/picture.h"
#include "core/run_state.h"
#include "core/time_base.h"
#include "platform/files/files.h"
#include "platform/files/text_codec.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

namespace {

constexpr int ErsterKnopf = Mdi::BUT_S;  // criteria 30 to 43
constexpr int LetzterKnopf = 44;
constexpr int GesamtTakteBis = 600;
constexpr int EigeneTakteBis = 399;
constexpr int ListeMindestens = 5;
constexpr int ListeHoechstens = 98;

// Background of a criterion panel by its state: grey don't care, green must, red must not.
void knopfFarbe(int index) {
    static constexpr int Farben[3][3] = {{222, 222, 222}, {200, 255, 200}, {255, 200, 200}};
    if (platform::PicturePanel* feld = Mdi::PicturePanelAt(index)) {
        const int* f = Farben[(ButtonStatus[index] % 3 + 3) % 3];
        feld->setColour(f[0], f[1], f[2]);
    }
}

void pruefeName(const std::string& name, int& anzahl) {
    SaveTyp::SetzeAktZeile(0);
    SetzeZweiSysteme(0);
    if (ScanTaktDatei(TaktPfad + name, ButtonStatus) == 1 && anzahl < SuchZeilenAnzahl - 1) SuchZeile[++anzahl] = name;
}

int schieberWert(int index) { return Mdi::Slider[index] ? Mdi::Slider[index]->value() : 0; }

void scrollBereich(int index, int gesamt) {
    if (Mdi::Slider[index]) Mdi::Slider[index]->setScrollRange(vorauswahl::SpaltenHoehe(), gesamt);
}

// Both scroll bars span their whole column: the found bars with a picture, and the steps followed
// by the empty places up to 100 entries.
void scrollBereicheSetzen() {
    using namespace vorauswahl;
    int quelle = 0;
    for (int n = 1; n <= SuchAnzahl; ++n)
        if (const platform::Picture* bild = FotoVon(SuchZeile[n])) quelle += bild->image.height + Abstand;
    int ziel = 0;
    for (const LektionTyp& step : SaveTyp::LektionListe) {
        const platform::Picture* bild = FotoVon(step.Datei);
        ziel += (bild ? bild->image.height : LeerHoehe) + Abstand;
    }
    const int schritte = int(SaveTyp::LektionListe.size());
    if (schritte < LektionsPlaetze) ziel += (LektionsPlaetze - schritte) * (LeerHoehe + Abstand);
    scrollBereich(Mdi::SLID_SUCH_QUELLE, quelle);
    scrollBereich(Mdi::SLID_SUCH_ZIEL, ziel);
}

// The ini store's writer for one file, saving it once when told instead of at every key: the file
// ends up as the store would leave it after writing the keys one by one, without rewriting it a
// few hundred times.
class EinmalSpeichern : public IniClass {
public:
    void Save() override {
        if (fertig) IniClass::Save();
    }
    bool fertig = false;
};

// The shipped list lesson with the hits as its steps, at the tempo range, drum pattern and
// counting of the preselection panel.
void listeSchreiben() {
    const std::string pfad = ApiClass::AppPfad() + "Search.RHLA";
    platform::copyFile(ArchivPfad + "Search.RHLA", pfad);
    IniClass::UpdateIniFile(pfad);

    EinmalSpeichern liste;
    liste.Name = pfad;
    std::string text;
    if (platform::loadTextFile(pfad, text)) liste.Zerlege(text);
    liste.Schreibe("General", "Ablauf", std::to_string(SaveTyp::LektionAblauf));
    liste.Schreibe("General", "Steps", std::to_string(SuchAnzahl));
    const std::string tempo = std::to_string(schieberWert(Mdi::SlID_TEMPO_SUCH_1)) + "-" +
                              std::to_string(schieberWert(Mdi::SlID_TEMPO_SUCH_2));
    const std::string drum = SuchDrumWert();
    platform::ComboBox* zaehl = Mdi::ComboBox[Mdi::COMBO_SUCH_ZAEHL];
    const std::string zaehlen = std::to_string(zaehl ? zaehl->selectedIndex() : -1);
    for (int m = 1; m <= SuchAnzahl; ++m) {
        const std::string step = "Step " + std::to_string(m);
        liste.Schreibe(step, "Takt", SuchZeile[m]);
        liste.Schreibe(step, "Tempo", tempo);
        liste.Schreibe(step, "Drum", drum);
        liste.Schreibe(step, "Zaehl", zaehlen);
    }
    liste.fertig = true;
    liste.Save();
}

void statusZeigen(const std::string& text) {
    if (Mdi::Window) Mdi::Window->setStatusText(text);
}

}  // namespace

std::string SuchDrumWert() {
    platform::ComboBox* drum = Mdi::ComboBox[Mdi::COMBO_SUCH_DRUM];
    if (!drum || drum->selectedIndex() <= 0) return {};
    // The list shows the patterns' names; a step names the pattern's file.
    return drum->selectedText() + ".drm";
}

void SucheTakte() {
    for (int i = 1; i < SuchZeilenAnzahl; ++i) SuchZeile[i].clear();
    int anzahl = 0;
    for (int n = 1; n <= GesamtTakteBis; ++n) pruefeName("Takt0000" + std::to_string(n) + ".tkt", anzahl);
    for (int n = 1; n <= EigeneTakteBis; ++n) pruefeName("Takt236" + std::to_string(n) + ".tkt", anzahl);
    SuchAnzahl = anzahl;
    PictureChanged();  // the found bars and the scroll ranges

    // Another lesson may have been read since a step was selected.
    if (!MarkierterLektionStep()) MarkierterStep = -1;
    scrollBereicheSetzen();

    const std::string anzahlText = std::to_string(anzahl);
    if (anzahl >= ListeMindestens && anzahl <= ListeHoechstens) {
        listeSchreiben();
        const std::string wo = FillPlaceholder("{{which can be practiced at '[*]'}}.", "{{Preselection Bars}}");
        statusZeigen(FillPlaceholder("{{The quest returned [*] valid bars}}," + wo, anzahlText));
    } else {
        statusZeigen(Lauf.SpielMode == Modus::Vorauswahl ? FillPlaceholder("{{The quest returned [*] valid bars}}.", anzahlText) : "");
    }
}

void SwitchSuchButtons(platform::Gadget* gadget) {
    for (int i = ErsterKnopf; i <= LetzterKnopf; ++i) {
        if (!gadget || Mdi::Button[i] != gadget) continue;
        ButtonStatus[i] = (ButtonStatus[i] + 1) % 3;
        knopfFarbe(i);
    }
    SucheTakte();
}
