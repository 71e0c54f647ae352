// The header and footer strips of a drop-down's popup: their settings, which
// the drop-down keeps, and the panels the popup builds from them when it opens.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/dropdown/DropDownButtons.h"
#include "controls/dropdown/DropDownDrawing.h"
#include "controls/dropdown/PanelAppearance.h"
#include "platform/classes/ComponentRef.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/ui/CustomControl.h"

namespace controls {

class TQuillCustomDropDown;

using TDrawBackGroundEvent = std::function<void(TObject* Sender, TCanvas& Canvas, const TRect& Rect)>;
using TGetTextEvent = std::function<void(TObject* Sender, std::string& Text)>;

// One strip of the popup. It keeps a copy of the drop-down's strip settings,
// taken when the popup opens, and builds its buttons from the drop-down's own
// collection. The header draws its border line at the bottom, the footer at
// the top (and the grip in its bottom right corner).
class TDropDownPanel : public TCustomControl {
    VISTRA_CLASS(TDropDownPanel, TCustomControl)

    bool IsFooter() const noexcept { return FFooter; }
    // The strip's own copy of the settings.
    virtual const TPanelAppearance& Appearance() const = 0;
    // Records the drop-down, takes its image list and copies its strip
    // settings (null: none of them).
    virtual void SetDropDown(TQuillCustomDropDown* DropDown);
    TQuillCustomDropDown* QuillDropDown() const noexcept { return FDropDown; }
    // Pictures for the image index and the caption's "IDX:" images.
    const TImageList* Images() const noexcept { return FImages; }
    void SetImages(const TImageList* Value);
    // Whether the footer shows its size grip now.
    virtual bool ShowsGrip() const { return false; }
    // Builds the buttons anew, when a drop-down is recorded.
    void UpdateButtons();
    // The buttons in collection order (TQuillButton*), owned by the panel.
    const TDbgList& ButtonList() const noexcept { return FButtonList; }
    TQuillButton* ButtonAt(int Index) const { return static_cast<TQuillButton*>(FButtonList.GetItemsEx(Index)); }

    TDrawBackGroundEvent OnDrawBackGround;
    TGetTextEvent OnGetText;

    // The zone at the footer's bottom right where a press starts resizing.
    static constexpr int GripZoneWidth = 12;
    static constexpr int GripZoneHeight = 15;

protected:
    TDropDownPanel(TComponent* AOwner, bool Footer);
    ~TDropDownPanel() override;

    // The drop-down's settings of this strip, whose buttons the panel shows.
    virtual const TPanelAppearance& DropDownAppearance() const = 0;
    virtual void CreateButtons();
    // Frees every button, the last first.
    virtual void ClearButtons();
    virtual void ArrangeButtons();
    // Brings the existing buttons up to the collection without making them again.
    virtual void RefreshButtons();
    // The panel's own settings changed: it takes their visibility and height.
    void AppearanceChanged();

    void Paint() override;
    void BoundsChanged() override;
    void HandleNotification(TComponent* AComponent, TOperation Operation) override;

private:
    void PaintBorder(TCanvas& Canvas, TRect R, const TPanelAppearance& A);
    void PaintGrip(TCanvas& Canvas, TRect R, const TPanelAppearance& A);
    TRect ButtonArea() const;

    TQuillCustomDropDown* FDropDown = nullptr;
    classes::TComponentRef<const TImageList> FImages;
    bool FFooter;
    TDbgList FButtonList;
};

class TQuillHeader final : public TDropDownPanel {
    VISTRA_CLASS(TQuillHeader, TDropDownPanel)

    explicit TQuillHeader(TComponent* AOwner);

    const THeaderAppearance& Appearance() const override { return FAppearance; }
    // Copies the settings in.
    void SetAppearance(const THeaderAppearance& Value) { FAppearance.Assign(Value); }
    void SetDropDown(TQuillCustomDropDown* DropDown) override;
    // The drop-down's header buttons; null without a drop-down.
    THeaderButtons* Buttons() const;

protected:
    const TPanelAppearance& DropDownAppearance() const override;

private:
    THeaderAppearance FAppearance;
};

// The footer also resizes the popup: a press in its bottom right corner,
// where the grip is, and a drag move the popup's bottom right corner.
class TQuillFooter final : public TDropDownPanel {
    VISTRA_CLASS(TQuillFooter, TDropDownPanel)

    explicit TQuillFooter(TComponent* AOwner);

    const TFooterAppearance& Appearance() const override { return FAppearance; }
    void SetAppearance(const TFooterAppearance& Value) { FAppearance.Assign(Value); }
    void SetDropDown(TQuillCustomDropDown* DropDown) override;
    // The drop-down's footer buttons; null without a drop-down.
    TFooterButtons* Buttons() const;
    bool ShowsGrip() const override;

protected:
    const TPanelAppearance& DropDownAppearance() const override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseEnter(TMessage& Message) override;
    void HandleMouseLeave(TMessage& Message) override;

private:
    bool InGrip(int X, int Y) const;

    TFooterAppearance FAppearance;
    // The cursor the footer had when the pointer came in, shown again outside the grip.
    TCursor FOldCursor = crDefault;
    // Where a resize by the grip started: the screen point and the popup's size.
    bool FSizing = false;
    TPoint FSizeStart;
    TSize FStartSize;
};

} // namespace controls
