// The cell store by real row with no window: hidden rows keep their texts and
// the application's objects in the store, another grid's cells are copied
// with its hidden rows and columns, and only the grid's own property objects
// and cell graphics are freed, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/model/CellGraphic.h"
#include "grid/model/tests/TestGridLines.h"
#include "grid/util/CellPropertyObject.h"
#include "grid/model/GridModel.h"

namespace {

using grid::TGridModel;

// Counts destructor runs by kind of object. The objects hold a reference to these counters, so
// they must be destroyed before the grid that contains them.
struct TFreed {
    int Props = 0;
    int Graphics = 0;
    int Foreign = 0;
};

// A property object as the grid makes them.
class TProps final : public TObject, public grid::TCellPropertyObject {
    VISTRA_CLASS(TProps, TObject)

    TProps(TFreed& Freed, TObject* Graphic) : FFreed(Freed), FGraphic(Graphic) {}
    // Counts itself and leaves FGraphic alone; a graphic that is freed along with it is therefore
    // freed by the model.
    ~TProps() override { ++FFreed.Props; }
    TObject* GraphicObject() const noexcept override { return FGraphic; }
    std::uintptr_t CellObject() const noexcept override { return FObject; }
    void SetCellObject(std::uintptr_t Value) noexcept override { FObject = Value; }

private:
    TFreed& FFreed;
    TObject* FGraphic;
    // The application's object is kept as a plain number, so this class cannot delete it; 0 stands
    // for none.
    std::uintptr_t FObject = 0;
};

// One of the grid's cell graphics (it keeps the class name).
struct TCountedGraphic final : TCellGraphic {
    explicit TCountedGraphic(TFreed& Freed) : FFreed(Freed) {}
    ~TCountedGraphic() override { ++FFreed.Graphics; }
    TFreed& FFreed;
};

// Anything else: the application's.
class TForeign final : public TObject {
    VISTRA_CLASS(TForeign, TObject)

    explicit TForeign(TFreed& Freed) : FFreed(Freed) {}
    ~TForeign() override { ++FFreed.Foreign; }

private:
    TFreed& FFreed;
};

// A grid of Rows x 2 cells "c<col>r<row>" that shows a stored text as it
// is and writes every step it is asked for into Log.
struct TStoreGrid final : TTestGridLines, grid::TCellStoreOwner {
    explicit TStoreGrid(int Rows) : TCellStoreOwner(AsLines())
    {
        Model.Rows().SetShownCount(Rows);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < 2; ++c) Model.Rows().SetText(c, r, "c" + std::to_string(c) + "r" + std::to_string(r));
    }
    static std::string Cell(int ACol, int ARow) { return std::to_string(ACol) + "," + std::to_string(ARow); }

    // Returns a marker with the display position, not the stored text, so that a test can tell
    // this path from the bracketed one for hidden cells.
    std::string ShownText(int ACol, int ARow) override { return "shown " + Cell(ACol, ARow); }
    void SetShownText(int ACol, int ARow, const std::string& Value) override
    {
        // Logs without storing, unlike StoreCellText, which also updates the model.
        Log.push_back("set shown " + Cell(ACol, ARow) + " '" + Value + "'");
    }
    void SetShownObject(int ACol, int ARow, TObject*) override { Log.push_back("object " + Cell(ACol, ARow)); }
    void HiddenDisplayText(int, int, std::string& Text) override { Text = "[" + Text + "]"; }
    void StoreCellText(int ACol, int AReal, const std::string& Value) override
    {
        Log.push_back("store " + Cell(ACol, AReal) + " '" + Value + "'");
        Model.Rows().SetText(ACol, AReal, Value);
    }
    TObject* NewCellProperties(int ACol, int AReal) override
    {
        Log.push_back("new props " + Cell(ACol, AReal));
        // The model puts the new object into the cell's slot, and FreeRowObjects later deletes it
        // from there.
        return new TProps(Freed, nullptr);
    }

    int RowCount() const override { return Model.Rows().ShownCount(); }
    int TotalColCount() const override { return 2; }
    void UnHideRowsAll() override { Log.push_back("unhide rows"); }
    void UnHideColumnsAll() override { Log.push_back("unhide cols"); }
    void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) override
    {
        Log.push_back("clear " + Cell(ACol1, ARow1) + "-" + Cell(ACol2, ARow2));
    }
    void SetColCount(int Value) override { Log.push_back("cols " + std::to_string(Value)); }
    void SetRowCount(int Value) override
    {
        Log.push_back("rows " + std::to_string(Value));
        // Resizes for real, so that copied rows have a place in the store; the column count and
        // the hide requests are just logged.
        Model.Rows().SetShownCount(Value);
    }
    void HideRow(int AReal) override { Log.push_back("hide row " + std::to_string(AReal)); }
    void HideColumn(int ACol) override { Log.push_back("hide col " + std::to_string(ACol)); }

    TGridModel Model;
    TFreed Freed;
    std::vector<std::string> Log;
};

