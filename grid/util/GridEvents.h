// Event types of the grid family. Several take the row before the column;
// those are marked (row, column) and the order is part of their contract.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "grid/util/GridEnums.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/ControlEnums.h"
#include "platform/graphics/GridTypes.h"
#include "platform/graphics/Types.h"

// Gives the grid's callbacks their signatures as std::function aliases, so a host can attach a
// lambda, a bound method or a free function. Every event passes the Sender first except
// TValueColorEvent, which takes just a cell and is the one that answers through its return value.
// The others return nothing and answer through non-const reference parameters such as CanEdit,
// Value or Res, whose value before the call stands if the handler leaves it alone. Row and column
// are both plain int, so a handler with them swapped still compiles and works on the wrong cell.
// An empty std::function throws std::bad_function_call when called.
class TObject;
// Used by TCustomCellDrawEvent, which names the column before the row, unlike the colour, gradient
// and border events. Its ARect is const, so a handler can read the cell's area but cannot hand
// back a different one.
class TCanvas;
// TGridColorEvent passes the brush as a plain pointer by value. A handler changes the cell's fill
// by altering the object it points to; assigning another brush to ABrush changes only the
// handler's own copy of the pointer.
class TBrush;
// The font in TGridColorEvent works like its brush: change the object, not the pointer. That event
// and TValueColorEvent both bear on the text colour but index cells in opposite orders. For column
// 2, row 5, the first receives 5 and then 2 after the Sender, the second receives 2 and then 5.
class TFont;
// TGridBorderEvent shares one pen among the sides named in its Borders set, while
// TGridBorderPropEvent has a pen for each side. Those four pens come as left, top, right, bottom,
// but TCellBorder counts top, left, right, bottom. The first pen is thus the left one although
// ordinal 0 is cbTop, so pens must not be matched to borders by position.
class TPen;
// TQuillGridUndoRedoEvent hands over the grid beside the Sender, so a handler need not cast the
// Sender to reach it. The cell comes column first, and both texts are passed by value, so changing
// them in the handler has no effect on the caller.
class TBaseGrid;
// A forward declaration is enough for the pointer in TOfficeHintEvent, but a handler that reads or
// fills the hint has to include grid/util/QuillHintInfo.h. That event takes the column first,
// whereas TGridHintEvent and TGridWideHintEvent take the row first. A handler that sets only a
// picture leaves IsEmpty() true; setting a title or notes text makes it false.
class TQuillHintInfo;

using TGetDisplTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TGetDisplWideTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::u16string& Value)>;
using TFloatFormatEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, bool& IsFloat, std::string& FloatFormat)>;
using TOnResizeEvent = std::function<void(TObject* Sender)>;
// The text a cell shows in a room Room pixels wide, Width measuring a text in the cell's font.
using TFitShownTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Text, int Room,
                                              const std::function<int(const std::string&)>& Width)>;

using TColumnSizeEvent = std::function<void(TObject* Sender, int ACol, bool& Allow)>;
using TColumnSizingEvent = std::function<void(TObject* Sender, int ACol, int ColumnSize)>;
using TRowSizingEvent = std::function<void(TObject* Sender, int ARow, int RowSize)>;
using TRowSizeEvent = std::function<void(TObject* Sender, int ARow, bool& Allow)>;
using TEndColumnSizeEvent = std::function<void(TObject* Sender, int ACol)>;
using TUpdateColumnSizeEvent = std::function<void(TObject* Sender, int ACol, int& AWidth)>;
using TEndRowSizeEvent = std::function<void(TObject* Sender, int ARow)>;

// (row, column)
using TClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
// (row, column)
using TDblClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
// (row, column)
using TCanEditCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& CanEdit)>;

