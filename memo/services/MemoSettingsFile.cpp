// The memo's look and behaviour settings as keys of an INI file, saved beside the file and
// renamed over it, and loaded back.
#include "memo/services/MemoSettingsFile.h"

#include "platform/classes/IniFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <array>

namespace memo {

namespace {

constexpr std::string_view Section = "Memo Settings";
// The page prefix has always lived in a section of its own, spelt so.
constexpr std::string_view PrefixSection = "Memo Setings";

constexpr std::array<std::pair<TFontStyle, std::string_view>, 4> StyleNames{
    {{fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}}};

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
    explicit SettingsReader(TCustomIniFile& Ini) : FIni(Ini) {}
    bool Bool(std::string_view Key, bool Current) { return FIni.ReadBool(Section, Key, Current); }
    int Int(std::string_view Key, int Current, int Low, int High)
    {
        const int value = FIni.ReadInteger(Section, Key, Current);
        return value < Low || value > High ? Current : value;
    }
    TColor Color(std::string_view Key, TColor Current)
    {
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
        const std::string value = Text(Key, std::string(Names[Missing]));
        for (size_t i = 0; i < N; ++i)
            if (value == Names[i]) return static_cast<T>(i);
        return Current;
    }
    std::string Text(std::string_view Key, const std::string& Current) { return FIni.ReadString(Section, Key, Current); }
    std::string Text(std::string_view Key) { return FIni.ReadString(Section, Key, ""); }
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

class SettingsWriter {
public:
    explicit SettingsWriter(TCustomIniFile& Ini) : FIni(Ini) {}
    void Bool(std::string_view Key, bool Value) { FIni.WriteBool(Section, Key, Value); }
    void Int(std::string_view Key, int Value) { FIni.WriteInteger(Section, Key, Value); }
    void Color(std::string_view Key, TColor Value) { FIni.WriteString(Section, Key, ColorToString(Value)); }
    void Text(std::string_view Key, std::string_view Value) { FIni.WriteString(Section, Key, Value); }
    void Font(const TFont& F, std::string_view Name, std::string_view Color, std::string_view Size, std::string_view Style)
    {
        Text(Name, F.Name());
        this->Color(Color, F.Color());
        Int(Size, F.Size());
        Text(Style, FontStyleText(F.Style()));
    }

private:
    TCustomIniFile& FIni;
};

constexpr std::array<std::string_view, 3> HintModes{"hpAuto", "hpManual", "hpNone"};
constexpr std::array<std::string_view, 2> HintPositions{"hpBelowCode", "hpAboveCode"};
constexpr std::array<std::string_view, 3> WrapModes{"wwNone", "wwClientWidth", "wwRightMargin"};

} // namespace

// The whole file is written beside the old one and renamed over it: keys and
// sections of other owners stay, and a failed save leaves the old file whole.
void TMemoSettingsFile::SaveMemoSettingsToFile(const std::string& FileName)
{
    TMemIniFile ini(FileName);
    SettingsWriter w(ini);
    w.Color("ActiveLineColor", FMemo.FActiveLineSettings->ActiveLineColor());
    w.Color("ActiveLineTextColor", FMemo.FActiveLineSettings->ActiveLineTextColor());
    w.Bool("ShowActiveLine", FMemo.FActiveLineSettings->ShowActiveLine());
    w.Bool("ShowActiveLineIndicator", FMemo.FActiveLineSettings->ShowActiveLineIndicator());
    w.Bool("ShowGutter", FMemo.FGutter->Visible());
    w.Int("GutterDigitCount", FMemo.FGutter->DigitCount());
    w.Color("GutterColor", FMemo.FGutter->GutterColor());
    w.Color("GutterColorTo", FMemo.FGutter->GutterColorTo());
    w.Int("GutterMargin", FMemo.FGutter->GutterMargin());
    w.Int("GutterWidth", FMemo.FGutter->GutterWidth());
    w.Bool("ShowLineNumbers", FMemo.FGutter->ShowLineNumbers());
    w.Int("LineNumberStart", FMemo.FGutter->LineNumberStart());
    w.Color("LineNumberTextColor", FMemo.FGutter->LineNumberTextColor());
    w.Bool("ShowLeadingZeros", FMemo.FGutter->ShowLeadingZeros());
    w.Text("GutterFontName", FMemo.FGutter->Font().Name());
    w.Color("GutterFontColor", FMemo.FGutter->Font().Color());
    w.Int("GutterFontSize", FMemo.FGutter->Font().Size());
    w.Text("GutterNumberSuffix", FMemo.FGutter->NumberSuffix());
    w.Text("GutterFontStyle", FontStyleText(FMemo.FGutter->Font().Style()));
    const TAutoCompletion& ac = *FMemo.FAutoCompletion;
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
    w.Int("AutoHintParameterDelay", FMemo.FAutoHintParameterDelay);
    w.Text("AutoHintParameters", HintModes[FMemo.FAutoHintParameters]);
    w.Text("AutoHintParameterPosition", HintPositions[FMemo.FAutoHintParameterPosition]);
    w.Bool("AutoIndent", FMemo.FAutoIndent);
    w.Color("BkColor", FMemo.FBkColor);
    w.Color("BlockColor", FMemo.FBlockColor);
    w.Color("BlockLineColor", FMemo.FBlockLineColor);
    w.Color("BreakpointColor", FMemo.FBreakpointColor);
    w.Color("BreakpointTextColor", FMemo.FBreakpointTextColor);
    w.Bool("BlockShow", FMemo.FBlockShow);
    w.Bool("CaseSensitive", FMemo.FCaseSensitive);
    w.Bool("DelErase", FMemo.FDelErase);
    w.Bool("EnhancedHomeKey", FMemo.FEnhancedHomeKey);
    w.Font(*FMemo.FFont, "FontName", "FontColor", "FontSize", "FontStyle");
    w.Bool("HiddenCaret", FMemo.FHiddenCaret);
    w.Bool("HideSelection", FMemo.FHideSelection);
    w.Bool("ReadOnly", FMemo.FReadOnly);
    w.Int("RightMargin", FMemo.FRightMargin);
    w.Color("RightMarginColor", FMemo.FRightMarginColor);
    w.Bool("ShowRightMargin", FMemo.FShowRightMargin);
    w.Bool("SmartTabs", FMemo.FSmartTabs);
    w.Int("TabSize", FMemo.FTabSize);
    w.Bool("TrimTralingSpaces", FMemo.FTrimTrailingSpaces);
    w.Int("UndoLimit", FMemo.FUndoLimit);
    w.Bool("URLAware", FMemo.FUrlAware);
    w.Color("URLBKColor", FMemo.FUrlStyle->BkColor);
    w.Color("URLTextColor", FMemo.FUrlStyle->TextColor);
    w.Text("URLStyleStyle", FontStyleText(FMemo.FUrlStyle->Style));
    w.Bool("UseStyler", FMemo.FUseStyler);
    w.Bool("WantTab", FMemo.FWantTab);
    w.Text("WordWrap", WrapModes[FMemo.FWordWrap]);
    const TPrintOptions& print = *FMemo.FPrintOptions;
    w.Int("PrintMarginLeft", print.MarginLeft);
    w.Int("PrintMarginRight", print.MarginRight);
    w.Int("PrintMarginTop", print.MarginTop);
    w.Int("PrintMarginBottom", print.MarginBottom);
    w.Text("PrintJobName", print.JobName);
    w.Bool("PrintPageNr", print.PageNr);
    ini.WriteString(PrefixSection, "PrintPagePrefix", print.PagePrefix);
    w.Bool("PrintLineNumbers", print.PrintLineNumbers);
    w.Text("PrintTitle", print.Title);
    w.Int("DefaultMarkerImageIndex", FMemo.FMarkerList->DefaultMarkerImageIndex());
    w.Bool("UseDefaultMarkerImageIndex", FMemo.FMarkerList->UseDefaultMarkerImageIndex());
    ini.UpdateFile();
}

void TMemoSettingsFile::LoadMemoSettingsFromFile(const std::string& FileName)
{
    if (!FileExists(FileName)) return;
    TMemIniFile ini(FileName);
    SettingsReader r(ini);
    constexpr int Big = 1 << 20;
    TQuillActiveLineSettings& active = *FMemo.FActiveLineSettings;
    active.SetActiveLineColor(r.Color("ActiveLineColor", active.ActiveLineColor()));
    active.SetActiveLineTextColor(r.Color("ActiveLineTextColor", active.ActiveLineTextColor()));
    active.SetShowActiveLine(r.Bool("ShowActiveLine", active.ShowActiveLine()));
    active.SetShowActiveLineIndicator(r.Bool("ShowActiveLineIndicator", active.ShowActiveLineIndicator()));
    TQuillGutter& gutter = *FMemo.FGutter;
    gutter.SetVisible(r.Bool("ShowGutter", gutter.Visible()));
    gutter.SetDigitCount(r.Int("GutterDigitCount", gutter.DigitCount(), 0, 20));
    gutter.SetGutterColor(r.Color("GutterColor", gutter.GutterColor()));
    gutter.SetGutterColorTo(r.Color("GutterColorTo", gutter.GutterColorTo()));
    gutter.SetGutterMargin(r.Int("GutterMargin", gutter.GutterMargin(), 0, 10000));
    gutter.SetGutterWidth(r.Int("GutterWidth", gutter.GutterWidth(), 0, 10000));
    gutter.SetShowLineNumbers(r.Bool("ShowLineNumbers", gutter.ShowLineNumbers()));
    gutter.SetLineNumberStart(r.Int("LineNumberStart", gutter.LineNumberStart(), -Big, Big));
    gutter.SetLineNumberTextColor(r.Color("LineNumberTextColor", gutter.LineNumberTextColor()));
    gutter.SetShowLeadingZeros(r.Bool("ShowLeadingZeros", gutter.ShowLeadingZeros()));
    TFont& gutterFont = gutter.Font();
    gutterFont.SetName(r.Text("GutterFontName", gutterFont.Name()));
    gutterFont.SetColor(r.Color("GutterFontColor", gutterFont.Color()));
    gutterFont.SetSize(r.Int("GutterFontSize", gutterFont.Size(), 1, 1000));
    gutter.SetNumberSuffix(r.Text("GutterNumberSuffix", gutter.NumberSuffix()));
    gutterFont.SetStyle(WithNamedStyles(gutterFont.Style(), r.Text("GutterFontStyle")));
    TAutoCompletion& ac = *FMemo.FAutoCompletion;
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
    TFont acFont;
    acFont.Assign(&ac.Font());
    r.Font(acFont, "AutoCompletionFontName", "AutoCompletionFontColor", "AutoCompletionFontSize", "AutoCompletionFontStyle");
    ac.SetFont(acFont);
    FMemo.FAutoHintParameterDelay = r.Int("AutoHintParameterDelay", FMemo.FAutoHintParameterDelay, 0, 3600000);
    FMemo.FAutoHintParameters = r.Choice("AutoHintParameters", FMemo.FAutoHintParameters, HintModes, hpAuto);
    FMemo.FAutoHintParameterPosition = r.Choice("AutoHintParameterPosition", FMemo.FAutoHintParameterPosition, HintPositions, hpBelowCode);
    FMemo.FAutoIndent = r.Bool("AutoIndent", FMemo.FAutoIndent);
    FMemo.FBkColor = r.Color("BkColor", FMemo.FBkColor);
    FMemo.FBlockColor = r.Color("BlockColor", FMemo.FBlockColor);
    FMemo.FBlockLineColor = r.Color("BlockLineColor", FMemo.FBlockLineColor);
    FMemo.FBreakpointColor = r.Color("BreakpointColor", FMemo.FBreakpointColor);
    FMemo.FBreakpointTextColor = r.Color("BreakpointTextColor", FMemo.FBreakpointTextColor);
    FMemo.FBlockShow = r.Bool("BlockShow", FMemo.FBlockShow);
    FMemo.FCaseSensitive = r.Bool("CaseSensitive", FMemo.FCaseSensitive);
    FMemo.FDelErase = r.Bool("DelErase", FMemo.FDelErase);
    FMemo.FEnhancedHomeKey = r.Bool("EnhancedHomeKey", FMemo.FEnhancedHomeKey);
    r.Font(*FMemo.FFont, "FontName", "FontColor", "FontSize", "FontStyle");
    FMemo.FHiddenCaret = r.Bool("HiddenCaret", FMemo.FHiddenCaret);
    FMemo.FHideSelection = r.Bool("HideSelection", FMemo.FHideSelection);
    FMemo.FReadOnly = r.Bool("ReadOnly", FMemo.FReadOnly);
    FMemo.FRightMargin = r.Int("RightMargin", FMemo.FRightMargin, 0, 100000);
    FMemo.FRightMarginColor = r.Color("RightMarginColor", FMemo.FRightMarginColor);
    FMemo.FShowRightMargin = r.Bool("ShowRightMargin", FMemo.FShowRightMargin);
    FMemo.FSmartTabs = r.Bool("SmartTabs", FMemo.FSmartTabs);
    FMemo.FTabSize = r.Int("TabSize", FMemo.FTabSize, 1, 64);
    FMemo.FTrimTrailingSpaces = r.Bool("TrimTralingSpaces", FMemo.FTrimTrailingSpaces);
    FMemo.FUndoLimit = r.Int("UndoLimit", FMemo.FUndoLimit, 1, 100);
    FMemo.FUrlAware = r.Bool("URLAware", FMemo.FUrlAware);
    FMemo.FUrlStyle->BkColor = r.Color("URLBKColor", FMemo.FUrlStyle->BkColor);
    FMemo.FUrlStyle->TextColor = r.Color("URLTextColor", FMemo.FUrlStyle->TextColor);
    FMemo.FUrlStyle->Style = WithNamedStyles(FMemo.FUrlStyle->Style, r.Text("URLStyleStyle"));
    FMemo.FUseStyler = r.Bool("UseStyler", FMemo.FUseStyler);
    FMemo.FWantTab = r.Bool("WantTab", FMemo.FWantTab);
    FMemo.FWordWrap = r.Choice("WordWrap", FMemo.FWordWrap, WrapModes, wwNone);
    TPrintOptions& print = *FMemo.FPrintOptions;
    print.MarginLeft = r.Int("PrintMarginLeft", print.MarginLeft, 0, Big);
    print.MarginRight = r.Int("PrintMarginRight", print.MarginRight, 0, Big);
    print.MarginTop = r.Int("PrintMarginTop", print.MarginTop, 0, Big);
    print.MarginBottom = r.Int("PrintMarginBottom", print.MarginBottom, 0, Big);
    print.JobName = r.Text("PrintJobName", print.JobName);
    print.PageNr = r.Bool("PrintPageNr", print.PageNr);
    print.PagePrefix = ini.ReadString(PrefixSection, "PrintPagePrefix", print.PagePrefix);
    print.PrintLineNumbers = r.Bool("PrintLineNumbers", print.PrintLineNumbers);
    print.Title = r.Text("PrintTitle", print.Title);
    FMemo.FMarkerList->SetDefaultMarkerImageIndex(r.Int("DefaultMarkerImageIndex", FMemo.FMarkerList->DefaultMarkerImageIndex(), -1, Big));
    FMemo.FMarkerList->SetUseDefaultMarkerImageIndex(r.Bool("UseDefaultMarkerImageIndex", FMemo.FMarkerList->UseDefaultMarkerImageIndex()));
    FMemo.Invalidate();
}

} // namespace memo
