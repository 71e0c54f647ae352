// Drop-target registration, the drop dispatch of a form's window, the modal
// drag over the host, and the translation between data objects and the
// named formats the host carries between programs.
#include "platform/ui/DragDrop.h"
#include "platform/ui/UriList.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/Backend.h"
#include "platform/ui/ClipboardExchange.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GetOnlyDataObject.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WinControl.h"

namespace {

// Translates drags in both directions between the formats a host names and the Windows-style data
// objects, drop sources and drop targets that windows here register. Incoming drags pass through
// DragOverControl and DropOnControl, which find the nearest registered target above the control
// that was hit and give it either the running local drag's own object or a wrapper over the host's
// data. Outgoing drags run inside DoDragDrop, whose offer answers for formats, bytes and whether
// to go on. Both directions share one state record, in which a target that was entered must be
// left or dropped on before another is entered.
constexpr const char* TextAliases[] = {ui::TextMime, "UTF8_STRING", "text/plain", "STRING", "TEXT"};
constexpr const char* RtfMime = "text/rtf";
constexpr const char* UriListMime = "text/uri-list";
constexpr const char* UrlMimes[] = {"text/x-moz-url", "_NETSCAPE_URL"};
constexpr const char* UrlFormatName = "UniformResourceLocator";
// The fixed part before the file names: the offset of the names sits at byte 0 and the
// wide-character flag at byte 16.
constexpr std::size_t DropFilesHeader = 20;

bool IsText(std::string_view name)
{
    return std::ranges::any_of(TextAliases, [&](const char* a) { return name == a; });
}

bool IsUrl(std::string_view name)
{
    return std::ranges::any_of(UrlMimes, [&](const char* a) { return name == a; });
}

// Registering the same name again yields the same number, so asking on each call is enough and
// nothing has to be kept.
unsigned RtfFormat() { return RegisterClipboardFormat("Rich Text Format"); }
unsigned UrlFormat() { return RegisterClipboardFormat(UrlFormatName); }

// Stores the lowest byte first whatever the machine's own order, so 20 becomes 14 00 00 00 in hex.
// The string must already reach four bytes past the position.
void PutU32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads back what PutU32 stores. The cast to unsigned char keeps a byte of 0x80 or more from
// spreading its sign over the higher bits. The caller checks the length.
std::uint32_t GetU32(std::string_view s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::string FileUri(std::string_view path)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-_.~", c)) out += static_cast<char>(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The medium field is a set of bits: a request that names several media passes as long as global
// memory is among them.
HRESULT CheckMedium(const FORMATETC& f)
{
    return f.dwAspect == DVASPECT_CONTENT && (f.tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
}

// Data dragged from another program (or by the host itself) as a data
// object: the host's format names become the formats a Windows-style reader
// knows, and their bytes the blocks it expects.
class THostDataObject final : public TGetOnlyDataObject {
public:
    explicit THostDataObject(ui::TDragData& data) : FData(&data) {}
    // The host hands over the dropped data anew; the object stays the one the target knows.
    void Rebind(ui::TDragData& data) { FData = &data; }

    HRESULT GetData(const FORMATETC& f, STGMEDIUM& medium) override
    {
        // Cleared before the checks, so a caller that is refused is left with an empty medium and
        // not an old block.
        medium = {};
        if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
        // A format can be offered and still give no block, for instance a URI list in which no
        // entry turns out to be a file.
        std::optional<std::string> block = Block(f.cfFormat);
        return block ? ui::PutBlock(medium, *block) : DV_E_FORMATETC;
    }
    HRESULT QueryGetData(const FORMATETC& f) override
    {
        if (CheckMedium(f) != S_OK) return DV_E_FORMATETC;
        for (const FORMATETC& o : Offered())
            if (o.cfFormat == f.cfFormat) return S_OK;
        return DV_E_FORMATETC;
    }
    HRESULT SetData(const FORMATETC&, STGMEDIUM&, bool) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD dir, std::shared_ptr<IEnumFORMATETC>& out) override
    {
        if (dir != DATADIR_GET) return E_NOTIMPL;
        out = std::make_shared<ui::TFormatList>(Offered());
        return S_OK;
    }

private:
    // Text formats come first, then the rest in the host's order, each number once. Plain text
    // together with an address gives CF_TEXT, CF_UNICODETEXT and the URL format; the second
    // CF_UNICODETEXT is dropped by add.
    std::vector<FORMATETC> Offered()
    {
        std::vector<FORMATETC> out;
        auto add = [&](unsigned cf) {
            if (std::ranges::none_of(out, [&](const FORMATETC& f) { return f.cfFormat == cf; })) out.push_back({cf});
        };
        const std::vector<std::string> names = FData->Formats();
        const bool text = std::ranges::any_of(names, IsText);
        if (text) {
            add(CF_TEXT);
            add(CF_UNICODETEXT);
        }
        for (const std::string& n : names) {
            if (n == RtfMime || n == "text/richtext") add(RtfFormat());
            else if (n == UriListMime) add(CF_HDROP);
            else if (IsUrl(n)) {
                add(UrlFormat());
                add(CF_UNICODETEXT);
            } else if (!IsText(n)) {
                // Zero means that the name has no format number here, so the name is left out of
                // the list.
                if (unsigned cf = ui::FormatOfMime(n)) add(cf);
            }
        }
        return out;
    }

    // Asks for bytes only under a name the host currently lists; an absent name gives no value,
    // which differs from an empty one.
    std::optional<std::string> Named(std::string_view name)
    {
        for (const std::string& n : FData->Formats())
            if (n == name) return FData->Bytes(n);
        return std::nullopt;
    }

    // The order of the aliases is the order of preference. Without any text, the first line of an
    // address stands in for it, and an address without lines still counts as text, only empty.
    std::optional<std::string> Text()
    {
        for (const char* alias : TextAliases)
            if (auto t = Named(alias)) return t;
        for (const char* url : UrlMimes)
            if (auto u = Named(url)) {
                std::vector<std::string> lines = ui::UriLines(*u);
                return lines.empty() ? std::string() : lines.front();
            }
        return std::nullopt;
    }

    // Has to know how to build each format that Offered lists, since GetData comes here once the
    // request has passed that list.
    std::optional<std::string> Block(unsigned cf)
    {
        if (cf == CF_TEXT || cf == CF_UNICODETEXT) {
            std::optional<std::string> t = Text();
            if (!t) return std::nullopt;
            // Cutting at the first zero before building the block leaves exactly one terminator,
            // whether or not the host sent its own.
            return cf == CF_TEXT ? ui::TextBlock(ui::TextFromBlock(*t)) : ui::UnicodeTextBlock(ui::TextFromBlock(*t));
        }
        if (cf == CF_HDROP) {
            std::optional<std::string> list = Named(UriListMime);
            if (!list) return std::nullopt;
            std::vector<std::string> files = ui::FilesOfUriList(*list);
            // Refusing here keeps a target from being handed a drop without files.
            if (files.empty()) return std::nullopt;
            return ui::MakeDropFilesBlock(files);
        }
        if (cf == RtfFormat()) {
            std::optional<std::string> r = Named(RtfMime);
            if (!r) r = Named("text/richtext");
            return r ? std::optional(ui::TextBlock(ui::TextFromBlock(*r))) : std::nullopt;
        }
        if (cf == UrlFormat()) {
            for (const char* url : UrlMimes)
                if (auto u = Named(url)) {
                    std::vector<std::string> lines = ui::UriLines(*u);
                    return ui::TextBlock(lines.empty() ? std::string() : lines.front());
                }
            return std::nullopt;
        }
        // Formats without a case of their own pass through byte for byte under their host name.
        return Named(ui::FormatMime(cf));
    }

    // Borrowed, not owned: it must be rebound whenever the host hands over new data, before the
    // object is read again.
    ui::TDragData* FData;
};

// Returns a copy of the bytes, so the result outlives the medium. Refusal and a missing block both
// come back as no value.
std::optional<std::string> BlockOf(IDataObject& data, unsigned cf)
{
    STGMEDIUM medium;
    FORMATETC f{cf};
    if (data.GetData(f, medium) != S_OK || !medium.hGlobal) return std::nullopt;
    return *medium.hGlobal;
}

DWORD KeysOf(TShiftState keys)
{
    DWORD k = static_cast<DWORD>(ui::ShiftStateToMouseKeys(keys));
    if (keys.Contains(ssAlt)) k |= MK_ALT;
    return k;
}

// A drag of this program as the host runs it: the data object's formats
// under the names other programs know, steered by the drop source.
class TLocalOffer final : public ui::TDragOffer {
public:
    // Keeps references only. DoDragDrop holds both shared pointers for as long as the drag runs,
    // which keeps them valid.
    TLocalOffer(IDataObject& data, IDropSource& source, TDragPicture picture)
        : FData(data), FSource(source), FPicture(picture)
    {
    }

    // Both text formats share one name, so a source offering CF_TEXT and CF_UNICODETEXT shows the
    // host a single entry.
    std::vector<std::string> Formats() override
    {
        std::vector<std::string> out;
        std::shared_ptr<IEnumFORMATETC> e;
        if (FData.EnumFormatEtc(DATADIR_GET, e) != S_OK || !e) return out;
        FORMATETC f;
        // An enumerator that never ends is cut at a sane length.
        for (int guard = 0; guard < 256 && e->Next(1, &f, nullptr) == S_OK; ++guard) {
            std::string name = f.cfFormat == CF_TEXT || f.cfFormat == CF_UNICODETEXT ? ui::TextMime
                               : f.cfFormat == CF_HDROP                              ? UriListMime
                                                                                     : ui::FormatMime(f.cfFormat);
            if (std::ranges::find(out, name) == out.end()) out.push_back(name);
        }
        return out;
    }

    std::optional<std::string> Bytes(const std::string& name) override
    {
        // Any text alias is answered, not just the one that Formats lists. The Unicode block is
        // tried first, and the terminator is cut off before the bytes go to the host.
        if (IsText(name)) {
            if (auto w = BlockOf(FData, CF_UNICODETEXT)) return ui::TextFromUnicodeBlock(*w);
            if (auto a = BlockOf(FData, CF_TEXT)) return ui::TextFromBlock(*a);
            return std::nullopt;
        }
        if (name == UriListMime) {
            auto block = BlockOf(FData, CF_HDROP);
            if (!block) return std::nullopt;
            std::string list;
            // Every address, the last one included, ends in a carriage return and line feed, as
            // the URI list format requires.
            for (const std::string& f : ui::ReadDropFilesBlock(*block)) list += FileUri(f) + "\r\n";
            return list;
        }
        if (name == RtfMime) {
            auto r = BlockOf(FData, RtfFormat());
            return r ? std::optional(ui::TextFromBlock(*r)) : std::nullopt;
        }
        unsigned cf = ui::FormatOfMime(name);
        return cf ? BlockOf(FData, cf) : std::nullopt;
    }

    bool KeepGoing(bool escapePressed, TShiftState keys) override
    {
        // No mouse messages arrive while the host runs the drag: the source
        // asked whether to go on learns where the pointer is from the host.
        if (Mouse) Mouse->SetCursorPosition(ui::Backend().CursorPos());
        // Only a cancel stops the drag through the result. A drop answer also returns true, and is
        // kept so that DoDragDrop can tell whether the source already knows of the end.
        FLast = FSource.QueryContinueDrag(escapePressed, KeysOf(keys));
        return FLast != DRAGDROP_S_CANCEL;
    }
    void Feedback(int effect) override { FSource.GiveFeedback(static_cast<DWORD>(effect)); }
    const TBitmap* Picture(TPoint& hotSpot) const override
    {
        hotSpot = FPicture.HotSpot;
        return FPicture.Picture;
    }

    // Also S_OK when the host never asked, so DoDragDrop then treats the source as not yet told.
    HRESULT LastAnswer() const noexcept { return FLast; }

private:
    IDataObject& FData;
    IDropSource& FSource;
    TDragPicture FPicture;
    HRESULT FLast = S_OK;
};

// Over and Target are set together and cleared together; DropOnControl and LeaveCurrent rely on
// that to end a stay over a target just once.
struct TDropState {
    std::map<HWND, std::shared_ptr<IDropTarget>> Targets;
    // The data object of this program's drag while it runs.
    std::shared_ptr<IDataObject> LocalData;
    // The target the pointer is over, and what it was given.
    HWND Over = 0;
    std::shared_ptr<IDropTarget> Target;
    // Lives from entering a target until the leave or the drop, so that the target may keep the
    // pointer it got in DragEnter throughout.
    std::unique_ptr<THostDataObject> HostData;
    DWORD LastEffect = DROPEFFECT_NONE;
    int OleUsers = 0;
};

TDropState& State()
{
    // Never destroyed: windows of forms that outlive the program's statics
    // still revoke their targets when they go at exit.
    static TDropState& state = *new TDropState;
    return state;
}

// Climbs from the control that was hit to its parents, so a drop on a label reaches the panel that
// registered. Controls without a window handle are passed over. The returned pointer shares
// ownership and keeps the target alive.
std::pair<HWND, std::shared_ptr<IDropTarget>> TargetAt(TControl* hit)
{
    for (TControl* c = hit; c; c = c->Parent()) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || !w->HandleAllocated()) continue;
        auto it = State().Targets.find(w->Handle());
        if (it != State().Targets.end()) return *it;
    }
    return {0, nullptr};
}

