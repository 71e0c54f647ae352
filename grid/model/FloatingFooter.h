// The settings of the strip under the grid's cells that stays in place while the
// rows scroll: what it shows and how it looks.
#pragma once

#include "grid/util/GridEnums.h"
#include "grid/model/ModelOptions.h"
#include "platform/classes/Object.h"
#include "platform/graphics/Colors.h"

#include <functional>
#include <string>
#include <utility>

// Supplies the text of a footer cell calculated by the application.
using TCalcFooterEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;

// What the strip shows: the grid's last row, one column of the current row, a
// template filled from the current row, or what the application paints.
enum TFooterStyle { fsFixedLastRow, fsColumnPreview, fsCustomPreview, fsCustomPaint };

// Options that repaint the strip when they change (type, name, default).
#define VISTRA_FLOATING_FOOTER_REPAINT_OPTIONS(X) \
    X(TColor, BorderColor, clNone)                \
    X(TColor, Color, clBtnFace)                   \
    X(int, Column, 0)

class TFloatingFooter : public TPersistent {
    VISTRA_CLASS(TFloatingFooter, TPersistent)

    VISTRA_FLOATING_FOOTER_REPAINT_OPTIONS(VISTRA_CHANGED_OPTION)
    VISTRA_PLAIN_OPTION(bool, CalculateHiddenRows, true)
    VISTRA_PLAIN_OPTION(bool, EnableCalculation, true)

public:
    static constexpr bool ShowHintDefault = false;
    static constexpr int HeightDefault = 0;
    static constexpr TFooterStyle FooterStyleDefault = fsFixedLastRow;
    static constexpr bool VisibleDefault = false;

    const std::string& CustomTemplate() const noexcept { return FCustomTemplate; }
    void SetCustomTemplate(const std::string& Value);

    TFooterStyle FooterStyle() const noexcept { return FFooterStyle; }
    // Stores the style and tells the grid, which shows or hides its last row.
    void SetFooterStyle(TFooterStyle Value);
    bool Visible() const noexcept { return FVisible; }
    // Stores the switch and tells the grid, which gives the strip its footer row.
    void SetVisible(bool Value);
    // Whether the strip shows the hints the grid gives for its columns; the
    // strip takes the switch at once.
    bool ShowHint() const noexcept { return FShowHint; }
    void SetShowHint(bool Value);
    // The strip's height; the grid sets it to its default row height. A
    // positive height reaches the strip at once.
    int Height() const noexcept { return FHeight; }
    void SetHeight(int Value);

    // Copies what a stored form holds; Visible goes through its setter, the
    // style is stored as it is. Other sources are ignored.
    void Assign(const TPersistent* Source) override;

    // The calculation the footer cell of a column (the grid's last row)
    // holds: acNONE when that cell has no properties. Setting it creates
    // them and recalculates the column.
    TColumnCalcType GetColumnCalc(int ACol) const;
    void SetColumnCalc(int ACol, TColumnCalcType Value);
    // Repaints the strip.
    void Invalidate();

    // How the grid reads and writes a footer cell's calculation, repaints the
    // strip and gives it its height and hint switch.
    struct TGridAccess {
        std::function<TColumnCalcType(int ACol)> ReadCalc;
        std::function<void(int ACol, TColumnCalcType Value)> WriteCalc;
        std::function<void()> RepaintStrip;
        std::function<void()> SizeStrip;
    };
    void SetGridAccess(TGridAccess Access) { FAccess = std::move(Access); }

    // A setting that changes the strip's look changed.
    TNotifyEvent OnChange;
    // Visible was set.
    TNotifyEvent OnLayoutChange;
    // FooterStyle was set.
    TNotifyEvent OnStyleChange;
    // The text of a footer cell of the custom calculation, when the grid's
    // own OnFooterCalc is not assigned.
    TCalcFooterEvent OnCalcFooter;

private:
    void Changed();

    TGridAccess FAccess;
    std::string FCustomTemplate;
    TFooterStyle FFooterStyle = FooterStyleDefault;
    bool FVisible = VisibleDefault;
    bool FShowHint = ShowHintDefault;
    int FHeight = HeightDefault;
};
