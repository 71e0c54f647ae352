// The formula evaluator of the spreadsheet grid, its function libraries and
// the binders that let formulas reach other grids.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/grids/GridTypes.h"
#include "spreadsheet/CompensatedSum.h"

class TBaseGrid;
class TQuillStringGrid;

namespace spreadsheet {
class TFormulaCellSource;
}

// Formula error codes; the grid shows each with its fixed text (FormulaErrorText).
enum TFormulaError : int {
    feNoFormula = 1,
    feDivisionByZero = 2,
    feInvalidValue = 3,
    feInvalidCellReference = 4,
    feInvalidRangeReference = 5,
    feInvalidGridReference = 6,
    feInvalidParamCount = 7,
    feCircularReference = 8,
    feNoOpeningParenthesis = 9,
    feNoClosingParenthesis = 10,
    fePrematureEnd = 11,
    feInvalidQualifier = 13,
    feInvalidToken = 14,
    feOverflow = 15,
};

// The text of an error code (1 to 17); the empty text for any other code.
std::string FormulaErrorText(int ErrType);

// One numeric argument of a library function.
class TDoubleItem {
public:
    explicit TDoubleItem(double Value) : FValue(Value) {}
    double FValue;
};

// The numeric arguments handed to a library function.
class TParamList {
public:
    void Add(double Item) { FItems.emplace_back(Item); }
    // Raise EListError for an index outside 0..Count-1.
    double GetItem(int Index) const;
    void SetItem(int Index, double Value);
    void Clear() { FItems.clear(); }
    int Count() const noexcept { return static_cast<int>(FItems.size()); }

private:
    std::vector<TDoubleItem> FItems;
};

// A library of formula functions and constants; descendants override what
// they supply. Names arrive upper-cased.
class TMathLib : public TComponent {
    VISTRA_CLASS(TMathLib, TComponent)

    explicit TMathLib(TComponent* AOwner) : TComponent(AOwner) {}

    virtual bool HandlesConstant(const std::string& Constant);
    virtual double GetConstant(const std::string& Constant);
    virtual bool HandlesFunction(const std::string& FuncName);
    virtual bool HandlesStrFunction(const std::string& FuncName);
    virtual double CalcFunction(const std::string& FuncName, TParamList& Params, int& ErrType, int& ErrParam);
    virtual std::string CalcStrFunction(const std::string& FuncName, TStringList& Params, int& ErrType,
                                        int& ErrParam);
    virtual std::string GetEditHint(const std::string& FuncName, int ParamIndex);
    std::string GetErrorMessage(int ErrType) const;
};

class TLibBinder;

class TLibBinderItem : public TCollectionItem {
    VISTRA_CLASS(TLibBinderItem, TCollectionItem)

    explicit TLibBinderItem(TCollection* Collection) : TCollectionItem(Collection) {}
    void Assign(const TPersistent* Source) override;
    // Referenced, not owned.
    TMathLib* MathLib() const noexcept { return FMathLib; }
    void SetMathLib(TMathLib* Value) noexcept { FMathLib = Value; }

private:
    TMathLib* FMathLib = nullptr;
};

class TLibBinderItems : public TCollection {
    VISTRA_CLASS(TLibBinderItems, TCollection)

    explicit TLibBinderItems(TLibBinder* AOwner);
    TLibBinderItem* Add() { return static_cast<TLibBinderItem*>(TCollection::Add()); }
    TLibBinderItem* GetItem(int Index) const { return static_cast<TLibBinderItem*>(Items(Index)); }
    void SetItem(int Index, const TLibBinderItem* Value) { SetItems(Index, Value); }

protected:
    TPersistent* GetOwner() const override;

private:
    TLibBinder* FOwner;
};

// The function libraries a grid uses, asked in order.
class TLibBinder : public TComponent {
    VISTRA_CLASS(TLibBinder, TComponent)

    explicit TLibBinder(TComponent* AOwner);
    ~TLibBinder() override;
    TLibBinderItems& Libs() const noexcept { return *FLibs; }
    void SetLibs(const TLibBinderItems& Value) { FLibs->Assign(&Value); }

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    std::unique_ptr<TLibBinderItems> FLibs;
};

