#pragma once
// The item windows the browser commands open: "Properties", "Catalog &Info" and the
// description assistant. Each runs modally over parent, stores what the user changed through
// core, has the lists showing the item repainted and gives the focus back to the window that
// had it.

#include <QString>

class QWidget;

namespace quorvex
{

class IBrowserLink;
class TGuiWorkspace;
class TIconImages;
class TTreeNode;
class TWorkspace;
struct TDiskRec;
struct TFileRec;

// "Properties" of the item (node, and for a file the file in node's list): the pages of its
// kind, the first active. On OK the changed descriptions, categories and flags are stored.
void ShowItemProperties(TGuiWorkspace& workspace, IBrowserLink& link, TTreeNode* node,
                        TFileRec* file, QWidget* parent);
// The same for windows that have no browser link at hand (the add-disk dialogs); link may be
// null, and then only the catalog changes.
void ShowItemProperties(TWorkspace& workspace, TIconImages& icons, IBrowserLink* link,
                        TTreeNode* node, TFileRec* file, QWidget* parent);
// "Catalog &Info": the catalog page of the catalog above node (any node of it).
void ShowCatalogInfo(TGuiWorkspace& workspace, IBrowserLink& link, TTreeNode* node,
                     QWidget* parent);
// The add dialog's "Disk &Info": the Disk page of the medium read from drive, nothing stored.
// matchingDisk: the catalogued Disk the medium is taken for (the one updated, or the first that
// looks like it), null when none.
void ShowMediumProperties(TWorkspace& workspace, TIconImages& icons, const TDiskRec& medium,
                          const QString& drive, TTreeNode* matchingDisk, QWidget* parent);

// "Edit Description": the description assistant for the item; on OK the edited description
// is stored.
void EditDescription(TGuiWorkspace& workspace, IBrowserLink& link, TTreeNode* node, TFileRec* file,
                     QWidget* parent);

} // namespace quorvex
