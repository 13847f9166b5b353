#pragma once
// The media type of the drives of this machine.

#include "base/MediaTypes.h"

#include <QString>

#include <cstdint>

namespace quorvex
{

class IDrives;

// The media type of a drive. Removable and unclassified drives ask their device once per
// run; the answer is kept for the drive, whatever medium is put in later.
uint8_t DriveMediaType(IDrives& drives, const QString& drive);
void ClearMediaTypeCache(IDrives& drives);

// The product-name rule for removable drives that are not floppy drives.
uint8_t RemovableTypeFromProduct(const QString& productId);

} // namespace quorvex
