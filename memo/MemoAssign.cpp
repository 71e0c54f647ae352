// Copying one memo's settings and text into another, and the gutter colours that follow the desktop theme.
#include "memo/QuillMemo.h"

#include <algorithm>

#include "memo/MemoLineAttributes.h"
#include "render/QuillStyleIF.h"

// Takes over another memo's settings one property at a time, some through this memo's setters and
// others straight into the field, with the option objects copied by their own Assign so that each
// memo keeps its own. Word wrap is off while the text moves across and takes the source's mode as
// the last step. Switching theme adaption on, here or directly, fills the gutter's two gradient
// colours from a table by desktop colour scheme. In the copy, the gutter's own Assign comes after
// that.
void TQuillCustomMemo::Assign(const TPersistent* Source)
{
    // A null source or one of another class fails the cast, and this memo stays as it was.
    const auto* other = dynamic_cast<const TQuillCustomMemo*>(Source);
    if (!other) return;
    // The text is taken whole: soft wraps are undone on both sides and made
    // again last, for this memo's width.
    SetWordWrap(wwNone);
    SetAcceptFiles(other->FAcceptFiles);
    FActiveLineSettings->Assign(other->FActiveLineSettings.get());
    SetAlign(other->Align());
    SetAlignWithMargins(other->AlignWithMargins());
    SetAnchors(other->Anchors());
    FAutoCompletion->Assign(other->FAutoCompletion.get());
    // The image list goes over as a pointer, so both memos then refer to the same list.
    SetAutoCompletionListImages(other->FAutoCompletionListImages);
    FAutoCorrect->Assign(other->FAutoCorrect.get());
    FAutoExpand = other->FAutoExpand;
    SetAutoHintParameterDelay(other->FAutoHintParameterDelay);
    FAutoHintParameterPosition = other->FAutoHintParameterPosition;
    SetAutoHintParameters(other->FAutoHintParameters);
    FAutoIndent = other->FAutoIndent;
    SetAutoThemeAdapt(other->FAutoThemeAdapt);
    SetBandColor(other->FBandColor);
    SetBkColor(other->FBkColor);
    FBlockColor = other->FBlockColor;
    FBlockLineColor = other->FBlockLineColor;
    FBlockShow = other->FBlockShow;
    SetBorderColor(other->FBorderColor);
    SetBorderStyle(other->FBorderStyle);
    FBreakpointColor = other->FBreakpointColor;
    FBreakpointTextColor = other->FBreakpointTextColor;
    SetCaseSensitive(other->FCaseSensitive);
    FCharCase = other->FCharCase;
    FClipboardFormats = other->FClipboardFormats;
    FCodeFolding->Assign(other->FCodeFolding.get());
    SetCtl3D(other->FCtl3D);
    SetCursor(other->Cursor());
    FDelErase = other->FDelErase;
    FDragMode = other->FDragMode;
    SetEnabled(other->Enabled());
    FEnhancedHomeKey = other->FEnhancedHomeKey;
    SetFont(*other->FFont);
    FGutter->Assign(other->FGutter.get());
    SetHint(other->Hint());
    TStringList text;
    text.SetText(memo::WrappedText(*other->FLines));
    SetLines(text);
    FMarkerList->Assign(other->FMarkerList.get());
    FPrintOptions->Assign(other->FPrintOptions.get());
    FReadOnly = other->FReadOnly;
    SetRightMargin(other->FRightMargin);
    SetRightMarginColor(other->FRightMarginColor);
    SetScrollBars(other->FScrollBars);
    FScrollHint = other->FScrollHint;
    FScrollMode = other->FScrollMode;
    SetSelBkColor(other->FSelBkColor);
    SetShowHint(other->ShowHint());
    SetShowRightMargin(other->FShowRightMargin);
    SetSmartTabs(other->FSmartTabs);
    SetTabStop(other->TabStop());
    SetTag(other->Tag());
    SetTrimTrailingSpaces(other->FTrimTrailingSpaces);
    SetUndoLimit(other->FUndoLimit);
    FUndoLineByLine = other->FUndoLineByLine;
    SetUrlAware(other->FUrlAware);
    FUrlStyle->Assign(other->FUrlStyle.get());
    SetUseStyler(other->FUseStyler);
    SetVisible(other->Visible());
    FWantTab = other->FWantTab;
    SetWordWrap(other->FWordWrap);
}

void TQuillCustomMemo::SetRightMarginColor(TColor Value)
{
    // An unchanged colour costs no repaint.
    if (FRightMarginColor == Value) return;
    FRightMarginColor = Value;
    Invalidate();
}

void TQuillCustomMemo::SetAutoThemeAdapt(bool Value)
{
    // There is no test for an unchanged value: setting true again applies the theme colours again,
    // while setting false leaves the gutter colours as they are.
    FAutoThemeAdapt = Value;
    if (Value) ApplyThemeGutterColors();
}

void TQuillCustomMemo::ApplyThemeGutterColors()
{
    // The gutter's gradient per desktop colour scheme: none (or one not
    // known), blue, olive and silver.
    static constexpr TColor from[] = {clWhite, 0xE0A57D, 0x8CC0B1, 0xB39698};
    // Entry i belongs with entry i of the table above, so a further scheme needs a value in both
    // and a higher limit in the clamp below.
    static constexpr TColor to[] = {clBtnFace, 0xFCE1CB, 0xCFF0EA, 0xECE2E1};
    // Scheme -1 reads entry 0 and scheme 7 reads entry 3, so no number can index outside the four
    // entries.
    const int scheme = std::clamp(CurrentXPColorScheme(), 0, 3);
    FGutter->SetGutterColor(from[scheme]);
    FGutter->SetGutterColorTo(to[scheme]);
}
