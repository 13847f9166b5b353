/*
 * Maps an archive type to the text of its enumerator through a table kept in declaration order, so
 * the table must follow the enum.
 */
#include "ArcType.h"

namespace quorvex
{

const char* ArcTypeName(TArcType type)
{
    static const char* const names[] = {
        "atNA",     "atUnsupported", "atFileError", "atUnknown", "atARJ",    "atArjExe",
        "atARC",    "atArcExe",      "atBH",        "atBHExe",   "atCAB",    "atGZip",
        "atHA",     "atLHA",         "atLhaExe",    "atLZH",     "atLzhExe", "atPAK",
        "atPakExe", "atRAR",         "atRarExe",    "atTAR",     "atZIP",    "atZipExe",
        "atZip250", "atZip250Exe",   "atZOO",
    };
    // Values past atZOO give an empty string.
    return type <= atZOO ? names[type] : "";
}

} // namespace quorvex