// A drag begun in this program hands over the source's own object, with no detour through host
// names. Otherwise the existing wrapper is rebound rather than replaced, since the target may
// still hold its address.
IDataObject* DataFor(ui::TDragData& data)
{
    TDropState& s = State();
    if (data.Local() && s.LocalData) return s.LocalData.get();
    if (s.HostData) s.HostData->Rebind(data);
    else s.HostData = std::make_unique<THostDataObject>(data);
    return s.HostData.get();
}

// The state is cleared before DragLeave runs, so a target that revokes itself in that call is not
// told to leave a second time. The wrapper goes last, because the target may still use it while
// leaving.
void LeaveCurrent()
{
    TDropState& s = State();
    std::shared_ptr<IDropTarget> target = std::move(s.Target);
    s.Over = 0;
    if (target) target->DragLeave();
    s.HostData.reset();
}

// Enters the target under the point when it is not the current one; answers
// the current target, null when there is none.
IDropTarget* Track(TControl* hit, ui::TDragData& data, TPoint screen, DWORD keys, DWORD& effect, bool& entered)
{
    TDropState& s = State();
    auto [hwnd, target] = TargetAt(hit);
    entered = false;
    if (hwnd != s.Over || target != s.Target) {
        LeaveCurrent();
        if (!target) return nullptr;
        s.Over = hwnd;
        s.Target = target;
        entered = true;
        // A target that fails DragEnter stays current with no effect, so it is not entered again
        // at each move.
        if (s.Target->DragEnter(DataFor(data), keys, screen, effect) != S_OK) effect = DROPEFFECT_NONE;
    }
    return s.Target.get();
}

