// The file requester in the program's language: its labels and buttons come from the toolkit's
// own translations of the current language, its columns show sizes, types and dates uncut, and
// pictures of it in German and Czech are kept beside the main window's (see test_screens.cpp for
// VELLUMORE_SCREENS_OUT and VELLUMORE_SCREENS_REFERENCE).
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "main_window_fixture.h"
#include "platform/gadgets/file_dialog.h"
#include "platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A folder of lesson files of known sizes, all written at one fixed time.
class Ordner {
public:
    // Writes four files of fixed sizes and sets one fixed modification time on them and on the
    // folder, so the size and date columns show the same texts on every run.
    Ordner() {
        using namespace std::chrono;
        // Builds the fixed time on the system clock and converts it to the file clock that
        // last_write_time takes.
        const auto zeit = fs::file_time_type(file_clock::from_sys(sys_seconds{sys_days{year{2024} / March / 15}} + hours{10} + minutes{30}));
        const struct {
            const char* name;
            size_t bytes;
        } dateien[] = {{"01 Viertel Halbe Ganze.RHL", 166}, {"04 Achtel.RHL", 3172},
                       {"20 Zwei Haende zusammen.RHL", 35627}, {"Walzer.RHL", 1843201}};
        for (const auto& d : dateien) {
            const std::string pfad = ordner_ / d.name;
            fixture::writeBytes(pfad, std::string(d.bytes, 'x'));
            fs::last_write_time(pfad, zeit);
        }
        // The folder's time is set last, because writing its files changes it.
        fs::last_write_time(ordner_.path(), zeit);
    }
    const std::string& pfad() const { return ordner_.path(); }
    // Must equal the number of files written; mitAnfrage waits until the list shows this many
    // rows.
    static constexpr int Anzahl = 4;

private:
    fixture::TempFolder ordner_;
};

// Drops the '&' shortcut markers, so "&Save" compares as "Save".
std::string ohneKuerzel(QString text) { return text.remove('&').toStdString(); }

// Opens the requester to save into the folder and runs pruefe on it once its list is filled,
// then cancels it.
void mitAnfrage(const std::string& ordner, const std::function<void(QFileDialog&)>& pruefe) {
    bool geprueft = false;
    // requestFile runs until the dialog closes, so the checks must come from a timer whose slot
    // runs while the dialog is open.
    auto* warten = new QTimer;
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Every 20 ms, returns until a modal file dialog is active and its list holds all the files,
    // or until 10 seconds have passed, after which it checks anyway.
    QObject::connect(warten, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* liste = dialog->findChild<QTreeView*>();
        const bool voll = liste && liste->model()->rowCount(liste->rootIndex()) == Ordner::Anzahl;
        if (!voll && std::chrono::steady_clock::now() < bis) return;
        // The timer stops first so the slot cannot run again while settle and pruefe process
        // events.
        warten->stop();
        fixture::settle();
        pruefe(*dialog);
        geprueft = true;
        // Rejecting the dialog cancels it, so requestFile returns an empty string.
        dialog->reject();
    });
    warten->start(20);
    platform::FileRequest anfrage;
    anfrage.title = "Save exercise";
    anfrage.filter = "Exercise *.RHL:rhl;";
    anfrage.save = true;
    anfrage.startPath = ordner + "/";
    EXPECT_EQ(platform::requestFile(anfrage), "") << "cancelled";
    delete warten;
    // False if no modal file dialog was ever found while the timer ran.
    EXPECT_TRUE(geprueft);
}

// Texts of the list's columns after the name (and their headings) that do not fit into their
// column, one per line.
std::string abgeschnitten(QFileDialog& dialog) {
    std::string cut;
    auto* liste = dialog.findChild<QTreeView*>();
    // Returning a reason as text makes the caller's comparison with "" show why it failed.
    if (!liste) return "no detail list";
    if (liste->isHidden()) return "the detail list is not shown";
    const QHeaderView* kopf = liste->header();
    const QFontMetrics schrift(liste->font());
    const QAbstractItemModel* model = liste->model();
    // What the list and its heading leave around a text, as their style draws them.
    const int zellRand = 2 * (liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1);
    const int kopfRand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
    // Starts at column 1, skipping the name column.
    for (int spalte = 1; spalte < kopf->count(); ++spalte) {
        const int platz = kopf->sectionSize(spalte);
        const QString titel = model->headerData(spalte, Qt::Horizontal).toString();
        if (QFontMetrics(kopf->font()).horizontalAdvance(titel) + kopfRand > platz) cut.append("heading ").append(titel.toStdString()).append("\n");
        for (int zeile = 0; zeile < model->rowCount(liste->rootIndex()); ++zeile) {
            const QString text = model->index(zeile, spalte, liste->rootIndex()).data().toString();
            // A text counts as cut when its width plus the margin exceeds the column; for example,
            // a 75-pixel text with a 6-pixel margin in an 80-pixel column gives 81 and is listed.
            if (schrift.horizontalAdvance(text) + zellRand > platz) cut.append(text.toStdString()).append("\n");
        }
    }
    return cut;
}

}  // namespace

