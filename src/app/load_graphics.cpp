#include "app/load_graphics.h"

#include "app/pictures.h"
#include "settings/folders.h"

platform::Language Sprachen[SprachenAnzahl];
int AktSprache = 1;

void LoadGraphics() {
    // 1 and 4: the note pictures with their handle points, and the sheet frame and drum strip.
    LoadCanvasPictures();
    // 2: AmpelBilder 0 to 2 ("AmpelRot.png", "AmpelGelb.png", "AmpelGrun.png").
    // 3: ButtonBilder.

    // 5: every window element made from now on keeps its text and shows it in the current language.
    platform::enableLocalization();

    // 6: the languages; the archive matches names without regard to case ("english.ini" finds
    // "English.ini").
    const char* const files[] = {"english.ini", "deutsch.ini", "czech.ini"};
    for (int i = 0; i < 3; ++i) platform::loadLanguage(ArchivPfad + files[i], Sprachen[i]);

    // 7: ElementFont ("times.ttf", 52 pixels) and DrumFont ("arial.ttf", 13 pixels), smoothed.
    LoadCanvasFonts();
}