// Cuts the target's answer down to what the source allows, with move winning over the others. If
// copy and move are allowed, an answer of both gives move, and an answer of link gives none.
DWORD Settle(DWORD effect, DWORD allowed)
{
    effect &= allowed;
    return (effect & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : effect & (DROPEFFECT_COPY | DROPEFFECT_LINK);
}

// The target of files accepted through DragAcceptFiles.
class TFileDropTarget final : public IDropTarget {
public:
    explicit TFileDropTarget(HWND hwnd) : FWnd(hwnd) {}
    HRESULT DragEnter(IDataObject* data, DWORD, TPoint, DWORD& effect) override
    {
        // Decided once on entry, because DragOver is given no data object to ask.
        FOk = data && data->QueryGetData(FORMATETC{CF_HDROP}) == S_OK;
        effect = FOk ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT DragOver(DWORD, TPoint, DWORD& effect) override
    {
        effect = FOk ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject* data, DWORD, TPoint, DWORD& effect) override;

private:
    HWND FWnd;
    bool FOk = false;
};

// The file lists of drops under way, by handle. An entry lasts until DragFinish or until
// SendDropFiles returns.
std::map<HDROP, std::vector<std::string>>& Drops()
{
    static std::map<HDROP, std::vector<std::string>> drops;
    return drops;
}

HRESULT TFileDropTarget::Drop(IDataObject* data, DWORD, TPoint, DWORD& effect)
{
    effect = DROPEFFECT_NONE;
    if (!FOk || !data) return S_OK;
    std::optional<std::string> block = BlockOf(*data, CF_HDROP);
    if (!block) return S_OK;
    // Reporting a copy and not a move tells the source to keep its files.
    effect = DROPEFFECT_COPY;
    ui::SendDropFiles(FWnd, ui::ReadDropFilesBlock(*block));
    return S_OK;
}

} // namespace

// The block comes zero-filled. A size of zero still gives a real, empty block, so null means only
// that the size was refused.
HGLOBAL GlobalAlloc(std::size_t Size)
{
    // Blocks come from data a drag carries; nothing sane is this large.
    constexpr std::size_t Largest = std::size_t(1) << 31;
    if (Size > Largest) return nullptr;
    return std::make_shared<std::string>(Size, '\0');
}

std::size_t GlobalSize(const HGLOBAL& Block) { return Block ? Block->size() : 0; }

// Lets go of this holder's share; the block itself goes with its last holder.
void ReleaseStgMedium(STGMEDIUM& Medium) { Medium = {}; }

// Only the call that raises the count from zero gets S_OK; nested ones get S_FALSE, which is still
// a success.
HRESULT OleInitialize() { return State().OleUsers++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize()
{
    // The check keeps a surplus call from driving the count below zero, which would spoil the
    // answer of the next OleInitialize.
    if (State().OleUsers > 0) --State().OleUsers;
}

HRESULT RegisterDragDrop(HWND hwnd, std::shared_ptr<IDropTarget> dropTarget)
{
    if (!hwnd || !FindControl(hwnd)) return DRAGDROP_E_INVALIDHWND;
    if (!dropTarget) return E_INVALIDARG;
    // An existing entry is left as it was: a window has one target, and it must be revoked before
    // another can take its place.
    auto [it, added] = State().Targets.emplace(hwnd, std::move(dropTarget));
    return added ? S_OK : DRAGDROP_E_ALREADYREGISTERED;
}

HRESULT RevokeDragDrop(HWND hwnd)
{
    TDropState& s = State();
    auto it = s.Targets.find(hwnd);
    if (it == s.Targets.end()) return DRAGDROP_E_NOTREGISTERED;
    // The target hears DragLeave while it is still registered, and the drag state does not go on
    // naming a window without a target.
    if (s.Over == hwnd) LeaveCurrent();
    s.Targets.erase(it);
    return S_OK;
}

// Does nothing for a window that has no target, so callers need not know whether one was
// registered.
void ui::ForgetDropTarget(HWND hwnd)
{
    if (State().Targets.count(hwnd)) RevokeDragDrop(hwnd);
}

bool ui::HostCarriesDragPictures() { return ui::Backend().CarriesDragPictures(); }

// Runs the whole drag before returning. The left button is marked as released before the source is
// asked a last time, so a source that watches that button sees the release and answers with a
// drop.
HRESULT DoDragDrop(std::shared_ptr<IDataObject> dataObj, std::shared_ptr<IDropSource> dropSource, DWORD dwOKEffects,
                   DWORD& dwEffect, TDragPicture Picture)
{
    dwEffect = DROPEFFECT_NONE;
    if (!dataObj || !dropSource) return E_INVALIDARG;
    TControl* capture = ui::CaptureControl();
    // The window comes from the control holding the mouse, and from the active form only when
    // there is no such control. A captured control without a form ends in E_UNEXPECTED.
    TCustomForm* form = capture ? capture->GetParentForm() : ui::ActiveForm();
    ui::TNativeWindow* window = form ? form->NativeWindow() : nullptr;
    if (!window || (dwOKEffects & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK)) == 0) return E_UNEXPECTED;
    TDropState& s = State();
    // Lets targets in this program get this very object through DataFor; the scope guard clears it
    // on every way out, exceptions included.
    s.LocalData = dataObj;
    const rtl::ScopeExit clear([&] { s.LocalData.reset(); });
    TLocalOffer offer(*dataObj, *dropSource, Picture);
    const DWORD effect = Settle(static_cast<DWORD>(window->RunDrag(offer, static_cast<int>(dwOKEffects))), dwOKEffects);
    // The host took the release with the drop.
    ui::SetKeyDown(VK_LBUTTON, false);
    if (ui::CaptureControl()) ui::SetCaptureControl(nullptr);
    // The source hears the end of the drag, whether the host asked it last or not.
    if (offer.LastAnswer() == S_OK) dropSource->QueryContinueDrag(false, ui::DragKeyState());
    dwEffect = effect;
    // The result follows the effect alone, so a release over a target that refused counts as a
    // cancel.
    return effect == DROPEFFECT_NONE ? DRAGDROP_S_CANCEL : DRAGDROP_S_DROP;
}

// Touches only its own kind of target: a window that registered another one keeps it, whether
// files are switched on or off.
void DragAcceptFiles(HWND hwnd, bool fAccept)
{
    auto& targets = State().Targets;
    auto it = targets.find(hwnd);
    const bool isFileTarget = it != targets.end() && dynamic_cast<TFileDropTarget*>(it->second.get());
    if (fAccept && it == targets.end()) RegisterDragDrop(hwnd, std::make_shared<TFileDropTarget>(hwnd));
    else if (!fAccept && isFileTarget) RevokeDragDrop(hwnd);
}

// Lengths count UTF-16 units without the terminator. For a name of 8 units, a null buffer gives 8,
// while a buffer of 5 receives 4 units and a zero and gives 4. An unknown handle or index gives 0.
unsigned DragQueryFileW(HDROP hDrop, unsigned iFile, char16_t* lpszFile, unsigned cch)
{
    auto it = Drops().find(hDrop);
    if (it == Drops().end()) return 0;
    // This index asks for the number of files instead of a name.
    if (iFile == 0xFFFFFFFFu) return static_cast<unsigned>(it->second.size());
    if (iFile >= it->second.size()) return 0;
    const std::u16string name = rtl::Utf8ToUtf16(it->second[iFile]);
    if (lpszFile && cch > 0) {
        const std::size_t n = std::min<std::size_t>(name.size(), cch - 1);
        std::copy_n(name.begin(), n, lpszFile);
        lpszFile[n] = 0;
        return static_cast<unsigned>(n);
    }
    return static_cast<unsigned>(name.size());
}

// An unknown or already finished handle is ignored, so the cleanup in SendDropFiles may follow a
// receiver's own call.
void DragFinish(HDROP hDrop) { Drops().erase(hDrop); }

// GetKeyState gives a negative value while a key is down, hence the comparisons with zero.
DWORD ui::DragKeyState()
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    if (GetKeyState(VK_LBUTTON) < 0) s.Include(ssLeft);
    if (GetKeyState(VK_RBUTTON) < 0) s.Include(ssRight);
    return KeysOf(s);
}

