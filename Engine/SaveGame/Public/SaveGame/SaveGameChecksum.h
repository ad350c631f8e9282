// CRC-32 (IEEE 802.3, reflected, the checksum zlib and PNG use) of a save file's properties. Where the processor
// multiplies without carries (PCLMULQDQ) the bytes are folded sixteen at a time; elsewhere eight bytes a step go
// through eight tables. Both give the same value for the same bytes.
#pragma once

#include "Core/CoreTypes.h"

namespace Vastrel::SaveGame
{
uint32 Crc32(const uint8* Data, int32 Size);
// The table form alone, which every processor runs: what the folded form is checked against.
uint32 Crc32ByTables(const uint8* Data, int32 Size);
} // namespace Vastrel::SaveGame
