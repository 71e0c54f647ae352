// The memo's look and behaviour settings as keys of an INI file, saved beside the file and
// renamed over it, and loaded back.
#include "memo/services/MemoSettingsFile.h"

#include "memo/MemoCompletion.h"
#include "memo/QuillMemo.h"

#include "platform/classes/IniFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <array>

namespace memo {

namespace {

// Every key but the page prefix is saved and loaded under this name, so changing it would cut the
// memo off from the settings in files already saved.
constexpr std::string_view Section = "Memo Settings";
// The page prefix has always lived in a section of its own, spelt so.
constexpr std::string_view PrefixSection = "Memo Setings";

// Saving and loading share this table, and the names are part of the file format. They are written
// with no separator and found again by substring search, so no name may be contained in another,
// or reading the longer one would also switch on the shorter one's style.
constexpr std::array<std::pair<TFontStyle, std::string_view>, 4> StyleNames{
    {{fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}}};

// Joins the names of the set styles in table order, whatever order they were set in: bold with
// underline gives "fsBoldfsUnderline", and no styles give an empty text.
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
    // Each name is looked for on its own, so order and separators in the text do not matter, but
    // case does. With italic current, "fsBoldfsUnderline" returns italic, bold and underline; a
    // text with none of the names returns S unchanged.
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
        // Both bounds are inclusive, and a number outside them is dropped, not clamped. With a tab
        // size of 4 and a range of 1 to 64, a stored 64 is taken while a stored 100000 leaves 4.
        const int value = FIni.ReadInteger(Section, Key, Current);
        return value < Low || value > High ? Current : value;
    }
    TColor Color(std::string_view Key, TColor Current)
    {
        try {
            // The current colour goes in as text for the default, so a missing key takes the same
            // path as a stored value and converts back to the current colour. Only a text that
            // StringToColor rejects reaches the handler.
            return StringToColor(FIni.ReadString(Section, Key, ColorToString(Current)));
        } catch (const EConvertError&) {
            return Current;
        }
    }
    // The index of the value among Names; Missing without the key, Current for a value not among them.
    template <typename T, size_t N>
    T Choice(std::string_view Key, T Current, const std::array<std::string_view, N>& Names, T Missing)
    {
        // The default is the name at Missing, so a missing key is matched by the loop like a
        // stored name. For WordWrap with Missing as wwNone: no key gives index 0 and so wwNone,
        // whatever is current; "wwRightMargin" gives index 2; "wwrightmargin" matches nothing, as
        // case counts, and Current stays.
        const std::string value = Text(Key, std::string(Names[Missing]));
        for (size_t i = 0; i < N; ++i)
            if (value == Names[i]) return static_cast<T>(i);
        return Current;
    }
    std::string Text(std::string_view Key, const std::string& Current) { return FIni.ReadString(Section, Key, Current); }
    std::string Text(std::string_view Key) { return FIni.ReadString(Section, Key, ""); }
    // Each of the four properties is read by its own key, so a damaged size or colour does not
    // stop the others from loading. The parameters Color, Size and Style are key names; Color
    // hides the method of that name, hence the this-> in the body.
    void Font(TFont& F, std::string_view Name, std::string_view Color, std::string_view Size, std::string_view Style)
    {
        F.SetName(Text(Name, F.Name()));
        F.SetColor(this->Color(Color, F.Color()));
        F.SetSize(Int(Size, F.Size(), 1, 1000));
        F.SetStyle(WithNamedStyles(F.Style(), Text(Style)));
    }

private:
    // Held by reference: the INI object has to outlive the reader, so callers declare it first.
    TCustomIniFile& FIni;
};

// The counterpart of SettingsReader: one method for each kind of value, in the text form the
// reader parses back. Values go out as they are; ranges are applied on loading alone. A key has to
// be spelt here as the loader spells it, or the setting silently stops coming back.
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

