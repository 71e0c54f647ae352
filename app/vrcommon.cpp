// The application's file-utility error model.
#include "app/vrcommon.h"

#include "platform/rtl/Files.h"
#include "platform/ui/Dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

struct TErrorText {
    std::uint16_t Code;
    const char* Text;
};

// Codes that share a text are listed once per code.
constexpr TErrorText ErrorTexts[] = {
    {1, "Invalid DOS function code"}, {2, "File not found"}, {3, "Path not found"},
    {4, "Too many open files"}, {5, "File access denied"}, {6, "Invalid file handle"},
    {8, "Not enough memory"}, {9, "Memory block address invalid"}, {10, "Environment invalid"},
    {11, "Format invalid"}, {12, "Invalid file access code"}, {13, "Data invalid"},
    {14, "Unknown unit"}, {15, "Invalid drive number"}, {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"}, {18, "Too many open files"}, {19, "Disk write-protected"},
    {20, "Unknown unit"}, {21, "Drive not ready"}, {22, "Unknown command"},
    {23, "CRC error in data"}, {24, "Bad drive request structure length"}, {25, "Disk seek error"},
    {26, "Unknown media type"}, {27, "Disk sector not found"}, {28, "Printer out of paper"},
    {29, "Device write fault"}, {30, "Device read fault"}, {31, "General failure"},
    {32, "File sharing violation"}, {33, "File lock violation"}, {34, "Disk change invalid"},
    {35, "File Control Block unavailable"}, {36, "File sharing buffer overflow"},
    {50, "Unsupported network request"}, {51, "Remote machine not listening"},
    {52, "Duplicate name on network"}, {53, "Network name not found"}, {54, "Network busy"},
    {55, "Device no longer exists on network"}, {56, "Net-Bios command limit exceeded"},
    {57, "Error in network adapter hardware"}, {58, "Incorrect response from network"},
    {59, "Unexpected network error"}, {60, "Remote adapter incompatible"},
    {100, "Disk read error"}, {101, "Disk write error (probable cause: Disk Full)."},
    {102, "File not assigned"}, {103, "File not open"}, {104, "File not open for input"},
    {105, "File not open for output"}, {106, "Invalid numeric format"},
    {150, "Disk write-protected"}, {151, "Unknown unit"}, {152, "Drive not ready"},
    {153, "Unknown command"}, {154, "CRC error in data"}, {155, "Bad drive request structure length"},
    {156, "Disk seek error"}, {157, "Unknown media type"}, {158, "Disk sector not found"},
    {159, "Printer out of paper"}, {160, "Device write fault"}, {161, "Device read fault"},
    {162, "File sharing violation"},
    {200, "Division by zero error"}, {201, "Range check error"}, {202, "Stack overflow error"},
    {203, "Heap overflow error"}, {204, "Invalid pointer operation"}, {205, "Floating point overflow"},
    {206, "Floating point underflow"}, {207, "Invalid floating point operation"},
    {208, "Overlay-manager not installed"}, {209, "Overlay file read error"},
    {210, "Not a dBASE data file"}, {211, "Invalid database field type encountered"},
    {212, "Request beyond range"}, {213, "End of file found unexpectedly"},
    {214, "File already in use"}, {215, "No database in use"}, {216, "GP Fault"},
    {217, "Insufficient memory"}, {218, "Invalid pointer specified"},
    {219, "Cannot duplicate file handle"}, {220, "Invalid parameter"}, {221, "Index file not open"},
    {222, "Corrupted index file"}, {223, "Index version mismatch"},
    {224, "Cyclical relationship detected"}, {225, "Exclusive Use() required"},
    {226, "BROWSE not active"}, {227, "Insufficient disk space "},
    {228, "Unbalanced Push/Pop operation "}, {229, "dBASE IV memo files not supported"},
    {230, "No dBASE memory variables loaded"}, {231, "Screen library not open"},
    {239, "Missing colon in time"}, {240, "Non-numeric character in time"},
    {241, "Invalid time specified"}, {242, "Negative time specified"},
    {243, "TimeDiff result negative"}, {254, "Vorane internal error"}, {266, "Invalid size"},
    {1003, "Invalid memo address"}, {1004, "Disk full"}, {1005, "Memo file write error"},
    {1007, "Memo file is already open"}, {1012, "Insufficient disk space to pack memo file"},
    {1017, "Cannot lock memo file"}, {1018, "Cannot unlock memo file"},
    {1019, "Invalid memo operation: database not open or no memo field in database"},
    {1100, "Not a valid operation on Linked List"}, {1101, "Virtual File Manager Unit not Linked in"},
    {1102, "Virtual File Memory Management Error"}, {1103, "Invalid Operation "},
    {1200, "Record not locked"}, {1201, "File not locked"},
    {1202, "Semaphore file error. Possible solutions: log into network or load SHARE.EXE before running Windows"},
    {1300, "File format not supported"},
};

// Checks the range 1203 to 1299 first, then searches the table, then falls back, so the result is
// never null. Code 1202 finds its own row, 1250 gives "Network Error", and 7, which has no row,
// gives "Undefined error".
const char* TextForCode(std::uint16_t code)
{
    if (code >= 1203 && code <= 1299)
        return "Network Error";
    for (const TErrorText& entry : ErrorTexts)
        if (entry.Code == code)
            return entry.Text;
    return "Undefined error";
}

// Longest text the report shows, as the boxes of the original short texts did.
constexpr std::size_t MaxReportLength = 255;

// In use until SetFatalErrorHandler installs another. It ends the process, so ReportLibraryError
// does not get control back from it.
void DefaultFatalErrorHandler(std::string_view text, std::string_view caption, std::uint16_t exitCode)
{
    // A string_view need not end in a null byte, so each length goes along as the precision, which
    // printf expects as an int.
    std::fprintf(stderr, "%.*s\n%.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    // Static objects are destroyed on exit, but the locals of the calling functions are not.
    std::exit(exitCode);
}

TFatalErrorHandler& FatalErrorHandler()
{
    // Built on the first call, so a handler can be installed even while other static objects are
    // still being initialised.
    static TFatalErrorHandler handler = DefaultFatalErrorHandler;
    return handler;
}

} // namespace

TLibraryErrorState& LibraryErrorState()
{
    static TLibraryErrorState state;
    return state;
}

// Puts all fields back to their initial values, Halting included. After a handler that returns,
// Halting stays set and further reports are ignored, so this reset is needed before errors are
// reported again.
void ResetLibraryError()
{
    LibraryErrorState() = TLibraryErrorState{};
}

void SetFatalErrorHandler(TFatalErrorHandler Handler)
{
    // An empty Handler brings back the default, so ReportLibraryError has a function to call.
    FatalErrorHandler() = Handler ? std::move(Handler) : TFatalErrorHandler(DefaultFatalErrorHandler);
}

void AllocBlock(void*& P, std::uint16_t Size)
{
    // Failure throws std::bad_alloc and leaves P as it was. The old value of P is overwritten
    // without being released, so it must not own a block.
    P = ::operator new(Size);
}

// P must come from AllocBlock or be null. The size is ignored, since operator delete does not need
// it.
void ReleaseBlock(void*& P, std::uint16_t)
{
    if (!P) {
        // The return below matters when an installed handler comes back instead of ending the
        // process.
        SetLibraryError(9, "Attempt to free NIL pointer [FreeMem()]");
        return;
    }
    ::operator delete(P);
    // A second release through the same variable now reports error 9 instead of freeing the block
    // twice; other copies of the pointer are not covered.
    P = nullptr;
}

int LargestFreeBlock()
{
    // A fixed 2147483647; no memory is measured.
    return std::numeric_limits<std::int32_t>::max();
}

int MessageBoxShort(std::string_view Text, std::string_view Caption, unsigned Flags)
{
    return ui::RunMessageBox(std::string(Text), std::string(Caption), Flags);
}

// Stores the error, then reports it at once. With Code 0 nothing is reported and the message stays
// stored; while Halting is set the fields are still overwritten, but no handler runs.
void SetLibraryError(std::uint16_t Code, std::string_view Message)
{
    TLibraryErrorState& state = LibraryErrorState();
    state.ErrorCode = Code;
    state.LastCode = Code;
    state.ErrorMessage = Message;
    ReportLibraryError();
}

void ReportLibraryError()
{
    TLibraryErrorState& state = LibraryErrorState();
    if (state.Halting)
        return;
    // Repeated here for callers that set ErrorCode in the shared state themselves; a zero code
    // also resets LastCode.
    state.LastCode = state.ErrorCode;
    if (state.ErrorCode == 0)
        return;
    std::string message;
    // Taking the message out of the state keeps it from being shown again with a later error.
    TakeErrorMessage(message);
    std::string text = ErrorCodeText(state.ErrorCode) + "\r\n" + message;
    if (text.size() > MaxReportLength) {
        std::size_t cut = MaxReportLength;
        // The limit counts bytes, and text[cut] is the first byte dropped. If it is a UTF-8
        // continuation byte, the cut moves back to the start of that character: with a two-byte
        // character at 254 and 255, cut becomes 254 and the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // never split a character
        text.resize(cut);
    }
    // Set before the call, so an error raised inside the handler returns at the check above
    // instead of recursing.
    state.Halting = true;
    FatalErrorHandler()(text, "Program halted.", state.ErrorCode);
}

void TakeErrorMessage(std::string& Message)
{
    Message = std::move(LibraryErrorState().ErrorMessage);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    LibraryErrorState().ErrorMessage.clear();
}

// Code 0 means no error and gives an empty string; code 2 gives "Error # 2 (File not found)".
std::string ErrorCodeText(std::uint16_t Code)
{
    if (Code == 0)
        return {};
    return "Error # " + std::to_string(Code) + " (" + TextForCode(Code) + ")";
}

std::string ExpandFileNameShort(std::string_view Name)
{
    return ExpandFileName(std::string(Name));
}

std::string TrimLeftAnsi(std::string_view Text)
{
    std::size_t i = 0;
    // Control characters such as tabs count as blanks too. Without the cast, bytes from 0x80 up
    // would be negative where char is signed, and leading accented letters would be trimmed.
    while (i < Text.size() && static_cast<unsigned char>(Text[i]) <= ' ')
        ++i;
    // For text that is all blanks, i equals the size, which substr accepts, giving an empty
    // string.
    return std::string(Text.substr(i));
}
