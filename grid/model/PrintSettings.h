// How the grid prints: margins, page header and footer items, fonts, borders, spacing,
// repeated fixed cells and page fitting.
#pragma once

#include "grid/model/ModelOptions.h"
#include "platform/classes/Object.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/PrinterOrientation.h"

#include <string_view>

enum TPrintPosition { ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter };
enum TPrintBorders {
    pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical,
    pbAroundHorizontal, pbCustom
};
enum TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };

// The longest length of a page's layout, in tenths of a millimetre (10 m): margins, header
// and footer sizes and spacings beyond it are no page's, and would only overflow its sums.
inline constexpr int kMostPageLength = 100'000;


#define VISTRA_PRINT_OPTIONS(X)                                             \
    X(TPrintPosition, Time, ppNone)                                         \
    X(TPrintPosition, Date, ppNone)                                         \
    X(TPrintPosition, PageNr, ppNone)                                       \
    X(TPrintPosition, Title, ppNone)                                        \
    X(TPrintBorders, Borders, pbSingle)                                     \
    X(TPenStyle, BorderStyle, psSolid)                                      \
    X(TColor, BorderColor, clBlack)                                         \
    X(bool, Centered, true)                                                 \
    X(bool, RepeatFixedRows, false)                                         \
    X(bool, RepeatFixedCols, false)                                         \
    X(TPrinterOrientation, Orientation, poPortrait)             \
    X(int, PageNumberOffset, 0)                                             \
    X(int, MaxPagesOffset, 0)                                               \
    X(bool, UseFixedHeight, false)                                          \
    X(bool, UseFixedWidth, false)                                           \
    X(TFitToPage, FitToPage, fpNever)                                       \
    X(bool, NoAutoSize, false)                                              \
    X(bool, NoAutoSizeRow, false)                                           \
    X(bool, PrintGraphics, false)                                           \
    X(bool, UseDisplayFont, true)                                           \
    X(bool, UseDefaultOrientation, false)

// The lengths of the page's layout, in tenths of a millimetre: each from 0 to kMostPageLength.
#define VISTRA_PRINT_LENGTHS(X) \
    X(int, FooterSize, 0)       \
    X(int, HeaderSize, 0)       \
    X(int, LeftSize, 0)         \
    X(int, RightSize, 0)        \
    X(int, ColumnSpacing, 0)    \
    X(int, RowSpacing, 0)       \
    X(int, TitleSpacing, 0)     \
    X(int, FixedWidth, 0)       \
    X(int, FixedHeight, 0)

// A length's setter refuses a value outside 0 to kMostPageLength, as a stored one is refused.
#define VISTRA_LENGTH_OPTION(Type, Name, Initial)                       \
public:                                                                 \
    static constexpr Type Name##Default = Initial;                      \
    Type Name() const noexcept { return F##Name; }                      \
    void Set##Name(Type Value) { F##Name = CheckedPageLength(#Name, Value); } \
                                                                        \
private:                                                                \
    Type F##Name = Initial;

// Value when it lies within 0 to kMostPageLength; otherwise EConvertError names the setting Name.
int CheckedPageLength(std::string_view Name, int Value);

#define VISTRA_PRINT_TEXTS(X)                   \
    X(std::string, DateFormat, "dd/mm/yyyy")    \
    X(std::string, TitleText, "")               \
    X(std::string, PagePrefix, "")              \
    X(std::string, PageSuffix, "")              \
    X(std::string, JobName, "")                 \
    X(std::string, PageNumSep, "/")

class TPrintSettings : public TPersistent {
    VISTRA_CLASS(TPrintSettings, TPersistent)

    VISTRA_PRINT_OPTIONS(VISTRA_PLAIN_OPTION)
    VISTRA_PRINT_LENGTHS(VISTRA_LENGTH_OPTION)
    VISTRA_PRINT_TEXTS(VISTRA_TEXT_OPTION)
    // Fixed cells print also where they would not otherwise; not part of the stored form.
    VISTRA_PLAIN_OPTION(bool, FixedCellsAlways, false)

public:
    // The setters of the fonts and the title lines copy the given object.
    TFont* Font() noexcept { return &FFont; }
    void SetFont(const TFont* Value) { FFont.Assign(Value); }
    TFont* FixedFont() noexcept { return &FFixedFont; }
    void SetFixedFont(const TFont* Value) { FFixedFont.Assign(Value); }
    TFont* HeaderFont() noexcept { return &FHeaderFont; }
    void SetHeaderFont(const TFont* Value) { FHeaderFont.Assign(Value); }
    TFont* FooterFont() noexcept { return &FFooterFont; }
    void SetFooterFont(const TFont* Value) { FFooterFont.Assign(Value); }
    TStringList* TitleLines() noexcept { return &FTitleLines; }
    void SetTitleLines(const TStrings* Value) { FTitleLines.Assign(Value); }

    // Copies every stored setting, fonts and title lines as copies. A source that is
    // not print settings (or none) raises EInvalidCast.
    void Assign(const TPersistent* Source) override;

private:
    TFont FFont;
    TFont FFixedFont;
    TFont FHeaderFont;
    TFont FFooterFont;
    TStringList FTitleLines;
};
