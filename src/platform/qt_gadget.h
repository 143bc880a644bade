#pragma once
// Helpers shared by the gadget implementations of src/platform/ (this header includes Qt: never
// include it from outside src/platform/).
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <string>

#include "platform/gadgets.h"

namespace platform {

inline QString toQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string fromQt(const QString& text) { return text.toUtf8().toStdString(); }

// The gadget a widget belongs to: the widget's own gadget or that of the nearest parent widget
// that has one.
Gadget* gadgetOfWidget(const QWidget* widget);

// Our key code (keys.h) and modifier bits (events.h) for a key event.
int keyCodeOf(const QKeyEvent* event);
int modifiersOf(Qt::KeyboardModifiers modifiers);

// Makes the widget report mouse presses, releases and moves as events with the gadget as source
// and x, y in the widget's coordinates (data = button: 1 left, 2 right, 3 middle).
void reportMouse(Gadget* gadget, QWidget* widget);

// Places the anchored children of the gadget again for its client size (after a resize).
void relayoutChildren(Gadget* parent);
// Shows every gadget's kept text again through the localization (after a change of language).
void reapplyTexts();

}  // namespace platform
