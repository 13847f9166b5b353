/*
 * Maps each detected archive type to its directory reader and holds the text helpers the readers
 * share. The self-extracting and other variants of a format get the same reader class, and ARC and
 * PAK share one reader told apart by its constructor flag. Types without a case here give null.
 */
#include "DirectoryReader.h"

#include "ArcDirectory.h"
#include "ArjDirectory.h"
#include "BhDirectory.h"
#include "CabDirectory.h"
#include "GzipDirectory.h"
#include "HaDirectory.h"
#include "LhaDirectory.h"
#include "RarDirectory.h"
#include "TarDirectory.h"
#include "ZipDirectory.h"
#include "ZooDirectory.h"

#include <algorithm>
#include <cstring>

namespace quorvex
{

std::unique_ptr<TDirectoryReader> MakeDirectoryReader(TArcType type)
{
    switch (type) {
    case atZIP:
    case atZipExe:
    case atZip250:
    case atZip250Exe:
        return std::make_unique<TZipDirectory>();
    case atGZip:
        return std::make_unique<TGzipDirectory>();
    case atTAR:
        return std::make_unique<TTarDirectory>();
    case atARJ:
    case atArjExe:
        return std::make_unique<TArjDirectory>();
    case atLHA:
    case atLhaExe:
    case atLZH:
    case atLzhExe:
        return std::make_unique<TLhaDirectory>();
    case atARC:
    case atArcExe:
        return std::make_unique<TArcDirectory>(false);
    case atPAK:
    case atPakExe:
        return std::make_unique<TArcDirectory>(true);
    case atRAR:
    case atRarExe:
        return std::make_unique<TRarDirectory>();
    case atCAB:
        return std::make_unique<TCabDirectory>();
    case atHA:
        return std::make_unique<THaDirectory>();
    case atBH:
    case atBHExe:
        return std::make_unique<TBhDirectory>();
    case atZOO:
        return std::make_unique<TZooDirectory>();
    default:
        return nullptr;
    }
}

std::string BackslashPath(std::string name)
{
    // The replacement works on the by-value copy, so the caller's string is unchanged.
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

std::string UpToNul(const uint8_t* p, size_t n)
{
    // Without a NUL in the first n bytes the whole range is taken, so a caller compares the length
    // with n to detect a missing terminator, as ReadName in CabHeaders does.
    const void* nul = std::memchr(p, 0, n);
    const size_t len = nul ? size_t(static_cast<const uint8_t*>(nul) - p) : n;
    return std::string(reinterpret_cast<const char*>(p), len);
}

const char* MethodNameOf(const char* const* names, size_t count, int code)
{
    // Negative codes, codes past the table and null gaps in it all give Unknown; the gzip table
    // relies on this for its gaps.
    return code >= 0 && size_t(code) < count && names[code] ? names[code] : "Unknown";
}

} // namespace quorvex
