// References that follow their cells: formulas rewritten when rows and columns are inserted
// or removed, when formulas are moved, copied or pasted, and when cut cells move.
#include "spreadsheet/FormulaRewriter.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/model/CellGraphic.h"
#include "spreadsheet/FilledCells.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/QuillSprd.h"
#include "spreadsheet/SpreadSheetSource.h"

namespace spreadsheet {

namespace {

constexpr const char* DeletedReference = "#REF!";


// One corner of a reference as written: $ marks and the column and row texts.
struct TCorner {
    bool AbsCol = false;
    bool AbsRow = false;
    TGridCoord Cell{-1, -1};
};

// Reads "$A$1" (A1 form) or "R1C1" from Text at Pos; false when no corner starts there.
bool ReadCorner(const TQuillSpreadGrid& G, std::string_view t, size_t& pos, TCorner& c)
{
    size_t k = pos;
    std::string name;
    if (G.CellNameMode() == nmRC) {
        if (k >= t.size() || (t[k] != 'R' && t[k] != 'r')) return false;
        name += t[k++];
        const size_t digits = k;
        while (k < t.size() && IsAsciiDigit(t[k])) name += t[k++];
        if (k == digits || k >= t.size() || (t[k] != 'C' && t[k] != 'c')) return false;
        name += t[k++];
        const size_t colDigits = k;
        while (k < t.size() && IsAsciiDigit(t[k])) name += t[k++];
        if (k == colDigits) return false;
    } else {
        if (k < t.size() && t[k] == '$') {
            c.AbsCol = true;
            ++k;
        }
        const size_t letters = k;
        while (k < t.size() && IsAsciiLetter(t[k])) name += t[k++];
        if (k - letters < 1 || k - letters > static_cast<size_t>(MaxColumnLetters)) return false;
        if (k < t.size() && t[k] == '$') {
            c.AbsRow = true;
            ++k;
        }
        const size_t digits = k;
        while (k < t.size() && IsAsciiDigit(t[k])) name += t[k++];
        if (k == digits) return false;
    }
    c.Cell = G.NameToCell(name);
    pos = k;
    return true;
}

std::string WriteCorner(const TQuillSpreadGrid& G, const TCorner& c)
{
    std::string colPart, rowPart;
    G.CellToNameParts(c.Cell.X, c.Cell.Y, colPart, rowPart);
    if (G.CellNameMode() == nmRC) return rowPart + colPart;
    return (c.AbsCol ? "$" : "") + colPart + (c.AbsRow ? "$" : "") + rowPart;
}

// How one axis of the cells moves: Count cells inserted (positive) or removed
// (negative) at From, or, with From below 0, every relative coordinate moved by Count.
struct TAxisShift {
    int From = 0;
    int Count = 0;
    bool Translate = false;
    int Fixed = 0;

