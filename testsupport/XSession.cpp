// XTest input, screen pixels and window facts over one Xlib connection of its own.
#include "testsupport/XSession.h"

#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngImage.h"

namespace xinput {

namespace {

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Each channel may differ by up to 40: 0x808080 is close to 0xA8A8A8 but not to 0xA9A8A8, where
// red is 41 away.
bool Close(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > 40) return false;
    return true;
}

// The first type a window gives in _NET_WM_WINDOW_TYPE, by its atom's name.
std::string WindowType(Display* dpy, Window window)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string name;
    // Asks for a single atom, so later types in the list are not seen. Xlib hands out format 32
    // data as an array of longs, which is why it can be read as an Atom. A window without the
    // property gives an empty name.
    if (XGetWindowProperty(dpy, window, XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False), 0, 1, False, XA_ATOM,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data && format == 32 && count > 0) {
        if (char* atomName = XGetAtomName(dpy, *reinterpret_cast<Atom*>(data))) {
            name = atomName;
            XFree(atomName);
        }
    }
    if (data) XFree(data);
    return name;
}

} // namespace

// The share of pixels that are not close, from 0 to 1. Empty shots and shots with different pixel
// counts count as wholly different.
double TShot::DifferenceFrom(const TShot& other) const
{
    if (other.Pixels.size() != Pixels.size() || Pixels.empty()) return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < Pixels.size(); ++i)
        if (!Close(Pixels[i], other.Pixels[i])) ++differing;
    return static_cast<double>(differing) / static_cast<double>(Pixels.size());
}

// x and y count from the shot's corner, not the screen's. Pixels hold red in the high byte and
// TColor in the low one, so 0x123456 becomes 0x563412.
TColor TShot::ColorAt(int x, int y) const
{
    const std::uint32_t p = Pixels.at(static_cast<std::size_t>(y * Area.Width() + x));
    return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

double TShot::WhiteShare() const
{
    if (Pixels.empty()) return 0.0;
    // Counts exact white only, without the tolerance of DifferenceFrom.
    auto white = std::count(Pixels.begin(), Pixels.end(), 0xFFFFFFu);
    return static_cast<double>(white) / static_cast<double>(Pixels.size());
}

void TShot::SavePng(const std::string& fileName) const
{
    TBitmap bitmap(Area.Width(), Area.Height());
    for (int y = 0; y < Area.Height(); ++y) {
        TRGBQuad* row = bitmap.ScanLine(y);
        for (int x = 0; x < Area.Width(); ++x) {
            std::uint32_t p = Pixels[static_cast<std::size_t>(y * Area.Width() + x)];
            // The quad takes blue first, the pixel's low byte. A grabbed pixel has no alpha, so
            // 255 makes the picture opaque.
            row[x] = {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16), 255};
        }
    }
    bitmap.PixelsChanged();
    TPngImage png;
    png.Assign(&bitmap);
    png.SaveToFile(fileName);
}

struct TXSession::TImpl {
    struct TCloseDisplay {
        void operator()(Display* dpy) const { XCloseDisplay(dpy); }
    };
    std::unique_ptr<Display, TCloseDisplay> Dpy;
    Window Root = 0;
    TSettle Settle;
    // Set by Press and read by Drag. It starts at the clock's epoch, so a drag before any press
    // normally does not wait.
    std::chrono::steady_clock::time_point LastPressTime;
};

