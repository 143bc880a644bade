#include "app/mode_switch/internal/exercise_open.h"

#include "app/file_requester/file_requester.h"
#include "app/info_window/info_fenster.h"
#include "bars/save_typ.h"
#include "notation/sheet_geometry.h"
#include "practice/midi_settings.h"
#include "practice/tick_work.h"
#include "sound/sound_queue.h"

bool OpenExerciseFile(const std::string& path) {
    SetzeZoom(10);
    LeseMidiParameter();
    const std::string endung = DateiEndungGross(path);
    if (endung == "RHL" || endung == "RHLA") {
        SaveTyp::LoadLektionFromKlartext(path);
        // Choosing a step of a lesson without a step to use says so in the status line.
        SaveTyp::VerwendeIrgendeinenTakt();
        if (!SaveTyp::HatNutzbarenStep()) return false;
        // The lesson's page, in the info window over the disabled main window; confirming or
        // closing it starts the run 300 ms later.
        ZeigeLektion(path.substr(path.find_last_of('/') + 1));
        return true;
    }
    SaveTyp::LoadTaktFromKlartext(path);
    SaveTyp::SetzeLektionSteps(0);
    NeustartIn300ms(SoundUhr());
    return true;
}