TEST_F(MainWindow, TheFileRequesterSpeaksTheProgramsLanguage) {
    const Ordner ordner;
    struct Fall {
        int sprache;
        const char *suchenIn, *dateiname, *speichern, *abbrechen;
    };
    // Expected texts by language index; the last case switches back to English and checks that the
    // earlier language's texts do not remain.
    const Fall faelle[] = {
        {0, "Look in:", "File name:", "Save", "Cancel"},
        {1, "Suchen in:", "Dateiname:", "Speichern", "Abbrechen"},
        {2, "Hledat v:", "N\xC3\xA1zev souboru:", "Ulo\xC5\xBEit", "Zru\xC5\xA1it"},
        {0, "Look in:", "File name:", "Save", "Cancel"},  // and back
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "language " << f.sprache);
        language(f.sprache);
        mitAnfrage(ordner.pfad(), [&](QFileDialog& dialog) {
            const auto* suchen = dialog.findChild<QLabel*>("lookInLabel");
            const auto* name = dialog.findChild<QLabel*>("fileNameLabel");
            const auto* knoepfe = dialog.findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_TRUE(suchen && name && knoepfe);
            EXPECT_EQ(ohneKuerzel(suchen->text()), f.suchenIn);
            EXPECT_EQ(ohneKuerzel(name->text()), f.dateiname);
            std::string annehmen, abbrechen;
            // Buttons are told apart by their role in the box, not by their position.
            for (QAbstractButton* knopf : knoepfe->buttons()) {
                const auto rolle = knoepfe->buttonRole(knopf);
                if (rolle == QDialogButtonBox::AcceptRole) annehmen = ohneKuerzel(knopf->text());
                if (rolle == QDialogButtonBox::RejectRole) abbrechen = ohneKuerzel(knopf->text());
            }
            EXPECT_EQ(annehmen, f.speichern);
            EXPECT_EQ(abbrechen, f.abbrechen);
        });
    }
}

TEST_F(MainWindow, NoTextIsCutInTheFileRequester) {
    const Ordner ordner;
    for (int sprache : {0, 1, 2}) {
        language(sprache);
        mitAnfrage(ordner.pfad(), [&](QFileDialog& dialog) { EXPECT_EQ(abgeschnitten(dialog), "") << "language " << sprache; });
    }
}

TEST_F(MainWindow, ScreensOfTheFileRequesterInGermanAndCzech) {
    const char* out = std::getenv("VELLUMORE_SCREENS_OUT");
    // With neither variable set the dialogs still open, but nothing is saved or compared.
    const char* reference = std::getenv("VELLUMORE_SCREENS_REFERENCE");
    const Ordner ordner;
    for (const auto& [sprache, praefix] : {std::pair{1, "de"}, std::pair{2, "cs"}}) {
        language(sprache);
        // praefix is captured under its own name because a structured binding cannot be captured
        // directly before C++20.
        mitAnfrage(ordner.pfad(), [&, praefix = praefix](QFileDialog& dialog) {
            const QImage bild = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const std::string name = std::string(praefix) + "-file-requester.png";
            if (out) bild.save(QString::fromStdString(std::string(out) + "/" + name));
            if (!reference) return;
            const QImage erwartet(QString::fromStdString(std::string(reference) + "/" + name));
            ASSERT_FALSE(erwartet.isNull()) << "no reference " << name;
            ASSERT_EQ(erwartet.size(), bild.size()) << name;
            // At most 3% of the pixels may differ clearly, that is, by a sum of channel
            // differences above 48.
            EXPECT_LT(fixture::differingShare(erwartet.convertToFormat(QImage::Format_RGB32), bild), 0.03) << name;
        });
    }
}