// Each name is UTF-16, low byte first, with a zero unit behind it, and one more zero unit ends the
// list. The single name "ab" takes 20 + 6 + 2 = 28 bytes.
std::string ui::MakeDropFilesBlock(const std::vector<std::string>& files)
{
    std::string block(DropFilesHeader, '\0');
    PutU32(block, 0, DropFilesHeader);
    // A nonzero flag marks the names as two-byte characters; ReadDropFilesBlock picks its branch
    // by it.
    PutU32(block, 16, 1);
    auto put16 = [&](char16_t c) {
        block += static_cast<char>(c & 0xFF);
        block += static_cast<char>(c >> 8);
    };
    for (const std::string& f : files) {
        for (char16_t c : rtl::Utf8ToUtf16(f)) put16(c);
        put16(0);
    }
    put16(0);
    return block;
}

// Takes blocks from any source, so it trusts neither length nor offset: a block shorter than the
// header, or an offset beyond its end, gives an empty list.
std::vector<std::string> ui::ReadDropFilesBlock(std::string_view block)
{
    std::vector<std::string> files;
    if (block.size() < DropFilesHeader) return files;
    // An odd offset is rounded down to an even one, so 21 is read as 20.
    const std::size_t offset = GetU32(block, 0) & ~std::uint32_t(1);
    const bool wide = GetU32(block, 16) != 0;
    std::size_t at = offset;
    while (at < block.size() && files.size() < ui::MaxDropFiles) {
        std::string name;
        bool terminated = false;
        if (wide) {
            std::u16string w;
            // Needs two bytes for each unit, so a single byte left at the end is never read as
            // half a character.
            while (at + 1 < block.size()) {
                char16_t c = static_cast<char16_t>(static_cast<unsigned char>(block[at]) |
                                                   (static_cast<unsigned char>(block[at + 1]) << 8));
                at += 2;
                if ((terminated = c == 0)) break;
                w += c;
            }
            name = rtl::Utf16ToUtf8(w);
        } else {
            // Narrow names are taken over byte for byte, without conversion.
            std::size_t end = block.find('\0', at);
            terminated = end != std::string_view::npos;
            if (!terminated) end = block.size();
            name = std::string(block.substr(at, end - at));
            at = end + 1;
        }
        // A name cut by the block's end is not a name; the empty one ends the list.
        if (name.empty() || !terminated) break;
        files.push_back(std::move(name));
    }
    return files;
}

