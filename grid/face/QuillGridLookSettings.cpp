// The grid's look properties: each reads or writes the painter's settings,
// and a change that shows repaints the grid.
#include "grid/QuillGrid.h"

#include <algorithm>

#include "grid/interact/HTMLHintWindow.h"
#include "grid/paint/GridLookPresets.h"
#include "grid/paint/GridPainter.h"

namespace {

// Stores Value and repaints the whole grid.
template <typename T>
void SetAndRepaint(TQuillStringGrid& Grid, T& Field, T Value)
{
    // Field is a reference into the painter's settings, so it must be written before the repaint
    // is requested. Invalidate() may still drop the request, as it does while SetEditOptions()
    // runs or when the grid has no parent.
    Field = Value;
    Grid.Invalidate();
}

// Stores Value and repaints the whole grid only when Value differs.
template <typename T>
void ChangeAndRepaint(TQuillStringGrid& Grid, T& Field, T Value)
{
    // Assigning the present value costs no repaint, which matters for setters that are called
    // often with the same value.
    if (Value == Field) return;
    SetAndRepaint(Grid, Field, Value);
}

} // namespace

// The look values live in the painter's settings, not in the grid, so the painter must exist
// before a look property is read or written.
TGridLook TQuillStringGrid::Look() const noexcept { return FPainter->Settings().Look; }

void TQuillStringGrid::SetLook(TGridLook Value)
{
    // Choosing the current look again does not run its preset. Loaded() therefore calls
    // ApplyLookPreset() directly when it needs the preset for a look that is already stored.
    if (Value == Look()) return;
    // Stored before the preset runs, so code that asks for Look() during the preset gets the new
    // one.
    FPainter->Settings().Look = Value;
    ApplyLookPreset(Value);
}

TQuillGridStyle TQuillStringGrid::Style() const noexcept { return FPainter->Settings().Style; }

void TQuillStringGrid::ApplyLookPreset(TGridLook Value)
{
    // The preset object is a temporary built on the grid and the painter's settings. It lives for
    // this one call, so anything that must last has to be written to one of those two.
    grid::TLookPresets(*this, FPainter->Settings()).ApplyLook(Value);
}
void TQuillStringGrid::SetStyle(TQuillGridStyle AStyle)
{
    // Unlike SetLook, this does not compare with the current style, so setting the same style
    // twice applies it twice.
    grid::TLookPresets(*this, FPainter->Settings()).ApplyStyle(AStyle);
}
void TQuillStringGrid::SetComponentStyle(TQuillGridStyle AStyle)
{
    grid::TLookPresets(*this, FPainter->Settings()).ApplyComponentStyle(AStyle);
}
void TQuillStringGrid::AdaptToOfficeTheme(TOfficeTheme Theme)
{
    grid::TLookPresets(*this, FPainter->Settings()).AdaptToOfficeTheme(Theme);
}
void TQuillStringGrid::SetColorTones(const TColorTones& ATones)
{
    grid::TLookPresets(*this, FPainter->Settings()).ApplyColorTones(ATones);
}
void TQuillStringGrid::SetTheme(TXPColorScheme Scheme)
{
    grid::TLookPresets(*this, FPainter->Settings()).ApplyColorScheme(Scheme);
}
void TQuillStringGrid::SetSortHeaderColors(const grid::TCellGradient& Colors)
{
    grid::TLookPresets(*this, FPainter->Settings()).SetSortHeaderColors(Colors);
}

// The drop-down editors are the grid's children that take a component style.
void TQuillStringGrid::PropagateComponentStyle(TQORStyle AStyle)
{
    // Only direct children are visited, and the cast skips those that do not implement IQORStyle.
    // A control nested inside another child has to be styled by that child.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* styled = dynamic_cast<IQORStyle*>(Controls(i))) styled->SetComponentStyle(AStyle);
}

const TColorTones& TQuillStringGrid::ColorTones() const noexcept { return FPainter->Settings().ColorTones; }
const grid::TGridLookColors& TQuillStringGrid::LookColors() const noexcept { return FPainter->Settings().Colors; }
// Hands out the live colours. Writing through this reference changes what the painter reads but
// requests no repaint, so the caller must call Invalidate() or go through a setter that does.
grid::TGridLookColors& TQuillStringGrid::LookColors() noexcept { return FPainter->Settings().Colors; }

