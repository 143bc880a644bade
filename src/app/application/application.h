#pragma once
// The application object: it hooks itself into the platform's event emission and hands every
// event, by its kind, to the handler that deals with it.
#include <string>

#include "platform/events/events.h"

class TApplet {
public:
    virtual ~TApplet();
    virtual void OnEvent(platform::Event* event) = 0;
    // Installs eventhook with this object as context and priority 0.
    virtual void Run();
    // Passes the event to the object's OnEvent and hands it on unchanged.
    static platform::Event* eventhook(int id, platform::Event* data, void* context);
};

class TMyApp : public TApplet {
public:
    // The dispatch table.
    void OnEvent(platform::Event* event) override;
    // Calls Run and returns the object; the title is not used.
    virtual TMyApp* Create(const std::string& title);
    // Paints the canvas according to the mode.
    virtual void Draw();
    // The close box of a window was used.
    virtual void CloseApp(platform::Event* event);
    // An element action, routed to the window of the element that has the keyboard focus.
    virtual void GadgetAction(platform::Event* event);
    virtual void ActionMausDown(platform::Event* event);
};
