#include "FuzzSupport.h"

#include "descexport/ListFileMerge.h"
#include "properties/DescriptionFileText.h"
#include "scan/DescriptionFiles.h"

#include <cstdlib>

namespace quorvex::fuzz
{

void FuzzDescriptionFiles(TFuzzBytes bytes)
{
    TFuzzInput in(bytes);
    const uint8_t pick = in.Byte();
    const int lineLimit = pick / 3 % 4 * 5; // 0 (no limit), 5, 10 or 15 lines
    const TFuzzBytes text = in.Rest();
    switch (pick % 3) {
    case 0:
        ReadFileIdDiz(WriteScratchFile(std::string(FileIdDizName), text));
        break;
    case 1:
        ReadDescriptIonEntries(WriteScratchFile(std::string(DescriptIonName), text), lineLimit);
        break;
    default:
        ReadFilesBbsEntries(WriteScratchFile(std::string(FilesBbsName), text), lineLimit);
        break;
    }
    // A list file the catalog has nothing for comes back from the export as it was.
    if (pick % 3 != 0) {
        TDescExportOptions options;
        options.Format = pick % 3 == 1 ? TDescFormat::DescriptIon : TDescFormat::FilesBbs;
        const std::string_view old(reinterpret_cast<const char*>(text.data()), text.size());
        if (MergeListFile(old, {}, options, pick & 0x40) != old) std::abort();
    }
    // The text of a description file as the properties window shows it.
    DescFileShownText(std::string(reinterpret_cast<const char*>(text.data()), text.size()),
                      pick & 0x80);
}

} // namespace quorvex::fuzz
