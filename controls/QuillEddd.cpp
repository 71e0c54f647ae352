// The typed edit's drop target, drop source, dragged data and its reader.
#include "controls/QuillEddd.h"

#include "controls/QuillEdit.h"
#include "platform/classes/StringList.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/VirtualKeys.h"

namespace controls {

namespace {

// Windows returns the same number each time a name is registered, so repeated calls agree with one
// another and with other programs that use this format.
unsigned RTFFormat() { return RegisterClipboardFormat("Rich Text Format"); }

// Ctrl turns the drop into a copy; without it the drop is a move. The keys are read again at each
// step, so the effect follows Ctrl during the drag.
DWORD EffectByKeys(DWORD keys) { return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE; }

} // namespace

// The one switch for rich text. While it is false, QueryGetData refuses that format, DragEnter
// does not accept data on its account, and Drop goes straight to plain text.
bool EditRTFSupport() { return false; }

TEnumFormats::TEnumFormats(IDataObject* DataObject)
    : ui::TFormatReader(DataObject), FFiles(std::make_unique<TStringList>())
{
}

TEnumFormats::~TEnumFormats() = default;

bool TEnumFormats::HasText() { return HasFormat(CF_TEXT); }
bool TEnumFormats::HasRTF() { return HasFormat(RTFFormat()); }
bool TEnumFormats::HasFile() { return HasFormat(CF_HDROP); }
std::string TEnumFormats::Text() { return ui::TextFromBlock(Block(CF_TEXT)); }
std::string TEnumFormats::RTF() { return ui::TextFromBlock(Block(RTFFormat())); }

bool TEnumFormats::ReadFiles()
{
    // Cleared first, so reading twice does not list the files twice. The result is false for an
    // empty list, which keeps Drop from calling DropFiles with nothing.
    FFiles->Clear();
    for (const std::string& f : FileNames()) FFiles->Add(f);
    return FFiles->Count() > 0;
}

TSourceDataObject::TSourceDataObject(std::string text, std::string rtf) : textdata(std::move(text)), rtfdata(std::move(rtf))
{
}

HRESULT TSourceDataObject::QueryGetData(const FORMATETC& f)
{
    if (f.dwAspect != DVASPECT_CONTENT || f.tymed != TYMED_HGLOBAL) return DV_E_FORMATETC;
    if (f.cfFormat == CF_TEXT || f.cfFormat == CF_UNICODETEXT) return S_OK;
    if (EditRTFSupport() && f.cfFormat == RTFFormat()) return S_OK;
    return DV_E_FORMATETC;
}

HRESULT TSourceDataObject::GetData(const FORMATETC& f, STGMEDIUM& medium)
{
    // Emptied before any test, so a refused request leaves the caller a blank medium and not stale
    // contents.
    medium = {};
    if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    if (f.cfFormat == CF_TEXT) return ui::PutBlock(medium, ui::TextBlock(textdata));
    if (f.cfFormat == CF_UNICODETEXT) return ui::PutBlock(medium, ui::UnicodeTextBlock(textdata));
    // QueryGetData has let through just three formats and two are handled above, so this point is
    // reached for rich text alone.
    return ui::PutBlock(medium, ui::TextBlock(rtfdata));
}

// The dragged data is fixed when the object is built, so a target cannot store anything into it.
HRESULT TSourceDataObject::SetData(const FORMATETC&, STGMEDIUM&, bool) { return DV_E_FORMATETC; }

HRESULT TSourceDataObject::EnumFormatEtc(DWORD dwDirection, std::shared_ptr<IEnumFORMATETC>& enumFormatEtc)
{
    if (dwDirection != DATADIR_GET) return E_NOTIMPL;
    enumFormatEtc = std::make_shared<TSourceEnumFormatEtc>();
    return S_OK;
}

TSourceEnumFormatEtc::TSourceEnumFormatEtc(std::size_t Index)
    : ui::TFormatList({FORMATETC{CF_TEXT}, FORMATETC{CF_UNICODETEXT}, FORMATETC{RTFFormat()}}, Index)
{
}

} // namespace controls

