// The program's folders.
#include "settings/folders.h"

#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/safe_file.h"

std::string ApiClass::Slash = "/";

std::string DatenPfad;
std::string UserPfad;
std::string TaktPfad;
std::string ArchivPfad;

// Builds the data folder from the platform's application data folder, a fixed subfolder and the
// program's file name without folder and extension, each part joined by Slash and with Slash at
// the end.
std::string ApiClass::AppPfad() {
    return platform::appDataFolder() + Slash + "Corvantis" + Slash +
           platform::stripFolderAndExtension(platform::programPath()) + Slash;
}

int ApiClass::FileExists(const std::string& path) { return platform::fileExists(path) ? 1 : 0; }

void CreateUserFolders() {
    const std::string music = platform::musicFolder();
    TaktPfad = music + ApiClass::Slash + "Vellumore" + ApiClass::Slash + "Takte" + ApiClass::Slash;
    // The folder is created under its path minus the trailing Slash, cut off by Slash's length;
    // the bar folder lies inside the user folder, so it is created first.
    platform::createFolder(TaktPfad.substr(0, TaktPfad.size() - ApiClass::Slash.size()));
    UserPfad = music + ApiClass::Slash + "Vellumore" + ApiClass::Slash;
    platform::createFolder(UserPfad.substr(0, UserPfad.size() - ApiClass::Slash.size()));
    DatenPfad = ApiClass::AppPfad();
}

void SetzeArchivPfad(const std::string& pfad) { ArchivPfad = pfad; }

namespace {

bool sperreGehalten = false;

}  // namespace

bool SperreDatenOrdner() {
    const std::string ordner = ApiClass::AppPfad();
    platform::createFolder(ordner);
    const platform::LockResult sperre = platform::lockForThisProcess(ordner + ".lock");
    // Only a lock actually taken counts as held; this flag later decides whether the data folder
    // may be tidied.
    sperreGehalten = sperre == platform::LockResult::Taken;
    return sperre != platform::LockResult::HeldByAnother;
}

void RaeumeTemporaereDateienAuf() {
    // The empty check covers a call before CreateUserFolders has set DatenPfad.
    if (sperreGehalten)
        for (const std::string& ordner : {DatenPfad, DatenPfad + "tempSounds"})
            if (!ordner.empty()) platform::removeTemporaryFiles(ordner);
    if (UserPfad.empty()) return;
    // The tidying of both user folders runs only inside the callback handed to shareFolderLock for
    // the user folder.
    platform::shareFolderLock(UserPfad.substr(0, UserPfad.size() - ApiClass::Slash.size()), [] {
        for (const std::string& ordner : {UserPfad, TaktPfad})
            if (!ordner.empty()) platform::removeTemporaryFiles(ordner);
    });
}
