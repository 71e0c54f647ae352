// The grid's drop target, drop source, dragged data object and format reader.
#include "grid/util/SarnDD.h"

#include <cstring>

#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ClipboardExchange.h"

namespace {

// Consulted afresh by both the drop target and the data object, so a change applies to a drag
// already under way.
bool gRTFSupport = false;

// Reads the lowest byte first: 02 01 00 00 gives 258. The caller must make sure that four bytes
// exist from at on. The unsigned cast keeps bytes above 127 from spreading their sign into v.
std::uint32_t ReadU32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Overwrites existing bytes and does not grow s, so callers size the string beforehand.
void WriteU32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool PlainMedium(const FORMATETC& f) { return f.dwAspect == DVASPECT_CONTENT && f.tymed == TYMED_HGLOBAL; }

} // namespace

void SetOleRTFSupport(bool Value) { gRTFSupport = Value; }
bool OleRTFSupport() { return gRTFSupport; }

// Registering the same name again returns the same number, also in other programs, so these
// functions need not store it and both ends of a drag agree.
unsigned RTFClipboardFormat() { return RegisterClipboardFormat("Rich Text Format"); }
unsigned ColClipboardFormat() { return RegisterClipboardFormat("Grid Column"); }
unsigned GridCellsDragFormat() { return RegisterClipboardFormat("TQuillStringGrid Cells"); }
unsigned URLClipboardFormat() { return RegisterClipboardFormat("UniformResourceLocator"); }
unsigned HTMLClipboardFormat() { return RegisterClipboardFormat("HTML Format"); }

