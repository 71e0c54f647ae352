/*
 * Keeps one copy of each distinct compiled formula and hands out shared pointers to it. Share
 * looks a code up by hash and equality, which both read the contents and not the address, and an
 * insertion that reaches the threshold first sweeps out copies only the pool still holds. Stored
 * codes are const, since a changed one would no longer match its place in the set.
 */
#include "spreadsheet/FormulaCodePool.h"

#include "spreadsheet/Fnv1a.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace spreadsheet {

namespace {

// Compares bits, not values: a NaN equals one of the same bits, and 0.0 stays apart from -0.0.
bool SameNumber(double A, double B) noexcept { return std::memcmp(&A, &B, sizeof A) == 0; }

bool SameStep(const TFormulaStep& A, const TFormulaStep& B) noexcept
{
    return A.Kind == B.Kind && A.Pos == B.Pos && A.Pos2 == B.Pos2 && A.A == B.A && A.B == B.B && A.Grid == B.Grid &&
           SameNumber(A.Number, B.Number);
}

bool SameExtras(const TFormulaExtras& A, const TFormulaExtras& B)
{
    return A.SpacesAt == B.SpacesAt && A.Literals == B.Literals && A.Libs == B.Libs && A.Stripped == B.Stripped;
}

} // namespace

std::size_t TFormulaCodePool::THash::operator()(const std::shared_ptr<const TFormulaCode>& Code) const noexcept
{
    // Pos2, Grid and the flags are left out, so codes differing only there collide and TEqual
    // tells them apart. Anything hashed here must be compared there too.
    TFnv1a digest;
    digest.Value(Code->Length);
    for (const TFormulaStep& step : Code->Steps) {
        digest.Value(step.Kind);
        digest.Value(step.Pos);
        digest.Value(step.A);
        digest.Value(step.B);
        digest.Value(step.Number);
    }
    for (const std::string& text : Code->Texts) digest.Text(text);
    return static_cast<std::size_t>(digest.Result());
}

bool TFormulaCodePool::TEqual::operator()(const std::shared_ptr<const TFormulaCode>& A,
                                          const std::shared_ptr<const TFormulaCode>& B) const noexcept
{
    const TFormulaCode& a = *A;
    const TFormulaCode& b = *B;
    return a.Length == b.Length && a.DecimalSeparator == b.DecimalSeparator && a.RCNames == b.RCNames &&
           a.HasFunctions == b.HasFunctions && a.AskedHandlers == b.AskedHandlers && a.Arithmetic == b.Arithmetic &&
           a.NamesVersion == b.NamesVersion && a.Texts == b.Texts && a.Builtins == b.Builtins &&
           std::equal(a.Steps.begin(), a.Steps.end(), b.Steps.begin(), b.Steps.end(), SameStep) &&
           a.HasExtras() == b.HasExtras() && (!a.HasExtras() || SameExtras(a.Extras(), b.Extras()));
}

std::shared_ptr<const TFormulaCode> TFormulaCodePool::Share(TFormulaCode&& Code)
{
    auto made = std::make_shared<const TFormulaCode>(std::move(Code));
    const auto [held, inserted] = FCodes.insert(made);
    if (inserted && FCodes.size() >= FDropAt) {
        // The local pointer still holds the new copy, so the sweep spares it and the iterator
        // stays valid. With 900 copies left the next sweep waits for 1800, with 300 for 1024.
        DropUnused();
        FDropAt = std::max<std::size_t>(1024, 2 * FCodes.size());
    }
    return *held;
}

void TFormulaCodePool::DropUnused()
{
    // A count of 1 is the set's own pointer.
    for (auto it = FCodes.begin(); it != FCodes.end();)
        it = it->use_count() == 1 ? FCodes.erase(it) : std::next(it);
}

void TFormulaCodePool::Clear() noexcept
{
    FCodes.clear();
    FDropAt = 1024;
}

} // namespace spreadsheet
