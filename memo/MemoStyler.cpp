// Stylers and their element styles, char styles and region definitions.
#include "memo/MemoStyler.h"

#include "memo/QuillMemo.h"
#include "platform/rtl/Strings.h"

// Holds the styles and region definitions a styler offers to a memo, and tracks the stylers
// themselves in a list. Element styles copy assigned values and report through ItemChanged. Their
// collection carries two shared facts: FOwner, the memo whose background new items take, and
// FModified, which decides in Loaded whether the items are kept. The styler list is fed by
// component notifications.
void TCharStyle::Assign(const TPersistent* Source)
{
    if (auto* other = dynamic_cast<const TCharStyle*>(Source)) {
        TextColor = other->TextColor;
        BkColor = other->BkColor;
        Style = other->Style;
    }
}

TElementStyle::TElementStyle(TCollection* Collection)
    : TCollectionItem(Collection), FKeyWords(std::make_unique<TStringList>()), FFont(std::make_unique<TFont>())
{
    FFont->SetName("Courier New");
    FFont->SetSize(8);
    FFont->SetColor(clBlack);
    auto* styles = dynamic_cast<TElementStyles*>(Collection);
    // FOwner is the memo that a source's AttachMemo has set. With no memo, or in a collection of
    // another type, the background is white.
    FBGColor = styles && styles->FOwner ? styles->FOwner->BkColor() : clWhite;
}

TElementStyle::~TElementStyle()
{
    // Removing an item counts as a change to the collection, which Loaded takes into account.
    if (auto* styles = dynamic_cast<TElementStyles*>(Collection())) styles->FModified = true;
}

void TElementStyle::SetKeyWords(const TStrings& Value)
{
    FKeyWords->Assign(&Value);
    ItemChanged();
}

void TElementStyle::SetFont(const TFont& Value)
{
    FFont->Assign(&Value);
    ItemChanged();
}

// The comparison guards only the store; ItemChanged runs for an equal value too. The setters below
// work the same way.
void TElementStyle::SetBGColor(TColor Value)
{
    if (FBGColor != Value) FBGColor = Value;
    ItemChanged();
}

void TElementStyle::SetStyleType(TStyleType Value)
{
    if (FStyleType != Value) FStyleType = Value;
    ItemChanged();
}

void TElementStyle::SetBracketStart(char32_t Value)
{
    if (FBracketStart != Value) FBracketStart = Value;
    ItemChanged();
}

void TElementStyle::SetBracketEnd(char32_t Value)
{
    if (FBracketEnd != Value) FBracketEnd = Value;
    ItemChanged();
}

void TElementStyle::SetSymbols(const std::u32string& Value)
{
    if (FSymbols != Value) FSymbols = Value;
    ItemChanged();
}

std::string TElementStyle::GetDisplayName() const { return FInfo.empty() ? TCollectionItem::DisplayName() : FInfo; }

// Goes through the setters, so keywords and font are copied into this item's own objects and
// ItemChanged runs for each of the seven properties. A source of another type is ignored.
void TElementStyle::Assign(const TPersistent* Source)
{
    auto* other = dynamic_cast<const TElementStyle*>(Source);
    if (!other) return;
    SetKeyWords(other->KeyWords());
    SetFont(other->Font());
    SetBGColor(other->BGColor());
    SetStyleType(other->StyleType());
    SetBracketStart(other->BracketStart());
    SetBracketEnd(other->BracketEnd());
    SetSymbols(other->Symbols());
    FInfo = other->Info();
}

TElementStyles::TElementStyles(TPersistent* AOwner) : TOwnedCollection(AOwner, ItemClassOf<TElementStyle>()) {}

// The items must go while this is still a TElementStyles: their destructors cast the collection to
// that type and write FModified, which is gone by the time the base destructor runs.
TElementStyles::~TElementStyles() { DestroyItems(); }

