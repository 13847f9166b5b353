#pragma once
// What the other windows ask of the window that browses the catalogs: where the user is,
// showing an item there, and word that command states or the status may have changed.

class QWidget;

namespace quorvex
{

class TTreeNode;
struct TItemRec;

class IBrowserLink
{
public:
    virtual ~IBrowserLink() = default;
    // The node the user works on (the list's focused folder or disk, else the tree's).
    virtual TTreeNode* SelectedNode() const = 0;
    // The folder or disk whose items the list shows now.
    virtual TTreeNode* ShownNode() const = 0;
    virtual void SelectNode(TTreeNode* node) = 0;
    // Shows the item in its folder and focuses it.
    virtual void LocateItem(TItemRec* rec) = 0;
    virtual void RefreshCommands() = 0;
    virtual void RefreshStatus() = 0;
    virtual void ShowHelpContext(int context) = 0;
    // The column setup dialog with the list's entry chosen (TColumnList).
    virtual void ShowColumnsSetup(int list) = 0;
    // Disks of the catalog were added, renamed or removed outside the main window: its disks
    // are sorted again, the search window's scope follows and the list is filled again.
    virtual void DisksChanged(TTreeNode* catalog) = 0;
    // An item's description, category or flags changed: the lists showing it are repainted.
    virtual void ItemChanged(TItemRec* rec) = 0;
    // The window dialogs are shown over.
    virtual QWidget* Window() = 0;
};

} // namespace quorvex
