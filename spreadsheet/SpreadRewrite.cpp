// References that follow their cells: rows and columns inserted or removed,
// formulas moved and pasted, cells cleared.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grid/base/GridUndoRedo.h"
#include "grid/util/QuillUtilCellText.h"
#include "grid/model/CellGraphic.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/FilledCells.h"
#include "spreadsheet/FormulaText.h"
#include "spreadsheet/KeptResultGraphic.h"
#include "spreadsheet/QuillSprd.h"

namespace {

using spreadsheet::IsAsciiDigit;
using spreadsheet::IsAsciiLetter;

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
        if (k - letters < 1 || k - letters > static_cast<size_t>(spreadsheet::MaxColumnLetters)) return false;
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
    const bool kept =
        Cols.Range(a.Cell.X, b.Cell.X, a.AbsCol, b.AbsCol) && Rows.Range(a.Cell.Y, b.Cell.Y, a.AbsRow, b.AbsRow);
    return kept ? WriteCorner(Target, a) + ":" + WriteCorner(Target, b) : DeletedReference;
}

} // namespace

// Scans a formula of G for references outside string literals and writes each as Rewrite gives
// it: Rewrite(Pointed, Reader, First, Second, Qualified) has the grid the reference names (null for
// a sheet no binder knows), the grid whose coordinates it is read in, its first corner, for a
// range its second one, and whether it names a sheet before "!"; it returns the new text of the
// reference after any sheet name, or nothing to keep the reference as written.
template <typename F>
static std::string RewriteEachReference(TQuillSpreadGrid& G, const std::string& S, F Rewrite)
{
    const std::string text = spreadsheet::PlainCellText(S);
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
        if (!startsToken) {
            out += ch;
            ++i;
            continue;
        }
        // A grid qualifier before "!", quoted or not.
        const TQuillSpreadGrid* pointed = &G;
        size_t refStart = i;
        std::string qualifier;
        if (const size_t after = spreadsheet::ReadGridQualifier(text, i, qualifier); after != std::string::npos) {
            TBaseGrid* named = G.Binder() ? G.Binder()->Grids().GetGridByName(qualifier) : nullptr;
            pointed = dynamic_cast<TQuillSpreadGrid*>(named);
            refStart = after;
        }
        // Written coordinates count from the first non-fixed cell of the grid they name.
        const TQuillSpreadGrid& reader = pointed ? *pointed : G;
        size_t pos = refStart;
        TCorner a, b;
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
        out.append(text, i, refStart - i);
        if (const std::optional<std::string> rewritten = Rewrite(pointed, reader, a, isRange ? &b : nullptr, refStart != i))
            out += *rewritten;
        else
            out.append(text, refStart, pos - refStart);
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
                                    const TCorner* B, bool) -> std::optional<std::string> {
                                    if (Target && Pointed != Target) return std::nullopt;
                                    // Coordinates are those of the grid named, whose fixed lines may differ.
                                    TAxisShift cols = Cols, rows = Rows;
                                    cols.Fixed = Reader.FixedCols();
                                    rows.Fixed = Reader.FixedRows();
                                    return B ? RewriteRangeRef(Reader, A, *B, cols, rows)
                                             : RewriteCellRef(Reader, A, cols, rows);
                                });
}

// Rewrites the references of a formula of G after the cells of Block on Moved went by (DCol, DRow):
// a reference that names only cells of the block follows them, its fixed ("$") parts too, and
// any other keeps naming the cells it named.
static std::string FollowMovedBlock(TQuillSpreadGrid& G, const std::string& S, const TQuillSpreadGrid& Moved,
                                    const TRect& Block, int DCol, int DRow)
{
    const auto inBlock = [&](TGridCoord Cell) {
        return Cell.X >= Block.Left && Cell.X <= Block.Right && Cell.Y >= Block.Top && Cell.Y <= Block.Bottom;
    };
    return RewriteEachReference(G, S,
                                [&](const TQuillSpreadGrid* Pointed, const TQuillSpreadGrid& Reader, TCorner A,
                                    const TCorner* B, bool) -> std::optional<std::string> {
                                    if (Pointed != &Moved || !inBlock(A.Cell) || (B && !inBlock(B->Cell)))
                                        return std::nullopt;
                                    const auto moved = [&](TCorner Corner) {
                                        Corner.Cell.X += DCol;
                                        Corner.Cell.Y += DRow;
                                        return WriteCorner(Reader, Corner);
                                    };
                                    return B ? moved(A) + ":" + moved(*B) : moved(A);
                                });
}

