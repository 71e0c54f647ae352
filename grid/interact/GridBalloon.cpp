// Balloon tips of the grid's cells: the content of a cell's balloon, the
// window that shows it, and the timing of showing, moving on and hiding.
#include "grid/interact/GridBalloon.h"
#include "grid/model/CellGraphicObjects.h"
#include "grid/model/BehaviourSettings.h"

#include <algorithm>

#include "grid/interact/PointerController.h"
#include "grid/interact/PointerOwner.h"
#include "platform/ui/LayeredWindows.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/paint/RichText.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Timer.h"
#include "render/HTMLUtils.h"

namespace grid {

namespace {

// Shows a balloon tip for the cell under a resting pointer. TPointerController passes pointer
// positions to TGridBalloon, whose single timer first waits to show the balloon and then to hide
// it. When it falls due, Show gathers the content with CellBalloonContent, gives it to
// TBalloonWindow, and has it measured before the window opens. FLastPos holds the cell whose
// balloon was opened last, which keeps it from opening again there, and FReshow selects the
// shorter wait when moving on from a visible balloon.
constexpr size_t MaxText = 2048;
constexpr size_t MaxTitle = 100;
// The whole balloon's limit, padding included: with 4 on each side, 292 is left for the text.
constexpr int MaxWidth = 300;
// The delays used where the settings leave them at -1.
constexpr int DefaultInitialDelay = 500;
constexpr int DefaultReshowDelay = 100;
constexpr int DefaultAutoHideDelay = 5000;
// The balloon shows this far below the pointer.
constexpr int BelowPointer = 20;
constexpr int IconSide = 16;
constexpr int Padding = 4;

std::string Shortened(std::string Text, size_t Limit)
{
    if (Text.size() <= Limit) return Text;
    // The dots count towards the limit: a title of 150 cut to 100 keeps 97 and gains three dots.
    // Limit must be at least 3, or the subtraction would wrap around.
    Text.resize(Limit - 3);
    Text.append(3, '.');
    return Text;
}

// Joins the text of the runs. When reading fails, what was gathered is dropped and the text comes
// back with its markup.
std::string RichPlainText(const std::string& Text)
{
    try {
        std::string plain;
        for (const TRichRun& run : ReadRichText(Text)) plain += run.Text;
        return plain;
    } catch (const EReadError&) {
        return Text;
    }
}

// Cells holding markup or encoded wide text are turned into plain text from their raw content;
// others go through GetCellEx instead.
std::string CellPlainText(const TPointerRoles& Grid, int RealCol, int ARow)
{
    const std::string& raw = Grid.Base.GetGridCell(RealCol, ARow);
    switch (ClassifyCellText(raw, true)) {
    case ctkHTML: return StripHTMLMarkup(raw);
    case ctkRTF: return RichPlainText(raw);
    case ctkWide: return rtl::Utf16ToUtf8(DecodeWideCellText(raw));
    default:
        return Grid.Base.GetCellEx(RealCol, ARow);
    }
}

TColor IconColor(int Icon) { return Icon == 2 ? static_cast<TColor>(0x00A5FF) : Icon == 3 ? clRed : clBlue; }
const char* IconMark(int Icon) { return Icon == 2 ? "!" : Icon == 3 ? "x" : "i"; }

} // namespace

// Builds the content in steps: the cell's own text, then a balloon set on that cell, which
// replaces title, text and icon together, then the event. A position outside the cells yields
// empty content, and neither the balloons nor the event are asked.
TBalloonContent CellBalloonContent(const TPointerRoles& Grid, TGridCoord Cell)
{
    TBalloonContent content;
    const bool onCell =
        Cell.X >= 0 && Cell.Y >= 0 && Cell.X < Grid.Layout.ColCount() && Cell.Y < Grid.Layout.RowCount();
    const int col = onCell ? Grid.Layout.RealColIndex(Cell.X) : -1;
    if (onCell) {
        std::string text = CellPlainText(Grid, col, Cell.Y);
        std::replace(text.begin(), text.end(), '\t', ' ');
        // Leading line breaks go: "\r\nTotal" becomes "Total". For a text of nothing else the
        // search returns npos, and std::min turns that into the full length, leaving it empty.
        text.erase(0, std::min(text.size(), text.find_first_not_of("\r\n\t")));
        content.Text = Shortened(std::move(text), MaxText);
        // A balloon added to the cell says what it shows.
        std::string title, balloonText;
        TBalloonIcon icon = biNone;
        if (Grid.Graphics.IsBalloon(col, Cell.Y, title, balloonText, icon)) {
            content.Title = std::move(title);
            content.Text = std::move(balloonText);
            content.Icon = static_cast<int>(icon);
        }
    }
    if (onCell) Grid.HintEvents.RaiseCellBalloon(col, Cell.Y, content.Title, content.Text, content.Icon);
    // Cut after the event, so the limit holds wherever the title came from.
    content.Title = Shortened(std::move(content.Title), MaxTitle);
    return content;
}

TBalloonWindow::TBalloonWindow(TComponent* AOwner) : THintWindow(AOwner) {}

void TBalloonWindow::SetContent(const TBalloonContent& Content)
{
    FContent = Content;
    Invalidate();
}

// Measures and draws with the same steps, so that the size worked out beforehand matches what
// Paint puts there. Without Draw nothing is painted, but the icon's room still counts.
TSize TBalloonWindow::Layout(TCanvas& ACanvas, const TRect& R, bool Draw)
{
    ACanvas.Font()->Assign(&Font());
    const bool icon = FContent.Icon >= 1 && FContent.Icon <= 3;
    const int titleLeft = R.Left + (icon ? IconSide + Padding : 0);
    if (Draw && icon) {
        const TRect box{R.Left, R.Top, R.Left + IconSide, R.Top + IconSide};
        ACanvas.Brush()->SetStyle(bsSolid);
        ACanvas.Brush()->SetColor(IconColor(FContent.Icon));
        ACanvas.Pen()->SetColor(IconColor(FContent.Icon));
        ACanvas.Ellipse(box);
        ACanvas.Font()->SetColor(clWhite);
        ACanvas.Brush()->SetStyle(bsClear);
        TRect mark = box;
        std::string text = IconMark(FContent.Icon);
        ACanvas.TextRect(mark, text, {tfCenter, tfVerticalCenter, tfSingleLine, tfNoPrefix});
        // Puts back the text colour that the white mark changed.
        ACanvas.Font()->Assign(&Font());
    }
    ACanvas.Brush()->SetStyle(bsClear);
    ACanvas.Font()->SetStyle(TFontStyles{fsBold});
    // Starts with no height; the tfCalcRect call stretches it to fit the wrapped title, and the
    // drawing call then uses that rectangle. The minimum width of 1 keeps it from being reversed
    // in a very narrow space.
    TRect title{titleLeft, R.Top, std::max(titleLeft + 1, R.Right), R.Top};
    std::string titleText = FContent.Title;
    ACanvas.TextRect(title, titleText, {tfCalcRect, tfLeft, tfWordBreak, tfNoPrefix});
    if (Draw) ACanvas.TextRect(title, titleText, {tfLeft, tfWordBreak, tfNoPrefix});
    ACanvas.Font()->SetStyle(TFontStyles{});
    // The text starts below the taller of title and icon: from a top of 4, a title ending at 17
    // and an icon ending at 20 put it at 24.
    const int textTop = std::max(title.Bottom, R.Top + (icon ? IconSide : 0)) + Padding;
    TRect body{R.Left, textTop, std::max(R.Left + 1, R.Right), textTop};
    std::string text = FContent.Text;
    ACanvas.TextRect(body, text, {tfCalcRect, tfLeft, tfWordBreak, tfNoPrefix});
    if (Draw) ACanvas.TextRect(body, text, {tfLeft, tfWordBreak, tfNoPrefix});
    return {std::max(title.Right, body.Right) - R.Left, body.Bottom - R.Top};
}

// Measures FContent and ignores the text passed in, so SetContent must come first. A small bitmap
// lends its canvas, so no window is needed yet.
TRect TBalloonWindow::CalcHintRect(int MaxWidth, const std::string&)
{
    TBitmap probe(1, 1);
    const TSize size = Layout(*probe.Canvas(), {0, 0, MaxWidth - 2 * Padding, 0}, false);
    return {0, 0, size.cx + 2 * Padding, size.cy + 2 * Padding};
}

void TBalloonWindow::Paint()
{
    TCanvas* c = Canvas();
    const TRect r = ClientRect();
    c->Brush()->SetColor(Color());
    c->Pen()->SetColor(clBlack);
    c->Rectangle(r);
    // Insets by the same padding that CalcHintRect added around the measured content.
    Layout(*c, {r.Left + Padding, r.Top + Padding, r.Right - Padding, r.Bottom - Padding}, true);
}

TGridBalloon::TGridBalloon(const TPointerRoles& Grid, const TBalloonSettings& Settings)
    : FGrid(Grid), FSettings(Settings)
{
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](TObject*) { TimerDue(); };
}

