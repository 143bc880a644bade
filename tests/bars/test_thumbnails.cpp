// Bar thumbnails: the picture of one bar, and the background loading of the built-in and the
// user's bars into their slots, one per timer tick.
#include <gtest/gtest.h>

#include <QAction>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window_gadgets/mdi.h"
#include "app/graphics/pictures.h"
#include "bars/bar_collection.h"
#include "bars/bars_state.h"
#include "bars/thumbnails.h"
#include "bars/user_folders_fixture.h"
#include "core/run_state.h"
#include "helpers/png_file.h"
#include "helpers/program_hooks.h"
#include "notation/canvas_fixture.h"
#include "notation/display_elements.h"
#include "notation/sheet_geometry.h"
#include "platform/files/archive.h"
#include "platform/files/file_names.h"
#include "platform/drawing/drawing.h"
#include "platform/gadgets/menu.h"
#include "platform/program/program.h"
#include "platform/gadgets/window.h"
#include "sound/sound_queue.h"

namespace {

int64_t uhrzeit = 1000;
int64_t testUhr() { return uhrzeit; }

class Thumbnails : public testhilfe::MitOrdnern {
protected:
    fixture::ProgrammHooks hooks;
    static void SetUpTestSuite() {
        platform::initPlatform();
        ASSERT_NO_FATAL_FAILURE(testhilfe::leinwandBereit());
        LoadGesamtTakte();
        fenster = platform::createWindow("VellumoreGrande", 0, 0, 990, 500, nullptr,
                                         platform::WindowMenu | platform::WindowStatus | platform::WindowHidden);
        menue = platform::createMenu("{{Create exercise}}", Mdi::MENU_LESSON, fenster);
    }

    void SetUp() override {
        MitOrdnern::SetUp();
        Arrange(SoundUhr) = testUhr;
        uhrzeit = 1000;
        Arrange(Mdi::Window) = fenster;
        Arrange(Mdi::Menus[Mdi::MENU_LESSON]) = menue;
        menue->disable();
        fenster->setStatusText("");
        for (auto& foto : Arrange(Bars.TaktFotos)) foto.reset();
        Arrange(Bars.FotoLadePhase) = 0;
        Arrange(Bars.GesamtFotoNummer) = 0;
        Arrange(Bars.EigeneFotoSlot) = 0;
        Arrange(Bars.NaechsteGesamtFotoZeit) = 0;
    }
    void TearDown() override {
        Arrange(Mdi::Window) = nullptr;
        Arrange(Mdi::Menus[Mdi::MENU_LESSON]) = nullptr;
        Arrange(SoundUhr) = platform::millisecs;
        MitOrdnern::TearDown();
    }

    // One timer tick of the loaders, 4 ms after the last.
    static void tick() {
        uhrzeit += 4;
        GesamtFotosLaden();
        EigeneFotosLaden();
    }
    void eigenerTakt(int nummer) { schreibe(TaktPfad + "Takt236" + std::to_string(nummer) + ".tkt", testhilfe::taktDatei(4, 0, 4, 90)); }
    static bool menueFrei() { return menue->action()->isEnabled(); }