std::string TQuillSpreadGrid::QualifyReferences(const std::string& S, const std::string& Sheet)
{
    return RewriteEachReference(*this, S,
                                [&](const TQuillSpreadGrid*, const TQuillSpreadGrid& Reader, const TCorner& A,
                                    const TCorner* B, bool Qualified) -> std::optional<std::string> {
                                    if (Qualified) return std::nullopt;
                                    const std::string corners =
                                        B ? WriteCorner(Reader, A) + ":" + WriteCorner(Reader, *B) : WriteCorner(Reader, A);
                                    return Sheet + "!" + corners;
                                });
}

std::string TQuillSpreadGrid::RewriteFormula(const std::string& S, int ColFrom, int RowFrom, int DLeft, int DTop,
                                             int DRight, int DBottom, const TQuillSpreadGrid* Target)
{
    // Structure changes move whole blocks: a range's two sides follow the same shift.
    (void)DRight;
    (void)DBottom;
    const TAxisShift cols{ColFrom, DLeft, false, FixedCols()};
    const TAxisShift rows{RowFrom, DTop, false, FixedRows()};
    return RewriteReferences(*this, S, Target ? Target : this, cols, rows);
}

void TQuillSpreadGrid::MoveFormula(TGridCoord FromCell, TGridCoord ToCell)
{
    const std::string text = GetGridCell(FromCell.X, FromCell.Y);
    if (!IsFormulaText(text)) {
        SetCells(ToCell.X, ToCell.Y, text);
        return;
    }
    const TAxisShift cols{-1, ToCell.X - FromCell.X, true, FixedCols()};
    const TAxisShift rows{-1, ToCell.Y - FromCell.Y, true, FixedRows()};
    SetCells(ToCell.X, ToCell.Y, RewriteReferences(*this, text, nullptr, cols, rows));
}

bool TQuillSpreadGrid::RewriteFormulasOf(TQuillSpreadGrid& Grid, int ColFrom, int RowFrom, int DCol, int DRow,
                                         bool Write)
{
    bool rewrote = false;
    for (int c = Grid.FixedCols(); c < Grid.ColCount(); ++c)
        for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r) {
            const std::string& text = Grid.GetGridCell(c, r);
            if (!IsFormulaText(text)) continue;
            const std::string rewritten = Grid.RewriteFormula(text, ColFrom, RowFrom, DCol, DRow, DCol, DRow, this);
            if (rewritten == text) continue;
            if (!Write) return true;
            rewrote = true;
            Grid.RewriteCellText(c, r, rewritten);
            Grid.ClearCellState(c, r);
        }
    return rewrote;
}

void TQuillSpreadGrid::RewriteAll(int ColFrom, int RowFrom, int DLeft, int DTop, int DRight, int DBottom)
{
    // Structure changes move whole blocks: a range's two sides follow the same shift.
    (void)DRight;
    (void)DBottom;
    for (TQuillSpreadGrid* grid : BoundGrids()) {
        grid->FCalc.Readers().DeleteAll();
        RewriteFormulasOf(*grid, ColFrom, RowFrom, DLeft, DTop, true);
    }
}

std::vector<TQuillSpreadGrid*> TQuillSpreadGrid::GridsRewrittenBy(int ColFrom, int RowFrom, int DCol, int DRow)
{
    std::vector<TQuillSpreadGrid*> rewritten;
    for (TQuillSpreadGrid* grid : BoundGrids())
        if (RewriteFormulasOf(*grid, ColFrom, RowFrom, DCol, DRow, false)) rewritten.push_back(grid);
    return rewritten;
}

void TQuillSpreadGrid::AfterStructureChange()
{
    std::vector<TQuillSpreadGrid*> grids = BoundGrids();
    ForgetMovedResults();
    for (TQuillSpreadGrid* grid : grids) grid->RebuildCellRefs();
    if (FAutoRecalc)
        for (TQuillSpreadGrid* grid : grids)
            if (grid->FAutoRecalc) grid->Recalc();
    AutoSpreadHeaders();
    Invalidate();
}

namespace {

// Marks a flag for the length of a scope.
struct TFlagScope {
    bool& Flag;
    bool Saved;
    explicit TFlagScope(bool& f) : Flag(f), Saved(f) { Flag = true; }
    ~TFlagScope() { Flag = Saved; }
};

} // namespace

