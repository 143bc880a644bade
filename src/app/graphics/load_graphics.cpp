#include "app/graphics/load_graphics.h"

#include "app/graphics/pictures.h"
#include "settings/folders.h"

platform::Language Sprachen[SprachenAnzahl];
int AktSprache = 1;

void LoadGraphics() {
    // 1: the note pictures with their handle points; 2: the traffic lights; 3: the button
    // pictures; 4: the sheet frame and the drum strip.
    LoadNotenBilder();
    LoadAmpelBilder();
    LoadButtonBilder();
    LoadSheetPictures();

    // 5: every window element made from now on keeps its text and shows it in the current language.
    platform::enableLocalization();

    // 6: the languages; the archive matches names without regard to case ("english.ini" finds
    // "English.ini").
    // The toolkit's own texts (the file requester, message box buttons) follow in its own
    // translations of the same language.
    const char* const files[] = {"english.ini", "deutsch.ini", "czech.ini"};
    const char* const toolkitCodes[] = {"", "de", "cs"};
    for (int i = 0; i < 3; ++i) {
        platform::loadLanguage(ArchivPfad + files[i], Sprachen[i]);
        Sprachen[i].toolkitCode = toolkitCodes[i];
    }

    // 7: ElementFont ("times.ttf", 52 pixels) and DrumFont ("arial.ttf", 13 pixels), smoothed.
    LoadCanvasFonts();
}
