// The settings dialog's look in each language: every text fits its control, every control lies
// inside its page or group box, and no control covers another. Each page is also saved as a
// picture (settings_dialog_screens/ in the build folder) for review.
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <sstream>

#include "dialog_fixture.h"

using namespace dialogtest;
using P = Parameter;

namespace {

const char* const kLanguageNames[3] = {"english", "german", "czech"};

std::string describe(const platform::Gadget* g) {
    std::ostringstream text;
    text << "'" << g->shownText() << "' at " << g->x() << "," << g->y() << " " << g->width() << "x" << g->height();
    return text.str();
}

// Width the control needs to show its whole text.
int neededWidth(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QFontMetrics metrics(label->font());
        const int frame = label->frameWidth() * 2 + label->margin() * 2;
        return metrics.horizontalAdvance(label->text()) + frame;
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        const QFontMetrics metrics(box->font());
        return metrics.horizontalAdvance(box->title()) + 16;  // the frame's corner before the title
    }
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) || qobject_cast<QPushButton*>(widget))
        return widget->sizeHint().width();
    return 0;
}

// The part of a label that shows its text (labels may reach past their parent on the side the
// text leaves empty).
QRect inkRect(QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label) return widget->geometry();
    const int need = neededWidth(widget);
    QRect r = label->geometry();
    if (label->alignment() & Qt::AlignRight) r.setLeft(r.right() - need + 1);
    else if (label->alignment() & Qt::AlignHCenter) r.adjust((r.width() - need) / 2, 0, -(r.width() - need) / 2, 0);
    else r.setWidth(need);
    return r;
}

void collect(platform::Gadget* g, std::vector<platform::Gadget*>& all) {
    for (platform::Gadget* child : g->children()) {
        all.push_back(child);
        collect(child, all);
    }
}

}  // namespace

TEST_F(DialogTest, EveryPageIsTidyInEveryLanguage) {
    fakeMidi({"Midi Through Port-0 0", "FLUID Synth (4711) 1"}, {"Midi Through Port-0 0", "USB Keyboard MIDI 1 1"});
    build("MidiKanal=1\nTastaturTonAn=1\nMitDrums=0\nC=60\nD=62\nE=64\nF=65\nG=67\nA=69\nMetronom1=67\n"
          "Metronom2=75\nMetronomVolume=127\nBewertung=-50\nZaehlArt=1\nNotenLang=1\nAudioOutDevice=DirectSound\n"
          "MidiOutDevice=FLUID Synth (4711) 1\nMidiInDevice=USB Keyboard MIDI 1 1\nAudioInDevice=OpenAL\n"
          "MidiInKanal=2\nSignalOut=1\nSignalIn=1\n");
    Arrange(P::Window)->show();
    const std::string folder = std::string(BINARY_DIR) + "/settings_dialog_screens";
    std::filesystem::create_directories(folder);

    for (int language = 0; language < 3; ++language) {
        Arrange(AktSprache) = language;
        platform::setCurrentLanguage(&Sprachen[language]);
        for (int page : {P::PAN_ALLG, P::PAN_MIDI_IN, P::PAN_MIDI_OUT}) {
            clickToolbar(page);
            settle();
            P::Window->widget()->grab().save(QString::fromStdString(
                folder + "/" + kLanguageNames[language] + "_page" + std::to_string(page) + ".png"));

            std::vector<platform::Gadget*> all;
            collect(Arrange(P::Panel[page]), all);
            for (platform::Gadget* g : all) {
                QWidget* w = g->widget();
                const std::string where = std::string(kLanguageNames[language]) + ": " + describe(g);
                EXPECT_LE(neededWidth(w), w->width()) << where << " cuts its text";
                // Inside the parent's room.
                const QWidget* room = g->parent()->clientArea();
                const QRect ink = inkRect(w);
                EXPECT_TRUE(QRect(QPoint(0, 0), room->size()).contains(ink)) << where << " reaches out of its parent";
                // Not over a sibling; and a label never lies above a control made before it,
                // where it would take the control's clicks.
                const auto& siblings = g->parent()->children();
                const size_t mine = size_t(std::find(siblings.begin(), siblings.end(), g) - siblings.begin());
                for (size_t k = 0; k < mine; ++k) {
                    QWidget* earlier = siblings[k]->widget();
                    EXPECT_FALSE(ink.intersects(inkRect(earlier))) << where << " overlaps " << describe(siblings[k]);
                    if (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(earlier)) {
                        EXPECT_FALSE(w->geometry().intersects(earlier->geometry()))
                            << where << " lies over " << describe(siblings[k]);
                    }
                }
            }
        }
    }
}
