// A 64-bit FNV-1a digest, fed in parts: cheap and well spread, for telling texts and
// compiled formulas apart in tables (not against an adversary).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace spreadsheet {

class TFnv1a {
public:
    void Bytes(const void* Data, std::size_t Size) noexcept
    {
        const auto* bytes = static_cast<const unsigned char*>(Data);
        for (std::size_t k = 0; k < Size; ++k) {
            FValue ^= bytes[k];
            FValue *= 1099511628211ull;
        }
    }
    void Text(std::string_view Text) noexcept { Bytes(Text.data(), Text.size()); }
    // A field on its own, so that padding between fields never counts.
    template <class T>
    void Value(const T& Item) noexcept
    {
        Bytes(&Item, sizeof Item);
    }
    std::uint64_t Result() const noexcept { return FValue; }

private:
    std::uint64_t FValue = 14695981039346656037ull;
};

} // namespace spreadsheet
