// The theme-library bindings: binding rules against a library we control, and
// the desktop's GTK theme (Adwaita, set for the test) drawn through them.
#include "render/HTMLRenderer.h"
#include "render/ThemeBinders.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/GtkDisplay.h"

#include "platform/backend/Backends.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FrameDrawing.h"
#include "platform/ui/Backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using render::TThemeLibraryBinder;

namespace {

// Stands in for each entry point the fake offers. Its signature fits none of the real ones, so the
// resulting pointers may be compared with null but must not be called.
void AnyEntry() {}

// Offers every name except those it is told to lack.
class TFakeThemeLibrary final : public ui::TThemeLibrary {
public:
    explicit TFakeThemeLibrary(std::set<std::string> lacking) : FLacking(std::move(lacking)) {}
    ui::TThemeProc ProcAddress(std::string_view Name) const override
    {
        // The set holds std::string keys and has no lookup by string_view, hence the conversion.
        // Names must match exactly, including case.
        return FLacking.count(std::string(Name)) ? nullptr : &AnyEntry;
    }

private:
    std::set<std::string> FLacking;
};

// The headless host, with a theme library of the test's making.
class TThemedHeadlessBackend final : public ui::TBackend {
public:
    // Must be set before LoadThemeLibrary is called, because calling an empty std::function
    // throws.
    std::function<std::unique_ptr<ui::TThemeLibrary>()> Make;
    // Counts the requests for a library, whatever Make returns, so a test can tell a repeated bind
    // from a repeated load.
    int Loads = 0;

    std::string Name() const override { return FHost->Name(); }
    std::unique_ptr<ui::TNativeWindow> CreateNativeWindow(const ui::TNativeWindowParams& p,
                                                         ui::TNativeWindowEvents& e) override
    {
        // Like the other forwarding methods, this hands the call to the headless host unchanged,
        // so that only theme loading differs from an ordinary headless run.
        return FHost->CreateNativeWindow(p, e);
    }
    std::uint64_t NowMs() override { return FHost->NowMs(); }
    void PollEvents() override { FHost->PollEvents(); }
    void WaitForEvents(std::optional<std::uint64_t> d) override { FHost->WaitForEvents(d); }
    void Wake() override { FHost->Wake(); }
    ui::TNativeClipboard& Clipboard() override { return FHost->Clipboard(); }
    ui::TNativeDialogs& Dialogs() override { return FHost->Dialogs(); }
    ui::TScreenMetrics ScreenMetrics() override { return FHost->ScreenMetrics(); }
    TPoint CursorPos() override { return FHost->CursorPos(); }
    bool OpenDocument(const std::string& t) override { return FHost->OpenDocument(t); }
    std::unique_ptr<ui::TThemeLibrary> LoadThemeLibrary() override
    {
        ++Loads;
        return Make();
    }

private:
    std::unique_ptr<ui::TBackend> FHost = backend::CreateHeadlessBackend();
};

// Installs a host whose theme library lacks the given names. Ownership moves to the ui layer, so
// the returned reference is good only while this host stays installed.
TThemedHeadlessBackend& InstallFakeHost(std::set<std::string> lacking)
{
    auto host = std::make_unique<TThemedHeadlessBackend>();
    // The names are captured by value, so every load builds a new library from its own copy after
    // this function has returned.
    host->Make = [lacking] { return std::make_unique<TFakeThemeLibrary>(lacking); };
    // Taken before the move, which leaves host null.
    TThemedHeadlessBackend& ref = *host;
    ui::SetBackend(std::move(host));
    return ref;
}

TEST(ThemeLibraryBinding, BindsEveryEntryPointOnceAndUnbinds)
{
    TThemedHeadlessBackend& host = InstallFakeHost({});
    TThemeLibraryBinder binder;
    binder.BindThemeLibrary();
    binder.BindThemeLibrary();
    EXPECT_TRUE(binder.Loaded());
    // The second bind found the library already loaded and did not ask the host again.
    EXPECT_EQ(host.Loads, 1);
    EXPECT_NE(binder.OpenThemeData, nullptr);
    EXPECT_NE(binder.GetCurrentThemeName, nullptr);
    EXPECT_NE(binder.EnableTheming, nullptr);
    binder.UnbindThemeLibrary();
    // Loaded is what tells whether the binder may be used. The pointers cannot, since they stay
    // non-null after unbinding.
    EXPECT_FALSE(binder.Loaded());
    // The entry points keep their values after unbinding.
    EXPECT_NE(binder.OpenThemeData, nullptr);
    // Replaces the fake host so that later tests do not bind to it. The reference host must not be
    // used after this.
    ui::SetBackend(backend::CreateHeadlessBackend());
}

// Binding is all or nothing: one missing name makes the binder refuse the whole library, even
// though every other entry point was found.
TEST(ThemeLibraryBinding, ALibraryLackingAnEntryPointIsNotUsed)
{
    for (const char* lacking : {"OpenThemeData", "GetThemeSysColorBrush", "EnableTheming"}) {
        SCOPED_TRACE(lacking);
        InstallFakeHost({lacking});
        TThemeLibraryBinder binder;
        binder.BindThemeLibrary();
        EXPECT_FALSE(binder.Loaded());
        TBitmap target;
        target.SetSize(20, 20);
        // DrawPart must notice that nothing is loaded and return false before it calls an entry
        // point. With this fake, a call would go through a pointer of the wrong type.
        EXPECT_FALSE(binder.DrawPart(0, "button", BP_PUSHBUTTON, PBS_NORMAL, target.Canvas()->Handle(), {0, 0, 20, 20}));
    }
    ui::SetBackend(backend::CreateHeadlessBackend());
}

// The GTK host with the Adwaita theme, and the controls' binder bound to it.
class AdwaitaTheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        // UseGtkDisplay returns a reason when there is no usable display. The skip leaves SetUp at
        // once and the test body is not run, but TearDown still is, so it may unbind a binder that
        // was never bound.
        if (auto why = testsupport::UseGtkDisplay({.Theme = "Adwaita"})) GTEST_SKIP() << *why;
        binder.BindThemeLibrary();
        // A fatal failure here also keeps the test body from running, so the tests can call the
        // entry points without checking them first.
        ASSERT_TRUE(binder.Loaded());
    }

    void TearDown() override { binder.UnbindThemeLibrary(); }

    // Belongs to the fixture and is separate from the shared render::ControlsThemeBinder(), which
    // the markup test binds itself.
    TThemeLibraryBinder binder;
};

