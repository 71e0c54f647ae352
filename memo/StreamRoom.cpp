// Room made at once in a memory stream for a document about to be written into it.
#include "memo/StreamRoom.h"

#include "platform/classes/Streams.h"

namespace memo {

void MakeRoomInStream(TStream& Stream, std::int64_t Count)
{
    auto* memory = dynamic_cast<TMemoryStream*>(&Stream);
    if (!memory) return;
    // The position stays: the document is written from it over the room made.
    const std::int64_t end = memory->Position() + Count;
    if (memory->Size() < end) memory->SetSize(end);
}

} // namespace memo
