#pragma once
// Helpers shared by the gadget implementations (internal to the gadgets; this header includes Qt).
//
// Adding a gadget kind: declare a class derived from Gadget in a header of its own (no Qt types
// in it beyond the forward-declared QWidget), and a create function that makes the widget as a
// child of parent->clientArea(), constructs the gadget with it, calls setShape and, when the kind
// shows a text, setText (override showText to put the localized text where the widget shows it).
// Report what the user does with emitEvent (GadgetAction with the new value as data, the gadget
// as source); call reportMouse when the kind reports the mouse.
#include <QKeyEvent>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <string>

#include "platform/gadgets/gadgets.h"
#include "platform/program/qt_text.h"

namespace platform {

// Marks a widget's (or a toolbar action's) object name as a gadget's name (Gadget::setName), as
// against the names the toolkit's and the platform's own inner widgets carry.
inline constexpr const char* GadgetNameProperty = "vellumoreGadgetName";
inline void setGadgetName(QObject* object, const std::string& name) {
    object->setObjectName(toQt(name));
    object->setProperty(GadgetNameProperty, !name.empty());
}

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
