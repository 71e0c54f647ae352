// A person at the X display: real pointer and keyboard input through the XTest
// extension, the screen's pixels, and the top-level windows as the X server
// sees them (titles, places, size hints). One helper for every test that
// drives a window as a person does, whether the program runs on a thread of
// its own or on the test's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"

namespace xinput {

// Screen pixels of one rectangle, 0x00RRGGBB each, row by row.
struct TShot {
    TRect Area;
    std::vector<std::uint32_t> Pixels;
    // The share of pixels (0..1) that differ from other's by more than a little.
    double DifferenceFrom(const TShot& other) const;
    // The share of pure white pixels.
    double WhiteShare() const;
    // The pixel at x, y of the area as a colour of the graphics library.
    TColor ColorAt(int x, int y) const;
    void SavePng(const std::string& fileName) const;
};

// A top-level window as the X server knows it.
struct TXWindow {
    unsigned long Id = 0;
    std::string Title;
    TRect Bounds;          // screen coordinates
    std::optional<TPoint> MinSize;  // from the size hints, when given
    unsigned long TransientFor = 0; // the window it belongs to, 0 for none
    std::string Type;               // its window type's atom name, empty when not given
};

class TXSession {
public:
    // Lets the program handle what the X server has sent it and go on running
    // for that many milliseconds; with 0 it returns once the program has
    // handled what had reached it.
    using TSettle = std::function<void(int milliseconds)>;

    // Opens $DISPLAY; throws std::runtime_error without one or without XTest.
    // By default a settle only waits, for a program whose event loop runs on
    // another thread; a test whose program shares its thread passes a settle
    // that turns that loop, and a test whose program runs on a thread of its
    // own one that asks that thread. Every event below is followed by a
    // settle of 0: the server has handled it and the program has taken it
    // before the next, with no fixed pause.
    explicit TXSession(TSettle settle = {});
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    TPoint ScreenSize() const;

    void MoveTo(TPoint p);
    // button 1 left, 2 middle, 3 right, 4/5 wheel up/down.
    void Press(unsigned button);
    void Release(unsigned button);
    void Click(TPoint p, unsigned button = 1);
    // A click where the pointer is.
    void Click(unsigned button = 1);
    // Press at from, move there in steps, release at to; never the second
    // press of a double click.
    void Drag(TPoint from, TPoint to);

    // A key by its X name ("Return", "Escape", "Down", "Tab", "BackSpace", "a").
    void Key(const std::string& keyName);
    // A key pressed while a modifier is held ("Alt_L", "Control_L" and "o").
    void Chord(const std::string& modifierName, const std::string& keyName);
    // Holds a key down until ReleaseKey (a modifier held through a drag or
    // through more than one key).
    void PressKey(const std::string& keyName);
    void ReleaseKey(const std::string& keyName);
    // Types printable ASCII text, with Shift where a character needs it.
    void Type(const std::string& text);

    TShot Grab(const TRect& area);

    // The mapped top-level windows, bottom to top.
    std::vector<TXWindow> TopLevelWindows();
    // The top-level window that keys go to, 0 for none: the one holding the
    // focus, or, while the focus follows the pointer (a display without a
    // window manager), the one under the pointer.
    unsigned long KeyboardWindow();
    // Asks a window to close as a window manager does (its close button).
    void RequestClose(unsigned long window);
    // Moves a window as a person does by its title bar.
    void Move(unsigned long window, int left, int top);
    // Resizes a window as a window manager does when the user drags its border.
    void Resize(unsigned long window, int width, int height);

    // Lets the server and the program catch up, and the program run for that
    // many milliseconds more.
    void Settle(int milliseconds);

private:
    void PressCode(unsigned code, bool shift);
    unsigned CodeOf(const std::string& keyName) const;
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace xinput
