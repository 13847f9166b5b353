#include "extract/TempExtractedFiles.h"

#include "platform/NativeNames.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

namespace quorvex
{

void RemoveTempExtractedFiles(TWorkspace& workspace)
{
    const TTempRemoval setting = workspace.Options().TempRemoval();
    QStringList& files = workspace.Extraction().TempFiles;
    if (setting == TTempRemoval::AlwaysLeaveTemp) return RemovePrivateTempFolders(false);
    QStringList left;
    for (const QString& name : files)
        if (NativeExists(name)) left.append(name);
    files = left;
    if (left.isEmpty()) return RemovePrivateTempFolders(true);
    if (setting == TTempRemoval::AskRemoveTemp &&
        workspace.Prompt().Ask(
            QStringLiteral("Quorvex"),
            QStringLiteral("There are still some extracted files left in the temporary "
                           "folder.\rShould these files be deleted from your disk?"),
            pbYes | pbNo, TPromptIcon::Question, pbYes) == pbNo)
        return RemovePrivateTempFolders(false);
    for (const QString& name : left)
        RemoveNativeFile(name);
    files.clear();
    RemovePrivateTempFolders(true);
}

} // namespace quorvex
