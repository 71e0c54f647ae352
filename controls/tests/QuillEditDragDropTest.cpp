// Dragging text out of a typed edit and dropping text on it: moves and
// copies between edits, the first line only, past the kind filter, and
// nothing lost when the selection is dropped back on itself.
#include "QuillEditFixture.h"

#include "controls/QuillEddd.h"
#include "platform/classes/StringList.h"
#include "platform/ui/Clipboard.h"

using backend::input::TForeignDrag;

namespace {

// Drives real pointer drags from the fixture's edit onto a second typed edit or back onto itself.
// DragSelection selects a range, installs a drag handler in the backend and then sends press, move
// and release, so texts and drop positions must be set before it is called. Tests with a foreign
// drag skip the source edit and hand the offer straight to the target. The last test needs no form
// and reads the data object's formats directly.
class QuillEditDragDropTest : public QuillEditTest {
protected:
    void SetUp() override
    {
        // The base builds Form and Edit, which the lines below depend on.
        QuillEditTest::SetUp();
        Other = new TQuillEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(170, 60, 140, 21);
        Edit->SetOleDropSource(true);
        // Edit is source and target at once, which the drop onto its own selection needs; Other
        // only receives.
        Edit->SetOleDropTarget(true);
        Other->SetOleDropTarget(true);
    }
    void TearDown() override
    {
        // The handler is held by the backend and refers to a control on the form, so it is cleared
        // before the base deletes that form.
        backend::HeadlessBackend().SetDragHandler(nullptr);
        QuillEditTest::TearDown();
    }
    // Selects the characters [from, to) of the edit and drags them by the
    // pointer onto a point of the target, with the keys held at the drop.
    void DragSelection(int from, int to, TControl& target, TPoint at, TShiftState keys = {})
    {
        // A press soon after the last one at the same place would be a double click.
        backend::input::AdvanceTime(1000);
        Edit->SetFocus();
        Edit->SetSelStart(from);
        Edit->SetSelLength(to - from);
        // One drag-over precedes the drop. The left button counts as held during the first and as
        // released in the second.
        backend::HeadlessBackend().SetDragHandler([&](ui::TDragOffer& offer, int allowed) {
            backend::input::DragOver(target, at, offer, TShiftState{ssLeft} + keys, allowed);
            return backend::input::Drop(target, at, offer, keys, allowed);
        });
        if (keys.Contains(ssCtrl)) backend::input::KeyDown(*Form, VK_CONTROL);
        // Pressing one character into the range puts the pointer inside the selection, so the
        // range needs at least two characters.
        const TPoint press = Edit->PosFromChar(from + 1);
        backend::input::HandleMouseDown(*Edit, {press.X, 10});
        backend::input::HandleMouseMove(*Edit, {press.X + 6, 10}, TShiftState{ssLeft});
        backend::input::HandleMouseUp(*Edit, {press.X + 6, 10});
        if (keys.Contains(ssCtrl)) backend::input::HandleKeyUp(*Form, VK_CONTROL);
    }
    TQuillEdit* Other = nullptr;
};

} // namespace

TEST_F(QuillEditDragDropTest, AWordDraggedToAnotherEditMovesOrWithCtrlCopies)
{
    Edit->SetText("alpha beta");
    Other->SetText("xy");
    const TPoint end = Other->PosFromChar(2);
    // Characters 6 to 9 are "beta"; one pixel past the end of "xy" inserts them at position 2, and
    // the source keeps its trailing space.
    DragSelection(6, 10, *Other, {end.X + 1, 10});
    EXPECT_EQ(Other->Text(), "xybeta");
    EXPECT_EQ(Edit->Text(), "alpha ");

    Edit->SetText("alpha beta");
    Other->SetText("xy");
    DragSelection(0, 5, *Other, {1, 10}, {ssCtrl});
    EXPECT_EQ(Other->Text(), "alphaxy");
    EXPECT_EQ(Edit->Text(), "alpha beta") << "a copy leaves the text";
    EXPECT_EQ(Other->DropCaretPos(), (TPoint{-1, -1})) << "the drop hid the caret";
}

