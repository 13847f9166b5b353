#include "scan/DescriptionFiles.h"

#include "extract/ExtractFiles.h"
#include "platform/NativeNames.h"
#include "medium/MediumPath.h"
#include "workspace/Workspace.h"

namespace quorvex
{

std::string TakeOutOfArchive(TWorkspace& workspace, int archiveKind, const std::string& archivePath,
                             const std::string& memberName)
{
    // The program's private folder: no other program's copy can pass for this archive's.
    const QString folder = workspace.TemporaryExtractFolder();
    if (folder.isEmpty()) return {};
    QString name = NameFromNative(memberName);
    name.replace(u'\\', u'/');
    name = name.mid(name.lastIndexOf(u'/') + 1);
    if (name.isEmpty()) return {};
    // The archive may hold the name in another letter case ("file_id.diz"): the copy comes out
    // under the archive's spelling and is looked for ignoring case. A copy left from an
    // earlier archive must not pass for this one's.
    const std::string native = NativeString(name);
    RemoveNativeFile(PathBelow(folder, native));

    ExtractFiles(workspace, {.ArchiveKind = archiveKind,
                             .Archive = NameFromNative(archivePath),
                             .Destination = folder,
                             .FileSpec = name,
                             .Silent = true});
    const QString copy = PathBelow(folder, native);
    return NativeIsFile(copy) ? NativeString(copy) : std::string();
}

} // namespace quorvex
