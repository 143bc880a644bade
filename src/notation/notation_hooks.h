#pragma once
// What the notation tells the layers above it (platform/program/hook.h).
#include "platform/program/hook.h"

// At the end of every layout of the bar (PosTyp::ArrangeFeld): the practice run builds the
// expectations of the bar there.
extern Hook<void()> LayoutFertig;

// At the end of DrawTakt, over the finished sheet: the practice run draws its tap marks and scores
// them there.
extern Hook<void()> UeberBlatt;
