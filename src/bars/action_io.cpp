/*
 * StatusText translates a text and fills in its value. ZeigeStatus remembers that result in
 * letzterText for LetzterStatus, then sends it to the StatusZeile hook, or prints it while no hook
 * is installed.
 */
#include "bars/action_io.h"

#include <cstdio>

#include "bars/bars_hooks.h"
#include "platform/language/localization.h"

namespace {

std::string letzterText;

}  // namespace

std::string StatusText(const std::string& text, const std::string& wert) {
    std::string gezeigt = platform::localize(text);
    size_t platz = gezeigt.find("[*]");
    // Only the first "[*]" is replaced; a text without one is shown as it stands, and wert is
    // dropped.
    if (platz != std::string::npos) gezeigt.replace(platz, 3, wert);
    return gezeigt;
}

void ZeigeStatus(const std::string& text, const std::string& wert) {
    const std::string gezeigt = StatusText(text, wert);
    letzterText = gezeigt;
    if (StatusZeile.installed())
        StatusZeile(gezeigt);
    else
        std::printf("Status: %s\n", gezeigt.c_str());
}

const std::string& LetzterStatus() { return letzterText; }

void ResetLetztenStatus() { letzterText.clear(); }

void ZeigeStatuszeile(const std::string& text) {
    StatusZeile(text);
}
