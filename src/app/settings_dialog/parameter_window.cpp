// Parameter.FormLoad: builds the settings dialog once at start-up. Positions are pixels inside
// the parent (a page, or the room inside a group box below its title).
#include <string>

#include "app/main_window_gadgets/mdi.h"
#include "app/settings_dialog/parameter.h"
#include "app/settings_dialog/internal/parameter_controls.h"
#include "app/graphics/pictures.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/check_box.h"
#include "platform/files/files.h"
#include "platform/gadgets/group_box.h"
#include "platform/drawing/png_io.h"
#include "settings/folders.h"

using namespace platform;

namespace {

// Window size in pixels; each page is the window's height less 50, which leaves a strip for the OK
// button at y 360.
constexpr int kBreite = 600;
constexpr int kHoehe = 400;

// The toolbar's icon strip from the archive; empty when it is missing (no toolbar then).
Image toolbarStrip() {
    Image strip;
    std::string bytes;
    // A failed read or a failed decode gives the same empty strip, so both cases end the same way.
    if (!readFileBytes(ArchivPfad + "Toolbar2.png", bytes) || !decodePng(bytes, strip)) return Image();
    return strip;
}

// A combo box with its caption right-aligned 120 pixels to its left.
void comboMitCaption(int index, const std::string& caption, int x, int y, Gadget* parent) {
    // The 110-pixel caption ends 10 pixels before the combo box, and y + 2 lines its text up with
    // the box's.
    createLabel(caption, x - 120, y + 2, 110, 24, parent, LabelRight);
    Parameter::ComboBox[index] = createComboBox(x, y, 250, 26, parent);
}

CheckBox* checkBox(int index, const std::string& text, int x, int y, int w, int h, Gadget* parent) {
    CheckBox* box = createCheckBox(text, x, y, w, h, parent, CheckBoxKind::Check);
    // Stored under its index so that ParameterCheckBox and the event dispatch find it by that
    // number.
    Parameter::Button[index] = box;
    return box;
}

CheckBox* radioBox(int index, const std::string& text, int x, int y, int w, int h, Gadget* parent) {
    CheckBox* box = createCheckBox(text, x, y, w, h, parent, CheckBoxKind::Radio);
    Parameter::Button[index] = box;
    return box;
}

platform::Button* pushButton(int index, const std::string& text, int x, int y, int w, int h, Gadget* parent,
                             ButtonKind kind = ButtonKind::Push) {
    // Push buttons go into the same Button table, but ParameterCheckBox gives null for them, so
    // the switch-setting code never touches them.
    platform::Button* button = createButton(text, x, y, w, h, parent, kind);
    Parameter::Button[index] = button;
    return button;
}

void allgemeinSeite() {
    using P = Parameter;
    Gadget* seite = P::Panel[P::PAN_ALLG];
    pushButton(P::BUT_SPRACHE, "{{Lanuage/Sprache}}", 310, 10, 180, 24, seite);

    P::Panel[P::PAN_ALLG2] = createGroupBox("{{General}}", 10, 30, 250, 120, seite);
    // Style 1 is a track bar, so its caption goes below it at y 72, inside the 120-pixel group.
    // The -50 to 50 range and the 0 start only hold until Form_Setup sets the value from the
    // settings.
    P::CreateMySlider(P::SLID_BEWERT, "{{Players' valuation}}", 10, 50, P::Panel[P::PAN_ALLG2], -50, 50, 0, 1);
    checkBox(P::BUT_LAENGE, "{{Show length of notes}}", 10, 10, 180, 24, P::Panel[P::PAN_ALLG2]);

    P::Panel[P::PAN_ZAHL] = createGroupBox("{{Way to count}}", 10, 170, 250, 130, seite);
    radioBox(P::BUT_KLASS, "{{traditional}}", 10, 20, 100, 20, P::Panel[P::PAN_ZAHL]);
    radioBox(P::BUT_MODERN, "{{modern}}", 10, 50, 100, 20, P::Panel[P::PAN_ZAHL]);
}

void midiEingangSeite() {
    using P = Parameter;
    Gadget* seite = P::Panel[P::PAN_MIDI_IN];
    // The channel's caption reaches left under the source box, which is made after it and so
    // lies above the caption's empty part.
    P::CreateMySlider(P::SLID_IN_KANAL, "{{Midi In channel}}", 290, 100, seite, 1, 16, 1, 0);
    // The box spans x 10 to 160, which covers part of the channel caption's area from 90 to 290.
    P::Panel[P::PAN_SOURCE] = createGroupBox("{{Input Source}}", 10, 10, 150, 145, seite);
    radioBox(P::BUT_IN_TASTE, "{{Keyboard}}", 10, 35, 100, 25, P::Panel[P::PAN_SOURCE]);
    radioBox(P::BUT_IN_MIDI, "MIDI IN", 10, 60, 100, 25, P::Panel[P::PAN_SOURCE]);
    radioBox(P::BUT_IN_AUDIO, "Audio In", 10, 85, 100, 25, P::Panel[P::PAN_SOURCE]);

    // Both captions take x 170 to 280, left of combo boxes that start at 290.
    comboMitCaption(P::COMB_MIDI_IN, "{{MIDI Input}}", 290, 35, seite);
    comboMitCaption(P::COMB_AUDIO_IN, "{{Audio Input}}", 290, 65, seite);

    P::Panel[P::PAN_EMPFANG] = createGroupBox("{{Input test}}", 10, 200, 450, 140, seite);
    Gadget* test = P::Panel[P::PAN_EMPFANG];
    // The 40 by 100 lamp starts on the first picture, red, and the three labels at y 22, 55 and 84
    // sit beside its three lamps.
    P::Panel[P::PAN_AMPEL] = createPicturePanel(10, 10, 40, 100, test, AmpelBilder[0]);
    P::Label[P::LABEL_KEIN] = createLabel("{{No contact}}", 60, 22, 200, 23, test);
    P::Label[P::LABEL_AKTIV] = createLabel("{{MIDI active}}", 60, 55, 200, 23, test);
    P::Label[P::LABEL_NOTEDA] = createLabel("{{Note received}}", 60, 84, 200, 23, test);
}

void midiAusgangSeite() {
    using P = Parameter;
    Gadget* seite = P::Panel[P::PAN_MIDI_OUT];
    radioBox(P::BUT_OUT_MIDI, "MIDI OUT", 10, 5, 100, 25, seite);
    radioBox(P::BUT_OUT_AUDIO, "Audio Out", 10, 30, 100, 25, seite);
    comboMitCaption(P::COMB_MIDI_OUT, "{{MIDI Ouput}}", 280, 5, seite);
    comboMitCaption(P::COMB_AUDIO_OUT, "{{Audio Output}}", 280, 35, seite);

    // A stepper's caption reaches left over its neighbours' places; the later a control is made,
    // the higher it lies, so every caption is made before the controls it reaches over.
    P::Panel[P::PAN_TON] = createGroupBox("{{Tone Midi-Out}}", 10, 64, 570, 150, seite);
    Gadget* ton = P::Panel[P::PAN_TON];
    createLabel("Transpose: ", 80, 0, 100, 20, ton, LabelRight);
    // Its caption spans x 100 to 300 at the bottom row of the tone group.
    P::CreateMySlider(P::SLID_TON_KAN, "{{Midi Out channel}}", 300, 100, ton, 1, 16, 1, 0);
    // The F, G and A steppers in column 300 have captions from x 100 to 300, which cover C, D and
    // E at x 200 to 272. Making C, D and E afterwards puts their steppers and value labels above
    // those captions.
    P::CreateMySlider(P::SLID_NOTEN + 3, "F", 300, 0, ton, 1, 127, 53, 0);
    P::CreateMySlider(P::SLID_NOTEN + 4, "G", 300, 30, ton, 1, 127, 55, 0);
    P::CreateMySlider(P::SLID_NOTE_A, "A", 300, 60, ton, 1, 127, 55, 0);
    P::CreateMySlider(P::SLID_NOTEN + 0, "C", 200, 0, ton, 1, 127, 48, 0);
    P::CreateMySlider(P::SLID_NOTEN + 1, "D", 200, 30, ton, 1, 127, 50, 0);
    P::CreateMySlider(P::SLID_NOTEN + 2, "E", 200, 60, ton, 1, 127, 52, 0);
    // The check boxes at x 10 to 160 are made after the C to E captions (x 0 to 200), so they lie
    // above them.
    checkBox(P::BUT_TONAN, "{{Key sound on}}", 10, 40, 150, 24, ton);
    checkBox(P::BUT_MITSCHL, "{{with drums}}", 10, 70, 150, 24, ton);
    pushButton(P::BUT_TESTTON, "{{Test}}", 460, 70, 80, 30, ton);

    P::Panel[P::PAN_METRO] = createGroupBox("{{Metronome Midi-Out}}", 10, 214, 570, 130, seite);
    Gadget* metro = P::Panel[P::PAN_METRO];
    // Both start values are replaced by the stored notes when Form_Setup runs.
    P::CreateMySlider(P::SLID_METRO_1, "{{Metronome on 1}}", 200, 5, metro, 1, 127, 75, 0);
    P::CreateMySlider(P::SLID_METRO_2, "{{Metronome on 2}}", 200, 33, metro, 1, 127, 67, 0);
    // A track bar: its caption is at y 86 and its value label at x 160, below the two steppers.
    P::CreateMySlider(P::SLID_METRO_VOL, "{{Metronom Volume}}", 10, 64, metro, 1, 127, 99, 1);
    pushButton(P::BUT_TESTMETRO, "{{Test}}", 460, 70, 80, 30, metro);

    // The preset group starts at x 285, right of the steppers' value labels, which end at 272. It
    // is made after them.
    P::Panel[P::PAN_BEISP] = createGroupBox("{{Example}}", 285, 0, 170, 100, metro);
    Gadget* beispiel = P::Panel[P::PAN_BEISP];
    // Radio-kind push buttons stay platform::Button, so schalterSetzen never marks one of them as
    // chosen.
    pushButton(P::BUT_WIE_MET, "{{like metronome}}", 10, 5, 150, 22, beispiel, ButtonKind::Radio);
    pushButton(P::BUT_WIE_KLN, "{{like claves}}", 10, 29, 150, 22, beispiel, ButtonKind::Radio);
    pushButton(P::BUT_WIE_SCH, "{{like drums}}", 10, 53, 150, 22, beispiel, ButtonKind::Radio);
}

}  // namespace

