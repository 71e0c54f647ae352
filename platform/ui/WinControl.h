// A control with a window handle: it holds child controls, takes the keyboard
// focus, draws its own non-client frame and receives keys.
#pragma once

#include <vector>

#include "platform/ui/Controls.h"

class TCanvas;

// Bit flags of a window's creation parameters that the controls read.
inline constexpr std::uint32_t WS_POPUP = 0x80000000u, WS_CHILD = 0x40000000u,
                               WS_VISIBLE = 0x10000000u, WS_DISABLED = 0x08000000u,
                               WS_CLIPCHILDREN = 0x02000000u, WS_CAPTION = 0x00C00000u,
                               WS_BORDER = 0x00800000u, WS_DLGFRAME = 0x00400000u,
                               WS_VSCROLL = 0x00200000u, WS_HSCROLL = 0x00100000u,
                               WS_THICKFRAME = 0x00040000u, WS_TABSTOP = 0x00010000u;
inline constexpr std::uint32_t WS_EX_TOPMOST = 0x8u, WS_EX_TOOLWINDOW = 0x80u,
                               WS_EX_CLIENTEDGE = 0x200u, WS_EX_NOACTIVATE = 0x08000000u;
inline constexpr std::uint32_t ES_LEFT = 0, ES_CENTER = 1, ES_RIGHT = 2, ES_MULTILINE = 4,
                               ES_PASSWORD = 0x20, ES_AUTOHSCROLL = 0x80, ES_READONLY = 0x800,
                               ES_WANTRETURN = 0x1000;

// Bevels a windowed control draws inside its frame: which edges, what cut
// the inner and outer rings have, and how they are drawn.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelEdge { beLeft, beTop, beRight, beBottom };
using TBevelEdges = TSet<TBevelEdge, 4>;
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };

// How a control wants the desktop's input method while it has the focus:
// kept away (imDisable, imClose), open for any text, or open for one script.
enum TImeMode {
    imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese, imSHanguel,
    imHanguel
};

// What CreateParams describes for a window about to be created.
struct TCreateParams {
    std::string Caption;
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = 0;
};

class TWinControl : public TControl {
    VISTRA_CLASS(TWinControl, TControl)

    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // The handle is made on first use (and with it the window).
    HWND Handle();
    bool HandleAllocated() const noexcept { return FHandle != 0; }
    void HandleNeeded() { Handle(); }
    // Destroys and creates the window again, keeping the control's state.
    void RecreateWnd();
    const TCreateParams& WindowParams() const noexcept { return FParams; }