    // The new coordinate of a single cell; false when the cell is gone.
    bool Cell(int& v, bool absolute) const
    {
        if (Count == 0) return true;
        if (Translate) {
            if (absolute) return true;
            v += Count;
            return v >= Fixed;
        }
        if (Count > 0) {
            if (v >= From) v += Count;
            return true;
        }
        const int removedEnd = From - Count;
        if (v >= removedEnd) v += Count;
        else if (v >= From) return false;
        return true;
    }
    // The new bounds of a range; false when all of it is gone.
    bool Range(int& lo, int& hi, bool absLo, bool absHi) const
    {
        if (Count >= 0 || Translate) return Cell(lo, absLo) & Cell(hi, absHi);
        const int removedEnd = From - Count;
        if (lo >= From && hi < removedEnd) return false;
        lo = lo >= removedEnd ? lo + Count : (lo >= From ? From : lo);
        hi = hi >= removedEnd ? hi + Count : (hi >= From ? From - 1 : hi);
        return true;
    }
};

// One cell reference after the shift, or #REF! when its cell is gone.
std::string RewriteCellRef(const TQuillSpreadGrid& Target, TCorner a, const TAxisShift& Cols, const TAxisShift& Rows)
{
    const bool kept = Cols.Cell(a.Cell.X, a.AbsCol) && Rows.Cell(a.Cell.Y, a.AbsRow);
    return kept ? WriteCorner(Target, a) : DeletedReference;
}

// A range after the shift: removed rows or columns inside it shrink it; #REF! when all of it is gone.
std::string RewriteRangeRef(const TQuillSpreadGrid& Target, TCorner a, TCorner b, const TAxisShift& Cols,
                            const TAxisShift& Rows)
{
    // Corners written in any order (A3:A1) are put in order first, for a deletion to shrink the
    // rectangle they name.
    if (b.Cell.X < a.Cell.X) {
        std::swap(a.Cell.X, b.Cell.X);
        std::swap(a.AbsCol, b.AbsCol);
    }
    if (b.Cell.Y < a.Cell.Y) {
        std::swap(a.Cell.Y, b.Cell.Y);
        std::swap(a.AbsRow, b.AbsRow);
    }
    // A range down to a workbook's last row or right to its last column (a whole column) still
    // reaches it when rows or columns come and go before it.
    const int lastRow = WorkbookRows + Target.FixedRows() - 1;
    const int lastCol = WorkbookColumns + Target.FixedCols() - 1;
    const bool toLastRow = b.Cell.Y == lastRow && !Rows.Translate;
    const bool toLastCol = b.Cell.X == lastCol && !Cols.Translate;
    const bool kept =
        Cols.Range(a.Cell.X, b.Cell.X, a.AbsCol, b.AbsCol) && Rows.Range(a.Cell.Y, b.Cell.Y, a.AbsRow, b.AbsRow);
    if (toLastRow) b.Cell.Y = lastRow;
    if (toLastCol) b.Cell.X = lastCol;
    return kept ? WriteCorner(Target, a) + ":" + WriteCorner(Target, b) : DeletedReference;
}

// Reads whole rows ("2:5", "$1:$1") from Text at Pos as the range of their cells from the first
// column to a workbook's last, the columns fixed; false when none starts there.
bool ReadWholeRows(const TQuillSpreadGrid& G, std::string_view t, size_t& pos, TCorner& First, TCorner& Last)
{
    if (G.CellNameMode() == nmRC) return false;
    size_t k = pos;
    TCorner a, b;
    const auto corner = [&](TCorner& c) {
        c.AbsCol = true;
        c.AbsRow = k < t.size() && t[k] == '$';
        if (c.AbsRow) ++k;
        const size_t digits = k;
        while (k < t.size() && IsAsciiDigit(t[k])) ++k;
        if (k == digits) return false;
        c.Cell.Y = G.NameToCell("A" + std::string(t.substr(digits, k - digits))).Y;
        return true;
    };
    if (!corner(a) || k >= t.size() || t[k] != ':') return false;
    ++k;
    if (!corner(b)) return false;
    if (k < t.size() && (IsAsciiLetter(t[k]) || t[k] == '.' || t[k] == '(' || t[k] == '!' || t[k] == '_')) return false;
    a.Cell.X = G.FixedCols();
    b.Cell.X = WorkbookColumns + G.FixedCols() - 1;
    First = a;
    Last = b;
    pos = k;
    return true;
}

// A range of whole rows rewritten as cells ("$A2:$IV5", "Data!$B1:$IV1") written as rows again
// ("2:5", "Data!1:1"); "#REF!" stays.
std::string AsWholeRows(const std::string& Range)
{
    if (Range.ends_with(DeletedReference)) return Range;
    const size_t bang = Range.rfind('!');
    const size_t start = bang == std::string::npos ? 0 : bang + 1;
    std::string out = Range.substr(0, start);
    for (size_t k = start; k < Range.size(); ++k) {
        const bool columnPart = IsAsciiLetter(Range[k]) || (Range[k] == '$' && k + 1 < Range.size() && IsAsciiLetter(Range[k + 1]));
        if (!columnPart) out += Range[k];
    }
    return out;
}

// Scans a formula of G for references outside string literals and writes each as Rewrite gives
// it: Rewrite(Pointed, Reader, First, Second, Qualifier) has the grid the reference names (null for
// a sheet no binder knows), the grid whose coordinates it is read in, its first corner, for a
// range its second one, and the sheet it names as written, "!" included (empty when none); it
// returns the new text of the whole reference, or nothing to keep the reference as written.
template <typename F>
std::string RewriteEachReference(TQuillSpreadGrid& G, const std::string& S, F Rewrite)
{
    const std::string text = PlainCellText(S);
    std::string out;
    out.reserve(text.size() + 8);
    size_t i = 0;
    bool quoted = false;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '"') quoted = !quoted;
        const auto inWord = [](char c) {
            return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
        };
        const bool startsToken = !quoted && (ch == '$' || ch == '\'' || inWord(ch)) && !IsAsciiDigit(ch) && ch != '.' &&
                                 (i == 0 || !inWord(text[i - 1]));
        // Whole rows on this sheet (2:5): a word of digits is otherwise a number.
        const bool startsRows = !quoted && (ch == '$' || IsAsciiDigit(ch)) && (i == 0 || !inWord(text[i - 1]));
        if (startsRows) {
            size_t pos = i;
            TCorner a, b;
            if (ReadWholeRows(G, text, pos, a, b)) {
                if (const std::optional<std::string> rewritten = Rewrite(&G, G, a, &b, {}))
                    out += AsWholeRows(*rewritten);
                else
                    out.append(text, i, pos - i);
                i = pos;
                continue;
            }
        }
        if (!startsToken) {
            out += ch;
            ++i;
            continue;
        }
        // A grid qualifier before "!", quoted or not.
        const TQuillSpreadGrid* pointed = &G;
        size_t refStart = i;
        std::string qualifier;
        if (const size_t after = ReadGridQualifier(text, i, qualifier); after != std::string::npos) {
            TBaseGrid* named = G.Binder() ? G.Binder()->Grids().GetGridByName(qualifier) : nullptr;
            pointed = dynamic_cast<TQuillSpreadGrid*>(named);
            refStart = after;
        }
        // Written coordinates count from the first non-fixed cell of the grid they name.
        const TQuillSpreadGrid& reader = pointed ? *pointed : G;
        size_t pos = refStart;
        TCorner a, b;
        // Whole rows of a sheet named (Data!1:1).
        if (refStart != i && ReadWholeRows(reader, text, pos, a, b)) {
            const std::string_view sheetWritten = std::string_view(text).substr(i, refStart - i);
            if (const std::optional<std::string> rewritten = Rewrite(pointed, reader, a, &b, sheetWritten))
                out += AsWholeRows(*rewritten);
            else
                out.append(text, i, pos - i);
            i = pos;
            continue;
        }
        bool isRange = false;
        bool isRef = ReadCorner(reader, text, pos, a);
        if (isRef && pos < text.size() && text[pos] == ':') {
            size_t second = pos + 1;
            if (ReadCorner(reader, text, second, b)) {
                isRange = true;
                pos = second;
            }
        }
        // A function name such as LOG10 is followed by "(", a longer word by more letters.
        if (isRef && pos < text.size() && (IsAsciiLetter(text[pos]) || IsAsciiDigit(text[pos]) || text[pos] == '(')) isRef = false;
        if (!isRef) {
            // Copy the whole word so that its tail is not taken for a reference.
            size_t end = i;
            while (end < text.size() && (IsAsciiLetter(text[end]) || IsAsciiDigit(text[end]) || text[end] == '$' || text[end] == '_'))
                ++end;
            out.append(text, i, std::max<size_t>(end - i, 1));
            i = std::max(end, i + 1);
            continue;
        }
        const std::string_view sheetWritten = std::string_view(text).substr(i, refStart - i);
        if (const std::optional<std::string> rewritten = Rewrite(pointed, reader, a, isRange ? &b : nullptr, sheetWritten))
            out += *rewritten;
        else
            out.append(text, i, pos - i);
        i = pos;
    }
    return out;
}