void Parameter::CreateMySlider(int index, const std::string& caption, int x, int y, Gadget* parent, int minimum,
                               int maximum, int value, int style) {
    // Nothing is created for an index outside the tables or without a parent, and the entries stay
    // null.
    if (index < 0 || index >= 30 || !parent) return;
    platform::Label* beschriftung = nullptr;
    platform::Slider* regler = nullptr;
    platform::Label* wert = nullptr;
    if (style != 0) {
        // The track is as high as the caption's distance, so that it takes no clicks meant for
        // the caption; the value label sits level with the track.
        beschriftung = createLabel(caption, x, y + 22, 150, 20, parent, LabelCenter);
        // The track is 150 by 22; its caption starts at y + 22, right below it.
        regler = createSlider(x, y, 150, 22, parent, SliderForm::Track);
        // It is 26 high, starting at y - 2, so it centres on the 22-pixel track at its right end.
        wert = createLabel(std::to_string(value), x + 150, y - 2, 40, 26, parent, LabelCenter | LabelSunken);
    } else {
        // Room for the longer captions of the translations.
        beschriftung = createLabel(caption + " ", x - 200, y + 3, 200, 20, parent, LabelRight);
        regler = createSlider(x, y, 32, 26, parent, SliderForm::Stepper);
        wert = createLabel(std::to_string(value), x + 32, y + 1, 40, 26, parent, LabelCenter | LabelSunken);
    }
    // The value label shows the value passed in; Form_Setup later sets the slider and its label
    // from the settings.
    regler->setRange(minimum, maximum);
    regler->setValue(value);
    // All three go in under the same index, which is how regler and reglerSetzen pair a slider
    // with its value label.
    SliderCaption[index] = beschriftung;
    Slider[index] = regler;
    TextField[index] = wert;
}

