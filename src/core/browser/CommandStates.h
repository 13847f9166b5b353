#pragma once
// Which item a browser command acts on, and which of the item commands are enabled for it:
// the rules the main window's toolbar, menus and context menus follow.

#include <vector>

namespace quorvex
{

class TTreeNode;
struct TItemRec;
struct TFileRec;

// Where a command came from.
enum class TCommandSource {
    TreeMenu, // the tree's context menu: always the tree's selection
    Main,     // the main menu or a toolbar button
    ListMenu, // the list's context menu: always the list's focused item
};

struct TCurrentItem {
    TTreeNode* Node = nullptr; // the folder, disk or catalog; for a file the node holding it
    TFileRec* File = nullptr;  // set for a file
    bool Empty() const { return !Node; }
};

// What the browser shows when a command is invoked.
struct TBrowserFocus {
    TTreeNode* TreeSelection = nullptr;
    bool TreeActive = false;      // the tree is the active control
    TItemRec* ListItem = nullptr; // the list's focused item; null when none
    bool ListItemIsBack = false;  // the ".." item
};

// The tree's selection for the tree menu, and for the main menu and the toolbar while no list
// item is focused or the tree is active; otherwise the list's focused item ("..": the parent of
// the tree's selection; a file: the tree's selection with that file; a folder, archive or
// disk: its own node below the tree's selection).
TCurrentItem CurrentItem(TCommandSource source, const TBrowserFocus& focus);

struct TItemCommands {
    bool Back = false;
    bool ExportDescriptions = false;
    bool OpenInFileManager = false;
    bool CompareToMedia = false;
    bool Launch = false;
    bool View = false;
    bool AddToUserList = false;
    bool SetCategory = false;
    bool Extract = false;
    bool CopyTo = false;
};

// selected: the list's selected items when more than one is selected (the ".." item left out);
// otherwise empty, and the current item decides.
TItemCommands ItemCommandStates(const TCurrentItem& current, TTreeNode* treeSelection,
                                const std::vector<TItemRec*>& selected);

// Archive members and archives of a kind an extractor exists for.
bool IsArchiveMember(const TItemRec* rec);
bool IsArchiveNode(const TItemRec* rec);
bool ExtractableArchive(const TTreeNode* archiveNode);

} // namespace quorvex