// Rewrites the references of a formula of G that point at Target through Shift of columns and
// rows. A null Target moves the references to every grid: a copied formula reads cells as far
// from it on each sheet it names.
static std::string RewriteReferences(TQuillSpreadGrid& G, const std::string& S, const TQuillSpreadGrid* Target,
                                     const TAxisShift& Cols, const TAxisShift& Rows)
{
    return RewriteEachReference(G, S,
                                [&](const TQuillSpreadGrid* Pointed, const TQuillSpreadGrid& Reader, const TCorner& A,
                                    const TCorner* B, std::string_view Qualifier) -> std::optional<std::string> {
                                    if (Target && Pointed != Target) return std::nullopt;
                                    // Coordinates are those of the grid named, whose fixed lines may differ.
                                    TAxisShift cols = Cols, rows = Rows;
                                    cols.Fixed = Reader.FixedCols();
                                    rows.Fixed = Reader.FixedRows();
                                    return std::string(Qualifier) + (B ? RewriteRangeRef(Reader, A, *B, cols, rows)
                                                                       : RewriteCellRef(Reader, A, cols, rows));
                                });
}

// Rewrites the references of a formula of G after the cells of Block on Moved went by (DCol, DRow)
// onto To, named ToName in formulas: a reference that names only cells of the block follows them,
// its fixed ("$") parts too, naming To when they left their sheet; any other keeps naming the
// cells it named.
static std::string FollowMovedBlock(TQuillSpreadGrid& G, const std::string& S, const TQuillSpreadGrid& Moved,
                                    const TRect& Block, int DCol, int DRow, const TQuillSpreadGrid& To,
                                    const std::string& ToName)
{
    const auto inBlock = [&](TGridCoord Cell) {
        return Cell.X >= Block.Left && Cell.X <= Block.Right && Cell.Y >= Block.Top && Cell.Y <= Block.Bottom;
    };
    return RewriteEachReference(G, S,
                                [&](const TQuillSpreadGrid* Pointed, const TQuillSpreadGrid&, TCorner A,
                                    const TCorner* B, std::string_view Qualifier) -> std::optional<std::string> {
                                    if (Pointed != &Moved || !inBlock(A.Cell) || (B && !inBlock(B->Cell)))
                                        return std::nullopt;
                                    const auto moved = [&](TCorner Corner) {
                                        Corner.Cell.X += DCol;
                                        Corner.Cell.Y += DRow;
                                        return WriteCorner(To, Corner);
                                    };
                                    const std::string sheet = &To == &Moved ? std::string(Qualifier) : ToName + "!";
                                    return sheet + (B ? moved(A) + ":" + moved(*B) : moved(A));
                                });
}

