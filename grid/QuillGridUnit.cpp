// The grid module's process-wide state: started with the first grid and
// stopped when the process ends. OLE is started for drag and drop, a
// thread hook keeps the focus frame of an edited cell on its cell while
// windows move, the module's component classes are registered by name, and
// the clipboard format and the two messages the grid uses are registered.
#include "grid/QuillGrid.h"
#include "grid/QuillGridUnit.h"

#include <fstream>

#include "grid/interact/FormControlEditors.h"
#include "grid/interact/DropLists.h"
#include "grid/interact/FooterPanel.h"
#include "grid/interact/HTMLHintWindow.h"
#include "grid/interact/QuillRichEdit.h"
#include "grid/interact/SearchPanel.h"
#include "grid/util/ArrowWindow.h"
#include "grid/interact/GridEditorWrappers.h"
#include "grid/interact/HeaderDragButton.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/WindowHooks.h"
#include "platform/ui/WindowLongs.h"

HHOOK GridHookHandle = 0;
bool ComCtlNewerThan469 = false;
unsigned short GridCellsClipboardFormat = 0;
unsigned short GridEditDoneMessage = 0;
unsigned short DTPShiftFocusMessage = 0;

namespace {

// The version information's fixed part starts with this signature; its
// file version's most significant half follows 8 bytes further on.
constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;
// A module larger than this is not read for its version.
constexpr std::streamsize MaxModuleSize = 64 << 20;

std::uint32_t ReadU32(std::string_view Bytes, std::size_t At)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(Bytes[At + static_cast<std::size_t>(i)]);
    return v;
}

// The module's classes, in the module's order; the first refusal ends the
// list. The date-and-time and drop-down editors are the editor library's,
// which registers them when it starts.
void RegisterGridClasses()
{
    try {
        RegisterComponentClass<TQuillStringGrid>("TQuillStringGrid");
        RegisterComponentClass<TDropList>("TDropList");
        RegisterClass("TArrowWindow", [](TComponent* Owner) -> TComponent* {
            return new TArrowWindow(dynamic_cast<TWinControl*>(Owner), arrUp);
        });
        RegisterComponentClass<TGridCombo>("TGridCombo");
        RegisterComponentClass<TGridSpin>("TGridSpin");
        RegisterComponentClass<TGridTransEdit>("TGridTransEdit");
        RegisterComponentClass<TGridTransCombo>("TGridTransCombo");
        RegisterComponentClass<TGridCheckBox>("TGridCheckBox");
        RegisterComponentClass<TGridEditBtn>("TGridEditBtn");
        RegisterComponentClass<TGridUnitEditBtn>("TGridUnitEditBtn");
        RegisterComponentClass<TGridButton>("TGridButton");
        RegisterComponentClass<TGridDatePicker>("TGridDatePicker");
        RegisterComponentClass<THeaderDragButton>("THeaderDragButton");
        RegisterComponentClass<TControlEdit>("TControlEdit");
        RegisterComponentClass<TControlCombo>("TControlCombo");
        RegisterComponentClass<TScrollBar>("TScrollBar");
        RegisterComponentClass<TQuillRichEdit>("TQuillRichEdit");
        RegisterComponentClass<TFooterPanel>("TFooterPanel");
        RegisterComponentClass<TSearchPanel>("TSearchPanel");
    } catch (const Exception&) {
        // A class registered already (by a second start) ends the list, as any refusal does.
    }
}

// Started with the first grid, stopped when the process ends.
struct TGridUnit {
    TGridUnit()
    {
        OleInitialize();
        FocusFrameGrid = nullptr;
        if (!GridHookHandle)
            GridHookHandle = SetWindowsHookEx(WH_CALLWNDPROC, GridCallWndProcHook, 0, GetCurrentThreadId());
        RegisterGridClasses();
        ComCtlNewerThan469 = ReadModuleFileVersion("comctl32.dll") >= 4 * 65536 + 70;
        GridCellsClipboardFormat = static_cast<unsigned short>(RegisterClipboardFormat(grid::GridCellsClipboardFormatName));
        GridEditDoneMessage = static_cast<unsigned short>(RegisterWindowMessage(grid::GridEditDoneMessageName));
        DTPShiftFocusMessage = static_cast<unsigned short>(RegisterWindowMessage(grid::DTPShiftFocusMessageName));
    }
    ~TGridUnit()
    {
        OleUninitialize();
        if (GridHookHandle) {
            UnhookWindowsHookEx(GridHookHandle);
            GridHookHandle = 0;
        }
        HintFontName.clear();
    }
};

} // namespace

void grid::StartGridUnit()
{
    static TGridUnit unit;
}

LRESULT GridCallWndProcHook(int Code, WPARAM WParam, LPARAM LParam)
{
    const auto* info = reinterpret_cast<const CWPSTRUCT*>(LParam);
    if (info && (info->message == WM_WINDOWPOSCHANGING || info->message == WM_WINDOWPOSCHANGED) && FocusFrameGrid)
        FocusFrameGrid->PlaceFocusWindow();
    return CallNextHookEx(GridHookHandle, Code, WParam, LParam);
}

int grid::ReadVersionInfo(std::string_view Bytes)
{
    // The fixed part of the version information: its signature, then the
    // structure version, then the file version's most significant half.
    for (std::size_t at = 0; at + 12 <= Bytes.size(); at += 4)
        if (ReadU32(Bytes, at) == FixedFileInfoSignature) return static_cast<int>(ReadU32(Bytes, at + 8));
    return -1;
}

int ReadModuleFileVersion(const std::string& FileName)
{
    std::ifstream file(FileName, std::ios::binary | std::ios::ate);
    if (!file) return -1;
    const std::streamsize size = file.tellg();
    if (size <= 0 || size > MaxModuleSize) return -1;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), size)) return -1;
    const int version = grid::ReadVersionInfo(bytes);
    // A negative version word pair is no version this routine can report.
    return version < 0 ? -1 : version;
}

void SetWindowTransparentStyle(HWND Handle)
{
    SetWindowLong(Handle, GWL_EXSTYLE, GetWindowLong(Handle, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
}
