// Function libraries, their binder, the grid binder and the numeric argument list.
#include "grid/base/BaseGrid.h"
#include "platform/classes/Lists.h"
#include "platform/rtl/Strings.h"
#include "spreadsheet/QuillPars.h"

double TParamList::GetItem(int Index) const
{
    // Valid indexes run from 0 to Count() - 1, so an empty list throws for every index. The
    // negative test has to precede the cast below, which would turn -1 into a huge size_t.
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<size_t>(Index)].FValue;
}

void TParamList::SetItem(int Index, double Value)
{
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    FItems[static_cast<size_t>(Index)].FValue = Value;
}

bool TMathLib::HandlesConstant(const std::string&)
{
    return false;
}

double TMathLib::GetConstant(const std::string&)
{
    return 0;
}

bool TMathLib::HandlesFunction(const std::string&)
{
    return false;
}

bool TMathLib::HandlesStrFunction(const std::string&)
{
    return false;
}

// Computes nothing but still clears ErrType, so a code left from an earlier call doesn't read as a
// failure of this one. The last argument keeps the caller's value.
double TMathLib::CalcFunction(const std::string&, TParamList&, int& ErrType, int&)
{
    ErrType = 0;
    return 0;
}

std::string TMathLib::CalcStrFunction(const std::string&, TStringList&, int& ErrType, int&)
{
    ErrType = 0;
    return {};
}

std::string TMathLib::GetEditHint(const std::string&, int)
{
    return {};
}

std::string TMathLib::GetErrorMessage(int) const
{
    return "No error";
}

void TLibBinderItem::Assign(const TPersistent* Source)
{
    // Only the pointer is copied, so both items then refer to the same library. A source of
    // another type, or null, fails the cast and is left to the base class.
    if (auto* item = dynamic_cast<const TLibBinderItem*>(Source)) {
        FMathLib = item->FMathLib;
        return;
    }
    TCollectionItem::Assign(Source);
}

TLibBinderItems::TLibBinderItems(TLibBinder* AOwner)
    : TCollection(ItemClassOf<TLibBinderItem>()), FOwner(AOwner)
{
}

TPersistent* TLibBinderItems::GetOwner() const
{
    return FOwner;
}

TLibBinder::TLibBinder(TComponent* AOwner)
    : TComponent(AOwner), FLibs(std::make_unique<TLibBinderItems>(this))
{
}

TLibBinder::~TLibBinder() = default;

void TLibBinder::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    // Runs from the last item down because freeing one shifts those after it: going up, the second
    // of two neighbours bound to the same library would be skipped.
    if (Operation == opRemove && FLibs)
        for (int k = FLibs->Count() - 1; k >= 0; --k)
            if (FLibs->GetItem(k)->MathLib() == AComponent) FLibs->GetItem(k)->Free();
    TComponent::HandleNotification(AComponent, Operation);
}

void TGridBinderItem::Assign(const TPersistent* Source)
{
    if (auto* item = dynamic_cast<const TGridBinderItem*>(Source)) {
        FGrid = item->FGrid;
        FName = item->FName;
        NamesChanged();
        return;
    }
    TCollectionItem::Assign(Source);
}

void TGridBinderItem::SetGrid(TBaseGrid* Value) noexcept
{
    // The name index stores grid pointers, not items, so a new grid makes it as stale as a new
    // name does.
    FGrid = Value;
    NamesChanged();
}

void TGridBinderItem::SetName(const std::string& Value)
{
    FName = Value;
    NamesChanged();
}

void TGridBinderItem::NamesChanged() noexcept
{
    // Only drops the flag; the next lookup rebuilds, so several changes in a row cost one rebuild.
    // An item outside such a collection has no index to mark.
    if (auto* items = dynamic_cast<TGridBinderItems*>(Collection())) items->FIndexed = false;
}

TGridBinderItems::TGridBinderItems(TGridBinder* AOwner)
    : TCollection(ItemClassOf<TGridBinderItem>()), FOwner(AOwner)
{
}

TPersistent* TGridBinderItems::GetOwner() const
{
    return FOwner;
}

void TGridBinderItems::Update(TCollectionItem* Item)
{
    FIndexed = false;
    TCollection::Update(Item);
}

void TGridBinderItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    FIndexed = false;
    TCollection::Notify(Item, Action);
}

namespace {

std::string Spaceless(std::string Text)
{
    std::erase(Text, ' ');
    return Text;
}

} // namespace

void TGridBinderItems::Index() const
{
    FByName.clear();
    FBySpacelessName.clear();
    for (int k = 0; k < Count(); ++k) {
        const std::string name = UpperCase(GetItem(k)->Name());
        // try_emplace keeps the first entry: of "Data" and "DATA", which share a key, the item
        // with the lower index answers.
        FByName.try_emplace(name, GetItem(k)->Grid());
        FBySpacelessName.try_emplace(Spaceless(name), GetItem(k)->Grid());
    }
    // Set last, so that an exception while filling leaves the index marked stale and the next
    // lookup starts over.
    FIndexed = true;
}

TBaseGrid* TGridBinderItems::GetGridByName(std::string_view Name) const
{
    if (!FIndexed) Index();
    const std::string name = UpperCase(Name);
    // The exact name goes first: with "Q1 data" at 0 and "Q1data" at 1, "Q1data" must give the
    // second, though the spaceless map holds the first.
    if (const auto found = FByName.find(name); found != FByName.end()) return found->second;
    // A formula drops the spaces of a name it writes bare (Q1 data!A1 names "Q1data"): a
    // grid whose name holds spaces is found by its name without them.
    const auto found = FBySpacelessName.find(Spaceless(name));
    // Null means an unknown name or an item that has no grid set.
    return found == FBySpacelessName.end() ? nullptr : found->second;
}

TGridBinder::TGridBinder(TComponent* AOwner)
    : TComponent(AOwner), FGrids(std::make_unique<TGridBinderItems>(this))
{
}

TGridBinder::~TGridBinder() = default;

void TGridBinder::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    // While the binder itself is being destroyed its items are left alone, as they go with FGrids.
    if (Operation == opRemove && FGrids && !ComponentState().Contains(csDestroying))
        for (int k = FGrids->Count() - 1; k >= 0; --k)
            if (FGrids->GetItem(k)->Grid() == AComponent) FGrids->GetItem(k)->Free();
    TComponent::HandleNotification(AComponent, Operation);
}