class TGridBinder;

class TGridBinderItem : public TCollectionItem {
    VISTRA_CLASS(TGridBinderItem, TCollectionItem)

    explicit TGridBinderItem(TCollection* Collection) : TCollectionItem(Collection) {}
    void Assign(const TPersistent* Source) override;
    // Referenced, not owned; used as a string grid.
    TBaseGrid* Grid() const noexcept { return FGrid; }
    void SetGrid(TBaseGrid* Value) noexcept;
    const std::string& Name() const noexcept { return FName; }
    void SetName(const std::string& Value);

private:
    // The names of the collection are to be looked up anew.
    void NamesChanged() noexcept;

    TBaseGrid* FGrid = nullptr;
    std::string FName;
};

class TGridBinderItems : public TCollection {
    VISTRA_CLASS(TGridBinderItems, TCollection)

    explicit TGridBinderItems(TGridBinder* AOwner);
    TGridBinderItem* Add() { return static_cast<TGridBinderItem*>(TCollection::Add()); }
    TGridBinderItem* GetItem(int Index) const { return static_cast<TGridBinderItem*>(Items(Index)); }
    void SetItem(int Index, const TGridBinderItem* Value) { SetItems(Index, Value); }
    // The grid of the first item carrying Name, ASCII case ignored; null when none. Found by
    // an index of the names, so that the formulas of a workbook of many sheets naming them cost
    // each name once, not once per sheet.
    TBaseGrid* GetGridByName(std::string_view Name) const;

protected:
    TPersistent* GetOwner() const override;
    void Update(TCollectionItem* Item) override;
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    friend class TGridBinderItem;
    void Index() const;

    TGridBinder* FOwner;
    // The grid of the first item of each name in upper case, and of each without its spaces
    // (a formula drops the spaces of a name it writes bare); built when next asked.
    mutable std::unordered_map<std::string, TBaseGrid*> FByName;
    mutable std::unordered_map<std::string, TBaseGrid*> FBySpacelessName;
    mutable bool FIndexed = false;
};

// Grids that formulas reach by name (SHEET2!A1).
class TGridBinder : public TComponent {
    VISTRA_CLASS(TGridBinder, TComponent)

    explicit TGridBinder(TComponent* AOwner);
    ~TGridBinder() override;
    TGridBinderItems& Grids() const noexcept { return *FGrids; }
    void SetGrids(const TGridBinderItems& Value) { FGrids->Assign(&Value); }

protected:
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    std::unique_ptr<TGridBinderItems> FGrids;
};

class TGridFormula;

using TErrorEvent = std::function<void(TGridFormula* Sender, int ACol, int ARow, int ErrType, int ErrPos,
                                       int ErrParam, const std::string& ErrStr)>;
using TIsCustomFunction = std::function<void(TGridFormula* Sender, std::string& func, bool& match)>;
using TCalcCustomFunction = std::function<void(TGridFormula* Sender, std::string& func, double& param)>;
// The value a formula cell computed earlier, when the grid keeps one: true
// and Value set, or false to read the cell's text.
using TStoredValueEvent = std::function<bool(TBaseGrid* Grid, int ACol, int ARow, Variant& Value)>;
// Where a grid keeps, between evaluations, what number-list functions gave over one of its
// ranges (by function), for as long as no cell of the range changes: the results kept
// for Range (the grid's own cells) of Grid, or none when they cannot be kept or, unless
// Create, none were kept yet. A sum is kept with its correction, for a running total to carry
// on from; any other result with none.
using TRangeResults = std::unordered_map<std::string, spreadsheet::TCompensatedSum>;
using TKeptRangeResultsEvent = std::function<TRangeResults*(TBaseGrid* Grid, TGridRect Range, bool Create)>;
// A text of a grid's cell in column ACol as the grid reads it where it reads its texts by how
// their column writes dates and decimals (a day-first date, a decimal comma): true and Value set
// (the number, or the text itself where the column's reading refuses it), or false to read the
// text as the locale does.
using TColumnWayEvent = std::function<bool(TBaseGrid* Grid, int ACol, const std::string& Text, Variant& Value)>;