TEST_F(QuillEditDragDropTest, TheSelectionDroppedOnItselfChangesNothing)
{
    Edit->SetText("alpha beta");
    const TPoint inside = Edit->PosFromChar(8);
    // Character 8 lies inside the dragged range 6 to 10, so the drop point is within the selection
    // itself.
    DragSelection(6, 10, *Edit, {inside.X, 10});
    EXPECT_EQ(Edit->Text(), "alpha beta");

    // Within the edit, before the selection: the word moves there.
    DragSelection(6, 10, *Edit, {1, 10});
    EXPECT_EQ(Edit->Text(), "betaalpha ");
}

TEST_F(QuillEditDragDropTest, DropsTakeTheFirstLinePastTheKindFilterAndNoFiles)
{
    Other->SetEditType(etNumeric);
    Other->SetText("1");
    TForeignDrag text("text/plain;charset=utf-8", "ab\r\ncd");
    backend::input::DragOver(*Other, {20, 10}, text);
    backend::input::DragOver(*Other, {30, 10}, text);
    EXPECT_GE(Other->DropCaretPos().X, 0) << "the caret follows the drag";
    EXPECT_EQ(backend::input::Drop(*Other, {30, 10}, text), DROPEFFECT_MOVE);
    // The text is cut at the line break, and "ab" lands after the "1" although typing letters into
    // a numeric edit is refused.
    EXPECT_EQ(Other->Text(), "1ab");

    TForeignDrag files("text/uri-list", "file:///tmp/a.txt\r\n");
    EXPECT_EQ(backend::input::Drop(*Other, {30, 10}, files), DROPEFFECT_MOVE) << "files are taken";
    EXPECT_EQ(Other->Text(), "1ab") << "but not written";
    TForeignDrag image("image/png", "x");
    EXPECT_EQ(backend::input::Drop(*Other, {30, 10}, image), DROPEFFECT_NONE);
}

TEST_F(QuillEditDragDropTest, AClickInsideTheSelectionPlacesTheCaret)
{
    Edit->SetText("alpha beta");
    Edit->SetFocus();
    Edit->SelectAll();
    int clicks = 0;
    Edit->OnClick = [&](TObject*) { ++clicks; };
    const TPoint at = Edit->PosFromChar(3);
    backend::input::HandleMouseDown(*Edit, {at.X + 1, 10});
    EXPECT_EQ(Edit->SelLength(), 10) << "the press keeps the selection for a drag";
    backend::input::HandleMouseUp(*Edit, {at.X + 1, 10});
    EXPECT_EQ(Edit->SelLength(), 0);
    EXPECT_EQ(Edit->SelStart(), 3);
    EXPECT_GE(clicks, 1);
}

TEST(EditDataObjectTest, OffersPlainAndUnicodeTextOnly)
{
    controls::TSourceDataObject data("h\xc3\xa9", "{\\rtf1 x}");
    STGMEDIUM m;
    ASSERT_EQ(data.GetData(FORMATETC{CF_TEXT}, m), S_OK);
    // The two characters take three UTF-8 bytes, and the explicit length 4 makes the comparison
    // include the closing zero.
    EXPECT_EQ(*m.hGlobal, std::string("h\xc3\xa9\0", 4));
    ASSERT_EQ(data.GetData(FORMATETC{CF_UNICODETEXT}, m), S_OK);
    // Two UTF-16 units and a closing zero, at two bytes each, give 6.
    EXPECT_EQ(m.hGlobal->size(), 6u);
    EXPECT_EQ(data.GetData(FORMATETC{RegisterClipboardFormat("Rich Text Format")}, m), DV_E_FORMATETC)
        << "rich text is never switched on";
    std::shared_ptr<IEnumFORMATETC> e;
    ASSERT_EQ(data.EnumFormatEtc(DATADIR_GET, e), S_OK);
    FORMATETC f[4];
    unsigned n = 0;
    // Four formats are requested but three exist, hence S_FALSE with a count of 3.
    EXPECT_EQ(e->Next(4, f, &n), S_FALSE);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(data.EnumFormatEtc(DATADIR_SET, e), E_NOTIMPL);
}
