// VellumoreGrande: start-up (src/app/startup/startup.cpp), then the wait loop in which every event
// of the windows and the timer reaches the application object's dispatcher
// (src/app/application/application.cpp).
#include "app/startup/startup.h"

int main() { MainProgram(); }