bool TQuillStringGrid::Flat() const noexcept { return FPainter->Settings().Flat; }
// Repaints even when the value is unchanged, as do the other setters built on SetAndRepaint.
void TQuillStringGrid::SetFlat(bool Value) { SetAndRepaint(*this, FPainter->Settings().Flat, Value); }
TColor TQuillStringGrid::BorderColor() const noexcept { return FPainter->Settings().BorderColor; }
void TQuillStringGrid::SetBorderColor(TColor Value) { SetAndRepaint(*this, FPainter->Settings().BorderColor, Value); }

TColor TQuillStringGrid::SelectionColor() const noexcept { return FPainter->Settings().SelectionColor; }
void TQuillStringGrid::SetSelectionColor(TColor Value)
{
    ChangeAndRepaint(*this, FPainter->Settings().SelectionColor, Value);
}
TColor TQuillStringGrid::SelectionTextColor() const noexcept { return FPainter->Settings().SelectionTextColor; }
void TQuillStringGrid::SetSelectionTextColor(TColor Value)
{
    ChangeAndRepaint(*this, FPainter->Settings().SelectionTextColor, Value);
}
bool TQuillStringGrid::SelectionColorMixer() const noexcept { return FPainter->Settings().SelectionColorMixer; }
void TQuillStringGrid::SetSelectionColorMixer(bool Value)
{
    SetAndRepaint(*this, FPainter->Settings().SelectionColorMixer, Value);
}
int TQuillStringGrid::SelectionColorMixerFactor() const noexcept
{
    return FPainter->Settings().SelectionColorMixerFactor;
}
void TQuillStringGrid::SetSelectionColorMixerFactor(int Value)
{
    // Clamped before the comparison, so the stored factor stays within 0 to 100. Setting 150
    // stores 100, and setting 150 again compares 100 with 100 and repaints nothing; -5 becomes 0.
    ChangeAndRepaint(*this, FPainter->Settings().SelectionColorMixerFactor, std::clamp(Value, 0, 100));
}
TColor TQuillStringGrid::SelectionRectangleColor() const noexcept
{
    return FPainter->Settings().SelectionRectangleColor;
}
void TQuillStringGrid::SetSelectionRectangleColor(TColor Value)
{
    SetAndRepaint(*this, FPainter->Settings().SelectionRectangleColor, Value);
}
bool TQuillStringGrid::SelectionRTFKeep() const noexcept { return FPainter->Settings().SelectionRTFKeep; }
// Stored without a repaint, so cells already on screen stay as they are until something else
// repaints them.
void TQuillStringGrid::SetSelectionRTFKeep(bool Value) noexcept { FPainter->Settings().SelectionRTFKeep = Value; }
TColor TQuillStringGrid::SelectionColorTo() const noexcept { return LookColors().SelectionColorTo; }
void TQuillStringGrid::SetSelectionColorTo(TColor Value)
{
    // This colour belongs to the LookColors() group, while SelectionColor is a setting of its own.
    // Replacing the whole group changes this one and leaves SelectionColor as it was.
    SetAndRepaint(*this, LookColors().SelectionColorTo, Value);
}
TColor TQuillStringGrid::SelectionMirrorColor() const noexcept { return LookColors().SelectionMirrorColor; }
void TQuillStringGrid::SetSelectionMirrorColor(TColor Value)
{
    SetAndRepaint(*this, LookColors().SelectionMirrorColor, Value);
}
TColor TQuillStringGrid::SelectionMirrorColorTo() const noexcept { return LookColors().SelectionMirrorColorTo; }
void TQuillStringGrid::SetSelectionMirrorColorTo(TColor Value)
{
    SetAndRepaint(*this, LookColors().SelectionMirrorColorTo, Value);
}

