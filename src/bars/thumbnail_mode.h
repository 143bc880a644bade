#pragma once
// 1 while a bar picture (thumbnail) is laid out and grabbed: taking a bar then adds the bar's
// file name as a caption.
extern int FotoModus;
