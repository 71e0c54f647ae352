// The clipboard: text, registered formats and private formats as bytes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/classes/Object.h"
#include "platform/rtl/Exceptions.h"

inline constexpr unsigned CF_TEXT = 1;
inline constexpr unsigned CF_UNICODETEXT = 13;
inline constexpr unsigned CF_HDROP = 15;

// The same number for the same name (case-insensitive), from 0xC000 on.
// "Rich Text Format" and "HTML Format" travel as text/rtf and text/html.
unsigned RegisterClipboardFormat(std::string_view Name);

// The program holding the clipboard did not answer a question in time: what
// asked (a paste) tells the user and goes on without the clipboard.
class EClipboardUnanswered : public Exception {
public:
    using Exception::Exception;
};

class TClipboard : public TObject {
    VISTRA_CLASS(TClipboard, TObject)

    // Between Open and Close, changes collect and reach the clipboard together
    // at Close; outside, each change replaces the clipboard at once.
    void Open();
    void Close();
    void Clear();
    bool HasFormat(unsigned Format);
    std::string AsText();
    void SetAsText(const std::string& Value);
    // The bytes of a format; nothing when the clipboard lacks it.
    std::optional<std::string> GetAsBytes(unsigned Format);
    // Adds a format's bytes beside what this opening has set already.
    void SetAsBytes(unsigned Format, std::string Bytes);
    // The formats on the clipboard now, by number. Queries of another program's clipboard
    // throw EClipboardUnanswered when it does not answer in time.
    std::vector<unsigned> Formats();
    // Whether the clipboard still holds what this program put there last (the clipboard's
    // owner tells): false once another program has taken it.
    bool HoldsOwnContents();

private:
    void Commit();
    int FOpenCount = 0;
    std::vector<std::pair<unsigned, std::string>> FPending;
    bool FCleared = false;
};

// The process clipboard.
TClipboard* Clipboard();

// The primary selection: the text selected last, which other programs paste with the middle
// button. Text gives it when one asks; an offer replaces the one before it, and Withdraw ends
// Owner's offer if it is still the one made (an owner withdraws before it is destroyed).
void OfferPrimarySelection(const void* Owner, std::function<std::string()> Text);
void WithdrawPrimarySelection(const void* Owner);
// The primary selection's text, this program's or another's; nothing when there is none.
std::optional<std::string> PrimarySelectionText();

namespace ui {

struct TClipboardContents;

// The name other programs know a format by ("text/plain;charset=utf-8",
// "text/rtf", or the registered name).
std::string FormatMime(unsigned Format);
// The registered format known by that name, 0 when none is.
unsigned FormatOfMime(std::string_view mime);
// Formats and their bytes under those names.
TClipboardContents NamedContents(const std::vector<std::pair<unsigned, std::string>>& Formats);

} // namespace ui
