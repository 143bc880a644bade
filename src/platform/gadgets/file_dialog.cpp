// The file requester over the toolkit's file dialog.
#include "platform/gadgets/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QSplitter>
#include <QStringList>
#include <QTreeView>

#include <algorithm>

#include <vector>

#include "platform/gadgets/gadget_map.h"
#include "platform/gadgets/internal/dialog_owner.h"
#include "platform/files/file_names.h"
#include "platform/program/program.h"
#include "platform/gadgets/internal/qt_gadget.h"

namespace platform {
namespace {

std::function<std::string(const FileRequest&)> dialogHook;
QString lastFolder;  // the folder the requester showed when it was last answered

struct FilterEntry {
    std::string description;
    std::string extension;
};

std::vector<FilterEntry> filterEntries(const std::string& filter) {
    std::vector<FilterEntry> entries;
    size_t start = 0;
    while (start < filter.size()) {
        size_t end = filter.find(';', start);
        if (end == std::string::npos) end = filter.size();
        const std::string entry = filter.substr(start, end - start);
        const size_t colon = entry.rfind(':');
        if (colon != std::string::npos) entries.push_back({entry.substr(0, colon), entry.substr(colon + 1)});
        start = end + 1;
    }
    return entries;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

std::string toolkitEntry(const FilterEntry& entry) {
    const std::string ext = entry.extension.empty() ? "*" : entry.extension;
    std::string patterns = "*." + lower(ext);
    if (upper(ext) != lower(ext)) patterns += " *." + upper(ext);
    return entry.description + " (" + patterns + ")";
}

// Opens the folder of the start path and proposes its name; a folder is opened as it is.
void placeAt(QFileDialog& dialog, const std::string& startPath) {
    const QString path = toQt(startPath);
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isDir()) {
        dialog.setDirectory(path);
        return;
    }
    const bool bareName = !path.contains('/');
    if (bareName) {
        dialog.setDirectory(lastFolder.isEmpty() ? QDir::homePath() : lastFolder);
    } else {
        dialog.setDirectory(info.absolutePath());
    }
    if (!path.isEmpty()) dialog.selectFile(info.fileName());
}

// The detail view's columns as wide as their texts (sizes, types and dates in any language), the
// name taking the rest; the places on the left wide enough for a folder's name; the requester
// opens wide enough for all of them.
void giveColumnsRoom(QFileDialog& dialog) {
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int c = 1; c < header->count(); ++c) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    dialog.resize(std::max(dialog.width(), 860), std::max(dialog.height(), 480));
    if (auto* splitter = dialog.findChild<QSplitter*>("splitter"); splitter && splitter->count() == 2)
        splitter->setSizes({170, dialog.width() - 170});
}

// The toolkit's requester, which asks before replacing a file of the chosen name, and here also
// before replacing one whose name differs only in letter case: the program matches file names
// without regard to case, so saving "LOWER.tkt" writes over "lower.tkt".
class Requester : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file on disk that the answer names, in its own spelling; empty before an answer.
    QString replaced;

    void accept() override {
        replaced.clear();
        if (acceptMode() == AcceptSave) {
            const QStringList chosen = selectedFiles();
            const QFileInfo typed(chosen.isEmpty() ? QString() : chosen.front());
            if (!chosen.isEmpty() && !typed.exists()) {
                const QFileInfo other(toQt(findFileName(fromQt(typed.absoluteFilePath()))));
                if (other.isFile() && other.absoluteFilePath() != typed.absoluteFilePath()) {
                    // The toolkit's own question, in its own words and language.
                    const QString question =
                        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(other.fileName());
                    if (QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::No) != QMessageBox::Yes)
                        return;  // the requester stays open for another name
                    replaced = other.absoluteFilePath();
                }
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

std::string toolkitFileFilter(const std::string& filter) {
    std::string result;
    for (const FilterEntry& entry : filterEntries(filter)) {
        if (!result.empty()) result += ";;";
        result += toolkitEntry(entry);
    }
    return result;
}

std::string requestFile(const FileRequest& request) {
    if (dialogHook) return dialogHook(request);
    initPlatform();
    startGadgetMap();

    const std::vector<FilterEntry> entries = filterEntries(request.filter);

    QPointer<QWidget> owner = dialogOwner();
    Requester dialog(owner, toQt(request.title));
    setGadgetName(&dialog, request.save ? "saveRequester" : "openRequester");
    // The toolkit's own requester, whose texts follow the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    giveColumnsRoom(dialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!entries.empty()) dialog.setNameFilter(toQt(toolkitFileFilter(request.filter)));
    const QStringList filters = dialog.nameFilters();
    if (request.save && !entries.empty()) {
        // A name typed without extension gets the one of the chosen file type.
        dialog.setDefaultSuffix(toQt(lower(entries.front().extension)));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters, entries](const QString& f) {
            const qsizetype i = filters.indexOf(f);
            if (i >= 0) dialog.setDefaultSuffix(toQt(lower(entries[size_t(i)].extension)));
        });
    }
    placeAt(dialog, request.startPath);

    const bool accepted = dialog.exec() == QDialog::Accepted;
    activateOwner(owner);
    if (!accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    lastFolder = QFileInfo(chosen.front()).absolutePath();
    // A file the user agreed to replace is answered in its own spelling, the one it keeps.
    return fromQt(dialog.replaced.isEmpty() ? chosen.front() : dialog.replaced);
}

void setFileDialogHook(std::function<std::string(const FileRequest&)> hook) { dialogHook = std::move(hook); }

}  // namespace platform