std::string ui::TextBlock(std::string_view utf8) { return std::string(utf8) + '\0'; }

std::string ui::UnicodeTextBlock(std::string_view utf8)
{
    std::string block;
    for (char16_t c : rtl::Utf8ToUtf16(utf8)) {
        block += static_cast<char>(c & 0xFF);
        block += static_cast<char>(c >> 8);
    }
    // The terminator is a whole UTF-16 unit, so "A" becomes 41 00 00 00.
    block.append(2, '\0');
    return block;
}

// Without a zero in it, the whole block is the text.
std::string ui::TextFromBlock(std::string_view block) { return std::string(block.substr(0, block.find('\0'))); }

std::string ui::TextFromUnicodeBlock(std::string_view block)
{
    std::u16string w;
    // Stops at the first zero unit or at the last complete pair, so neither a missing terminator
    // nor an odd length reads past the end.
    for (std::size_t i = 0; i + 1 < block.size(); i += 2) {
        char16_t c = static_cast<char16_t>(static_cast<unsigned char>(block[i]) |
                                           (static_cast<unsigned char>(block[i + 1]) << 8));
        if (c == 0) break;
        w += c;
    }
    return rtl::Utf16ToUtf8(w);
}

// One step of a drag. On the step that enters a target, the answer of DragEnter stands and
// DragOver is not called; later steps offer the allowed effects afresh and take the answer of
// DragOver.
DWORD ui::DragOverControl(TControl* hit, TDragData& data, TPoint screen, DWORD keyState, DWORD allowed)
{
    DWORD effect = allowed;
    bool entered = false;
    IDropTarget* target = Track(hit, data, screen, keyState, effect, entered);
    if (!target) return DROPEFFECT_NONE;
    if (!entered) {
        effect = allowed;
        if (target->DragOver(keyState, screen, effect) != S_OK) effect = DROPEFFECT_NONE;
    }
    return State().LastEffect = Settle(effect, allowed);
}

