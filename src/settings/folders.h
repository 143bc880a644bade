#pragma once
// The program's folders and the installation of the shipped files out of the built-in archive.
#include <functional>
#include <string>

#include "platform/program/owned.h"

struct ApiClass {
    static Owned<"settings", std::string> Slash;  // the folder separator, set by IniModulInit
    static std::string AppPfad();  // the data folder, ending with Slash; not created here
    static int FileExists(const std::string& path);  // disk or archive path
};

// Path globals, each ending with ApiClass::Slash; set once at start-up.
extern Owned<"settings", std::string> DatenPfad;   // data folder
extern Owned<"settings", std::string> UserPfad;    // the user's lesson folder in the music folder
extern Owned<"settings", std::string> TaktPfad;    // the user's bar folder
extern Owned<"settings", std::string> ArchivPfad;  // prefix of archive paths

// Sets DatenPfad, UserPfad and TaktPfad and creates the user's two folders.
void CreateUserFolders();
// Sets the prefix of archive paths: the built-in archive's (platform::ArchivePrefix) at start-up.
void SetzeArchivPfad(const std::string& pfad);

// One running copy of the program per data folder: takes the lock on the data folder (creating
// the folder when missing) for as long as this copy runs; a data folder replaced meanwhile (a
// backup restored) is locked again by the next save into any folder. False when another running
// copy holds it; true also when the folder or its file system allows no lock, so that start-up
// goes on.
bool SperreDatenOrdner();
// Removes the temporary files that interrupted saves left in the program's folders, where no other
// running copy can be saving: in the data folder and its sound scratch folder while this copy holds
// the data folder's lock; in the user folder and its bar folder only when no other copy runs on
// them. Copies with data folders of their own may share one music folder: each holds a shared lock
// on the user folder from here until it ends, and only a copy that finds no other holding it
// tidies there. A user folder replaced while a copy runs (a backup restored, a sync tool's copy
// moved into its place) is locked again by that copy's next save, before it writes anything.
void RaeumeTemporaereDateienAuf();

// Installs the shipped files on the first start, when the settings ask for a reset, and after an
// installation that did not finish; replaces a settings file that cannot be read as settings.
// Ends the program (naming the file) when a shipped file cannot be written into the data folder.
void KopiereAppDateien();
void KopiereUebungen();
