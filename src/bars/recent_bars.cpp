// Keeping the list lessons of recently saved bars.
#include "bars/recent_bars.h"

#include <string>

#include "bars/file_names.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

namespace {

constexpr int ListenSchritte = 5;

std::string schritt(int n) { return "Step " + std::to_string(n); }

}  // namespace

void UpdateRecentBars(const std::string& aktDatei) {
    if (DateiEndungGross(aktDatei) != "TKT") return;
    const std::string name = DateiNameOhneOrdner(aktDatei);

    const std::string neu = ApiClass::AppPfad() + "New.RHLA";
    for (int n = 1; n <= ListenSchritte; ++n) IniClass::Schreiben(neu, schritt(n), "Takt", name);

    // The older entries move down one step; the oldest falls out.
    const std::string letzte = ApiClass::AppPfad() + "Last5.RHLA";
    for (int n = ListenSchritte - 1; n >= 1; --n)
        IniClass::Schreiben(letzte, schritt(n + 1), "Takt", IniClass::Lesen(letzte, schritt(n), "Takt"));
    IniClass::Schreiben(letzte, schritt(1), "Takt", name);
}
