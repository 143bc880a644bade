// The bar editor's tool state, as its panels start.
#include "app/bar_editor/bar_editor.h"

int EditorNotenWert = 0;
int EditorArt = 0;
int EditorLaenge = 96;
int EditorTon = 2;
int EditorPause = 0;
int EditorBogen = 0;
int EditorZielSystem = 0;
int EditorBalken = 2;
int EditorZweiSysteme = 0;
