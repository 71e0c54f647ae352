// A form's window on GTK.
#pragma once

#include <memory>

#include "platform/ui/Backend.h"
#include "platform/ui/LayeredHost.h"

namespace backend::gtk {

class TGtkWindow final : public ui::TNativeWindow, public ui::TLayeredHost {
public:
    TGtkWindow(const ui::TNativeWindowParams& params, ui::TNativeWindowEvents& events);
    ~TGtkWindow() override;

    void SetCaption(const std::string& caption) override;
    void SetBounds(const TRect& bounds) override;
    void SetMinSize(int width, int height) override;
    void Show(bool activate) override;
    void Hide() override;
    void Activate() override;
    void Present(const TBitmap& image, const TRect& dirty) override;
    void SetCursor(ui::TNativeCursor cursor) override;
    void SetMouseCapture(bool capture) override;
    void SetModal(bool modal) override;
    void SetDialogOwner(ui::TNativeWindow* owner) override;
    // nativeView is a GtkWidget*.
    std::unique_ptr<ui::TNativeChildView> EmbedNativeView(void* nativeView) override;
    void SetShape(const std::optional<TRect>& shape) override;
    // A constant opacity shows where a compositing manager runs; a colour key
    // and a picture's transparent pixels shape the window (drawn and hit).
    void SetLayered(const ui::TLayeredAttributes& attributes) override;
    // The picture's alpha shows where a compositing manager runs; the window
    // takes an alpha visual for it.
    void ShowLayeredPicture(const TBitmap* Picture) override;
    void SetMouseTransparent(bool Value) override;
    int RunDrag(ui::TDragOffer& offer, int allowedEffects) override;
    // Keys typed into the window go through the desktop's input method while asked.
    void SetInputMethod(const ui::TInputMethodRequest& request) override;

    // The GtkWindow* (tests send it events and read its pixels).
    void* Widget() const noexcept;

    struct TImpl;

private:
    void UpdateChildViews();
    [[nodiscard]] bool WaitsForTheWindowManager() const;

    std::unique_ptr<TImpl> FImpl;
};

} // namespace backend::gtk