TColor TQuillStringGrid::ActiveCellColor() const noexcept { return LookColors().ActiveCellColor; }
void TQuillStringGrid::SetActiveCellColor(TColor Value)
{
    // Stored whether or not ActiveCellShow() is on, so the colours and the switch can be set in
    // either order.
    ChangeAndRepaint(*this, LookColors().ActiveCellColor, Value);
}
TColor TQuillStringGrid::ActiveCellColorTo() const noexcept { return LookColors().ActiveCellColorTo; }
void TQuillStringGrid::SetActiveCellColorTo(TColor Value)
{
    ChangeAndRepaint(*this, LookColors().ActiveCellColorTo, Value);
}
bool TQuillStringGrid::ActiveCellShow() const noexcept { return FPainter->Settings().ActiveCellShow; }
void TQuillStringGrid::SetActiveCellShow(bool Value)
{
    SetAndRepaint(*this, FPainter->Settings().ActiveCellShow, Value);
}
bool TQuillStringGrid::HideFocusRect() const noexcept { return FPainter->Settings().HideFocusRect; }
void TQuillStringGrid::SetHideFocusRect(bool Value) { SetAndRepaint(*this, FPainter->Settings().HideFocusRect, Value); }
bool TQuillStringGrid::ShowColumnNumbers() const noexcept { return FPainter->Settings().ShowColNrs; }
THoverFixedCells TQuillStringGrid::HoverFixedCells() const noexcept { return FPainter->Settings().HoverFixedCells; }
void TQuillStringGrid::SetHoverFixedCells(THoverFixedCells Value)
{
    SetAndRepaint(*this, FPainter->Settings().HoverFixedCells, Value);
}
bool TQuillStringGrid::FitCellsInGrid() const noexcept { return FPainter->Settings().FitCellsInGrid; }
void TQuillStringGrid::SetFitCellsInGrid(bool Value) { SetAndRepaint(*this, FPainter->Settings().FitCellsInGrid, Value); }
bool TQuillStringGrid::IntegralHeight() const noexcept { return FPainter->Settings().IntegralHeight; }
void TQuillStringGrid::SetIntegralHeight(bool Value)
{
    // Must be stored before SetBounds() is called, so that the height is worked out under the new
    // setting.
    FPainter->Settings().IntegralHeight = Value;
    // Passing the current bounds again sends the height through the whole-row adjustment in
    // SetBounds(). Turning the setting off does not bring back an earlier height, because the
    // present Height() is what goes in.
    SetBounds(Left(), Top(), Width(), Height());
}

void TQuillStringGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Only the height is adjusted, and before the base class sees it. The adjustment is given the
    // default row height, not the heights of single rows. While updates are locked the requested
    // height goes through unchanged.
    if (!LockUpdate()) AHeight = FPainter->WholeRowsHeight(AHeight, DefaultRowHeight());
    TBaseGrid::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// The fixed cells' gradients of the modern looks.
TColor TQuillStringGrid::QORGradientFrom() const noexcept { return LookColors().Fixed.From; }
// The fixed cells have two gradients, From to To and MirrorFrom to MirrorTo. Each of the four
// setters repaints on its own, so bracket them with BeginUpdate() and EndUpdate() when setting
// several.
void TQuillStringGrid::SetQORGradientFrom(TColor Value) { SetAndRepaint(*this, LookColors().Fixed.From, Value); }
TColor TQuillStringGrid::QORGradientTo() const noexcept { return LookColors().Fixed.To; }
void TQuillStringGrid::SetQORGradientTo(TColor Value) { SetAndRepaint(*this, LookColors().Fixed.To, Value); }
TColor TQuillStringGrid::QORGradientMirrorFrom() const noexcept { return LookColors().Fixed.MirrorFrom; }
void TQuillStringGrid::SetQORGradientMirrorFrom(TColor Value)
{
    SetAndRepaint(*this, LookColors().Fixed.MirrorFrom, Value);
}
TColor TQuillStringGrid::QORGradientMirrorTo() const noexcept { return LookColors().Fixed.MirrorTo; }
void TQuillStringGrid::SetQORGradientMirrorTo(TColor Value)
{
    SetAndRepaint(*this, LookColors().Fixed.MirrorTo, Value);
}

