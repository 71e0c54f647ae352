// Shows a cell value the way its number format asks: sections, conditions,
// colours, locale and currency tags, dates, times, elapsed times, digits
// and literal text.
#pragma once

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

#include <optional>
#include <string>
#include <string_view>

// The shown text of Value in Format. Color keeps its value unless a colour
// tag applies (colours are 0x00BBGGRR). Settings, or the user's when none,
// serve the system long date and long time tags.
std::string ApplyNumberFormat(const Variant& Value, std::string_view Format, bool Dates1904,
                              const TFormatSettings* Settings, int& Color);
// A double's text in Format where Format is the general one (empty or "General"), the text
// ApplyNumberFormat gives, without looking into the format further; ExactPlainDigits tells
// whether it is the double's exact digits in plain form (GeneralDoubleText). None for any other
// format.
std::optional<std::string> GeneralFormatDoubleText(double Value, std::string_view Format, bool& ExactPlainDigits);
// Whether Format names a colour for one of its sections ("[Red]"): a look at its text, which never
// misses one and seldom finds one that is none (a quoted "[Red]").
bool NumberFormatNamesColor(std::string_view Format);
// Whether Format shows a date or a time, rendering the number 10 with it.
bool NumberFormatHasDateTime(std::string_view Format, bool& HasDate, bool& HasTime,
                             const TFormatSettings* Settings = nullptr);
