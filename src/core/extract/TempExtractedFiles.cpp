#include "extract/TempExtractedFiles.h"

#include "platform/NativeNames.h"
#include "platform/PrivateTempFolder.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

namespace quorvex
{

void RemoveTempExtractedFiles(TWorkspace& workspace)
{
    // Only the files the program unpacked for itself go, and a private folder only when that
    // leaves it empty: the user may have extracted files there on purpose.
    const TTempRemoval setting = workspace.Options().TempRemoval();
    QStringList& files = workspace.Extraction().TempFiles;
    if (setting == TTempRemoval::AlwaysLeaveTemp) return RemovePrivateTempFolders(false);
    QStringList left;
    for (const QString& name : files)
        if (NativeExists(name)) left.append(name);
    files = left;
    if (left.isEmpty()) return RemovePrivateTempFolders(false);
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
    RemovePrivateTempFolders(false);
}

} // namespace quorvex
