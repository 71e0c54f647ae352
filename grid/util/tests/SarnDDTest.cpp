// The grid's drop target, drag source and dragged data: which data reaches
// which drop operation, the effect keys give, and the blocks a drag renders.
#include <gtest/gtest.h>

#include "grid/util/SarnDD.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessInput.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Streams.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

using backend::input::TForeignDrag;

namespace {

// Drives the drop target and the drag source through the headless backend's input and checks what
// arrives at each end. TRecordingTarget turns the drop operations into log lines, so a test can
// compare their order and content with the effect that Drop returns. The fixture registers that
// target on a panel in a shown form, and a drag has to pass over the panel before it is dropped
// there. The data is either a TForeignDrag built from format names and bytes, or a
// TSourceDataObject that is read directly or offered through the Begin calls.
class TRecordingTarget final : public TSARNDropTarget {
public:
    std::vector<std::string> Log;
    void DropText(TPoint, const std::string& s) override { Log.push_back("text " + s); }
    void DropStream(TPoint, std::unique_ptr<TMemoryStream> ms) override
    {
        // Only the size is logged, so "cells 10" means that ten bytes of cells were delivered.
        Log.push_back("cells " + std::to_string(ms->Size()));
    }
    void DropCol(TPoint, int col) override { Log.push_back("col " + std::to_string(col)); }
    void DropRTF(TPoint, const std::string& s) override { Log.push_back("rtf " + s); }
    void DropFiles(TPoint, TStringList& files) override { Log.push_back("files " + files.CommaText()); }
    void DropURL(TPoint, const std::string& s) override { Log.push_back("url " + s); }
};

// A data object that cannot list its formats.
class TNoFormats final : public TSourceDataObject {
public:
    // Column -1 and a null stream leave the column and cells formats out of the object.
    TNoFormats() : TSourceDataObject("x", "", -1, nullptr) {}
    HRESULT EnumFormatEtc(DWORD, std::shared_ptr<IEnumFORMATETC>&) override { return E_NOTIMPL; }
};

class SarnDDTest : public testing::Test {
protected:
    // The backend goes in before the form is made. The form owns the panel, hence the raw pointer,
    // and the panel covers 0 to 100 both ways, so the points used in the tests fall inside it.
    void SetUp() override
    {
        backend::InstallHeadlessBackend();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 300, 200);
        Panel = new TPanel(Form.get());
        Panel->SetParent(Form.get());
        Panel->SetBounds(0, 0, 100, 100);
        Form->Show();
        Target = std::make_shared<TRecordingTarget>();
        RegisterDragDrop(Panel->Handle(), Target);
    }
    // Rich text support is a global switch, and a later test relies on finding it off.
    void TearDown() override { SetOleRTFSupport(false); }

    std::unique_ptr<TForm> Form;
    TPanel* Panel = nullptr;
    std::shared_ptr<TRecordingTarget> Target;
};

// Takes the formats one at a time, in the order the object lists them. The object must be able to
// list them, because e is used without a test.
std::vector<unsigned> Listed(IDataObject& data)
{
    std::shared_ptr<IEnumFORMATETC> e;
    data.EnumFormatEtc(DATADIR_GET, e);
    std::vector<unsigned> out;
    FORMATETC f;
    while (e->Next(1, &f, nullptr) == S_OK) out.push_back(f.cfFormat);
    return out;
}

} // namespace

TEST_F(SarnDDTest, EachKindOfDataReachesItsDropOperation)
{
    const std::string text = "text/plain;charset=utf-8";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> data;
        bool acceptText, rtf;
        TShiftState keys;
        int effect;
        std::vector<std::string> log;
    };
    // The log column fixes order as well as content. In "text, then files" the data names the
    // files first, yet the text is dropped first. Rich text replaces plain text when it is
    // switched on, while a link is delivered twice, as text and as a URL, both without the title
    // on its second line.
    const Case cases[] = {
        {"text moves", {{text, "hi"}}, true, false, {}, DROPEFFECT_MOVE, {"text hi"}},
        {"Ctrl copies", {{text, "hi"}}, true, false, {ssCtrl}, DROPEFFECT_COPY, {"text hi"}},
        {"text refused", {{text, "hi"}}, false, false, {}, DROPEFFECT_NONE, {}},
        {"rich text switched off", {{"text/rtf", "{\\rtf1 r}"}}, true, false, {}, DROPEFFECT_NONE, {}},
        {"rich text switched on", {{"text/rtf", "{\\rtf1 r}"}, {text, "r"}}, true, true, {}, DROPEFFECT_MOVE,
         {"rtf {\\rtf1 r}"}},
        {"text, then files", {{"text/uri-list", "file:///a\r\nfile:///b\r\n"}, {text, "t"}}, true, false, {},
         DROPEFFECT_MOVE, {"text t", "files /a,/b"}},
        {"a link", {{"text/x-moz-url", "http://x.org/\nX"}}, true, false, {}, DROPEFFECT_MOVE,
         {"text http://x.org/", "url http://x.org/"}},
    };
    for (const Case& c : cases) {
        // One target serves all the cases, so its log and both switches are set afresh each time.
        Target->Log.clear();
        Target->SetAcceptText(c.acceptText);
        SetOleRTFSupport(c.rtf);
        TForeignDrag data(c.data);
        backend::input::DragOver(*Panel, {5, 5}, data, c.keys);
        EXPECT_EQ(backend::input::Drop(*Panel, {6, 6}, data, c.keys), c.effect) << c.name;
        EXPECT_EQ(Target->Log, c.log) << c.name;
    }
}

