#pragma once
// Labels: a line of text, aligned left, centred or right, optionally in a sunken frame.
#include <string>

#include "platform/gadgets/gadgets.h"

namespace platform {

enum LabelStyle : int {
    LabelLeft = 0,
    LabelCenter = 1,
    LabelRight = 2,
    LabelSunken = 4,  // a sunken frame around the text
    LabelShrink = 8,  // a text too long for the label is shown in a smaller font (down to 6 points)
};

class Label : public Gadget {
public:
    int style() const { return style_; }
    // The interface font at this point size, bold or not.
    void setFont(int pointSize, bool bold = false);
    // Test seams: the font set.
    int fontPointSize() const;
    bool fontBold() const;
    // Whether the text as shown fits, uncut, into the part of the label that lies inside its
    // parent.
    bool textFits() const;

private:
    friend Label* createLabel(const std::string&, int, int, int, int, Gadget*, int);
    Label(Gadget* parent, QWidget* widget, int style);
    void showText(const std::string& localized) override;

    void shrinkToFit();

    int style_;
    int pointSize_ = 0;  // as set; LabelShrink may show a smaller one
};

Label* createLabel(const std::string& text, int x, int y, int width, int height, Gadget* parent,
                   int style = LabelLeft);

}  // namespace platform
