#pragma once
// The ini store: every ini-shaped file (settings, lessons, list lessons) is read once, kept in
// memory and rewritten whole on every write. The empty file name stands for the settings file.
#include <functional>
#include <list>
#include <memory>
#include <string>

struct TZeile {
    std::string Sektion;
    std::string Key;
    std::string Content;
};

class IniClass {
public:
    std::string Name;
    std::list<TZeile> Zeilen;

    virtual ~IniClass() = default;
    virtual void Zerlege(const std::string& text);
    virtual std::string Lese(const std::string& sektion, const std::string& key) const;
    virtual void Schreibe(const std::string& sektion, const std::string& key, const std::string& value);
    virtual void AddZeile(const std::string& sektion, const std::string& key, const std::string& value);
    // Rewrites the whole file safely (the old file stays as it was when the new one cannot be
    // stored). A file that cannot be written ends the program as a runtime error does, with a
    // message naming the file, after the write-failure hook has told the user.
    virtual void Save();

    static IniClass* xLade(const std::string& file);
    static std::string Lesen(const std::string& file, const std::string& sektion, const std::string& key);
    static int Value(const std::string& file, const std::string& sektion, const std::string& key);
    static void Schreiben(const std::string& file, const std::string& sektion, const std::string& key,
                          const std::string& value);
    static void UpdateIniFile(const std::string& file);

    // The settings file the empty file name stands for: the data folder, the program's file name
    // without extension, ".Ini".
    static std::string SettingsPfad();

    static std::list<std::unique_ptr<IniClass>> Liste;
};

// Told the path of a file that the store could not write, just before the program ends; the
// application shows it in a message box. Without one (or with an empty function) only the runtime
// error's message names the file.
void SetzeSchreibFehlerZiel(std::function<void(const std::string& pfad)> ziel);

// Starts the store and the folder helpers once, before any other use.
void IniModulInit();
