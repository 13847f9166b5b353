/*
 * Pairs each corpus folder name with its fuzz entry function in one fixed table, returned as a
 * span so callers can find an entry by name.
 */
#include "FuzzEntries.h"

namespace quorvex::fuzz
{

std::span<const TFuzzTarget> FuzzTargets()
{
    // A function-local static, so the returned span stays valid.
    static const TFuzzTarget targets[] = {
        {"catalog", FuzzCatalog},
        {"archive_list", FuzzArchiveList},
        {"archive_extract", FuzzArchiveExtract},
        {"decompress", FuzzDecompress},
        {"description_files", FuzzDescriptionFiles},
        {"settings", FuzzSettings},
        {"vesmodar", FuzzVesmodar},
        {"pe_resources", FuzzPeResources},
        {"viewer", FuzzViewer},
        {"report_layout", FuzzReportLayout},
    };
    return targets;
}

} // namespace quorvex::fuzz
