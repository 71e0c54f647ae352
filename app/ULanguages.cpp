// The languages window.
#include "app/ULanguages.h"

#include "app/UMain.h"
#include "app/WindowKeys.h"
#include "app/WindowPlace.h"
#include "map/UGeolith.h"
#include "platform/ui/Menus.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/rtl/Strings.h"
#include "platform/ui/grids/StringGrid.h"

#include <algorithm>

TFrmLanguages* FrmLanguages = nullptr;

namespace {
// Drawn beside the name of the language the map shows.
constexpr std::string_view InUseMark = "\u2713";
} // namespace

// The names shown, in the order of the map's languages: in plain words, a
// country or script in brackets.
const std::array<std::string_view, 54> LanguageNames = {
    "Default", "Arabic", "Basque", "Bulgarian", "Bengali", "Catalan", "Czech", "Danish", "German", "Greek",
    "English", "English (Australia)", "English (Great Britain)", "Spanish", "Farsi", "Finnish", "Filipino", "French",
    "Galician", "Gujarati", "Hindi", "Croatian", "Hungarian", "Indonesian", "Italian", "Hebrew", "Japanese",
    "Kannada", "Korean", "Lithuanian", "Latvian", "Malayalam", "Marathi", "Dutch", "Norwegian", "Polish",
    "Portuguese", "Portuguese (Brazil)", "Portuguese (Portugal)", "Romanian", "Russian", "Slovak", "Slovenian",
    "Serbian", "Swedish", "Tagalog", "Tamil", "Telugu", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "Chinese (Simplified)", "Chinese (Traditional)"};
static_assert(LanguageNames.size() == LanguageCount);

const std::array<TLanguageName, 54>& LanguagesAsListed()
{
    static const std::array<TLanguageName, 54> listed = [] {
        std::array<TLanguageName, 54> order{};
        for (int i = 0; i < LanguageCount; ++i) order[static_cast<size_t>(i)] = static_cast<TLanguageName>(i);
        std::sort(order.begin() + 1, order.end(), [](TLanguageName a, TLanguageName b) {
            return AnsiCompareText(LanguageNames[a], LanguageNames[b]) < 0;
        });
        return order;
    }();
    return listed;
}

TFrmLanguages::TFrmLanguages(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Languages");
    SetBorderStyle(bsSizeToolWin);
    // Opens over the main window the first time, then where the user left it as seen from the main window.
    SetPosition(poMainFormCenter);
    app::CloseOnEscape(*this);
    app::HandMenuKeysToMainWindow(*this);
    SetClientWidth(200);
    SetClientHeight(430);
    SGLanguages = new TStringGrid(this);
    SGLanguages->SetParent(this);
    SGLanguages->SetAlign(alClient);
    SGLanguages->SetColCount(1);
    SGLanguages->SetFixedRows(0);
    SGLanguages->SetFixedCols(0);
    SGLanguages->SetScrollBars(ssVertical);
    // A list: the current language is marked, and Home and End reach the ends.
    SGLanguages->SetOptions(SGLanguages->Options() + TGridOptions{goRowSelect});
    // Each choice reloads the map: a language is chosen by a click on it or by
    // Enter, while the keys move the mark and the wheel scrolls the list.
    SGLanguages->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
        int col = -1, row = -1;
        SGLanguages->MouseToCell(x, y, col, row);
        if (button == mbLeft && row >= 0 && row == SGLanguages->Row()) SGLanguagesClick(sender);
    };
    SGLanguages->OnKeyDown = [this](TObject* sender, unsigned short& key, TShiftState shift) {
        if (key != VK_RETURN || !shift.Empty()) return;
        key = 0;
        SGLanguagesClick(sender);
    };
    // The language the map shows carries a mark at the right of its row, wherever the
    // keys have moved the current row.
    SGLanguages->OnDrawCell = [this](TObject*, int, int row, const TRect& rect, TGridDrawState) {
        if (!FrmMain || row != RowOf(FrmMain->Geolith1->MapOptions()->Language())) return;
        TCanvas& canvas = *SGLanguages->Canvas();
        canvas.Brush()->SetStyle(bsClear);
        canvas.TextOut(rect.Right - canvas.TextWidth(InUseMark) - 4, rect.Top + 2, InUseMark);
        canvas.Brush()->SetStyle(bsSolid);
    };
    SGLanguages->OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        constexpr int RowsANotch = 3;
        const int lastTop = std::max(0, SGLanguages->RowCount() - SGLanguages->VisibleRowCount());
        SGLanguages->SetTopRow(std::clamp(SGLanguages->TopRow() - delta / 120 * RowsANotch, 0, lastTop));
        handled = true;
    };
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    app::FollowMainWindow(*this);
}

TFrmLanguages::~TFrmLanguages()
{
    if (FrmLanguages == this) FrmLanguages = nullptr;
}

void TFrmLanguages::FormCreate(TObject*)
{
    // The width stays fixed while the height may change.
    Constraints().SetMinWidth(Width());
    Constraints().SetMaxWidth(Width());
    if (FrmMain) FrmMain->Geolith1->MapOptions()->SetLanguage(lnEnglish);
    SGLanguages->SetColWidths(0, Width() - 30);
    SGLanguages->SetRowCount(LanguageCount);
    for (int row = 0; row < LanguageCount; ++row)
        SGLanguages->SetCells(0, row, std::string(LanguageNames[LanguagesAsListed()[static_cast<size_t>(row)]]));
}

void TFrmLanguages::FormShow(TObject*)
{
    if (FrmMain) SGLanguages->SetRow(RowOf(FrmMain->Geolith1->MapOptions()->Language()));
    SGLanguages->Invalidate();
}

int TFrmLanguages::RowOf(TLanguageName Language) const
{
    const auto& listed = LanguagesAsListed();
    return static_cast<int>(std::find(listed.begin(), listed.end(), Language) - listed.begin());
}

void TFrmLanguages::FormClose(TObject*, TCloseAction&)
{
    if (FrmMain) FrmMain->ShowLanguages1->SetChecked(false);
}

void TFrmLanguages::SGLanguagesClick(TObject*)
{
    const int row = SGLanguages->Row();
    if (row < 0 || row >= LanguageCount) return;
    // The language the map shows already is no change: the page is not reloaded for it.
    TMapOptions& map = *FrmMain->Geolith1->MapOptions();
    const TLanguageName chosen = LanguagesAsListed()[static_cast<size_t>(row)];
    if (chosen == map.Language()) return;
    map.SetLanguage(chosen);
    SGLanguages->Invalidate();
}
