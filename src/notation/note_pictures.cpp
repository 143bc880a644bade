/*
 * Defines the sheet's pictures and element font and loads them from the archive path. Each loader
 * tries every entry even after a miss, reports each miss, and returns whether all of them loaded.
 */
#include "notation/note_pictures.h"

#include <cstdio>

#include "settings/folders.h"

platform::Picture NotenBilder[NotenBilderAnzahl];
platform::Picture RechteKante;
platform::Picture UntereKante;
platform::Picture ObereKante;
platform::Picture LinkeKante;
std::shared_ptr<platform::Font> ElementFont;

// A failed load resets the slot to an empty picture, so nothing from an earlier load stays in it.
bool LadeArchivBild(platform::Picture& bild, const char* eintrag) {
    if (platform::loadPicture(ArchivPfad + eintrag, bild)) return true;
    std::fprintf(stderr, "Picture %s not found in the archive\n", eintrag);
    bild = platform::Picture();
    return false;
}

std::shared_ptr<platform::Font> LadeArchivFont(const char* eintrag, int groesse) {
    auto font = platform::loadFont(ArchivPfad + eintrag, groesse, true);
    if (!font) std::fprintf(stderr, "Font %s not found in the archive\n", eintrag);
    return font;
}

bool LoadNotenBilder() {
    struct Eintrag {
        int slot;
        const char* name;
    };
    static const Eintrag noten[] = {
        {0, "Note96.png"},    {1, "Note48.png"},    {2, "Note24.png"},   {3, "Note12.png"},
        {4, "Note6.png"},     {5, "Note0.png"},     {12, "Pause24.png"}, {13, "Pause12.png"},
        {14, "Pause6.png"},   {18, "KlammerWhite.png"}, {19, "Schlussel.png"},
    };
    bool alle = true;
    // The load comes before && so a failure never skips later entries; a missing Note48.png makes
    // alle false while the clef still loads.
    for (const Eintrag& e : noten) alle = LadeArchivBild(NotenBilder[e.slot], e.name) && alle;
    // The six note pictures share one handle point at the head; the clef gets its own.
    for (int slot = 0; slot <= 5; ++slot) platform::setPictureHandle(NotenBilder[slot], 12, 73);
    platform::setPictureHandle(NotenBilder[19], 27, 97);
    return alle;
}

bool LoadBlattKanten() {
    bool alle = LadeArchivBild(RechteKante, "RechteKante.png");
    alle = LadeArchivBild(UntereKante, "UntereKante.png") && alle;
    alle = LadeArchivBild(ObereKante, "ObereKante.png") && alle;
    alle = LadeArchivBild(LinkeKante, "LinkeKante.png") && alle;
    return alle;
}

bool LoadElementFont() {
    ElementFont = LadeArchivFont("times.ttf", 52);
    return bool(ElementFont);
}
