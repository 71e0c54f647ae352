/*
 * Draws an analogue watch and lets the user set its time with the mouse or keyboard. Painting
 * keeps the background, marks, numbers and AM/PM box in a cached bitmap and draws the hands onto a
 * copy; an appearance change drops the cache. The time shown is the stored one or, in automatic
 * mode, the system clock plus an offset. A new hour or minute either applies at once or becomes
 * the target of a timer-driven glide, whose steps return through the same setters with an internal
 * flag set. Each stored time also updates the AM/PM flag, which mouse input uses to choose the
 * half of the day.
 */
#include "controls/pickers/QuillWatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/PngImage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Timer.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/rtl/Numbers.h"
#include "render/QuillGDIP.h"

namespace controls {

namespace {

constexpr double Pi = 3.14159265358979323846;

ARGB WithAlpha(TColor Color, int Alpha)
{
    const ARGB c = ColorToOpaqueARGB(Color);
    return PackARGB(static_cast<std::uint8_t>(Alpha), ARGBRed(c), ARGBGreen(c), ARGBBlue(c));
}

// The point at distance R from the centre in the direction Degrees,
// clockwise from 12 o'clock.
TGPPointF Along(TPoint C, double R, double Degrees)
{
    // Screen Y grows downward, so the cosine is subtracted: 0 degrees gives the point R above the
    // centre, 90 the point R to its right. A negative R lands on the opposite side, which
    // DrawHands uses for the tails of the hands.
    const double a = Degrees * Pi / 180;
    return {static_cast<float>(C.X + R * std::sin(a)), static_cast<float>(C.Y - R * std::cos(a))};
}

// Four quarter arcs joined by straight edges.
void AddRoundRect(TGPGraphicsPath& Path, float L, float T, float W, float H, float Radius)
{
    // Angles run clockwise from the right-hand side, so the arc starting at 180 is the top left
    // corner. Each AddArc joins itself to the end of the previous one with a straight line, and
    // CloseFigure adds the left edge.
    const float d = 2 * Radius;
    Path.AddArc(L, T, d, d, 180, 90);
    Path.AddArc(L + W - d, T, d, d, 270, 90);
    Path.AddArc(L + W - d, T + H - d, d, d, 0, 90);
    Path.AddArc(L, T + H - d, d, d, 90, 90);
    Path.CloseFigure();
}

} // namespace

// Subtracting the floor drops the date and leaves a fraction of a day in [0, 1), for negative
// values too: 1.75 and -0.25 both give 0.75, which is 18:00.
TTimeParts TimePartsOf(TDateTime Time)
{
    TTimeParts p;
    DecodeTime(Time - std::floor(Time), p.Hour, p.Minute, p.Second, p.MSec);
    return p;
}

// ---- Appearance

TWatchAppearance::TWatchAppearance()
    : FHourFont(std::make_unique<TFont>()), FAMPMFont(std::make_unique<TFont>()), FPicture(std::make_unique<TPicture>())
{
    // The defaults go in before the picture's handler is attached, so building the object reports
    // no change.
    SetDefaults();
    FPicture->OnChange = [this](TObject*) { Changed(); };
}

// Detached first, so that nothing the picture raises while it is destroyed calls back into this
// object.
TWatchAppearance::~TWatchAppearance() { FPicture->OnChange = nullptr; }

// Every setter and the picture's handler report through here. FDefaulting holds the reports back
// while many fields are written, so the bulk writers send a single one at their end.
void TWatchAppearance::Changed()
{
    if (!FDefaulting && OnChange) OnChange(this);
}

void TWatchAppearance::SetDefaults()
{
    // Clearing the picture below can raise its OnChange while other fields are half set; the flag
    // swallows that, and the Changed call at the end reports the finished state.
    FDefaulting = true;
    FShape = wsCircle;
    // Zero sizes the face from the control's client area; see FaceRect.
    FSize = 0;
    FBackgroundColor = clWhite;
    // With clNone the gradient runs from the background colour to itself, which is a flat fill.
    FBackgroundColorTo = clNone;
    FBackgroundGradient = wgVertical;
    FBorderColor = clBlack;
    FBorderWidth = 4;
    FBorderStyle = wbLine;
    FHourColor = clBlack;
    // A zero length, here and for the minute marks, makes DrawTickMarks derive the mark from the
    // radius: a tenth of it for hours, a twentieth for minutes.
    FHourMarkLength = 0;
    FHourMarkWidth = 1;
    FHourMarkStyle = hmsLine;
    FMinuteColor = clGray;
    FMinuteMarkLength = 0;
    FMinuteMarkWidth = 1;
    FTickMarks = tmAll;
    FPointerStyle = psLine;
    FHourPointer = clBlack;
    FHourPointerShadow = clBtnShadow;
    FHourPointerSize = 4;
    FMinutePointer = clBlack;
    FMinutePointerShadow = clBtnShadow;
    FMinutePointerSize = 3;
    FSecondPointer = clRed;
    FSecondPointerShadow = clBtnShadow;
    FSecondPointerSize = 1;
    FCenterPointSize = 4;
    FCenterPointColor = clBlack;
    FCenterPointBorderColor = clNone;
    FCenterPointOuterBorderColor = clNone;
    FAMPMColor = clWhite;
    FAMPMBorderColor = clBlack;
    FAMPMFrame = apRect;
    FRounding = 5;
    TFont hour;
    hour.SetName("Tahoma");
    hour.SetSize(8);
    FHourFont->Assign(&hour);
    TFont ampm;
    ampm.SetName("Tahoma");
    ampm.SetSize(10);
    FAMPMFont->Assign(&ampm);
    FPicture->SetGraphic(nullptr);
    FDefaulting = false;
    Changed();
}

// The constructor hooks a change handler only to the picture, so the font setters have to report
// the change themselves.
void TWatchAppearance::SetHourFont(const TFont& Value)
{
    FHourFont->Assign(&Value);
    Changed();
}

void TWatchAppearance::SetAMPMFont(const TFont& Value)
{
    FAMPMFont->Assign(&Value);
    Changed();
}

void TWatchAppearance::SetPicture(const TPicture& Value)
{
    FPicture->Assign(&Value);
    Changed();
}

void TWatchAppearance::Assign(const TPersistent* Source)
{
    // The cast gives null for a null source as well as for another class; both go to the base
    // class. OnChange is not copied, so the target keeps its own listener.
    const auto* s = dynamic_cast<const TWatchAppearance*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // Holds back the reports raised by the picture's Assign until every field is copied.
    FDefaulting = true;
    FShape = s->FShape;
    FSize = s->FSize;
    FBackgroundColor = s->FBackgroundColor;
    FBackgroundColorTo = s->FBackgroundColorTo;
    FBackgroundGradient = s->FBackgroundGradient;
    FBorderColor = s->FBorderColor;
    FBorderWidth = s->FBorderWidth;
    FBorderStyle = s->FBorderStyle;
    FHourColor = s->FHourColor;
    FHourMarkLength = s->FHourMarkLength;
    FHourMarkWidth = s->FHourMarkWidth;
    FHourMarkStyle = s->FHourMarkStyle;
    FMinuteColor = s->FMinuteColor;
    FMinuteMarkLength = s->FMinuteMarkLength;
    FMinuteMarkWidth = s->FMinuteMarkWidth;
    FTickMarks = s->FTickMarks;
    FPointerStyle = s->FPointerStyle;
    FHourPointer = s->FHourPointer;
    FHourPointerShadow = s->FHourPointerShadow;
    FHourPointerSize = s->FHourPointerSize;
    FMinutePointer = s->FMinutePointer;
    FMinutePointerShadow = s->FMinutePointerShadow;
    FMinutePointerSize = s->FMinutePointerSize;
    FSecondPointer = s->FSecondPointer;
    FSecondPointerShadow = s->FSecondPointerShadow;
    FSecondPointerSize = s->FSecondPointerSize;
    FCenterPointSize = s->FCenterPointSize;
    FCenterPointColor = s->FCenterPointColor;
    FCenterPointBorderColor = s->FCenterPointBorderColor;
    FCenterPointOuterBorderColor = s->FCenterPointOuterBorderColor;
    FAMPMColor = s->FAMPMColor;
    FAMPMBorderColor = s->FAMPMBorderColor;
    FAMPMFrame = s->FAMPMFrame;
    FRounding = s->FRounding;
    FHourFont->Assign(s->FHourFont.get());
    FAMPMFont->Assign(s->FAMPMFont.get());
    FPicture->Assign(s->FPicture.get());
    FDefaulting = false;
    Changed();
}

// ---- Settings

void TWatchSettings::SetAuto(bool Value)
{
    if (Value == FAuto) return;
    FAuto = Value;
    Changed();
}

void TWatchSettings::SetTimeOffset(int Value)
{
    if (Value == FTimeOffset) return;
    FTimeOffset = Value;
    Changed();
}

void TWatchSettings::SetSecond(bool Value)
{
    if (Value == FSecond) return;
    FSecond = Value;
    Changed();
}

void TWatchSettings::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TWatchSettings*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FSecond = s->FSecond;
    FTimeOffset = s->FTimeOffset;
    SetAuto(s->FAuto);
}

