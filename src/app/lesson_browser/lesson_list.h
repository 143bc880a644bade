#pragma once
// The lessons of a folder as the lesson browser lists them: filtered by difficulty level and
// grouped by level.
#include <string>
#include <vector>

// The names (without folder) of the folder's files whose extension, after the last ".", equals
// extension without regard to case, in the order the file system lists them; names beginning
// with "." are left out.
std::vector<std::string> ListFilesByExt(const std::string& folder, const std::string& extension);

// Level filters: every level, or a level and its two neighbours.
inline constexpr int LevelAlle = 0;
inline constexpr int LevelAnfaenger = 2;
inline constexpr int LevelFortgeschrittene = 4;
inline constexpr int LevelExperten = 6;

struct LektionsEintrag {
    std::string Text;   // as listed: a bullet, a blank and the lesson's name
    std::string Datei;  // the lesson file's name without folder
};

// The ".RHL" lessons of the folder (which ends with the folder separator) whose "Level" lies
// within one of suchLevel (any level from 1 to 8, or 0, when suchLevel is 0), grouped by level
// from 1 to 8 and in folder order within a level; lessons of level 0 (also those without "Level")
// come only with suchLevel 0, together with those of level 8. A lesson without a name in the
// current language or in English is listed as "file:" and its file name.
std::vector<LektionsEintrag> LektionenFuerLevel(const std::string& folder, int suchLevel);
