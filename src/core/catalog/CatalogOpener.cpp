/*
 * Opens catalog files into the tree and removes nodes from it. OpenCatalogs takes its names from
 * the request, or from the open dialog when no list was given. It skips names already open, reads
 * each of the others with ReadCatalogFile and reports failures through the prompt, keeping the
 * status text and a wait window up meanwhile. A request that has a list but no interactive mark
 * runs quietly: no wait window and no recent-list update. Names that fail are dropped from the
 * list according to the rules below, and the autoload hook then receives the list. Each hook in
 * the open context is checked before it is called.
 */
#include "catalog/CatalogOpener.h"

#include "catalog/CatalogContext.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "catalog/RecentFiles.h"
#include "catalog/ResultLists.h"
#include "catalog/TreeNode.h"
#include "platform/FileDialogs.h"
#include "platform/FileSystem.h"
#include "platform/Prompt.h"

#include <algorithm>

namespace quorvex
{

namespace
{

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TTreeNode* FindOpenCatalog(TCatalogTree& tree, const std::string& fileName)
{
    for (int i = 0; i < tree.Count(); ++i) {
        auto* cat = AsCatalog(tree.Catalog(i)->Data);
        // A second name of the open file (a hard link, a bind mount) is the same catalog: two
        // copies in memory would each overwrite what the other saved.
        if (cat && !cat->FileName.empty() &&
            (SameFileName(cat->FileName, fileName) || SameFile(cat->FileName, fileName)))
            return tree.Catalog(i);
    }
    return nullptr;
}

void DeleteItemNode(TTreeNode* node)
{
    // BeforeDeleteNode runs first, so the browser empties its list and moves the selection before
    // the node goes.
    if (!node) return;
    TCatalogTree* tree = node->Tree();
    TCatalogContext& context = tree->Context();
    if (context.Events.BeforeDeleteNode) context.Events.BeforeDeleteNode(node);
    // If the first Delete throws, the node is deleted again with ReleaseOnDelete off, and the flag
    // is then set to true.
    try {
        tree->Delete(node);
    } catch (...) {
        tree->ReleaseOnDelete = false;
        tree->Delete(node);
        tree->ReleaseOnDelete = true;
    }
    context.ResultLists.CompactPending();
}

std::vector<TTreeNode*> OpenCatalogs(TOpenContext& ctx, TOpenRequest& request)
{
    std::vector<TTreeNode*> opened;
    TCatalogContext& context = ctx.Tree->Context();
    IProgress& progress = context.Progress();
    IPrompt& prompt = context.Prompt();
    // Quiet only when a list was passed without the interactive mark; a dialog-driven open is
    // never quiet.
    const bool quiet = request.HasList && !request.InteractiveMark;
    if (!request.HasList) {
        request.Names = context.FileDialogs().OpenCatalogs(ctx.DefaultCatalogFolder);
        // An empty choice from the dialog, such as a cancel, returns with nothing opened and no
        // status change.
        if (request.Names.empty()) return opened;
    }
    const bool plural = request.Names.size() >= 2;
    progress.SetStatus(QStringLiteral("Loading catalog") + (plural ? "s" : "") + "...", StatusBusy);
    progress.ProcessEvents();
    bool waitShown = false;
    bool autoloadChanged = false;

    // i advances only when a name is kept; after an erase the same index already points at the
    // next name.
    for (size_t i = 0; i < request.Names.size();) {
        const std::string name = request.Names[i];
        const bool last = i + 1 == request.Names.size();
        // An already open name is kept in the list. It is reported only for a single-name,
        // non-quiet request.
        if (FindOpenCatalog(*ctx.Tree, name)) {
            if (!quiet && request.Names.size() == 1) {
                if (waitShown) progress.HideWait();
                prompt.Inform("Catalog is opened",
                              "Catalog file \"" + Q(name) + "\" is already opened.",
                              TPromptIcon::Information);
            }
            ++i;
            continue;
        }
        // The wait window is shown once, and shown again for the next name after an error has
        // closed it.
        if (!quiet && !waitShown) {
            progress.ShowWait(QStringLiteral("Loading catalog") + (plural ? "s" : "") +
                                  ", please wait...",
                              false, false);
            progress.ShowWaitWindow();
            progress.ProcessEvents();
            waitShown = true;
        }
        bool dropFromList = false;
        try {
            TTreeNode* node = ReadCatalogFile(*ctx.Tree, name);
            opened.push_back(node);
            if (!quiet && ctx.Recent) ctx.Recent->PutOnTop(name);
            if (ctx.ExpandNode) ctx.ExpandNode(node);
            // last is computed against the current size. If the last name fails, nothing is
            // selected and the search scope is not rebuilt.
            if (last) {
                if (ctx.SelectNode) ctx.SelectNode(node);
                if (ctx.RebuildSearchScope) ctx.RebuildSearchScope();
            }
        } catch (const EInvalidCatalog& e) {
            progress.CloseWait();
            waitShown = false;
            prompt.Inform("Catalog error", Q(name) + "\n\r" + QString::fromUtf8(e.what()),
                          TPromptIcon::Error);
            // An invalid catalog is dropped from the list only in quiet mode, but it leaves the
            // recent list in every mode.
            dropFromList = quiet;
            if (ctx.Recent) ctx.Recent->Remove(name);
        } catch (const std::exception& e) {
            progress.CloseWait();
            waitShown = false;
            if (ctx.Recent) ctx.Recent->Remove(name);
            // Other failures are told apart by whether the file exists. A missing file is dropped
            // in every mode; an existing file that failed to load is kept.
            if (PathExists(name)) {
                prompt.Inform("Load error",
                              "An error occurred while trying to load catalog file " + Q(name) +
                                  ".\r" + QString::fromUtf8(e.what()),
                              TPromptIcon::Error);
            } else {
                prompt.Inform("Load error",
                              "Can't open catalog file " + Q(name) + ".\rThis file does not exist.",
                              TPromptIcon::Error);
                dropFromList = true;
            }
        }
        if (dropFromList) {
            request.Names.erase(request.Names.begin() + static_cast<ptrdiff_t>(i));
            // The autoload hook is called only when a dropped name came from an autoload request.
            autoloadChanged |= request.FromAutoload;
        } else {
            ++i;
        }
    }
    if (autoloadChanged && ctx.AutoloadChanged) ctx.AutoloadChanged(request.Names);
    // The request is reset to its defaults, so its names and marks don't carry into a later call.
    request = TOpenRequest{};
    if (ctx.RefreshCommands) ctx.RefreshCommands();
    progress.SetStatus({}, 0);
    // In quiet mode no wait window was shown, so there is none to close.
    if (!quiet) progress.CloseWait();
    return opened;
}

} // namespace quorvex
