#pragma once
// The program's folders and the installation of the shipped files out of the built-in archive.
#include <string>

struct ApiClass {
    static std::string Slash;  // the folder separator, set by IniModulInit
    static std::string AppPfad();  // the data folder, ending with Slash; not created here
    static int FileExists(const std::string& path);  // disk or archive path
};

// Path globals, each ending with ApiClass::Slash; set once at start-up.
extern std::string DatenPfad;   // data folder
extern std::string UserPfad;    // the user's lesson folder in the music folder
extern std::string TaktPfad;    // the user's bar folder
extern std::string ArchivPfad;  // prefix of archive paths

void CreateUserFolders();
void KopiereAppDateien();
void KopiereUebungen();