void TQuillSpreadGrid::MoveNamesOnRows(int FromRow, int Delta, int RemovedRows)
{
    TStringList& names = FGridFormula->CellNameList();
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

void TQuillSpreadGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    if (GroupColumn() >= 0 || RCount <= 0) {
        TQuillStringGrid::InsertRows(RowIndex, RCount, UpdateCellControls);
        return;
    }
    {
        TFlagScope changing(FInStructureChange);
        MoveNamesOnRows(RowIndex, RCount, 0);
        TQuillStringGrid::InsertRows(RowIndex, RCount, true);
        if (GroupColumn() < 0) RewriteAll(0, RowIndex, 0, RCount, 0, RCount);
    }
    AfterStructureChange();
}

void TQuillSpreadGrid::RemoveRows(int RowIndex, int RCount)
{
    if (GroupColumn() >= 0 || RCount <= 0) {
        TQuillStringGrid::RemoveRows(RowIndex, RCount);
        return;
    }
    {
        TFlagScope changing(FInStructureChange);
        MoveNamesOnRows(RowIndex, -RCount, RCount);
        TQuillStringGrid::RemoveRows(RowIndex, RCount);
        RewriteAll(0, RowIndex, 0, -RCount, 0, -RCount);
    }
    AfterStructureChange();
}

void TQuillSpreadGrid::RemoveRowRange(int ARow, int ACount)
{
    // The string grid's row removal ends here too: inside a structure change it only removes.
    if (FInStructureChange || GroupColumn() >= 0 || ACount <= 0) {
        TQuillStringGrid::RemoveRowRange(ARow, ACount);
        return;
    }
    {
        TFlagScope changing(FInStructureChange);
        MoveNamesOnRows(ARow, -ACount, ACount);
        TQuillStringGrid::RemoveRowRange(ARow, ACount);
        RewriteAll(0, ARow, 0, -ACount, 0, -ACount);
    }
    AfterStructureChange();
}

void TQuillSpreadGrid::InsertCols(int ColIndex, int CCount)
{
    if (CCount <= 0) return;
    {
        TFlagScope changing(FInStructureChange);
        TQuillStringGrid::InsertCols(ColIndex, CCount);
        RewriteAll(ColIndex, 0, CCount, 0, CCount, 0);
    }
    AfterStructureChange();
}

void TQuillSpreadGrid::RemoveCols(int ColIndex, int CCount)
{
    if (CCount <= 0) return;
    {
        TFlagScope changing(FInStructureChange);
        TQuillStringGrid::RemoveCols(ColIndex, CCount);
        RewriteAll(ColIndex, 0, -CCount, 0, -CCount, 0);
    }
    AfterStructureChange();
}

void TQuillSpreadGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    {
        TFlagScope changing(FInStructureChange);
        FCalc.Readers().DeleteAll();
        ForgetMovedResults();
        TQuillStringGrid::ClearRect(ACol1, ARow1, ACol2, ARow2);
        // Only the cells that still hold an object can hold a formula's.
        std::vector<TGridCoord> cells;
        spreadsheet::FilledCells(*this, {ACol1, ARow1, std::min(ACol2, ColCount() - 1), std::min(ARow2, RowCount() - 1)},
                                 cells);
        for (const TGridCoord cell : cells)
            if (FormulaGraphic(cell.X, cell.Y)) RemoveCellGraphic(cell.X, cell.Y);
    }
    if (ComponentState().Contains(csDestroying)) return;
    for (TQuillSpreadGrid* grid : BoundGrids()) grid->RebuildCellRefs();
    if (FAutoRecalc) Recalc();
}