// The hovered and pressed colours are plain stored values: they show the
// next time a fixed cell is hovered or pressed.
TColor TQuillStringGrid::QORGradientHoverFrom() const noexcept { return LookColors().Hover.From; }
// A cell that is already drawn hovered keeps its old colours until it is painted again, since no
// repaint is requested here.
void TQuillStringGrid::SetQORGradientHoverFrom(TColor Value) { LookColors().Hover.From = Value; }
TColor TQuillStringGrid::QORGradientHoverTo() const noexcept { return LookColors().Hover.To; }
void TQuillStringGrid::SetQORGradientHoverTo(TColor Value) { LookColors().Hover.To = Value; }
TColor TQuillStringGrid::QORGradientHoverMirrorFrom() const noexcept { return LookColors().Hover.MirrorFrom; }
void TQuillStringGrid::SetQORGradientHoverMirrorFrom(TColor Value) { LookColors().Hover.MirrorFrom = Value; }
TColor TQuillStringGrid::QORGradientHoverMirrorTo() const noexcept { return LookColors().Hover.MirrorTo; }
void TQuillStringGrid::SetQORGradientHoverMirrorTo(TColor Value) { LookColors().Hover.MirrorTo = Value; }
TColor TQuillStringGrid::QORGradientHoverBorder() const noexcept { return LookColors().Hover.Border; }
void TQuillStringGrid::SetQORGradientHoverBorder(TColor Value) { LookColors().Hover.Border = Value; }
TColor TQuillStringGrid::QORGradientDownFrom() const noexcept { return LookColors().Down.From; }
// The pressed colours are a separate set with the same fields as the hovered ones, so changing one
// set never carries over to the other.
void TQuillStringGrid::SetQORGradientDownFrom(TColor Value) { LookColors().Down.From = Value; }
TColor TQuillStringGrid::QORGradientDownTo() const noexcept { return LookColors().Down.To; }
void TQuillStringGrid::SetQORGradientDownTo(TColor Value) { LookColors().Down.To = Value; }
TColor TQuillStringGrid::QORGradientDownMirrorFrom() const noexcept { return LookColors().Down.MirrorFrom; }
void TQuillStringGrid::SetQORGradientDownMirrorFrom(TColor Value) { LookColors().Down.MirrorFrom = Value; }
TColor TQuillStringGrid::QORGradientDownMirrorTo() const noexcept { return LookColors().Down.MirrorTo; }
void TQuillStringGrid::SetQORGradientDownMirrorTo(TColor Value) { LookColors().Down.MirrorTo = Value; }
TColor TQuillStringGrid::QORGradientDownBorder() const noexcept { return LookColors().Down.Border; }
void TQuillStringGrid::SetQORGradientDownBorder(TColor Value) { LookColors().Down.Border = Value; }