// The name formulas give Grid, by the binder it is bound in; empty when it has none.
std::string NameInFormulas(const TQuillSpreadGrid& Grid)
{
    if (!Grid.Binder()) return {};
    const TGridBinderItems& grids = Grid.Binder()->Grids();
    for (int k = 0; k < grids.Count(); ++k)
        if (grids.GetItem(k)->Grid() == &Grid) return SheetNameInFormulas(grids.GetItem(k)->Name());
    return {};
}

} // namespace

std::string TFormulaRewriter::Shifted(const std::string& S, int ColFrom, int RowFrom, int DCol, int DRow,
                                      const TQuillSpreadGrid* Target) const
{
    const TAxisShift cols{ColFrom, DCol, false, FGrid.FixedCols()};
    const TAxisShift rows{RowFrom, DRow, false, FGrid.FixedRows()};
    return RewriteReferences(FGrid, S, Target ? Target : &FGrid, cols, rows);
}

std::string TFormulaRewriter::Translated(const std::string& S, int DCol, int DRow) const
{
    const TAxisShift cols{-1, DCol, true, FGrid.FixedCols()};
    const TAxisShift rows{-1, DRow, true, FGrid.FixedRows()};
    return RewriteReferences(FGrid, S, nullptr, cols, rows);
}

std::string TFormulaRewriter::QualifyReferences(const std::string& S, const std::string& Sheet) const
{
    return RewriteEachReference(FGrid, S,
                                [&](const TQuillSpreadGrid*, const TQuillSpreadGrid& Reader, const TCorner& A,
                                    const TCorner* B, std::string_view Qualifier) -> std::optional<std::string> {
                                    if (!Qualifier.empty()) return std::nullopt;
                                    const std::string corners =
                                        B ? WriteCorner(Reader, A) + ":" + WriteCorner(Reader, *B) : WriteCorner(Reader, A);
                                    return Sheet + "!" + corners;
                                });
}

// The formula cells of Grid, column by column: a walk over them costs the cells it stores, not
// its area.
std::vector<TGridCoord> TFormulaRewriter::FormulaCells(const TQuillSpreadGrid& Grid)
{
    std::vector<TGridCoord> formulas;
    FilledCells(Grid, {Grid.FixedCols(), Grid.FixedRows(), Grid.ColCount() - 1, Grid.RowCount() - 1}, formulas,
                TQuillSpreadGrid::IsFormulaText);
    return formulas;
}

bool TFormulaRewriter::RewriteFormulasOf(TQuillSpreadGrid& Grid, int ColFrom, int RowFrom, int DCol, int DRow,
                                         bool Write) const
{
    bool rewrote = false;
    for (const auto [c, r] : FormulaCells(Grid)) {
        const std::string& text = Grid.GetGridCell(c, r);
        const std::string rewritten = Grid.RewriteFormula(text, ColFrom, RowFrom, DCol, DRow, DCol, DRow, &FGrid);
        if (rewritten == text) continue;
        if (!Write) return true;
        rewrote = true;
        Grid.RewriteKeepingResult(c, r, rewritten);
    }
    return rewrote;
}