// ---- The watch

TQuillWatch::TQuillWatch(TComponent* AOwner)
    : TCustomControl(AOwner), FAppearance(std::make_unique<TWatchAppearance>()),
      FSettings(std::make_unique<TWatchSettings>()), FBKGCache(std::make_unique<TBitmap>())
{
    // The new control keeps its position and gets a 180 by 180 size.
    SetBounds(Left(), Top(), 180, 180);
    // Any appearance setting may affect the cached face, so the cache is dropped before the
    // repaint is requested.
    FAppearance->OnChange = [this](TObject*) {
        FCacheValid = false;
        Invalidate();
    };
    FSettings->OnChange = [this](TObject*) { SettingsChanged(); };
    // Both timers are owned by the watch through the constructor argument, so the destructor does
    // not delete them. This one runs only in automatic mode and refreshes the hands ten times a
    // second.
    FWatchTimer = new TTimer(this);
    FWatchTimer->SetInterval(100);
    FWatchTimer->SetEnabled(false);
    FWatchTimer->OnTimer = [this](TObject*) { RepaintHands(); };
    // Runs only while a hand glides: SetHour and SetMinute start it and AnimationStep stops it.
    FAnimationTimer = new TTimer(this);
    FAnimationTimer->SetInterval(1);
    FAnimationTimer->SetEnabled(false);
    FAnimationTimer->OnTimer = [this](TObject*) { AnimationStep(); };
}

// Both handlers capture this, so they are cut off before the members they belong to are destroyed.
TQuillWatch::~TQuillWatch()
{
    FAppearance->OnChange = nullptr;
    FSettings->OnChange = nullptr;
}

// AnimationStep divides the remaining distance by this factor, so it must not fall below 1; a
// factor of 1 reaches the target in one step.
void TQuillWatch::SetAnimationFactor(int Value) { FAnimationFactor = std::max(1, Value); }

// Sets the time without gliding and without raising OnChange, which only the hour and minute paths
// do.
void TQuillWatch::SetTime(TDateTime Value)
{
    if (Value == FTime) return;
    StoreTime(Value);
    RepaintHands();
}

void TQuillWatch::SetShowAMPM(bool Value)
{
    if (Value == FShowAMPM) return;
    FShowAMPM = Value;
    // The AM/PM box is part of the cached face, so a plain repaint would show the old state.
    FCacheValid = false;
    Invalidate();
}

void TQuillWatch::SetShowNumbers(bool Value)
{
    if (Value == FShowNumbers) return;
    FShowNumbers = Value;
    FCacheValid = false;
    Invalidate();
}

void TQuillWatch::SetStyle(TWatchStyle Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    // Resetting first gives each style the same base, so nothing of the previous style remains.
    // Appearance values set by hand are lost as well.
    FAppearance->SetDefaults();
    ApplyStyle(Value);
}

TDateTime TQuillWatch::DisplayTime() const
{
    // The offset is in minutes and a day has 1440 of them: an offset of 90 adds 0.0625 of a day,
    // an hour and a half.
    if (FSettings->Auto()) return Now() + FSettings->TimeOffset() / 1440.0;
    return FTime;
}

// Keeps the AM/PM flag in step with the stored hour. FInternalSet stops SetAM from playing the
// roll, which would block the caller for every time change that crosses noon or midnight. OnChange
// is left to the callers.
void TQuillWatch::StoreTime(TDateTime Value)
{
    if (Value == FTime) return;
    FTime = Value;
    FInternalSet = true;
    SetAM(TimePartsOf(Value).Hour < 12);
    FInternalSet = false;
}

