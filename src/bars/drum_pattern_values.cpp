#include "bars/drum_pattern.h"

void DrumLaengeSetzen(int ticks) { Bars.DrumLaenge = ticks; }

void DrumRasterSetzen(int raster) { Bars.DrumRaster = raster; }

void DrumVolumeSetzen(int volume) { Bars.DrumVolume = volume; }
