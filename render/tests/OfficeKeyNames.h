// The registry keys where Office 2007 and 2010 keep their theme, spelt out here
// rather than taken from the library, so that a wrong key in it fails the tests.
#pragma once

constexpr const char* k2010Common = "Software\\Microsoft\\Office\\14.0\\Common";
constexpr const char* k2007Common = "Software\\Microsoft\\Office\\12.0\\Common";
constexpr const char* k2010General = "Software\\Microsoft\\Office\\14.0\\Common\\General";
constexpr const char* k2007General = "Software\\Microsoft\\Office\\12.0\\Common\\General";
