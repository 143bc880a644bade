// VellumoreGrande: start-up (src/app/startup.cpp), then the wait loop in which every event of the
// windows and the timer reaches the application object's dispatcher (src/app/application.cpp).
#include "app/startup.h"

int main() { MainProgram(); }
