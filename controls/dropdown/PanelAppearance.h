// What the header and footer strips of a drop-down's popup look like: the
// settings a drop-down (or a grid, for its drop-down editors) keeps and each
// popup copies when it opens.
#pragma once

#include <memory>
#include <string>

#include "controls/dropdown/DropDownButtons.h"
#include "controls/dropdown/DropDownDrawing.h"
#include "controls/dropdown/DropDownStripButtons.h"
#include "platform/graphics/GraphicsObjects.h"

namespace controls {

// What a strip looks like. Only Visible notifies; the other settings take
// effect when the popup next opens.
class TPanelAppearance {
public:
    TPanelAppearance();
    virtual ~TPanelAppearance() = default;
    TPanelAppearance(const TPanelAppearance&) = delete;
    TPanelAppearance& operator=(const TPanelAppearance&) = delete;

    bool Visible() const noexcept { return FVisible; }
    void SetVisible(bool Value);
    int Height = 22;
    int BorderWidth = 1;
    std::string Caption;
    TColor Color = clSilver;
    TColor ColorTo = clWhite;
    TColor BorderColor = clBlack;
    TGradientDirection GradientDirection = gdVertical;
    // The picture of the drop-down's image list shown before the caption; -1 none.
    int ImageIndex = -1;
    // The strip's buttons, laid out from the right edge leftwards (baRight,
    // the first rightmost) or from the left edge rightwards.
    virtual int ButtonCount() const = 0;
    virtual const THeaderButton& ButtonItem(int Index) const = 0;
    TButtonAlignment ButtonAlignment = baRight;
    TFont& Font() const noexcept { return *FFont; }
    // Copies only the colours, the font and the gradient's direction.
    void AssignColors(const TPanelAppearance& Source);
    TNotifyEvent OnChange;
    // Raised by every change of the button collection.
    TNotifyEvent OnButtonsChanged;

protected:
    void AssignPanel(const TPanelAppearance& Source);

private:
    bool FVisible = true;
    std::unique_ptr<TFont> FFont;
};

class THeaderAppearance final : public TPanelAppearance {
public:
    THeaderAppearance();
    void Assign(const THeaderAppearance& Source);
    THeaderButtons& Buttons() const noexcept { return *FButtons; }
    void SetButtons(const THeaderButtons& Value) { FButtons->Assign(&Value); }
    int ButtonCount() const override { return FButtons->Count(); }
    const THeaderButton& ButtonItem(int Index) const override { return *FButtons->Items(Index); }

private:
    std::unique_ptr<THeaderButtons> FButtons;
};

class TFooterAppearance final : public TPanelAppearance {
public:
    TFooterAppearance();
    // The footer shows a size grip when the popup may be resized.
    bool SizeGrip = true;
    void Assign(const TFooterAppearance& Source);
    TFooterButtons& Buttons() const noexcept { return *FButtons; }
    void SetButtons(const TFooterButtons& Value) { FButtons->Assign(&Value); }
    int ButtonCount() const override { return FButtons->Count(); }
    const THeaderButton& ButtonItem(int Index) const override { return *FButtons->Items(Index); }

private:
    std::unique_ptr<TFooterButtons> FButtons;
};

} // namespace controls
