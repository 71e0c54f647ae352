// Text made before what must go ahead of it: a table's rows are written
// before the style block that heads them is known. Small texts stay in
// memory; past a megabyte the text goes to a temporary file, so that a large
// table is never held whole.
#pragma once

#include "grid/files/FileBytes.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace grid::files {

class THeldText {
public:
    void Append(std::string_view Text);
    // Hands the text held so far to Put, a piece at a time, every piece ending on a whole character.
    void PutTo(const TPutText& Put);

private:
    struct TClose {
        void operator()(std::FILE* File) const { std::fclose(File); }
    };
    std::string FBuffer;
    std::unique_ptr<std::FILE, TClose> FFile;
};

} // namespace grid::files