bool TElementStyles::IsWordBoundary(char32_t ch) const
{
    for (int i = 0; i < Count(); ++i) {
        const TElementStyle* item = Items(i);
        // Symbols and brackets count only in items of the matching type; a character in the
        // Symbols of, say, a bracket item is no boundary.
        if (item->StyleType() == stSymbol && item->Symbols().find(ch) != std::u32string::npos) return true;
        if (item->StyleType() == stBracket && (item->BracketEnd() == ch || item->BracketStart() == ch)) return true;
    }
    return false;
}

// The three texts are trimmed on the way in, so Assign can copy the fields directly.
void TRegionDefinition::SetIdentifier(const std::string& Value) { FIdentifier = Trim(Value); }
void TRegionDefinition::SetRegionStart(const std::string& Value) { FRegionStart = Trim(Value); }
void TRegionDefinition::SetRegionEnd(const std::string& Value) { FRegionEnd = Trim(Value); }

void TRegionDefinition::Assign(const TPersistent* Source)
{
    auto* other = dynamic_cast<const TRegionDefinition*>(Source);
    if (!other) {
        // Unlike the other Assign methods here, a foreign source is left to the base class.
        TCollectionItem::Assign(Source);
        return;
    }
    FRegionType = other->FRegionType;
    FRegionEnd = other->FRegionEnd;
    FIdentifier = other->FIdentifier;
    FRegionStart = other->FRegionStart;
}

TRegionDefinitions::TRegionDefinitions(TPersistent* Component)
    : TCollection(ItemClassOf<TRegionDefinition>()), FComponent(Component)
{
}

// The styler passes itself as owner of the collection. This is not TElementStyles::FOwner, which
// refers to a memo and is set on binding.
TQuillCustomMemoStyler::TQuillCustomMemoStyler(TComponent* AOwner)
    : TComponent(AOwner),
      FAllStyles(std::make_unique<TElementStyles>(this)),
      FCommentStyle(std::make_unique<TCharStyle>(clSilver, clWhite, TFontStyles{fsItalic})),
      FNumberStyle(std::make_unique<TCharStyle>(clNavy, clWhite, TFontStyles{fsBold})),
      FlistAuto(std::make_unique<TStringList>()),
      FRegionDefinitions(std::make_unique<TRegionDefinitions>(this))
{
}

TQuillCustomMemoStyler::~TQuillCustomMemoStyler() = default;

void TQuillCustomMemoStyler::SetCharStyle(int Index, const TCharStyle& Value)
{
    // Copies the values into the existing style object; an index other than 1 or 2 changes
    // nothing.
    if (Index == 1) FCommentStyle->Assign(&Value);
    else if (Index == 2) FNumberStyle->Assign(&Value);
}

void TQuillCustomMemoStyler::DrawKeyword(TCanvas&, const std::string&, TRect&) {}

void TQuillCustomMemoStyler::Loaded()
{
    TComponent::Loaded();
    // If FModified is still unset when loading ends, the list is emptied. Any items destroyed by
    // this set the flag in their destructors.
    if (!FAllStyles->FModified) FAllStyles->Clear();
}

void TQuillCustomMemoStyler::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    // New element styles read their background through FOwner, so it must not outlast the memo.
    if (Operation == opRemove && AComponent == FAllStyles->FOwner) FAllStyles->FOwner = nullptr;
    TComponent::HandleNotification(AComponent, Operation);
}

bool TQuillStylerList::IsListedStyler(const TComponent* AComponent)
{
    // Compares the direct parent class only: a class two levels below TQuillCustomMemoStyler is
    // not listed, nor is that class itself. Null gives false.
    return AComponent && AComponent->ClassParent() == TQuillCustomMemoStyler::StaticClass();
}

void TQuillStylerList::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    if (IsListedStyler(AComponent)) {
        // The IndexOf test keeps a styler announced twice from being listed twice.
        if (Operation == opInsert && FStylerList.IndexOf(AComponent) < 0) FStylerList.Add(AComponent);
        if (Operation == opRemove) FStylerList.Remove(AComponent);
    }
    TComponent::HandleNotification(AComponent, Operation);
}
