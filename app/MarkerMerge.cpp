// Merging marker files.
#include "app/MarkerMerge.h"

#include "app/MarkerFile.h"
#include "app/vrutils.h"
#include "platform/classes/FileSave.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace app {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// Lines are looked up as views, without a copy of each.
struct THashText {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

std::string ReadWhole(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) throw EInOutError("Cannot read " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text's lines, a UTF-8 mark at the start dropped (so it does not land
// inside the merged file; the base file's own mark is kept by the caller).
std::vector<std::string_view> LinesOf(std::string_view text)
{
    if (text.starts_with(Utf8Mark)) text.remove_prefix(Utf8Mark.size());
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

// The merged text: each line ended by CR LF, as every marker file the program
// writes. A marker line the text holds already (files that share markers) is
// not written again; Repeated counts those left out.
class TMergedText {
public:
    void Add(std::string_view FileText, bool Base)
    {
        for (std::string_view line : LinesOf(FileText)) {
            const bool marker = !Trim(line).empty();
            if (!Base && marker && FWritten.contains(line)) {
                ++FRepeated;
                continue;
            }
            if (marker) FWritten.emplace(line);
            FText.append(line).append("\r\n");
        }
    }
    std::string& Text() { return FText; }
    int Repeated() const { return FRepeated; }

private:
    std::string FText;
    std::unordered_set<std::string, THashText, std::equal_to<>> FWritten;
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
        // A file that does not load as markers would make an output that does not load either.
        for (const std::string& file : Files) {
            try {
                (void)ParseMarkerLines(ReadMarkerFileLines(file), {});
            } catch (const EConvertError& e) {
                throw EConvertError(file + ": " + e.Message());
            }
        }
        // Everything is read first and written in one save beside the output,
        // renamed over it at the end: a failure (a full disk, a folder that
        // refuses files) leaves the old output as it was.
        // Every line ends by CR LF, the base file's last one too: it must not
        // swallow the first appended line.
        if (MayReplace && FileExistsShort(Output) && !MayReplace()) return {false, {}};
        const std::string base = ReadWhole(Files[0]);
        TMergedText merged;
        if (base.starts_with(Utf8Mark)) merged.Text() = Utf8Mark;
        merged.Add(base, true);
        for (size_t i = 1; i < Files.size(); ++i) merged.Add(ReadWhole(Files[i]), false);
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
