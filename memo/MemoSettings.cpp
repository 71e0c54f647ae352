// The memo's settings file: its look and behaviour as keys of an INI file, written and read back.
#include "memo/QuillMemo.h"
#include "platform/classes/IniFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <array>

namespace {

// Saves the memo's settings to an INI file and loads them back. SettingsWriter and SettingsReader
// are thin layers over one open INI file that fix the section and the text form of each kind of
// value. Saving and loading spell out their keys in two separate lists, so a key added or respelt
// in one has to follow in the other. Loading offers the present setting as the fallback for nearly
// every key and repaints once at the end.
constexpr std::string_view Section = "Memo Settings";
// The page prefix has always lived in a section of its own, spelt so.
constexpr std::string_view PrefixSection = "Memo Setings";

// The names serve both for writing and as search words. None of them is part of another, which the
// plain text search in WithNamedStyles depends on.
constexpr std::array<std::pair<TFontStyle, std::string_view>, 4> StyleNames{
    {{fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}}};

// Joins the names without a separator, in the order of StyleNames: bold and italic give
// "fsBoldfsItalic", no style gives an empty text.
std::string FontStyleText(TFontStyles S)
{
    std::string text;
    for (const auto& [style, name] : StyleNames)
        if (S.Contains(style)) text += name;
    return text;
}

// The styles named anywhere in the text join the current ones.
TFontStyles WithNamedStyles(TFontStyles S, const std::string& Text)
{
    // Order and separators in the text do not matter: "fsItalic, fsBold" finds both styles, and an
    // empty text adds none. The comparison is case-sensitive.
    for (const auto& [style, name] : StyleNames)
        if (Text.find(name) != std::string::npos) S.Include(style);
    return S;
}

// Reading through one INI file, one rule for every kind of value: a missing
// key or a value that cannot be read as its kind (a number, a colour, one of
// the names of a choice) keeps the setting; so does a number outside the range
// a memo can work with, so that a damaged file cannot ask for a tab of a
// billion spaces.
class SettingsReader {
public:
    // Keeps only a reference, so the INI file has to outlive the reader.
    explicit SettingsReader(TCustomIniFile& Ini) : FIni(Ini) {}
    bool Bool(std::string_view Key, bool Current) { return FIni.ReadBool(Section, Key, Current); }
    int Int(std::string_view Key, int Current, int Low, int High)
    {
        // Both limits are allowed values. Anything outside falls back to the present setting and
        // is not pulled to the nearest limit: a TabSize of 100 with limits 1 to 64 leaves a
        // present size of 4 at 4.
        const int value = FIni.ReadInteger(Section, Key, Current);
        return value < Low || value > High ? Current : value;
    }
    TColor Color(std::string_view Key, TColor Current)
    {
        // The present colour is passed as text, so a missing key is converted back to the same
        // colour; only text that is no colour raises the exception caught here.
        try {
            return StringToColor(FIni.ReadString(Section, Key, ColorToString(Current)));
        } catch (const EConvertError&) {
            return Current;
        }
    }
    // The index of the value among Names; Missing without the key, Current for a value not among them.
    template <typename T, size_t N>
    T Choice(std::string_view Key, T Current, const std::array<std::string_view, N>& Names, T Missing)
    {
        // A missing key yields the name of Missing, which the loop then finds like a stored one:
        // without "WordWrap" the text is "wwNone" and the result is index 0. The enumerators'
        // values must therefore match the positions in Names.
        const std::string value = Text(Key, std::string(Names[Missing]));
        for (size_t i = 0; i < N; ++i)
            if (value == Names[i]) return static_cast<T>(i);
        // Reached only by a stored text that matches no name exactly, upper and lower case
        // included.
        return Current;
    }
    std::string Text(std::string_view Key, const std::string& Current) { return FIni.ReadString(Section, Key, Current); }
    // For style texts, where a missing key must add no style.
    std::string Text(std::string_view Key) { return FIni.ReadString(Section, Key, ""); }
    // Reads a font from four keys into F itself. Each part falls back to what F already holds, so
    // the caller has to hand over a font with its present values set.
    void Font(TFont& F, std::string_view Name, std::string_view Color, std::string_view Size, std::string_view Style)
    {
        F.SetName(Text(Name, F.Name()));
        F.SetColor(this->Color(Color, F.Color()));
        F.SetSize(Int(Size, F.Size(), 1, 1000));
        F.SetStyle(WithNamedStyles(F.Style(), Text(Style)));
    }

private:
    TCustomIniFile& FIni;
};

// The counterpart of SettingsReader. It writes values as they are, without limits; the ranges are
// applied only on reading.
class SettingsWriter {
public:
    explicit SettingsWriter(TCustomIniFile& Ini) : FIni(Ini) {}
    void Bool(std::string_view Key, bool Value) { FIni.WriteBool(Section, Key, Value); }
    void Int(std::string_view Key, int Value) { FIni.WriteInteger(Section, Key, Value); }
    void Color(std::string_view Key, TColor Value) { FIni.WriteString(Section, Key, ColorToString(Value)); }
    void Text(std::string_view Key, std::string_view Value) { FIni.WriteString(Section, Key, Value); }
    // Takes the keys in the same order as SettingsReader::Font: name, colour, size, style. All
    // four are plain text, so swapped keys would still compile.
    void Font(const TFont& F, std::string_view Name, std::string_view Color, std::string_view Size, std::string_view Style)
    {
        Text(Name, F.Name());
        this->Color(Color, F.Color());
        Int(Size, F.Size());
        // Written even when no style is set, so an earlier list of styles in the file is replaced
        // by an empty one.
        Text(Style, FontStyleText(F.Style()));
    }

private:
    TCustomIniFile& FIni;
};

// These three arrays are indexed by the enumerators' values when saving, and the index found is
// cast back when loading. A new enumerator needs its name at the same position, or saving would
// read the wrong entry or past the end.
constexpr std::array<std::string_view, 3> HintModes{"hpAuto", "hpManual", "hpNone"};
constexpr std::array<std::string_view, 2> HintPositions{"hpBelowCode", "hpAboveCode"};
constexpr std::array<std::string_view, 3> WrapModes{"wwNone", "wwClientWidth", "wwRightMargin"};

} // namespace

