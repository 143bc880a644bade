#pragma once
// What drawing the sheet needs: the built-in archive registered and the canvas's pictures and
// fonts loaded from it. Call it from SetUpTestSuite through ASSERT_NO_FATAL_FAILURE.
#include <gtest/gtest.h>

#include "app/graphics/pictures.h"
#include "platform/files/archive.h"
#include "settings/folders.h"

namespace testhilfe {

inline void leinwandBereit() {
    platform::registerBuiltinArchive();
    SetzeArchivPfad(platform::ArchivePrefix);
    LoadNotenBilder();
    LoadSheetPictures();
    ASSERT_FALSE(NotenBilder[2].image.empty());  // the notes' pictures are there
    ASSERT_TRUE(LoadCanvasFonts());
}

}  // namespace testhilfe
