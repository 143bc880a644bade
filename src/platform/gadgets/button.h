#pragma once
// Buttons: push buttons, toggle buttons (stay pressed until pressed again) and radio buttons (of
// the radio buttons with the same parent exactly one is pressed). A button given a picture shows
// the picture instead of its text; the text stays its tool tip.
//
// A click emits GadgetAction with the button as source and data = its new state (1 pressed, 0
// released; always 0 for a push button). Setting the state from the program emits nothing.
#include <cstddef>  // image.h uses size_t
#include <string>

#include "platform/gadgets/gadgets.h"
#include "platform/drawing/image.h"

namespace platform {

enum class ButtonKind { Push, Toggle, Radio };

class Button : public Gadget {
public:
    ButtonKind buttonKind() const { return buttonKind_; }
    // Toggle and radio buttons; pressing a radio button releases the others of its group.
    void setPressed(bool pressed);
    // Test seam: whether the button is pressed.
    bool isPressed() const;
    // Shows the picture instead of the text; an empty picture shows the text again.
    void setPicture(const Image& picture);
    const Image& picture() const { return picture_; }
    // The window's default button: Enter in the window presses it.
    void setDefault(bool on);

private:
    friend Button* createButton(const std::string&, int, int, int, int, Gadget*, ButtonKind);
    Button(Gadget* parent, QWidget* widget, ButtonKind kind);
    void showText(const std::string& localized) override;

    ButtonKind buttonKind_;
    Image picture_;
    bool pressedOnEnter_ = false;
};

Button* createButton(const std::string& text, int x, int y, int width, int height, Gadget* parent,
                     ButtonKind kind = ButtonKind::Push);

}  // namespace platform
