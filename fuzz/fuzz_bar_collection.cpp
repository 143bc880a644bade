// The built-in bar collection "Gesamt.tkt": read into the bar table, then the first bars it holds
// taken as a lesson step takes them.
#include "bars/bar_collection.h"
#include "bars/save_typ.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start();
    fuzz::asFile(data, size, "Gesamt.tkt");
    SetzeArchivPfad(fuzz::folder());  // the collection is read from the fuzz folder
    for (auto& takt : Arrange(GesamtTakte))
        for (auto& zeile : takt) zeile.clear();
    LoadGesamtTakte();
    SetzeArchivPfad(platform::ArchivePrefix);

    int genommen = 0;
    for (int n = 0; n < GesamtTaktAnzahl && genommen < 8; ++n)
        if (!GesamtTakte[n][0].empty()) {
            SaveTyp::LoadTaktFromKlartext("Takt0000" + std::to_string(n) + ".tkt");
            ++genommen;
        }
    return 0;
}