// Throws when there is no display or no XTest; the connection, if already open, is then closed by
// its owner in TImpl. Without a settle function the session simply sleeps for the time asked.
TXSession::TXSession(TSettle settle) : FImpl(std::make_unique<TImpl>())
{
    FImpl->Dpy.reset(XOpenDisplay(nullptr));
    if (!FImpl->Dpy) throw std::runtime_error("cannot open the X display");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(FImpl->Dpy.get(), &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest extension");
    FImpl->Root = DefaultRootWindow(FImpl->Dpy.get());
    FImpl->Settle = settle ? std::move(settle)
                           : [](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };
}

// Defined here because the header's users do not see the complete TImpl that the destructor needs.
TXSession::~TXSession() = default;

TPoint TXSession::ScreenSize() const
{
    Screen* s = DefaultScreenOfDisplay(FImpl->Dpy.get());
    return {WidthOfScreen(s), HeightOfScreen(s)};
}

// XSync sends what is queued and waits until the server has handled it. Only then does the
// caller's settle function run, so the program under test has its events waiting by that time.
void TXSession::Settle(int milliseconds)
{
    XSync(FImpl->Dpy.get(), False);
    FImpl->Settle(milliseconds);
}

void TXSession::MoveTo(TPoint p)
{
    // Screen -1 means the one the pointer is on. XTest's last argument is a delay in milliseconds,
    // and CurrentTime is 0, so the event happens at once.
    XTestFakeMotionEvent(FImpl->Dpy.get(), -1, p.X, p.Y, CurrentTime);
    Settle(0);
}

void TXSession::Press(unsigned button)
{
    XTestFakeButtonEvent(FImpl->Dpy.get(), button, True, CurrentTime);
    Settle(0);
    // Taken after settling, so that Drag measures from a time no earlier than the press itself.
    FImpl->LastPressTime = std::chrono::steady_clock::now();
}

void TXSession::Release(unsigned button)
{
    XTestFakeButtonEvent(FImpl->Dpy.get(), button, False, CurrentTime);
    Settle(0);
}

void TXSession::Click(TPoint p, unsigned button)
{
    MoveTo(p);
    Press(button);
    Release(button);
}

void TXSession::Click(unsigned button)
{
    Press(button);
    Release(button);
}

void TXSession::Drag(TPoint from, TPoint to)
{
    // A drag is a gesture of its own: pressed too soon after a click it would
    // be the second press of a double click (GTK's double-click time is
    // 400 ms; the display runs no settings daemon that changes it).
    constexpr auto DoubleClickTime = std::chrono::milliseconds(400 + 100);
    std::this_thread::sleep_until(FImpl->LastPressTime + DoubleClickTime);
    MoveTo(from);
    Press(1);
    constexpr int Steps = 8;
    // Moves in eight steps, so that the window sees motion with the button down and not one jump.
    // Multiplying before dividing keeps the rounding from adding up: from 0 to 100 gives 12, 25,
    // 37 and so on, and the eighth step lands exactly on the target.
    for (int i = 1; i <= Steps; ++i)
        MoveTo({from.X + (to.X - from.X) * i / Steps, from.Y + (to.Y - from.Y) * i / Steps});
    Release(1);
}

// Shift goes down before the key and up after it, so that it covers both key events. All of them
// are queued and settled once.
void TXSession::PressCode(unsigned code, bool shift)
{
    const unsigned shiftCode = XKeysymToKeycode(FImpl->Dpy.get(), XK_Shift_L);
    if (shift) XTestFakeKeyEvent(FImpl->Dpy.get(), shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(FImpl->Dpy.get(), code, True, CurrentTime);
    XTestFakeKeyEvent(FImpl->Dpy.get(), code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(FImpl->Dpy.get(), shiftCode, False, CurrentTime);
    Settle(0);
}

unsigned TXSession::CodeOf(const std::string& keyName) const
{
    KeySym sym = XStringToKeysym(keyName.c_str());
    // X key codes start at 8, so 0 can stand for a key the keyboard does not have.
    unsigned code = sym == NoSymbol ? 0 : XKeysymToKeycode(FImpl->Dpy.get(), sym);
    if (code == 0) throw std::runtime_error("no key " + keyName);
    return code;
}

// Shift is not pressed, so the names "a" and "A", which sit on one key, have the same effect here.
// Type adds Shift where it is needed.
void TXSession::Key(const std::string& keyName) { PressCode(CodeOf(keyName), false); }

// The key stays down for whatever follows, mouse input included, until ReleaseKey is called with
// the same name.
void TXSession::PressKey(const std::string& keyName)
{
    XTestFakeKeyEvent(FImpl->Dpy.get(), CodeOf(keyName), True, CurrentTime);
    Settle(0);
}

void TXSession::ReleaseKey(const std::string& keyName)
{
    XTestFakeKeyEvent(FImpl->Dpy.get(), CodeOf(keyName), False, CurrentTime);
    Settle(0);
}

void TXSession::Chord(const std::string& modifierName, const std::string& keyName)
{
    PressKey(modifierName);
    Key(keyName);
    ReleaseKey(modifierName);
}

void TXSession::Type(const std::string& text)
{
    for (char c : text) {
        // Latin-1 characters have their own code as keysym. The cast to unsigned keeps bytes above
        // 127 from turning negative. A newline has no such key and throws, so Enter needs
        // Key("Return").
        KeySym sym = static_cast<unsigned char>(c);
        unsigned code = XKeysymToKeycode(FImpl->Dpy.get(), sym);
        if (code == 0) throw std::runtime_error(std::string("no key types ") + c);
        // Compares with the symbol the key gives without Shift: for "A" that is "a", so Shift is
        // pressed; for "a" they are equal and it is not.
        bool shift = XkbKeycodeToKeysym(FImpl->Dpy.get(), static_cast<KeyCode>(code), 0, 0) != sym;
        PressCode(code, shift);
    }
}

TShot TXSession::Grab(const TRect& area)
{
    XSync(FImpl->Dpy.get(), False);
    TShot shot{area, {}};
    // Reads from the root window, so the shot shows whatever lies on top there. The area must be
    // inside the screen, otherwise the X server answers with an error.
    XImage* image = XGetImage(FImpl->Dpy.get(), FImpl->Root, area.Left, area.Top, static_cast<unsigned>(area.Width()),
                              static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("cannot read the screen's pixels");
    shot.Pixels.reserve(static_cast<std::size_t>(area.Width() * area.Height()));
    // Stored row by row, as ColorAt and SavePng index them. The mask clears the unused top byte,
    // which would otherwise spoil the comparison with white.
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) shot.Pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
}

// Goes through the root's children, which X lists from the bottom of the stack to the top, and
// leaves out those that are not viewable. A window that vanishes between the two queries is
// skipped if its attributes cannot be read.
std::vector<TXWindow> TXSession::TopLevelWindows()
{
    XSync(FImpl->Dpy.get(), False);
    std::vector<TXWindow> out;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(FImpl->Dpy.get(), FImpl->Root, &rootReturn, &parent, &children, &count)) return out;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(FImpl->Dpy.get(), children[i], &attributes) || attributes.map_state != IsViewable) continue;
        TXWindow w;
        w.Id = children[i];
        // The position is relative to the parent, here the root, so these are screen coordinates.
        w.Bounds = {attributes.x, attributes.y, attributes.x + attributes.width, attributes.y + attributes.height};
        char* name = nullptr;
        if (XFetchName(FImpl->Dpy.get(), children[i], &name) && name) {
            w.Title = name;
            XFree(name);
        }
        XSizeHints hints;
        long supplied = 0;
        // The minimum is taken only when the window's hints declare one; the other hint fields say
        // nothing then.
        if (XGetWMNormalHints(FImpl->Dpy.get(), children[i], &hints, &supplied) && (hints.flags & PMinSize))
            w.MinSize = TPoint{hints.min_width, hints.min_height};
        Window owner = 0;
        if (XGetTransientForHint(FImpl->Dpy.get(), children[i], &owner)) w.TransientFor = owner;
        w.Type = WindowType(FImpl->Dpy.get(), children[i]);
        out.push_back(w);
    }
    if (children) XFree(children);
    return out;
}

