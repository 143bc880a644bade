/*
 * Keeps the canvas's out-of-date flag, which changes set and drawing clears, plus a switch that
 * makes every tick count as out of date.
 */
#include "core/picture.h"

namespace {
bool outOfDate = true;  // nothing drawn yet
bool everyTick = false;
}  // namespace

void PictureChanged() { outOfDate = true; }

bool PictureOutOfDate() { return outOfDate || everyTick; }

void PictureDrawn() { outOfDate = false; }

void DrawAtEveryTick(bool on) { everyTick = on; }