TGridBalloon::~TGridBalloon() = default;

TBalloonWindow* TGridBalloon::Shown() const noexcept
{
    return FWindow && FWindow->Visible() ? FWindow.get() : nullptr;
}

// Switching the timer off and on starts the count afresh. A delay of -1 takes the default, and 0
// or any other negative value becomes 1.
void TGridBalloon::Wait(int Delay, int Default)
{
    FTimer->SetEnabled(false);
    FTimer->SetInterval(static_cast<unsigned>(std::max(1, Delay == -1 ? Default : Delay)));
    FTimer->SetEnabled(true);
}

// While no balloon has been opened, each move restarts the wait, so the pointer has to rest.
// Within the cell of the last balloon nothing is restarted, which leaves its hide timer running.
void TGridBalloon::PointerAt(TPoint At)
{
    FPointerAt = At;
    const TGridCoord cell = FGrid.Layout.CellAt(At.X, At.Y);
    if (FLastPos.X >= 0 && cell == FLastPos) return;
    // Another cell: the balloon there shows once the pointer rests.
    const bool wasShown = Shown() != nullptr;
    if (FLastPos.X >= 0) {
        FLastPos = {-1, -1};
        if (FWindow) FWindow->ReleaseHandle();
        // Leaving a cell while its balloon is up makes the next wait the reshow delay, 100 by
        // default; if it had already timed out, the initial delay of 500 applies.
        FReshow = wasShown;
    }
    const TBalloonSettings& settings = FSettings;
    if (FReshow) Wait(settings.ReshowDelay(), DefaultReshowDelay);
    else Wait(settings.InitialDelay(), DefaultInitialDelay);
}

