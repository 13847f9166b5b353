#pragma once
// The bits of an item record's KindFlags byte and the DOS attribute bits of its Attr byte,
// shared by the catalog, the scanner and the folder reader of the platform.

#include <cstdint>

namespace quorvex
{

// Kinds (KindFlags & 7).
constexpr uint8_t ikFile = 1;
constexpr uint8_t ikFolder = 2;
constexpr uint8_t ikDisk = 3;
constexpr uint8_t ikCatalog = 4;

// Flags (bits 3-7 of KindFlags).
constexpr uint8_t ifDescribedFiles = 0x08;
constexpr uint8_t ifArchive = 0x10;
constexpr uint8_t ifCompressed = 0x10;
constexpr uint8_t ifInScope = 0x20;
constexpr uint8_t ifFilesLinked = 0x40;
constexpr uint8_t ifVirtualRoot = 0x80;

// DOS attribute bits.
constexpr uint8_t faReadOnly = 0x01;
constexpr uint8_t faHidden = 0x02;
constexpr uint8_t faSysFile = 0x04;
constexpr uint8_t faDirectory = 0x10;
constexpr uint8_t faArchive = 0x20;

} // namespace quorvex
