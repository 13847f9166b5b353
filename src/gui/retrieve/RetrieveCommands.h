#pragma once
// The commands that get files back from their media, shared by every window that lists
// items: "Open in File Manager", "Launch File", "View File", "Copy To..." and "Extract To...".
// Each asks for the medium itself and shows its own messages.

#include "gui/common/MainCommands.h"

#include "retrieve/OpenCommands.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace quorvex
{

class IBrowserLink;
class TGuiWorkspace;
class TTreeNode;
class TViewerForm;
struct TFileRec;
struct TItemRec;

class TRetrieveCommands
{
public:
    // dialogParent: the window the dialogs show over (null: the browser's window).
    TRetrieveCommands(TGuiWorkspace& workspace, IBrowserLink& browser,
                      QWidget* dialogParent = nullptr);

    // The current item: node is the folder, disk or catalog, or for a file the node holding
    // it, with file set (as CurrentItem gives them). Nothing happens for an empty item.
    void OpenInFileManager(TTreeNode* node, TFileRec* file);
    void LaunchFile(TTreeNode* node, TFileRec* file);
    void ViewFile(TTreeNode* node, TFileRec* file);
    // The same for a list entry (a file, folder or disk record).
    void OpenInFileManager(TItemRec* rec);
    void LaunchFile(TItemRec* rec);
    void ViewFile(TItemRec* rec);

    // The selected items (records of files, folders, archives or members; others are passed
    // over). Copy To starts the folder browser in startFolder (empty: the current folder).
    void CopyTo(const std::vector<TItemRec*>& items, const QString& startFolder = {});
    void ExtractTo(const std::vector<TItemRec*>& items);

    // The handler of a main window command (mcOpenInFileManager, mcViewFile, mcLaunchFile,
    // mcCopyTo, mcExtractTo); empty for any other. Copy To and Extract To take the selection,
    // or the current item when there is none.
    TCommandHandler CommandHandler(TMainCommand command);

    // What the core commands ask of the windows: the folder browser and the internal viewer.
    TRetrieveWindows Windows();
    // Called with the internal viewer just before it is shown (tests look at it there).
    std::function<void(TViewerForm&)> ViewerShown;

private:
    QWidget* Parent() const;

    TGuiWorkspace& m_workspace;
    IBrowserLink& m_browser;
    QWidget* m_parent;
};

} // namespace quorvex