enum TTokenClass : std::uint8_t { tcOperator, tcReference, tcNumber, tcString, tcSemicolon, tcName, tcError };

namespace spreadsheet {
struct TFormulaCode;
struct TFormulaStep;
struct TBuiltinCall;
struct TBuiltin;
}

// Computes the formula of one cell: a number or a text, or the first error
// met, reported through OnError.
class TGridFormula : public TObject {
    VISTRA_CLASS(TGridFormula, TObject)

    explicit TGridFormula(TQuillStringGrid* Grid);
    // An evaluator reading the cells Cells gives, whatever holds them.
    explicit TGridFormula(std::unique_ptr<spreadsheet::TFormulaCellSource> Cells);
    ~TGridFormula() override;

    // The formula without its leading "="; positions count UTF-16 units of it.
    const std::string& Expression() const noexcept { return FOrigExpressionText; }
    void SetExpression(const std::string& Value);
    int Row() const noexcept { return FRow; }
    void SetRow(int Value) noexcept { FRow = Value; }
    int Col() const noexcept { return FCol; }
    void SetCol(int Value) noexcept { FCol = Value; }
    int ErrorPosition() const noexcept { return FErrorPosition; }
    void SetErrorPosition(int Value) noexcept { FErrorPosition = Value; }
    // Cell names; each entry's object packs the cell: column low 16 bits, row high 16 bits.
    TStringList& CellNameList() const noexcept { return *FCellNameList; }
    bool UseRCNames() const noexcept { return FUseRCNames; }
    void SetUseRCNames(bool Value) noexcept { FUseRCNames = Value; }
    TGridBinder* Binder() const noexcept { return FBinder; }
    void SetBinder(TGridBinder* Value) noexcept { FBinder = Value; }
    TLibBinder* Libs() const noexcept { return FMathLib; }
    void SetLibs(TLibBinder* Value) noexcept { FMathLib = Value; }

    TIsCustomFunction IsCustomFunction;
    TCalcCustomFunction CalcCustomFunction;
    TErrorEvent OnError;
    TStoredValueEvent OnGetStoredValue;
    // Unset, such results are shared only by the formulas of one pass (KeepPlainReads).
    TKeptRangeResultsEvent OnKeptRangeResults;
    TColumnWayEvent OnReadInColumnWay;

    // Evaluates the expression (at least one character); r receives a double
    // or a text. False when the evaluation failed.
    bool Calc(Variant& r);
    // Reads the expression once into the steps that compute it. Reading reports
    // nothing: a fault of the text is reported when the steps run.
    void Compile(spreadsheet::TFormulaCode& Code);
    // Whether Code still reads as it did: the decimal separator, the naming, the cell
    // names and, for a formula calling functions, the libraries and custom functions
    // are what they were when it was compiled.
    bool IsCurrent(const spreadsheet::TFormulaCode& Code) const;
    // Computes compiled steps at the cell set by SetCol and SetRow, reporting what
    // fails as Calc does.
    bool Run(const spreadsheet::TFormulaCode& Code, Variant& r);
    // Whether the last evaluation reported an error.
    bool ErrorReported() const noexcept { return !FFirstError; }
    // While set, a plain cell (no formula) that formulas read one after another is read
    // once; returns the setting before. Setting it either way forgets what was read.
    bool KeepPlainReads(bool Value) noexcept;
    bool KeepsPlainReads() const noexcept { return FKeepPlainReads; }
    // Code outside the evaluator may have run (an event, a library, a custom function):
    // what any evaluator kept of plain cells is read again.
    static void ForgetPlainReads() noexcept;
    // Changes whenever ForgetPlainReads is called: what was kept under another value is stale.
    static std::uint64_t PlainReadsEpoch() noexcept;

    // Deepest nesting of parentheses, signs, powers and calls a formula may have.
    static constexpr int MaxNesting = 200;
    // Longest text a formula may produce; a longer one is an overflow.
    static constexpr size_t MaxTextLength = 32767;

    static std::uint32_t PackCell(int ACol, int ARow);
    static TObject* PackedCellObject(int ACol, int ARow);

private:
    friend struct spreadsheet::TBuiltinCall;
    using Text = std::u16string;