TEST_F(SarnDDTest, ADragOfAColumnAndCellsDeliversOnlyTheColumn)
{
    TMemoryStream cells;
    cells.WriteString("0123456789");
    Target->SetAcceptCols(true);
    // Plays the user's part inside the Begin calls: hovers with the left button held, then drops
    // with it released. The effect returned here is the one the source reports back.
    backend::HeadlessBackend().SetDragHandler([&](ui::TDragOffer& offer, int allowed) {
        backend::input::DragOver(*Panel, {5, 5}, offer, {ssLeft}, allowed);
        return backend::input::Drop(*Panel, {5, 5}, offer, {}, allowed);
    });
    auto source = std::make_shared<TSARNDropSource>();
    TSourceDataObject both("", "", 3, &cells);
    // Six is the four text formats plus one for column 3 and one for the cells.
    EXPECT_EQ(Listed(both).size(), 6u);
    EXPECT_EQ(Listed(both).back(), GridCellsDragFormat()) << "the cells come last";

    DWORD effect = 0;
    EXPECT_EQ(BeginColumnDragDrop(source, 3, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_EQ(Target->Log, std::vector<std::string>{"col 3"});

    Target->Log.clear();
    // No key is held, but only copying is allowed, so the effect is a copy and not the usual move.
    EXPECT_EQ(BeginTextDragDrop(source, "a\tb", "", &cells, DROPEFFECT_COPY, effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_EQ(Target->Log, std::vector<std::string>{"cells 10"}) << "cells go before text";

    // A target that takes nothing: the drag ends cancelled and the source knows.
    Target->SetAcceptText(false);
    // The target still accepts columns and cells, but this drag carries neither, only the refused
    // text.
    EXPECT_EQ(BeginTextDragDrop(source, "a", "", nullptr, DROPEFFECT_MOVE, effect), DRAGDROP_S_CANCEL);
    EXPECT_TRUE(source->NoAccept());
}

TEST_F(SarnDDTest, TheCellsBlockCarriesItsCountAndReadsBackExactly)
{
    TMemoryStream cells;
    cells.WriteString("abcdef");
    TSourceDataObject source("t", "", -1, &cells);
    EXPECT_EQ(Listed(source).size(), 5u);
    TSourceDataObject textOnly("t", "", -1, nullptr);
    // Rich text is listed even while it is switched off; the refusal comes later, from GetData.
    EXPECT_EQ(Listed(textOnly),
              (std::vector<unsigned>{CF_TEXT, CF_UNICODETEXT, RTFClipboardFormat(), HTMLClipboardFormat()}));
    // Other programs take the dragged cells as a table.
    TSourceDataObject cellsText("a<b\tc\r\nd\te\r\n", "", -1, nullptr);
    STGMEDIUM html;
    ASSERT_EQ(cellsText.GetData(FORMATETC{HTMLClipboardFormat()}, html), S_OK);
    // Tabs part the cells and line breaks end the rows. The last line break adds no third row, and
    // "<" is escaped.
    EXPECT_NE(html.hGlobal->find("<tr><td>a&lt;b</td><td>c</td></tr><tr><td>d</td><td>e</td></tr></table>"),
              std::string::npos);
    STGMEDIUM m;
    ASSERT_EQ(source.GetData(FORMATETC{GridCellsDragFormat()}, m), S_OK);
    // The block is an eight-byte count, lowest byte first, and then the cells: 8 + 6 = 14. The
    // length is passed explicitly because the string holds zero bytes.
    EXPECT_EQ(*m.hGlobal, std::string("\6\0\0\0\0\0\0\0abcdef", 14));
    EXPECT_EQ(source.GetData(FORMATETC{RTFClipboardFormat()}, m), DV_E_FORMATETC) << "rich text is off";
    FORMATETC stream{CF_TEXT};
    // The object does offer CF_TEXT, so the refusal can only come from the medium asked for.
    stream.tymed = 4;
    EXPECT_EQ(source.QueryGetData(stream), DV_E_FORMATETC);

    // Read back through a target, from a foreign block whose count is too large.
    TEnumFormats reader(&source);
    auto back = reader.Stream();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Size(), 6);
    // The count claims 255 bytes, but only two follow the eight of the header.
    TForeignDrag lying("TQuillStringGrid Cells", std::string("\xff\0\0\0\0\0\0\0xy", 10));
    backend::input::DragOver(*Panel, {5, 5}, lying);
    EXPECT_EQ(backend::input::Drop(*Panel, {5, 5}, lying), DROPEFFECT_MOVE);
    EXPECT_EQ(Target->Log, std::vector<std::string>{"cells 2"}) << "cut at the block's end";
}

TEST_F(SarnDDTest, DataWithoutAFormatListIsDataWithoutFormats)
{
    TNoFormats none;
    EXPECT_THROW(TEnumFormats reader(&none), Exception);
    // Starts as a move, so that the check below proves DragEnter cleared it. The exception the
    // reader throws must not leave DragEnter, which answers S_OK with no effect.
    DWORD effect = DROPEFFECT_MOVE;
    EXPECT_EQ(Target->DragEnter(&none, 0, {0, 0}, effect), S_OK);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_TRUE(Target->DropFormats().Empty());
}