void ui::DragLeaveTarget() { LeaveCurrent(); }

DWORD ui::DropOnControl(TControl* hit, TDragData& data, TPoint screen, DWORD keyState, DWORD allowed)
{
    // The target hears the drag at the drop point first, as a move there would tell it.
    if (DragOverControl(hit, data, screen, keyState, allowed) == DROPEFFECT_NONE) {
        LeaveCurrent();
        return DROPEFFECT_NONE;
    }
    TDropState& s = State();
    // Taken out of the state before Drop runs: a target that revokes itself there gets no
    // DragLeave after its drop, and the local pointer keeps it alive until the call returns.
    std::shared_ptr<IDropTarget> target = std::move(s.Target);
    s.Over = 0;
    // The wrapper must last through Drop, and the guard then removes it on failure as well.
    const rtl::ScopeExit clear([&] { s.HostData.reset(); });
    DWORD effect = allowed;
    if (target->Drop(DataFor(data), keyState, screen, effect) != S_OK) return DROPEFFECT_NONE;
    return Settle(effect, allowed);
}

// SendMessage returns only after the window has handled the message, so the receiver has to read
// the names before it returns; afterwards the handle is unknown.
void ui::SendDropFiles(HWND hwnd, const std::vector<std::string>& files)
{
    static HDROP next = 1;
    const HDROP drop = next++;
    Drops()[drop] = files;
    // The receiver finishes the drop; one that does not is cleaned up here.
    const rtl::ScopeExit finish([&] { Drops().erase(drop); });
    SendMessage(hwnd, WM_DROPFILES, drop, 0);
}

