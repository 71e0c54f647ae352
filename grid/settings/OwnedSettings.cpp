// The settings objects the string grid owns: built, copied and rescaled.
#include "grid/settings/OwnedSettings.h"

#include <cmath>

#include "grid/QuillGrid.h"
#include "grid/model/AppearanceSettings.h"
#include "grid/model/BehaviourSettings.h"
#include "grid/model/FilterSettings.h"
#include "grid/model/FloatingFooter.h"
#include "grid/model/PrintSettings.h"
#include "grid/model/SortSettings.h"
#include "grid/paint/PaintSettings.h"
#include "grid/settings/GridControlLook.h"
#include "grid/settings/GridSettings.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grid/settings/SearchFooter.h"
#include "grid/util/QuillHintInfo.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"
#include "render/PictureContainer.h"

namespace grid {

namespace {

// Builds the settings objects of a grid, wires their change events, copies them from another grid
// and rescales two fonts. Some objects are members here and others are placed in the paint
// settings, which the painter reads. Changes travel from an object through its event to the owner
// interface, except the balloon switch, which acts on the grid directly. The constructor has to
// run before the rest, as Assign and Rescale dereference the objects unchecked.
constexpr const char* FixedFontName = "Tahoma";

} // namespace

TOwnedSettings::TOwnedSettings(TQuillStringGrid& Grid, std::unique_ptr<TOwnedSettingsOwner> Owner,
                               TPaintSettings& Paint)
    : FGrid(Grid), FPaint(Paint), FOwner(std::move(Owner))
{
    const bool designing = Grid.ComponentState().Contains(csDesigning);
    const TComponent* owner = Grid.Owner();
    // A grid whose owner is being read or loaded is not newly placed, so its search footer must
    // not start with the design-time captions.
    const bool ownerLoading = owner && (owner->ComponentState().Contains(csReading) ||
                                        owner->ComponentState().Contains(csLoading));
    // Taken from FOwner because the parameter is empty after the move. The callbacks hold this raw
    // pointer, so Owner must not be null. FOwner is declared before the settings members and so is
    // destroyed after them; the objects in Paint must not fire once it is gone.
    TOwnedSettingsOwner* told = FOwner.get();
    const TNotifyEvent repaint = [told](TObject*) { told->AppearanceChanged(); };

    FSearchFooter = std::make_unique<TSearchFooter>(&Grid, designing && !ownerLoading);
    FFloatingFooter = std::make_unique<TFloatingFooter>();
    FFloatingFooter->OnChange = repaint;
    FFloatingFooter->OnLayoutChange = [told](TObject*) { told->FloatingFooterLayoutChanged(); };
    FPrintSettings = std::make_unique<TPrintSettings>();
    FDragDropSettings = std::make_unique<TDragDropSettings>(&Grid);
    FControlLook = std::make_unique<TGridControlLook>(&Grid);
    FBands = std::make_unique<TBands>();
    FBands->OnChange = [told](TObject* Sender) { told->BandsChanged(Sender); };
    FSizeWhileTyping = std::make_unique<TSizeWhileTyping>();
    Paint.ImageCache = std::make_unique<THTMLPictureCache>();
    Paint.FixedFont = std::make_unique<TFont>();
    // Name and style are set before OnChange is attached, so building the font asks for no
    // repaint. The same order holds for the active cell font.
    Paint.FixedFont->SetName(FixedFontName);
    Paint.FixedFont->SetStyle(TFontStyles{fsBold});
    Paint.FixedFont->OnChange = repaint;
    Paint.ActiveCellFont = std::make_unique<TFont>();
    // The name is set only while designing; at run time this font keeps the one TFont starts with.
    if (designing) Paint.ActiveCellFont->SetName(FixedFontName);
    Paint.ActiveCellFont->SetStyle(TFontStyles{fsBold});
    Paint.ActiveCellFont->OnChange = repaint;
    FLookupItems = std::make_unique<TStringList>();
    Paint.RowIndicator = std::make_unique<TBitmap>();
    Paint.BackGround = std::make_unique<TBackGround>(&Grid);
    FProgressAppearance = std::make_unique<TGridProgressAppearance>();
    FProgressAppearance->OnChange = repaint;
    FSyncGrid = std::make_unique<TSyncGrid>(&Grid);
    FBalloon = std::make_unique<TBalloonSettings>();
    // Balloon tips start and stop at once with Enable (not while designing).
    FBalloon->OnEnableChange = [this](TObject*) {
        // Switching on while designing takes the else branch, so BalloonDone must bear being
        // called when no BalloonInit came before. The lambda captures this, which relies on the
        // object staying in place; copying is deleted.
        if (FBalloon->Enable() && !FGrid.ComponentState().Contains(csDesigning)) FGrid.BalloonInit();
        else FGrid.BalloonDone();
    };
    Paint.ShowModified = std::make_unique<TShowModified>();
    Paint.ShowModified->OnChange = [told](TObject* Sender) { told->ShowModifiedChanged(Sender); };
    FOfficeHint = std::make_unique<TQuillHintInfo>();
    FFilterDropDown = std::make_unique<TFilterDropDown>();
    FFilterDropDown->OnChange = repaint;
}

// Defined here, where the included headers make the types held by unique_ptr complete.
TOwnedSettings::~TOwnedSettings() = default;

void TOwnedSettings::Assign(TQuillStringGrid& Source)
{
    TQuillStringGrid& g = FGrid;
    // The control look, balloon, floating footer, filter drop-down, size-while-typing and lookup
    // items are not copied here, nor is anything in FPaint.
    g.MouseActions().Assign(&Source.MouseActions());
    g.Navigation().Assign(&Source.Navigation());
    g.Grouping().Assign(&Source.Grouping());
    FSearchFooter->Assign(&Source.SearchFooter());
    FPrintSettings->Assign(&Source.PrintSettings());
    g.Filter().Assign(&Source.Filter());
    g.HTMLSettings().Assign(&Source.HTMLSettings());
    // Copies without firing OnChange, so BandsChanged is not called and a needed repaint has to
    // come from the caller.
    FBands->Assign(&Source.Bands());
    g.CellNode().Assign(&Source.CellNode());
    g.SortSettings().Assign(&Source.SortSettings());
    g.DragScrollOptions().Assign(&Source.DragScrollOptions());
    FDragDropSettings->Assign(&Source.DragDropSettings());
    FProgressAppearance->Assign(&Source.ProgressAppearance());
    g.ColumnSize().Assign(&Source.ColumnSize());
    // May fire OnGridChange, and keeps the present partner if the source is coupled to this very
    // grid.
    FSyncGrid->Assign(&Source.SyncGrid());
    g.FocusHelper().Assign(&Source.FocusHelper());
    FOfficeHint->Assign(&Source.OfficeHint());
}

void TOwnedSettings::Rescale(int M, int D)
{
    // Equal values would change nothing, and a zero D would divide by zero below.
    if (FGrid.ComponentState().Contains(csDesigning) || M == D || D == 0) return;
    // The product is formed in double, so it cannot overflow int, and lround rounds halves away
    // from zero: size 8 at 120 / 96 gives 10, size 10 at 125 / 100 gives 12.5 and so 13.
    const auto scaled = [M, D](int Size) { return static_cast<int>(std::lround(static_cast<double>(Size) * M / D)); };
    FPaint.FixedFont->SetSize(scaled(FPaint.FixedFont->Size()));
    FPaint.ActiveCellFont->SetSize(scaled(FPaint.ActiveCellFont->Size()));
}

} // namespace grid
