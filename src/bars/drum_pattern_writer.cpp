// Writing the current drum pattern, and the drum editor's save action.
#include <string>

#include "bars/drum_pattern.h"
#include "bars/file_names.h"
#include "core/time_base.h"
#include "platform/language/text_convert.h"
#include "platform/files/text_stream.h"
#include "settings/folders.h"
#include "sound/samples.h"

namespace {

std::string paar(const std::string& key, const std::string& wert) { return " " + key + "=" + wert; }
std::string paar(const std::string& key, int wert) { return paar(key, std::to_string(wert)); }

}  // namespace

bool DrumPatternSchreiben(const std::string& path) {
    platform::TextStream datei;
    if (!datei.openWrite(path, platform::TextEncoding::OneByte)) return false;
    bool gut = datei.writeLine("Param" + paar("N", ZeitBasis.Nenner) + paar("Z", ZeitBasis.Zaehler) + paar("A", ZeitBasis.ZweiTakte) +
                               paar("R", Bars.DrumRaster) + paar("T", platform::floatToText(ZeitBasis.Tempo)) +
                               paar("V", Bars.DrumVolume));
    std::string instr = "Instr";
    for (int reihe = 0; reihe < 10; ++reihe) instr += paar(std::string(1, char('A' + reihe)), DrumInstrumente[reihe]);
    gut = datei.writeLine(instr) && gut;
    for (const DrumEventTyp& hit : Bars.DrumListe)
        gut = datei.writeLine("Event" + paar("P", hit.Pos) + paar("N", hit.Note) + paar("V", hit.Volume)) && gut;
    return datei.close() && gut;
}

void SaveDrumPatternAction(std::string& aktDatei, const DateiFrage& frage) {
    ZeigeStatus(statustext::DrumSpeichern);
    aktDatei = frage ? frage(aktDatei) : std::string();
    ZeigeStatus(statustext::DrumNichtGespeichert);
    if (aktDatei.empty()) return;
    // In the drum editor the list is made from the grid before this action runs.
    if (!DrumPatternSchreiben(aktDatei)) {
        ZeigeStatus(statustext::NichtGespeichert, aktDatei);
        return;
    }
    // Lessons take their drum patterns from the data folder alone: a pattern saved elsewhere
    // can only be opened in the drum editor, which the user is told.
    const std::string gespeichert = StatusText(statustext::Gespeichert, aktDatei);
    if (LiegtImOrdner(aktDatei, DatenPfad))
        ZeigeStatus("[*]", gespeichert);
    else
        ZeigeStatus("[*]", gespeichert + " " + StatusText(statustext::DrumNurImDatenordner, DatenPfad));
}
