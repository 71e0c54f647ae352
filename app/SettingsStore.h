// The application's five settings, shared by every window, and the INI file that keeps them.
#pragma once

#include <string>
#include <vector>

// The settings by their INI keys. All start empty; the file fills them.
struct TSettingsStore {
    std::string opt1;  // start latitude, "." as decimal separator
    std::string opt2;  // start longitude
    std::string opt3;  // icon and data folder, with a trailing separator
    std::string opt4;  // full path of the active marker file
    std::string opt5;  // start zoom level
};

// The store of the running program; cleared at its end.
TSettingsStore& Settings();

namespace app {

inline constexpr const char* SettingsSection = "Settings";

// The settings file: the program's own path with the extension "INI". A test
// or a driver program may point it elsewhere; an empty name restores it.
std::string SettingsFileName();
void SetSettingsFileName(const std::string& FileName);

// Reads the five keys from FileName into Store, each key's current value
// being its default; a missing file leaves the store as it is.
void ReadSettingsFile(const std::string& FileName, TSettingsStore& Store);
// Every value left empty (a key the file lacks, or a missing file) takes the
// one of Defaults, so a first start works without a settings file; the
// default marker file only when it exists.
void FillMissingSettings(TSettingsStore& Store, const TSettingsStore& Defaults);
// A relative icon and data folder (the program's own settings file names
// "Files/MarkerFiles/") lies in ProgramFolder, wherever the program was copied
// to, not in the folder it happens to be started from.
void PlaceFolderBesideProgram(TSettingsStore& Store, const std::string& ProgramFolder);
// The marker file proposed for a first start or by "Reset Defaults": MarkerFile
// where there is one, else none, so the next start names no file that does not exist.
std::string ProposedMarkerFile(const std::string& MarkerFile);
// The first value the next start could not use: its field ("Latitude",
// "Longitude", "ZoomLevel", "Active Marker File" for a file that is not there,
// "Path1" for a marker folder that is empty or a file) and a message naming it;
// both empty when all can be used. A marker folder that is not there yet is no
// problem: saving makes it once the user agrees (MakeMarkerFolder).
struct TSettingsProblem {
    std::string Field;
    std::string Message;
};
TSettingsProblem SettingsProblem(const TSettingsStore& Store);
// What a start does with settings it cannot use: a position or zoom level that is
// no number in its range takes the value of Defaults; a marker file that is not
// there is kept by name (the map opens without markers). One note for each, for
// the user.
std::vector<std::string> TakeUsableSettings(TSettingsStore& Store, const TSettingsStore& Defaults);
// Makes the marker folder with the folders above it when it is not there (a first
// start from a copy of the program has none beside it); the problem, naming "Path1",
// says why it could not be made, and is empty once the folder is there.
TSettingsProblem MakeMarkerFolder(const std::string& Folder);
// The same checks for a typed position alone ("Latitude", "Longitude").
TSettingsProblem PositionProblem(const std::string& Latitude, const std::string& Longitude);
// Writes the five keys; raises EIniFileException when the file can't be written.
void WriteSettingsFile(const std::string& FileName, const TSettingsStore& Store);

// What "Reset Defaults" fills in: the start position and zoom, and the
// marker folder beside the program with a marker file in it.
TSettingsStore ResetDefaults(const std::string& ProgramFolder);

}  // namespace app
