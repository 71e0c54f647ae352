// Which characters the normal cell editor takes for each editor kind.
#pragma once

#include <string>

#include "grid/interact/GridEditEvents.h"

#include "grid/util/GridEnums.h"

namespace grid {

struct TEditCharContext {
    TEditorType Kind = edNormal;
    // The editor's text, caret and selection, in characters.
    std::u32string Text;
    int SelStart = 0;
    int SelLength = 0;
    bool Ctrl = false;
    // edValidChars: the characters allowed (every character of the text).
    std::u32string ValidChars;
    // edValidChars with no ValidChars: the 8-bit characters allowed.
    TValidCharSet ValidCharSet;
    char32_t DecimalSeparator = U'.';
    char32_t ThousandSeparator = U',';
};

// What the filter did with a character.
enum class TCharVerdict { Accepted, Dropped, Beep };

// Whether the editor takes Ch; Ch may come back changed (upper or lower
// case). Backspace, Tab, Enter and Esc pass wherever a kind takes input. A
// refusal the user is told of with a beep answers Beep.
TCharVerdict FilterEditChar(const TEditCharContext& Context, char32_t& Ch);

// Whether the kind is edited by the normal text editor.
bool IsNormalEditorKind(TEditorType Kind) noexcept;

} // namespace grid
