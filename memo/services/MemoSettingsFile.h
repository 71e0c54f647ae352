// The memo's look and behaviour settings as keys of an INI file, saved beside the file and
// renamed over it, and loaded back.
#pragma once

#include "platform/graphics/Colors.h"

#include <string>

class TAutoCompletion;
class TCharStyle;
class TFont;
class TPrintOptions;
class TQuillActiveLineSettings;
class TQuillGutter;
class TQuillMarkerList;
enum TAutoHintParameters : int;
enum TAutoHintParameterPosition : int;
enum TWordWrapStyle : int;

namespace memo {

// The memo's settings that are plain values, as the settings file reads and writes them: stored
// as they are, with none of the work their property setters do.
struct TMemoPlainSettings {
    TAutoHintParameters AutoHintParameters{};
    TAutoHintParameterPosition AutoHintParameterPosition{};
    int AutoHintParameterDelay{};
    bool AutoIndent{};
    TColor BkColor{};
    TColor BlockColor{};
    TColor BlockLineColor{};
    TColor BreakpointColor{};
    TColor BreakpointTextColor{};
    bool BlockShow{};
    bool CaseSensitive{};
    bool DelErase{};
    bool EnhancedHomeKey{};
    bool HiddenCaret{};
    bool HideSelection{};
    bool ReadOnly{};
    int RightMargin{};
    TColor RightMarginColor{};
    bool ShowRightMargin{};
    bool SmartTabs{};
    int TabSize{};
    bool TrimTrailingSpaces{};
    int UndoLimit{};
    bool UrlAware{};
    bool UseStyler{};
    bool WantTab{};
    TWordWrapStyle WordWrap{};
};

// What the settings file asks of the memo: its plain settings, the objects that hold the
// rest, and a repaint after loading.
class TSettingsFileOwner {
public:
    virtual TMemoPlainSettings PlainSettings() = 0;
    virtual void StorePlainSettings(const TMemoPlainSettings& Value) = 0;
    virtual TQuillActiveLineSettings& ActiveLineSettings() = 0;
    virtual TQuillGutter& Gutter() = 0;
    virtual TAutoCompletion& AutoCompletion() = 0;
    virtual TFont& Font() = 0;
    virtual TCharStyle& UrlStyle() = 0;
    virtual TPrintOptions& PrintOptions() = 0;
    virtual TQuillMarkerList& MarkerList() = 0;
    virtual void Invalidate() = 0;

protected:
    ~TSettingsFileOwner() = default;
};

// Saves and loads the memo's settings; the memo's settings-file members hand their work to it.
class TMemoSettingsFile {
public:
    explicit TMemoSettingsFile(TSettingsFileOwner& Owner) : FOwner(Owner) {}
    TMemoSettingsFile(const TMemoSettingsFile&) = delete;
    TMemoSettingsFile& operator=(const TMemoSettingsFile&) = delete;

    void SaveMemoSettingsToFile(const std::string& FileName);
    void LoadMemoSettingsFromFile(const std::string& FileName);

private:
    TSettingsFileOwner& FOwner;
};

} // namespace memo
