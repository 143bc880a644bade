#pragma once
// What the main window shows of a run: the practice panel's score and average labels and its
// progress bar, and the size of the window in which the listening exercise places its pictures.
// The window installs its display at start-up; without one nothing is shown and the listening
// exercise places its pictures as in the smallest window.
#include <string>

class LaufAnzeige {
public:
    virtual ~LaufAnzeige() = default;
    virtual void Punkte(const std::string& text) = 0;        // the smoothed score, "075%"
    virtual void Durchschnitt(const std::string& text) = 0;  // the overall average
    virtual void FortschrittZeigen() = 0;
    virtual void FortschrittVerstecken() = 0;
    virtual void Fortschritt(float anteil) = 0;              // 0 to 1
    // The client size of the main window; false when there is none.
    virtual bool Fenstergroesse(int& breite, int& hoehe) const = 0;
};

// The display in use (none: null). The caller keeps it alive while it is installed.
void SetzeLaufAnzeige(LaufAnzeige* anzeige);
LaufAnzeige* AktuelleLaufAnzeige();
