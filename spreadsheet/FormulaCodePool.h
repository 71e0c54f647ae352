// Compiled formulas shared between the cells whose formulas read alike: a column of
// formulas filled down (A1*2+1, A2*2+1, ...) compiles to the same steps, since each cell
// a step reads is kept relative to the formula's own cell, so one copy serves them all.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>

#include "spreadsheet/FormulaCode.h"

namespace spreadsheet {

class TFormulaCodePool {
public:
    // The copy held of steps equal to Code, or Code itself, held from now on.
    std::shared_ptr<const TFormulaCode> Share(TFormulaCode&& Code);
    void Clear() noexcept;
    std::size_t Count() const noexcept { return FCodes.size(); }

private:
    struct THash {
        std::size_t operator()(const std::shared_ptr<const TFormulaCode>& Code) const noexcept;
    };
    struct TEqual {
        bool operator()(const std::shared_ptr<const TFormulaCode>& A,
                        const std::shared_ptr<const TFormulaCode>& B) const noexcept;
    };
    // Lets go of the copies no cell holds any more.
    void DropUnused();

    std::unordered_set<std::shared_ptr<const TFormulaCode>, THash, TEqual> FCodes;
    std::size_t FDropAt = 1024;
};

} // namespace spreadsheet