    int ControlCount() const noexcept { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls.at(static_cast<std::size_t>(Index)); }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(const TControl* Control) const;
    // The topmost visible child at a client point (with AllowDisabled, disabled
    // ones too); null when the point hits no child.
    TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = true) const;
    // Sends a message to every child; stops at the first that sets a result.
    void Broadcast(TMessage& Message);
    // Realigns the children.
    void Realign();
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    TRect ClientRect() const override;
    // The corner of the client area, inside the frame and above the scroll bars' space.
    TPoint ClientOrigin() const override;
    // The window's rectangle relative to its own top-left (0, 0, Width, Height)
    // and the client area inside it after the non-client frame.
    TRect WindowClientRect() const;
    int BorderWidth() const noexcept { return FBorderWidth; }
    void SetBorderWidth(int Value);

    // Bevels, drawn inside the control's own frame around the client area
    // (nothing with bkNone): on the edges in BevelEdges, an outer and an inner
    // ring of BevelWidth pixels each unless its cut is bvNone.
    TBevelEdges BevelEdges() const noexcept { return FBevelEdges; }
    void SetBevelEdges(TBevelEdges Value);
    TBevelCut BevelInner() const noexcept { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const noexcept { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    TBevelKind BevelKind() const noexcept { return FBevelKind; }
    void SetBevelKind(TBevelKind Value);
    int BevelWidth() const noexcept { return FBevelWidth; }
    void SetBevelWidth(int Value);
    // The thickness of the bevels on each side.
    TRect BevelMargins() const;

    // The sunken 3-D look of frames and bevels (flat and mono without it);
    // with ParentCtl3D the control follows its parent's setting.
    bool Ctl3D() const noexcept { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool ParentCtl3D() const noexcept { return FParentCtl3D; }
    void SetParentCtl3D(bool Value);

    // The input method asked of the desktop while this control has the focus;
    // ImeName names the input method to use (empty: the desktop's choice).
    TImeMode ImeMode() const noexcept { return FImeMode; }
    void SetImeMode(TImeMode Value);
    const std::string& ImeName() const noexcept { return FImeName; }
    void SetImeName(const std::string& Value);

    // Focus.
    bool TabStop() const noexcept { return FTabStop; }
    void SetTabStop(bool Value);
    int TabOrder() const;
    void SetTabOrder(int Value);
    virtual bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    // The next control in tab order after CurControl among this control's
    // descendants (wrapping), or null.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    // Every descendant that takes part in tab order, in that order.
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    void Invalidate() override;
    void Update() override;
    // Marks part of the client area for repainting (null rect: all of it).
    void InvalidateRect(const TRect* R, bool Erase);

    // Docking: with DockSite set, a control dragged with DragKind dkDock may
    // be dropped here and stays as a child (see TControl::ManualDock).
    bool DockSite() const noexcept { return FDockSite; }
    void SetDockSite(bool Value) noexcept { FDockSite = Value; }
    // Asked while a dock drag is over the site (client coordinates); the base
    // accepts and lets OnDockOver decide.
    virtual void DockOver(TDragDockObject* Source, int X, int Y, TDragState State, bool& Accept);
    // The dragged control arrives: the base docks it at the dock object's
    // rectangle, then raises OnDockDrop.
    virtual void DockDrop(TDragDockObject* Source, int X, int Y);
    // Client leaves this site for NewTarget (null: to float); the base asks
    // OnUnDock and answers whether it may go.
    virtual bool DoUnDock(TWinControl* NewTarget, TControl* Client);
    TDockOverEvent OnDockOver;
    TDockDropEvent OnDockDrop;
    TUnDockEvent OnUnDock;

    // Key events.
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Entry point for messages from outside the control (SendMessage, posted
    // messages, input, timers): an exception from a handler is reported through
    // the application instead of leaving the message loop.
    void MainWndProc(TMessage& Message);
    void WndProc(TMessage& Message) override;

protected:
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // The window now exists; subclasses set up what depends on it.
    virtual void CreateHandle();
    virtual void DestroyHandle();
    // Aligns the children within Rect (the client area less padding).
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    virtual void AdjustClientRect(TRect& Rect);
    // The thickness of the self-drawn frame on each side.
    virtual TRect NonClientMargins() const;
    void BoundsChanged() override;
    void InvalidateControl() override;

    virtual void KeyDown(unsigned short& Key, TShiftState Shift);
    virtual void HandleKeyUp(unsigned short& Key, TShiftState Shift);
    virtual void KeyPress(char32_t& Key);
    // Return true when the key was handled and must go no further.
    bool DoKeyDown(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    bool DoKeyPress(TMessage& Message);
    void DoEnter();
    void DoExit();

    void Dispatch(TMessage& Message) override;
    virtual void WMKeyDown(TMessage& Message);
    virtual void HandleKeyUpMessage(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    virtual void HandleSysKeyDown(TMessage& Message);
    virtual void WMSysChar(TMessage& Message);
    virtual void CNKeyDown(TMessage& Message);
    virtual void CNChar(TMessage& Message);
    virtual void CNSysKeyDown(TMessage& Message);
    virtual void HandleSetFocus(TMessage& Message);
    virtual void HandleKillFocus(TMessage& Message);
    virtual void HandleGetDlgCode(TMessage& Message);
    virtual void HandlePaintMessage(TMessage& Message);
    virtual void HandleNCPaint(TMessage& Message);
    virtual void HandleEraseBkgnd(TMessage& Message);
    virtual void HandleSize(TMessage& Message);
    virtual void WMNCHitTest(TMessage& Message);
    virtual void WMNextDlgCtl(TMessage& Message);
    virtual void CMDialogKey(TMessage& Message);
    virtual void HandleDialogChar(TMessage& Message);
    virtual void HandleEnter(TMessage& Message);
    virtual void HandleExit(TMessage& Message);
    virtual void CMWantSpecialKey(TMessage& Message);
    virtual void CMChildKey(TMessage& Message);
    void HandleEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void HandleColorChanged(TMessage& Message) override;
    void HandleFontChanged(TMessage& Message) override;
    void CMBiDiModeChanged(TMessage& Message) override;
    virtual void CMCtl3DChanged(TMessage& Message);
    virtual void CMParentCtl3DChanged(TMessage& Message);

    // Paints the control: the base fills the background in Color.
    virtual void PaintWindow(TCanvas& Canvas);
    // Draws the frame in the non-client area (window coordinates).
    virtual void PaintNonClient(TCanvas& Canvas);
    // The sunken two-pixel frame of a bsSingle edit, list box or panel: the
    // margins it adds around Margins, and its drawing.
    static TRect WithSingleBorder(TRect Margins, TBorderStyle Style);
    void PaintSingleBorder(TCanvas& Canvas, TBorderStyle Style) const;
    // The margins of the frame together with the bevels inside them.
    TRect FrameMargins() const;

    std::vector<TControl*> FControls;

private:
    friend class TControl;
    friend class TCustomForm;
    bool IsMenuKey(TMessage& Message);
    bool ContextMenuKey(TMessage& Message);
    void BevelChanged();
    void PaintBevels(TCanvas& Canvas);

    HWND FHandle = 0;
    TCreateParams FParams;
    bool FTabStop = false;
    bool FDockSite = false;
    int FBorderWidth = 0;
    TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
    TBevelCut FBevelInner = bvRaised;
    TBevelCut FBevelOuter = bvLowered;
    TBevelKind FBevelKind = bkNone;
    int FBevelWidth = 1;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    TImeMode FImeMode = imDontCare;
    std::string FImeName;
    int FAlignLevel = 0;
    std::vector<TWinControl*> FTabList;
};

namespace ui {
// The control that has the keyboard focus, or null.
TWinControl* FocusedControl();
HWND GetFocus();
// Moves the keyboard focus: WM_KILLFOCUS goes to the old control carrying the
// new one's handle, WM_SETFOCUS to the new one carrying the old handle.
HWND SetFocus(HWND hWnd);
// How many messages and host inputs have been handled so far.
std::uint64_t DispatchedMessageCount();
void NoteInput();
// Tells the host of Control's form which input method Control wants (it has the focus).
void ApplyInputMethod(TWinControl& Control);
} // namespace ui

// The control owning a handle, or null.
TWinControl* FindControl(HWND Handle);
