// Large blocks on huge-page boundaries, huge pages asked for.
#include "platform/rtl/LargeArray.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace rtl {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

} // namespace

void* AllocateLarge(std::size_t Bytes)
{
    if (Bytes == 0) return nullptr;
    if (Bytes < HugePage) {
        if (void* block = std::malloc(Bytes)) return block;
        throw std::bad_alloc();
    }
    const std::size_t rounded = (Bytes + HugePage - 1) / HugePage * HugePage;
    void* block = std::aligned_alloc(HugePage, rounded);
    if (!block) throw std::bad_alloc();
    // Only a hint: without huge pages the block works the same.
    madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void FreeLarge(void* Block) noexcept { std::free(Block); }

} // namespace rtl
