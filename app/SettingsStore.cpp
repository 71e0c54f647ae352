// The settings store and its INI file.
#include "app/SettingsStore.h"

#include "app/MapLimits.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/ui/Application.h"

#include <filesystem>
#include <initializer_list>
#include <tuple>

// One process-wide store holds the settings as text, and the functions in namespace app move it
// between the INI file, the defaults and the checks. ReadSettingsFile lays the file's values over
// the store; FillMissingSettings then fills only what is still empty, so it belongs after the
// reading. Range checks for a start, for saving and for a typed position go through
// FirstOutOfRange, which keeps their limits and wording alike. A TSettingsProblem with an empty
// Field means that nothing is wrong.
TSettingsStore& Settings()
{
    // Built on the first call, so code that runs during static initialisation can use it too.
    static TSettingsStore store;
    return store;
}

namespace app {

namespace {

std::string& SettingsFileOverride()
{
    static std::string name;
    return name;
}

std::string ProgramPath()
{
    // With an error code a failed read gives an empty path instead of an exception.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace

std::string SettingsFileName()
{
    if (!SettingsFileOverride().empty()) return SettingsFileOverride();
    // A Linux program has no extension to replace, so "INI" is added instead.
    std::filesystem::path exe = Application ? Application->ExeName() : ProgramPath();
    // Whatever follows the last dot of the file name is replaced: "/opt/vistra/app" gives
    // "/opt/vistra/app.INI", and "app.v2" gives "app.INI" as well.
    return exe.replace_extension(".INI").string();
}

void SetSettingsFileName(const std::string& FileName) { SettingsFileOverride() = FileName; }

void ReadSettingsFile(const std::string& FileName, TSettingsStore& Store)
{
    TIniFile ini(FileName);
    // The pairs are copied, but they hold pointers, so the assignment reaches the store's own
    // strings.
    for (auto [key, value] : {std::pair{"opt1", &Store.opt1}, {"opt2", &Store.opt2}, {"opt3", &Store.opt3},
                              {"opt4", &Store.opt4}, {"opt5", &Store.opt5}})
        *value = ini.ReadString(SettingsSection, key, *value);
}

void FillMissingSettings(TSettingsStore& Store, const TSettingsStore& Defaults)
{
    for (auto [value, fallback] : {std::pair{&Store.opt1, &Defaults.opt1}, {&Store.opt2, &Defaults.opt2},
                                   {&Store.opt3, &Defaults.opt3}, {&Store.opt4, &Defaults.opt4},
                                   {&Store.opt5, &Defaults.opt5}})
        if (value->empty()) *value = *fallback;
    // The comparison is by value, so a settings file that itself names the default marker file
    // also ends up with none when that file is missing, and MarkerFileProblem then has nothing to
    // report.
    if (Store.opt4 == Defaults.opt4) Store.opt4 = ProposedMarkerFile(Defaults.opt4);
}

void PlaceFolderBesideProgram(TSettingsStore& Store, const std::string& ProgramFolder)
{
    // An empty folder stays empty rather than turning into ProgramFolder, so SettingsProblem can
    // still report it. The names are simply joined, so ProgramFolder must end in a separator.
    if (Store.opt3.empty() || ProgramFolder.empty() || !std::filesystem::path(Store.opt3).is_relative()) return;
    Store.opt3 = ProgramFolder + Store.opt3;
}

std::string ProposedMarkerFile(const std::string& MarkerFile)
{
    std::error_code ec;
    // A folder of that name, or a path that cannot be examined, counts as no file.
    return std::filesystem::is_regular_file(MarkerFile, ec) ? MarkerFile : std::string();
}

namespace {

// One value to check, with both limits included. The text is held by reference, so a range must
// not outlive the string it was made from.
struct TRange {
    const char* field;
    const std::string& text;
    double low, high;
    bool whole;
};

// The order of the list decides which problem is reported, as the first failure ends the search.
TSettingsProblem FirstOutOfRange(std::initializer_list<TRange> Ranges)
{
    for (const TRange& r : Ranges) {
        double value = 0;
        int32_t whole = 0;
        // A whole number is parsed as an integer, so a zoom level of "12.5" is refused rather than
        // rounded. Other values are read with invariant settings, independent of the user's
        // locale.
        const bool read = r.whole ? TryStrToInt(r.text, whole) : TryStrToFloat(r.text, value, InvariantFormatSettings());
        if (r.whole) value = whole;
        if (read && value >= r.low && value <= r.high) continue;
        // Unreadable text and a number outside the limits share this wording; a zoom level of "22"
        // gives: ZoomLevel: "22" is not a whole number from 0 to 21.
        return {r.field, std::string(r.field) + ": \"" + r.text + "\" is not " + (r.whole ? "a whole number" : "a number") +
               " from " + FloatToStr(r.low) + " to " + FloatToStr(r.high) + "."};
    }
    return {};
}

// No marker file is one the map can open with; a name of none that is there is not.
TSettingsProblem MarkerFileProblem(const std::string& MarkerFile)
{
    if (MarkerFile.empty() || !ProposedMarkerFile(MarkerFile).empty()) return {};
    // A name without its folder is looked for where the program was started, which the
    // user may not have in mind: the message names that folder.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    // The folder is left out for an absolute name, and also when the current folder cannot be
    // determined.
    const std::string where = std::filesystem::path(MarkerFile).is_relative() && !ec
                                  ? " in the folder the program was started from, " + here.string()
                                  : std::string();
    return {"Active Marker File", "Active Marker File: there is no file \"" + MarkerFile + "\"" + where + "."};
}

}  // namespace

TSettingsProblem SettingsProblem(const TSettingsStore& Store)
{
    TSettingsProblem problem = FirstOutOfRange({{"Latitude", Store.opt1, -MostLatitude, MostLatitude, false},
                                                {"Longitude", Store.opt2, -MostLongitude, MostLongitude, false},
                                                {"ZoomLevel", Store.opt5, 0, 21, true}});
    if (!problem.Field.empty()) return problem;
    problem = MarkerFileProblem(Store.opt4);
    if (!problem.Field.empty()) return problem;
    // The marker icons are read from the folder and new marker files proposed in it.
    if (Store.opt3.empty()) return {"Path1", "Path1: no folder is given for the marker icons and files."};
    std::error_code ec;
    if (std::filesystem::exists(Store.opt3, ec) && !std::filesystem::is_directory(Store.opt3, ec))
        return {"Path1", "Path1: \"" + Store.opt3 + "\" is a file, not a folder."};
    return {};
}

// Unlike SettingsProblem this does not stop at the first bad value. Each is replaced on its own,
// so a bad latitude takes the default while a good longitude stays. The values of Defaults are not
// checked themselves.
std::vector<std::string> TakeUsableSettings(TSettingsStore& Store, const TSettingsStore& Defaults)
{
    std::vector<std::string> notes;
    for (const auto& [field, value, fallback, low, high, whole] :
         {std::tuple{"Latitude", &Store.opt1, &Defaults.opt1, -MostLatitude, MostLatitude, false},
          {"Longitude", &Store.opt2, &Defaults.opt2, -MostLongitude, MostLongitude, false},
          {"ZoomLevel", &Store.opt5, &Defaults.opt5, 0.0, 21.0, true}}) {
        const TSettingsProblem problem = FirstOutOfRange({{field, *value, low, high, whole}});
        if (problem.Field.empty()) continue;
        notes.push_back(problem.Message + " The map opens with " + *fallback + ".");
        *value = *fallback;
    }
    if (const TSettingsProblem problem = MarkerFileProblem(Store.opt4); !problem.Field.empty())
        notes.push_back(problem.Message + " The map opens without markers.");
    return notes;
}

TSettingsProblem MakeMarkerFolder(const std::string& Folder)
{
    std::error_code ec;
    if (std::filesystem::is_directory(Folder, ec)) return {};
    // The answer is not relied on: a name ending in a separator may report false when made.
    std::filesystem::create_directories(Folder, ec);
    // A second error code keeps the reason from create_directories in ec, which this check would
    // otherwise overwrite before the message is built.
    std::error_code again;
    if (!ec && std::filesystem::is_directory(Folder, again)) return {};
    const std::string why = ec ? ec.message() : std::string("a file of that name is in the way");
    return {"Path1", "Path1: the folder \"" + Folder + "\" could not be made: " + why + "."};
}

// When both values are wrong, only the latitude is reported.
TSettingsProblem PositionProblem(const std::string& Latitude, const std::string& Longitude)
{
    return FirstOutOfRange({{"Latitude", Latitude, -MostLatitude, MostLatitude, false},
                            {"Longitude", Longitude, -MostLongitude, MostLongitude, false}});
}

namespace {

// What each key holds, told to whoever opens the file: comment lines ahead of the
// section, which reading passes over and writing keeps.
constexpr const char* KeyComments[] = {
    "; Corvanta Vistra's settings, written by its Settings window:",
    ";   opt1  latitude the map opens at, in degrees (\".\" as decimal point)",
    ";   opt2  longitude the map opens at, in degrees",
    ";   opt3  folder of the marker icons and marker files (Path1)",
    ";   opt4  marker file the map opens with",
    ";   opt5  zoom level the map opens with, 0 to 21",
};

// A settings file about to be made starts with the comments.
void StartSettingsFile(const std::string& FileName)
{
    std::error_code ec;
    // An existing file is left as it is, even when it lacks the comments.
    if (std::filesystem::exists(FileName, ec)) return;
    TStringList comments;
    for (const char* line : KeyComments) comments.Add(line);
    try {
        comments.SaveToFile(FileName);
    } catch (const Exception& e) {
        // Rethrown as the type WriteSettingsFile promises its callers, whichever step fails.
        throw EIniFileException(e.Message());
    }
}

}  // namespace

void WriteSettingsFile(const std::string& FileName, const TSettingsStore& Store)
{
    // This has to come before the keys are written: once the file exists, no comments are added.
    StartSettingsFile(FileName);
    TIniFile ini(FileName);
    ini.WriteString(SettingsSection, "opt1", Store.opt1);
    ini.WriteString(SettingsSection, "opt2", Store.opt2);
    ini.WriteString(SettingsSection, "opt3", Store.opt3);
    ini.WriteString(SettingsSection, "opt4", Store.opt4);
    ini.WriteString(SettingsSection, "opt5", Store.opt5);
}

TSettingsStore ResetDefaults(const std::string& ProgramFolder)
{
    const std::string folder = ProgramFolder + "Files/MarkerFiles/";
    // The values follow the field order opt1 to opt5. All are strings, so reordering the fields of
    // TSettingsStore would swap settings without a compile error. The marker file is named here
    // without checking that it exists.
    return {"38.920346", "-94.854674", folder, folder + "vistra091.csv", "12"};
}

}  // namespace app
