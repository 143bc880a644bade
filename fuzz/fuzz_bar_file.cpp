// A bar file (".tkt") as the program reads it: taken into the grid and laid out (also with a run
// on, which builds the expectations), checked against search criteria, weighed and edited as the
// bar editor does.
#include <array>

#include "bars/save_typ.h"
#include "bars/search_check.h"
#include "fuzz_support.h"
#include "core/run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::start();
    const std::string path = fuzz::asFile(data, size, "Takt2361.tkt");

    for (int lauf : {0, 1}) {
        Arrange(Lauf.SpielLaeuft) = lauf;
        Arrange(Lauf.ErwartungenAn) = lauf;
        SaveTyp::LoadTaktFromKlartext(path);
    }
    Arrange(Lauf.SpielLaeuft) = 0;

    SaveTyp::SindZweiSysteme();
    SaveTyp::GewichtFeststellen();
    SaveTyp::NenneAktTaktLaenge(0);
    SaveTyp::NenneAktTaktLaenge(1);
    SaveTyp::WelcheNoteIstNahe(12, 100);
    SaveTyp::ScanZeile(1);
    SaveTyp::ScanZeile(-1);
    SaveTyp::RemoveLastZeile();

    for (int wert : {1, 2}) {
        std::array<int, 45> kriterien{};
        kriterien.fill(wert);
        Arrange(SaveTyp::AktZeile) = 0;
        ScanTaktDatei(path, kriterien);
    }
    return 0;
}
