/*
 * Loads the archive's element pictures, the drum strip and the drum font into the globals that the
 * windows and the canvas draw from, and finds button pictures by archive name. The single table
 * buttonBilder drives both the loading and the lookup by name, so an entry added there is loaded
 * and can be found at once. Each loader tries every entry it knows even after a failure, so a
 * missing picture empties only its own slot, and returns whether all were found.
 */
#include "app/graphics/pictures.h"

#include <cstdio>
#include <string>

#include "platform/files/archive.h"
#include "platform/files/files.h"
#include "platform/drawing/png_io.h"
#include "settings/folders.h"

platform::Picture DrumLinksBild;
std::shared_ptr<platform::Font> DrumFont;
platform::Image AmpelBilder[AmpelBilderAnzahl];
platform::Image ButtonBilder[ButtonBilderAnzahl];

namespace {

// Reads the archive entry and decodes it as PNG. If either step fails, it reports the name on
// standard error and resets the image, so a slot never keeps a stale or half-decoded picture.
bool ladeBild(platform::Image& bild, const char* eintrag) {
    std::string bytes;
    if (platform::readFileBytes(ArchivPfad + eintrag, bytes) && platform::decodePng(bytes, bild)) return true;
    std::fprintf(stderr, "Picture %s not found in the archive\n", eintrag);
    bild = platform::Image();
    return false;
}

struct Eintrag {
    int slot;
    const char* name;
};

// Slot and archive name of each button picture. Slots not listed (10, 11, 28 to 34 and 43 to 54)
// get no picture.
const Eintrag buttonBilder[] = {
    {0, "Balken1.png"},           {1, "Balken2.png"},           {2, "Balken3.png"},
    {3, "Balken4.png"},           {4, "Balken6.png"},           {5, "ButtonNote1.png"},
    {6, "ButtonNote2.png"},       {7, "ButtonNote4.png"},       {8, "ButtonNote8.png"},
    {9, "ButtonNote16.png"},      {12, "ButtonPause1.png"},     {13, "ButtonPause2.png"},
    {14, "ButtonPause4.png"},     {15, "ButtonPause8.png"},     {16, "ButtonPause16.png"},
    {17, "ButtonSystemOben.png"}, {18, "ButtonSystemUnten.png"}, {19, "ButtonSystemUntenGrau.png"},
    {20, "ButtonSystemObenGrau.png"}, {21, "ButtonHalte.png"},  {22, "Button248.png"},
    {23, "Button3612.png"},       {24, "ButtonDotted.png"},     {25, "ButtonTriole.png"},
    {26, "ButtonZwei.png"},       {27, "ButtonX8.png"},         {35, "Button_C.png"},
    {36, "Button_D.png"},         {37, "Button_E.png"},         {38, "Button_F.png"},
    {39, "Button_G.png"},         {40, "Button_A.png"},         {41, "ButtonRandom.png"},
    {42, "ButtonPause.png"},
};

}  // namespace

// Linear search by exact, case-sensitive name: "ButtonHalte.png" gives 21, "buttonhalte.png" gives
// -1.
int ButtonBildSlot(const char* eintrag) {
    for (const Eintrag& e : buttonBilder)
        if (std::string(e.name) == eintrag) return e.slot;
    return -1;
}

const platform::Image& ButtonBild(const char* eintrag) {
    // A static empty image, so the reference returned for an unknown name stays valid after the
    // call.
    static const platform::Image keins;
    const int slot = ButtonBildSlot(eintrag);
    return slot < 0 ? keins : ButtonBilder[slot];
}

bool LoadAmpelBilder() {
    bool alle = ladeBild(AmpelBilder[0], "AmpelRot.png");
    // The load comes before "&& alle" so that every picture is still tried after an earlier
    // failure; with alle first, the short-circuit would skip the remaining loads.
    alle = ladeBild(AmpelBilder[1], "AmpelGelb.png") && alle;
    alle = ladeBild(AmpelBilder[2], "AmpelGrun.png") && alle;
    return alle;
}

bool LoadButtonBilder() {
    bool alle = true;
    // The same order as in LoadAmpelBilder: each slot is loaded even after a failed one.
    for (const Eintrag& e : buttonBilder) alle = ladeBild(ButtonBilder[e.slot], e.name) && alle;
    return alle;
}

bool LoadSheetPictures() {
    // The frame's result is kept apart first, so the drum strip still loads when the frame fails.
    const bool kanten = LoadBlattKanten();
    return LadeArchivBild(DrumLinksBild, "DrumLinks.png") && kanten;
}

bool LoadCanvasFonts() {
    const bool element = LoadElementFont();
    DrumFont = LadeArchivFont("arial.ttf", 13);
    // The shared_ptr tests false when the font load gave no font.
    return element && DrumFont;
}
