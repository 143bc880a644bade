#pragma once
// Key codes of key events (Event::data). Digits and letters are their ASCII codes
// (digit keys 48 to 57, letters 65 to 90 whatever the shift state).
namespace platform {

enum KeyCode : int {
    KeyBackspace = 8, KeyTab = 9, KeyEnter = 13, KeyEscape = 27, KeySpace = 32,
    KeyPageUp = 33, KeyPageDown = 34, KeyEnd = 35, KeyHome = 36,
    KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40, KeyInsert = 45, KeyDelete = 46,
    Key0 = 48, Key1, Key2, Key3, Key4, Key5, Key6, Key7, Key8, Key9,
    KeyA = 65, KeyZ = 90,
    KeyNum0 = 96,  // numeric keypad 0 to 9: 96 to 105
    KeyF1 = 112,   // F1 to F12: 112 to 123
    KeyShift = 160, KeyControl = 162, KeyAlt = 164,
    KeyOther = 255,  // any key without a code of its own
};

}  // namespace platform
