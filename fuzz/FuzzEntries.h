#pragma once
// The entry points the fuzz targets drive, one per group of readers of outside bytes. The
// libFuzzer targets call them, and the ordinary tests run every input once saved as a
// regression case through the same function. Each takes any bytes: it must neither crash nor
// hang nor allocate without bound, whatever they say.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvex::fuzz
{

using TFuzzBytes = std::span<const uint8_t>;
using TFuzzEntry = void (*)(TFuzzBytes bytes);

// A catalog file: the skeleton, then every folder list and file list, lazily and in full.
void FuzzCatalog(TFuzzBytes bytes);
// The first byte picks the archive kind (its file name extension); the rest is the file.
void FuzzArchiveList(TFuzzBytes bytes);
void FuzzArchiveExtract(TFuzzBytes bytes);
// The first byte picks the method, the next three the unpacked size, the next two the ZIP
// flags; the rest is the packed data.
void FuzzDecompress(TFuzzBytes bytes);
// The first byte picks FILE_ID.DIZ, DESCRIPT.ION or FILES.BBS and the line limit.
void FuzzDescriptionFiles(TFuzzBytes bytes);
// The first byte picks one binary value the settings store; the rest replaces its bytes, then
// every part of the settings is loaded.
void FuzzSettings(TFuzzBytes bytes);
// The four files of an older DOS database, each but the last led by its 16-bit length; the
// readers one by one, the selection check, and the import.
void FuzzVesmodar(TFuzzBytes bytes);
// An executable's string resources.
void FuzzPeResources(TFuzzBytes bytes);
// A file as the internal viewer shows it: rich text and plain text.
void FuzzViewer(TFuzzBytes bytes);
// A custom report layout file applied to a small catalog tree, then the report's items.
void FuzzReportLayout(TFuzzBytes bytes);

struct TFuzzTarget {
    const char* Name; // also the folder of its regression inputs and of its corpus
    TFuzzEntry Entry;
};

// Every target, in the order the fuzz script runs them.
std::span<const TFuzzTarget> FuzzTargets();

} // namespace quorvex::fuzz