void TQuillWatch::SettingsChanged()
{
    // The refresh timer follows the automatic mode; without it nothing would redraw the hands as
    // the clock advances.
    FWatchTimer->SetEnabled(FSettings->Auto());
    if (FSettings->Auto()) {
        FInternalSet = true;
        // FTime takes the clock without the offset, which DisplayTime adds. DrawHands sets the
        // AM/PM flag again from the time actually shown.
        FTime = Now();
        SetAM(TimePartsOf(FTime).Hour < 12);
        FInternalSet = false;
    }
    Invalidate();
}

void TQuillWatch::RepaintHands()
{
    // The face stays in its cache; the next paint draws only the hands anew.
    Invalidate();
}

bool TQuillWatch::MayAnimate() const
{
    // FInternalCall marks calls from the glide itself, from dragging and from the jumps: they must
    // apply their value at once. Were the glide's own steps allowed to animate, each would only
    // set a new target and the hand would never move.
    return FAnimation && !FInternalCall && !ComponentState().Contains(csLoading) &&
           !ComponentState().Contains(csDesigning);
}

// ---- Setting hour and minute

void TQuillWatch::ApplyHour(int Value)
{
    // Minutes, seconds and milliseconds are taken from the time on display, so only the hour
    // changes.
    const TTimeParts p = TimePartsOf(DisplayTime());
    StoreTime(EncodeTime(Value, p.Minute, p.Second, p.MSec));
    RepaintHands();
    // During a glide the passing hours stay silent and only the target raises OnChange: going from
    // 2 to 10 reports 10 once. Outside a glide every change is reported.
    if (!(FAnimating && Value != FCurrentHourTo) && OnChange) OnChange(this);
}

void TQuillWatch::SetHour(int Value)
{
    // An hour out of range is ignored, whereas SetMinute throws. Setting the hour already shown
    // does nothing, so it raises no OnChange.
    if (Value < 0 || Value > 23 || Value == TimePartsOf(DisplayTime()).Hour) return;
    if (MayAnimate()) {
        // Only the target is noted here; the time changes on the timer's ticks. One flag tells
        // which hand glides, so starting an hour glide takes over from a running minute glide and
        // leaves the minute where it has got to.
        FCurrentHourTo = Value;
        FHourAnimating = true;
        FAnimating = true;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    ApplyHour(Value);
}

void TQuillWatch::SetHourInternal(int Value)
{
    // The old value is restored rather than cleared, so a nested call leaves an outer internal
    // call marked as such.
    const bool was = FInternalCall;
    FInternalCall = true;
    SetHour(Value);
    FInternalCall = was;
}

void TQuillWatch::ApplyMinute(int Value)
{
    TTimeParts p = TimePartsOf(DisplayTime());
    FMinuteFrom = p.Minute;
    // A forward move through 12 o'clock carries into the next hour.
    if (Value == 0 && FMinuteFrom > 30) {
        // 10:45 set to minute 0 becomes 11:00 and 23:45 becomes 00:00, while 10:20 goes back to
        // 10:00. The gliding minute relies on this too, as it passes through here on its last
        // step.
        p.Hour = (p.Hour + 1) % 24;
        FMinuteFrom = 0;
    }
    StoreTime(EncodeTime(p.Hour, Value, p.Second, p.MSec));
    RepaintHands();
    // As in ApplyHour, the minutes passed on the way to a glide's target raise no OnChange.
    if (!(FAnimating && Value != FCurrentMinuteTo) && OnChange) OnChange(this);
}

void TQuillWatch::SetMinute(int Value)
{
    // The range is checked before anything is stored, so a bad value leaves the time and any
    // running glide as they were.
    if (Value >= 60 || Value < 0) throw Exception("Invalid time");
    const int current = TimePartsOf(DisplayTime()).Minute;
    if (Value == current) return;
    if (MayAnimate()) {
        FCurrentMinuteTo = Value;
        FHourAnimating = false;
        FMinuteFrom = current;
        FAnimating = true;
        FAnimationTimer->SetEnabled(true);
        return;
    }
    ApplyMinute(Value);
}

void TQuillWatch::SetMinuteInternal(int Value)
{
    const bool was = FInternalCall;
    FInternalCall = true;
    SetMinute(Value);
    FInternalCall = was;
}

// One tick of a glide: moves the chosen hand part of the way to its target through the internal
// setter, and stops the timer once it has arrived.
void TQuillWatch::AnimationStep()
{
    if (!FAnimation || ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning)) return;
    const TTimeParts p = TimePartsOf(DisplayTime());
    const int F = FAnimationFactor;
    if (FHourAnimating) {
        const int target = FCurrentHourTo;
        // The time may have reached the target by another route since the last tick; then there is
        // nothing to move or report.
        if (p.Hour == target) {
            FAnimationTimer->SetEnabled(false);
            FAnimating = false;
            return;
        }
        // The step shrinks with the distance left, so the hand slows down as it arrives. From 2 to
        // 10 with a factor of 4 the hours are 4, 6, 7, 8, 9, 10. The minimum of 1 keeps it moving,
        // and with a factor of at least 1 the step cannot pass the target.
        const int step = std::max(1, RoundToInt(std::abs(target - p.Hour) / static_cast<double>(F)));
        SetHourInternal(p.Hour < target ? p.Hour + step : p.Hour - step);
    } else {
        const int target = FCurrentMinuteTo;
        if (p.Minute == target) {
            FAnimationTimer->SetEnabled(false);
            FAnimating = false;
            return;
        }
        // Minute 0 is reached forwards from the second half of the hour: from 45 the distance is
        // 15, not 45.
        const bool wrapForward = target == 0 && p.Minute > 30;
        const int distance = wrapForward ? 60 - p.Minute : std::abs(target - p.Minute);
        const int step = std::max(1, RoundToInt(distance / static_cast<double>(F)));
        int next = p.Minute < target || wrapForward ? p.Minute + step : p.Minute - step;
        // The wrap lands exactly on 0 coming from a minute above 30, which is the case where
        // ApplyMinute carries into the next hour.
        if (next >= 60) next = 0;
        SetMinuteInternal(next);
    }
    if (!FAnimationTimer->Enabled()) return;
    // The time is read again because the step has changed it. Stopping on the arriving tick clears
    // FAnimating at once; left set, it would keep silencing OnChange for values other than the old
    // target.
    const TTimeParts now = TimePartsOf(DisplayTime());
    if ((FHourAnimating && now.Hour == FCurrentHourTo) || (!FHourAnimating && now.Minute == FCurrentMinuteTo)) {
        FAnimationTimer->SetEnabled(false);
        FAnimating = false;
    }
}