using TScrollHintEvent = std::function<void(TObject* Sender, int ARow, std::string& hintstr)>;
using TButtonClickEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
// The colour chosen in a cell's colour editor, with its text.
using TColorSelectEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TColor Color, const std::string& Value)>;
// The index of the image chosen in a cell's image editor.
using TImageSelectEvent = std::function<void(TObject* Sender, int ACol, int ARow, int Index)>;
using TExpandClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool Expanded)>;
using TCheckBoxClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool State)>;
using TGetEditorTypeEvent = std::function<void(TObject* Sender, int ACol, int ARow, TEditorType& AEditor)>;
using TCustomCellDrawEvent = std::function<void(TObject* Sender, TCanvas* Canvas, int ACol, int ARow,
                                                TGridDrawState AState, const TRect& ARect, bool Printing)>;

// (row, column)
using TAnchorClickEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, std::string Anchor, bool& AutoHandle)>;
// (row, column)
using TAnchorHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& Anchor)>;
// (row, column)
using TAnchorEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string Anchor)>;

using TClickSortEvent = std::function<void(TObject* Sender, int ACol)>;
using TCanSortEvent = std::function<void(TObject* Sender, int ACol, bool& DoSort)>;
using TCustomCompareEvent = std::function<void(TObject* Sender, std::string str1, std::string str2, int& Res)>;
using TRawCompareEvent = std::function<void(TObject* Sender, int ACol, int Row1, int Row2, int& Res)>;
using TGridFormatEvent = std::function<void(TObject* Sender, int ACol, TSortStyle& AStyle, std::string& aPrefix,
                                            std::string& aSuffix)>;

// (row, column)
using TGridColorEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TGridDrawState AState, TBrush* ABrush, TFont* AFont)>;
// The colour a cell's value shows in where the way it is shown names one (a number format's
// [Red] for negatives), over the cell's own font colour; none where it names none. (column, row)
using TValueColorEvent = std::function<std::optional<TColor>(int ACol, int ARow)>;
// (row, column)
using TGridGradientEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo, TColor& ColorMirror,
                       TColor& ColorMirrorTo, TCellGradientDirection& GD)>;
// (row, column)
using TGridBorderEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TPen* APen, TCellBorders& Borders)>;
// (row, column)
using TGridBorderPropEvent = std::function<void(TObject* Sender, int ARow, int ACol, TPen* LeftPen, TPen* TopPen,
                                                TPen* RightPen, TPen* BottomPen)>;
using THasComboEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& HasComboBox)>;
using THasSpinEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& HasSpinEdit)>;
// (row, column)
using TGridAlignEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
// (row, column)
using TGridHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& hintstr)>;

using TEllipsClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& S)>;
using TGridBalloonEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& ATitle, std::string& AText, int& AIcon)>;

using TCanInsertRowEvent = std::function<void(TObject* Sender, int ARow, bool& CanInsert)>;
using TAutoInsertRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TCanAddRowEvent = std::function<void(TObject* Sender, bool& CanAdd)>;
using TAutoAddRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TCanDeleteRowEvent = std::function<void(TObject* Sender, int ARow, bool& CanDelete)>;
using TAutoDeleteRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TAutoInsertColEvent = std::function<void(TObject* Sender, int ACol)>;
// (row, column); hint texts are UTF-8 here whatever their script.
using TGridWideHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& hintstr)>;
using TUnitChangedEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& NewUnit)>;
using TDateTimeChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, double ADateTime)>;
using TCanShowFixedDropDownEvent = std::function<void(TObject* Sender, int ACol, bool& CanShow)>;

using TSearchEditChangeEvent = std::function<void(TObject* Sender, std::string Value, bool& DefaultSearch)>;
using TSpinClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown)>;
using TOfficeHintEvent = std::function<void(TObject* Sender, int ACol, int ARow, TQuillHintInfo* OfficeHint)>;
using TRadioClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AIdx)>;
using TRadioButtonClickEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TRatingChangeEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, double& NewRate, bool& Allow)>;
using TImageChangeEvent = std::function<void(TObject* Sender, int Acol, int Arow)>;
using TIsDesigningEvent = std::function<void(TObject* Sender, bool& IsDesigning)>;
using TQuillGridUndoRedoEvent = std::function<void(TObject* Sender, TBaseGrid* Grid, int Col, int Row,
                                                   std::string OrigValue, std::string NewValue)>;