// Forgetting the cell as well lets its balloon come back on a later move, after the full initial
// delay.
void TGridBalloon::Close()
{
    FTimer->SetEnabled(false);
    FLastPos = {-1, -1};
    FReshow = false;
    if (FWindow) FWindow->ReleaseHandle();
}

// One timer serves both waits: a balloon on view means its time is up, otherwise the pointer has
// rested long enough. It is stopped first, so each wait fires once.
void TGridBalloon::TimerDue()
{
    FTimer->SetEnabled(false);
    if (Shown()) {
        // The balloon was up for its time; it comes back only on another cell.
        FWindow->ReleaseHandle();
        FReshow = false;
        return;
    }
    Show();
}

void TGridBalloon::Show()
{
    const TGridCoord cell = FGrid.Layout.CellAt(FPointerAt.X, FPointerAt.Y);
    const TBalloonContent content = CellBalloonContent(FGrid, cell);
    // A title alone opens no balloon. FLastPos stays unset here, so the next move in this cell
    // starts a new wait.
    if (cell.X < 0 || cell.Y < 0 || content.Text.empty()) return;
    FLastPos = cell;
    if (!FWindow) FWindow = std::make_unique<TBalloonWindow>(nullptr);
    const TBalloonSettings& settings = FSettings;
    FWindow->SetColor(settings.BackgroundColor() != clNone ? settings.BackgroundColor() : clInfoBk);
    FWindow->Font().SetColor(settings.TextColor() != clNone ? settings.TextColor() : clInfoText);
    // The font and content have to be in place before CalcHintRect measures them.
    FWindow->SetContent(content);
    TRect r = FWindow->CalcHintRect(MaxWidth, content.Text);
    // The measured rectangle starts at 0, 0, so shifting it by the screen point puts its top left
    // corner just below the pointer.
    const TPoint at = FGrid.Focus.ClientToScreen({FPointerAt.X, FPointerAt.Y + BelowPointer});
    OffsetRect(r, at.X, at.Y);
    FWindow->ActivateHint(r, content.Text);
    // Translucent where the display composes windows; opaque elsewhere.
    if (settings.Transparency() != 0)
        (void)SetLayeredWindowAttributes(FWindow->Handle(), 0, static_cast<std::uint8_t>(255 - settings.Transparency()),
                                         LWA_ALPHA);
    // Starts the same timer again, this time to hide the balloon.
    Wait(settings.AutoHideDelay(), DefaultAutoHideDelay);
}

// A second call changes nothing, so a balloon on view and its timer survive it.
void TPointerController::BalloonInit()
{
    if (FBalloonTip) return;
    FBalloonTip = std::make_unique<TGridBalloon>(Owner, Prefs().Balloon);
    Prefs().Balloon.SetInitialized(true);
}

// Destroying the tip takes its timer and window along, so a pending wait cannot open a balloon
// afterwards.
void TPointerController::BalloonDone()
{
    FBalloonTip.reset();
    Prefs().Balloon.SetInitialized(false);
}

THintWindow* TPointerController::BalloonWindow() const noexcept { return FBalloonTip ? FBalloonTip->Shown() : nullptr; }

// Pointer moves pass without effect until BalloonInit has run, and again after BalloonDone.
void TPointerController::BalloonAt(TPoint At)
{
    if (FBalloonTip) FBalloonTip->PointerAt(At);
}

void TPointerController::CloseBalloon()
{
    if (FBalloonTip) FBalloonTip->Close();
}

} // namespace grid
