#pragma once
// Check boxes and radio boxes: a small box or circle with a text beside it. A check box is ticked
// and cleared by the user; of the radio boxes with the same parent at most one is chosen, and
// choosing one clears the others. The program may also clear them all.
//
// A click emits GadgetAction with the box as source and data = its new state (1 ticked or chosen,
// 0 cleared); clicking a chosen radio box keeps it chosen and reports 1 again. Setting the state
// from the program emits nothing.
//
// Their kind is GadgetKind::Button. Do not put radio boxes and radio Buttons (button.h) into the
// same parent: each kind keeps its own group.
#include <string>

#include "platform/gadgets/gadgets.h"

namespace platform {

enum class CheckBoxKind { Check, Radio };

class CheckBox : public Gadget {
public:
    CheckBoxKind checkKind() const { return checkKind_; }
    // Choosing a radio box clears the other radio boxes of its parent.
    void setChecked(bool checked);
    bool isChecked() const;

private:
    friend CheckBox* createCheckBox(const std::string&, int, int, int, int, Gadget*, CheckBoxKind);
    CheckBox(Gadget* parent, QWidget* widget, CheckBoxKind kind);
    void showText(const std::string& localized) override;

    CheckBoxKind checkKind_;
};

CheckBox* createCheckBox(const std::string& text, int x, int y, int width, int height, Gadget* parent,
                         CheckBoxKind kind = CheckBoxKind::Check);

}  // namespace platform
