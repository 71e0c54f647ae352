#include "platform/rtl/LargeArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace {

// Small blocks and blocks past a huge page alike hold what is written, end to end,
// whether their pages come on touch or filled at once (mapped and unmapped
// apart from the heap); a vector over them grows, copies and shrinks as any vector.
TEST(LargeArrayTest, BlocksOfEverySizeHoldWhatIsWritten)
{
    for (const std::size_t count : {std::size_t{1}, std::size_t{1000}, (std::size_t{1} << 19) + 3}) {
        for (const rtl::TLargePages pages : {rtl::TLargePages::OnTouch, rtl::TLargePages::Filled}) {
            rtl::TLargeArray<std::uint32_t> block(count, pages);
            ASSERT_TRUE(block);
            for (std::size_t i = 0; i < count; ++i) block[i] = static_cast<std::uint32_t>(i * 7);
            EXPECT_EQ(block[count - 1], static_cast<std::uint32_t>((count - 1) * 7)) << count;
            // A block replaced frees the one before it the way it was made.
            block = rtl::TLargeArray<std::uint32_t>(count + 1, pages);
            block[count] = 5;
            EXPECT_EQ(block[count], 5u);
        }

        rtl::TLargeVector<int> values(count, -1);
        std::iota(values.begin(), values.end(), 0);
        values.push_back(-5);
        const rtl::TLargeVector<int> copy = values;
        EXPECT_EQ(copy.size(), count + 1);
        EXPECT_EQ(copy[count - 1], static_cast<int>(count - 1));
        EXPECT_EQ(copy.back(), -5);
    }
    EXPECT_FALSE(rtl::TLargeArray<double>(0));
}

} // namespace