TEST(GridModelCellStoreTest, OnlyTheGridsOwnObjectsAreFreedAndOnlyOnce)
{
    TStoreGrid grid(2);
    // Lives on the stack, so deleting it would be an error in itself as well as a wrong count. It
    // is declared after the grid so that its destructor still finds the counters.
    TForeign application(grid.Freed);
    TForeign foreignGraphic(grid.Freed);
    grid.Model.Rows().SetObject(0, 0, new TProps(grid.Freed, new TCountedGraphic(grid.Freed)));
    grid.Model.Rows().SetObject(1, 0, &application);
    // Slot 2 lies beyond the grid's two columns and is freed and emptied like the others.
    grid.Model.Rows().SetObject(2, 0, new TProps(grid.Freed, &foreignGraphic));

    grid.Model.FreeRowObjects(0);
    // The first call has emptied the slots, so the second finds nothing and the counts stay put.
    grid.Model.FreeRowObjects(0);
    TGridModel::FreeCellObject(&application);
    TGridModel::FreeCellObject(nullptr);

    EXPECT_EQ(grid.Freed.Props, 2);
    EXPECT_EQ(grid.Freed.Graphics, 1) << "a property object takes the grid's cell graphic with it";
    EXPECT_EQ(grid.Freed.Foreign, 0) << "objects of the application stay, in a slot or in a property object";
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid.Model.Rows().Object(c, 0), nullptr);
}

TEST(GridModelCellStoreTest, HiddenRowsKeepTheirTextsAndObjectsInTheStore)
{
    TStoreGrid grid(4);
    grid.Model.Rows().SetHidden(1, true);

    // Real row 2 shows as display row 1.
    EXPECT_EQ(grid.Model.SetAllCellText(0, 1, "hidden", grid), -1);
    EXPECT_EQ(grid.Model.SetAllCellText(0, 2, "shown", grid), 1) << "the display row whose cell repaints";
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"store 0,1 'hidden'", "set shown 0,1 'shown'"}));
    EXPECT_EQ(grid.Model.AllCellText(0, 1, grid), "[hidden]") << "a hidden cell reads through the display-text events";
    EXPECT_EQ(grid.Model.AllCellText(1, 2, grid), "shown 1,1");
    // A negative column gives an empty text.
    EXPECT_EQ(grid.Model.AllCellText(-1, 2, grid), "");

    grid.Log.clear();
    TForeign first(grid.Freed), second(grid.Freed);
    grid.Model.SetAllCellObject(1, 1, &first, grid);
    // The property object made for the first object is reused and just its reference changes, so
    // "new props" is logged once.
    grid.Model.SetAllCellObject(1, 1, &second, grid);
    // Real row 2 is shown, so its object takes the display path and no property object is made.
    grid.Model.SetAllCellObject(1, 2, &first, grid);
    EXPECT_EQ(grid.Log, (std::vector<std::string>{"new props 1,1", "object 1,1"}));
    const auto* props = dynamic_cast<const grid::TCellPropertyObject*>(grid.Model.Rows().Object(1, 1));
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->CellObject(), reinterpret_cast<std::uintptr_t>(&second));

    // Frees the property object but not the application's object it refers to.
    grid.Model.FreeRowObjects(1);
    EXPECT_EQ(grid.Freed.Props, 1);
    EXPECT_EQ(grid.Freed.Foreign, 0);
}

TEST(GridModelCellStoreTest, CopiedCellsTakeTheSourcesHiddenRowsAndColumns)
{
    TStoreGrid source(3);
    source.Model.Rows().SetHidden(0, true);
    source.Model.Rows().SetHidden(2, true);
    source.Model.Columns().SetHidden(1, true);
    TStoreGrid target(1);
    target.Model.Rows().SetText(0, 0, "old");

    // The sizes are the full ones, 2 columns and 3 rows; the source shows just one row, so its
    // shown count would miss two. The target is unhidden and cleared at its old size before it is
    // resized.
    target.Model.AssignCells(source.Model, 2, 3, target);

    // Hidden from the bottom up, so each real row is still where it was.
    EXPECT_EQ(target.Log, (std::vector<std::string>{"unhide rows", "unhide cols", "clear 0,0-1,0", "cols 2", "rows 3",
                                                    "hide row 2", "hide row 0", "hide col 1"}));
    // Text takes real rows, so this also compares the cells hidden in the source.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(target.Model.Rows().Text(c, r), source.Model.Rows().Text(c, r));
}

} // namespace
