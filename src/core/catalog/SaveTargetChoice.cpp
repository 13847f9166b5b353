/*
 * Chooses the file a save goes to: the catalog's own file when Save can use it, else a save
 * dialog. The dialog is shown again with the last answer while AcceptsSaveAsFile refuses that
 * answer, as long as the prompt reports a user.
 */
#include "catalog/SaveTargetChoice.h"

#include "catalog/CatalogContext.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/FileDialogs.h"
#include "platform/FileSystem.h"
#include "platform/Prompt.h"

namespace quorvex
{

std::optional<TSaveTarget> AskSaveTarget(TTreeNode* catNode, bool saveAs,
                                         const std::string& defaultFolder)
{
    auto* cat = AsCatalog(catNode ? catNode->Data : nullptr);
    if (!cat) return std::nullopt;
    // A file name only counts as the catalog's own while the catalog has an open stream.
    const std::string ownFile = cat->Stream ? cat->FileName : std::string();
    // Plain Save of an unmodified catalog also returns OwnFile, even when the catalog has no file.
    if (!saveAs && (!cat->Modified || !ownFile.empty())) return TSaveTarget::OwnFile();

    TSaveDialogRequest request;
    request.Title = "Save Catalog \"" + catNode->Text + "\" As ...";
    request.FileName = ownFile.empty() ? SafeFileName(catNode->Text) : ownFile;
    request.InitialDir = cat->Stream ? FolderOf(cat->FileName) : defaultFolder;
    TCatalogContext& context = ContextOf(catNode);
    for (;;) {
        const std::optional<std::string> answer = context.FileDialogs().SaveCatalog(request);
        if (!answer || answer->empty()) return std::nullopt;
        // The refused answer is offered again the next time round, so the user can correct it
        // instead of starting over.
        request.FileName = *answer;
        // Without a user the dialog would answer with the same name for ever.
        const bool user = context.Prompt().HasUser();
        if (AcceptsSaveAsFile(catNode, *answer)) return TSaveTarget::SaveAs(*answer);
        // Refused with nobody to ask: the save is given up instead of looping.
        if (!user) return std::nullopt;
    }
}

} // namespace quorvex
