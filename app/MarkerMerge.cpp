// Merging marker files.
#include "app/MarkerMerge.h"

#include "app/MarkerFile.h"
#include "app/vrutils.h"
#include "platform/classes/FileSave.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace app {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

// Whether the file starts with a byte-order mark (UTF-8 or UTF-16).
bool StartsWithMark(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    char head[3] = {};
    in.read(head, sizeof head);
    const std::string_view bytes(head, static_cast<size_t>(in.gcount()));
    return bytes.starts_with(Utf8Mark) || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// A marker file read as the map loads it: its lines in UTF-8 whatever the
// file's encoding, and each marker line converted.
struct TReadMarkerFile {
    std::vector<std::string> Lines;
    std::vector<TMarkerLine> Markers;  // one for each line that is not blank, in order
};

TReadMarkerFile ReadForMerge(const std::string& file)
{
    TReadMarkerFile read;
    read.Lines = ReadMarkerFileLines(file);
    try {
        read.Markers = ParseMarkerLines(read.Lines, {});
    } catch (const EConvertError& e) {
        throw EConvertError(file + ": " + e.Message());
    }
    return read;
}

// The merged text, in UTF-8, each line ended by CR LF as every marker file the
// program writes. A marker the text holds already (files that share markers, or
// a file and the program's own save of it) is not written again; Repeated counts
// those left out. Markers are the same when their ten fields read the same,
// whatever the spelling of their numbers and truth values.
class TMergedText {
public:
    void Add(const TReadMarkerFile& File, bool Base)
    {
        size_t marker = 0;
        for (const std::string& line : File.Lines) {
            if (Trim(line).empty()) {
                FText.append(line).append("\r\n");
                continue;
            }
            const bool repeated = !FWritten.insert(MarkerKey(File.Markers[marker++])).second;
            if (!Base && repeated) {
                ++FRepeated;
                continue;
            }
            FText.append(line).append("\r\n");
        }
    }
    std::string& Text() { return FText; }
    int Repeated() const { return FRepeated; }

private:
    // A marker is its ten fields, as the map reads it: fields after them (which
    // the map ignores) do not make another marker, and the copy written first
    // keeps its own.
    static std::string MarkerKey(TMarkerLine Marker)
    {
        Marker.Extra.clear();
        return MarkerLineText(Marker, {});
    }

    std::string FText;
    std::unordered_set<std::string> FWritten;
    int FRepeated = 0;
};

}  // namespace

TMergeResult MergeMarkerFiles(const std::vector<std::string>& Files, const std::string& Output,
                              const std::function<bool()>& MayReplace)
{
    if (Files.empty() || Files[0].empty()) return {false, "No base file given. Exiting merge; no changes made."};
    if (FileInUse(Output)) return {false, Output + " in use. Close and restart; no changes made."};
    for (const std::string& file : Files)
        if (FileInUse(file)) return {false, file + " in use. Close and restart; no changes made."};
    for (const std::string& file : Files)
        if (!FileExistsShort(file)) return {false, file + " not found. Exiting merge; no changes made."};
    for (const std::string& file : Files)
        if (SameFile(file, Output))
            return {false, Output + " is one of the files to merge. Choose another output file; no changes made."};

    int repeated = 0;
    try {
        // Each file is read as the map loads it: one that does not load as markers
        // would make an output that does not load either.
        std::vector<TReadMarkerFile> read;
        read.reserve(Files.size());
        for (const std::string& file : Files) read.push_back(ReadForMerge(file));
        // Everything is read first and written in one save beside the output,
        // renamed over it at the end: a failure (a full disk, a folder that
        // refuses files) leaves the old output as it was.
        // Every line ends by CR LF, the base file's last one too: it must not
        // swallow the first appended line.
        if (MayReplace && FileExistsShort(Output) && !MayReplace()) return {false, {}};
        // The output is UTF-8 whatever the inputs were, marked so when the base file was.
        TMergedText merged;
        if (StartsWithMark(Files[0])) merged.Text() = Utf8Mark;
        for (size_t i = 0; i < read.size(); ++i) merged.Add(read[i], i == 0);
        classes::SaveFileBytes(Output, merged.Text());
        repeated = merged.Repeated();
        // A copy of one file keeps that file's date, as a copy does.
        if (Files.size() == 1) {
            std::error_code ec;
            std::filesystem::last_write_time(Output, std::filesystem::last_write_time(Files[0], ec), ec);
        }
    } catch (const Exception& e) {
        return {false, e.Message() + "\nNo changes made."};
    }
    if (repeated == 0) return {true, "Merge complete."};
    return {true, "Merge complete.\n\n" + (repeated == 1 ? std::string("1 marker") : std::to_string(repeated) + " markers") +
                      " already in the merged file " + (repeated == 1 ? "was" : "were") + " not written again."};
}

}  // namespace app
