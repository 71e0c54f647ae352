// TQuillEdit: the lookup popup's filling, keys and choice, the history of
// values left in the edit, and the persistence of text and history.
#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "controls/QuillEdit.h"
#include "platform/classes/ExceptionHook.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollBars.h"

namespace {

// This is the floor for the text width alone; with the 8 pixels UpdateLookupList adds, the popup
// is at least 58 wide.
constexpr int LeastLookupWidth = 50;
// The display and value names get a number from 1 upwards, as in LOOKUPDISPL1. They must stay in
// upper case, because LoadPersist looks value names up among upper-cased keys.
constexpr char LookupCountName[] = "LOOKUPCOUNT";
constexpr char LookupDisplayName[] = "LOOKUPDISPL";
constexpr char LookupValueName[] = "LOOKUPVAL";

// A list row carries the index of its entry in DisplayList in its object slot.
TObject* IndexObject(int Index) { return reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Index)); }
// The slot holds a number and not an object, so it must never be dereferenced or freed. Index 0 is
// stored as a null pointer and is still a valid entry.
int ObjectIndex(TObject* Object) { return static_cast<int>(reinterpret_cast<std::intptr_t>(Object)); }

// Entry is the list's text as it is when the match is case-sensitive, in
// upper case otherwise.
bool Matches(const std::string& Entry, const std::string& Key, bool Anywhere)
{
    return Anywhere ? Entry.find(Key) != std::string::npos : Entry.starts_with(Key);
}

} // namespace

// ---- Popup

void TQuillEdit::UpdateLookupList()
{
    if (!FLookup.Enabled()) return;
    const std::string value = Text();
    std::string typed = value;
    int offset = 0;
    if (FLookup.Multi()) {
        // Only the part after the last separator is matched. For "red;gr" typed becomes "gr" and
        // offset 4, counted in characters, not bytes, so that it can serve as a character position
        // for PosFromChar below.
        if (const size_t at = value.rfind(FLookup.Separator()); at != std::string::npos) {
            typed = value.substr(at + 1);
            offset = static_cast<int>(rtl::Utf8Length(value.substr(0, at + 1)));
        }
    }
    if (static_cast<int>(rtl::Utf8Length(typed)) < FLookup.NumChars()) {
        FLookupList->HidePopup();
        return;
    }

    TListBox& list = FLookupList->ListControl();
    // The key is folded by the same function as FoldedEntries, so the two compare equal whatever
    // case was typed.
    const std::string key = FLookup.CaseSensitive() ? typed : AnsiUpperCase(typed);
    // Matching inside an entry applies only when case is ignored: then "ed" finds "Red". A
    // case-sensitive lookup compares beginnings.
    const bool anywhere = FFullTextSearch && !FLookup.CaseSensitive();
    const TStringList& entries = FLookup.DisplayList();
    // A null pointer stands for the case-sensitive search, which reads the entries directly and
    // does not build the folded copy.
    const std::vector<std::string>* folded = FLookup.CaseSensitive() ? nullptr : &FLookup.FoldedEntries();
    list.Items().BeginUpdate();
    list.Clear();
    for (int i = 0; i < entries.Count(); ++i) {
        const bool match = folded ? Matches((*folded)[static_cast<size_t>(i)], key, anywhere)
                                  : Matches(entries.Strings(i), key, false);
        // Row numbers differ from entry numbers once some entries are left out, so each row keeps
        // its entry's index. With Blue, Green, Grey and the key "GR", rows 0 and 1 carry 1 and 2.
        if (match) list.Items().AddObject(entries.Strings(i), IndexObject(i));
    }
    list.Items().EndUpdate();
    const int count = list.Count();
    if (count == 0) {
        FLookupList->HidePopup();
        return;
    }
    // The first match is highlighted at once, so Enter has a row to choose without an arrow key
    // first.
    list.SetItemIndex(0);
    list.SetTopIndex(0);
    list.SetColor(FLookup.Color());

    const int rows = std::min(count, FLookup.DisplayCount());
    int widest = LeastLookupWidth;
    // All matches are measured, not just the rows in view, so scrolling does not bring up a text
    // wider than the popup. EntryWidth's cache keeps this cheap on repeated keystrokes.
    for (int i = 0; i < count; ++i) widest = std::max(widest, FLookupList->EntryWidth(list.Items().Strings(i)));
    const int width = widest + 8 + (count > FLookup.DisplayCount() ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    // Six matches with a DisplayCount of 4 give 4 rows and a height of 4 * 12 + 4 = 52; the other
    // two are reached by scrolling.
    const int height = rows * TListHintWindow::RowHeight + 4;
    const TPoint origin = ClientToScreen({0, 0});
    // The popup lines up with the start of the part being matched, not with the caret, so it does
    // not shift sideways with each character.
    const int left = origin.X + PosFromChar(offset).X + 8;
    const int top = origin.Y + Height() - 6;
    FLookupList->ShowAt({left, top, left + width, top + height});
}

bool TQuillEdit::HandleLookupKey(TMessage& Message)
{
    TListBox& list = FLookupList->ListControl();
    const int last = list.Count() - 1;
    const int row = list.ItemIndex();
    auto highlight = [&](int Row) {
        // The inner max keeps the upper bound from falling below the lower one when the list is
        // empty and last is -1, which std::clamp does not allow. With 3 rows, a page down from row
        // 1 asks for row 5 and ends on row 2.
        list.SetItemIndex(std::clamp(Row, 0, std::max(0, last)));
        Message.Result = 1;
        return true;
    };
    switch (static_cast<unsigned short>(Message.WParam)) {
    case VK_RETURN:
        SelectLookupEntry();
        Message.Result = 1;
        return true;
    case VK_HOME: return highlight(0);
    case VK_END: return highlight(last);
    case VK_NEXT: return highlight(row + FLookup.DisplayCount());
    // Up by a page, or to the first row when less than a page lies above.
    case VK_PRIOR: return highlight(row - FLookup.DisplayCount());
    case VK_UP:
    case VK_DOWN:
        // The highlight stops at both ends and does not wrap. The direction has to be read before
        // WParam is cleared below.
        list.SetItemIndex(std::clamp(row + (Message.WParam == VK_UP ? -1 : 1), 0, std::max(0, last)));
        // The key reaches the edit cleared, so the caret stays.
        Message.WParam = 0;
        TCustomEdit::WMKeyDown(Message);
        return true;
    // Keys the list has no use for leave the message untouched, and false tells the caller so.
    default: return false;
    }
}

void TQuillEdit::HandleLookupKeyPress(TObject*, char32_t& Key)
{
    if (Key == U'\r') SelectLookupEntry();
}

void TQuillEdit::HandleLookupMouseUp(TObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Button == mbLeft) SelectLookupEntry();
}

