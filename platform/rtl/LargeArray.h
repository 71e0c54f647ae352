// Uninitialised storage for many plain values that a pass fills and reads
// a few times, such as a sort's keys and scratch: a large one is asked for
// in huge pages, so that touching it first costs a few page faults instead
// of one for every four kilobytes.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace rtl {

// How a large block gets its pages: one fault for each page its first
// writes touch, or all of them while it is made, in one pass of the kernel,
// for a block its caller is about to write whole (a sort's scratch). A block
// given back frees the pages it was given.
enum class TLargePages { OnTouch, Filled };

// Bytes at least, on huge-page boundaries with huge pages asked for when
// large; nullptr for no bytes. Throws std::bad_alloc. A block is freed with
// the size and the pages it was asked for with.
void* AllocateLarge(std::size_t Bytes, TLargePages Pages = TLargePages::OnTouch);
void FreeLarge(void* Block, std::size_t Bytes, TLargePages Pages = TLargePages::OnTouch) noexcept;

template <typename T> class TLargeArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    TLargeArray() = default;
    explicit TLargeArray(std::size_t Count, TLargePages Pages = TLargePages::OnTouch)
        : FData(static_cast<T*>(AllocateLarge(Count * sizeof(T), Pages)), TFree{Count * sizeof(T), Pages})
    {
    }
    T* get() const noexcept { return FData.get(); }
    T& operator[](std::size_t Index) const noexcept { return FData.get()[Index]; }
    explicit operator bool() const noexcept { return FData != nullptr; }

private:
    struct TFree {
        std::size_t Bytes = 0;
        TLargePages Pages = TLargePages::OnTouch;
        void operator()(T* Block) const noexcept { FreeLarge(Block, Bytes, Pages); }
    };
    std::unique_ptr<T, TFree> FData;
};

// The allocator of a vector that may grow large: its blocks come from
// AllocateLarge.
template <typename T> struct TLargeAllocator {
    using value_type = T;
    TLargeAllocator() = default;
    template <typename U> TLargeAllocator(const TLargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t Count) { return static_cast<T*>(AllocateLarge(Count * sizeof(T))); }
    void deallocate(T* Block, std::size_t Count) noexcept { FreeLarge(Block, Count * sizeof(T)); }
    template <typename U> bool operator==(const TLargeAllocator<U>&) const noexcept { return true; }
};

template <typename T> using TLargeVector = std::vector<T, TLargeAllocator<T>>;

} // namespace rtl