// Texts and their room in the cells.
TColor TQuillStringGrid::URLColor() const noexcept { return FPainter->Settings().URLColor; }
void TQuillStringGrid::SetURLColor(TColor Value) { SetAndRepaint(*this, FPainter->Settings().URLColor, Value); }
bool TQuillStringGrid::AutoNumAlign() const noexcept { return FPainter->Settings().AutoNumAlign; }
void TQuillStringGrid::SetAutoNumAlign(bool Value) { SetAndRepaint(*this, FPainter->Settings().AutoNumAlign, Value); }
bool TQuillStringGrid::UseDisabledFont() const noexcept { return FPainter->Settings().UseDisabledFont; }
void TQuillStringGrid::SetUseDisabledFont(bool Value)
{
    // The switch and DisabledFontColor are stored apart, so turning this off and on again keeps
    // the chosen colour.
    SetAndRepaint(*this, FPainter->Settings().UseDisabledFont, Value);
}
TColor TQuillStringGrid::DisabledFontColor() const noexcept { return FPainter->Settings().DisabledFontColor; }
void TQuillStringGrid::SetDisabledFontColor(TColor Value)
{
    SetAndRepaint(*this, FPainter->Settings().DisabledFontColor, Value);
}
TAlignment TQuillStringGrid::DefaultAlignment() const noexcept { return FPainter->Settings().DefaultAlignment; }
void TQuillStringGrid::SetDefaultAlignment(TAlignment Value)
{
    // Repaints only on a real change, whereas SetVAlignment repaints each time it is called.
    ChangeAndRepaint(*this, FPainter->Settings().DefaultAlignment, Value);
}
TVAlignment TQuillStringGrid::VAlignment() const noexcept { return FPainter->Settings().VAlignment; }
void TQuillStringGrid::SetVAlignment(TVAlignment Value)
{
    SetAndRepaint(*this, FPainter->Settings().VAlignment, Value);
}
bool TQuillStringGrid::EnableHTML() const noexcept { return FPainter->Settings().EnableHTML; }
void TQuillStringGrid::SetEnableHTML(bool Value) { SetAndRepaint(*this, FPainter->Settings().EnableHTML, Value); }
bool TQuillStringGrid::EnhTextSize() const noexcept { return FPainter->Settings().EnhTextSize; }
void TQuillStringGrid::SetEnhTextSize(bool Value) { SetAndRepaint(*this, FPainter->Settings().EnhTextSize, Value); }
bool TQuillStringGrid::NoDefaultDraw() const noexcept { return FPainter->Settings().NoDefaultDraw; }
void TQuillStringGrid::SetNoDefaultDraw(bool Value) { SetAndRepaint(*this, FPainter->Settings().NoDefaultDraw, Value); }
bool TQuillStringGrid::NoImageAndText() const noexcept { return FPainter->Settings().NoImageAndText; }
void TQuillStringGrid::SetNoImageAndText(bool Value)
{
    SetAndRepaint(*this, FPainter->Settings().NoImageAndText, Value);
}
bool TQuillStringGrid::UseHTMLHints() const noexcept { return FPainter->Settings().UseHTMLHints; }
void TQuillStringGrid::SetUseHTMLHints(bool Value)
{
    // The flag alone does not change the hint window: HintWindowClass has to be set in step with
    // it. The cells are not repainted.
    FPainter->Settings().UseHTMLHints = Value;
    // Turning the setting off writes null, so a different class assigned to HintWindowClass
    // earlier is lost in both directions.
    HintWindowClass = Value ? &THTMLHintWindow::Create : nullptr;
}
TPoint TQuillStringGrid::XYOffset() const noexcept { return FPainter->Settings().XYOffset; }
// No repaint is requested, so after changing the offset of a visible grid the caller has to
// invalidate it. HorzTextMargin() and VertTextMargin() give the new margins at once.
void TQuillStringGrid::SetXYOffset(TPoint Value) noexcept { FPainter->Settings().XYOffset = Value; }
bool TQuillStringGrid::XYOffsetTopLeftOnly() const noexcept { return FPainter->Settings().XYOffsetTopLeftOnly; }
void TQuillStringGrid::SetXYOffsetTopLeftOnly(bool Value) noexcept { FPainter->Settings().XYOffsetTopLeftOnly = Value; }
int TQuillStringGrid::HorzTextMargin() const noexcept
{
    const grid::TPaintSettings& s = FPainter->Settings();
    // The offset counts once when it applies to the top left only, otherwise on both sides: an X
    // of 2 gives a margin of 2 or of 4.
    return s.XYOffsetTopLeftOnly ? s.XYOffset.X : 2 * s.XYOffset.X;
}
int TQuillStringGrid::VertTextMargin() const noexcept
{
    const grid::TPaintSettings& s = FPainter->Settings();
    // The same rule for the height: a Y of 3 gives 3 with the top-left setting and 6 without it.
    return s.XYOffsetTopLeftOnly ? s.XYOffset.Y : 2 * s.XYOffset.Y;
}

// What the cells are painted with: the fonts, pictures and settings objects
// the painter's settings hold.
TFont& TQuillStringGrid::FixedFont() noexcept { return *FPainter->Settings().FixedFont; }
// These accessors dereference the pointer held in the settings, so the object must be there. They
// return the live object, and a change made through the reference passes through no setter of the
// grid.
TFont& TQuillStringGrid::ActiveCellFont() noexcept { return *FPainter->Settings().ActiveCellFont; }
TBitmap& TQuillStringGrid::RowIndicator() noexcept { return *FPainter->Settings().RowIndicator; }
TBackGround& TQuillStringGrid::BackGround() noexcept { return *FPainter->Settings().BackGround; }
TShowModified& TQuillStringGrid::ShowModified() noexcept { return *FPainter->Settings().ShowModified; }
THTMLPictureCache& TQuillStringGrid::ImageCache() noexcept { return *FPainter->Settings().ImageCache; }
// Unlike the objects above this may be null, so callers have to test it, as AddImageIdx and
// AddDataImage do.
TImageList* TQuillStringGrid::GridImages() const noexcept { return FPainter->Settings().GridImages; }
void TQuillStringGrid::SetGridImages(TImageList* Value)
{
    // Graphics already in cells are left as they are; they keep their indexes, which now refer to
    // the new list. Null is accepted, and from then on no single or data image can be added.
    FPainter->Settings().GridImages = Value;
    Invalidate();
}
