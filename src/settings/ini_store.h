#pragma once
// The ini store: every ini-shaped file (settings, lessons, list lessons) is read once, kept in
// memory and rewritten whole on every write. The empty file name stands for the settings file.
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "platform/program/owned.h"

struct TZeile {
    std::string Sektion;
    std::string Key;
    std::string Content;
};

class IniClass {
public:
    std::string Name;
    std::list<TZeile> Zeilen;
    // Changes with every change of the lines (every entry's numbers come from one count): what was
    // taken from an entry of the same Fassung still holds.
    unsigned long long Fassung = 0;

    virtual ~IniClass() = default;
    virtual void Zerlege(const std::string& text);
    virtual std::string Lese(const std::string& sektion, const std::string& key) const;
    virtual void Schreibe(const std::string& sektion, const std::string& key, const std::string& value);
    virtual void AddZeile(const std::string& sektion, const std::string& key, const std::string& value);
    // Rewrites the whole file safely (the old file stays as it was when the new one cannot be
    // stored). A file that cannot be written is handled as SetzeSchreibFehlerFolge says.
    virtual void Save();

    // Reads the file into a new entry at the end of the cache; what it read is the store's, and
    // changes only through the store's functions.
    static const IniClass* xLade(const std::string& file);
    // The file's entry, read into the store first when it is not there yet.
    static const IniClass& Datei(const std::string& file);
    // Whether the store holds the file already (nothing is read).
    static bool Gelesen(const std::string& file);
    // Changes whenever an entry joins the store or leaves it: while it stays the same, an entry
    // found before is still the one of its file.
    static unsigned long long Bestand();
    static std::string Lesen(const std::string& file, const std::string& sektion, const std::string& key);
    static int Value(const std::string& file, const std::string& sektion, const std::string& key);
    static void Schreiben(const std::string& file, const std::string& sektion, const std::string& key,
                          const std::string& value);
    static void UpdateIniFile(const std::string& file);

    // The settings file the empty file name stands for: the data folder, the program's file name
    // without extension, ".Ini".
    static std::string SettingsPfad();

    // The files read, in the order they were read. Entries come and go only through the store's
    // functions (xLade, UpdateIniFile, IniModulInit), which keep an index of them by name.
    static Owned<"settings", std::list<std::unique_ptr<IniClass>>> Liste;
};

// The largest ini-shaped file the store reads: far larger than any settings file or lesson the
// program writes (a list lesson of a thousand steps has some 70 KB). A larger file reads as one
// that cannot be read.
constexpr unsigned long long IniDateiHoechstens = 1ull << 20;

// Reads an ini-shaped file's text as the store does: any encoding (see platform::decodeText),
// plain files no larger than IniDateiHoechstens; false when it cannot be read.
bool LeseIniText(const std::string& file, std::string& text);
// The section a section line names: characters of code 32 or less removed at both ends, then
// every "]" and every "[".
std::string SektionAusZeile(const std::string& zeile);

// What follows when the store cannot write a file.
enum class SchreibFehler {
    // During start-up the program cannot keep its settings at all: it ends as on a runtime error
    // naming the file. This holds after IniModulInit.
    BeendetProgramm,
    // While the program runs: the file's lines stay in memory as changed, and the next write of
    // that file tries again with all of them.
    BleibtImSpeicher,
};
void SetzeSchreibFehlerFolge(SchreibFehler folge);

// A file that start-up cannot do without could not be written: the hook DateiNichtGeschrieben
// (settings_hooks.h) tells the user, then the program ends as on a runtime error naming the file.
[[noreturn]] void SchreibFehlerBeendetProgramm(const std::string& pfad);

// Starts the store and the folder helpers once, before any other use.
void IniModulInit();
