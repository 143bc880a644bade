// Takes, lays out and draws every bar of the built-in collection at scale 10 and prints the time
// per redraw. The program redraws the sheet at every timer tick (250 per second), so a typical
// bar should draw in about 1 ms or less.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/graphics/pictures.h"
#include "bars/bar_collection.h"
#include "bars/bar_file.h"
#include "notation/draw_sheet.h"
#include "notation/sheet_geometry.h"
#include "platform/files/archive.h"
#include "platform/drawing/drawing.h"
#include "settings/folders.h"
#include "settings/ini_store.h"

namespace {

using Uhr = std::chrono::steady_clock;

double mikrosekunden(Uhr::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

std::string taktName(int n) { return "Takt0000" + std::to_string(n) + ".tkt"; }

}  // namespace

int main(int argc, char** argv) {
    const int wiederholungen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    setenv("XDG_DATA_HOME", "/nonexistent-vellumore-bench-data", 1);
    IniModulInit();
    platform::registerBuiltinArchive();
    SetzeArchivPfad(platform::ArchivePrefix);
    if (!LoadNotenBilder() | !LoadSheetPictures() | !LoadCanvasFonts()) std::fprintf(stderr, "pictures or fonts missing\n");
    LoadGesamtTakte();
    SetzeZoom(10);

    std::vector<int> takte;
    for (int n = 0; n < GesamtTaktAnzahl; ++n)
        if (LadeTaktDatei(taktName(n)) == 1) takte.push_back(n);
    if (takte.empty()) {
        std::fprintf(stderr, "no bars in the collection\n");
        return 1;
    }

    // The canvas of a main window of the minimum size (1020 x 500, panel 60).
    platform::Image leinwand(980, 440);
    platform::draw::setTarget(&leinwand);
    platform::draw::setBlend(platform::draw::Blend::Alpha);

    std::vector<double> nehmen, zeichnen;
    for (int n : takte) {
        auto a = Uhr::now();
        for (int i = 0; i < wiederholungen; ++i) LadeTaktDatei(taktName(n));
        auto b = Uhr::now();
        for (int i = 0; i < wiederholungen; ++i) DrawTakt();
        auto c = Uhr::now();
        nehmen.push_back(mikrosekunden(b - a) / wiederholungen);
        zeichnen.push_back(mikrosekunden(c - b) / wiederholungen);
    }
    platform::draw::setTarget(nullptr);

    auto bericht = [](const char* was, std::vector<double> werte) {
        std::sort(werte.begin(), werte.end());
        double summe = 0;
        for (double w : werte) summe += w;
        std::printf("%-28s median %8.1f us   mean %8.1f us   90%% %8.1f us   max %8.1f us\n", was,
                    werte[werte.size() / 2], summe / double(werte.size()), werte[werte.size() * 9 / 10], werte.back());
    };
    std::printf("%zu bars of the collection, %d repetitions each, scale 10, canvas 980 x 440\n", takte.size(),
                wiederholungen);
    bericht("read, take and lay out", nehmen);
    bericht("redraw (DrawTakt)", zeichnen);
    return 0;
}
