// What the strips under the grid's cells ask of the grid that owns them, as
// controls: the search bar and the footer strip. Their controllers ask
// through TSearchPanelOwner and TFooterPanelOwner.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/ui/Controls.h"
#include "platform/graphics/GridTypes.h"
#include "grid/model/GridLines.h"

class TCanvas;
class TComponent;
class TFloatingFooter;
class TFont;
class TFooterPanel;
class TQuillStringGrid;
class TWinControl;
struct THTMLRenderParams;

namespace grid {

class TSearchPanelHost {
public:
    virtual ~TSearchPanelHost() = default;
    TSearchPanelHost() = default;
    TSearchPanelHost(const TSearchPanelHost&) = delete;
    TSearchPanelHost& operator=(const TSearchPanelHost&) = delete;

    virtual TQuillStringGrid* Grid() = 0;
    // The grid as the bar's parent.
    virtual TWinControl& Window() = 0;
    // Typing goes back to the grid when it can take it.
    virtual void FocusGrid() = 0;
    virtual TColor GridLineColor() = 0;
    virtual void RaiseCreatedSearchFooter() = 0;
};

// The answers of the string grid Owner is; null when Owner is none.
std::unique_ptr<TSearchPanelHost> SearchPanelHostOf(TComponent* Owner);

// A column the footer strip shows: its display index and width, and
// whether it is a fixed one.
struct TStripColumn {
    int Col = 0;
    int Width = 0;
    bool Fixed = false;
};

// The grid's lines and colours the footer strip paints its last-row style with.
struct TStripLook {
    bool VertLines = false;
    bool HorzLines = false;
    // Fixed cells carry a white line inside their left edge.
    bool Soft = false;
    // Normal columns end in the grid's line colour rather than grey.
    bool GridLineEnds = false;
    TColor GridLineColor = clNone;
    TColor Color = clNone;
};

class TFooterPanelHost {
public:
    // The grid's shown lines (its counts) and the footer's settings, handed once.
    const TGridLines& Lines;
    const TFloatingFooter& FloatingFooter;

    TFooterPanelHost(const TGridLines& ALines, const TFloatingFooter& AFloatingFooter) noexcept
        : Lines(ALines), FloatingFooter(AFloatingFooter)
    {
    }
    virtual ~TFooterPanelHost() = default;
    TFooterPanelHost(const TFooterPanelHost&) = delete;
    TFooterPanelHost& operator=(const TFooterPanelHost&) = delete;

    virtual TQuillStringGrid* Grid() = 0;
    // The grid as the strip's parent.
    virtual TWinControl& Window() = 0;
    virtual void RaiseCreatedFloatingFooter() = 0;

    // The columns the strip shows, left to right: the fixed ones, then
    // those from the grid's left column on.
    virtual std::vector<TStripColumn> ShownColumns() = 0;
    virtual bool RightToLeft() = 0;
    virtual TBiDiMode BiDiMode() = 0;
    virtual TStripLook Look() = 0;
    virtual const TFont& Font() = 0;
    // The current row.
    virtual int Row() = 0;

    // The width the cell of display column ACol and row ARow spans over the
    // columns; none for a cell a merged one covers.
    virtual std::optional<int> SpanWidth(int ACol, int ARow) = 0;
    // The fill of a cell of the footer row: the application's colour for a
    // normal column, else the cell's own; clNone for none.
    virtual TColor FooterFill(int ACol, int ARow, bool Fixed) = 0;
    // The application's painting of the strip, or of one column's part of
    // it; false when the application paints nothing.
    virtual bool PaintByApplication(TFooterPanel& Strip, int ACol, TCanvas& Canvas, const TRect& R) = 0;
    // The grid draws a cell's content; a preview draws selected text black.
    virtual void DrawCell(TCanvas& Canvas, int ACol, int ARow, const TRect& R, TGridDrawState State) = 0;
    virtual void DrawPreviewCell(TCanvas& Canvas, int ACol, int ARow, const TRect& R) = 0;
    // A cell of the current row by real column, empty past the columns or
    // without a current row.
    virtual std::string CurrentRowText(int ACol) = 0;
    // The grid's links and pictures for a template.
    virtual void TemplateParams(THTMLRenderParams& Params) = 0;

    // The grid's hint and click events for the footer row's column ACol.
    virtual void AskHint(int ACol, std::string& Hint) = 0;
    virtual void Clicked(int ACol) = 0;
};

// The answers of the string grid Owner is; null when Owner is none.
std::unique_ptr<TFooterPanelHost> FooterPanelHostOf(TComponent* Owner);

} // namespace grid
