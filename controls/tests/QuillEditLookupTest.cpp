// The typed edit's lookup popup (filtering as the user types, size, keys,
// mouse, multi entries, history) and the persistence of text and history.
#include "QuillEditFixture.h"

#include <cstdlib>
#include <vector>

#include "platform/classes/ExceptionHook.h"
#include "platform/classes/IniFiles.h"
#include "platform/ui/ScrollBars.h"
#include "testsupport/TempFolder.h"

namespace input = backend::input;

namespace {

// Types into a focused edit and compares the rows its popup offers, then picks one by key or mouse
// and checks the text that results. One fixture prepares an edit with three cities in its lookup
// list; the other builds edits that store their text and history in a temporary folder. The
// persistence tests write by destroying an edit and read by taking a new one of the same name
// through a loading cycle. Popup rows are read straight from the list control, so they show the
// order the user would see.
std::vector<std::string> Rows(const TQuillEdit& edit)
{
    std::vector<std::string> rows;
    TListBox& list = edit.LookupList().ListControl();
    for (int i = 0; i < list.Count(); ++i) rows.push_back(list.Items().Strings(i));
    return rows;
}

// The cities go in out of order, and the tests rely on the list keeping them sorted: Amsterdam,
// Antwerp, Berlin. The focus is given last, so that a test can start typing at once.
class QuillEditLookupTest : public QuillEditTest {
protected:
    void SetUp() override
    {
        QuillEditTest::SetUp();
        Edit->Lookup().SetEnabled(true);
        for (const char* city : {"Berlin", "Antwerp", "Amsterdam"}) Edit->Lookup().DisplayList().Add(city);
        Focus();
    }
    bool Shows() const { return Edit->LookupList().Visible(); }
};

TEST_F(QuillEditLookupTest, TypingFiltersTheEntries)
{
    struct Case {
        const char* name;
        const char* typed;
        bool caseSensitive, fullText;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"one character is below NumChars", "A", false, false, {}},
        {"prefix, any case", "an", false, false, {"Antwerp"}},
        {"common prefix", "am", false, false, {"Amsterdam"}},
        {"anywhere with full-text search", "ST", false, true, {"Amsterdam"}},
        {"not anywhere without it", "ST", false, false, {}},
        {"case-sensitive prefix misses", "an", true, false, {}},
        {"case-sensitive prefix hits", "An", true, false, {"Antwerp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's text is removed first, so each case filters on its own characters
        // alone.
        Edit->SetText("");
        Edit->Lookup().SetCaseSensitive(c.caseSensitive);
        Edit->SetFullTextSearch(c.fullText);
        // The options are set before typing, because filtering takes place as the characters
        // arrive.
        Type(c.typed);
        EXPECT_EQ(Shows(), !c.rows.empty());
        // For a case without matches the popup must be hidden; what its list then holds is left
        // unchecked.
        if (!c.rows.empty()) {
            EXPECT_EQ(Rows(*Edit), c.rows);
        }
    }
}

TEST_F(QuillEditLookupTest, EntriesChangedBetweenKeystrokesAreMatchedAsTheyAreNow)
{
    TStringList& entries = Edit->Lookup().DisplayList();
    // Retyping from an empty edit makes the popup match again against the entries as they stand at
    // that moment.
    const auto typeAn = [this] {
        Edit->SetText("");
        Type("an");
    };
    typeAn();
    EXPECT_EQ(Rows(*Edit), std::vector<std::string>{"Antwerp"});
    // Each change between two keystrokes: one added, one replaced (the
    // count stays), all replaced, and a history entry added by the edit.
    entries.Add("Andorra");
    typeAn();
    EXPECT_EQ(Rows(*Edit), (std::vector<std::string>{"Andorra", "Antwerp"}));
    entries.Delete(entries.IndexOf("Antwerp"));
    // One entry out and one in leaves the count at four, so a change in the count alone would not
    // reveal that the matches are stale.
    entries.Add("Bern");
    typeAn();
    EXPECT_EQ(Rows(*Edit), std::vector<std::string>{"Andorra"});
    TStringList others;
    others.Add("Ankara");
    others.Add("Bonn");
    entries.Assign(&others);
    typeAn();
    EXPECT_EQ(Rows(*Edit), std::vector<std::string>{"Ankara"});
    Edit->Lookup().AddEntry("ANNECY", nullptr);
    typeAn();
    // The upper-case entry matches the typed "an" because case is ignored, and it sorts after
    // Ankara.
    EXPECT_EQ(Rows(*Edit), (std::vector<std::string>{"Ankara", "ANNECY"}));
}

TEST_F(QuillEditLookupTest, PopupSizeFollowsTheMatchesAndSitsBelowTheEdit)
{
    Edit->Lookup().DisplayList().Add("Amiens");
    Type("Am");
    // Amiens and Amsterdam match: two rows of 12 pixels and 4 more make 28.
    EXPECT_EQ(Edit->LookupList().Height(), 2 * 12 + 4);
    Edit->SetText("");
    for (const char* more : {"Anna", "Anders", "Anton", "Antibes", "Ankara"}) Edit->Lookup().DisplayList().Add(more);
    Type("An");
    // This is a copy of the rectangle, so its width can still be compared after the popup has been
    // resized.
    const TRect six = Edit->LookupList().BoundsRect();
    // Antwerp and the five added names make six matches, but four rows show at first: 4 * 12 + 4 =
    // 52.
    EXPECT_EQ(six.Height(), 4 * 12 + 4);
    const TPoint origin = Edit->ClientToScreen({0, 0});
    EXPECT_EQ(six.Top, origin.Y + Edit->Height() - 6);
    // Not every row fits, so the width has to leave room for a scroll bar beside the text.
    EXPECT_GE(six.Width(), 50 + 8 + GetSystemMetrics(SM_CYHSCROLL));

    Edit->Lookup().SetDisplayCount(8);
    Edit->SetText("");
    Type("An");
    EXPECT_EQ(Edit->LookupList().Height(), 6 * 12 + 4);
    // With up to eight rows allowed all six fit, and the popup is narrower by exactly the scroll
    // bar's share.
    EXPECT_EQ(Edit->LookupList().Width(), six.Width() - GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(QuillEditLookupTest, KeysMoveTheHighlightAndEnterChooses)
{
    for (const char* more : {"Anna", "Anders", "Anton", "Antibes", "Ankara"}) Edit->Lookup().DisplayList().Add(more);
    Type("An");
    TListBox& list = Edit->LookupList().ListControl();
    // The expected rows below hold for exactly six entries, so another count stops the test here.
    ASSERT_EQ(list.Count(), 6);
    EXPECT_EQ(list.ItemIndex(), 0);
    struct Step {
        unsigned short key;
        int row;
    };
    // Rows run from 0 to 5 and the highlight stops at both ends. A page is four rows, as many as
    // the popup shows: from 5 Page Up gives 1, then 0 rather than -3; from 0 Page Down gives 4,
    // then 5 rather than 8.
    const Step steps[] = {{VK_DOWN, 1}, {VK_UP, 0}, {VK_UP, 0}, {VK_END, 5}, {VK_DOWN, 5}, {VK_PRIOR, 1},
                          {VK_PRIOR, 0}, {VK_NEXT, 4}, {VK_NEXT, 5}, {VK_HOME, 0}, {VK_DOWN, 1}};
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(list.ItemIndex(), s.row) << "after key " << s.key;
    }
    // The arrows move the highlight, not the caret.
    EXPECT_EQ(ValueCaret(), 2);
    // The last step left the highlight on row 1. Its text is read before Enter, which closes the
    // popup.
    const std::string second = list.Items().Strings(1);
    Press(VK_RETURN);
    EXPECT_FALSE(Shows());
    EXPECT_EQ(Edit->Text(), second);
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(QuillEditLookupTest, ChoosingTakesThePairedValueOrTheEntry)
{
    // Sorted: Amsterdam, Antwerp, Berlin; only the first two have values.
    Edit->Lookup().ValueList().Add("NL");
    Edit->Lookup().ValueList().Add("BE");
    // The start value is neither a list position nor the usual -1 for none, so an event that never
    // fires is noticed.
    int chosenIndex = -2;
    Edit->OnLookupIndexSelect = [&](TObject*, int Index, std::string&) { chosenIndex = Index; };
    Type("an");
    Press(VK_RETURN);
    EXPECT_EQ(Edit->Text(), "BE");
    // The popup shows Antwerp alone, in row 0, yet the event gets 1, its position in the whole
    // list.
    EXPECT_EQ(chosenIndex, 1);
    Edit->SetText("");
    Type("be");
    // The event receives the text by reference and can alter it before it reaches the edit. Berlin
    // has no paired value, so its own text is what arrives here.
    Edit->OnLookupSelect = [](TObject*, std::string& Value) { Value += "!"; };
    Press(VK_RETURN);
    EXPECT_EQ(Edit->Text(), "Berlin!");
    EXPECT_EQ(chosenIndex, 2);
}

TEST_F(QuillEditLookupTest, MultiEntriesCompleteTheLastPart)
{
    Edit->Lookup().SetMulti(true);
    Edit->Lookup().DisplayList().Add("cat");
    Edit->Lookup().DisplayList().Add("cow");
    Edit->SetText("a;b;");
    // The caret goes behind the last separator, so that typing starts a third part.
    Caret(4);
    Type("ca");
    EXPECT_EQ(Rows(*Edit), std::vector<std::string>{"cat"});
    Press(VK_RETURN);
    // Only "ca" was matched and replaced; the parts before it stay. The choice adds a separator,
    // ready for the next part, and the caret ends behind it at 8.
    EXPECT_EQ(Edit->Text(), "a;b;cat;");
    EXPECT_EQ(ValueCaret(), 8);
}

TEST_F(QuillEditLookupTest, ClickOnARowChoosesIt)
{
    Type("a");
    Type("n");
    ASSERT_TRUE(Shows());
    // The point 3 pixels down lies in the first of the 12-pixel rows.
    input::Click(Edit->LookupList().ListControl(), {5, 3});
    EXPECT_EQ(Edit->Text(), "Antwerp");
    EXPECT_FALSE(Shows());
}

TEST_F(QuillEditLookupTest, APressAtTheBottomRightCornerSizesThePopupWithoutChoosing)
{
    Type("a");
    Type("n");
    ASSERT_TRUE(Shows());
    TListHintWindow& popup = Edit->LookupList();
    TListBox& list = popup.ListControl();
    const TSize before{popup.Width(), popup.Height()};
    // Three pixels inside the list's right and bottom edges is near enough to count as the corner.
    const TPoint corner{list.Width() - 3, list.Height() - 3};
    // The corner test takes screen coordinates, so the point in the list is converted first.
    EXPECT_TRUE(popup.InSizeCorner(list.ClientToScreen(corner)));
    EXPECT_FALSE(popup.InSizeCorner(list.ClientToScreen({2, 2})));
    input::HandleMouseDown(list, corner);
    // The left button is held during the move. The popup must grow by the distance from the press
    // point, 30 across and 40 down.
    input::HandleMouseMove(list, {corner.X + 30, corner.Y + 40}, {ssLeft});
    input::HandleMouseUp(list, {corner.X + 30, corner.Y + 40});
    EXPECT_EQ(popup.Width(), before.cx + 30);
    EXPECT_EQ(popup.Height(), before.cy + 40);
    EXPECT_TRUE(Shows());
    EXPECT_EQ(Edit->Text(), "an") << "sizing chose no row";
    // An ordinary click afterwards shows that the sizing ended with the release of the button.
    input::Click(list, {5, 3});
    EXPECT_EQ(Edit->Text(), "Antwerp") << "rows are chosen as before";
}

TEST_F(QuillEditLookupTest, AltCancelModeAndLeavingCloseThePopupWithoutChoosing)
{
    Type("am");
    ASSERT_TRUE(Shows());
    input::KeyDown(*Form, VK_MENU);
    // Alt is pressed and released as a whole, and after both halves the popup must be closed with
    // the typed text unchanged.
    input::HandleKeyUp(*Form, VK_MENU);
    EXPECT_FALSE(Shows());
    EXPECT_EQ(Edit->Text(), "am");
    // Alt with the popup hidden keeps the value too.
    input::KeyDown(*Form, VK_MENU);
    input::HandleKeyUp(*Form, VK_MENU);
    EXPECT_EQ(Edit->Text(), "am");

    // Typing on brings the popup back: "ams" and later "amst" still match Amsterdam.
    Type("s");
    ASSERT_TRUE(Shows());
    // Another window taking the mouse cancels the popup's mode.
    Edit->Perform(WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(Shows());
    Type("t");
    ASSERT_TRUE(Shows());
    After->SetFocus();
    EXPECT_FALSE(Shows());
    EXPECT_EQ(Edit->Text(), "amst");
}

TEST_F(QuillEditLookupTest, HistoryKeepsValuesPairedWithTheirEntries)
{
    Edit->Lookup().SetHistory(true);
    Edit->Lookup().ValueList().Add("NL");
    Edit->Lookup().ValueList().Add("BE");
    Edit->Lookup().ValueList().Add("DE");
    Edit->SetText("  Aachen ");
    // Leaving the edit is what adds its text to the history, without the blanks around it.
    After->SetFocus();
    // A reference, so the check at the end sees the list as it is by then.
    const TStringList& display = Edit->Lookup().DisplayList();
    ASSERT_EQ(display.Count(), 4);
    EXPECT_EQ(display.Strings(0), "Aachen");
    // Antwerp still gives its own value after an entry went in before it.
    Edit->SetFocus();
    Edit->SetText("");
    Type("ant");
    Press(VK_RETURN);
    // Aachen moved Antwerp from position 1 to 2, so the values had to shift along. Without that,
    // Antwerp would give DE.
    EXPECT_EQ(Edit->Text(), "BE");
    Edit->SetText("");
    Type("aa");
    Press(VK_RETURN);
    // The history entry has no value of its own, so choosing it gives the entry's text.
    EXPECT_EQ(Edit->Text(), "Aachen");

    // A password never joins the list.
    Edit->SetEditType(etPassword);
    Edit->SetText("secret");
    After->SetFocus();
    EXPECT_EQ(display.IndexOf("secret"), -1);
}

// Supplies edits that share a name and a store, so that what one saves another can read back.
class QuillEditPersistTest : public QuillEditTest {
protected:
    // A new edit named Edit1 that persists into File with history on.
    TQuillEdit* NewEdit()
    {
        auto* edit = new TQuillEdit(Form);
        edit->SetName("Edit1");
        edit->SetParent(Form);
        edit->Persistence().SetEnable(true);
        edit->Persistence().SetKey(File);
        edit->Lookup().SetEnabled(true);
        edit->Lookup().SetHistory(true);
        return edit;
    }
    // Stored text and history are read in the course of loading, so the edit is taken through a
    // loading cycle by hand, after its persistence has been set up.
    TQuillEdit* LoadedEdit()
    {
        TQuillEdit* edit = NewEdit();
        edit->BeginLoading();
        edit->EndLoading();
        return edit;
    }
    testsupport::TempFolder Folder{"persist"};
    // It must stay declared after the folder, since members are initialised in the order of their
    // declaration and this path is built from the folder.
    std::string File = Folder / "program.INI";
};

TEST_F(QuillEditPersistTest, TextAndHistoryAreSavedAndReadBack)
{
    TQuillEdit* edit = NewEdit();
    // The edit gets its window here, as saving goes with the window's destruction.
    edit->HandleNeeded();
    edit->SetPrefix("<");
    edit->SetText("Ghent");
    for (const char* d : {"a", "b", "c"}) edit->Lookup().DisplayList().Add(d);
    for (const char* v : {"1", "", "3"}) edit->Lookup().ValueList().Add(v);
    // Deleting the edit writes the store, so the file can be read only after this.
    delete edit;

    TMemIniFile ini(File);
    // The edit's name serves as both section and key, and the text is stored together with its
    // prefix.
    EXPECT_EQ(ini.ReadString("Edit1", "Edit1", ""), "<Ghent");
    EXPECT_EQ(ini.ReadInteger("Edit1", "LOOKUPCOUNT", 0), 3);
    // Stored entries are numbered from 1, so the third one is found under LOOKUPDISPL3.
    EXPECT_EQ(ini.ReadString("Edit1", "LOOKUPDISPL3", ""), "c");
    EXPECT_EQ(ini.ReadString("Edit1", "LOOKUPVAL1", ""), "1");
    // Reading an empty string would look the same as reading a missing key, so the key's presence
    // is asked for.
    EXPECT_TRUE(ini.ValueExists("Edit1", "LOOKUPVAL2"));

    TQuillEdit* back = LoadedEdit();
    // The new edit was given no prefix; the sign comes back as part of the stored text.
    EXPECT_EQ(back->DisplayText(), "<Ghent");
    EXPECT_EQ(back->Lookup().DisplayList().CommaText(), "a,b,c");
    // The empty value keeps its place, so c stays paired with 3.
    EXPECT_EQ(back->Lookup().ValueList().Count(), 3);
    EXPECT_EQ(back->Lookup().ValueList().Strings(2), "3");
}

TEST_F(QuillEditPersistTest, TheRegistryStoreKeepsTextAndHistoryUnderItsKey)
{
    const std::string store = Folder / "registry.ini";
    ::setenv("VISTRA_REGISTRY_FILE", store.c_str(), 1);
    // Redirects an edit from the file to the registry store. This replaces the key set by NewEdit,
    // so it has to happen before loading.
    auto onRegistry = [this](TQuillEdit* edit) {
        edit->Persistence().SetLocation(plRegistry);
        edit->Persistence().SetKey("Software\\Vistra\\Lookup");
        edit->Persistence().SetSection("Town");
        return edit;
    };
    TQuillEdit* edit = onRegistry(NewEdit());
    edit->HandleNeeded();
    edit->SetText("Ghent");
    edit->Lookup().DisplayList().Add("Bruges");
    delete edit;
    EXPECT_NE(testsupport::ReadFile(store).find("Bruges"), std::string::npos);

    TQuillEdit* back = onRegistry(NewEdit());
    // The loading cycle is spelled out because LoadedEdit would run it before the store could be
    // redirected.
    back->BeginLoading();
    back->EndLoading();
    EXPECT_EQ(back->Text(), "Ghent");
    EXPECT_EQ(back->Lookup().DisplayList().CommaText(), "Bruges");
    ::unsetenv("VISTRA_REGISTRY_FILE");
}

TEST_F(QuillEditPersistTest, StoredAtSignHostileCountAndPasswordsAreNotRestored)
{
    // The count claims two billion entries while a single one is present, and just that one may
    // end up in the list.
    testsupport::WriteFile(File, "[Edit1]\nEdit1=@\nLOOKUPCOUNT=2000000000\nLOOKUPDISPL1=x\n");
    TQuillEdit* edit = NewEdit();
    edit->SetText("kept");
    edit->BeginLoading();
    edit->EndLoading();
    // A stored text of a lone @ does not replace the text the edit already has.
    EXPECT_EQ(edit->Text(), "kept");
    EXPECT_EQ(edit->Lookup().DisplayList().CommaText(), "x");

    edit->SetEditType(etPassword);
    edit->SetText("secret");
    // With a window and persistence on, deletion goes through saving, so the password's absence
    // from the file is a real result.
    edit->HandleNeeded();
    delete edit;
    EXPECT_EQ(testsupport::ReadFile(File).find("secret"), std::string::npos);
}

TEST_F(QuillEditPersistTest, AnUnwritableStoreIsReportedAndTheEditKeepsWorking)
{
    std::vector<std::string> reports;
    auto previous = classes::SetExceptionHandler(
        [&](TObject*, const std::exception& E) { reports.push_back(E.what()); });
    // The folder does not exist, so writing must fail. The path is changed before NewEdit hands it
    // to the edit.
    File = Folder / "missing-folder/program.INI";
    TQuillEdit* edit = NewEdit();
    edit->HandleNeeded();
    edit->SetText("value");
    edit->RecreateWnd();
    EXPECT_EQ(edit->Text(), "value");
    // Recreating the window destroys the old one, which makes one attempt to save and so one
    // report.
    EXPECT_EQ(reports.size(), 1u);
    delete edit;
    // Deletion tries once more. The failure goes to the handler and does not escape from the
    // delete.
    EXPECT_EQ(reports.size(), 2u);
    // The handler is put back after the deletion, which still needs it, and before the vector it
    // refers to is gone.
    classes::SetExceptionHandler(previous);
}

} // namespace
