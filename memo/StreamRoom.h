// Room made at once in a memory stream for a document about to be written into it.
#pragma once

#include <cstdint>

class TStream;

namespace memo {

// Grows a memory stream to hold Count more bytes from its position, in one step; other streams
// are left as they are. Written piece by piece, a memory stream grows by doubling: a document of
// a hundred megabytes is then copied a few times over into fresh memory, and its last few bytes
// can double it once more.
void MakeRoomInStream(TStream& Stream, std::int64_t Count);

} // namespace memo
