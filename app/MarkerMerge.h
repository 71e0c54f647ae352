// Merging marker files: a base file copied to an output file, further files appended to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

struct TMergeResult {
    bool Done = false;
    // What the user is told: "Merge complete." or why nothing was changed;
    // empty when the user chose not to replace the output.
    std::string Message;
};

// Files[0] is the base file, the others are appended in order. Every file is
// checked before anything is written: in use, missing, or the output being one
// of the inputs under any name. Appended lines always start on a line of their
// own, each ended by CR LF; a marker the output holds already (files that
// share markers, a file and the program's own save of it) is left out, and the
// message counts those. Each file is read in its own encoding, as the map loads
// it; the output is UTF-8. An output file that exists already is replaced only
// when MayReplace, asked once every check has passed, agrees; without it, always.
TMergeResult MergeMarkerFiles(const std::vector<std::string>& Files, const std::string& Output,
                              const std::function<bool()>& MayReplace = {});

}  // namespace app