void Parameter::FormLoad() {
    Window = createWindow("{{Program settings}}", 0, 0, kBreite, kHoehe, Mdi::Window,
                          WindowTitleBar | WindowTool | WindowCenter | WindowHidden);
    Window->setName("settings");
    ToolBar = createToolBar(toolbarStrip(), Window);
    if (ToolBar) {
        // Item n stands for page n. Item 1 has no page, so its tip and name are empty, and
        // zeigeSeite ignores that number.
        ToolBar->setItemTips({"{{General}}", "", "{{MIDI Input}}", "{{MIDI Ouput}}"});
        ToolBar->setName("pages");
        ToolBar->setItemNames({"general", "", "midiIn", "midiOut"});
    }

    // The pages must exist before the page builders, which use them as parents. The -2 offset and
    // the 4 extra pixels push each page two pixels past both side edges.
    for (int seite : {PAN_ALLG, PAN_MIDI_IN, PAN_MIDI_OUT})
        Panel[seite] = createPanel(-2, 0, Window->width() + 4, Window->height() - 50, Window, PanelSunken);
    allgemeinSeite();
    midiEingangSeite();
    midiAusgangSeite();

    // OK belongs to the window rather than to a page, so it shows on every page, below the
    // 350-pixel-high pages.
    platform::Button* ok = pushButton(BUT_OK, "OK", 400, 360, 100, 24, Window);
    ok->setDefault(true);
    ok->setName("ok");

    // Form_Setup must come after every control is built: it uses the combo boxes and several check
    // boxes without null checks.
    Form_Setup();

    // The general page is shown directly rather than through zeigeSeite, so the input source is
    // left as it is. The pressed toolbar item matches the page.
    Panel[PAN_ALLG]->show();
    Panel[PAN_MIDI_IN]->hide();
    Panel[PAN_MIDI_OUT]->hide();
    if (ToolBar) ToolBar->pressItem(PAN_ALLG);
}