void TQuillSpreadGrid::PastedCells(TPoint Origin, TRect Target, TClipOperation LastOp)
{
    // The string grid marks the pasted rows modified.
    TQuillStringGrid::PastedCells(Origin, Target, LastOp);
    if (Origin.X < 0 || Origin.Y < 0) {
        Recalc();
        return;
    }
    const int dx = Target.Left - Origin.X;
    const int dy = Target.Top - Origin.Y;
    // A cut pasted moves its cells: the formulas go on reading the cells they read, wherever
    // those went, rather than the cells as far from them as before, which a copy reads. Cells
    // from another sheet are not this grid's: the cells at their origin here are others.
    const bool fromHere = FClipSheet.empty();
    const bool move = LastOp == coCut && fromHere;
    const TAxisShift cols{-1, dx, true, FixedCols()};
    const TAxisShift rows{-1, dy, true, FixedRows()};
    TStringList& names = FGridFormula->CellNameList();
    // The source cells' pictures and looks, names included, taken before any target overwrites them.
    struct TTaken {
        std::unique_ptr<TCellGraphic> Graphic;
        std::string Name;
        std::optional<spreadsheet::TKeptResult> Kept;
    };
    std::vector<TTaken> taken;
    const auto inGrid = [&](int c, int r) { return c >= 0 && r >= 0 && c < ColCount() && r < RowCount(); };
    for (int c = Target.Left; c <= Target.Right; ++c)
        for (int r = Target.Top; r <= Target.Bottom; ++r) {
            const int sc = Origin.X + c - Target.Left, sr = Origin.Y + r - Target.Top;
            TTaken item;
            if (fromHere && inGrid(sc, sr))
                if (const TCellGraphic* source = FormulaGraphic(sc, sr)) {
                    item.Graphic = std::make_unique<TCellGraphic>();
                    item.Graphic->Assign(source);
                    item.Graphic->SetCellAngle(0);
                    item.Name = GetCellName(sc, sr);
                    if (const auto* kept = dynamic_cast<const spreadsheet::TKeptResultGraphic*>(source))
                        item.Kept = kept->Kept();
                    if (LastOp == coCut) RemoveCellGraphic(sc, sr);
                }
            // A cut leaves no result behind; the pasted cells are computed again.
            if (fromHere && inGrid(sc, sr) && LastOp == coCut) ClearCellState(sc, sr);
            taken.push_back(std::move(item));
        }
    size_t k = 0;
    for (int c = Target.Left; c <= Target.Right; ++c)
        for (int r = Target.Top; r <= Target.Bottom; ++r, ++k) {
            if (!inGrid(c, r)) continue;
            const int sc = Origin.X + c - Target.Left, sr = Origin.Y + r - Target.Top;
            const std::string pasted = GetGridCell(c, r);
            // A formula cut on another sheet goes on reading that sheet's cells; a copied one reads
            // the cells as far from it as before.
            const bool cutElsewhere = LastOp == coCut && !fromHere;
            if (!move && IsFormulaText(pasted) && (cutElsewhere || inGrid(sc, sr))) {
                const std::string shifted = cutElsewhere ? QualifyReferences(pasted, FClipSheet)
                                                         : RewriteReferences(*this, pasted, nullptr, cols, rows);
                // The history holds the text pasted: Redo writes the formula as it reads here.
                if (shifted != pasted)
                    if (TQuillGridUndoRedo* undo = UndoRedo()) undo->RegisterChange(c, r, pasted, shifted);
                SetGridCell(c, r, shifted);
            }
            if (FormulaGraphic(c, r)) RemoveCellGraphic(c, r);
            // A pasted formula starts without a result.
            ClearCellState(c, r);
            TTaken& item = taken[k];
            if (!item.Graphic) continue;
            TCellGraphic* graphic = CreateCellGraphic(c, r);
            graphic->Assign(item.Graphic.get());
            if (!item.Name.empty()) {
                if (LastOp == coCut) {
                    const int index = names.IndexOf(item.Name);
                    if (index >= 0) {
                        names.SetObjects(index, TGridFormula::PackedCellObject(c, r));
                        graphic->SetCellAngle(index + 1);
                    }
                } else {
                    SetCellName(c, r, item.Name);
                }
            }
            // A formula pasted as it was keeps the result its workbook stored (this takes the
            // cell's object over, so it comes last).
            if (item.Kept && item.Kept->Text == GetGridCell(c, r)) KeepStoredResult(c, r, item.Kept->Value);
        }
    if (move) FollowMovedCells({Origin.X, Origin.Y, Origin.X + Target.Right - Target.Left,
                                Origin.Y + Target.Bottom - Target.Top},
                               dx, dy);
}

void TQuillSpreadGrid::FollowMovedCells(const TRect& Source, int DCol, int DRow)
{
    for (TQuillSpreadGrid* grid : BoundGrids()) {
        // Each grid's own history takes its rewritten formulas, in the step of the paste on this one.
        TQuillGridUndoRedo* undo = grid->UndoRedo();
        bool rewrote = false;
        for (int c = grid->FixedCols(); c < grid->ColCount(); ++c)
            for (int r = grid->FixedRows(); r < grid->RowCount(); ++r) {
                const std::string text = grid->GetGridCell(c, r);
                if (!IsFormulaText(text)) continue;
                const std::string rewritten = FollowMovedBlock(*grid, text, *this, Source, DCol, DRow);
                if (rewritten == text) continue;
                if (undo) undo->RegisterChange(c, r, text, rewritten);
                grid->RewriteCellText(c, r, rewritten);
                grid->ClearCellState(c, r);
                rewrote = true;
            }
        // This grid computes again once the paste is over; another one now reads other cells.
        if (rewrote && grid != this) grid->Recalc();
    }
}
