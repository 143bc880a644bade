/*
 * Defines the picture-mode flag declared in the header, starting at 0.
 */
#include "bars/thumbnail_mode.h"

int FotoModus = 0;
