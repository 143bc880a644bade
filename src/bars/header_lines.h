#pragma once
// Header lines of a bar made in the bar editor and its difficulty weights. The operations are
// SaveTyp::AddHeader and SaveTyp::GewichtFeststellen (save_typ.h); this header gives the weights
// that the last computation produced.
//
// The weights grade a bar; the program stores them in the "Gewicht=" line and reads them nowhere:
//   Noten    w1: number of Note lines and which value groups they use (16 to 102)
//   Pausen   w2: number of rests, their value groups and where they stand (0 to 86)
//   Triolen  w3: eighth, quarter and half triplet values (0 to 100, steps of 10)
//   Sonstige w4: ties, values off their own grid, dotted eighths/quarters/sixteenths (0 to 100)

struct TaktGewichte {
    int Noten = 0;
    int Pausen = 0;
    int Triolen = 0;
    int Sonstige = 0;
};

// Test seams: the weights of the last computation (they stay when a computation meets a malformed
// Note line), and back to no computation yet, every weight 0.
const TaktGewichte& LetzteTaktGewichte();
void ResetTaktGewichte();
