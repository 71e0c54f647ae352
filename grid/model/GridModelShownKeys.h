// The keys of cells as the grid shows them: the text the grid shows (or
// the stored one where it shows that), check boxes by their state and images
// by their key. The grid's owner class is final, so the calls it answers per
// key are direct.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "grid/model/GridModel.h"
#include "grid/model/SortSettings.h"

namespace grid {

template <class Owner>
std::string_view TGridModel::ShownSortText(int ACol, int ARow, Owner& AOwner, std::string& Storage) const
{
    if (!FSortSettings->SortOnVirtualCells()) return FRows.DisplText(ACol, ARow);
    // A merge shows another cell's text, and merges live in the cells'
    // properties: a cell with an object shows what the grid says.
    std::string_view text;
    if (AOwner.StoredTextsShown() && PlainText(ACol, FRows.DisplToReal(ARow), text)) return text;
    Storage = AOwner.ShownSortText(ACol, ARow);
    return Storage;
}

template <class Owner>
TSortKeyRef TGridModel::ShownSortKey(const TSortPass::TColumn& Column, int Row, Owner& AOwner, std::string& CellText,
                                     std::string& KeyText) const
{
    static_assert(std::is_base_of_v<TSortCellOwner, Owner>);
    const std::string_view text = ShownSortText(Column.Col, Row, AOwner, CellText);
    TSortKeyRef key;
    if (Column.Style == ssCheckBox ||
        (Column.Style == ssAutomatic && IsSortCheckBox(AOwner.SortCellType(Column.Col, Row)))) {
        key.Rank = Column.Style == ssAutomatic ? akCheckBox : 0;
        // The check-box reading takes real rows once rows are hidden.
        const int row = FRows.HiddenCount() > 0 ? FRows.DisplToReal(Row) : Row;
        key.Number = AOwner.CheckBoxTicked(Column.Col, row) ? 1.0 : 0.0;
    } else if (Column.Style == ssImages) {
        key.Number = static_cast<double>(AOwner.CellImageKey(Column.Col, Row));
    } else if (!IsEventSortStyle(Column.Style)) {
        if (Column.Scan) Column.Scan->Add(text);
        const TSortKeyOptions options{FSortSettings->IgnoreCase(), Column.Prefix, Column.Suffix, Column.Writing,
                                       &Column.Locale};
        key = MakeSortKeyRef(Column.Style, text, options, KeyText);
    }
    key.Blank = text.empty();
    return key;
}

} // namespace grid
