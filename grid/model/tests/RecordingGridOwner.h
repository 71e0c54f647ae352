// A stand-in for the string grid that records what its settings objects ask of it.
#pragma once

#include "grid/util/AuxLists.h"
#include "grid/model/GridSettingsOwner.h"
#include "platform/classes/Object.h"

#include <string>
#include <vector>

// Each call is recorded as one line of text, such as "look" or "filter 3".
class TRecordingGridOwner : public TPersistent, public grid::TGridSettingsOwner {
    VISTRA_CLASS(TRecordingGridOwner, TPersistent)

public:
    // Holds the calls in the order they came. The questions, such as GridFixedRows or
    // GridHasParent, leave no entry, so a test can compare the whole list without knowing how
    // often the settings asked.
    std::vector<std::string> Calls;
    int FixedRows = 1;
    bool HasParent = true;
    bool Designing = false;
    // Registering and revoking change this flag as well as recording the call, so settings that
    // ask again afterwards get the answer a real owner would give.
    bool DropTargetRegistered = false;
    TSortIndexList SortIndexes;

    void GridSettingsChanged(const grid::TSettingsChange& Change) override
    {
        using TKind = grid::TSettingsChange::TKind;
        switch (Change.Kind) {
        case TKind::Look: Calls.push_back("look"); break;
        case TKind::SortHeader: Calls.push_back("sort header"); break;
        case TKind::ColumnFilter: Calls.push_back("filter " + std::to_string(Change.Col)); break;
        }
    }
    int GridFixedRows() const override { return FixedRows; }
    void SetGridFixedGradient(grid::TFixedGradient Which, TColor Value) override
    {
        // Both values are written as numbers: a Which of 1 with a colour of 255 is recorded as
        // "gradient 1=255".
        Calls.push_back("gradient " + std::to_string(Which) + "=" + std::to_string(Value));
    }
    bool GridHasParent() const override { return HasParent; }
    void StretchGridColumn(int Col) override { Calls.push_back("stretch " + std::to_string(Col)); }
    bool GridDesigning() const override { return Designing; }
    bool GridDropTargetRegistered() const override { return DropTargetRegistered; }
    void RegisterGridDropTarget() override
    {
        Calls.push_back("register");
        DropTargetRegistered = true;
    }
    void RevokeGridDropTarget() override
    {
        Calls.push_back("revoke");
        DropTargetRegistered = false;
    }
    void SetGridOleRTFSupport(bool Value) override { Calls.push_back(Value ? "rtf on" : "rtf off"); }
    // Hands out the owner's own list by reference, so what the settings change in it can be read
    // from SortIndexes afterwards.
    TSortIndexList& GridSortIndexes() override { return SortIndexes; }
    void SortGridByColumn() override { Calls.push_back("sort"); }
    void SortGridByIndexes() override { Calls.push_back("sort indexed"); }

    std::vector<std::string> TakeCalls()
    {
        // Swapping leaves Calls empty, so the next check sees only what was recorded since this
        // one.
        std::vector<std::string> taken;
        taken.swap(Calls);
        return taken;
    }
};