    // Scanning.
    char16_t Ch(int Position) const;
    int Length() const { return static_cast<int>(FText->size()); }
    // The word at i, upper-cased; a grid named in single quotes opens it whatever its
    // characters ('My-Sheet'!A1), and the name read last is kept in UTF-8 (FQuotedGrid).
    std::string ReadWord();
    // The name of the grid a word read by ReadWord names before "!" (Prefix, up to
    // it), in UTF-8 as grids are known by it.
    std::string GridNameOf(std::string_view Prefix) const;
    // Where the "!" after a word's grid name stands; npos when the word names none.
    static size_t GridBang(std::string_view word);
    TTokenClass TokenKind();
    void ReadNumber(TTokenClass& cls);
    Text ReadString();

    // Grammar: each reads its part of the text and appends the steps that compute it.
    spreadsheet::TFormulaStep& Emit(int Kind);
    int AddText(std::string Value);
    void ParseExpression(TTokenClass& cls);
    void ParseTerm(TTokenClass& cls);
    void ParseSigned(TTokenClass& cls);
    void ParsePower(TTokenClass& cls);
    // Whether the "%" at i is a percent sign: no operand follows it.
    bool AtPercentSign() const;
    void ParseFactor(TTokenClass& cls);
    void ParsePrimary(TTokenClass& cls);
    bool EnterNesting(TTokenClass& cls);
    // Whether the text at i is the mark of a reference whose cells were deleted.
    bool AtDeletedReference();
    // A fault of the text: a step reporting Code at Position, and the reading ends.
    void Fault(TTokenClass& cls, int Position, int Code);

    // Running the steps.
    // A computed value: its number, and whether it is a text (which then survives as the
    // text of its scope) and the number that text reads as. An empty text (of a string, a
    // cell or a text function) is 0 to arithmetic and stays empty as a text argument.
    enum class TOperandText : std::uint8_t { None, Empty, Number, Other };
    struct TOperand {
        TOperand(double Value) : Number(Value) {}
        double Number = 0;
        double TextNumber = 0;
        TOperandText Text = TOperandText::None;
    };
    // Raises NaN as error 3 and infinity as error 15 at Position.
    void CheckFinite(TTokenClass& cls, double num, int Position);
    // Raises a text longer than MaxTextLength as error 15 at Position and drops it.
    void CheckTextLength(TTokenClass& cls, Text& str, int Position);
    void RaiseError(TTokenClass& cls, int Position, int Code, const std::string& ErrText);
    bool RunStep(const spreadsheet::TFormulaCode& Code, const spreadsheet::TFormulaStep& Step, TTokenClass& cls);
    // Whether the steps from First are a call of a number-list built-in on one range alone.
    static bool IsRangeCall(const spreadsheet::TFormulaCode& Code, size_t First);
    // Runs such a call, its value shared with the formulas read before in the same pass.
    bool RunRangeCall(const spreadsheet::TFormulaCode& Code, size_t First, TTokenClass& cls);
    // The number a range cell's value adds to a number list; false when the cell is left out
    // (empty or a text, with skipEmpty).
    static bool RangeNumber(const Variant& value, bool skipEmpty, double& number);
    // The steps of a formula of numbers, cells and operators alone.
    void RunArithmetic(const spreadsheet::TFormulaCode& Code, TTokenClass& cls);
    // Pushes the value of a cell reference; a text becomes the text of scope.
    bool PushCell(const spreadsheet::TFormulaCode& Code, const spreadsheet::TFormulaStep& Step, Text& scope,
                  TTokenClass& cls);
    // Combines the two operands on top; an operand that is a text must read as a number.
    bool ApplyOperator(const spreadsheet::TFormulaStep& Step, Text& scope, TTokenClass& cls);
    bool Negate(const spreadsheet::TFormulaStep& Step, Text& scope, TTokenClass& cls);
    // The number arithmetic takes of an operand, false (after reporting error 3) for a text that
    // reads as no number.
    bool ArithmeticValue(const TOperand& Operand, double& Value, TTokenClass& cls);
    // Pushes the text scope now holds as an operand, with the number its arguments see.
    void PushText(const Text& scope, double Number);
    void RunBuiltin(const spreadsheet::TBuiltin& Builtin, const spreadsheet::TFormulaStep& Step, TTokenClass& cls);
    void RunLibrary(const spreadsheet::TFormulaCode& Code, const spreadsheet::TFormulaStep& Step, TTokenClass& cls);
    TOperand Pop();