TEST_F(AdwaitaTheme, ReportsTheThemeAndRefusesWhatItLacks)
{
    EXPECT_TRUE(binder.IsThemeActive());
    char name[255], color[255], size[255];
    ASSERT_EQ(binder.GetCurrentThemeName(name, 255, color, 255, size, 255), S_OK);
    EXPECT_STREQ(name, "Adwaita");
    char small[4];
    // Four bytes hold "Adw" and the terminator. The call reports the short buffer but still writes
    // the cut, terminated name. Null with length 0 means that the colour and size names are not
    // wanted.
    EXPECT_EQ(binder.GetCurrentThemeName(small, 4, nullptr, 0, nullptr, 0), E_NOT_SUFFICIENT_BUFFER);
    EXPECT_STREQ(small, "Adw");

    EXPECT_EQ(binder.OpenThemeData(0, "nosuchclass"), nullptr);
    // The class list is split at semicolons and tried in order. The unknown first name is passed
    // over, and " BUTTON" matches in spite of its leading space and capitals. The 7 is only a
    // window number under which GetWindowTheme finds the handle again.
    HTHEME theme = binder.OpenThemeData(7, "NoSuchClass; BUTTON");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(binder.GetWindowTheme(7), theme);
    EXPECT_TRUE(binder.IsThemePartDefined(theme, BP_CHECKBOX, CBS_MIXEDNORMAL));
    EXPECT_FALSE(binder.IsThemePartDefined(theme, 99, 1));
    TBitmap target;
    target.SetSize(30, 30);
    const TRect r{0, 0, 30, 30};
    EXPECT_EQ(binder.DrawThemeBackground(theme, target.Canvas()->Handle(), 99, 1, &r, nullptr), E_INVALIDARG);
    // Both start equal, so the comparison below fails if neither call writes a colour. Here fill
    // receives the text colour of the disabled state.
    TColorRef text = 0, fill = 0;
    EXPECT_EQ(binder.GetThemeColor(theme, BP_PUSHBUTTON, PBS_NORMAL, TMT_TEXTCOLOR, &text), S_OK);
    EXPECT_EQ(binder.GetThemeColor(theme, BP_PUSHBUTTON, PBS_DISABLED, TMT_TEXTCOLOR, &fill), S_OK);
    EXPECT_NE(text, fill) << "disabled text is drawn in another colour";
    EXPECT_EQ(binder.GetThemeColor(theme, BP_PUSHBUTTON, PBS_NORMAL, 1, &fill), E_PROP_ID_UNSUPPORTED);
    TRect content;
    ASSERT_EQ(binder.GetThemeBackgroundContentRect(theme, nullptr, BP_PUSHBUTTON, PBS_NORMAL, &r, &content), S_OK);
    EXPECT_GT(content.Left, r.Left);
    EXPECT_LT(content.Right, r.Right);
    EXPECT_EQ(binder.CloseThemeData(theme), S_OK);
    // A handle can be closed once. The second close is refused, and the window no longer has a
    // theme.
    EXPECT_EQ(binder.CloseThemeData(theme), E_INVALIDARG);
    EXPECT_EQ(binder.GetWindowTheme(7), nullptr);

    // A window whose theme is switched off gets none.
    EXPECT_EQ(binder.SetWindowTheme(8, " ", " "), S_OK);
    EXPECT_EQ(binder.OpenThemeData(8, "button"), nullptr);
    // This second call lifts the block, so the same window number can open a theme again.
    EXPECT_EQ(binder.SetWindowTheme(8, "", ""), S_OK);
    theme = binder.OpenThemeData(8, "button");
    EXPECT_NE(theme, nullptr);
    binder.CloseThemeData(theme);
}

