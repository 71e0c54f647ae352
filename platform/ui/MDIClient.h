// Multiple-document windows: the client area of an MDI frame form, in which
// the application's MDI child forms live as framed windows of their own.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Backend.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Forms.h"

class TScrollBar;

namespace ui {

class TMDIChildWindow;

// The client window of an MDI frame: fills the frame's client area, paints
// its children's frames and images front to back, routes the mouse to the
// child under it and keeps one child active. Each child's caption carries the
// buttons that minimise it (to a caption bar along the client's bottom edge),
// maximise it (to the whole client area) or restore it, and close it; the
// border of a sizeable child resizes it, its corners in both directions.
// When a child reaches out of the client area, scroll bars appear along its
// right and bottom edges; scrolling moves the children.
//
// Messages: WM_MDIACTIVATE (WParam: the child form's handle) activates that
// child and answers 0; WM_MDIGETACTIVE answers the active child's handle;
// WM_MDIREFRESHMENU is sent through WindowProc whenever the children change
// and answers 0 unless someone watching the client handles it.
class TMDIClient final : public TCustomControl {
    VISTRA_CLASS(TMDIClient, TCustomControl)

    explicit TMDIClient(TCustomForm& Frame);
    ~TMDIClient() override;

    TCustomForm& Frame() const noexcept { return FFrame; }
    // The child forms, oldest first.
    int ChildCount() const;
    TCustomForm* Child(int Index) const;
    TCustomForm* ActiveChild() const;

    // The host window of a child form (used by the form's host).
    std::unique_ptr<TNativeWindow> CreateChildWindow(const TNativeWindowParams& Params, TNativeWindowEvents& Events,
                                                     TCustomForm& Child);
    // Makes Child the active one and brings it to the front; when the child
    // it replaces was maximised, Child takes that state over.
    void ActivateChild(TCustomForm* Child);
    // Minimises, maximises or restores a child, as its caption buttons do;
    // the child's WindowState follows.
    void SetChildState(TCustomForm& Child, TWindowState State);
    // Asks for the window list to be rebuilt (WM_MDIREFRESHMENU).
    void RefreshMenu();
    // The workspace's window keys, as a desktop's document windows take them:
    // Ctrl+F4 closes the active child, Ctrl+F6 and Ctrl+Tab bring the next
    // one to the front (with Shift the previous one). True when Key was one.
    bool WindowKey(unsigned short Key, TShiftState Shift);

    // Used by the child windows.
    void ChildChanged(TMDIChildWindow& Window);
    void ChildGone(TMDIChildWindow& Window);

    // A maximised active child shows its caption buttons at the right end of
    // the frame's menu bar (Bar, in the bar's coordinates), its own caption
    // lying out of sight above the client area.
    void PaintBarButtons(TCanvas& Canvas, const TRect& Bar);
    // The mouse on the frame's menu bar: true when Msg went to those buttons.
    bool BarButtonMouse(unsigned Msg, const TRect& Bar, TPoint P);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Shows, hides and sets the scroll bars for where the children are now.
    void UpdateScrollBars();

protected:
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void HandleMouseMove(TShiftState Shift, int X, int Y) override;
    void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    enum TCaptionButton { cbNone, cbMinimize, cbMaximize, cbClose };
    // The edges of a child's frame that a press at a point takes hold of.
    enum TFrameEdge { feLeft = 1, feTop = 2, feRight = 4, feBottom = 8 };
    static int SizingEdgesAt(const TMDIChildWindow& Window, TPoint P);
    static TCursor SizingCursor(int Edges);
    void ResizeHeld(TPoint P);
    static TCaptionButton CaptionButtonAt(const TRect& Strip, TPoint P);
    void PressCaptionButton(TMDIChildWindow& Window, TCaptionButton Button);
    static void PaintCaptionButtons(TCanvas& Canvas, const TRect& Strip, TWindowState State, TCaptionButton Down);
    TMDIChildWindow* MaximizedActive() const;
    void FitMaximized(TCustomForm& Child);
    // Puts a child in State without changing which child is active.
    void ApplyState(TMDIChildWindow& Window, TWindowState State);
    void ActivateTopmostOpen(TMDIChildWindow* Except);
    void ScrollChildren(int DX, int DY);
    TMDIChildWindow* WindowAt(TPoint P) const;
    TMDIChildWindow* WindowOf(const TCustomForm* Child) const;
    void Forward(unsigned Msg, TMDIChildWindow& Window, TPoint P, TShiftState Shift);

    TCustomForm& FFrame;
    // Back to front: the last is on top.
    std::vector<TMDIChildWindow*> FWindows;
    TMDIChildWindow* FActive = nullptr;
    TMDIChildWindow* FPressed = nullptr;  // gets the mouse until the button is up
    TCaptionButton FPressedButton = cbNone;  // held down on FPressed's caption
    TCaptionButton FBarPressed = cbNone;     // held down on the frame's menu bar
    bool FDragging = false;               // moving a child by its caption
    TPoint FDragStart;
    TPoint FDragOrigin;
    int FSizingEdges = 0;  // resizing FPressed by these edges (TFrameEdge bits)
    TRect FSizingOrigin;   // FPressed's bounds when the resizing began
    TScrollBar* FHorzBar = nullptr;
    TScrollBar* FVertBar = nullptr;
    bool FSettingBars = false;  // the bars' changes are this client's own, not the user's
};

// The MDI frame of a child form, or null when the application has none.
TCustomForm* MDIFrameFor(const TCustomForm& Child);

} // namespace ui