void TQuillEdit::HandleCancelMode(TMessage& Message)
{
    FLookupList->HidePopup();
    TCustomEdit::Dispatch(Message);
}

void TQuillEdit::SelectLookupEntry()
{
    if (CanFocus() && !Focused()) SetFocus();
    // Hiding does not clear the list, so the highlighted row can still be read below. The popup is
    // gone before the select events run, so it does not cover a window that a handler opens.
    FLookupList->HidePopup();
    TListBox& list = FLookupList->ListControl();
    const int row = list.ItemIndex();
    // With no row highlighted the popup just closes and the text stays as it was.
    if (row < 0 || row >= list.Count()) return;
    const int index = ObjectIndex(list.Items().Objects(row));
    const TStringList& values = FLookup.ValueList();
    // The value is looked up by entry index, not by row. With entries A, B, C and values 1, 2,
    // choosing C finds no value at index 2 and yields "C" itself.
    std::string chosen = index >= 0 && index < values.Count() ? values.Strings(index) : list.Items().Strings(row);
    // Both events work on the same string: the second sees what the first made of it, and the
    // result goes into the edit.
    if (OnLookupSelect) OnLookupSelect(this, chosen);
    if (OnLookupIndexSelect) OnLookupIndexSelect(this, index, chosen);
    if (FLookup.Multi()) {
        const std::string value = Text();
        const size_t at = value.rfind(FLookup.Separator());
        // Only the part after the last separator is replaced: "red;gr" with "green" chosen becomes
        // "red;green;". The added separator makes the next characters typed start a new item.
        SetText((at == std::string::npos ? std::string() : value.substr(0, at + 1)) + chosen + FLookup.Separator());
        SetValueCaret(ValueLength());
    } else {
        SetText(chosen);
        // With the whole text selected, typing on replaces the chosen value.
        SelectAll();
    }
}

void TQuillEdit::HandleSysKeyDown(TMessage& Message)
{
    // Alt belongs to the menus and the window manager: it closes the popup
    // and never replaces the value with a list entry.
    if (Message.WParam == VK_MENU) FLookupList->HidePopup();
    TCustomEdit::HandleSysKeyDown(Message);
}

