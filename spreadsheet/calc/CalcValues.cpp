// The results of one sheet's formulas, a number per cell in one array.
#include "spreadsheet/calc/CalcValues.h"

namespace spreadsheet::calc {

// Looks the flags up by slot and makes no slot for an unknown cell. The error is tested before the
// computed flag: flags 0xC1, a computed number with an error, give vsInError when the error's
// length is 3 and vsComputed when it is 0.
TCalcValues::TState TCalcValues::State(TGridCoord Cell) const noexcept
{
    const int slot = SlotOf(Cell);
    if (slot == TCellIndexMap::None) return vsNotComputed;
    const std::uint8_t flags = FKinds[static_cast<size_t>(slot)];
    // An error stored with no length leaves the cell's state as it was.
    if ((flags & ErrorFlag) && FErrors.find(slot)->second.Len != 0) return vsInError;
    return flags & ComputedFlag ? vsComputed : vsNotComputed;
}

// The kind alone decides, not ComputedFlag, so the last value is still returned after Clear. A
// slot that only SetError has touched is vkNone and reads as 0, like a cell with no slot.
Variant TCalcValues::Value(TGridCoord Cell) const
{
    const int slot = SlotOf(Cell);
    if (slot == TCellIndexMap::None) return Variant(0.0);
    switch (FKinds[static_cast<size_t>(slot)] & KindMask) {
    case vkNumber: return Variant(FNumbers[static_cast<size_t>(slot)]);
    case vkOther: return FOthers.find(slot)->second;
    default: return Variant(0.0);
    }
}

bool TCalcValues::Number(TGridCoord Cell, double& Out) const noexcept
{
    const int slot = SlotOf(Cell);
    if (slot == TCellIndexMap::None || (FKinds[static_cast<size_t>(slot)] & KindMask) != vkNumber) return false;
    Out = FNumbers[static_cast<size_t>(slot)];
    return true;
}

const TCalcValues::TError* TCalcValues::Error(TGridCoord Cell) const noexcept
{
    const int slot = SlotOf(Cell);
    if (slot == TCellIndexMap::None || !(FKinds[static_cast<size_t>(slot)] & ErrorFlag)) return nullptr;
    return &FErrors.find(slot)->second;
}

// A new slot's number is the length of the arrays before they grow, so the third cell gets slot 2.
// FNumbers and FKinds must grow together, or slots would index them differently.
int TCalcValues::MakeSlot(TGridCoord Cell)
{
    bool inserted = false;
    const int slot = FSlots.Emplace(nullptr, Cell, static_cast<int>(FNumbers.size()), &inserted);
    if (inserted) {
        FNumbers.push_back(0);
        FKinds.push_back(vkNone);
    }
    return slot;
}

void TCalcValues::SetValue(TGridCoord Cell, const Variant& Value)
{
    const int slot = MakeSlot(Cell);
    // Taken after MakeSlot, which may grow FKinds and move its bytes.
    std::uint8_t& flags = FKinds[static_cast<size_t>(slot)];
    // A value stored keeps an error stored before it: the error decides the state.
    const std::uint8_t kept = (flags & ErrorFlag) | ComputedFlag;
    if (Value.VarType() == varDouble) {
        // FOthers holds an entry just for slots of kind vkOther, so a number taking over such a
        // slot removes it.
        if ((flags & KindMask) == vkOther) FOthers.erase(slot);
        FNumbers[static_cast<size_t>(slot)] = Value.AsDouble();
        flags = vkNumber | kept;
        return;
    }
    FOthers.insert_or_assign(slot, Value);
    flags = vkOther | kept;
}

void TCalcValues::SetError(TGridCoord Cell, const TError& Error)
{
    const int slot = MakeSlot(Cell);
    // Stored before the flag is set: State and Error follow the flag into FErrors without testing
    // for a missing entry.
    FErrors.insert_or_assign(slot, Error);
    FKinds[static_cast<size_t>(slot)] |= ErrorFlag;
}

void TCalcValues::Clear(TGridCoord Cell) noexcept
{
    const int slot = SlotOf(Cell);
    if (slot == TCellIndexMap::None) return;
    std::uint8_t& flags = FKinds[static_cast<size_t>(slot)];
    if (flags & ErrorFlag) FErrors.erase(slot);
    // Drops both flags and leaves the kind: 0xC1 becomes 0x01, not computed but with its number
    // still readable.
    flags &= KindMask;
}

void TCalcValues::ClearAll()
{
    // Sorting asks once per rows swapped: an empty store costs nothing.
    if (FNumbers.empty()) return;
    const std::size_t cells = FNumbers.size();
    FSlots.Reset(cells);
    FNumbers.clear();
    FKinds.clear();
    FOthers.clear();
    FErrors.clear();
}

void TCalcValues::Reserve(std::size_t Cells)
{
    FSlots.Reserve(Cells);
    FNumbers.reserve(Cells);
    FKinds.reserve(Cells);
}

} // namespace spreadsheet::calc
