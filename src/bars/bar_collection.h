#pragma once
// The built-in bar collection "Gesamt.tkt": blocks of a header "[Takt0000" n ".tkt]" and that
// bar's lines, held in memory by bar number.
#include <string>

#include "bars/file_names.h"
#include "platform/program/owned.h"

constexpr int GesamtTaktAnzahl = 1000;  // bar numbers 0 to 999
constexpr int GesamtTaktZeilen = 100;   // lines per bar

// GesamtTakte[n][i]: line i of collection bar n; empty where nothing was read.
extern Owned<"bars", std::string> GesamtTakte[GesamtTaktAnzahl][GesamtTaktZeilen];

// Reads the archive entry "Gesamt.tkt" into GesamtTakte; once at start-up. Lines of bar numbers
// outside 0 to 999, and lines past the hundredth of a bar, are dropped.
void LoadGesamtTakte();

// True when the file name of path (without folders) names a collection bar: it begins with
// "Takt0000" (exact case). nummer is then the integer read from its 5th character on.
bool IstGesamtTaktName(const std::string& path, int& nummer);
