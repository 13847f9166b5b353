#include "scan/DescriptionFiles.h"

#include "extract/ExtractFiles.h"
#include "platform/NativeNames.h"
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
    const QString copy = folder + name;
    // A copy left from an earlier archive must not pass for this one's.
    RemoveNativeFile(copy);

    bool& silent = workspace.Extraction().Silent;
    const bool wasSilent = silent;
    silent = true;
    ExtractFiles(workspace, archiveKind, NameFromNative(archivePath), folder, false, false, false,
                 nullptr, name);
    silent = wasSilent;
    return NativeIsFile(copy) ? NativeString(copy) : std::string();
}

} // namespace quorvex
