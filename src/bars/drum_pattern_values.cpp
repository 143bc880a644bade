/*
 * Setters for the drum pattern values in Bars. Only a change of raster asks for a redraw, because
 * the editor's columns depend on it.
 */
#include "bars/drum_pattern.h"

#include "core/picture.h"

void SetzeDrumLaenge(int ticks) { Bars.DrumLaenge = ticks; }

void SetzeDrumRaster(int raster) {
    // Setting the same raster again causes no redraw.
    if (Bars.DrumRaster != raster) PictureChanged();  // the drum editor's columns
    Bars.DrumRaster = raster;
}

void SetzeDrumVolume(int volume) { Bars.DrumVolume = volume; }
