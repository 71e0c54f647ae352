// The string grid's completion after loading, its version, its repaint
// request, the Office theme it follows and the settings that belong to them.
#include "grid/QuillGrid.h"
#include "grid/interact/SearchPanel.h"
#include "grid/interact/FooterPanel.h"
#include "grid/interact/PointerController.h"
#include "grid/interact/SearchPanelController.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/ControlLook.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/GridShape.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/settings/SearchFooter.h"
#include "render/HTMLRenderer.h"
#include "render/ThemeBinders.h"
#include "render/ThemeNotifier.h"

int TQuillStringGrid::GetVersionNr() { return 0x06000300; }

std::string TQuillStringGrid::Version()
{
    const auto v = static_cast<std::uint32_t>(GetVersionNr());
    return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 0xFF) + "." + std::to_string((v >> 8) & 0xFF) +
           "." + std::to_string(v & 0xFF);
}

std::string TQuillStringGrid::GetVersionString() { return Version() + " Dec, 2011"; }

namespace {

constexpr int LoadedMinColWidth = 10;

} // namespace

void TQuillStringGrid::Loaded()
{
    TBaseGrid::Loaded();
    FLoadedCursor = Cursor();
    ShowColumnHeaders();
    ShowRowHeaders();
    // A drop target registered while the settings were still being read takes them now.
    PointerController().TakeDropAccepts();
    if (Look() == glQOR) ApplyLookPreset(glQOR);
    if (FAutoSize) AutoSizeColumns(false, 4);
    if (ColumnSize().Save()) LoadColSizes();
    FShape->FixedRowLines().SetChosen(TCustomGrid::FixedRows());
    FShape->FixedColLines().SetChosen(TCustomGrid::FixedCols());
    // Auto-sizing a grid read from a form keeps its rows at least their default height
    // and its columns at least 10 pixels wide.
    SetMinRowHeight(DefaultRowHeight());
    SetMinColWidth(LoadedMinColWidth);
    NoteRowCount(RowCount());
    TGridOptions options = Options();
    if (options.Contains(goAlwaysShowEditor)) {
        Navigation().SetAlwaysEdit(true);
        options.Exclude(goAlwaysShowEditor);
        SetOptions(options);
    }
    const bool designing = ComponentState().Contains(csDesigning);
    // Without a desktop theme the themed cell controls draw classic.
    if (!render::ControlsThemeBinder().ThemeActive() && ControlLook().ControlStyle() == grid::csTheme && !designing)
        ControlLook().SetControlStyle(grid::csClassic);
    SearchFooter().SetAutoThemeAdapt(FAutoThemeAdapt);
    SearchPanelController().FooterChanged();
    UpdateScrollBarsAlways(false);
    if (FAutoThemeAdapt && !designing) {
        AdaptToOfficeTheme();
        JoinThemeNotifier();
    }
    InitOrigColSizes();
    SetColumnOrder();
    if (Balloon().Enable()) BalloonInit();
}

void TQuillStringGrid::Invalidate()
{
    if (FEditChange) {
        FEditChange = false;
        return;
    }
    // A grid on no window has nothing shown to repaint (it is drawn whole once placed): the
    // settings its construction and a load write each ask for a repaint.
    if (Parent()) TBaseGrid::Invalidate();
    if (ComponentState().Contains(csLoading) || !FOwnedSettings) return;
    if (TFooterPanel* footer = FooterPanel(); footer && FloatingFooter().Visible()) footer->Invalidate();
}

void TQuillStringGrid::Resize()
{
    TBaseGrid::Resize();
    if (!FOwnedSettings) return;
    const TBackGround& back = BackGround();
    if ((back.Display() == bdGradientHorz || back.Display() == bdGradientVert) && back.ColorTo() != clNone) Invalidate();
    UpdateScrollBarsAlways(false);
    CellControlsUpdate(false);
    if (ComponentState().Contains(csDesigning)) Invalidate();
}

void TQuillStringGrid::SetEditOptions(TGridOptions Value)
{
    FEditChange = true;
    SetOptions(Value);
    // Only the repaint of this change is skipped, also when it asked for none.
    FEditChange = false;
}

void TQuillStringGrid::SetAutoThemeAdapt(bool Value)
{
    if (Value == FAutoThemeAdapt) return;
    FAutoThemeAdapt = Value;
    SearchFooter().SetAutoThemeAdapt(Value);
    if (Value) {
        AdaptToOfficeTheme();
        Invalidate();
    }
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading) || !HandleAllocated()) return;
    if (Value) JoinThemeNotifier();
    else LeaveThemeNotifier();
}

void TQuillStringGrid::JoinThemeNotifier()
{
    if (FThemeNotifier) return;
    FThemeNotifier = ThemeNotifierInstance(this);
    FreeNotification(FThemeNotifier);
    FThemeWindow = Handle();
    FThemeNotifier->RegisterWindow(FThemeWindow);
}

void TQuillStringGrid::LeaveThemeNotifier()
{
    if (!FThemeNotifier) return;
    FThemeNotifier->UnRegisterWindow(FThemeWindow);
    RemoveFreeNotification(FThemeNotifier);
    FThemeNotifier = nullptr;
    FThemeWindow = 0;
}

void TQuillStringGrid::DestroyWnd()
{
    LeaveThemeNotifier();
    TBaseGrid::DestroyWnd();
}

void TQuillStringGrid::SetHighlightColor(TColor Value)
{
    if (Value == FHighlightColor) return;
    FHighlightColor = Value;
    SetHTMLHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}

void TQuillStringGrid::SetHighlightTextColor(TColor Value)
{
    if (Value == FHighlightTextColor) return;
    FHighlightTextColor = Value;
    SetHTMLHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}

void TQuillStringGrid::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    if (Value && !ComponentState().Contains(csLoading)) AutoSizeColumns(false, 10);
}