void TQuillEdit::AddHistoryEntry()
{
    // A password never becomes a visible, stored list entry.
    if (!FLookup.Enabled() || !FLookup.History() || FEditType == etPassword) return;
    // Trimming keeps " a " and "a" from becoming two entries, and a text of blanks adds none.
    const std::string value = Trim(Text());
    if (!value.empty()) FLookup.AddEntry(value, nullptr);
}

// ---- Persistence

std::unique_ptr<TCustomIniFile> TQuillEdit::OpenPersistStore(std::string& Section) const
{
    Section = FPersistence.Section();
    // The registry store returns before the fallbacks below, so an empty section stays empty
    // there, while an INI file uses the component's name.
    if (FPersistence.Location() == plRegistry) return std::make_unique<TRegistryIniFile>(FPersistence.Key());
    if (Section.empty()) Section = Name();
    std::string file = FPersistence.Key();
    if (file.empty()) file = ChangeFileExt(Application ? Application->ExeName() : std::string(), ".INI");
    // This store holds its changes in memory, so a caller that writes must call UpdateFile before
    // letting it go.
    return std::make_unique<TMemIniFile>(file);
}

void TQuillEdit::SavePersist()
{
    if (!FPersistence.Enable()) return;
    try {
        std::string section;
        const std::unique_ptr<TCustomIniFile> store = OpenPersistStore(section);
        // A password is never written out in clear text.
        if (FEditType != etPassword) store->WriteString(section, Name(), DisplayText());
        if (FLookup.Enabled() && FLookup.History()) {
            const TStringList& entries = FLookup.DisplayList();
            const TStringList& values = FLookup.ValueList();
            // The count decides how far loading reads. After the list shrinks from 5 entries to 3,
            // pairs 4 and 5 may still be in the store but are ignored.
            store->WriteInteger(section, LookupCountName, entries.Count());
            for (int n = 1; n <= entries.Count(); ++n) {
                store->WriteString(section, LookupDisplayName + std::to_string(n), entries.Strings(n - 1));
                // Values can be fewer than entries. No value is written for an entry past their
                // end, since an empty one would load as a real, empty value.
                if (values.Count() >= n)
                    store->WriteString(section, LookupValueName + std::to_string(n), values.Strings(n - 1));
            }
        }
        store->UpdateFile();
    } catch (...) {
        // The edit goes on working; the failure is reported, never hidden.
        HandleException(this);
    }
}

void TQuillEdit::LoadPersist()
{
    if (!FPersistence.Enable()) return;
    try {
        std::string section;
        const std::unique_ptr<TCustomIniFile> store = OpenPersistStore(section);
        if (FLookup.Enabled() && FLookup.History()) {
            TStringList names;
            store->ReadSection(section, names);
            std::unordered_set<std::string> present;
            // Key names are folded so that a value is found however its name is spelled in the
            // store. Presence has to be known separately, because ReadString's default cannot tell
            // a missing value from an empty one.
            for (int i = 0; i < names.Count(); ++i) present.insert(AnsiUpperCase(names.Strings(i)));
            // A count larger than the entries in the section reads no further.
            const int count = std::min(store->ReadInteger(section, LookupCountName, 0), names.Count());
            // A negative stored count runs no rounds.
            for (int n = 1; n <= count; ++n) {
                const std::string display = store->ReadString(section, LookupDisplayName + std::to_string(n), "");
                // A missing or empty display text skips just that number; the pairs after it are
                // still read.
                if (display.empty()) continue;
                const std::string valueName = LookupValueName + std::to_string(n);
                // An empty stored value still holds its entry's place, so the
                // pairs after it stay paired.
                if (present.contains(valueName)) {
                    const std::string value = store->ReadString(section, valueName, "");
                    // AddEntry puts each pair at its sorted place, so the stored order need not
                    // match the list's.
                    FLookup.AddEntry(display, &value);
                } else {
                    FLookup.AddEntry(display, nullptr);
                }
            }
        }
        // The marker "@" stands for a key that is not there, so a stored empty text still counts
        // and empties the edit.
        const std::string text = store->ReadString(section, Name(), "@");
        if (text != "@" && FEditType != etPassword) TCustomEdit::SetText(text);
    } catch (...) {
        // Entries added before the failure stay in the list.
        HandleException(this);
    }
}

void TQuillEdit::DestroyWnd()
{
    // The text is saved first, while the edit still has its window. Saving is tied to the window
    // and not to the object, so each destruction of the window writes the store.
    SavePersist();
    TCustomEdit::DestroyWnd();
}
