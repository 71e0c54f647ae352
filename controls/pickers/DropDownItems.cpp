/*
 * Copies the settings of columns and items and looks up texts by column. Each Assign takes the
 * fields of a source of its own class and leaves other sources to the base. IndexInColumn relies
 * on TextAt to pass over items too short to have the column.
 */
#include "controls/pickers/DropDownItems.h"

#include "platform/classes/StringList.h"

namespace controls {

TDropDownColumn::TDropDownColumn(TCollection* Collection)
    : TCollectionItem(Collection), FFont(std::make_unique<TFont>())
{
}

TDropDownColumn::~TDropDownColumn() = default;

void TDropDownColumn::SetFont(const TFont& Value) { FFont->Assign(&Value); }

void TDropDownColumn::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TDropDownColumn*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    FWidth = s->FWidth;
    FColor = s->FColor;
    FAlignment = s->FAlignment;
    FEllipsis = s->FEllipsis;
    FFont->Assign(s->FFont.get());
    FColumnType = s->FColumnType;
    FHeader = s->FHeader;
    FWordwrap = s->FWordwrap;
    FAutoSize = s->FAutoSize;
}

TDropDownItem::TDropDownItem(TCollection* Collection)
    : TCollectionItem(Collection), FText(std::make_unique<TStringList>())
{
}

// Defined here, where TStringList is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TDropDownItem::~TDropDownItem() = default;

void TDropDownItem::SetText(const TStrings& Value) { FText->Assign(&Value); }

bool TDropDownItem::TextAt(int Column, std::string& Value) const
{
    // Value keeps its old content on failure. With two texts, columns 0 and 1 succeed and 2 fails.
    if (Column < 0 || Column >= FText->Count()) return false;
    Value = FText->Strings(Column);
    return true;
}

void TDropDownItem::Assign(const TPersistent* Source)
{
    const auto* s = dynamic_cast<const TDropDownItem*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    FImageIndex = s->FImageIndex;
    FText->Assign(s->FText.get());
}

int TDropDownItems::IndexInColumn(int Column, const std::string& Value) const
{
    std::string text;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->TextAt(Column, text) && text == Value) return i;
    return -1;
}

} // namespace controls