    static inline platform::Window* fenster = nullptr;
    static inline platform::MenuItem* menue = nullptr;
};

TEST_F(Thumbnails, PictureOfOneBarInPictureMode) {
    eigenerTakt(0);
    SetzeZoom(10);
    Arrange(Lauf.ErwartungenAn) = 1;
    auto bild = TaktFotoLaden(TaktPfad + "Takt2360.tkt");
    ASSERT_TRUE(bild.has_value());
    EXPECT_EQ(bild->image.height, 72);
    EXPECT_LE(bild->image.width, 340);
    // The bar was taken at the picture scale with its file name as a caption, and picture mode
    // ends with the sheet at 950; the scale stays 4 and no expectations are built.
    bool mitName = false;
    for (const BildElement& e : BildElement::BildListe) mitName |= e.Typ == BILD_TEXT && e.T == "Takt2360.tkt";
    EXPECT_TRUE(mitName);
    EXPECT_EQ(Zoom, 4);
    EXPECT_EQ(BlattBreite, 950);
    EXPECT_EQ(Bars.FotoModus, 0);
    EXPECT_EQ(Lauf.ErwartungenAn, 0);

    const std::string ohneBild[] = {TaktPfad + "Takt2361.tkt",      // no such file
                                    TaktPfad + "Takt0000501.tkt",   // the collection's refused range
                                    TaktPfad + "Takt0000380.tkt"};  // not in the collection
    for (const std::string& pfad : ohneBild) {
        EXPECT_FALSE(TaktFotoLaden(pfad).has_value()) << pfad;
        EXPECT_EQ(BlattBreite, 950);
        EXPECT_EQ(Bars.FotoModus, 0);
    }
}

// The file name under a bar's picture, which the preselection view's columns show, is shown
// whole in every picture, the short bars' (a whole note, "Takt00003.tkt") and the longest names'
// included: each pixel of the name drawn alone by the sheet's drawing is inked in the picture.
TEST_F(Thumbnails, EveryPictureShowsItsFileNameWhole) {
    const uint32_t weiss = 0xFFFFFFFF;
    auto tinte = [weiss](uint32_t p) {
        const int d = (255 - int(p >> 16 & 255)) + (255 - int(p >> 8 & 255)) + (255 - int(p & 255));
        return p != weiss && d > 48;
    };
    schreibe(TaktPfad + "Takt236399.tkt",
             "Format=zq-tb-v01\r\nMetrum=4|0|4\r\nRaster=24|90|0\r\nGewicht=0|0|0|0\r\nNote=0|1|96|1|0|1\r\n");
    std::vector<std::string> namen = {"Takt236399.tkt"};
    for (int n = 1; n <= 500; ++n) namen.push_back("Takt0000" + std::to_string(n) + ".tkt");
    int gezeigt = 0;
    for (const std::string& name : namen) {
        std::optional<platform::Picture> bild = TaktFotoLaden(TaktPfad + name);
        if (!bild) continue;  // no such bar
        ++gezeigt;
        // The name alone, drawn where the sheet has it, on white.
        std::vector<BildElement> unterschrift;
        for (const BildElement& e : BildElement::BildListe)
            if (e.Typ == BILD_TEXT && e.T == name) unterschrift.push_back(e);
        ASSERT_EQ(unterschrift.size(), 1u) << name;
        const BildElement e = unterschrift.front();
        Arrange(BildElement::BildListe) = unterschrift;
        platform::Image allein(int(e.X) + 400, int(e.Y) + 60, weiss);
        platform::draw::setTarget(&allein);
        platform::draw::setBlend(platform::draw::Blend::Alpha);
        BildElement::DrawAll();
        platform::draw::setTarget(nullptr);
        std::vector<std::pair<int, int>> punkte;  // the name's pixels, from the top of the sheet
        for (int y = int(e.Y); y < allein.height; ++y)
            for (int x = 0; x < allein.width; ++x)
                if (tinte(allein.at(x, y))) punkte.push_back({x, y - int(e.Y)});
        ASSERT_FALSE(punkte.empty()) << name;

        // The picture begins at the sheet's top; somewhere along it lies every pixel of the name.
        const platform::Image& b = bild->image;
        bool ganz = false;
        for (int dx = -int(e.X); dx <= b.width && !ganz; ++dx) {
            ganz = true;
            for (const auto& [x, y] : punkte) {
                const int px = x + dx;
                if (px < 0 || px >= b.width || y >= b.height || !tinte(b.at(px, y))) {
                    ganz = false;
                    break;
                }
            }
        }
        EXPECT_TRUE(ganz) << name << ": the name is cut off in its picture, " << b.width << " pixels wide";
    }
    EXPECT_GT(gezeigt, 400);
}

TEST_F(Thumbnails, BuiltInBarsLoadOnePerTickIntoTheirSlots) {
    for (int i = 0; i < 599; ++i) tick();
    EXPECT_EQ(Bars.GesamtFotoNummer, 599);
    EXPECT_EQ(Bars.FotoLadePhase, 0);
    EXPECT_FALSE(menueFrei());

    uhrzeit += 4;
    GesamtFotosLaden();  // bar 600 ends the built-in phase and asks for the user phase
    EXPECT_EQ(Bars.GesamtFotoNummer, 600);
    EXPECT_EQ(Bars.FotoLadePhase, 1);
    EXPECT_EQ(fenster->statusText(), "all pattern loaded! ");
    EXPECT_TRUE(menueFrei());

    for (int n : {1, 13, 100, 350, 400, 489}) {
        ASSERT_TRUE(Bars.TaktFotos[n].has_value()) << n;
        EXPECT_TRUE(Bars.TaktFotos[n]->image.height == 72 || Bars.TaktFotos[n]->image.height == 152) << n;
        EXPECT_LE(Bars.TaktFotos[n]->image.width, 340) << n;
    }
    // Bars without lines (351 to 360, 490 to 500), bars that do not exist, and the refused range
    // from 501 on leave their slots empty.
    EXPECT_FALSE(Bars.TaktFotos[0].has_value());
    for (int n = 351; n <= 399; ++n) EXPECT_FALSE(Bars.TaktFotos[n].has_value()) << n;
    for (int n = 490; n <= 600; ++n) EXPECT_FALSE(Bars.TaktFotos[n].has_value()) << n;

    // For review by eye: some of the pictures as the preselection view gets them.
    platform::Image blatt(2 * 345, 8 * 157, 0xFF808080);
    platform::draw::setTarget(&blatt);
    platform::draw::setBlend(platform::draw::Blend::Solid);
    platform::draw::setColor(255, 255, 255);
    int platz = 0;
    for (int n : {1, 13, 40, 100, 150, 200, 250, 300, 320, 340, 400, 420, 440, 460, 480, 489}) {
        if (Bars.TaktFotos[n])
            platform::draw::drawPicture(*Bars.TaktFotos[n], float(platz % 2 * 345), float(platz / 2 * 157));
        ++platz;
    }
    platform::draw::setTarget(nullptr);
    std::filesystem::create_directories(BINARY_DIR "/renders");
    testpng::savePng(blatt, BINARY_DIR "/renders/thumbnails.png");

    // Nothing more follows for the built-in bars.
    uhrzeit += 100;
    GesamtFotosLaden();
    GesamtFotosLaden();
    EXPECT_FALSE(Bars.TaktFotos[601].has_value());
}

TEST_F(Thumbnails, BuiltInLoadingWaitsForTheClockAndAnIdleMode) {
    uhrzeit = 5000;
    GesamtFotosLaden();
    EXPECT_EQ(Bars.GesamtFotoNummer, 1);
    GesamtFotosLaden();  // the same millisecond
    uhrzeit += 1;        // and the next one, the earliest time itself
    GesamtFotosLaden();
    EXPECT_EQ(Bars.GesamtFotoNummer, 1);
    uhrzeit += 1;
    GesamtFotosLaden();
    EXPECT_EQ(Bars.GesamtFotoNummer, 2);

    for (Modus modus : {Modus::TaktEditor, Modus::Uebung, Modus::Hoeren, Modus::Export, Modus::DrumEditor}) {
        Arrange(Lauf.SpielMode) = modus;
        tick();
        EXPECT_EQ(Bars.GesamtFotoNummer, 2) << "mode " << modus;
    }
    Arrange(Lauf.SpielMode) = Modus::Vorauswahl;  // the preselection view goes on where it stopped
    tick();
    EXPECT_EQ(Bars.GesamtFotoNummer, 3);
    EXPECT_TRUE(Bars.TaktFotos[3].has_value());
}

TEST_F(Thumbnails, StatusLineNamesEveryThirteenthBar) {
    for (int i = 0; i < 12; ++i) tick();
    EXPECT_EQ(fenster->statusText(), "");
    tick();
    EXPECT_EQ(fenster->statusText(), "...Loading pattern Takt000013.tkt");
    for (int i = 0; i < 13; ++i) tick();
    EXPECT_EQ(fenster->statusText(), "...Loading pattern Takt000026.tkt");
}

TEST_F(Thumbnails, UserBarsFillSlotsFrom600) {
    for (int n : {0, 7, 11, 399, 400, 1000}) eigenerTakt(n);
    Arrange(Bars.FotoLadePhase) = 1;
    Arrange(Bars.GesamtFotoNummer) = 601;  // the built-in bars are done

    for (int i = 0; i < 12; ++i) tick();
    EXPECT_EQ(Bars.EigeneFotoSlot, 611);
    EXPECT_EQ(fenster->statusText(), "...Loading user pattern Takt23611.tkt");
    for (int i = 12; i < 399; ++i) tick();
    EXPECT_EQ(Bars.FotoLadePhase, 2);
    EXPECT_FALSE(menueFrei());
    tick();  // the 400th tick loads user bar 399 and ends the phase
    EXPECT_EQ(Bars.FotoLadePhase, 0);
    EXPECT_EQ(fenster->statusText(), "additional pattern added! ");
    EXPECT_TRUE(menueFrei());

    for (int slot = 600; slot < TaktFotoAnzahl; ++slot) {
        const bool erwartet = slot == 600 || slot == 607 || slot == 611 || slot == 999;
        EXPECT_EQ(Bars.TaktFotos[slot].has_value(), erwartet) << slot;
    }
    tick();  // idle again
    EXPECT_EQ(Bars.EigeneFotoSlot, 999);
}

TEST_F(Thumbnails, SavingABarReloadsAllUserPictures) {
    eigenerTakt(7);
    Arrange(Bars.GesamtFotoNummer) = 601;
    Arrange(Bars.FotoLadePhase) = 1;
    while (Bars.FotoLadePhase != 0) tick();
    ASSERT_TRUE(Bars.TaktFotos[607].has_value());

    // A bar saved while idle, and one bar gone: the next ticks reload everything; the slot of the
    // missing bar keeps its picture.
    eigenerTakt(3);
    std::filesystem::remove(TaktPfad + "Takt2367.tkt");
    Arrange(Bars.FotoLadePhase) = 1;
    tick();
    EXPECT_EQ(Bars.EigeneFotoSlot, 600);
    while (Bars.FotoLadePhase != 0) tick();
    EXPECT_TRUE(Bars.TaktFotos[603].has_value());
    EXPECT_TRUE(Bars.TaktFotos[607].has_value());

    // A restart during loading begins again at bar 0.
    Arrange(Bars.FotoLadePhase) = 1;
    for (int i = 0; i < 50; ++i) tick();
    eigenerTakt(5);
    Arrange(Bars.FotoLadePhase) = 1;
    tick();
    EXPECT_EQ(Bars.EigeneFotoSlot, 600);
    while (Bars.FotoLadePhase != 0) tick();
    EXPECT_TRUE(Bars.TaktFotos[605].has_value());
}

// Hundreds of bars under the user's own names: a loading pass reads the bar folder once, not at
// every tick, and finds the numbered bars in any letter case; a bar another program puts there
// while the pass runs gets its picture when the pass comes to it.
TEST_F(Thumbnails, ALoadingPassReadsTheBarFolderOnceAndSeesItChange) {
    for (int n = 1; n <= 500; ++n) schreibe(TaktPfad + "Walzer " + std::to_string(n) + ".tkt", testhilfe::taktDatei(4, 0, 4, 90));
    schreibe(TaktPfad + "TAKT2367.TKT", testhilfe::taktDatei(4, 0, 3, 90));
    Arrange(Bars.GesamtFotoNummer) = 601;
    Arrange(Bars.FotoLadePhase) = 1;
    const std::string ordner = TaktPfad.substr(0, TaktPfad.size() - 1);
    const long vorher = platform::folderReadings(ordner);
    for (int i = 0; i < 100; ++i) tick();
    ASSERT_EQ(Bars.EigeneFotoSlot, 699);
    fixture::changeKeepingFolderTime(ordner, [&] {
        schreibe(TaktPfad + "takt236200.tkt", testhilfe::taktDatei(4, 0, 2, 90));
    });
    while (Bars.FotoLadePhase != 0) tick();
    EXPECT_EQ(platform::folderReadings(ordner) - vorher, 2);

    for (int slot = 600; slot < TaktFotoAnzahl; ++slot)
        EXPECT_EQ(Bars.TaktFotos[slot].has_value(), slot == 607 || slot == 800) << slot;
}

TEST_F(Thumbnails, RestartRequestedAtTheLastSlotIsNotLost) {
    Arrange(Bars.GesamtFotoNummer) = 601;
    Arrange(Bars.FotoLadePhase) = 1;
    while (Bars.EigeneFotoSlot != 998) tick();
    eigenerTakt(2);
    Arrange(Bars.FotoLadePhase) = 1;  // the file requester opened to save a bar just now
    tick();
    EXPECT_EQ(Bars.FotoLadePhase, 2);
    EXPECT_EQ(Bars.EigeneFotoSlot, 600);
    while (Bars.FotoLadePhase != 0) tick();
    EXPECT_TRUE(Bars.TaktFotos[602].has_value());
}

}  // namespace