    // References.
    bool IsCellReference();
    int SplitReference(std::string& word, std::string& letters, std::string& rowPart, std::string& colPart);
    void CompileReference(TTokenClass& cls);
    // Where a word read as a reference or range holds a character no reference has (A1>2),
    // counted from the word's start; npos when it has none.
    static size_t StrayInReference(std::string_view word);
    // Whether each corner of a range word has its column letters and its row number.
    bool CornersComplete(std::string_view word) const;
    void ReadReference(TTokenClass& cls, const spreadsheet::TFormulaCode& Code, const spreadsheet::TFormulaStep& Step,
                       Variant& value);
    int CellNameIndex(const std::string& name) const;
    void RefToCell(std::string_view ref, int& col, int& row) const;
    bool RefToRange(std::string_view range, int& c1, int& r1, int& c2, int& r2) const;
    // The cells of the grid a reference names: the own grid's for no name.
    const spreadsheet::TFormulaCellSource* TargetGrid(TTokenClass& cls, const std::string& gridName);
    // Maps a cell of this grid's numbering onto grid; false when grid has no such cell.
    bool ReachCell(const spreadsheet::TFormulaCellSource& grid, int& col, int& row) const;
    // The value a formula reads from a cell; false when the cell's own formula failed.
    // Plain is set when the value came from the cell's text, not from a formula.
    bool CellValueAt(const spreadsheet::TFormulaCellSource& grid, int col, int row, bool rangeCell, Variant& value,
                     bool* plain = nullptr);
    // What a range cell whose own formula failed gives a list: the failure, or the cell's error
    // value as its text (for a count, which counts what cells hold). The values of a text range
    // step's B.
    enum class TFailedCells { Fail, ErrorValues };
    // A failed cell gives its error value (varError) instead of failing when failed says so.
    bool ReadCellValue(TTokenClass& cls, const std::string& gridName, int col, Variant& value, int row,
                       bool rangeCell, TFailedCells failed = TFailedCells::Fail);
    // What the empty cells of a range give a list of numbers: a 0 each, nothing, or one 0 for
    // a run of them (for a function a second 0 does not change, such as SUM). The values of a
    // range step's B.
    enum class TEmptyCells { Zeros, Skipped, OneZero };
    void AddRangeValues(TTokenClass& cls, const std::string& gridName, std::string_view range, TEmptyCells empty,
                        std::vector<double>& list);
    // What a covered cell of a merged area gives a range: its base's text, as it shows, or
    // nothing (for a count, which counts what cells hold, as spreadsheets count it).
    enum class TCoveredCells { BaseText, Empty };
    // Appends the text of each cell of the range. With emptyBeyond (a count's list), a run of
    // empty cells where the grid tells its stored cells is one empty text, the others of the
    // run added to *emptyBeyond: a count costs what the grid stores, not what the range covers;
    // and a covered cell is an empty one.
    void AddRangeTexts(TTokenClass& cls, const std::string& gridName, std::string_view range,
                       std::vector<Text>& list, TFailedCells failed = TFailedCells::Fail,
                       std::int64_t* emptyBeyond = nullptr);
    // Visit is given the text of each cell of the range, column by column (a number in its text
    // form, a cell in error its error value when failed says so), VisitEmpty the number of empty
    // cells in each run of them where the grid tells its stored cells.
    void ForEachRangeText(TTokenClass& cls, const std::string& gridName, std::string_view range,
                          const std::function<void(Text&&)>& visit,
                          const std::function<void(std::int64_t)>& visitEmpty,
                          TFailedCells failed = TFailedCells::Fail,
                          TCoveredCells covered = TCoveredCells::BaseText);
    // Visit is given the value of each cell of the range, column by column, VisitEmpty the
    // number of empty cells in each run of them where the grid tells its stored cells (a
    // covered cell counted among them when covered says it is empty).
    template <class Visit, class VisitEmpty>
    void ForEachRangeCell(TTokenClass& cls, const std::string& gridName, std::string_view range, Visit visit,
                          VisitEmpty visitEmpty, TFailedCells failed = TFailedCells::Fail,
                          TCoveredCells covered = TCoveredCells::BaseText);