void TQuillWatch::SetAM(bool Value)
{
    if (Value == FAM) return;
    // The roll needs a visible box with a fill colour, since PaintRoll paints the moving text on
    // that colour. Changes that merely follow the time are excluded by FInternalSet.
    const bool roll = FAnimation && FShowAMPM && FAppearance->AMPMColor() != clNone && !FInternalSet;
    // The roll runs before the flag changes, so it still starts from the old text. This method
    // changes only the flag; the caller sets the hour.
    if (roll) RollAMPM(!Value);
    FAM = Value;
    FCacheValid = false;
    Invalidate();
}

void TQuillWatch::RollAMPM(bool ToPM)
{
    const TRect box = GetAMPMRect();
    // One pixel of frame is left out at the top and the bottom. A hidden box has no height, so the
    // roll is skipped and SetAM simply switches the text.
    const int h = box.Height() - 2;
    if (h <= 0 || !HandleAllocated() || !Visible()) return;
    // The box's interior shows an h-high window of "AM" above "PM", moving one
    // pixel per frame from the old text to the new one.
    for (int frame = 1; frame <= h; ++frame) {
        // With h at 14 the window's top goes from 1 to 14 towards PM and from 13 down to 0 towards
        // AM.
        FRollTop = ToPM ? frame : h - frame;
        FRolling = true;
        // The loop holds the calling thread, so no queued paint would be served meanwhile; Repaint
        // draws each frame at once. Fourteen frames take at least 140 ms.
        Repaint();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // From here on Paint draws the normal face again; SetAM requests that paint after setting the
    // flag.
    FRolling = false;
}

// ---- Geometry

TRect TQuillWatch::FaceRect() const
{
    const int W = ClientWidth(), H = ClientHeight();
    const int size = FAppearance->Size();
    // A fixed size is cut down to fit the control, while size 0 leaves 10 pixels free on each
    // side. A 180 by 180 client area gives a 160 pixel square from 10 to 170, with its centre at
    // 90 and a radius of 80.
    const int S = size > 0 ? std::min({size, W, H}) : std::min(W, H) - 20;
    const int left = (W - S) / 2, top = (H - S) / 2;
    return {left, top, left + S, top + S};
}

TPoint TQuillWatch::Center() const
{
    const TRect f = FaceRect();
    return {(f.Left + f.Right) / 2, (f.Top + f.Bottom) / 2};
}

int TQuillWatch::Radius() const { return FaceRect().Width() / 2; }

TRect TQuillWatch::GetAMPMRect()
{
    // An empty rectangle, so hit tests against it fail and its height is 0.
    if (!FShowAMPM) return {-1, -1, -1, -1};
    // The text can only be measured with its font selected, so this call changes the font of the
    // control's canvas.
    Canvas()->Font()->Assign(&FAppearance->AMPMFont());
    const TSize t = Canvas()->TextExtent("AM");
    const TPoint c = Center();
    const int left = c.X - (t.cx + 8) / 2;
    // The box sits below the centre by a third of what the text height leaves of the radius: with
    // a radius of 80 and a height of 16 that is 21 pixels.
    const int top = c.Y + RoundToInt((Radius() - t.cy) / 3.0);
    return {left, top, left + t.cx + 8, top + t.cy};
}

int TQuillWatch::MinuteFromPoint(int X, int Y) const
{
    const TPoint c = Center();
    // At least 1 each way, so that a point straight above or below the centre does not divide by
    // zero.
    const int dy = std::max(1, std::abs(c.Y - Y)), dx = std::max(1, std::abs(c.X - X));
    // The angle from the horizontal in minutes of 6 degrees, 0 to 15. Each quadrant then counts
    // from 3 or 9 o'clock: a point 100 right and 58 up is 30 degrees, e is 5, and the minute is 15
    // - 5 = 10.
    const int e = RoundToInt(std::atan(static_cast<double>(dy) / dx) * 180 / Pi / 6);
    int m;
    if (X >= c.X && Y >= c.Y) m = e + 15;
    else if (X <= c.X && Y >= c.Y) m = 45 - e;
    else if (X <= c.X && Y <= c.Y) m = 45 + e;
    else m = 15 - e;
    // Straight up falls in the upper left quadrant and gives 45 + 15 = 60, which is minute 0.
    return m < 0 || m > 59 ? 0 : m;
}

int TQuillWatch::HourFromPoint(int X, int Y) const
{
    // Rounds to the nearest hour mark: minute 58 gives 11.6 and so 12. A position on the dial fits
    // two hours of the day, so the current half decides: the mark at 2 is 2 in AM and 14 in PM.
    const int c = RoundToInt(MinuteFromPoint(X, Y) / 5.0);
    if (c == 0 || c == 12) return FAM ? 0 : 12;
    return FAM ? c : c + 12;
}

// ---- Painting

void TQuillWatch::Paint()
{
    if (FRolling) {
        PaintRoll();
        return;
    }
    PaintAll();
}

void TQuillWatch::PaintAll()
{
    const int W = ClientWidth(), H = ClientHeight();
    // Comparing the sizes catches a resized control, which does not clear FCacheValid here.
    if (!FCacheValid || FBKGCache->Width() != W || FBKGCache->Height() != H) {
        FBKGCache->SetSize(W, H);
        TCanvas& c = *FBKGCache->Canvas();
        c.Brush()->SetColor(Color());
        c.FillRect({0, 0, W, H});
        // The order matters: each layer is painted over the one before, with the AM/PM box on top.
        DrawBackground(c);
        DrawTickMarks(c);
        DrawNumbers(c);
        DrawAMPM(c);
        FCacheValid = true;
    }
    // The hands go onto a copy, as drawing them into the cache would leave their old positions
    // behind. The finished frame reaches the screen in one draw, which avoids flicker.
    TBitmap frame;
    frame.Assign(FBKGCache.get());
    DrawHands(*frame.Canvas());
    Canvas()->Draw(0, 0, &frame);
}

void TQuillWatch::PaintRoll()
{
    // The cached face still shows the old AM/PM text; the strip copied below covers it.
    TBitmap frame;
    frame.Assign(FBKGCache.get());
    TCanvas& c = *frame.Canvas();
    const TRect box = GetAMPMRect();
    const TRect inner{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1};
    const int h = inner.Height();
    TBitmap strip;
    strip.SetSize(inner.Width(), 2 * h);
    TCanvas& s = *strip.Canvas();
    s.Brush()->SetColor(FAppearance->AMPMColor());
    s.FillRect({0, 0, inner.Width(), 2 * h});
    s.Font()->Assign(&FAppearance->AMPMFont());
    s.Brush()->SetStyle(bsClear);
    s.TextOut((inner.Width() - s.TextWidth("AM")) / 2, 0, "AM");
    s.TextOut((inner.Width() - s.TextWidth("PM")) / 2, h, "PM");
    // The strip holds AM in its upper half and PM in its lower one. With h at 14 and FRollTop at 5
    // the window shows rows 5 to 18: the lower part of AM and the top of PM.
    c.CopyRect(inner, s, {0, FRollTop, inner.Width(), FRollTop + h});
    // Drawn after the strip, whose square corners can overlap a rounded frame. The hands come
    // last, as they lie above the box in the normal face too.
    DrawAMPMFrame(c, box);
    DrawHands(c);
    Canvas()->Draw(0, 0, &frame);
}

void TQuillWatch::DrawBackground(TCanvas& Canvas)
{
    const TWatchAppearance& a = *FAppearance;
    const int W = ClientWidth(), H = ClientHeight();
    const TPoint c = Center();
    const int R = Radius();
    TGPGraphics g(Canvas.Handle());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // Only the circle follows FaceRect; both rectangular shapes fill the whole client area.
    auto addShape = [&](TGPGraphicsPath& Path) {
        switch (a.Shape()) {
        case wsCircle: Path.AddEllipse(static_cast<float>(c.X - R), static_cast<float>(c.Y - R), 2.0f * R, 2.0f * R); break;
        case wsRect: Path.AddRectangle(NewGPRectF(0, 0, static_cast<float>(W), static_cast<float>(H))); break;
        case wsRoundRect: AddRoundRect(Path, 0, 0, static_cast<float>(W - 1), static_cast<float>(H - 1), 8); break;
        }
    };
    // A picture takes the place of the colour fill, but the border below is still drawn over it.
    const TGraphic* picture = a.Picture().Graphic();
    if (picture && !picture->Empty()) {
        // A PNG keeps its own size at the top left corner, while other pictures are stretched to
        // the client area.
        if (dynamic_cast<const TPngImage*>(picture)) Canvas.Draw(0, 0, picture);
        else if (const auto* bitmap = dynamic_cast<const TBitmap*>(picture)) {
            // The transparent colour, taken from the top left pixel, is set on a copy so that the
            // picture in the appearance stays as it is.
            TBitmap keyed;
            keyed.Assign(bitmap);
            keyed.SetTransparentColor(keyed.Canvas()->Pixels(0, 0));
            keyed.SetTransparent(true);
            Canvas.StretchDraw({0, 0, W, H}, &keyed);
        } else Canvas.StretchDraw({0, 0, W, H}, picture);
    } else {
        const TColor to = a.BackgroundColorTo() == clNone ? a.BackgroundColor() : a.BackgroundColorTo();
        TGPGraphicsPath path;
        addShape(path);
        if (a.BackgroundGradient() == wgRadial) {
            TGPPathGradientBrush brush(&path);
            brush.SetCenterColor(ColorToOpaqueARGB(a.BackgroundColor()));
            brush.SetCenterPoint(TGPPointF{static_cast<float>(c.X), static_cast<float>(c.Y)});
            ARGB surround = ColorToOpaqueARGB(to);
            // A variable because the count is passed by address and can be written back.
            int count = 1;
            brush.SetSurroundColors(&surround, count);
            g.FillPath(&brush, &path);
        } else {
            const LinearGradientMode mode = a.BackgroundGradient() == wgVertical ? LinearGradientModeVertical
                                            : a.BackgroundGradient() == wgDiagonalForward
                                                ? LinearGradientModeForwardDiagonal
                                                : LinearGradientModeBackwardDiagonal;
            // The gradient spans the client area, not the shape, so a circle smaller than the
            // control shows only the part of it that lies behind the circle.
            TGPLinearGradientBrush brush(NewGPRectF(0, 0, static_cast<float>(W), static_cast<float>(H)),
                                         ColorToOpaqueARGB(a.BackgroundColor()), ColorToOpaqueARGB(to), mode);
            g.FillPath(&brush, &path);
        }
    }
    if (a.BorderStyle() == wbNone || a.BorderWidth() < 1 || a.BorderColor() == clNone) return;
    // The pen is centred on the outline: a width of 4 reaches 2 pixels inwards, which is why the
    // marks and numbers take half the border width off the radius.
    TGPPen pen(ColorToOpaqueARGB(a.BorderColor()), static_cast<float>(a.BorderWidth()));
    switch (a.Shape()) {
    case wsCircle: g.DrawEllipse(&pen, static_cast<float>(c.X - R), static_cast<float>(c.Y - R), 2.0f * R, 2.0f * R); break;
    case wsRect: g.DrawRectangle(&pen, 0.0f, 0.0f, static_cast<float>(W - 1), static_cast<float>(H - 1)); break;
    case wsRoundRect: {
        TGPGraphicsPath outline;
        AddRoundRect(outline, 0, 0, static_cast<float>(W - 1), static_cast<float>(H - 1), 8);
        g.DrawPath(&pen, &outline);
        break;
    }
    }
}

void TQuillWatch::DrawTickMarks(TCanvas& Canvas)
{
    const TWatchAppearance& a = *FAppearance;
    if (a.TickMarks() == tmNone) return;
    TGPGraphics g(Canvas.Handle());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    const TPoint c = Center();
    // The marks end at the border's inner edge. With a radius of 80 and a border of 4 that is 78,
    // so by default hour marks start at 70.2 and minute marks at 74.1.
    const double rOut = Radius() - a.BorderWidth() / 2;
    const double rHour = a.HourMarkLength() != 0 ? rOut - a.HourMarkLength() : 0.9 * rOut;
    const double rMinute = a.MinuteMarkLength() != 0 ? rOut - a.MinuteMarkLength() : 0.95 * rOut;
    TGPPen hourPen(ColorToOpaqueARGB(a.HourColor()), static_cast<float>(a.HourMarkWidth()));
    TGPPen minutePen(ColorToOpaqueARGB(a.MinuteColor()), static_cast<float>(a.MinuteMarkWidth()));
    auto radial = [&](TGPPen& Pen, double From, double Degrees, float Dx, float Dy) {
        const TGPPointF p1 = Along(c, From, Degrees), p2 = Along(c, rOut, Degrees);
        g.DrawLine(&Pen, p1.X + Dx, p1.Y + Dy, p2.X + Dx, p2.Y + Dy);
    };
    // The four quarter marks appear in every mode but tmNone; the loops below skip the positions
    // already drawn.
    for (int q = 0; q < 4; ++q) {
        const double deg = q * 90;
        if (a.HourMarkStyle() == hmsQuartDblLine) {
            // 12 and 6 o'clock shift sideways, 3 and 9 o'clock up and down.
            const bool vertical = q % 2 == 0;
            radial(hourPen, rHour, deg, vertical ? -2.0f : 0, vertical ? 0 : -2.0f);
            radial(hourPen, rHour, deg, vertical ? 2.0f : 0, vertical ? 0 : 2.0f);
        } else radial(hourPen, rHour, deg, 0, 0);
    }
    if (a.TickMarks() == tmAll || a.TickMarks() == tmHours)
        for (int h = 0; h < 12; ++h)
            if (h % 3 != 0) radial(hourPen, rHour, h * 30, 0, 0);
    if (a.TickMarks() == tmAll)
        for (int m = 0; m < 60; ++m)
            if (m % 5 != 0) radial(minutePen, rMinute, m * 6, 0, 0);
}

void TQuillWatch::DrawNumbers(TCanvas& Canvas)
{
    const TWatchAppearance& a = *FAppearance;
    // The other modes draw no numbers even when ShowNumbers is on.
    if (!FShowNumbers || (a.TickMarks() != tmAll && a.TickMarks() != tmQuartHours)) return;
    const TPoint c = Center();
    const int R = Radius();
    const double Rp = R - a.BorderWidth() / 2;
    // With Rp at 78 and no mark length set, L is 8 + 2 = 10, r0 is 56, and the numbers centre on a
    // circle of radius 61, inside the hour marks.
    const int L = a.HourMarkLength() != 0 ? a.HourMarkLength() : RoundToInt(Rp - 0.9 * Rp) + 2;
    const double r0 = Rp - 2 * L - 2;
    Canvas.Font()->Assign(&a.HourFont());
    Canvas.Brush()->SetStyle(bsClear);
    for (int i = 1; i <= 12; ++i) {
        if (a.TickMarks() == tmQuartHours && i % 3 != 0) continue;
        const std::string text = std::to_string(i);
        const TSize t = Canvas.TextExtent(text);
        // 10 and 11 are drawn nearer the centre, by 20 and 15 percent of the text height.
        const int pull = i == 10 ? RoundToInt(0.2 * t.cy) : i == 11 ? RoundToInt(0.15 * t.cy) : 0;
        const double d = r0 - pull + L / 2;
        const int x = RoundToInt(std::sin(i * 30 * Pi / 180) * d) + c.X + 1;
        const int y = c.Y + 1 - RoundToInt(std::cos(i * 30 * Pi / 180) * d);
        const TRect box{x - L / 2, y - L / 2, x + L / 2, y + L / 2};
        // The box size cancels out: the text is centred on x - 1 and y - 1, which undoes the 1
        // added to both above.
        Canvas.TextOut(box.Right - box.Width() / 2 - t.cx / 2 - 1, box.Bottom - box.Height() / 2 - t.cy / 2 - 1, text);
    }
}

// Shared by the cached face and the roll, so the frame looks the same in both. The 1 taken off
// width and height keeps the line on the box's last pixel column and row.
void TQuillWatch::DrawAMPMFrame(TCanvas& Canvas, const TRect& Box)
{
    const TWatchAppearance& a = *FAppearance;
    if (a.AMPMBorderColor() == clNone) return;
    TGPGraphics g(Canvas.Handle());
    TGPPen pen(ColorToOpaqueARGB(a.AMPMBorderColor()));
    if (a.AMPMFrame() == apRect)
        g.DrawRectangle(&pen, static_cast<float>(Box.Left), static_cast<float>(Box.Top),
                        static_cast<float>(Box.Width() - 1), static_cast<float>(Box.Height() - 1));
    else {
        TGPGraphicsPath path;
        AddRoundRect(path, static_cast<float>(Box.Left), static_cast<float>(Box.Top),
                     static_cast<float>(Box.Width() - 1), static_cast<float>(Box.Height() - 1), 2.5f);
        g.DrawPath(&pen, &path);
    }
}

void TQuillWatch::DrawAMPM(TCanvas& Canvas)
{
    if (!FShowAMPM) return;
    const TWatchAppearance& a = *FAppearance;
    const TRect box = GetAMPMRect();
    if (a.AMPMColor() != clNone || a.AMPMBorderColor() != clNone) {
        TGPGraphics g(Canvas.Handle());
        if (a.AMPMColor() != clNone) {
            TGPSolidBrush fill(ColorToOpaqueARGB(a.AMPMColor()));
            if (a.AMPMFrame() == apRect)
                g.FillRectangle(&fill, NewGPRectF(static_cast<float>(box.Left), static_cast<float>(box.Top),
                                                  static_cast<float>(box.Width()), static_cast<float>(box.Height())));
            else {
                TGPGraphicsPath path;
                AddRoundRect(path, static_cast<float>(box.Left), static_cast<float>(box.Top),
                             static_cast<float>(box.Width() - 1), static_cast<float>(box.Height() - 1), 2.5f);
                g.FillPath(&fill, &path);
            }
        }
        DrawAMPMFrame(Canvas, box);
    }
    TGPGraphics g(Canvas.Handle());
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    std::unique_ptr<TGPFont> font = g.MakeFont(&a.AMPMFont());
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetHotkeyPrefix(HotkeyPrefixShow);
    // A disabled control shows the text in grey whatever the font's colour.
    TGPSolidBrush ink(ColorToOpaqueARGB(Enabled() ? a.AMPMFont().Color() : clGray));
    g.DrawString(FAM ? "AM" : "PM", -1, font.get(),
                 NewGPRectF(static_cast<float>(box.Left), static_cast<float>(box.Top), static_cast<float>(box.Width()),
                            static_cast<float>(box.Height())),
                 &format, &ink);
}

void TQuillWatch::DrawHands(TCanvas& Canvas)
{
    const TWatchAppearance& a = *FAppearance;
    const TTimeParts p = TimePartsOf(DisplayTime());
    if (FSettings->Auto()) {
        // In automatic mode no setter runs as time passes, so the flag is brought up to date here.
        // FInternalSet prevents a roll in the middle of painting. If the flag flips, SetAM drops
        // the cache and requests another paint, which shows the new text.
        FInternalSet = true;
        SetAM(p.Hour < 12);
        FInternalSet = false;
    }
    // The hour hand moves on with the minutes, half a degree for each: 4:30 is 120 + 15 = 135
    // degrees. The other two hands move in whole minutes and seconds.
    const double hourDeg = (p.Hour % 12) * 30 + p.Minute / 12.0 * 6, minuteDeg = p.Minute * 6.0, secondDeg = p.Second * 6.0;
    const TPoint c = Center();
    const double R = Radius();
    TGPGraphics g(Canvas.Handle());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    // Back is the length of the tail beyond the centre; Dx and Dy shift the whole line for
    // shadows.
    auto line = [&](ARGB Colour, float Width, double Back, double Reach, double Deg, float Dx, float Dy) {
        TGPPen pen(Colour, Width);
        const TGPPointF from = Along(c, -Back, Deg), to = Along(c, Reach, Deg);
        g.DrawLine(&pen, from.X + Dx, from.Y + Dy, to.X + Dx, to.Y + Dy);
    };
    auto pointer = [&](ARGB Colour, double Reach, double Deg, float Dx, float Dy) {
        // A four-cornered hand: tail, right side, tip, left side. With R at 80 the tail is 8
        // pixels long and the hand 8 pixels wide at the centre.
        TGPPointF pts[4] = {Along(c, -0.1 * R, Deg), Along(c, 0.05 * R, Deg + 90), Along(c, Reach, Deg),
                            Along(c, 0.05 * R, Deg - 90)};
        for (TGPPointF& q : pts) q = {q.X + Dx, q.Y + Dy};
        TGPSolidBrush brush(Colour);
        g.FillPolygon(&brush, pts, 4);
    };
    if (a.PointerStyle() == psLine) {
        // Each shadow is drawn before its own hand, so the hand covers it. The minute hand follows
        // the hour hand and lies on top where they cross.
        if (a.HourPointerShadow() != clNone)
            line(WithAlpha(a.HourPointerShadow(), 80), static_cast<float>(a.HourPointerSize()), 0.1 * R, 0.46 * R,
                 hourDeg, -1, 3);
        line(ColorToOpaqueARGB(a.HourPointer()), static_cast<float>(a.HourPointerSize()), 0.1 * R, 0.5 * R, hourDeg, 0, 0);
        if (a.MinutePointerShadow() != clNone)
            line(WithAlpha(a.MinutePointerShadow(), 80), static_cast<float>(a.MinutePointerSize()), 0.1 * R, 0.65 * R,
                 minuteDeg, 0, 3);
        line(ColorToOpaqueARGB(a.MinutePointer()), static_cast<float>(a.MinutePointerSize()), 0.1 * R, 0.7 * R,
             minuteDeg, 0, 0);
    } else if (a.PointerStyle() == psPointer) {
        if (a.HourPointerShadow() != clNone) pointer(WithAlpha(a.HourPointerShadow(), 80), 0.5 * R, hourDeg, 1, 3);
        pointer(ColorToOpaqueARGB(a.HourPointer()), 0.5 * R, hourDeg, 0, 0);
        if (a.MinutePointerShadow() != clNone) pointer(WithAlpha(a.MinutePointerShadow(), 80), 0.7 * R, minuteDeg, 1, 3);
        pointer(ColorToOpaqueARGB(a.MinutePointer()), 0.7 * R, minuteDeg, 0, 0);
    }
    // A watch set by hand stands still, so it shows no second hand.
    if (FSettings->Auto() && FSettings->Second() && (a.PointerStyle() == psLine || a.PointerStyle() == psPointer))
        line(ColorToOpaqueARGB(a.SecondPointer()), static_cast<float>(a.SecondPointerSize()), 0.2 * R, 0.9 * R,
             secondDeg, 0, 0);
    const int s = a.CenterPointSize();
    if (s <= 0) return;
    const float half = s / 2.0f;
    if (a.CenterPointColor() != clNone) {
        TGPSolidBrush hub(ColorToOpaqueARGB(a.CenterPointColor()));
        g.FillEllipse(&hub, c.X - half, c.Y - half, static_cast<float>(s), static_cast<float>(s));
    }
    int outer = 0;
    if (a.CenterPointOuterBorderColor() != clNone) {
        // For a centre point of 10 the outer ring is 2 wide, and the inner border follows at a
        // diameter of 8 with a width of 1, along the outer ring's inner edge.
        outer = RoundToInt(0.2 * s);
        TGPPen pen(ColorToOpaqueARGB(a.CenterPointOuterBorderColor()), static_cast<float>(outer));
        g.DrawEllipse(&pen, c.X - half, c.Y - half, static_cast<float>(s), static_cast<float>(s));
    }
    if (a.CenterPointBorderColor() != clNone) {
        const float d = static_cast<float>(s - outer);
        TGPPen pen(ColorToOpaqueARGB(a.CenterPointBorderColor()), static_cast<float>(RoundToInt(0.1 * s)));
        g.DrawEllipse(&pen, c.X - d / 2, c.Y - d / 2, d, d);
    }
}

// ---- Input

namespace {

// The distance of P from the segment A-B.
double DistanceToSegment(TGPPointF P, TGPPointF A, TGPPointF B)
{
    const double vx = B.X - A.X, vy = B.Y - A.Y;
    const double len = vx * vx + vy * vy;
    // The position of the nearest point along the line, 0 at A and 1 at B; clamping keeps it on
    // the segment. For A (0,0), B (10,0) and P (13,4) it is 1.3, cut to 1, and the distance is 5.
    // A segment of no length measures from A.
    double t = len > 0 ? ((P.X - A.X) * vx + (P.Y - A.Y) * vy) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = A.X + t * vx - P.X, dy = A.Y + t * vy - P.Y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

TQuillWatch::THand TQuillWatch::HandAt(int X, int Y) const
{
    const TTimeParts p = TimePartsOf(DisplayTime());
    const TPoint c = Center();
    const double R = Radius();
    const TGPPointF at{static_cast<float>(X), static_cast<float>(Y)};
    constexpr double grip = 6;
    // These angles, and the reaches of 0.7 and 0.5 of the radius below, must match those in
    // DrawHands, or the hands could not be grabbed where they are seen.
    const double minuteDeg = p.Minute * 6.0, hourDeg = (p.Hour % 12) * 30 + p.Minute / 2.0;
    // Away from the hub, where the two hands part.
    if (DistanceToSegment(at, Along(c, 0.15 * R, minuteDeg), Along(c, 0.7 * R, minuteDeg)) <= grip) return THand::Minute;
    // Tested second, so the minute hand wins where the two overlap.
    if (DistanceToSegment(at, Along(c, 0.15 * R, hourDeg), Along(c, 0.5 * R, hourDeg)) <= grip) return THand::Hour;
    return THand::None;
}

void TQuillWatch::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseDown(Button, Shift, X, Y);
    // In automatic mode the clock sets the time, so no hand can be taken. FDragged stays false
    // until the mouse moves, which lets HandleMouseUp tell a click on a hand from a drag.
    FDragging = Button == mbLeft && !FSettings->Auto() ? HandAt(X, Y) : THand::None;
    FDragged = false;
}

void TQuillWatch::HandleMouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseMove(Shift, X, Y);
    // The hand cursor over the AM/PM box.
    if (!ComponentState().Contains(csDesigning)) {
        const TRect box = GetAMPMRect();
        SetCursor(FShowAMPM && X >= box.Left && X < box.Right && Y >= box.Top && Y < box.Bottom ? crHandPoint : crDefault);
    }
    if (FDragging == THand::None) return;
    // A dragged hand follows the pointer at once, without gliding.
    FDragged = true;
    // The internal setters keep a drag from starting glides. A minute hand dragged forward past 12
    // carries the hour through ApplyMinute.
    if (FDragging == THand::Minute) SetMinuteInternal(MinuteFromPoint(X, Y));
    else SetHourInternal(HourFromPoint(X, Y));
}

void TQuillWatch::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::HandleMouseUp(Button, Shift, X, Y);
    // Cleared before any return, so the drag ends whichever button was released.
    const THand dragged = FDragging;
    FDragging = THand::None;
    if (FSettings->Auto() || Button != mbLeft) return;
    // A drag has already set the time; a press on a hand without a move still counts as a click.
    if (dragged != THand::None && FDragged) return;
    const TRect face = FaceRect();
    const double rx = face.Width() / 2.0, ry = face.Height() / 2.0;
    const double ex = (X - (face.Left + rx)) / rx, ey = (Y - (face.Top + ry)) / ry;
    // Scaled so that the face's edge is at 1. A click outside the circle sets the minute, one
    // inside it the hour: with a radius of 80, a click 90 pixels right of the centre gives 1.27
    // and sets minute 15.
    if (ex * ex + ey * ey > 1) {
        SetMinute(MinuteFromPoint(X, Y));
        return;
    }
    const TRect box = GetAMPMRect();
    if (FShowAMPM && X >= box.Left && X < box.Right && Y >= box.Top && Y < box.Bottom) {
        const int hour = TimePartsOf(DisplayTime()).Hour;
        // Rolls the text before the hour changes; StoreTime then finds the flag already right.
        // Without animation StoreTime switches the flag itself.
        if (FAnimation) SetAM(!FAM);
        const int target = hour < 12 ? hour + 12 : hour - 12;
        // Redirects a running hour glide to the new hour, so that ApplyHour reports it and the
        // next tick finds the target reached. The hand does not move, as 9 and 21 share a
        // position.
        FCurrentHourTo = target;
        SetHourInternal(target);
        return;
    }
    SetHour(HourFromPoint(X, Y));
}

