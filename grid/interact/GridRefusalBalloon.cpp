// The balloon a refused value shows under its editor: the grid's
// InvalidEntryTitle, InvalidEntryText and InvalidEntryIcon. It closes with
// the editor's next key and with the editor.
#include "grid/QuillGrid.h"
#include "grid/interact/EditState.h"
#include "grid/interact/GridBalloon.h"
#include "grid/interact/QuillInplaceEdit.h"
#include "grid/interact/SpecialEditors.h"

const std::string& TQuillStringGrid::InvalidEntryTitle() { return Edit().InvalidEntryTitle; }
void TQuillStringGrid::SetInvalidEntryTitle(const std::string& Value) { Edit().InvalidEntryTitle = Value; }
const std::string& TQuillStringGrid::InvalidEntryText() { return Edit().InvalidEntryText; }
void TQuillStringGrid::SetInvalidEntryText(const std::string& Value) { Edit().InvalidEntryText = Value; }
TInvalidEntryIcon TQuillStringGrid::InvalidEntryIcon() { return Edit().InvalidEntryIcon; }
void TQuillStringGrid::SetInvalidEntryIcon(TInvalidEntryIcon Value) { Edit().InvalidEntryIcon = Value; }

void TQuillStringGrid::ShowRefusalBalloon()
{
    grid::TEditState& s = Edit();
    if (s.InvalidEntryTitle.empty() && s.InvalidEntryText.empty()) return;
    TWinControl* editor = s.SpecialEditor ? s.Specials->OpenControl() : NormalEdit();
    if (!editor || !editor->Visible()) return;
    if (!s.RefusalBalloon) s.RefusalBalloon = std::make_unique<grid::TBalloonWindow>(nullptr);
    grid::TBalloonContent content;
    content.Title = s.InvalidEntryTitle;
    content.Text = s.InvalidEntryText;
    content.Icon = static_cast<int>(s.InvalidEntryIcon);
    s.RefusalBalloon->SetContent(content);
    // Under the editor's left edge.
    constexpr int MaxWidth = 300;
    TRect r = s.RefusalBalloon->CalcHintRect(MaxWidth, content.Text);
    const TPoint at = editor->ClientToScreen({0, editor->Height()});
    OffsetRect(r, at.X, at.Y);
    s.RefusalBalloon->ActivateHint(r, content.Text);
}

void TQuillStringGrid::HideRefusalBalloon()
{
    if (grid::TBalloonWindow* balloon = Edit().RefusalBalloon.get()) balloon->ReleaseHandle();
}
