// Mdi.FormLoad: builds the main window once at start-up. The order of the steps is also the
// stacking order: a gadget made later lies above an earlier one where they overlap. The canvas
// alone lies beneath them all (platform/gadgets/canvas.h), so that the instrument list, made
// before it, is seen over the drum grid.
#include "app/main_window_gadgets/mdi.h"
#include "app/main_window/internal/mdi_build.h"

using namespace platform;

void Mdi::FormLoad() {
    const int W = WindowBreite, H = WindowHoehe;

    // The window, centred on the desktop.
    Window = createWindow("{{Vellumore}} Grande (Version 5.0.5)", 0, 0, W, H, nullptr,
                          WindowTitleBar | WindowResizable | WindowMenu | WindowStatus | WindowCenter);
    Window->setName("main");

    // The drum editor's instrument list, hidden: the editor moves it to a grid row and shows it
    // when the row's instrument is picked.
    ComboBox[COMBO_INSTR] = createComboBox(111, 111, 158, 30, Window);
    ComboBox[COMBO_INSTR]->setName("instruments");
    ComboBox[COMBO_INSTR]->hide();

    // The preselection view's scroll bars (left: found bars, right: the lesson's steps) and
    // one that no mode shows.
    Slider[SLID_SUCH_QUELLE] = createSlider(0, 0, 18, H - 140, Window, SliderForm::ScrollBar, SliderOrientation::Vertical);
    Slider[SLID_SUCH_QUELLE]->setScrollRange(H - 140, 3000);
    Slider[SLID_SUCH_QUELLE]->setLayout(Edge::Aligned, Edge::Free, Edge::Aligned, Edge::Aligned);
    Slider[SLID_SUCH_ZIEL] = createSlider(W - 18, 0, 18, H - 140, Window, SliderForm::ScrollBar, SliderOrientation::Vertical);
    Slider[SLID_SUCH_ZIEL]->setScrollRange(H - 140, 5000);
    Slider[SLID_SUCH_ZIEL]->setLayout(Edge::Free, Edge::Aligned, Edge::Aligned, Edge::Aligned);
    Slider[SLID_SUCH_PDF] = createSlider(368, 3 * H / 4 - 18, W - 736, 18, Window, SliderForm::ScrollBar);
    Slider[SLID_SUCH_PDF]->setScrollRange(1, 10);
    for (int s : {SLID_SUCH_QUELLE, SLID_SUCH_ZIEL, SLID_SUCH_PDF}) Slider[s]->hide();

    // The canvas; the window-size handling gives it its real place.
    Canvas = createCanvas(0, 0, 2000, 1000, Window);
    Canvas->setName("canvas");
    Canvas->setLayout(Edge::Aligned, Edge::Free, Edge::Aligned, Edge::Free);

    // The menus and the toolbar.
    mdi_build::Menus();
    mdi_build::ToolBar();

    // The mode panels and what they hold.
    mdi_build::ModePanels();
    mdi_build::DrumPanel();
    mdi_build::FillDrumCombos();
    mdi_build::ExportPanel();
    mdi_build::PreselectionPanel();
    mdi_build::PracticePanel();
    mdi_build::CriterionPanels();
    mdi_build::EditorPanels();

    // The toolbar once more: only Open and the settings item can be used.
    DisableAllTools();
    ToolBar->enableItem(TOOL_LOAD);
    ToolBar->enableItem(TOOL_PARA);

    // The bar between the editor's numerator and denominator.
    mdi_build::EditorFractionBar();

    // Nothing loaded: the mode switch closes any exercise and sets the idle menus, toolbar
    // and panels.
    StartAls(StartArt::Schliessen, 1);
}