void TQuillWatch::HandleWatchKey(unsigned short Key)
{
    if (FSettings->Auto()) return;
    const TTimeParts p = TimePartsOf(DisplayTime());
    switch (Key) {
    case 'A':
        if (p.Hour >= 12) SetHour(p.Hour - 12);
        break;
    case 'P':
        if (p.Hour < 12) SetHour(p.Hour + 12);
        break;
    case VK_PRIOR:
        // Gliding from 23 to 0 would run back through the whole day, so the change over midnight
        // is made at once; the same holds for 0 to 23 below.
        if (p.Hour == 23) SetHourInternal(0);
        else SetHour(p.Hour + 1);
        break;
    case VK_NEXT:
        if (p.Hour == 0) SetHourInternal(23);
        else SetHour(p.Hour - 1);
        break;
    case VK_HOME: SetHourInternal(12); break;
    // From the second half of the hour this moves on to the next full hour, before that back to
    // the current one.
    case VK_END: SetMinute(0); break;
    case VK_LEFT:
        if (p.Minute == 0) {
            const bool was = FInternalCall;
            FInternalCall = true;
            // Hour and minute change together here, 0:00 to 23:59, which neither setter can do.
            // The time is therefore stored directly, and the repaint and OnChange are done by
            // hand.
            StoreTime(EncodeTime(p.Hour == 0 ? 23 : p.Hour - 1, 59, p.Second, p.MSec));
            FInternalCall = was;
            RepaintHands();
            if (OnChange) OnChange(this);
        } else SetMinute(p.Minute - 1);
        break;
    // From 59 the move to 0 carries into the next hour in ApplyMinute.
    case VK_RIGHT: SetMinute(p.Minute == 59 ? 0 : p.Minute + 1); break;
    default: break;
    }
}

// Answers the dialog manager's question about the keys the control wants; it claims some only
// while it is a tab stop.
void TQuillWatch::HandleGetDlgCode(TMessage& Message) { Message.Result = TabStop() ? 5 : 0; }

} // namespace controls
