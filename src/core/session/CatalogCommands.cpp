/*
 * Catalog commands of a session: naming and adding a new catalog, closing one or all catalogs with
 * an optional save prompt, asking about unsaved catalogs before exit, and sorting dropped files
 * into catalog files and others. A close sets the progress status only when that status was idle,
 * and it brackets its work with the busy hooks. Saving is left to hooks.Save, and a false result
 * keeps the catalog open. CloseAllCatalogs closes from the last catalog backwards until it gets a
 * Cancel or a catalog stays open.
 */
#include "session/CatalogCommands.h"

#include "catalog/CatalogContext.h"
#include "catalog/CatalogOpener.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "catalog/TreeNode.h"
#include "platform/Prompt.h"

#include <cctype>
#include <set>

namespace quorvex
{

std::string NewCatalogName(const TCatalogTree& tree)
{
    std::set<std::string> taken;
    for (int i = 0; i < tree.Count(); ++i)
        taken.insert(tree.Catalog(i)->Text);
    // Picks the lowest free number: with Catalog1 and Catalog3 open it returns Catalog2.
    for (int n = 1;; ++n) {
        std::string name = "Catalog" + std::to_string(n);
        if (!taken.count(name)) return name;
    }
}

TTreeNode* AddNewCatalog(TCatalogTree& tree, const std::string& name)
{
    auto* cat = new TCatalogRec;
    cat->KindFlags = ikCatalog;
    cat->Modified = 0;
    cat->CurrentFormat = 1;
    // The record gets its node's pointer once the node exists.
    TTreeNode* node = tree.AddChild(nullptr, name, cat);
    cat->Node = node;
    return node;
}

QString SaveChangesQuestion(const std::string& catalogName)
{
    return "Save changes to catalog \"" + QString::fromStdString(catalogName) + "\" ?";
}

TCloseAnswer CloseCatalog(TTreeNode* node, bool prompt, TCloseHooks& hooks)
{
    if (!node) return TCloseAnswer::Cancel;
    TCatalogContext& context = ContextOf(node);
    IProgress& progress = context.Progress();
    progress.ProcessEvents();
    if (hooks.BeginBusy) hooks.BeginBusy();
    // Only the caller that found the status idle sets and clears it, so a close inside
    // CloseAllCatalogs leaves the outer message in place.
    const bool ownStatus = progress.StatusIdle();
    if (ownStatus) progress.SetStatus(QStringLiteral("Wait, closing catalog..."), StatusBusy);
    TCloseAnswer answer = TCloseAnswer::Cancel;
    // A node that is not a catalog is left in place and the answer is Cancel.
    if (auto* cat = AsCatalog(node->Data)) {
        answer = TCloseAnswer::Yes;
        if (cat->Modified) {
            const int asked =
                prompt ? context.Prompt().Ask("Confirm", SaveChangesQuestion(node->Text),
                                              pbYes | pbNo | pbCancel, TPromptIcon::Question, pbYes)
                       : int(pbNo);
            // Any answer other than Yes or No, such as dismissing the dialog, counts as Cancel.
            answer = asked == pbYes  ? TCloseAnswer::Yes
                     : asked == pbNo ? TCloseAnswer::No
                                     : TCloseAnswer::Cancel;
        }
        bool close = answer != TCloseAnswer::Cancel;
        // Only a Yes on a modified catalog saves. A missing Save hook or a failed save keeps the
        // catalog open, yet the answer returned stays Yes.
        if (close && cat->Modified && answer == TCloseAnswer::Yes)
            close = hooks.Save && hooks.Save(node);
        if (close) {
            progress.ProcessEvents();
            DeleteItemNode(node);
        }
    }
    if (hooks.EndBusy) hooks.EndBusy();
    // AfterClose runs even after a Cancel, but not while the program closes.
    if (!hooks.ProgramClosing && hooks.AfterClose) hooks.AfterClose();
    if (ownStatus) progress.SetStatus({}, 0);
    return answer;
}

TCloseAnswer CloseAllCatalogs(TCatalogTree& tree, bool prompt, TCloseHooks& hooks)
{
    IProgress& progress = tree.Context().Progress();
    const bool ownStatus = progress.StatusIdle();
    if (ownStatus) progress.SetStatus(QStringLiteral("Wait, closing all catalogs..."), StatusBusy);
    if (hooks.BeginBusy) hooks.BeginBusy();
    TCloseAnswer answer = TCloseAnswer::Yes;
    while (tree.Count() > 0) {
        TTreeNode* last = tree.Catalog(tree.Count() - 1);
        // No prompt is shown while the program closes, so modified catalogs close as No.
        answer = CloseCatalog(last, prompt && !hooks.ProgramClosing, hooks);
        if (answer == TCloseAnswer::Cancel) break;
        // A failed save keeps the catalog: stop rather than asking about it again and again.
        if (tree.Count() > 0 && tree.Catalog(tree.Count() - 1) == last) break;
    }
    // While the program closes the records go without their list entries being cleared one
    // by one; once every catalog is gone the lists must not point at them any more.
    TResultLists& lists = tree.Context().ResultLists;
    if (lists.ProgramClosing && tree.Count() == 0) lists.ForgetAll();
    if (hooks.EndBusy) hooks.EndBusy();
    if (ownStatus) progress.SetStatus({}, 0);
    return answer;
}

bool SavePromptsBeforeExit(TCatalogTree& tree, TCloseHooks& hooks)
{
    for (int i = 0; i < tree.Count(); ++i) {
        TTreeNode* node = tree.Catalog(i);
        auto* cat = AsCatalog(node->Data);
        if (!cat || !cat->Modified) continue;
        const int asked =
            tree.Context().Prompt().Ask("Confirm", SaveChangesQuestion(node->Text),
                                        pbYes | pbNo | pbCancel, TPromptIcon::Question, pbYes);
        // pbNone is handled like Cancel and stops the exit; a failed save stops it too.
        if (asked == pbCancel || asked == pbNone) return false;
        if (asked == pbYes && !(hooks.Save && hooks.Save(node))) return false;
    }
    return true;
}

TDroppedFiles SplitDroppedFiles(const std::vector<std::string>& names)
{
    TDroppedFiles drop;
    for (const std::string& name : names) {
        const size_t dot = name.find_last_of('.');
        const size_t slash = name.find_last_of('/');
        // A dot before the last slash belongs to a folder name, so 'a.b/c' has no extension.
        std::string ext = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                              ? std::string()
                              : name.substr(dot + 1);
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The extension is compared in lower case. A name over 1024 characters counts as another
        // file even when it ends in ctf.
        if (name.size() <= 1024 && ext == "ctf")
            drop.Catalogs.push_back(name);
        else
            ++drop.Others;
    }
    return drop;
}

QString DroppedFilesMessage(const TDroppedFiles& drop)
{
    // There is no message when at least one catalog was dropped or when nothing was dropped.
    if (!drop.Catalogs.empty() || drop.Others == 0) return {};
    return drop.Others == 1
               ? QStringLiteral("Sorry, the file you dropped does not seem to be a catalog file.")
               : QStringLiteral("Sorry, none of files you just dropped is a valid catalog file.");
}

} // namespace quorvex
