// TClipboard over the backend's clipboard, with registered format numbers
// mapped to the names other programs know.
#include "platform/ui/Clipboard.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/ui/Backend.h"
#include "platform/ui/ClipboardExchange.h"

namespace {

// Collects clipboard changes by format number and hands them to the backend as one set of named
// contents. Open and Close nest, and only the outermost Close commits; the setters and Clear wrap
// themselves in their own pair, so a lone call commits at once. Reads go straight to the backend
// and do not see values still pending. One format table, shared by the whole process, links
// numbers to the names used in the exchange.
struct TFormatTable {
    std::map<std::string, unsigned> ByName;
    std::map<unsigned, std::string> Mime;
};

TFormatTable& Formats()
{
    static TFormatTable table;
    return table;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::string ui::FormatMime(unsigned format)
{
    // Both text formats share one name, so they stand for the same data outside. A number without
    // a registered name gets a made-up one: 15 becomes "application/x-vistra-format-15".
    if (format == CF_TEXT || format == CF_UNICODETEXT) return ui::TextMime;
    auto& m = Formats().Mime;
    auto it = m.find(format);
    return it == m.end() ? "application/x-vistra-format-" + std::to_string(format) : it->second;
}

unsigned ui::FormatOfMime(std::string_view mime)
{
    // The map runs in ascending order, so the lowest number wins when several formats share a
    // name.
    for (const auto& [id, name] : Formats().Mime)
        if (name == mime) return id;
    return 0;
}

ui::TClipboardContents ui::NamedContents(const std::vector<std::pair<unsigned, std::string>>& Formats)
{
    TClipboardContents contents;
    // Order and duplicates are kept here, unlike in Commit.
    for (const auto& [format, bytes] : Formats) contents.Items.emplace_back(FormatMime(format), bytes);
    return contents;
}

unsigned RegisterClipboardFormat(std::string_view Name)
{
    auto& t = Formats();
    std::string key = Lower(Name);
    if (auto it = t.ByName.find(key); it != t.ByName.end()) return it->second;
    // Entries are never removed, so the table's size gives the next free number: the first name
    // gets 0xC000, the second 0xC001.
    unsigned id = 0xC000 + static_cast<unsigned>(t.ByName.size());
    t.ByName.emplace(key, id);
    if (key == "rich text format") t.Mime[id] = "text/rtf";
    else if (key == "html format") t.Mime[id] = "text/html";
    else t.Mime[id] = std::string(Name);
    return id;
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

void OfferPrimarySelection(const void* Owner, std::function<std::string()> Text)
{
    ui::Backend().Clipboard().OfferSelection(Owner, std::move(Text));
}

void WithdrawPrimarySelection(const void* Owner) { ui::Backend().Clipboard().WithdrawSelection(Owner); }

std::optional<std::string> PrimarySelectionText() { return ui::Backend().Clipboard().SelectionText(); }

void TClipboard::Open()
{
    if (FOpenCount++ == 0) {
        FPending.clear();
        FCleared = false;
    }
}

void TClipboard::Close()
{
    // A Close without its Open is ignored, which keeps the count from going below 0. An opening
    // that changed nothing leaves the clipboard as it was.
    if (FOpenCount == 0) return;
    if (--FOpenCount == 0 && (FCleared || !FPending.empty())) Commit();
}

void TClipboard::Commit()
{
    // Every commit replaces the clipboard: a value set empties it first (SetAsBytes).
    ui::TClipboardContents contents;
    for (auto& [format, bytes] : FPending) {
        std::string mime = ui::FormatMime(format);
        // The last value under a name wins: CF_TEXT followed by CF_UNICODETEXT leaves one text
        // item holding the second value.
        std::erase_if(contents.Items, [&](const auto& item) { return item.first == mime; });
        contents.Items.emplace_back(mime, std::move(bytes));
    }
    FPending.clear();
    FCleared = false;
    ui::Backend().Clipboard().SetContents(contents);
}

void TClipboard::Clear()
{
    Open();
    // Drops what this opening has set so far; values set afterwards still join the same commit.
    FPending.clear();
    FCleared = true;
    Close();
}

void TClipboard::SetAsBytes(unsigned Format, std::string Bytes)
{
    Open();
    // The first value of an opening empties the clipboard; later ones join it.
    FCleared = true;
    FPending.emplace_back(Format, std::move(Bytes));
    Close();
}

void TClipboard::SetAsText(const std::string& Value) { SetAsBytes(CF_TEXT, Value); }

std::optional<std::string> TClipboard::GetAsBytes(unsigned Format)
{
    // Only a format on offer is asked for: an owner may not answer for one it lacks.
    if (!HasFormat(Format)) return std::nullopt;
    return ui::Backend().Clipboard().Bytes(ui::FormatMime(Format));
}

// Missing text and empty text both come back as an empty string; GetAsBytes tells them apart.
std::string TClipboard::AsText() { return GetAsBytes(CF_TEXT).value_or(std::string()); }

bool TClipboard::HoldsOwnContents() { return ui::Backend().Clipboard().HoldsOwnContents(); }

bool TClipboard::HasFormat(unsigned Format)
{
    const std::vector<std::string> offered = ui::Backend().Clipboard().Formats();
    return std::ranges::find(offered, ui::FormatMime(Format)) != offered.end();
}

std::vector<unsigned> TClipboard::Formats()
{
    std::vector<unsigned> out;
    for (const std::string& name : ui::Backend().Clipboard().Formats()) {
        // Text is reported as CF_TEXT alone, although HasFormat also answers true for
        // CF_UNICODETEXT.
        if (name == ui::TextMime) {
            out.push_back(CF_TEXT);
            continue;
        }
        // The leading :: is needed because the member Formats hides the table function. Names
        // never registered here are skipped, while one name can yield two numbers: "HTML Format"
        // and "text/html" both map to text/html.
        for (auto& [id, mime] : ::Formats().Mime)
            if (mime == name) out.push_back(id);
    }
    return out;
}