// In these three tables a name's position is its enum value: saving indexes them by the setting,
// and Choice casts the index found back to the enum. A new enum value needs its name at the same
// position, and reordering one side alone would load a different choice from the one saved.
constexpr std::array<std::string_view, 3> HintModes{"hpAuto", "hpManual", "hpNone"};
constexpr std::array<std::string_view, 2> HintPositions{"hpBelowCode", "hpAboveCode"};
constexpr std::array<std::string_view, 3> WrapModes{"wwNone", "wwClientWidth", "wwRightMargin"};

} // namespace

// The whole file is written beside the old one and renamed over it: keys and
// sections of other owners stay, and a failed save leaves the old file whole.
void TMemoSettingsFile::SaveMemoSettingsToFile(const std::string& FileName)
{
    // Opening the existing file first brings in what it already holds. The writes below change
    // only this copy in memory, so an exception before UpdateFile leaves the file on disk as it
    // was.
    TMemIniFile ini(FileName);
    SettingsWriter w(ini);
    w.Color("ActiveLineColor", FOwner.ActiveLineSettings().ActiveLineColor());
    w.Color("ActiveLineTextColor", FOwner.ActiveLineSettings().ActiveLineTextColor());
    w.Bool("ShowActiveLine", FOwner.ActiveLineSettings().ShowActiveLine());
    w.Bool("ShowActiveLineIndicator", FOwner.ActiveLineSettings().ShowActiveLineIndicator());
    w.Bool("ShowGutter", FOwner.Gutter().Visible());
    w.Int("GutterDigitCount", FOwner.Gutter().DigitCount());
    w.Color("GutterColor", FOwner.Gutter().GutterColor());
    w.Color("GutterColorTo", FOwner.Gutter().GutterColorTo());
    w.Int("GutterMargin", FOwner.Gutter().GutterMargin());
    w.Int("GutterWidth", FOwner.Gutter().GutterWidth());
    w.Bool("ShowLineNumbers", FOwner.Gutter().ShowLineNumbers());
    w.Int("LineNumberStart", FOwner.Gutter().LineNumberStart());
    w.Color("LineNumberTextColor", FOwner.Gutter().LineNumberTextColor());
    w.Bool("ShowLeadingZeros", FOwner.Gutter().ShowLeadingZeros());
    w.Text("GutterFontName", FOwner.Gutter().Font().Name());
    w.Color("GutterFontColor", FOwner.Gutter().Font().Color());
    w.Int("GutterFontSize", FOwner.Gutter().Font().Size());
    w.Text("GutterNumberSuffix", FOwner.Gutter().NumberSuffix());
    w.Text("GutterFontStyle", FontStyleText(FOwner.Gutter().Font().Style()));
    const TAutoCompletion& ac = FOwner.AutoCompletion();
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
    const TMemoPlainSettings plain = FOwner.PlainSettings();
    w.Int("AutoHintParameterDelay", plain.AutoHintParameterDelay);
    // The table is indexed without a check, so the setting has to be one of its three values.
    w.Text("AutoHintParameters", HintModes[plain.AutoHintParameters]);
    w.Text("AutoHintParameterPosition", HintPositions[plain.AutoHintParameterPosition]);
    w.Bool("AutoIndent", plain.AutoIndent);
    w.Color("BkColor", plain.BkColor);
    w.Color("BlockColor", plain.BlockColor);
    w.Color("BlockLineColor", plain.BlockLineColor);
    w.Color("BreakpointColor", plain.BreakpointColor);
    w.Color("BreakpointTextColor", plain.BreakpointTextColor);
    w.Bool("BlockShow", plain.BlockShow);
    w.Bool("CaseSensitive", plain.CaseSensitive);
    w.Bool("DelErase", plain.DelErase);
    w.Bool("EnhancedHomeKey", plain.EnhancedHomeKey);
    w.Font(FOwner.Font(), "FontName", "FontColor", "FontSize", "FontStyle");
    w.Bool("HiddenCaret", plain.HiddenCaret);
    w.Bool("HideSelection", plain.HideSelection);
    w.Bool("ReadOnly", plain.ReadOnly);
    w.Int("RightMargin", plain.RightMargin);
    w.Color("RightMarginColor", plain.RightMarginColor);
    w.Bool("ShowRightMargin", plain.ShowRightMargin);
    w.Bool("SmartTabs", plain.SmartTabs);
    w.Int("TabSize", plain.TabSize);
    // The key's spelling differs from the field's and is the same in the loader. Correcting it on
    // one side would lose the setting, and on both sides would ignore the value in files already
    // saved.
    w.Bool("TrimTralingSpaces", plain.TrimTrailingSpaces);
    w.Int("UndoLimit", plain.UndoLimit);
    w.Bool("URLAware", plain.UrlAware);
    w.Color("URLBKColor", FOwner.UrlStyle().BkColor);
    w.Color("URLTextColor", FOwner.UrlStyle().TextColor);
    w.Text("URLStyleStyle", FontStyleText(FOwner.UrlStyle().Style));
    w.Bool("UseStyler", plain.UseStyler);
    w.Bool("WantTab", plain.WantTab);
    w.Text("WordWrap", WrapModes[plain.WordWrap]);
    const TPrintOptions& print = FOwner.PrintOptions();
    w.Int("PrintMarginLeft", print.MarginLeft);
    w.Int("PrintMarginRight", print.MarginRight);
    w.Int("PrintMarginTop", print.MarginTop);
    w.Int("PrintMarginBottom", print.MarginBottom);
    w.Text("PrintJobName", print.JobName);
    w.Bool("PrintPageNr", print.PageNr);
    // Written straight to the INI object because the writer's methods put everything in the main
    // section.
    ini.WriteString(PrefixSection, "PrintPagePrefix", print.PagePrefix);
    w.Bool("PrintLineNumbers", print.PrintLineNumbers);
    w.Text("PrintTitle", print.Title);
    w.Int("DefaultMarkerImageIndex", FOwner.MarkerList().DefaultMarkerImageIndex());
    w.Bool("UseDefaultMarkerImageIndex", FOwner.MarkerList().UseDefaultMarkerImageIndex());
    ini.UpdateFile();
}