HRESULT TAEDropTarget::DragEnter(IDataObject* dataObj, DWORD grfKeyState, TPoint, DWORD& dwEffect)
{
    // FOk is decided here once and then read by DragOver and Drop. Resetting it first means that
    // an exception while reading the formats leaves the data refused.
    FOk = false;
    try {
        controls::TEnumFormats formats(dataObj);
        FOk = formats.HasText() || formats.HasFile() || (controls::EditRTFSupport() && formats.HasRTF());
    } catch (const Exception&) {
        // Data whose formats cannot be read is not taken.
    }
    dwEffect = FOk ? controls::EffectByKeys(grfKeyState) : DROPEFFECT_NONE;
    // A refusal is reported through DROPEFFECT_NONE; the call itself still succeeds.
    return S_OK;
}

HRESULT TAEDropTarget::DragOver(DWORD grfKeyState, TPoint pt, DWORD& dwEffect)
{
    dwEffect = FOk ? controls::EffectByKeys(grfKeyState) : DROPEFFECT_NONE;
    bool allow = true;
    // Called even for refused data, so an override sees each move. It can veto a drop with Allow
    // but cannot make refused data acceptable.
    DragMouseMove(pt, allow);
    if (!allow) dwEffect = DROPEFFECT_NONE;
    return S_OK;
}

// FOk can stay as it is, because the next DragEnter sets it afresh.
HRESULT TAEDropTarget::DragLeave() { return S_OK; }

HRESULT TAEDropTarget::Drop(IDataObject* dataObj, DWORD grfKeyState, TPoint pt, DWORD& dwEffect)
{
    if (!FOk) {
        dwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    try {
        controls::TEnumFormats formats(dataObj);
        // Rich text and plain text exclude each other, but files are handled separately: data
        // holding both text and files leads to DropText and then DropFiles.
        if (controls::EditRTFSupport() && formats.HasRTF()) DropRTF(pt, formats.RTF());
        else if (formats.HasText()) DropText(pt, formats.Text());
        if (formats.HasFile() && formats.ReadFiles()) DropFiles(pt, formats.Files());
    } catch (const Exception&) {
        // Covers an exception from the Drop handlers as well as from reading, so the source is
        // told that nothing was taken.
        dwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    dwEffect = controls::EffectByKeys(grfKeyState);
    return S_OK;
}

// The default handlers ignore what is dropped; a descendant overrides those it wants, as
// TEditDropTarget does for text.
void TAEDropTarget::DropText(TPoint, const std::string&) {}
void TAEDropTarget::DropRTF(TPoint, const std::string&) {}
void TAEDropTarget::DropFiles(TPoint, TStringList&) {}
void TAEDropTarget::DragMouseMove(TPoint, bool& Allow) { Allow = true; }

HRESULT TAEDropSource::QueryContinueDrag(bool fEscapePressed, DWORD grfKeyState)
{
    // Esc is tested first, so it cancels even if the left button is released at the same moment.
    if (fEscapePressed) return DRAGDROP_S_CANCEL;
    return (grfKeyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

HRESULT TAEDropSource::GiveFeedback(DWORD dwEffect)
{
    // Overwritten at each feedback, so after the drag it holds the answer of the last target under
    // the pointer, which BeginTextDrag reads.
    fNoAccept = dwEffect == DROPEFFECT_NONE;
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// Keeps the address of the edit, so the edit must outlive this target.
TEditDropTarget::TEditDropTarget(TQuillEdit& AEdit) : FQuillEdit(&AEdit) {}

void TEditDropTarget::DragMouseMove(TPoint, bool& Allow)
{
    Allow = true;
    FQuillEdit->TrackDropCaret();
}

void TEditDropTarget::DropText(TPoint Point, const std::string& Text)
{
    FQuillEdit->DropTextAt(Point, Text);
}

HRESULT BeginTextDrag(const std::string& Text, const std::string& RichText, DWORD AllowedEffects, DWORD& Effect)
{
    // Held here as well as by the drag, so that NoAccept can still be asked once DoDragDrop has
    // returned.
    auto source = std::make_shared<TAEDropSource>();
    HRESULT result =
        DoDragDrop(std::make_shared<controls::TSourceDataObject>(Text, RichText), source, AllowedEffects, Effect);
    // Releasing the button over a place that takes nothing can still end as a drop, so the last
    // feedback decides: if it was no effect, the caller gets a cancel.
    return source->NoAccept() ? DRAGDROP_S_CANCEL : result;
}
