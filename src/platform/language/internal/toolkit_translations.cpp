#include "platform/language/internal/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

#include "platform/program/qt_text.h"

namespace platform {
namespace {

std::unique_ptr<QTranslator>& installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool setToolkitLanguage(const std::string& code) {
    if (!QCoreApplication::instance()) return false;
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    // Dates, sizes and file type names shown by the toolkit follow the language too; English
    // leaves the user's own conventions.
    QLocale::setDefault(code.empty() ? QLocale::system() : QLocale(toQt(code)));
    if (code.empty()) return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + toQt(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return true;
}

}  // namespace platform
