#include "tools/gridview/EditorColumns.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controls/pickers/QuillColorPickerDropDown.h"
#include "controls/pickers/QuillDetailDropDown.h"
#include "controls/pickers/QuillImagePickerDropDown.h"
#include "grid/QuillGrid.h"
#include "grid/editcontrols/GridDatePicker.h"
#include "grid/model/ControlLook.h"
#include "grid/settings/MouseActions.h"
#include "grid/settings/NavigationSettings.h"
#include "grideditors/GridDropDownEditors.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/ImageList.h"
#include "spreadsheet/WorkbookCellValues.h"

namespace gridview {

namespace {

// The image picker's choices: four shapes of 16 x 16 pixels, in the order
// of their names.
const char* const ShapeNames[] = {"Circle", "Square", "Triangle", "Diamond"};

TImageList& Shapes()
{
    static const std::unique_ptr<TImageList> list = [] {
        auto made = std::make_unique<TImageList>(16, 16);
        const TColor colours[] = {clRed, clGreen, clBlue, clPurple};
        const TPoint triangle[] = {{8, 2}, {14, 14}, {2, 14}};
        const TPoint diamond[] = {{8, 1}, {15, 8}, {8, 15}, {1, 8}};
        for (int i = 0; i < 4; ++i) {
            TBitmap b;
            b.SetSize(16, 16);
            TCanvas& c = *b.Canvas();
            c.Brush()->SetColor(clWhite);
            c.FillRect({0, 0, 16, 16});
            c.Brush()->SetColor(colours[i]);
            c.Pen()->SetColor(clBlack);
            if (i == 0) c.Ellipse({2, 2, 14, 14});
            else if (i == 1) c.Rectangle({2, 2, 14, 14});
            else if (i == 2) c.Polygon(triangle);
            else c.Polygon(diamond);
            made->AddMasked(&b, clWhite);
        }
        return made;
    }();
    return *list;
}

// Fills an editor's list the first time it opens.
void Prepare(TWinControl* Editor)
{
    if (auto* detail = dynamic_cast<controls::TQuillDetailDropDown*>(Editor); detail && detail->Items().Count() == 0) {
        const char* fruits[][2] = {{"Apple", "crisp"}, {"Banana", "soft"}, {"Cherry", "small"}, {"Plum", "sweet"}};
        for (const auto& f : fruits) {
            controls::TDetailItem* item = detail->Items().Add();
            item->SetCaption(f[0]);
            item->SetNotes(f[1]);
        }
    } else if (auto* image = dynamic_cast<controls::TQuillImagePickerDropDown*>(Editor);
               image && image->Items().Count() == 0) {
        image->SetImages(&Shapes());
        image->AddImagesFromImageList();
        // A column that names its shapes keeps their names.
        for (int i = 0; i < image->Items().Count(); ++i) image->Items().Items(i)->SetCaption(ShapeNames[i]);
        image->SetColumns(2);
    } else if (auto* list = dynamic_cast<grideditors::TCustomQuillGridDropDown*>(Editor);
               list && list->Items().Count() == 0) {
        list->Columns().Add()->SetHeader("City");
        list->Columns().Add()->SetHeader("Country");
        const char* cities[][2] = {{"Lisbon", "Portugal"}, {"Oslo", "Norway"}, {"Porto", "Portugal"}, {"Turin", "Italy"}};
        for (const auto& c : cities) {
            grideditors::TDropDownItem* item = list->Items().Add();
            item->Text().Add(c[0]);
            item->Text().Add(c[1]);
        }
        list->EndUpdate();
    }
}

// The date-and-time editor shows the day and, at its right, the time.
constexpr int WhenWidth = 230;

// The column headed Header gets Width pixels.
void WidenColumn(TQuillStringGrid& Grid, const std::string& Header, int Width)
{
    for (int c = 0; c < Grid.ColCount(); ++c)
        if (Grid.Cells(c, 0) == Header) Grid.SetColWidths(c, Width);
}

// Whether Text is a colour written "#RRGGBB".
bool IsHtmlColour(const std::string& Text)
{
    return Text.size() == 7 && Text[0] == '#' && Text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// Whether the column's texts are colours written "#RRGGBB".
bool HoldsHtmlColours(TQuillStringGrid& Grid, int ACol)
{
    for (int r = Grid.FixedRows(); r < Grid.RowCount(); ++r)
        if (IsHtmlColour(Grid.Cells(ACol, r))) return true;
    return false;
}

// The colour a cell of the Colour column names: "#RRGGBB" or a colour's name
// ("Red", "Maroon"), as the colour editor writes them; none for other text.
std::optional<TColor> NamedColour(const std::string& Text)
{
    if (IsHtmlColour(Text)) {
        const unsigned long rgb = std::stoul(Text.substr(1), nullptr, 16);
        return static_cast<TColor>(RGB(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                       static_cast<std::uint8_t>(rgb)));
    }
    if (Text.empty() || Text.starts_with("cl")) return std::nullopt;
    return IdentToColor("cl" + Text);
}

std::string HtmlColour(TColor Color)
{
    const TColor rgb = ColorToRGB(Color);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    return text;
}

// Each option adds its columns' editors to those of the options before it.
void AddEditorTypes(TQuillStringGrid& Grid, std::function<void(int ACol, TEditorType& Kind)> Choose)
{
    Grid.OnGetEditorType = [earlier = Grid.OnGetEditorType, Choose](TObject* Sender, int ACol, int ARow, TEditorType& Kind) {
        if (earlier) earlier(Sender, ACol, ARow, Kind);
        Choose(ACol, Kind);
    };
}

void AddEditorProps(TQuillStringGrid& Grid, std::function<void()> Prepare)
{
    Grid.OnGetEditorProp = [earlier = Grid.OnGetEditorProp, Prepare](TObject* Sender, int ACol, int ARow, TEditLink* Link) {
        if (earlier) earlier(Sender, ACol, ARow, Link);
        Prepare();
    };
}

} // namespace

void UseDropDownEditors(TQuillStringGrid& Grid)
{
    AddEditorTypes(Grid, [&Grid](int ACol, TEditorType& Kind) {
        const std::string& header = Grid.Cells(ACol, 0);
        if (header == "Fruit") Kind = edDetailDropDown;
        else if (header == "Colour") Kind = edColorPickerDropDown;
        else if (header == "Shape") Kind = edImagePickerDropDown;
        else if (header == "City") Kind = edQuillGridDropDown;
    });
    // The lists open straight under the cell, over the rows below it: a header strip with no
    // caption and no buttons would stand there as an empty band, as if those rows were blanked.
    Grid.ControlLook().DropDownHeader().SetVisible(false);
    AddEditorProps(Grid, [&Grid] {
        Prepare(Grid.EditCtrl());
        // The colour editor opens on the cell's colour, which its text names.
        if (dynamic_cast<controls::TQuillColorPickerDropDown*>(Grid.EditCtrl()))
            if (const auto colour = NamedColour(Grid.Cells(Grid.RealCol(), Grid.Row())))
                Grid.SetColors(Grid.RealCol(), Grid.Row(), *colour);
    });
    // A colour cell is painted in the colour it names from the start, as an edit paints it.
    Grid.OnGetCellColor = [&Grid, earlier = Grid.OnGetCellColor](TObject* Sender, int ARow, int ACol,
                                                                 TGridDrawState AState, TBrush* ABrush, TFont* AFont) {
        if (earlier) earlier(Sender, ARow, ACol, AState, ABrush, AFont);
        if (ARow < Grid.FixedRows() || Grid.Cells(ACol, 0) != "Colour") return;
        if (const auto colour = NamedColour(Grid.Cells(ACol, ARow))) ABrush->SetColor(*colour);
    };
    // A chosen colour is written the way the column writes its colours.
    Grid.OnColorSelected = [&Grid](TObject*, int ACol, int, TColor& Color, std::string& Value) {
        if (HoldsHtmlColours(Grid, ACol)) Value = HtmlColour(Color);
    };
}

void UseDirectEditing(TQuillStringGrid& Grid)
{
    Grid.MouseActions().SetDirectEdit(true);
    Grid.MouseActions().SetDirectComboDrop(true);
    Grid.ControlLook().SetDropDownAlwaysVisible(true);
    AddEditorTypes(Grid, [&Grid](int ACol, TEditorType& Kind) {
        if (Grid.Cells(ACol, 0) == "Size") Kind = edComboList;
    });
    AddEditorProps(Grid, [&Grid] {
        if (Grid.Cells(Grid.RealCol(), 0) != "Size") return;
        Grid.ClearComboString();
        for (const char* size : {"S", "M", "L"}) Grid.AddComboString(size);
    });
}

void UseRowKeysAndEditButtons(TQuillStringGrid& Grid)
{
    Grid.Navigation().SetAllowInsertRow(true);
    Grid.Navigation().SetAllowDeleteRow(true);
    AddEditorTypes(Grid, [&Grid](int ACol, TEditorType& Kind) {
        const std::string& header = Grid.Cells(ACol, 0);
        if (header == "Pick") Kind = edEditBtn;
        else if (header == "When") Kind = edDateTimeEdit;
    });
    WidenColumn(Grid, "When", WhenWidth);
    Grid.OnEllipsClick = [](TObject*, int, int ARow, std::string& S) { S = "picked " + std::to_string(ARow); };
    // A row Insert puts among a workbook's rows reads what is typed into it as its neighbours do.
    Grid.OnAutoInsertRow = [&Grid](TObject*, int ARow) { spreadsheet::TakeNeighbourRowFormats(Grid, ARow); };
}

void UseDateEditors(TQuillStringGrid& Grid)
{
    AddEditorTypes(Grid, [&Grid](int ACol, TEditorType& Kind) {
        const std::string& header = Grid.Cells(ACol, 0);
        if (header == "When") Kind = edDateTimeEdit;
        else if (header == "Day") Kind = edDateEdit;
    });
    AddEditorProps(Grid, [&Grid] {
        if (auto* picker = dynamic_cast<grid::TGridDatePickerBase*>(Grid.EditCtrl())) picker->SetWeeknumbers(true);
    });
    WidenColumn(Grid, "When", WhenWidth);
    WidenColumn(Grid, "Day", 110);
}

} // namespace gridview