void TFormulaRewriter::RewriteAll(int ColFrom, int RowFrom, int DCol, int DRow)
{
    for (TQuillSpreadGrid* grid : FGrid.SheetSource().BoundGrids()) {
        grid->CellRefList().DeleteAll();
        RewriteFormulasOf(*grid, ColFrom, RowFrom, DCol, DRow, true);
    }
}

std::vector<TQuillSpreadGrid*> TFormulaRewriter::GridsRewrittenBy(int ColFrom, int RowFrom, int DCol, int DRow) const
{
    std::vector<TQuillSpreadGrid*> rewritten;
    for (TQuillSpreadGrid* grid : FGrid.SheetSource().BoundGrids())
        if (RewriteFormulasOf(*grid, ColFrom, RowFrom, DCol, DRow, false)) rewritten.push_back(grid);
    return rewritten;
}

void TFormulaRewriter::MoveNamesOnRows(int FromRow, int Delta, int RemovedRows)
{
    TStringList& names = FGrid.GridFormula().CellNameList();
    for (int k = 0; k < names.Count(); ++k) {
        const auto packed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(names.Objects(k)));
        const int col = static_cast<int>(packed & 0xFFFF);
        int row = static_cast<int>(packed >> 16);
        if (row == 0xFFFF) continue;
        if (RemovedRows > 0 && row >= FromRow && row < FromRow + RemovedRows) {
            // The named cell is gone: the name points nowhere rather than at what moved in.
            names.SetObjects(k, TGridFormula::PackedCellObject(0xFFFF, 0xFFFF));
            continue;
        }
        if (row >= FromRow + RemovedRows) row += Delta;
        names.SetObjects(k, TGridFormula::PackedCellObject(col, row));
    }
}