// Settings are applied group by group as they are read, with the current value as the fallback for
// nearly all of them. Nothing is rolled back: if a setter throws half way, the settings before it
// stay changed.
void TMemoSettingsFile::LoadMemoSettingsFromFile(const std::string& FileName)
{
    // Returning here leaves the memo wholly untouched, and the caller is not told. Reading on with
    // no keys would not do the same: the settings read by Choice would go to hpAuto, hpBelowCode
    // and wwNone.
    if (!FileExists(FileName)) return;
    TMemIniFile ini(FileName);
    SettingsReader r(ini);
    // 1,048,576, a wide limit for numbers that have no narrower one of their own.
    constexpr int Big = 1 << 20;
    TQuillActiveLineSettings& active = FOwner.ActiveLineSettings();
    active.SetActiveLineColor(r.Color("ActiveLineColor", active.ActiveLineColor()));
    active.SetActiveLineTextColor(r.Color("ActiveLineTextColor", active.ActiveLineTextColor()));
    active.SetShowActiveLine(r.Bool("ShowActiveLine", active.ShowActiveLine()));
    active.SetShowActiveLineIndicator(r.Bool("ShowActiveLineIndicator", active.ShowActiveLineIndicator()));
    TQuillGutter& gutter = FOwner.Gutter();
    gutter.SetVisible(r.Bool("ShowGutter", gutter.Visible()));
    // The limit matters beyond the gutter: with leading zeros on, TMemoPrinter::PrintedLineNumber
    // pads each number to this many digits, so 4 turns 7 into 0007 and a huge count would make
    // huge texts.
    gutter.SetDigitCount(r.Int("GutterDigitCount", gutter.DigitCount(), 0, 20));
    gutter.SetGutterColor(r.Color("GutterColor", gutter.GutterColor()));
    gutter.SetGutterColorTo(r.Color("GutterColorTo", gutter.GutterColorTo()));
    gutter.SetGutterMargin(r.Int("GutterMargin", gutter.GutterMargin(), 0, 10000));
    gutter.SetGutterWidth(r.Int("GutterWidth", gutter.GutterWidth(), 0, 10000));
    gutter.SetShowLineNumbers(r.Bool("ShowLineNumbers", gutter.ShowLineNumbers()));
    // Negative starts are allowed. The printer adds this to a line index, and the limit of Big
    // either way keeps that sum well inside an int for ordinary texts.
    gutter.SetLineNumberStart(r.Int("LineNumberStart", gutter.LineNumberStart(), -Big, Big));
    gutter.SetLineNumberTextColor(r.Color("LineNumberTextColor", gutter.LineNumberTextColor()));
    gutter.SetShowLeadingZeros(r.Bool("ShowLeadingZeros", gutter.ShowLeadingZeros()));
    TFont& gutterFont = gutter.Font();
    gutterFont.SetName(r.Text("GutterFontName", gutterFont.Name()));
    gutterFont.SetColor(r.Color("GutterFontColor", gutterFont.Color()));
    // The same range as in SettingsReader::Font, which the gutter's font does not go through; a
    // change to one needs the other.
    gutterFont.SetSize(r.Int("GutterFontSize", gutterFont.Size(), 1, 1000));
    gutter.SetNumberSuffix(r.Text("GutterNumberSuffix", gutter.NumberSuffix()));
    gutterFont.SetStyle(WithNamedStyles(gutterFont.Style(), r.Text("GutterFontStyle")));
    TAutoCompletion& ac = FOwner.AutoCompletion();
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
    // The font is filled in a local copy and handed over by one SetFont call. The copy starts as
    // the current font so that missing keys keep its values, not those of a new TFont.
    TFont acFont;
    acFont.Assign(&ac.Font());
    r.Font(acFont, "AutoCompletionFontName", "AutoCompletionFontColor", "AutoCompletionFontSize", "AutoCompletionFontStyle");
    ac.SetFont(acFont);
    // A working copy: nothing read into it reaches the memo until StorePlainSettings.
    TMemoPlainSettings plain = FOwner.PlainSettings();
    plain.AutoHintParameterDelay = r.Int("AutoHintParameterDelay", plain.AutoHintParameterDelay, 0, 3600000);
    plain.AutoHintParameters = r.Choice("AutoHintParameters", plain.AutoHintParameters, HintModes, hpAuto);
    plain.AutoHintParameterPosition = r.Choice("AutoHintParameterPosition", plain.AutoHintParameterPosition, HintPositions, hpBelowCode);
    plain.AutoIndent = r.Bool("AutoIndent", plain.AutoIndent);
    plain.BkColor = r.Color("BkColor", plain.BkColor);
    plain.BlockColor = r.Color("BlockColor", plain.BlockColor);
    plain.BlockLineColor = r.Color("BlockLineColor", plain.BlockLineColor);
    plain.BreakpointColor = r.Color("BreakpointColor", plain.BreakpointColor);
    plain.BreakpointTextColor = r.Color("BreakpointTextColor", plain.BreakpointTextColor);
    plain.BlockShow = r.Bool("BlockShow", plain.BlockShow);
    plain.CaseSensitive = r.Bool("CaseSensitive", plain.CaseSensitive);
    plain.DelErase = r.Bool("DelErase", plain.DelErase);
    plain.EnhancedHomeKey = r.Bool("EnhancedHomeKey", plain.EnhancedHomeKey);
    // Stored before the font is loaded because plain is fetched afresh after it; without this call
    // everything read from AutoHintParameterDelay to EnhancedHomeKey would be lost there.
    FOwner.StorePlainSettings(plain);
    r.Font(FOwner.Font(), "FontName", "FontColor", "FontSize", "FontStyle");
    // The font's change may move settings of its own: the rest is read over what it left.
    plain = FOwner.PlainSettings();
    plain.HiddenCaret = r.Bool("HiddenCaret", plain.HiddenCaret);
    plain.HideSelection = r.Bool("HideSelection", plain.HideSelection);
    plain.ReadOnly = r.Bool("ReadOnly", plain.ReadOnly);
    plain.RightMargin = r.Int("RightMargin", plain.RightMargin, 0, 100000);
    plain.RightMarginColor = r.Color("RightMarginColor", plain.RightMarginColor);
    plain.ShowRightMargin = r.Bool("ShowRightMargin", plain.ShowRightMargin);
    plain.SmartTabs = r.Bool("SmartTabs", plain.SmartTabs);
    // The lower bound is 1, so a stored 0 is refused and the current tab size stays.
    plain.TabSize = r.Int("TabSize", plain.TabSize, 1, 64);
    plain.TrimTrailingSpaces = r.Bool("TrimTralingSpaces", plain.TrimTrailingSpaces);
    plain.UndoLimit = r.Int("UndoLimit", plain.UndoLimit, 1, 100);
    plain.UrlAware = r.Bool("URLAware", plain.UrlAware);
    // The URL style is changed in place and does not wait for the store below, unlike the plain
    // settings around it.
    FOwner.UrlStyle().BkColor = r.Color("URLBKColor", FOwner.UrlStyle().BkColor);
    FOwner.UrlStyle().TextColor = r.Color("URLTextColor", FOwner.UrlStyle().TextColor);
    FOwner.UrlStyle().Style = WithNamedStyles(FOwner.UrlStyle().Style, r.Text("URLStyleStyle"));
    plain.UseStyler = r.Bool("UseStyler", plain.UseStyler);
    plain.WantTab = r.Bool("WantTab", plain.WantTab);
    plain.WordWrap = r.Choice("WordWrap", plain.WordWrap, WrapModes, wwNone);
    // Hands over the second half together, so the right margin and the wrap mode that may depend
    // on it arrive in one call. The first half goes along as the memo held it after the font
    // change.
    FOwner.StorePlainSettings(plain);
    TPrintOptions& print = FOwner.PrintOptions();
    // The margins are not compared with the paper, whose size is not known here. Margins that
    // leave no room are met in LayOutPage, which holds the lines per page and the columns to at
    // least 1.
    print.MarginLeft = r.Int("PrintMarginLeft", print.MarginLeft, 0, Big);
    print.MarginRight = r.Int("PrintMarginRight", print.MarginRight, 0, Big);
    print.MarginTop = r.Int("PrintMarginTop", print.MarginTop, 0, Big);
    print.MarginBottom = r.Int("PrintMarginBottom", print.MarginBottom, 0, Big);
    print.JobName = r.Text("PrintJobName", print.JobName);
    print.PageNr = r.Bool("PrintPageNr", print.PageNr);
    // Read past the reader, which looks only in the main section; the section and key have to
    // match those used in saving.
    print.PagePrefix = ini.ReadString(PrefixSection, "PrintPagePrefix", print.PagePrefix);
    print.PrintLineNumbers = r.Bool("PrintLineNumbers", print.PrintLineNumbers);
    print.Title = r.Text("PrintTitle", print.Title);
    // The range starts at -1, not 0, so that a saved -1 loads back.
    FOwner.MarkerList().SetDefaultMarkerImageIndex(r.Int("DefaultMarkerImageIndex", FOwner.MarkerList().DefaultMarkerImageIndex(), -1, Big));
    FOwner.MarkerList().SetUseDefaultMarkerImageIndex(r.Bool("UseDefaultMarkerImageIndex", FOwner.MarkerList().UseDefaultMarkerImageIndex()));
    // Asked for once, after the last setting, so that the repaint shows them all, including those
    // assigned straight to fields.
    FOwner.Invalidate();
}

} // namespace memo
