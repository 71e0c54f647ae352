// The sheets of a workbook as its formulas read them: the sheet shown is the workbook's grid;
// every other sheet is read from its stream into a grid of its own (its reader), and one binder
// names each grid by its sheet, so that a formula of any sheet reads the others by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/GridTypes.h"
#include "spreadsheet/QuillPars.h"

namespace spreadsheet::calc {
class TCalcSheet;
}
class TQuillGridWorkbook;
class TQuillSpreadGrid;

class TSheetReaders {
public:
    // The reader of sheet Index, made from the sheet's stream as the program shows its sheets.
    using TMakeReader = std::function<std::unique_ptr<TQuillSpreadGrid>(int Index)>;
    // The name formulas give sheet Index.
    using TNameOf = std::function<std::string(int Index)>;
    // Readies the grid shown for its sheet (room, headers) while it is bound to nothing.
    using TReadyShown = std::function<void(TQuillSpreadGrid& Shown)>;

    TSheetReaders(TQuillGridWorkbook& Book, TMakeReader MakeReader, TNameOf NameOf, TReadyShown ReadyShown);
    ~TSheetReaders();
    TSheetReaders(const TSheetReaders&) = delete;
    TSheetReaders& operator=(const TSheetReaders&) = delete;

    // Every sheet not shown read anew from its stream, every grid bound, every formula computed:
    // it costs the workbook.
    void BindAll();
    // No reader, nothing bound (while a workbook is read in).
    void Unbind();
    // The workbook is about to load its grid with a sheet: the grid lets go of the binder, so
    // that clearing it costs the grid alone, and the formulas of other sheets that read it are
    // kept to read their sheet anew once it is bound (ShownChanged).
    void ShownLeaving();
    // The workbook shows another sheet than when last bound, the sheets otherwise as they were:
    // the sheet left becomes a reader, the reader of the sheet entered goes, and only the two
    // sheets' formulas are computed; the formulas of other sheets that read either find its new
    // grid. A sheet added last and shown costs the sheet left and the formulas that could not
    // find a sheet by the new one's name; the sheet shown removed costs the sheet entered and the
    // formulas that read the one removed. Anything else changed (sheets inserted or reordered,
    // the same sheet loaded again) binds every sheet anew.
    void ShownChanged();
    // The streams of sheets not shown were written from elsewhere: the next change binds anew.
    void StreamsReplaced() { FBound = {}; }

    // The reader of sheet Index, or null for the sheet shown or a workbook not bound.
    TQuillSpreadGrid* Reader(int Index) const;
    const std::map<int, std::unique_ptr<TQuillSpreadGrid>>& Readers() const noexcept { return FReaders; }

private:
    TQuillSpreadGrid* Shown() const;
    void Detach();
    void NoteBound();
    // The sheet shown when last bound (Left), still in the workbook, made a reader again.
    TQuillSpreadGrid& MakeLeftReader(int Left);
    bool SheetAddedLast() const;
    bool ShownRemoved() const;

    TQuillGridWorkbook& FBook;
    TMakeReader FMakeReader;
    TNameOf FNameOf;
    TReadyShown FReadyShown;
    TGridBinder FBinder{nullptr};
    std::map<int, std::unique_ptr<TQuillSpreadGrid>> FReaders;
    // A formula cell of a sheet's grid.
    using TReaderCell = std::pair<spreadsheet::calc::TCalcSheet*, TGridCoord>;
    // The formula cells of other sheets that read the grid shown when it let go (ShownLeaving).
    std::vector<TReaderCell> FLeftReaders;
    // The sheet shown when last bound, by index and ID, and how many sheets there were.
    struct TBound {
        int Shown = -1;
        int ShownID = -1;
        int Sheets = -1;
    } FBound;
};
