// The mode panels along the bottom edge of the main window and the controls of the practice,
// drum pattern editor, export and preselection panels.
#include <string>

#include "app/main_window_gadgets/mdi.h"
#include "app/main_window/internal/mdi_build.h"
#include "app/graphics/pictures.h"
#include "platform/files/files.h"
#include "platform/language/localization.h"
#include "settings/folders.h"
#include "sound/samples.h"

using namespace platform;

namespace {

using M = Mdi;

void SetzePanelFarbe(platform::Panel* panel, int rgb) { panel->setColour(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

// A borderless black bar between the value labels of a numerator and a denominator stepper.
void FractionBar(int x, int y, Gadget* parent) { SetzePanelFarbe(createPanel(x, y, 40, 4, parent), 0x010101); }

// Upper case of the ASCII letters.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// The names without extension of the drum pattern files of the data folder, in the order the
// folder lists them; the extension is the part after the last dot, in any letter case.
void AddDrumPatternFiles(platform::ComboBox* box) {
    for (const std::string& name : listFolder(DatenPfad)) {
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || Upper(name.substr(dot + 1)) != "DRM") continue;
        box->addItem(name.substr(0, dot));
    }
}

}  // namespace

void mdi_build::ModePanels() {
    const int W = M::WindowBreite, H = M::WindowHoehe;
    struct Platz {
        int panel, y, height, width;
        const char* name;
    };
    const Platz plaetze[] = {
        {M::PAN_EDIT, H - 170, 170, 2000, "barEditor"},
        {M::PAN_DRUM, H - 100, 100, 2000, "drumEditor"},
        {M::PAN_SPIEL, H - 60, 60, 2000, "practice"},
        {M::PAN_LESSON, H - 140, 140, 2000, "preselection"},
        {M::PAN_PDF, int(0.73f * float(H)), int(0.27f * float(H)), W + 4, "export"},
    };
    // Each starts left of the client area, so that its left border lies outside it, and keeps its
    // distance to the bottom edge when the window is resized.
    for (const Platz& p : plaetze) {
        M::Panel[p.panel] = createPanel(-2, p.y, p.width, p.height, M::Window, PanelSunken);
        M::Panel[p.panel]->setLayout(Edge::Aligned, Edge::Free, Edge::Free, Edge::Aligned);
        M::Panel[p.panel]->setName(p.name);
    }
    for (int p : {M::PAN_EDIT, M::PAN_DRUM, M::PAN_PDF, M::PAN_LESSON}) M::Panel[p]->hide();
}

void mdi_build::DrumPanel() {
    platform::Panel* drum = M::Panel[M::PAN_DRUM];
    M::CreateMySlider(M::SLID_DRUM_ZAHL, "{{Time signature}}", 100, 38, drum, 2, 8, 4, 0);
    M::CreateMySlider(M::SLID_DRUM_NENN, "", 100, 62, drum, 4, 8, 4, 0);
    FractionBar(130, 61, drum);
    M::CreateMySlider(M::SLID_DRUM_TEMPO, "{{Speed}}", 210, 10, drum, 40, 240, 0, 1);
    M::CreateMySlider(M::SLID_DRUM_VOLUME, "{{Volume}}", 210, 60, drum, 40, 120, 0, 1);
    M::ComboBox[M::COMBO_RASTER] = M::AddComboBox("{{Resolution}}", 560, 15, drum);
}

void mdi_build::FillDrumCombos() {
    // The drum instrument names up to the first empty one, at most entries 0 to 48.
    for (int i = 0; i <= 48 && !GMDrumNamen[i].empty(); ++i) M::ComboBox[M::COMBO_INSTR]->addItem(GMDrumNamen[i]);
    // 2, 3, 4 and 6 cells per quarter note. Localized once: these items keep the language of now.
    platform::ComboBox* raster = M::ComboBox[M::COMBO_RASTER];
    raster->addItem("1/8");
    raster->addItem(localize("1/8-{{Triplet}}"));
    raster->addItem("1/16");
    raster->addItem(localize("1/16-{{Triplet}}"));
}

void mdi_build::ExportPanel() {
    platform::Panel* pdf = M::Panel[M::PAN_PDF];
    M::PDF_ProgBar = createProgressBar(200, 150, 200, 30, pdf);
    M::PDF_Label = createLabel("", 450, 150, 300, 30, pdf, LabelCenter | LabelSunken);
}

void mdi_build::PreselectionPanel() {
    platform::Panel* lesson = M::Panel[M::PAN_LESSON];
    createLabel("{{Preselection}}:", 10, 6, 200, 15, lesson, LabelLeft)->setFont(10, true);
    M::CreateMySlider(M::SlID_TEMPO_SUCH_2, "max. {{Speed}}", 360, 10, lesson, 40, 160, 80, 1);
    M::CreateMySlider(M::SlID_TEMPO_SUCH_1, "min. {{Speed}}", 360, 50, lesson, 40, 160, 80, 1);
    M::Button[M::BUT_TEMPO_ALL] = createButton("{{All}}", 545, 20, 45, 60, lesson);

    // Items localized once, when added: they keep the language of start-up.
    platform::ComboBox* reihe = M::ComboBox[M::COMBO_SUCH_REIHE] = M::AddComboBox("{{Succesion}}", 700, 5, lesson);
    for (const char* item : {"{{accidentially made}}", "{{with certain sequence}}", "{{with difficulty}}"})
        reihe->addItem(localize(item));
    reihe->select(0);

    platform::ComboBox* drum = M::ComboBox[M::COMBO_SUCH_DRUM] = M::AddComboBox("{{Drums}}", 700, 30, lesson);
    drum->addItem(localize("{{without drums}}"));
    for (const char* item : {"Country", "BossaNova", "Rock", "SlowRock", "Quintaloop", "Waltz"}) drum->addItem(item);
    AddDrumPatternFiles(drum);
    drum->select(0);

    platform::ComboBox* zaehl = M::ComboBox[M::COMBO_SUCH_ZAEHL] = M::AddComboBox("{{Way to count}}", 700, 55, lesson);
    for (const char* item : {"{{No counting help}}", "{{Write the way to count}}", "{{count loudly}}"})
        zaehl->addItem(localize(item));
    zaehl->select(0);

    M::Button[M::BUT_DRUM_ALL] = createButton("{{All}}", 948, 30, 30, 22, lesson);
    M::Button[M::BUT_ZAEHL_ALL] = createButton("{{All}}", 948, 55, 30, 22, lesson);
}

void mdi_build::PracticePanel() {
    platform::Panel* spiel = M::Panel[M::PAN_SPIEL];
    M::CreateMySlider(M::SLID_TEMPO, "{{Speed}}", 10, 10, spiel, 0, 250, 0, 1);
    M::ProgBar = createProgressBar(200, 10, 200, 30, spiel);
    M::PunkteLabel = createLabel("00000", 450, 10, 100, 30, spiel, LabelCenter | LabelSunken);
    M::SummeLabel = createLabel("00000", 650, 10, 100, 30, spiel, LabelCenter | LabelSunken);
    M::PunkteLabel->setFont(16);
    M::SummeLabel->setFont(16);
}

void mdi_build::CriterionPanels() {
    platform::Panel* kriterien = M::Panel[M::PAN_NOTEN_S] = createPanel(5, 30, 352, 105, M::Panel[M::PAN_LESSON], PanelSunken);
    SetzePanelFarbe(kriterien, M::FARBE_PANEL);
    // Rows of picture panels, entries 30 to 43: note values; rest, triplet, dotted, tie, two
    // bars; second staff, numerator 2/4/8, numerator 3/6/12, denominator 8.
    const char* const bilder[14] = {
        "ButtonNote1.png", "ButtonNote2.png", "ButtonNote4.png", "ButtonNote8.png", "ButtonNote16.png",
        "ButtonPause.png", "ButtonTriole.png", "ButtonDotted.png", "ButtonHalte.png", "ButtonZwei.png",
        "ButtonSystemUnten.png", "Button248.png", "Button3612.png", "ButtonX8.png",
    };
    for (int i = 0; i < 14; ++i) {
        const int x = (i < 10 ? i % 5 : i - 10) * 70, y = (i < 5 ? 0 : i < 10 ? 34 : 68);
        platform::PicturePanel* feld = createPicturePanel(x, y, 68, 32, kriterien, ButtonBild(bilder[i]));
        SetzePanelFarbe(feld, M::FARBE_SUCH);
        M::Button[M::BUT_S + i] = feld;
    }
}
