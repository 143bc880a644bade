#pragma once
// The current bar as text: the lines of a bar file, from which every view of the bar (grid,
// display elements, expectations, tones, thumbnails) is rebuilt. A line is a key, "=" and a value;
// a Note line ("Note=" P|K|L|H|B|S) holds start tick, kind (1 note, 2 rest), length in ticks,
// staff line, tie flag and staff (1 upper, 2 lower).
//
// SaveTyp holds only static members. Each group below lives in the source file named beside it;
// further groups (saving, searching, editing, header lines) add their declarations here.
#include <string>
#include <vector>

struct SaveTyp {
    static constexpr int MaxZeilen = 100;
    static inline const std::string FormatZeile = "Format=zq-tb-v01";

    // --- bar_text.cpp: the lines and their parts -------------------------------------------
    static std::string Zeile[MaxZeilen];  // the bar text; header lines 0 to 3, Note lines from 4
    static int AktZeile;                  // lines in use, and the index of the next line
    static std::string TaktName;          // file name (without folder) of the bar last read
    static std::vector<std::string> Teil; // fields of the value last split at "|"
    // The six parts of the Note line last split.
    static int locPos, AlsPause, locLang, locNote, locHalteBogen, locSystem;

    // Text before the first "="; empty when there is none.
    static std::string LinkerTeil(const std::string& zeile);
    // Text after the first "="; the whole line when there is none.
    static std::string TrenneWert(const std::string& zeile);
    // Splits a Note value into Teil; with exactly six fields it takes them into the parts
    // (NotenTeileUebernehmen) and returns 0, otherwise it returns 1 and leaves the parts as they were.
    static int ZerlegeNotenZeile(const std::string& wert);
    // Empties the bar: all lines, AktZeile 4, one staff, the grid (and during a run the marks
    // and the sound queue).
    static void Reset();
    // 1 when a Note line of the bar uses the lower staff (scan stops at a malformed Note line).
    static int SindZweiSysteme();

    // --- bar_file.cpp: reading a bar ----------------------------------------------------------
    // Runs LadeTaktDatei for a path with the extension "tkt" (exact case); 0 for any other.
    static int LoadTaktFromKlartext(const std::string& path);

    // --- bar_collection.cpp: the built-in collection -----------------------------------------
    // Copies the collection bar named by path ("Takt0000" + number) into the bar text.
    static void FetchTaktAusGesamtDatei(const std::string& path);

    // --- nimm_takt.cpp: taking a bar ----------------------------------------------------------
    static int SystemDrehZufall;  // staff swap of the bar last taken: 0 none, 1 kept, 2 swapped
    // Turns the bar text into the time base, the position grid and the display elements.
    static void NimmTakt();

    // --- header_lines.cpp: header lines and difficulty weights (see header_lines.h) -----------
    // Rewrites lines 0 to 3 (format, metre, grid and tempo, weights) from the time base and the
    // Note lines; AktZeile is not changed.
    static void AddHeader();
    // Computes the four weights from lines 0 to AktZeile - 1; a malformed Note line keeps the
    // weights of the previous computation.
    static void GewichtFeststellen();
};

// Sets the six parts of SaveTyp from Teil fields 1 to 6; returns 0.
int NotenTeileUebernehmen();