// The whole file is written beside the old one and renamed over it: keys and
// sections of other owners stay, and a failed save leaves the old file whole.
void TQuillCustomMemo::SaveMemoSettingsToFile(const std::string& FileName)
{
    // Starts from the contents of the file that is there, which is how entries not written below
    // survive the save.
    TMemIniFile ini(FileName);
    SettingsWriter w(ini);
    w.Color("ActiveLineColor", FActiveLineSettings->ActiveLineColor());
    w.Color("ActiveLineTextColor", FActiveLineSettings->ActiveLineTextColor());
    w.Bool("ShowActiveLine", FActiveLineSettings->ShowActiveLine());
    w.Bool("ShowActiveLineIndicator", FActiveLineSettings->ShowActiveLineIndicator());
    w.Bool("ShowGutter", FGutter->Visible());
    w.Int("GutterDigitCount", FGutter->DigitCount());
    w.Color("GutterColor", FGutter->GutterColor());
    w.Color("GutterColorTo", FGutter->GutterColorTo());
    w.Int("GutterMargin", FGutter->GutterMargin());
    w.Int("GutterWidth", FGutter->GutterWidth());
    w.Bool("ShowLineNumbers", FGutter->ShowLineNumbers());
    w.Int("LineNumberStart", FGutter->LineNumberStart());
    w.Color("LineNumberTextColor", FGutter->LineNumberTextColor());
    w.Bool("ShowLeadingZeros", FGutter->ShowLeadingZeros());
    // The gutter's font is written key by key; the keys follow the same pattern of name, colour,
    // size and style as the fonts written by Font.
    w.Text("GutterFontName", FGutter->Font().Name());
    w.Color("GutterFontColor", FGutter->Font().Color());
    w.Int("GutterFontSize", FGutter->Font().Size());
    w.Text("GutterNumberSuffix", FGutter->NumberSuffix());
    w.Text("GutterFontStyle", FontStyleText(FGutter->Font().Style()));
    const TAutoCompletion& ac = *FAutoCompletion;
    w.Bool("AutoCompletionActive", ac.Active);
    w.Color("AutoCompletionColor", ac.Color());
    w.Color("AutoCompletionColorEvent", ac.ColorEvent);
    w.Color("AutoCompletionColorFunc", ac.ColorFunc);
    w.Color("AutoCompletionColorIdentifier", ac.ColorIdentifier);
    w.Color("AutoCompletionColorMethod", ac.ColorMethod);
    w.Color("AutoCompletionColorProc", ac.ColorProc);
    w.Color("AutoCompletionColorVar", ac.ColorVar);
    w.Int("AutoCompletionDelay", ac.Delay());
    w.Bool("AutoCompletionShowImages", ac.ShowImages);
    w.Bool("AutoCompletionSizeDropDown", ac.SizeDropDown);
    w.Int("AutoCompletionWidth", ac.Width);
    w.Font(ac.Font(), "AutoCompletionFontName", "AutoCompletionFontColor", "AutoCompletionFontSize", "AutoCompletionFontStyle");
    w.Int("AutoHintParameterDelay", FAutoHintParameterDelay);
    // Choices are stored by name and not by number, so the file stays readable and Choice can
    // reject an unknown entry.
    w.Text("AutoHintParameters", HintModes[FAutoHintParameters]);
    w.Text("AutoHintParameterPosition", HintPositions[FAutoHintParameterPosition]);
    w.Bool("AutoIndent", FAutoIndent);
    w.Color("BkColor", FBkColor);
    w.Color("BlockColor", FBlockColor);
    w.Color("BlockLineColor", FBlockLineColor);
    w.Color("BreakpointColor", FBreakpointColor);
    w.Color("BreakpointTextColor", FBreakpointTextColor);
    w.Bool("BlockShow", FBlockShow);
    w.Bool("CaseSensitive", FCaseSensitive);
    w.Bool("DelErase", FDelErase);
    w.Bool("EnhancedHomeKey", FEnhancedHomeKey);
    w.Font(*FFont, "FontName", "FontColor", "FontSize", "FontStyle");
    w.Bool("HiddenCaret", FHiddenCaret);
    w.Bool("HideSelection", FHideSelection);
    w.Bool("ReadOnly", FReadOnly);
    w.Int("RightMargin", FRightMargin);
    w.Color("RightMarginColor", FRightMarginColor);
    w.Bool("ShowRightMargin", FShowRightMargin);
    w.Bool("SmartTabs", FSmartTabs);
    w.Int("TabSize", FTabSize);
    // The spelling of this key is part of the file format: loading looks for exactly the same
    // text, and settings saved under it would be lost if one side changed.
    w.Bool("TrimTralingSpaces", FTrimTrailingSpaces);
    w.Int("UndoLimit", FUndoLimit);
    w.Bool("URLAware", FUrlAware);
    w.Color("URLBKColor", FUrlStyle->BkColor);
    w.Color("URLTextColor", FUrlStyle->TextColor);
    w.Text("URLStyleStyle", FontStyleText(FUrlStyle->Style));
    w.Bool("UseStyler", FUseStyler);
    w.Bool("WantTab", FWantTab);
    w.Text("WordWrap", WrapModes[FWordWrap]);
    const TPrintOptions& print = *FPrintOptions;
    w.Int("PrintMarginLeft", print.MarginLeft);
    w.Int("PrintMarginRight", print.MarginRight);
    w.Int("PrintMarginTop", print.MarginTop);
    w.Int("PrintMarginBottom", print.MarginBottom);
    w.Text("PrintJobName", print.JobName);
    w.Bool("PrintPageNr", print.PageNr);
    // Goes to the INI file directly, because the writer puts its values in the main section only.
    ini.WriteString(PrefixSection, "PrintPagePrefix", print.PagePrefix);
    w.Bool("PrintLineNumbers", print.PrintLineNumbers);
    w.Text("PrintTitle", print.Title);
    w.Int("DefaultMarkerImageIndex", FMarkerList->DefaultMarkerImageIndex());
    w.Bool("UseDefaultMarkerImageIndex", FMarkerList->UseDefaultMarkerImageIndex());
    // The values above are held in memory until this call; without it nothing would reach the
    // disk.
    ini.UpdateFile();
}

