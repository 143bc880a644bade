#pragma once
// The current bar as text: the lines of a bar file, from which every view of the bar (grid,
// display elements, expectations, tones, thumbnails) is rebuilt. A line is a key, "=" and a value;
// a Note line ("Note=" P|K|L|H|B|S) holds start tick, kind (1 note, 2 rest), length in ticks,
// staff line, tie flag and staff (1 upper, 2 lower).
//
// SaveTyp holds only static members. Each group below lives in the source file named beside it;
// further groups (saving, searching, editing, header lines) add their declarations here.
#include <span>
#include <string>
#include <vector>

#include "bars/action_io.h"
#include "bars/lesson_step.h"
#include "platform/program/owned.h"

struct SaveTyp {
    static constexpr int MaxZeilen = 100;
    static inline const std::string FormatZeile = "Format=zq-tb-v01";

    // --- bar_text.cpp: the lines and their parts -------------------------------------------
    // The bar text; header lines 0 to 3, Note lines from 4.
    static Owned<"bars", std::string> Zeile[MaxZeilen];
    static Owned<"bars", int> AktZeile;  // lines in use, and the index of the next line
    static void SetzeAktZeile(int zeilen);
    // File name (without folder) of the bar last read.
    static Owned<"bars", std::string> TaktName;
    static Owned<"bars", std::vector<std::string>> Teil;  // fields of the value last split at "|"
    // The six parts of the Note line last split.
    static Owned<"bars", int> locPos, AlsPause, locLang, locNote, locHalteBogen, locSystem;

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
    static Owned<"bars", int> SystemDrehZufall;  // staff swap of the bar last taken: 0 none, 1 kept, 2 swapped
    // Turns the bar text into the time base, the position grid and the display elements.
    static void NimmTakt();

    // --- header_lines.cpp: header lines and difficulty weights (see header_lines.h) -----------
    // Rewrites lines 0 to 3 (format, metre, grid and tempo, weights) from the time base and the
    // Note lines; AktZeile is not changed.
    static void AddHeader();
    // Computes the four weights from lines 0 to AktZeile - 1; a malformed Note line keeps the
    // weights of the previous computation.
    static void GewichtFeststellen();

    // --- note_line_editing.cpp: editing the Note lines (the bar editor) --------------------
    // Staff arguments are 0 (upper) or 1 (lower) unless named otherwise. A Note line that does not
    // split into six fields is skipped by every operation here.
    // Appends "Note=" P|K|L|H|B|S (S 1 or 2); a text without header places is emptied first; the
    // header lines are rebuilt before the line is added. A full text (100 lines) takes nothing.
    static void AddZeile(int P, int K, int L, int H, int B, int S);
    // Sum of the lengths of the Note lines of staff s: the start tick of its next note.
    static int NenneAktTaktLaenge(int s);
    // Rewrites the selected Note line (EditorZeile) with staff line H, kind K, tie flag B and
    // length L, keeping its tick and staff; later notes of its staff move by the change of length;
    // then takes the bar. Without a valid selection nothing happens.
    static void AendereZeile(int H, int K, int B, int L);
    // Removes the selected Note line; the later notes of its staff move back by its length.
    // Returns the removed length (0 without a valid selection).
    static int RemoveEineZeile();
    // Removes the last line when it is a Note line; returns its length, else 0.
    static int RemoveLastZeile();
    // Parses the previous (d -1) or next (d 1) Note line of the same staff, or the reference line
    // itself (any other d); the reference is the selected line, else the last line. locNote is
    // -1 afterwards when there is no such line.
    static void ScanZeile(int d);
    // Selects the Note line nearest to grid slot (less than 8 ticks away) on the staff under the
    // canvas height y (upper above 22 scale units, lower below 25), or clears the selection. The
    // parsed parts then hold the selected line. Returns the index of the nearest line (0: none).
    static int WelcheNoteIstNahe(int slot, int y);

    // --- save_bar.cpp: saving bars ----------------------------------------------------------------
    static Owned<"bars", int> LastFreeNumber;  // the free user-bar number found last
    // Path of the first free user bar name "Takt236" n ".tkt" in TaktPfad, n from the setting
    // "LastFreeFileNumber" of "[Takte]" up to 1000, which then holds n; empty when none is free.
    static std::string FindFreeFileName();
    // Writes lines 0 to AktZeile - 1 to path, one byte per character; false when that fails.
    static bool TaktDateiSchreiben(const std::string& path);
    // The save action for bars: asks for a path (proposing aktDatei when it is a bar file), writes
    // the bar there, or under the next free number when the answer contains "AUTO" in any case.
    // aktDatei holds the answer afterwards, or the AUTO proposal after an AUTO save.
    static void SaveTaktKlarText(std::string& aktDatei, const DateiFrage& frage);

    // --- search_check.cpp: checking a bar against search criteria (see search_check.h) --------
    // 1 when the bar text passes the criteria of buttonStatus entries 30 to 43 (1 must, 2 must
    // not, anything else don't care; missing entries don't care), else 0. Sets the metre globals
    // and ZweiSysteme from the header lines it meets.
    static int PruefeTakt(std::span<const int> buttonStatus);

    // --- lesson_reader.cpp, lesson_steps.cpp, lesson_writer.cpp: lessons (see lessons.h) ------
    // The steps of the current lesson, in file order.
    static Owned<"bars", std::vector<LektionTyp>> LektionListe;
    // The lesson's file name without folder and extension.
    static Owned<"bars", std::string> LektionName;
    static Owned<"bars", int> LektionAblauf;  // 1 or 2 in order, any other value at random
    static Owned<"bars", int> LektionSteps;   // number of steps
    static void SetzeLektionAblauf(int ablauf);
    static void SetzeLektionSteps(int steps);
    // The number of the step used last; kept across lessons.
    static Owned<"bars", int> LektionAktStep;
    // Reads the lesson file at path into the lesson state (a missing file gives 0 steps).
    static void LoadLektionFromKlartext(const std::string& path);
    // True when the lesson has a step to use: one that names a bar. A lesson without one (no
    // steps, or a number of steps whose sections are missing) says so when a step is chosen.
    static bool HatNutzbarenStep();
    // Chooses the next step (in order or at random) and uses it.
    static void VerwendeIrgendeinenTakt();
    // Uses step n: its bar, its tempo and, during a run, its drum pattern.
    static void VerwendeDiesenTakt(int n);
    // Writes the step list as a lesson file; 1 when written, else 0.
    static int SaveLektionII(const std::string& path);

    // --- lesson_editing.cpp: the step list as the preselection view edits it ----------------
    // A step is named by its index in LektionListe, from 0; an index outside it changes nothing.
    // Puts step in front of the step at index vor, or at the end when vor is the list's size.
    static void StepEinfuegen(int vor, const LektionTyp& step);
    static void StepEntfernen(int index);
    // A step's tempo range, its drum pattern, its counting value.
    static void SetzeStepTempo(int index, int tempo1, int tempo2);
    static void SetzeStepDrum(int index, const std::string& drum);
    static void SetzeStepZaehlen(int index, int zaehlenAn);
};

// Sets the six parts of SaveTyp from Teil fields 1 to 6; returns 0.
int NotenTeileUebernehmen();
