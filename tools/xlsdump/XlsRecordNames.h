// The names of the workbook stream's record types, for listings people read.
#pragma once

#include <cstdint>
#include <string_view>

namespace xlsdump {
// The record type's name ("BOF", "LABELSST"), or empty for a code not known here.
std::string_view RecordName(std::uint16_t Id);
} // namespace xlsdump