DWORD DropEffectForKeys(DWORD Shift, DWORD Allowed)
{
    return !(Shift & MK_CONTROL) && (Allowed & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

// ---- TEnumFormats

TEnumFormats::TEnumFormats(IDataObject* DataObject)
    : ui::TFormatReader((RTFClipboardFormat(), ColClipboardFormat(), GridCellsDragFormat(), URLClipboardFormat(),
                         DataObject)),
      FDroppedFiles(std::make_unique<TStringList>())
{
}

// Defined here because the header only forward-declares TStringList, and unique_ptr needs the
// complete type to delete it.
TEnumFormats::~TEnumFormats() = default;

std::string TEnumFormats::Text() { return ui::TextFromUnicodeBlock(Block(CF_UNICODETEXT_FORMAT)); }

std::string TEnumFormats::RTF() { return ui::TextFromBlock(Block(RTFClipboardFormat())); }

int TEnumFormats::Col()
{
    // A block shorter than its index is unreadable.
    std::string block = Block(ColClipboardFormat());
    // The signed cast brings a stored 0xFFFFFFFF back as -1, the same value that stands for no
    // column.
    return block.size() < 4 ? -1 : static_cast<std::int32_t>(ReadU32(block, 0));
}

std::unique_ptr<TMemoryStream> TEnumFormats::Stream()
{
    if (!HasFormat(GridCellsDragFormat())) return nullptr;
    HGLOBAL h = GlobalHandle();
    // The block starts with eight bytes of header, the first four holding the count. A shorter
    // block must be turned away here, or the subtraction below would wrap to a huge size.
    if (!h || h->size() < 8) return nullptr;
    // A count past the block's end is cut at the end.
    const std::size_t n = std::min<std::size_t>(ReadU32(*h, 0), h->size() - 8);
    // For example, a count of 100 in a block of 20 bytes yields 12 bytes.
    auto ms = std::make_unique<TMemoryStream>();
    ms->WriteBuffer(h->data() + 8, static_cast<std::int64_t>(n));
    // Writing leaves the position at the end; the receiver is to read from the start.
    ms->SetPosition(0);
    return ms;
}

TStringList& TEnumFormats::Files()
{
    // Cleared first so that repeated calls do not pile up names. The returned list lives only as
    // long as this reader, so a DropFiles override must copy what it wants to keep.
    FDroppedFiles->Clear();
    for (const std::string& f : FileNames()) FDroppedFiles->Add(f);
    return *FDroppedFiles;
}

// ---- TSARNDropTarget

HRESULT TSARNDropTarget::DragEnter(IDataObject* dataObj, DWORD grfKeyState, TPoint, DWORD& dwEffect)
{
    // Reset before anything can throw, so that unreadable data leaves no formats and no acceptance
    // from an earlier drag.
    FDropFormats = {};
    FOk = false;
    try {
        TEnumFormats formats(dataObj);
        const bool text = formats.HasText(), files = formats.HasFile(), rtf = formats.HasRTF(),
                   col = formats.HasCol(), url = formats.HasURL(), cells = formats.HasGridCells();
        // Rich text needs both the global switch and FAcceptText, whereas grid cells are accepted
        // whatever the Accept settings say.
        FOk = (text && FAcceptText) || (files && FAcceptFiles) || (rtf && gRTFSupport && FAcceptText) ||
              (col && FAcceptCols) || (url && FAcceptURLs) || cells;
        // Records what the data holds, not what is accepted; DragMouseMove overrides receive this
        // set.
        if (text) FDropFormats.Include(dfText);
        if (files) FDropFormats.Include(dfFile);
        if (rtf) FDropFormats.Include(dfRTF);
        if (col) FDropFormats.Include(dfCol);
        if (url) FDropFormats.Include(dfURL);
        if (cells) FDropFormats.Include(dfGridCells);
    } catch (const Exception&) {
        // Data whose formats cannot be read is data without formats.
    }
    // dwEffect comes in with the effects the source allows and goes out with the chosen one. A
    // refusal is reported through it, while the call itself still returns S_OK.
    dwEffect = FOk ? DropEffectForKeys(grfKeyState, dwEffect) : DROPEFFECT_NONE;
    DragMouseEnter();
    return S_OK;
}

HRESULT TSARNDropTarget::DragOver(DWORD grfKeyState, TPoint pt, DWORD& dwEffect)
{
    // No data object is passed during movement, so the decision made in DragEnter is used again.
    dwEffect = FOk ? DropEffectForKeys(grfKeyState, dwEffect) : DROPEFFECT_NONE;
    bool allow = dwEffect != DROPEFFECT_NONE;
    DragMouseMove(pt, allow, FDropFormats);
    // An override can only withdraw permission: setting Allow after a refusal leaves the effect at
    // none.
    if (!allow) dwEffect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT TSARNDropTarget::DragLeave()
{
    DragMouseLeave();
    return S_OK;
}

HRESULT TSARNDropTarget::Drop(IDataObject* dataObj, DWORD grfKeyState, TPoint pt, DWORD& dwEffect)
{
    if (!FOk) {
        dwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    try {
        TEnumFormats formats(dataObj);
        // A column excludes everything else. Otherwise the first match of cells, rich text and
        // plain text is delivered, and files and a link follow in addition, so one drop can call
        // several operations.
        if (formats.HasCol()) {
            // An unreadable index arrives as -1, which a DropCol override has to expect.
            DropCol(pt, formats.Col());
        } else {
            if (formats.HasGridCells()) {
                // Without a readable block nothing is called, so DropStream does not receive null
                // from here.
                if (auto ms = formats.Stream()) DropStream(pt, std::move(ms));
            } else if (formats.HasRTF() && gRTFSupport) {
                DropRTF(pt, formats.RTF());
            } else if (formats.HasText()) {
                DropText(pt, formats.Text());
            }
            if (formats.HasFile()) DropFiles(pt, formats.Files());
            // The link is taken from the Unicode text of the data.
            if (formats.HasURL()) DropURL(pt, formats.Text());
        }
    } catch (const Exception&) {
        // Covers failures while reading and those raised by the Drop overrides. Reporting no
        // effect tells the source that nothing was moved; operations already carried out are not
        // undone.
        dwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    dwEffect = DropEffectForKeys(grfKeyState, dwEffect);
    return S_OK;
}

// The empty defaults let a target override just the operations it needs. An undelivered stream is
// freed with its parameter.
void TSARNDropTarget::DropText(TPoint, const std::string&) {}
void TSARNDropTarget::DropStream(TPoint, std::unique_ptr<TMemoryStream>) {}
void TSARNDropTarget::DropCol(TPoint, int) {}
void TSARNDropTarget::DropRTF(TPoint, const std::string&) {}
void TSARNDropTarget::DropFiles(TPoint, TStringList&) {}
void TSARNDropTarget::DropURL(TPoint, const std::string&) {}
void TSARNDropTarget::DragMouseMove(TPoint, bool&, TDropFormats) {}
void TSARNDropTarget::DragMouseEnter() {}
void TSARNDropTarget::DragMouseLeave() {}

// ---- TSARNDropSource

HRESULT TSARNDropSource::QueryContinueDrag(bool fEscapePressed, DWORD grfKeyState)
{
    // Runs before the end tests, so the query that finishes the drag is reported too.
    QueryDrag();
    // Escape is tested first and wins when the button is released at the same moment.
    if (fEscapePressed) {
        DragDropDone();
        return DRAGDROP_S_CANCEL;
    }
    if (!(grfKeyState & MK_LBUTTON)) {
        // The target's Drop has not run yet at this point, so an override cannot rely on the
        // outcome.
        DragDropDone();
        return DRAGDROP_S_DROP;
    }
    return S_OK;
}

HRESULT TSARNDropSource::GiveFeedback(DWORD dwEffect)
{
    // Each feedback overwrites the last, so after the drag this tells whether the final position
    // refused it; RunDrag reads it then.
    FNoAccept = dwEffect == DROPEFFECT_NONE;
    CurrentEffect(dwEffect);
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

void TSARNDropSource::DragDropDone() {}
void TSARNDropSource::CurrentEffect(DWORD) {}
void TSARNDropSource::QueryDrag() {}

// ---- TSourceDataObject

TSourceDataObject::TSourceDataObject(std::string stxt, std::string srtf, int sidx, TMemoryStream* ms)
    : textdata(std::move(stxt)), rtfdata(std::move(srtf)), scolidx(sidx), memstr(ms)
{
}

HRESULT TSourceDataObject::QueryGetData(const FORMATETC& f)
{
    if (!PlainMedium(f)) return DV_E_FORMATETC;
    if (!textdata.empty() && (f.cfFormat == CF_TEXT || f.cfFormat == CF_UNICODETEXT)) return S_OK;
    if (!textdata.empty() && gRTFSupport && f.cfFormat == RTFClipboardFormat()) return S_OK;
    if (!textdata.empty() && f.cfFormat == HTMLClipboardFormat()) return S_OK;
    if (memstr && f.cfFormat == GridCellsDragFormat()) return S_OK;
    // Column 0 is valid, which is why -1 marks the absence of one.
    if (scolidx != -1 && f.cfFormat == ColClipboardFormat()) return S_OK;
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetData(const FORMATETC& f, STGMEDIUM& medium)
{
    medium = {};
    // Sharing this test keeps the two answers consistent. It also guarantees the last branch below
    // a non-null memstr, since cells are the only format left there.
    if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    std::string bytes;
    if (f.cfFormat == CF_TEXT) bytes = ui::TextBlock(textdata);
    else if (f.cfFormat == CF_UNICODETEXT) bytes = ui::UnicodeTextBlock(textdata);
    else if (f.cfFormat == RTFClipboardFormat()) bytes = ui::TextBlock(rtfdata);
    // Word processors and browsers take the dragged cells as a table.
    else if (f.cfFormat == HTMLClipboardFormat()) bytes = ui::TextBlock(ui::HtmlTableOfCells(textdata));
    else if (f.cfFormat == ColClipboardFormat()) {
        bytes.assign(4, '\0');
        WriteU32(bytes, 0, static_cast<std::uint32_t>(scolidx));
    } else {
        // Takes the whole stream whatever its position. The stream belongs to the caller and must
        // stay alive as long as data can be requested.
        const std::vector<std::uint8_t>& cells = memstr->Bytes();
        // The same layout that TEnumFormats::Stream reads: five bytes of cells make a block of 13,
        // with the count 5 in front and four zero bytes after it.
        bytes.assign(8, '\0');
        WriteU32(bytes, 0, static_cast<std::uint32_t>(cells.size()));
        bytes.append(cells.begin(), cells.end());
    }
    return ui::PutBlock(medium, bytes);
}

HRESULT TSourceDataObject::SetData(const FORMATETC&, STGMEDIUM&, bool) { return DV_E_FORMATETC; }

HRESULT TSourceDataObject::EnumFormatEtc(DWORD dwDirection, std::shared_ptr<IEnumFORMATETC>& enumFormatEtc)
{
    if (dwDirection != DATADIR_GET) return E_NOTIMPL;
    enumFormatEtc = std::make_shared<TSourceEnumFormatEtc>(scolidx != -1, memstr != nullptr);
    return S_OK;
}

// ---- TSourceEnumFormatEtc

TSourceEnumFormatEtc::TSourceEnumFormatEtc(bool HasCol, bool HasGridCells, int Index)
    : FIndex(Index), FHasCol(HasCol), FHasGridCells(HasGridCells)
{
}

// Gives 4 with neither extra and 6 with both. Next and Skip use it as the end, so it must stay in
// step with FormatAt.
int TSourceEnumFormatEtc::Count() const { return 4 + (FHasCol ? 1 : 0) + (FHasGridCells ? 1 : 0); }

unsigned TSourceEnumFormatEtc::FormatAt(int i) const
{
    switch (i) {
    case 0: return CF_TEXT;
    case 1: return CF_UNICODETEXT;
    case 2: return RTFClipboardFormat();
    case 3: return HTMLClipboardFormat();
    // The cells move up to index 4 when there is no column; index 5 occurs only with both.
    case 4: return FHasCol ? ColClipboardFormat() : GridCellsDragFormat();
    default: return GridCellsDragFormat();
    }
}

HRESULT TSourceEnumFormatEtc::Next(unsigned celt, FORMATETC* rgelt, unsigned* pceltFetched)
{
    unsigned n = 0;
    while (n < celt && FIndex < Count()) rgelt[n++] = FORMATETC{FormatAt(FIndex++)};
    // Fewer than celt may have been written: with four formats and FIndex at 3, asking for two
    // gives one and S_FALSE.
    if (pceltFetched) *pceltFetched = n;
    return n == celt ? S_OK : S_FALSE;
}

HRESULT TSourceEnumFormatEtc::Skip(unsigned celt)
{
    // The wider type keeps a huge celt from overflowing the sum. Skipping exactly to the end still
    // succeeds: from 2 of 4, a skip of 2 returns S_OK, one of 3 stops at 4 with S_FALSE.
    if (FIndex + static_cast<long long>(celt) > Count()) {
        FIndex = Count();
        return S_FALSE;
    }
    FIndex += static_cast<int>(celt);
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Reset()
{
    FIndex = 0;
    return S_OK;
}

HRESULT TSourceEnumFormatEtc::Clone(std::shared_ptr<IEnumFORMATETC>& ppenum)
{
    // The copy starts at the current position and then advances independently.
    ppenum = std::make_shared<TSourceEnumFormatEtc>(FHasCol, FHasGridCells, FIndex);
    return S_OK;
}

// ---- Starting a drag

namespace {

HRESULT RunDrag(const std::shared_ptr<TSARNDropSource>& DropSource, std::shared_ptr<TSourceDataObject> data,
                DWORD OkEffects, DWORD& Effect, TDragPicture Picture = {})
{
    HRESULT result = DoDragDrop(std::move(data), DropSource, OkEffects, Effect, Picture);
    // NoAccept is read only after DoDragDrop has returned, when the last feedback is known.
    // Releasing the button over a place that refuses the data thus counts as cancelled.
    return DropSource->NoAccept() ? DRAGDROP_S_CANCEL : result;
}

} // namespace

HRESULT BeginTextDragDrop(std::shared_ptr<TSARNDropSource> DropSource, const std::string& Text, const std::string& RTF,
                          TMemoryStream* CellsStream, DWORD OkEffects, DWORD& Effect, TDragPicture Picture)
{
    return RunDrag(DropSource, std::make_shared<TSourceDataObject>(Text, RTF, -1, CellsStream), OkEffects, Effect,
                   Picture);
}

HRESULT BeginColumnDragDrop(std::shared_ptr<TSARNDropSource> DropSource, int Column, DWORD OkEffects, DWORD& Effect)
{
    // Empty text and a null stream make QueryGetData refuse all formats but the column.
    return RunDrag(DropSource, std::make_shared<TSourceDataObject>("", "", Column, nullptr), OkEffects, Effect);
}
