#pragma once
// Group boxes: panels drawn as a frame with a title in its top edge. Children are placed inside
// the frame, below the title: (0, 0) is the first pixel of the room inside. The title is kept as
// source text and shown localized, again after each change of language.
#include <string>

#include "platform/gadgets/panel.h"

namespace platform {

class GroupBox : public Panel {
private:
    friend GroupBox* createGroupBox(const std::string&, int, int, int, int, Gadget*);
    GroupBox(Gadget* parent, QWidget* frame, QWidget* inside);
    void showText(const std::string& localized) override;
};

// A group box at (x, y) of the parent's client area, w x h including its frame and title.
GroupBox* createGroupBox(const std::string& title, int x, int y, int width, int height, Gadget* parent);

}  // namespace platform
