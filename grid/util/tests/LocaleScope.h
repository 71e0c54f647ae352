// Sets the process format settings for one test and restores them afterwards.
#pragma once

#include "platform/rtl/FormatSettings.h"

#include <string>

namespace grid::test {

// Copies the process-wide format settings before the constructor body overwrites five of them, and
// writes the whole copy back on destruction, so a test keeps one named instance alive while it
// parses or formats.
class LocaleScope {
public:
    LocaleScope(char decimal, char thousand, char date, char time, std::string shortDate)
        : FSaved(FormatSettings())
    {
        TFormatSettings& settings = FormatSettings();
        settings.DecimalSeparator = decimal;
        settings.ThousandSeparator = thousand;
        settings.DateSeparator = date;
        settings.TimeSeparator = time;
        settings.ShortDateFormat = std::move(shortDate);
    }
    ~LocaleScope() { FormatSettings() = FSaved; }
    // A copy would restore the settings a second time.
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    TFormatSettings FSaved;
};

} // namespace grid::test
