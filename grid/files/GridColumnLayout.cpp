// The grid's column layout kept as one text or as "Col"/"Pos" keys in an INI file or the registry.
#include "grid/files/GridFiles.h"

#include "grid/model/BehaviourSettings.h"
#include "grid/model/GridModel.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <utility>

namespace grid::files {

namespace {

// Sizes beyond this are no layout a grid saved.
constexpr int kMostLayoutColumns = 100'000;

// Splits at commas and hands each piece to StrToInt. Empty text gives an empty list, but a
// trailing comma adds an empty piece: "3," is read as "3" and "".
std::vector<int> IntegerList(std::string_view Text)
{
    std::vector<int> values;
    std::size_t pos = 0;
    while (pos <= Text.size() && !Text.empty()) {
        std::size_t end = Text.find(',', pos);
        if (end == std::string_view::npos) end = Text.size();
        values.push_back(StrToInt(Text.substr(pos, end - pos)));
        pos = end + 1;
        // Checked as the list grows, so an overlong text stops just past the bound instead of
        // being read whole.
        if (values.size() > kMostLayoutColumns) throw EConvertError("Column layout has too many entries");
    }
    return values;
}

// Puts commas between the numbers only; an empty list gives empty text, which IntegerList turns
// back into an empty list.
std::string JoinIntegers(const std::vector<int>& Values)
{
    std::string text;
    for (std::size_t i = 0; i < Values.size(); ++i)
        text += (i ? "," : "") + IntToStr(Values[i]);
    return text;
}

// For each index p, the position where p stands; -1 where it stands nowhere.
std::vector<int> Inverse(const std::vector<int>& Order, int Count)
{
    // The order {2, 0, 1} gives {1, 2, 0}. Entries outside 0..Count-1 are skipped, and an index
    // listed twice keeps its last position.
    std::vector<int> inverse(static_cast<std::size_t>(Count), -1);
    for (std::size_t position = 0; position < Order.size(); ++position)
        if (Order[position] >= 0 && Order[position] < Count) inverse[Order[position]] = static_cast<int>(position);
    return inverse;
}

} // namespace

// Two columns 64 and 20 wide, in plain order with the second hidden, give "2#64,20#0,1#1,0":
// count, widths, order, shown flags. The count is of all columns, hidden ones included.
std::string TGridFiles::ColumnStatesToString()
{
    const int count = FOwner->Lines.TotalColCount();
    std::vector<int> widths, order, shown;
    for (int c = 0; c < count; ++c) {
        widths.push_back(AllColWidth(FModel.Columns(), FOwner->Lines, c));
        shown.push_back(FModel.Columns().IsHidden(c) ? 0 : 1);
    }
    order = FModel.Columns().Order();
    // An empty order stands for the plain one and is written out as 0, 1, 2 and so on.
    if (order.empty())
        for (int c = 0; c < count; ++c) order.push_back(c);
    return IntToStr(count) + "#" + JoinIntegers(widths) + "#" + JoinIntegers(order) + "#" + JoinIntegers(shown);
}

// Entries that name no column are dropped first, so a layout saved from a wider grid can still be
// applied. ResetColumnOrder runs while the model holds the inverse order, and the wanted order is
// stored only afterwards; keep this sequence.
void TGridFiles::ApplyColumnOrder(const std::vector<int>& Order)
{
    std::vector<int> order;
    const int count = FOwner->Lines.TotalColCount();
    for (int entry : Order)
        if (entry >= 0 && entry < count) order.push_back(entry);
    FModel.Columns().SetOrder(Inverse(order, count));
    if (!order.empty()) FOwner->ResetColumnOrder();
    FModel.Columns().SetOrder(std::move(order));
}

void TGridFiles::StringToColumnStates(const std::string& Value)
{
    // Text without a separator is no layout and is ignored, not refused.
    if (Value.find('#') == std::string::npos) return;
    // Every part is read and checked before the grid changes.
    std::vector<std::string_view> parts;
    std::string_view rest = Value;
    // Three cuts make four parts. Missing parts come out empty, so "2#64,20" has no shown flags
    // and fails the size check below.
    for (int i = 0; i < 3; ++i) {
        const std::size_t hash = rest.find('#');
        parts.push_back(rest.substr(0, hash));
        rest = hash == std::string_view::npos ? std::string_view() : rest.substr(hash + 1);
    }
    parts.push_back(rest);
    const int count = StrToInt(parts[0]);
    if (count < 1 || count > kMostLayoutColumns) throw EConvertError("Column layout of " + IntToStr(count) + " columns");
    const std::vector<int> widths = IntegerList(parts[1]), order = IntegerList(parts[2]), shown = IntegerList(parts[3]);
    // Surplus widths or flags are tolerated, since only the first count entries are used. The
    // order may be shorter, as ApplyColumnOrder takes whatever it is given.
    if (widths.size() < static_cast<std::size_t>(count) || shown.size() < static_cast<std::size_t>(count))
        throw EConvertError("Column layout names " + IntToStr(count) + " columns but gives fewer widths or states");

    // The old order and hiding go first, so that the new count applies to a grid with all its
    // columns showing.
    FModel.Columns().ClearOrder();
    FOwner->UnHideColumnsAll();
    FOwner->SetColCount(count);
    ApplyColumnOrder(order);
    TColumnSize& size = FOwner->ColumnSize;
    const bool stretch = size.Stretch();
    // Stretching stays off while the saved widths are set, and is put back at the end.
    size.SetStretch(false);
    // A stretched grid's new columns take the stretched column's width.
    if (stretch) {
        // A negative stretch column means the last one.
        const int stretched = size.StretchColumn() >= 0 ? size.StretchColumn() : FOwner->Lines.ColCount() - 1;
        if (stretched < FOwner->Lines.ColCount()) FOwner->SetDefaultColWidth(FOwner->ColWidth(stretched));
    }
    for (int c = 0; c < count; ++c)
        if (widths[c] >= 0) FOwner->SetAllColWidth(c, widths[c]);
    // Hiding waits until order and widths are set for all columns; only a 0 hides.
    for (int c = count - 1; c >= 0; --c)
        if (shown[c] == 0) FOwner->HideColumn(c);
    size.SetStretch(stretch);
}

// Gives null when the key or section is empty, which the four callers take as nothing to save or
// load. Key names the INI file or the registry path, depending on the location.
std::unique_ptr<TCustomIniFile> TGridFiles::OpenColumnStore()
{
    const TColumnSize& size = FOwner->ColumnSize;
    if (size.Key().empty() || size.Section().empty()) return nullptr;
    if (size.Location() == clIniFile) return std::make_unique<TMemIniFile>(size.Key());
    return std::make_unique<TRegistryIniFile>(size.Key());
}

void TGridFiles::SaveColSizes()
{
    const auto store = OpenColumnStore();
    if (!store) return;
    const std::string& section = FOwner->ColumnSize.Section();
    for (int c = 0; c < FOwner->Lines.ColCount(); ++c) store->WriteInteger(section, "Col" + IntToStr(c), FOwner->ColWidth(c));
    // TMemIniFile keeps its writes in memory until this call.
    store->UpdateFile();
}

void TGridFiles::LoadColSizes()
{
    const auto store = OpenColumnStore();
    if (!store) return;
    const std::string& section = FOwner->ColumnSize.Section();
    for (int c = 0; c < FOwner->Lines.ColCount(); ++c) {
        // The current width is the default, so a missing key leaves the column unchanged.
        const int width = store->ReadInteger(section, "Col" + IntToStr(c), FOwner->ColWidth(c));
        if (width != FOwner->ColWidth(c) && width >= 0) FOwner->SetColWidth(c, width);
    }
}

void TGridFiles::SaveColPositions()
{
    const auto store = OpenColumnStore();
    const std::vector<int>& order = FModel.Columns().Order();
    // An empty order writes no keys.
    if (!store || order.empty()) return;
    for (std::size_t i = 0; i < order.size(); ++i)
        store->WriteInteger(FOwner->ColumnSize.Section(), "Pos" + IntToStr(static_cast<int>(i)), order[i]);
    store->UpdateFile();
}

void TGridFiles::LoadColPositions()
{
    const auto store = OpenColumnStore();
    const std::string& section = FOwner->ColumnSize.Section();
    // Without a "Pos0" entry no order was saved, and the grid keeps its own.
    if (!store || store->ReadInteger(section, "Pos0", -1) == -1) return;
    const int count = FOwner->Lines.TotalColCount();
    std::vector<int> order;
    for (int i = 0; i < count; ++i) {
        const int entry = store->ReadInteger(section, "Pos" + IntToStr(i), -1);
        if (entry != -1) order.push_back(entry);
    }
    // Hidden columns are noted before the order is applied and hidden again after it, so the same
    // indexes end up hidden.
    std::vector<int> hidden;
    for (int c = 0; c < count; ++c)
        if (FModel.Columns().IsHidden(c)) hidden.push_back(c);
    ApplyColumnOrder(order);
    for (int c : hidden) FOwner->HideColumn(c);
}

} // namespace grid::files
