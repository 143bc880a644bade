#include "practice/run_display.h"

namespace {

LaufAnzeige* anzeige = nullptr;

}  // namespace

void SetzeLaufAnzeige(LaufAnzeige* neu) { anzeige = neu; }

LaufAnzeige* AktuelleLaufAnzeige() { return anzeige; }
