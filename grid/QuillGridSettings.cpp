// The settings objects the grid owns: built with their defaults and wired to
// the grid, copied from another grid, and the owning form's resizes.
#include "grid/QuillGrid.h"
#include "grid/model/ControlLook.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/PrintSettings.h"

#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/util/QuillHintInfo.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/SortSettings.h"
#include "grid/paint/GridPainter.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "render/PictureContainer.h"

#include <cmath>

namespace {

// Creates the grid's settings objects, hooks their change events to the grid's own reactions, and
// copies or rescales them later. Some objects belong to the grid itself and others to the
// painter's settings, so the painter must exist before BuildOwnedSettings runs. The setters and
// AssignOwnedSettings copy contents into the existing objects instead of replacing them, so they
// need the objects to be built first. The tree nodes' look is the exception, as CellNode makes it
// on demand.
constexpr const char* FixedFontName = "Tahoma";

} // namespace

void TQuillStringGrid::BuildOwnedSettings()
{
    const bool designing = ComponentState().Contains(csDesigning);
    const TComponent* owner = Owner();
    // A missing owner counts as not loading. The search footer below gets true only when the grid
    // is being designed and its owner is not being read in.
    const bool ownerLoading = owner && (owner->ComponentState().Contains(csReading) ||
                                        owner->ComponentState().Contains(csLoading));
    // One handler serves several objects; it ignores the sender, so a change in one of them leads
    // to the same reaction.
    const TNotifyEvent repaint = [this](TObject*) { HandleAppearanceChange(); };

    FSearchFooter = std::make_unique<TSearchFooter>(this, designing && !ownerLoading);
    FFloatingFooter = std::make_unique<TFloatingFooter>();
    FFloatingFooter->OnChange = repaint;
    FFloatingFooter->OnLayoutChange = [this](TObject*) { ApplyFloatingFooterLayout(); };
    FPrintSettings = std::make_unique<TPrintSettings>();
    FDragDropSettings = std::make_unique<TDragDropSettings>(this);
    FControlLook = std::make_unique<TControlLook>(this);
    FBands = std::make_unique<TBands>();
    FBands->OnChange = [this](TObject* Sender) { BandsChanged(Sender); };
    FSizeWhileTyping = std::make_unique<TSizeWhileTyping>();
    grid::TPaintSettings& paint = FPainter->Settings();
    paint.ImageCache = std::make_unique<THTMLPictureCache>();
    paint.FixedFont = std::make_unique<TFont>();
    paint.FixedFont->SetName(FixedFontName);
    paint.FixedFont->SetStyle(TFontStyles{fsBold});
    // Hooked up after the name and style are set, so this setup does not call back into a grid
    // that is still being built.
    paint.FixedFont->OnChange = repaint;
    paint.ActiveCellFont = std::make_unique<TFont>();
    // Outside the designer the font keeps the name TFont starts with; only the bold style is set
    // in both cases.
    if (designing) paint.ActiveCellFont->SetName(FixedFontName);
    paint.ActiveCellFont->SetStyle(TFontStyles{fsBold});
    paint.ActiveCellFont->OnChange = repaint;
    FLookupItems = std::make_unique<TStringList>();
    paint.RowIndicator = std::make_unique<TBitmap>();
    paint.BackGround = std::make_unique<TBackGround>(this);
    FProgressAppearance = std::make_unique<TGridProgressAppearance>();
    FProgressAppearance->OnChange = repaint;
    FSyncGrid = std::make_unique<TSyncGrid>(this);
    FBalloon = std::make_unique<TBalloonSettings>();
    // Balloon tips start and stop at once with Enable (not while designing).
    FBalloon->OnEnableChange = [this](TObject*) {
        // While designing, even switching Enable on takes the BalloonDone branch.
        if (FBalloon->Enable() && !ComponentState().Contains(csDesigning)) BalloonInit();
        else BalloonDone();
    };
    paint.ShowModified = std::make_unique<TShowModified>();
    paint.ShowModified->OnChange = [this](TObject* Sender) { ShowModifiedChanged(Sender); };
    FOfficeHint = std::make_unique<TQuillHintInfo>();
    FFilterDropDown = std::make_unique<TFilterDropDown>();
    FFilterDropDown->OnChange = repaint;
}

void TQuillStringGrid::SetFixedFont(const TFont* Value)
{
    FixedFont().Assign(Value);
    Invalidate();
}

// Unlike SetFixedFont this does not invalidate the grid itself; a repaint has to come from the
// font's OnChange.
void TQuillStringGrid::SetActiveCellFont(const TFont* Value) { ActiveCellFont().Assign(Value); }

// The tree nodes' look is made on first use.
TCellNode& TQuillStringGrid::CellNode()
{
    if (!FCellNode) FCellNode = std::make_unique<TCellNode>(this);
    return *FCellNode;
}

void TQuillStringGrid::SetRowIndicator(const TBitmap* Value)
{
    RowIndicator().Assign(Value);
    // Only column 0 is redrawn, not the whole grid.
    InvalidateCol(0);
}

void TQuillStringGrid::SetLookupItems(const TStrings* Value)
{
    // Null leaves the present list as it is; an empty list is what clears it.
    if (Value) FLookupItems->Assign(Value);
}

void TQuillStringGrid::AssignOwnedSettings(TQuillStringGrid& Source)
{
    FMouseActions->Assign(Source.FMouseActions.get());
    FNavigation->Assign(Source.FNavigation.get());
    FGrouping->Assign(Source.FGrouping.get());
    FSearchFooter->Assign(Source.FSearchFooter.get());
    FPrintSettings->Assign(Source.FPrintSettings.get());
    Filter().Assign(&Source.Filter());
    HTMLSettings().Assign(&Source.HTMLSettings());
    FBands->Assign(Source.FBands.get());
    // CellNode() creates a missing object on either side, so copying may add one to Source as
    // well. This is why Source cannot be const.
    CellNode().Assign(&Source.CellNode());
    SortSettings().Assign(&Source.SortSettings());
    DragScrollOptions().Assign(&Source.DragScrollOptions());
    FDragDropSettings->Assign(Source.FDragDropSettings.get());
    FProgressAppearance->Assign(Source.FProgressAppearance.get());
    FColumnSize->Assign(Source.FColumnSize.get());
    FSyncGrid->Assign(Source.FSyncGrid.get());
    FocusHelper().Assign(&Source.FocusHelper());
    FOfficeHint->Assign(Source.FOfficeHint.get());
}

void TQuillStringGrid::HandleChangeScale(int M, int D)
{
    // Equal values mean no change, and a zero D would divide by zero. In the designer the fonts
    // keep their sizes.
    if (ComponentState().Contains(csDesigning) || M == D || D == 0) return;
    // The product is taken in double, so it cannot overflow int, and halves round away from zero:
    // size 10 with M 5 and D 4 gives 12.5, stored as 13.
    const auto scaled = [M, D](int Size) { return static_cast<int>(std::lround(static_cast<double>(Size) * M / D)); };
    FixedFont().SetSize(scaled(FixedFont().Size()));
    ActiveCellFont().SetSize(scaled(ActiveCellFont().Size()));
}
