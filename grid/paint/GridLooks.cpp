// Names of the grid's looks and styles.
#include "grid/paint/GridLooks.h"

#include <array>
#include <cctype>

namespace {

// Translates look and style enum values to text and back, and writes a single header gradient
// colour chosen by a selector. The enum value is itself the index into the name tables, so forward
// lookups check the range before indexing, and reverse lookups scan the table and return the
// matching index as the enum value.
struct TLookName {
    const char* Identifier;
    const char* Caption;
};

// Entries must stay in TGridLook order. The size stops before glCustom, so that look has no text
// and its name is not recognised.
constexpr std::array<TLookName, glCustom> LookNames{{
    {"glStandard", "Standard"},
    {"glSoft", "Soft"},
    {"glClassic", "Classic"},
    {"glQOR", "QOR"},
    {"glXP", "Windows XP"},
    {"glListView", "ListView"},
    {"glVista", "Windows Vista"},
    {"glWin7", "Windows 7"},
    {"glOffice2007", "Office2007"},
}};

// In TQuillGridStyle order; a missing entry would compile as a null pointer and break the name
// search. Unlike glCustom, gsCustom has an entry.
constexpr std::array<const char*, gsOffice2010Black + 1> StyleNames{
    "gsOffice2003Blue", "gsOffice2003Silver", "gsOffice2003Olive", "gsOffice2003Classic",
    "gsOffice2007Luna", "gsOffice2007Obsidian", "gsWindowsXP", "gsWhidbey", "gsCustom",
    "gsOffice2007Silver", "gsWindowsVista", "gsWindows7", "gsTerminal", "gsOffice2010Blue",
    "gsOffice2010Silver", "gsOffice2010Black"};

bool SameIgnoringCase(std::string_view A, std::string_view B)
{
    // Equal lengths keep B[i] in range below.
    if (A.size() != B.size()) return false;
    // The casts matter because tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < A.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(A[i])) != std::tolower(static_cast<unsigned char>(B[i])))
            return false;
    return true;
}

// Whether Name is Identifier, or Identifier without its two-letter prefix, in any case.
bool NameMatches(std::string_view Identifier, std::string_view Name)
{
    // For "glXP", substr(2) gives "XP", so "xp" matches, but the caption "Windows XP" does not.
    // substr throws on identifiers shorter than two characters.
    return SameIgnoringCase(Identifier, Name) || SameIgnoringCase(Identifier.substr(2), Name);
}

} // namespace

namespace grid {

std::string LookIdentifier(TGridLook Look)
{
    return Look >= glStandard && Look < glCustom ? LookNames[Look].Identifier : "";
}

std::string LookCaption(TGridLook Look)
{
    return Look >= glStandard && Look < glCustom ? LookNames[Look].Caption : "";
}

std::optional<TGridLook> LookFromName(std::string_view Name)
{
    for (int i = 0; i < glCustom; ++i)
        if (NameMatches(LookNames[i].Identifier, Name)) return static_cast<TGridLook>(i);
    return std::nullopt;
}

std::string StyleIdentifier(TQuillGridStyle Style)
{
    return Style >= gsOffice2003Blue && Style <= gsOffice2010Black ? StyleNames[Style] : "";
}

std::optional<TQuillGridStyle> StyleFromName(std::string_view Name)
{
    // The bound is inclusive because gsOffice2010Black is the last table entry; "custom" returns
    // index 8, gsCustom.
    for (int i = 0; i <= gsOffice2010Black; ++i)
        if (NameMatches(StyleNames[i], Name)) return static_cast<TQuillGridStyle>(i);
    return std::nullopt;
}

bool TGridLookColors::SetGradientColor(TFixedGradient Which, TColor Value)
{
    // Stays null when no case matches, so nothing is written. Fixed.Border has no case here.
    TColor* target = nullptr;
    switch (Which) {
    case fgFrom: target = &Fixed.From; break;
    case fgTo: target = &Fixed.To; break;
    case fgMirrorFrom: target = &Fixed.MirrorFrom; break;
    case fgMirrorTo: target = &Fixed.MirrorTo; break;
    case fgHoverFrom: target = &Hover.From; break;
    case fgHoverTo: target = &Hover.To; break;
    case fgHoverMirrorFrom: target = &Hover.MirrorFrom; break;
    case fgHoverMirrorTo: target = &Hover.MirrorTo; break;
    case fgHoverBorder: target = &Hover.Border; break;
    case fgDownFrom: target = &Down.From; break;
    case fgDownTo: target = &Down.To; break;
    case fgDownMirrorFrom: target = &Down.MirrorFrom; break;
    case fgDownMirrorTo: target = &Down.MirrorTo; break;
    case fgDownBorder: target = &Down.Border; break;
    }
    if (!target) return false;
    *target = Value;
    return true;
}

} // namespace grid
