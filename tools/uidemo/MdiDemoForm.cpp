// TMdiDemoForm: the frame, its menus and its document windows.
#include "tools/uidemo/MdiDemoForm.h"

#include "menus/QuillMenuBar.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/EditControls.h"
#include "platform/ui/Menus.h"

#include <string>

namespace {
// Builds a multiple-document frame entirely in code. The constructor makes the menu first, then
// BindFileActions turns two of its items into actions by copying their captions and shortcuts, so
// the items must be complete by then. The New window action calls NewDocument, which numbers its
// windows from FDocuments. The frame's title is shared state: each document's handlers rewrite it
// on activation and on closing.
TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const std::string& caption)
{
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

const std::string FrameCaption = "Corvanta Vistra - MDI";

// Both pictures fill their background with this colour and hand the same value to AddMasked, so no
// visible part of a picture may use it.
constexpr TColor Clear = 0xFF00FF;

// The pictures of the frame's actions: a new page and a door to leave by.
void AddActionPictures(TImageList& Images)
{
    TBitmap page(16, 16);
    TCanvas& p = *page.Canvas();
    p.Brush()->SetColor(Clear);
    p.FillRect(Rect(0, 0, 16, 16));
    p.Brush()->SetColor(clWhite);
    p.Pen()->SetColor(0x804000);
    p.Rectangle(3, 1, 13, 15);
    p.Brush()->SetColor(0x00C000);
    p.Pen()->SetColor(0x006000);
    p.Ellipse(8, 8, 15, 15);
    Images.AddMasked(&page, Clear);
    TBitmap door(16, 16);
    TCanvas& d = *door.Canvas();
    d.Brush()->SetColor(Clear);
    d.FillRect(Rect(0, 0, 16, 16));
    d.Brush()->SetColor(0x2050B0);
    d.Pen()->SetColor(0x103060);
    d.Rectangle(4, 1, 12, 15);
    d.Brush()->SetColor(0x00D0FF);
    d.Pen()->SetColor(0x00D0FF);
    d.Rectangle(9, 7, 11, 9);
    // The order of the AddMasked calls gives the picture numbers: the page is 0 and the door 1, as
    // BindFileActions passes them.
    Images.AddMasked(&door, Clear);
}
} // namespace

TMdiDemoForm::TMdiDemoForm(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption(FrameCaption);
    SetBounds(40, 40, 640, 480);
    SetFormStyle(fsMDIForm);

    MainMenu1 = new TQuillMainMenu(this);
    TMenuItem* file = AddItem(this, MainMenu1->Items(), "&File");
    NewWindow1 = AddItem(this, file, "&New window");
    NewWindow1->SetShortCut(ShortCut('N', TShiftState{ssCtrl}));
    AddItem(this, file, "-");
    Exit1 = AddItem(this, file, "E&xit");
    Window1 = AddItem(this, MainMenu1->Items(), "&Window");
    SetMenu(MainMenu1);
    SetWindowMenu(Window1);
    MainMenu1->UpdateItems();

    BindFileActions();
}

void TMdiDemoForm::BindFileActions()
{
    ImageList1 = new TImageList(this, 16, 16);
    AddActionPictures(*ImageList1);
    ActionList1 = new TActionList(this);
    ActionList1->SetImages(ImageList1);
    // Takes caption and shortcut from the menu item before attaching the action to it, so both are
    // written just once, in the constructor.
    auto bind = [this](TMenuItem* item, int picture, TNotifyEvent run) {
        auto* action = new TAction(this);
        action->SetCaption(item->Caption());
        action->SetShortCut(item->ShortCut());
        action->SetImageIndex(picture);
        action->OnExecute = std::move(run);
        action->SetActionList(ActionList1);
        item->SetAction(action);
    };
    bind(NewWindow1, 0, [this](TObject*) { NewDocument(); });
    bind(Exit1, 1, [this](TObject*) { Close(); });
}

TCustomForm* TMdiDemoForm::NewDocument()
{
    auto* child = new TForm(this);
    child->SetFormStyle(fsMDIChild);
    // The counter does not go down when a document closes, so numbers are not reused: closing
    // Document 2 and opening another gives Document 3.
    const std::string caption = "Document " + std::to_string(++FDocuments);
    child->SetCaption(caption);
    // Cascades the windows in steps of 24 and starts over after eight: document 1 gets 0, document
    // 8 gets 168, document 9 gets 0 again.
    const int step = 24 * ((FDocuments - 1) % 8);
    child->SetBounds(10 + step, 10 + step, 300, 200);
    // The document owns its memo, so the memo goes when the document is freed on closing.
    auto* memo = new TMemo(child);
    memo->SetParent(child);
    memo->SetAlign(alClient);
    memo->Lines().Add(caption);
    // The frame's title names the document in front.
    child->OnActivate = [this, caption](TObject*) { SetCaption(FrameCaption + " - [" + caption + "]"); };
    // Closing a document ends it: it leaves the Window menu, and the title names
    // the document that comes to the front, if any.
    child->OnClose = [this](TObject*, TCloseAction& Action) {
        Action = caFree;
        SetCaption(FrameCaption);
    };
    child->Show();
    return child;
}
