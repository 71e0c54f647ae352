// Large blocks on huge-page boundaries, huge pages asked for; or mapped with
// their pages filled at once.
#include "platform/rtl/LargeArray.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace rtl {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

std::size_t RoundedToHugePages(std::size_t Bytes) { return (Bytes + HugePage - 1) / HugePage * HugePage; }

// A huge page costs the kernel about what a few dozen small ones do, so a
// filled block from an eighth of one up takes a whole one.
bool Mapped(std::size_t Bytes, TLargePages Pages) { return Pages == TLargePages::Filled && Bytes >= HugePage / 8; }

// Mapped on a huge-page boundary (the ends past it unmapped again), so that
// every page of the block can be a huge one, and filled before it is
// returned: filling small pages one by one costs tens of milliseconds for a
// sort's scratch in a virtual machine, huge ones a few.
void* MappedFilled(std::size_t Bytes)
{
    const std::size_t rounded = RoundedToHugePages(Bytes);
    void* mapped = mmap(nullptr, rounded + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HugePage - 1) / HugePage * HugePage;
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::size_t tail = start + HugePage - aligned) munmap(reinterpret_cast<void*>(aligned + rounded), tail);
    void* block = reinterpret_cast<void*>(aligned);
    // Both only hints: a kernel without them gives the pages on first touch.
    madvise(block, rounded, MADV_HUGEPAGE);
    madvise(block, rounded, MADV_POPULATE_WRITE);
    return block;
}

} // namespace

void* AllocateLarge(std::size_t Bytes, TLargePages Pages)
{
    if (Bytes == 0) return nullptr;
    if (Mapped(Bytes, Pages)) return MappedFilled(Bytes);
    if (Bytes < HugePage) {
        if (void* block = std::malloc(Bytes)) return block;
        throw std::bad_alloc();
    }
    const std::size_t rounded = RoundedToHugePages(Bytes);
    void* block = std::aligned_alloc(HugePage, rounded);
    if (!block) throw std::bad_alloc();
    // Only a hint: without huge pages the block works the same.
    madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void FreeLarge(void* Block, std::size_t Bytes, TLargePages Pages) noexcept
{
    if (Block && Mapped(Bytes, Pages)) munmap(Block, RoundedToHugePages(Bytes));
    else std::free(Block);
}

} // namespace rtl