void TFormulaRewriter::Pasted(TPoint Origin, TRect Target, TClipOperation LastOp, const std::string& ClipSheet)
{
    const int dx = Target.Left - Origin.X;
    const int dy = Target.Top - Origin.Y;
    // A cut pasted moves its cells: the formulas go on reading the cells they read, wherever
    // those went, rather than the cells as far from them as before, which a copy reads. Cells
    // from another sheet are not this grid's: the cells at their origin here are others.
    const bool fromHere = ClipSheet.empty();
    const bool move = LastOp == coCut && fromHere;
    TStringList& names = FGrid.GridFormula().CellNameList();
    // The source cells' pictures and looks, names included, taken before any target overwrites them.
    struct TTaken {
        std::unique_ptr<TCellGraphic> Graphic;
        std::string Name;
        std::optional<spreadsheet::TKeptResult> Kept;
    };
    std::vector<TTaken> taken;
    // The grid the cells were cut on, when it is another one bound with this.
    std::string clipGrid;
    TQuillSpreadGrid* from = fromHere || ReadGridQualifier(ClipSheet + "!", 0, clipGrid) == std::string::npos ||
                                     !FGrid.Binder()
                                 ? nullptr
                                 : dynamic_cast<TQuillSpreadGrid*>(FGrid.Binder()->Grids().GetGridByName(clipGrid));
    const TQuillSpreadGrid& cutFrom = from ? *from : FGrid;
    const auto inGrid = [&](int c, int r) { return c >= 0 && r >= 0 && c < FGrid.ColCount() && r < FGrid.RowCount(); };
    for (int c = Target.Left; c <= Target.Right; ++c)
        for (int r = Target.Top; r <= Target.Bottom; ++r) {
            const int sc = Origin.X + c - Target.Left, sr = Origin.Y + r - Target.Top;
            TTaken item;
            if (fromHere && inGrid(sc, sr))
                if (const TCellGraphic* source = FGrid.FormulaGraphic(sc, sr)) {
                    item.Graphic = std::make_unique<TCellGraphic>();
                    item.Graphic->Assign(source);
                    item.Graphic->SetCellAngle(0);
                    item.Name = FGrid.GetCellName(sc, sr);
                    item.Kept = spreadsheet::ResultKeptIn(source);
                    if (LastOp == coCut) FGrid.RemoveCellGraphic(sc, sr);
                }
            // A cut leaves no result behind; the pasted cells are computed again.
            if (fromHere && inGrid(sc, sr) && LastOp == coCut) FGrid.ClearCellState(sc, sr);
            taken.push_back(std::move(item));
        }
    size_t k = 0;
    for (int c = Target.Left; c <= Target.Right; ++c)
        for (int r = Target.Top; r <= Target.Bottom; ++r, ++k) {
            if (!inGrid(c, r)) continue;
            const int sc = Origin.X + c - Target.Left, sr = Origin.Y + r - Target.Top;
            const std::string pasted = FGrid.GetGridCell(c, r);
            // A result kept for a formula that came in the clipboard's own cells (from another
            // sheet or program), taken before the formula is shifted.
            const std::optional<spreadsheet::TKeptResult> arrived = spreadsheet::ResultKeptIn(FGrid.FormulaGraphic(c, r));
            // A formula cut on another sheet goes on reading that sheet's cells; a copied one reads
            // the cells as far from it as before.
            const bool cutElsewhere = LastOp == coCut && !fromHere;
            if (!move && TQuillSpreadGrid::IsFormulaText(pasted) && (cutElsewhere || inGrid(sc, sr))) {
                const std::string shifted =
                    cutElsewhere ? QualifyReferences(pasted, ClipSheet) : Translated(pasted, dx, dy);
                // The history holds the text pasted: Redo writes the formula as it reads here.
                if (shifted != pasted)
                    if (TQuillGridUndoRedo* undo = FGrid.UndoRedo()) undo->RegisterChange(c, r, pasted, shifted);
                FGrid.SetGridCell(c, r, shifted);
            }
            if (FGrid.FormulaGraphic(c, r)) FGrid.RemoveCellGraphic(c, r);
            // A pasted formula starts without a result.
            FGrid.ClearCellState(c, r);
            TTaken& item = taken[k];
            // A formula pasted as it was keeps the result its workbook stored, one that reads other
            // cells now is computed (this takes the cell's object over, so it comes last).
            // A formula cut goes with its result, which its cell forgot when the cut emptied it:
            // moved, or reading the same cells of the sheet it was cut on.
            const auto keepResult = [&](const std::optional<spreadsheet::TKeptResult>& Kept) {
                if (Kept && Kept->Text == FGrid.GetGridCell(c, r))
                    FGrid.KeepStoredResult(c, r, Kept->Value);
                else if (const auto cut = LastOp == coCut && TQuillSpreadGrid::IsFormulaText(pasted)
                                              ? cutFrom.StoredResultOf(sc, sr, pasted)
                                              : std::nullopt)
                    FGrid.KeepStoredResult(c, r, *cut);
            };
            // Cells taken from here bring their own objects, which the pasted ones stood for.
            if (!item.Graphic) {
                keepResult(arrived);
                continue;
            }
            TCellGraphic* graphic = FGrid.CreateCellGraphic(c, r);
            graphic->Assign(item.Graphic.get());
            spreadsheet::ForgetResultIn(*graphic);
            if (!item.Name.empty()) {
                if (LastOp == coCut) {
                    const int index = names.IndexOf(item.Name);
                    if (index >= 0) {
                        names.SetObjects(index, TGridFormula::PackedCellObject(c, r));
                        graphic->SetCellAngle(index + 1);
                    }
                } else {
                    FGrid.SetCellName(c, r, item.Name);
                }
            }
            keepResult(item.Kept);
        }
    if (LastOp != coCut) return;
    const TRect source{Origin.X, Origin.Y, Origin.X + Target.Right - Target.Left, Origin.Y + Target.Bottom - Target.Top};
    if (move) {
        FollowMovedCells(FGrid, source, dx, dy);
        return;
    }
    // Cut on another sheet: the formulas that read the cells there read them here.
    if (from && from != &FGrid) FollowMovedCells(*from, source, dx, dy);
}

void TFormulaRewriter::FollowMovedCells(const TQuillSpreadGrid& From, const TRect& Source, int DCol, int DRow)
{
    const std::string here = &From == &FGrid ? std::string() : NameInFormulas(FGrid);
    if (&From != &FGrid && here.empty()) return;
    for (TQuillSpreadGrid* grid : FGrid.SheetSource().BoundGrids()) {
        // Each grid's own history takes its rewritten formulas, in the step of the paste on this one.
        TQuillGridUndoRedo* undo = grid->UndoRedo();
        bool rewrote = false;
        for (const auto [c, r] : FormulaCells(*grid)) {
            const std::string text = grid->GetGridCell(c, r);
            const std::string rewritten = FollowMovedBlock(*grid, text, From, Source, DCol, DRow, FGrid, here);
            if (rewritten == text) continue;
            if (undo) undo->RegisterChange(c, r, text, rewritten);
            grid->RewriteKeepingResult(c, r, rewritten);
            rewrote = true;
        }
        // This grid computes again once the paste is over; another one now reads other cells.
        if (rewrote && grid != &FGrid) grid->Recalc();
    }
}

} // namespace spreadsheet