HRESULT ui::PutBlock(STGMEDIUM& medium, const std::string& bytes)
{
    medium.hGlobal = GlobalAlloc(bytes.size());
    if (!medium.hGlobal) return DV_E_FORMATETC;
    std::memcpy(medium.hGlobal->data(), bytes.data(), bytes.size());
    // Set only once there is a block, so a failed call does not announce a medium it lacks.
    medium.tymed = TYMED_HGLOBAL;
    return S_OK;
}

// Holds its own copy of the formats, so the list stays the same whatever the data object does
// later.
ui::TFormatList::TFormatList(std::vector<FORMATETC> formats, std::size_t Index) : FFormats(std::move(formats)), FIndex(Index) {}

// Hands out as many as are left. With two left and three asked for, it writes two, reports 2 and
// answers S_FALSE.
HRESULT ui::TFormatList::Next(unsigned celt, FORMATETC* rgelt, unsigned* fetched)
{
    unsigned n = 0;
    while (n < celt && FIndex < FFormats.size()) rgelt[n++] = FFormats[FIndex++];
    if (fetched) *fetched = n;
    return n == celt ? S_OK : S_FALSE;
}

// Stops at the end when asked to go further, and S_FALSE tells that it fell short.
HRESULT ui::TFormatList::Skip(unsigned celt)
{
    const bool whole = FIndex + celt <= FFormats.size();
    FIndex = std::min(FFormats.size(), FIndex + celt);
    return whole ? S_OK : S_FALSE;
}

HRESULT ui::TFormatList::Reset()
{
    FIndex = 0;
    return S_OK;
}

// The copy starts at the current position, not at the beginning, and moves on independently.
HRESULT ui::TFormatList::Clone(std::shared_ptr<IEnumFORMATETC>& out)
{
    out = std::make_shared<TFormatList>(FFormats, FIndex);
    return S_OK;
}

ui::TFormatReader::TFormatReader(IDataObject* DataObject) { SetDataObject(DataObject); }