void TQuillCustomMemo::LoadMemoSettingsFromFile(const std::string& FileName)
{
    // Without a file the memo keeps its settings and is not repainted.
    if (!FileExists(FileName)) return;
    TMemIniFile ini(FileName);
    SettingsReader r(ini);
    // 1048576, a wide limit for numbers that have no natural one, such as margins and the first
    // line number.
    constexpr int Big = 1 << 20;
    TQuillActiveLineSettings& active = *FActiveLineSettings;
    // The pattern for the whole method: the present value goes in as the fallback and the result
    // is set again, so a missing key sets what was there already.
    active.SetActiveLineColor(r.Color("ActiveLineColor", active.ActiveLineColor()));
    active.SetActiveLineTextColor(r.Color("ActiveLineTextColor", active.ActiveLineTextColor()));
    active.SetShowActiveLine(r.Bool("ShowActiveLine", active.ShowActiveLine()));
    active.SetShowActiveLineIndicator(r.Bool("ShowActiveLineIndicator", active.ShowActiveLineIndicator()));
    TQuillGutter& gutter = *FGutter;
    gutter.SetVisible(r.Bool("ShowGutter", gutter.Visible()));
    // At most 20 digits; 0 is accepted, a negative count is not.
    gutter.SetDigitCount(r.Int("GutterDigitCount", gutter.DigitCount(), 0, 20));
    gutter.SetGutterColor(r.Color("GutterColor", gutter.GutterColor()));
    gutter.SetGutterColorTo(r.Color("GutterColorTo", gutter.GutterColorTo()));
    gutter.SetGutterMargin(r.Int("GutterMargin", gutter.GutterMargin(), 0, 10000));
    gutter.SetGutterWidth(r.Int("GutterWidth", gutter.GutterWidth(), 0, 10000));
    gutter.SetShowLineNumbers(r.Bool("ShowLineNumbers", gutter.ShowLineNumbers()));
    // The only range here that reaches far below zero: numbering may start at a negative number.
    gutter.SetLineNumberStart(r.Int("LineNumberStart", gutter.LineNumberStart(), -Big, Big));
    gutter.SetLineNumberTextColor(r.Color("LineNumberTextColor", gutter.LineNumberTextColor()));
    gutter.SetShowLeadingZeros(r.Bool("ShowLeadingZeros", gutter.ShowLeadingZeros()));
    // A reference to the gutter's own font, so the three settings and the style below change it in
    // place.
    TFont& gutterFont = gutter.Font();
    gutterFont.SetName(r.Text("GutterFontName", gutterFont.Name()));
    gutterFont.SetColor(r.Color("GutterFontColor", gutterFont.Color()));
    gutterFont.SetSize(r.Int("GutterFontSize", gutterFont.Size(), 1, 1000));
    gutter.SetNumberSuffix(r.Text("GutterNumberSuffix", gutter.NumberSuffix()));
    gutterFont.SetStyle(WithNamedStyles(gutterFont.Style(), r.Text("GutterFontStyle")));
    TAutoCompletion& ac = *FAutoCompletion;
    ac.Active = r.Bool("AutoCompletionActive", ac.Active);
    ac.SetColor(r.Color("AutoCompletionColor", ac.Color()));
    ac.ColorEvent = r.Color("AutoCompletionColorEvent", ac.ColorEvent);
    ac.ColorFunc = r.Color("AutoCompletionColorFunc", ac.ColorFunc);
    ac.ColorIdentifier = r.Color("AutoCompletionColorIdentifier", ac.ColorIdentifier);
    ac.ColorMethod = r.Color("AutoCompletionColorMethod", ac.ColorMethod);
    ac.ColorProc = r.Color("AutoCompletionColorProc", ac.ColorProc);
    ac.ColorVar = r.Color("AutoCompletionColorVar", ac.ColorVar);
    ac.SetDelay(r.Int("AutoCompletionDelay", ac.Delay(), 0, 3600000));
    ac.ShowImages = r.Bool("AutoCompletionShowImages", ac.ShowImages);
    ac.SizeDropDown = r.Bool("AutoCompletionSizeDropDown", ac.SizeDropDown);
    ac.Width = r.Int("AutoCompletionWidth", ac.Width, 0, 10000);
    // Read into a copy that starts with the present font, so missing keys keep their parts and the
    // list receives the finished font in one SetFont call.
    TFont acFont;
    acFont.Assign(&ac.Font());
    r.Font(acFont, "AutoCompletionFontName", "AutoCompletionFontColor", "AutoCompletionFontSize", "AutoCompletionFontStyle");
    ac.SetFont(acFont);
    FAutoHintParameterDelay = r.Int("AutoHintParameterDelay", FAutoHintParameterDelay, 0, 3600000);
    // Unlike the other kinds of value, a choice has two fallbacks: a missing key gives the last
    // argument, an unknown name keeps the present choice.
    FAutoHintParameters = r.Choice("AutoHintParameters", FAutoHintParameters, HintModes, hpAuto);
    FAutoHintParameterPosition = r.Choice("AutoHintParameterPosition", FAutoHintParameterPosition, HintPositions, hpBelowCode);
    FAutoIndent = r.Bool("AutoIndent", FAutoIndent);
    // The memo's own settings from here on go straight into the fields. No setter runs for them,
    // so the Invalidate at the end is what brings them to the screen.
    FBkColor = r.Color("BkColor", FBkColor);
    FBlockColor = r.Color("BlockColor", FBlockColor);
    FBlockLineColor = r.Color("BlockLineColor", FBlockLineColor);
    FBreakpointColor = r.Color("BreakpointColor", FBreakpointColor);
    FBreakpointTextColor = r.Color("BreakpointTextColor", FBreakpointTextColor);
    FBlockShow = r.Bool("BlockShow", FBlockShow);
    FCaseSensitive = r.Bool("CaseSensitive", FCaseSensitive);
    FDelErase = r.Bool("DelErase", FDelErase);
    FEnhancedHomeKey = r.Bool("EnhancedHomeKey", FEnhancedHomeKey);
    // Changes the memo's font object in place, one part after the other.
    r.Font(*FFont, "FontName", "FontColor", "FontSize", "FontStyle");
    FHiddenCaret = r.Bool("HiddenCaret", FHiddenCaret);
    FHideSelection = r.Bool("HideSelection", FHideSelection);
    FReadOnly = r.Bool("ReadOnly", FReadOnly);
    FRightMargin = r.Int("RightMargin", FRightMargin, 0, 100000);
    FRightMarginColor = r.Color("RightMarginColor", FRightMarginColor);
    FShowRightMargin = r.Bool("ShowRightMargin", FShowRightMargin);
    FSmartTabs = r.Bool("SmartTabs", FSmartTabs);
    // At least 1, so a tab always has a width; 0 in the file keeps the present size.
    FTabSize = r.Int("TabSize", FTabSize, 1, 64);
    FTrimTrailingSpaces = r.Bool("TrimTralingSpaces", FTrimTrailingSpaces);
    // Limits of 1 to 100 are accepted; 0 or 500 in the file leaves the present limit.
    FUndoLimit = r.Int("UndoLimit", FUndoLimit, 1, 100);
    FUrlAware = r.Bool("URLAware", FUrlAware);
    FUrlStyle->BkColor = r.Color("URLBKColor", FUrlStyle->BkColor);
    FUrlStyle->TextColor = r.Color("URLTextColor", FUrlStyle->TextColor);
    // The styles are searched for in the stored text as for the fonts; a missing key gives an
    // empty text and leaves the style alone.
    FUrlStyle->Style = WithNamedStyles(FUrlStyle->Style, r.Text("URLStyleStyle"));
    FUseStyler = r.Bool("UseStyler", FUseStyler);
    FWantTab = r.Bool("WantTab", FWantTab);
    FWordWrap = r.Choice("WordWrap", FWordWrap, WrapModes, wwNone);
    TPrintOptions& print = *FPrintOptions;
    // Negative margins are refused, so a page's text cannot be asked to begin outside the page.
    print.MarginLeft = r.Int("PrintMarginLeft", print.MarginLeft, 0, Big);
    print.MarginRight = r.Int("PrintMarginRight", print.MarginRight, 0, Big);
    print.MarginTop = r.Int("PrintMarginTop", print.MarginTop, 0, Big);
    print.MarginBottom = r.Int("PrintMarginBottom", print.MarginBottom, 0, Big);
    print.JobName = r.Text("PrintJobName", print.JobName);
    print.PageNr = r.Bool("PrintPageNr", print.PageNr);
    // Read past the reader for the same reason as it is written past the writer: the section
    // differs.
    print.PagePrefix = ini.ReadString(PrefixSection, "PrintPagePrefix", print.PagePrefix);
    print.PrintLineNumbers = r.Bool("PrintLineNumbers", print.PrintLineNumbers);
    print.Title = r.Text("PrintTitle", print.Title);
    // The range starts at -1 because that is the value for no default image.
    FMarkerList->SetDefaultMarkerImageIndex(r.Int("DefaultMarkerImageIndex", FMarkerList->DefaultMarkerImageIndex(), -1, Big));
    FMarkerList->SetUseDefaultMarkerImageIndex(r.Bool("UseDefaultMarkerImageIndex", FMarkerList->UseDefaultMarkerImageIndex()));
    // One repaint for all the settings, after the last of them is in place.
    Invalidate();
}
