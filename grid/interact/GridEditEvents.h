// The events of the string grid's keyboard and in-place editing.
#pragma once

#include <bitset>
#include <functional>
#include <string>

#include "grid/util/GridEnums.h"

class TObject;
class TEditLink;

// The icon of the balloon a refused value shows.
enum TInvalidEntryIcon { ieNone, ieInfo, ieWarning, ieError };

// The 8-bit characters an edValidChars cell takes while ValidChars is empty.
using TValidCharSet = std::bitset<256>;

using TCellValidateEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid)>;
using TEditCellDoneEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TAutoAdvanceEvent =
    std::function<void(TObject* Sender, int OldRow, int OldCol, int& NewRow, int& NewCol, bool& Allow)>;
using TCellChangingEvent =
    std::function<void(TObject* Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow)>;
using TChangingEvent = std::function<void(TObject* Sender, int OldIndex, int NewIndex, bool& Allow)>;
using TGetEditorPropEvent = std::function<void(TObject* Sender, int ACol, int ARow, TEditLink* AEditLink)>;
using TGetEditMaskEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TEditChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string Value)>;
using TComboChangeEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex, std::string ASelection)>;
using TComboObjectChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex,
                                                   std::string ASelection, TObject* AObject)>;
using TFloatSpinClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, double AValue, bool UpDown)>;
// A date or a time of day as days since 1899-12-30.
using TDateTimeSpinClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, double AValue, bool UpDown)>;
