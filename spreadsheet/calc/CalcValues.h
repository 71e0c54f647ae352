// The results of one sheet's formulas, kept compact: a number per formula cell in one
// array, beside it one byte saying what the cell holds; texts, other values and errors,
// which few cells have, are kept apart by the cell's slot.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Variant.h"
#include "platform/ui/grids/GridTypes.h"
#include "spreadsheet/calc/CellIndexMap.h"

namespace spreadsheet::calc {

class TCalcValues {
public:
    enum TState : std::uint8_t { vsNotComputed, vsComputed, vsInError };
    // Where in a formula its error was found, and of which kind (0: none known).
    struct TError {
        int From = 0;
        int Len = 0;
        int Kind = 0;
    };

    // In error once an error with a length is stored; computed once a value is.
    TState State(TGridCoord Cell) const noexcept;
    // The value stored; 0 when none is.
    Variant Value(TGridCoord Cell) const;
    // The number stored, when the value stored is a number: formulas reading formulas
    // read it with no copy of a value.
    bool Number(TGridCoord Cell, double& Out) const noexcept;
    // The error stored with the cell; null when it has none.
    const TError* Error(TGridCoord Cell) const noexcept;

    void SetValue(TGridCoord Cell, const Variant& Value);
    void SetError(TGridCoord Cell, const TError& Error);
    // Back to not computed, with no error; the value stored stays until another is.
    void Clear(TGridCoord Cell) noexcept;
    // Every cell back to not computed; the room is kept for as many cells again.
    void ClearAll();
    // Room for about Cells results.
    void Reserve(std::size_t Cells);
    // Cells that have a slot (computed once since the last ClearAll).
    std::size_t Count() const noexcept { return FSlots.Count(); }

private:
    enum TKind : std::uint8_t { vkNone, vkNumber, vkOther };
    static constexpr std::uint8_t KindMask = 0x0F;
    static constexpr std::uint8_t ComputedFlag = 0x40;
    static constexpr std::uint8_t ErrorFlag = 0x80;

    int SlotOf(TGridCoord Cell) const noexcept { return FSlots.Find(nullptr, Cell); }
    int MakeSlot(TGridCoord Cell);

    TCellIndexMap FSlots;
    std::vector<double> FNumbers;
    // Per slot, a TKind, with ComputedFlag once computed and ErrorFlag while an error is stored.
    std::vector<std::uint8_t> FKinds;
    std::unordered_map<int, Variant> FOthers;
    std::unordered_map<int, TError> FErrors;
};

} // namespace spreadsheet::calc
