#pragma once
// How the actions of this folder (saving bars, lessons and drum patterns, choosing lesson steps)
// talk to the user: the status texts they show and the file question they ask.
#include <functional>
#include <string>

// Every status text of these actions, in one place. Texts in double braces are translated; the
// others are shown as they stand. "[*]" marks where the value goes.
namespace statustext {
inline constexpr const char* EinzeltaktSpeichern =
    "Aktion jetzt Einzeltakt speichern. Mit der Auswahl von 'AUTO.TKT' wird die nächste freie Nummer vergeben)";
inline constexpr const char* TaktNichtGespeichert = "Takt wurde nicht gespeichert!";
inline constexpr const char* DrumSpeichern = "Aktion jetzt Drum-Pattern speichern.";
inline constexpr const char* DrumNichtGespeichert = "Drum-Pattern wurde nicht gespeichert!";
inline constexpr const char* Gespeichert = "'[*]' gespeichert!";
// A chosen file that could not be written (a full disk, a folder we may not write); the old file
// of that name is kept as it was.
inline constexpr const char* NichtGespeichert = "'[*]' wurde nicht gespeichert!";
inline constexpr const char* UebungGespeichert = "{{Exercise saved as '[*]'}}.";
inline constexpr const char* UebungNichtGespeichert = "Übung '[*]' wurde nicht gespeichert!";
// A lesson without a step that names a bar; no run starts.
inline constexpr const char* UebungOhneSchritte = "{{The exercise has no steps!}}";
// A lesson step whose bar or drum pattern cannot be read; the run goes on with what it had.
inline constexpr const char* TaktNichtLesbar = "{{Bar '[*]' cannot be read!}}";
inline constexpr const char* DrumNichtLesbar = "{{Drum pattern '[*]' cannot be read!}}";
// A drum pattern saved outside the data folder (the value), where no lesson looks for it.
inline constexpr const char* DrumNurImDatenordner = "{{Exercises use only the drum patterns in '[*]'.}}";
}  // namespace statustext

// A status text as it is shown: translated, its first "[*]" replaced by wert.
std::string StatusText(const std::string& text, const std::string& wert = {});
// Shows a status text: translated, its first "[*]" replaced by wert.
void ZeigeStatus(const std::string& text, const std::string& wert = {});
// Test seams: the status text shown last, as the user read it, and forgetting it (tests start
// from none).
const std::string& LetzterStatus();
void ResetLetztenStatus();
// Status texts go to the StatusZeile hook (bars_hooks.h); while none is installed they are
// printed as trace lines.
// Puts a text into the status line as it stands: not translated, not remembered as the last
// status text; without a hook installed nothing happens (the bar pictures' progress).
void ZeigeStatuszeile(const std::string& text);

// Asks the user for a file: gets the proposed path, returns the chosen one or the empty text when
// the user cancelled (the file requester of the main window, in save mode).
using DateiFrage = std::function<std::string(const std::string& vorschlag)>;