    // Function calls.
    void CompileFunction(TTokenClass& cls);
    bool CompileLibrary(TTokenClass& cls, const std::string& name, int nameStart);
    bool CompileCustomFunction(TTokenClass& cls, const std::string& name);
    void CompileBuiltin(TTokenClass& cls, const spreadsheet::TBuiltin& builtin, int nameStart);
    // Reads "(a;b;...)" with Least to Most arguments; bit k of TextMask makes argument k a
    // text. The number read, or -1 after a fault.
    int ReadFixedArguments(TTokenClass& cls, int least, int most, unsigned textMask);
    bool InParamEnd(char16_t c) const;
    enum class ListKind { Numbers, NumbersSkipEmpty, NumbersEmptyOnce, Texts, Counts, RawTexts };
    void ReadList(TTokenClass& cls, ListKind kind);
    void ParseArgument(TTokenClass& cls);
    void SetScanning(char decimalSeparator);

    int i = 1;
    bool FFirstError = true;
    std::string FOrigExpressionText;
    Text FOrigExpression;
    Text FExpression;
    // Where in FExpression two operand characters meet only because the spaces between them
    // were dropped (1 2, A1 A2): the first character after each such gap.
    std::vector<int> FJoinedAt;
    // The text being read: the expression while compiling, the compiled one while running.
    const Text* FText = &FExpression;
    std::string FQuotedGrid;
    // Running: where the formula as set has spaces.
    const std::vector<int>* FSpaces = nullptr;
    int FCol = 0;
    int FRow = 0;
    int FErrorPosition = 0;
    // The evaluator's own grid, read through its cell source.
    std::unique_ptr<spreadsheet::TFormulaCellSource> FStringGrid;
    std::unique_ptr<TStringList> FCellNameList;
    std::uint64_t FNamesVersion = 0;
    bool FUseRCNames = false;
    TLibBinder* FMathLib = nullptr;
    TGridBinder* FBinder = nullptr;
    std::bitset<256> FTokenEnd;
    std::bitset<256> FParamEnd;
    int FNesting = 0;
    // Compiling: the code being written.
    spreadsheet::TFormulaCode* FCode = nullptr;
    // Running: the values computed, the text of each scope (the formula, each
    // argument) and the arguments of each call. An evaluation started from an
    // event of a running one gets a state of its own.
    struct TFrame {
        std::vector<double> Nums;
        std::vector<Text> Texts;
        // A count's empty range cells beyond the empty texts in Texts.
        std::int64_t EmptyBeyond = 0;
    };
    struct TRunState {
        std::vector<TOperand> Stack;
        std::vector<Text> Scopes;
        size_t ScopeDepth = 0;
        std::vector<TFrame> Frames;
        size_t FrameDepth = 0;
        // The formula and the cell being computed.
        const Text* Stripped = nullptr;
        const std::vector<int>* Spaces = nullptr;
        int Col = 0;
        int Row = 0;
    };
    TRunState FRunState;
    TRunState* FRun = nullptr;
    // The last plain cell read by a single reference, as written (grid name, column
    // and row); valid while kept reads are on and no outside code ran since.
    struct TPlainRead {
        std::string GridName;
        int Col = 0;
        int Row = 0;
        std::uint64_t Epoch = 0;
        Variant Value;
    };
    bool FKeepPlainReads = false;
    TPlainRead FPlainRead;
    // What a built-in gave for a range alone (SUM(A1:A9)), by grid name, range, built-in and
    // empty-cell rule; valid while kept reads are on and no outside code ran since: formulas
    // read in dependency order find the range as the first of them did.
    TRangeResults FRangeResults;
    std::uint64_t FRangeResultsEpoch = 0;
};

// Copies a text with the locale decimal separator made "." and its thousand separator dropped.
std::string DotDecimalText(std::string_view Text);
