/*
 * Resolves a catalog path to a native path under a root. Every part is checked as a safe entry
 * name first, and then the parts are joined one at a time, with a case-insensitive lookup when the
 * exact name is not on disk.
 */
#include "medium/MediumPath.h"

#include "catalog/SafePath.h"
#include "platform/Drives.h"
#include "platform/FolderReader.h"
#include "platform/NativeNames.h"

namespace quorvex
{

std::vector<std::string> EntriesIgnoringCase(const std::string& folder, std::string_view name)
{
    const QString wanted = NameFromNative(name);
    std::vector<std::string> found;
    try {
        TFolderReader reader(folder.empty() ? std::string("/") : folder, true);
        TFolderEntry entry;
        // Stops at two matches or at the end of reading; a folder that cannot be read yields no
        // matches.
        while (found.size() < 2 && reader.Result() == TFolderReader::Opened && reader.Next(entry))
            if (NameFromNative(entry.Name).compare(wanted, Qt::CaseInsensitive) == 0)
                found.push_back(entry.Name);
    } catch (const EFolderReadError&) {
    }
    return found;
}

QString PathBelow(const QString& root, std::string_view catalogPath)
{
    const std::vector<std::string_view> parts = CatalogPathParts(catalogPath);
    for (std::string_view part : parts)
        if (!SafeEntryName(part)) return {};
    std::string path = NativeString(root);
    // Trailing slashes are trimmed so a root of "/" becomes empty, and an empty result is turned
    // back into "/".
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    for (std::string_view part : parts) {
        std::string next = JoinedPath(path, part);
        TFolderEntry entry;
        if (!ReadEntryOf(next, entry)) {
            const std::vector<std::string> found = EntriesIgnoringCase(path, part);
            // With no match or several case-insensitive matches the exact name is kept, so the
            // path names an entry that is not there.
            if (found.size() == 1) next = JoinedPath(path, found.front());
        }
        path = std::move(next);
    }
    return NameFromNative(path.empty() ? std::string("/") : path);
}

QString PathOnMedium(IDrives& drives, const QString& drive, std::string_view catalogPath)
{
    const QString root = DriveRoot(drives, drive);
    return root.isEmpty() ? QString() : PathBelow(root, catalogPath);
}

} // namespace quorvex
