#pragma once
// Texts between the program (UTF-8 std::string) and the GUI toolkit (QString), for the platform's
// own code that talks to the toolkit. This header includes Qt: never include it from above
// src/platform/.
#include <QString>

#include <string>

namespace platform {

inline QString toQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string fromQt(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace platform