unsigned long TXSession::KeyboardWindow()
{
    Display* dpy = FImpl->Dpy.get();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    // In this mode the keyboard follows the pointer, so the answer is the root's child under it,
    // or 0 over the bare root.
    if (focus == PointerRoot) {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        XQueryPointer(dpy, FImpl->Root, &root, &child, &rootX, &rootY, &x, &y, &mask);
        return child;
    }
    if (focus == None || focus == FImpl->Root) return 0;
    // The focus may rest on a child; the top-level window is the root's child above it.
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy, focus, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        // At the top the parent is the root, so the result can be compared with the Id values from
        // TopLevelWindows.
        if (parent == root || parent == 0) return focus;
        focus = parent;
    }
}

// Sends the message a window manager sends for its close button. The program decides what to do
// with it, so the window may still be open afterwards.
void TXSession::RequestClose(unsigned long window)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(FImpl->Dpy.get(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(FImpl->Dpy.get(), "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // An event sent with an empty mask goes to the client that created the window.
    XSendEvent(FImpl->Dpy.get(), window, False, NoEventMask, &e);
    Settle(0);
}

void TXSession::Move(unsigned long window, int left, int top)
{
    XMoveWindow(FImpl->Dpy.get(), window, left, top);
    Settle(0);
}

// Both sizes must be above zero: X refuses a zero, and a negative number would become a huge one
// in the cast.
void TXSession::Resize(unsigned long window, int width, int height)
{
    XResizeWindow(FImpl->Dpy.get(), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    Settle(0);
}

} // namespace xinput
