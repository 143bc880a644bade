#pragma once
// The one file requester through which the user opens and saves files by name. It builds the
// title, the file types offered and the start path from a set of file kinds and the current file.
#include <string>

#include "bars/file_names.h"

// File kinds, bits of the kind argument. In use: 1, 2, 3 (exercise or bar), 4 and 8.
enum DateiArt : int {
    DateiUebung = 1,  // exercise (lesson, ".RHL")
    DateiTakt = 2,    // bar (".tkt")
    DateiDrum = 4,    // drum pattern (".drm")
    DateiPdf = 8,     // PDF document
};

// Shows the requester for the kinds in art, to open (save 0) or to save (save 1), starting at the
// current file path when it is of a kind asked for, else in that kind's folder (the user's bar
// folder for bars, the data folder for drum patterns, the user folder otherwise). Returns the
// chosen path, or the empty text when the user cancelled.
//
// Saving a bar offers the current file only when it is one of the user's numbered bars (its name
// holds the user-bar code "236"), any other bar under the name "AUTO" in the user's bar folder,
// which the bar writer turns into the next free number; it also asks the thumbnail loader to load
// the user's bars again.
std::string DateiDialog(const std::string& path, int art, int save);

