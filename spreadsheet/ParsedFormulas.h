// What reading a formula's text finds, kept with its cell for as long as the cell
// holds that text: the cells it names (for the dependencies) and the evaluator's
// compiled steps (for the evaluation). The text itself is not kept again: a digest
// of it tells a cell whose text changed, which finds its old form stale and is read again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/grids/GridTypes.h"
#include "spreadsheet/calc/CellIndexMap.h"
#include "spreadsheet/FormulaCodePool.h"
#include "spreadsheet/TypedNumber.h"

class TStringList;

// A word of a formula that names cells: a cell name (NameIndex, its index among
// the cell names), or a cell or range of the grid named before "!" (Grid, empty
// for the formula's own grid).
struct TFormulaWord {
    std::string Grid;
    std::string Cells;
    int NameIndex = -1;
};

// The words of Formula that name cells, in order; text inside quotes names none.
void ReadFormulaWords(std::string_view Formula, const TStringList& Names, std::vector<TFormulaWord>& Words);

// The cells a formula's words name, one rectangle per word: most formulas name one, which is
// kept in place; the others are kept beside it.
class TNamedCells {
public:
    void Clear() noexcept
    {
        FHasFirst = false;
        FMore.reset();
    }
    void Add(const TGridRect& Cells)
    {
        if (!FHasFirst) {
            FFirst = Cells;
            FHasFirst = true;
            return;
        }
        if (!FMore) FMore = std::make_unique<std::vector<TGridRect>>();
        FMore->push_back(Cells);
    }
    std::size_t Count() const noexcept { return FHasFirst ? 1 + (FMore ? FMore->size() : 0) : 0; }
    const TGridRect& operator[](std::size_t Index) const noexcept { return Index == 0 ? FFirst : (*FMore)[Index - 1]; }

private:
    TGridRect FFirst{};
    std::unique_ptr<std::vector<TGridRect>> FMore;
    bool FHasFirst = false;
};

// What reading a cell's formula found. A sheet keeps one per formula, so its fields are
// packed: what a computation reads first lies together (the text's digest, the cell, the steps).
struct TParsedFormula {
    std::uint64_t TextDigest = 0;
    std::uint32_t TextLength = 0;
    // Whether Cells below were read, and whether Look is known.
    bool HasCells = false;
    bool LookKnown = false;
    // The naming mode Cells were read under.
    std::uint8_t NameMode = 0;
    TGridCoord Cell{};
    // The compiled steps, shared with every cell whose formula reads alike; none until computed.
    std::shared_ptr<const spreadsheet::TFormulaCode> Code;
    // The words as read while the grid has no cell names, kept only when one names
    // another grid (none otherwise): the cells below stand for the others.
    std::unique_ptr<std::vector<TFormulaWord>> Words;
    // The cells of the words without a grid name, per word, as named under
    // the fixed columns, fixed rows and naming mode kept here.
    int FixedCols = 0;
    int FixedRows = 0;
    TNamedCells Cells;
    // The look the formula's number shows (a currency, a percentage, a date), taken when it
    // was last computed; none when it has no such look. Not known until then.
    std::unique_ptr<spreadsheet::TTypedNumber> Look;
};

class TParsedFormulas {
public:
    // The form kept for Cell, emptied first when it was read from another text.
    TParsedFormula& For(TGridCoord Cell, std::string_view Text);
    // The same, looked for first at Index (as IndexOf gave it), which spares the search.
    TParsedFormula& At(int Index, TGridCoord Cell, std::string_view Text);
    // The form kept for Cell while it holds Text; none when there is none.
    TParsedFormula* Find(TGridCoord Cell, std::string_view Text) noexcept;
    // Whether the form at Index was kept for Cell holding Text.
    bool Holds(int Index, TGridCoord Cell, std::string_view Text) const noexcept
    {
        return Index >= 0 && static_cast<std::size_t>(Index) < FItems.size() &&
               Kept(FItems[static_cast<std::size_t>(Index)], Cell, Text);
    }
    int IndexOf(const TParsedFormula& Parsed) const noexcept { return static_cast<int>(&Parsed - FItems.data()); }
    std::size_t Count() const noexcept { return FItems.size(); }
    // Room for Expected forms, so that keeping a form for each of a sheet's formulas does
    // not copy them all again and again as they come.
    void Reserve(std::size_t Expected);
    void Clear();
    // Compiled steps to keep with a form: a copy already kept when one reads alike.
    std::shared_ptr<const spreadsheet::TFormulaCode> Share(spreadsheet::TFormulaCode&& Code)
    {
        return FCodes.Share(std::move(Code));
    }

private:
    static bool Kept(const TParsedFormula& Parsed, TGridCoord Cell, std::string_view Text) noexcept;
    static void Restart(TParsedFormula& Parsed, TGridCoord Cell, std::string_view Text);

    TCellIndexMap FIndex;
    std::vector<TParsedFormula> FItems;
    spreadsheet::TFormulaCodePool FCodes;
};
