#include "bars/drum_pattern.h"

#include "core/picture.h"

void DrumLaengeSetzen(int ticks) { Bars.DrumLaenge = ticks; }

void DrumRasterSetzen(int raster) {
    if (Bars.DrumRaster != raster) PictureChanged();  // the drum editor's columns
    Bars.DrumRaster = raster;
}

void DrumVolumeSetzen(int volume) { Bars.DrumVolume = volume; }
