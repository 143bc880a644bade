// Writing the step list as a lesson file.
#include <string>

#include "bars/action_io.h"
#include "bars/lesson_bytes.h"
#include "bars/save_typ.h"
#include "platform/files/files.h"
#include "settings/ini_store.h"

int SaveTyp::SaveLektionII(const std::string& path) {
    std::string text;
    auto zeile = [&](const std::string& z) { text += z + "\r\n"; };
    zeile("[General]");
    zeile("Steps=" + std::to_string(LektionListe.size()));
    zeile("Ablauf=" + std::to_string(LektionAblauf));
    int k = 1;
    for (const LektionTyp& step : LektionListe) {
        // Sections are numbered in list order; the range form is written also for equal ends.
        zeile("[Step " + std::to_string(k++) + "]");
        zeile("Takt=" + step.Datei);
        zeile("Tempo=" + std::to_string(step.Tempo1) + "-" + std::to_string(step.Tempo2));
        zeile("Drum=" + step.Drum);
        zeile("Zaehl=" + std::to_string(step.ZaehlenAn));
    }
    const bool gut = platform::writeFileBytes(path, LektionsBytes(text));
    // The ini store may hold an older copy of this file; the next read must see the new one.
    IniClass::UpdateIniFile(path);
    if (!gut) {
        ZeigeStatus(statustext::UebungNichtGespeichert, path);
        return 0;
    }
    ZeigeStatus(statustext::UebungGespeichert, path);
    return 1;
}