ui::TFormatReader::~TFormatReader() = default;

// The object is only borrowed and must outlive its use here. Null simply empties the reader, while
// an object that gives no enumerator raises an exception.
void ui::TFormatReader::SetDataObject(IDataObject* Value)
{
    FEnumerator.reset();
    FDataObject = Value;
    FValid = false;
    FCount = 0;
    if (!FDataObject) return;
    if (FDataObject->EnumFormatEtc(DATADIR_GET, FEnumerator) != S_OK || !FEnumerator)
        throw Exception("Cannot get the format enumerator");
    Reset();
}

bool ui::TFormatReader::Reset()
{
    FValid = false;
    FCount = 0;
    return FEnumerator && FEnumerator->Reset() == S_OK;
}

// Counts every attempt, the failing one too; HasFormat uses that count as its limit. After a
// failure the current format is invalid and Handle gives null.
bool ui::TFormatReader::Next()
{
    ++FCount;
    unsigned fetched = 0;
    FValid = FEnumerator && FEnumerator->Next(1, &FFormatEtc, &fetched) == S_OK && fetched == 1;
    return FValid;
}

// On a match the reader stays on that format, which is what lets Block fetch its data straight
// afterwards.
bool ui::TFormatReader::HasFormat(unsigned ClipFormat)
{
    Reset();
    // A list that never ends is not walked for ever.
    constexpr int MaxFormats = 1024;
    while (FCount < MaxFormats && Next())
        if (FFormatEtc.cfFormat == ClipFormat) return true;
    return false;
}

HGLOBAL ui::TFormatReader::Handle(DWORD Tymed)
{
    // Every medium bit asked for must be offered, not just one of them.
    if (!FValid || !FDataObject || (FFormatEtc.tymed & Tymed) != Tymed) return nullptr;
    FORMATETC f = FFormatEtc;
    // Narrowed to the medium asked for, so the source does not choose another one that it also
    // offers.
    f.tymed = Tymed;
    STGMEDIUM medium;
    if (FDataObject->GetData(f, medium) != S_OK) return nullptr;
    return medium.hGlobal;
}

// A missing format, a refused request and an empty block all come back as an empty string.
std::string ui::TFormatReader::Block(unsigned ClipFormat)
{
    if (!HasFormat(ClipFormat)) return {};
    HGLOBAL h = GlobalHandle();
    return h ? *h : std::string();
}

// When there is no file list the block is empty, hence shorter than the header, and no names come
// out.
std::vector<std::string> ui::TFormatReader::FileNames() { return ReadDropFilesBlock(Block(CF_HDROP)); }

namespace {

// Keeps the text once as UTF-8 and builds either block anew at each request.
class TTextData final : public TGetOnlyDataObject {
public:
    explicit TTextData(std::string text) : FText(std::move(text)) {}
    HRESULT GetData(const FORMATETC& f, STGMEDIUM& medium) override
    {
        medium = {};
        if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
        return ui::PutBlock(medium, f.cfFormat == CF_TEXT ? ui::TextBlock(FText) : ui::UnicodeTextBlock(FText));
    }
    HRESULT QueryGetData(const FORMATETC& f) override
    {
        return CheckMedium(f) == S_OK && (f.cfFormat == CF_TEXT || f.cfFormat == CF_UNICODETEXT) ? S_OK
                                                                                                  : DV_E_FORMATETC;
    }
    HRESULT SetData(const FORMATETC&, STGMEDIUM&, bool) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD dir, std::shared_ptr<IEnumFORMATETC>& out) override
    {
        if (dir != DATADIR_GET) return E_NOTIMPL;
        out = std::make_shared<ui::TFormatList>(std::vector<FORMATETC>{FORMATETC{CF_TEXT}, FORMATETC{CF_UNICODETEXT}});
        return S_OK;
    }

private:
    std::string FText;
};

// Escape is checked first, so it cancels even when the button is released at the same moment.
// Otherwise the drag lasts while the left button is down.
class TButtonSource final : public IDropSource {
public:
    HRESULT QueryContinueDrag(bool escape, DWORD keys) override
    {
        if (escape) return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    // Leaves the choice of cursor to whoever runs the drag.
    HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

} // namespace

std::shared_ptr<IDataObject> ui::TextDataObject(std::string text) { return std::make_shared<TTextData>(std::move(text)); }

std::shared_ptr<IDropSource> ui::ButtonDropSource() { return std::make_shared<TButtonSource>(); }
