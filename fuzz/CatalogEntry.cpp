/*
 * Reads fuzz bytes as a catalog file, then loads every folder list and file list in two ways:
 * folder by folder, as a user opens them, and all at once. A catalog that cannot be read ends the
 * input. Failures while loading are caught, so the catalog is still deleted and the shared tree
 * does not grow from one input to the next.
 */
#include "FuzzSupport.h"

#include "catalog/CatalogErrors.h"
#include "catalog/CatalogOpener.h"
#include "catalog/CatalogReader.h"
#include "catalog/TreeNode.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

#include <vector>

namespace quorvex::fuzz
{

namespace
{

// The way a user meets the catalog: folders opened one level at a time, file lists read as
// each folder is shown.
void Browse(TTreeNode* catalog)
{
    std::vector<TTreeNode*> pending;
    for (int i = 0; i < catalog->Count(); ++i)
        pending.push_back(catalog->Child(i));
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        // Subfolders are loaded first, so the children pushed below include the ones just read. A
        // bad file list is skipped and browsing goes on.
        BrowseSubfolders(node);
        try {
            LoadFiles(node);
        } catch (const EInvalidCatalog&) {
        }
        for (int i = 0; i < node->Count(); ++i)
            pending.push_back(node->Child(i));
    }
}

} // namespace

void FuzzCatalog(TFuzzBytes bytes)
{
    // These are kept across inputs; the prompt's record is cleared for each one.
    static TScriptedPrompt prompt;
    static TWorkspace workspace({.Prompt = &prompt});
    prompt.Shown.clear();
    const std::string file = WriteScratchFile("fuzz.ctf", bytes);
    for (const bool browse : {true, false}) {
        TTreeNode* catalog = nullptr;
        try {
            catalog = ReadCatalogFile(workspace.Tree(), file);
        } catch (const EInvalidCatalog&) {
            return;
        } catch (const EStreamError&) {
            return;
        }
        try {
            if (browse)
                Browse(catalog);
            else
                LoadEverything(catalog);
        } catch (const EInvalidCatalog&) {
        } catch (const EStreamError&) {
        }
        DeleteItemNode(catalog);
    }
}

} // namespace quorvex::fuzz