// One part drawn in two ways: the first three fields go to DrawPart, the last two to
// DrawFrameControl. The index in PartCases also fixes the cell in every strip.
struct TPartCase {
    const char* ThemeClass;
    int Part;
    int State;
    unsigned FrameType;  // the plain path's frame control
    unsigned FrameState;
};

// Header items, check boxes, radio buttons, drop-down and push buttons, in
// their states, as the theme draws them and as the plain frame controls do.
const TPartCase PartCases[] = {
    {"header", HP_HEADERITEM, HIS_NORMAL, DFC_BUTTON, DFCS_BUTTONPUSH},
    {"header", HP_HEADERITEM, HIS_HOT, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_HOT},
    {"header", HP_HEADERITEM, HIS_PRESSED, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED},
    {"button", BP_CHECKBOX, CBS_UNCHECKEDNORMAL, DFC_BUTTON, DFCS_BUTTONCHECK},
    {"button", BP_CHECKBOX, CBS_CHECKEDNORMAL, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
    {"button", BP_CHECKBOX, CBS_MIXEDNORMAL, DFC_BUTTON, DFCS_BUTTON3STATE | DFCS_CHECKED},
    {"button", BP_CHECKBOX, CBS_CHECKEDDISABLED, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE},
    {"button", BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL, DFC_BUTTON, DFCS_BUTTONRADIO},
    {"button", BP_RADIOBUTTON, RBS_CHECKEDNORMAL, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
    {"combobox", CP_DROPDOWNBUTTON, CBXS_NORMAL, DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
    {"combobox", CP_DROPDOWNBUTTON, CBXS_HOT, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_HOT},
    {"combobox", CP_DROPDOWNBUTTON, CBXS_PRESSED, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_PUSHED},
    {"combobox", CP_DROPDOWNBUTTON, CBXS_DISABLED, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_INACTIVE},
    {"button", BP_PUSHBUTTON, PBS_NORMAL, DFC_BUTTON, DFCS_BUTTONPUSH},
    {"spin", SPNP_UP, 1, DFC_SCROLL, DFCS_SCROLLUP},
    {"spin", SPNP_DOWN, 1, DFC_SCROLL, DFCS_SCROLLDOWN},
};

constexpr int Cell = 24;
constexpr int Gap = 4;

// Cells stand in one row, 28 pixels apart. Index 0 gives {4, 4, 28, 28} and index 4 gives x = 4 +
// 4 * 28 = 116, so {116, 4, 140, 28}.
TRect CellRect(std::size_t i)
{
    const int x = Gap + static_cast<int>(i) * (Cell + Gap);
    return {x, Gap, x + Cell, Gap + Cell};
}

std::unique_ptr<TBitmap> Strip(const std::function<void(TCanvas&, const TPartCase&, const TRect&)>& draw)
{
    auto strip = std::make_unique<TBitmap>();
    // One gap comes before the first cell and one after each cell. The 16 cases make 4 + 16 * 28 =
    // 452 pixels in width and 24 + 8 = 32 in height. A new case widens the strip, so the golden
    // images change with it.
    strip->SetSize(Gap + static_cast<int>(std::size(PartCases)) * (Cell + Gap), Cell + 2 * Gap);
    TCanvas& c = *strip->Canvas();
    // All strips start from the same white, so a difference between two cells can only come from
    // what was drawn into them.
    c.Brush()->SetColor(clWhite);
    c.FillRect({0, 0, strip->Width(), strip->Height()});
    for (std::size_t i = 0; i < std::size(PartCases); ++i) draw(c, PartCases[i], CellRect(i));
    return strip;
}

// Compares pixel by pixel and stops at the first difference. Right and Bottom are exclusive, and
// an empty rectangle counts as the same.
bool SameCell(TBitmap& a, TBitmap& b, const TRect& r)
{
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y)) return false;
    return true;
}

TEST_F(AdwaitaTheme, PartsLookLikeTheDesktopAndUnlikeThePlainControls)
{
    auto themed = Strip([&](TCanvas& c, const TPartCase& p, const TRect& r) {
        EXPECT_TRUE(binder.DrawPart(0, p.ThemeClass, p.Part, p.State, c.Handle(), r)) << p.ThemeClass << p.Part;
    });
    auto plain = Strip([](TCanvas& c, const TPartCase& p, const TRect& r) {
        TRect box = r;
        DrawFrameControl(c.Handle(), box, p.FrameType, p.FrameState);
    });
    testsupport::ExpectMatchesGolden(*themed, "theme-parts-adwaita");
    testsupport::ExpectMatchesGolden(*plain, "theme-parts-plain");
    for (std::size_t i = 0; i < std::size(PartCases); ++i)
        EXPECT_FALSE(SameCell(*themed, *plain, CellRect(i))) << "part " << i << " is drawn the plain way";
    // Checked and unchecked are told apart by the theme too.
    auto shifted = Strip([&](TCanvas& c, const TPartCase& p, const TRect& r) {
        // ThemeClass is a plain char pointer, so it is wrapped in a std::string to compare the
        // text and not the address. The class has to be checked too, because part numbers are only
        // unique within a class.
        const int state = p.ThemeClass == std::string("button") && p.Part == BP_CHECKBOX ? CBS_UNCHECKEDNORMAL : p.State;
        binder.DrawPart(0, p.ThemeClass, p.Part, state, c.Handle(), r);
    });
    // Index 4 is the CBS_CHECKEDNORMAL check box in PartCases. A row inserted before it moves the
    // cell and this number must follow.
    EXPECT_FALSE(SameCell(*themed, *shifted, CellRect(4))) << "a checked box looks unchecked";
}

TEST_F(AdwaitaTheme, MarkupFormControlsDrawThroughTheControlsBinding)
{
    const std::string markup = "<CONTROL TYPE=\"CHECK\" WIDTH=\"20\" ID=\"c\" VALUE=\"TRUE\">"
                               "<CONTROL TYPE=\"COMBO\" WIDTH=\"80\" ID=\"d\" VALUE=\"x\">"
                               "<CONTROL TYPE=\"BUTTON\" WIDTH=\"60\" ID=\"b\" VALUE=\"Go\">";
    // Draws the same markup into a new bitmap on each call, so the binder's state is the only
    // thing that differs between two results. The local name does not hide the namespace in
    // render:: below, because a name before :: is looked up only among namespaces and types.
    auto render = [&] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(180, 30);
        TCanvas& c = *bitmap->Canvas();
        c.Font()->SetName("DejaVu Sans");
        c.Font()->SetSize(8);
        c.Brush()->SetColor(clWhite);
        c.FillRect({0, 0, 180, 30});
        THTMLRenderParams params;
        // Lies outside the 180 by 30 area, so no control is at this position.
        params.XPos = -100;
        params.YPos = -100;
        THTMLRenderResult result;
        RenderHTMLText(&c, markup, {0, 0, 180, 30}, params, result);
        return bitmap;
    };
    // The binder is shared and may already be loaded, so it is unbound first to get the plain
    // drawing.
    render::ControlsThemeBinder().UnbindThemeLibrary();
    auto plain = render();
    render::ControlsThemeBinder().BindThemeLibrary();
    ASSERT_TRUE(render::ControlsThemeBinder().Loaded());
    auto themed = render();
    EXPECT_FALSE(SameCell(*plain, *themed, {0, 0, 180, 30}));
    testsupport::ExpectMatchesGolden(*themed, "theme-html-controls-adwaita");
}

} // namespace
