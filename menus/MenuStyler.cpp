// The menu styler: the complete look of a styled menu, one object per region.
#include "menus/MenuStyler.h"

#include "menus/ButtonAppearance.h"
#include "menus/MenuAppearance.h"
#include "menus/MenuBackground.h"
#include "menus/MenuFonts.h"
#include "menus/MenuGlyphs.h"
#include "menus/MenuSideBar.h"
#include "menus/QuillMenuInterface.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/Menus.h"

// Owns one look object for each region of a styled menu and ties them to a single menu. The
// constructor makes the parts, and SetMenu later hands them the menu and registers for its
// removal. Most setters copy the given value into the existing part, so the caller keeps its
// object and pointers to the part stay valid, and then refresh the menu. Fonts, anti-aliasing and
// the side bar ask for a rebuild, while the other regions ask for a plain refresh.
TCustomQuillMenuStyler::TCustomQuillMenuStyler(TComponent* AOwner)
    : TComponent(AOwner)
{
    FSideBar = std::make_unique<TSideBar>(FMenu);
    FBackground = std::make_unique<TBackground>(FMenu);
    FIconBar = std::make_unique<TIconBar>(FMenu);
    FSelectedItem = std::make_unique<TSelectedItem>(FMenu);
    FRootItem = std::make_unique<TRootItem>(FMenu);
    FGlyphs = std::make_unique<TMenuGlyphs>(FMenu);
    FSeparator = std::make_unique<TSeparator>(FMenu);
    FFont = std::make_unique<TFont>();
    FFont->Assign(&menus::SystemMenuFont());
    FBackgroundBitmap = std::make_unique<TBitmap>();
    FNotesFont = menus::NewNotesFont(clGray);
    FButtonAppearance = std::make_unique<TButtonAppearance>();
}

TCustomQuillMenuStyler::~TCustomQuillMenuStyler() = default;

// Moves the styler to another menu, or to none when Value is null. A part left out here would go
// on pointing at the old menu.
void TCustomQuillMenuStyler::SetMenu(TMenu* Value)
{
    // Leaves the old menu's notification list only on a real change, so setting the same menu
    // again does not unregister it.
    if (FMenu && FMenu != Value) FMenu->RemoveFreeNotification(this);
    FMenu = Value;
    if (Value) Value->FreeNotification(this);
    FBackground->SetMenu(Value);
    FIconBar->SetMenu(Value);
    FSelectedItem->SetMenu(Value);
    FRootItem->SetMenu(Value);
    FGlyphs->SetMenu(Value);
    FSideBar->SetMenu(Value);
    FSeparator->SetMenu(Value);
    // Runs last, when the styler and its parts already agree on the new menu.
    Refresh(false);
}

void TCustomQuillMenuStyler::HandleNotification(TComponent* AComponent, TOperation Operation)
{
    TComponent::HandleNotification(AComponent, Operation);
    // A menu being destroyed announces its removal, and clearing it here keeps the styler and its
    // parts from holding a dangling pointer.
    if (Operation == opRemove && AComponent == FMenu) SetMenu(nullptr);
}

// Const because it changes the menu's display and none of the styler's own fields.
void TCustomQuillMenuStyler::Refresh(bool Rebuild) const
{
    menus::RefreshOwnerMenu(FMenu, Rebuild);
}

void TCustomQuillMenuStyler::SetAntiAlias(TAntiAlias Value)
{
    FAntiAlias = Value;
    Refresh(true);
}

void TCustomQuillMenuStyler::SetBackground(const TBackground* Value)
{
    FBackground->Assign(Value);
    Refresh(false);
}

void TCustomQuillMenuStyler::SetIconBar(const TIconBar* Value)
{
    FIconBar->Assign(Value);
    Refresh(false);
}

void TCustomQuillMenuStyler::SetSelectedItem(const TSelectedItem* Value)
{
    FSelectedItem->Assign(Value);
    Refresh(false);
}

void TCustomQuillMenuStyler::SetRootItem(const TRootItem* Value)
{
    FRootItem->Assign(Value);
    Refresh(false);
}

void TCustomQuillMenuStyler::SetGlyphs(const TMenuGlyphs* Value)
{
    FGlyphs->Assign(Value);
    Refresh(false);
}

void TCustomQuillMenuStyler::SetSideBar(const TSideBar* Value)
{
    FSideBar->Assign(Value);
    Refresh(true);
}

void TCustomQuillMenuStyler::SetSeparator(const TSeparator* Value)
{
    FSeparator->Assign(Value);
    Refresh(false);
}

void TCustomQuillMenuStyler::SetFont(const TFont* Value)
{
    FFont->Assign(Value);
    Refresh(true);
}

void TCustomQuillMenuStyler::SetNotesFont(const TFont* Value)
{
    FNotesFont->Assign(Value);
    Refresh(true);
}

void TCustomQuillMenuStyler::SetUseSystemFont(bool Value)
{
    FUseSystemFont = Value;
    Refresh(true);
}

// Copies the look without refreshing the menu, unlike the setters above.
void TCustomQuillMenuStyler::SetButtonAppearance(const TButtonAppearance* Value)
{
    FButtonAppearance->Assign(Value);
}
