#pragma once
// "Catalog Manager": two panes, each the disks of one open catalog, and the commands that copy
// or move the selected disks to the other pane's catalog, rename, delete and inspect them.
// It works on the main window's tree directly.

#include "gui/catalogs/DiskListBox.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace quorvex
{

class IBrowserLink;
class TEditForm;
class TGuiWorkspace;
class TTreeNode;

class TCatalogManagerForm : public QDialog
{
    Q_OBJECT
public:
    TCatalogManagerForm(TGuiWorkspace& workspace, IBrowserLink& link, QWidget* parent = nullptr);

    // Shows the properties window for a disk; while empty, the Properties button stays off.
    std::function<void(TTreeNode*)> ShowProperties;

    // 0 the left pane, 1 the right one: the one whose combo or list last had the focus.
    int ActivePane() const { return m_active; }
    void SetActivePane(int pane);
    TTreeNode* PaneCatalog(int pane) const;
    // The disks selected in a pane's list, in list order.
    std::vector<TTreeNode*> SelectedDisks(int pane) const;

    void CopyClick() { TransferSelected(false); }
    void MoveClick() { TransferSelected(true); }
    void RenameClick();
    void DeleteClick();
    void PropertiesClick();
    // Items dragged from the other pane were dropped on this one: always a move.
    void DroppedOn(int pane);

    QComboBox* CatalogCombo1 = nullptr;
    QComboBox* CatalogCombo2 = nullptr;
    TDiskListBox* DiskList1 = nullptr;
    TDiskListBox* DiskList2 = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* MoveBtn = nullptr;
    QPushButton* RenameBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* PropertiesBtn = nullptr;
    QPushButton* DoneBtn = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusLabel = nullptr;
    TEditForm* RenameForm = nullptr; // the single-line entry window Rename asks through

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* Combo(int pane) const { return pane == 0 ? CatalogCombo1 : CatalogCombo2; }
    TDiskListBox* List(int pane) const { return pane == 0 ? DiskList1 : DiskList2; }
    void FillCombos();
    // The disks of the pane's catalog in tree order; keep: the disks to select again (the
    // first disk when none of them is there). The caller refreshes buttons and status line.
    void FillList(int pane, const std::vector<TTreeNode*>& keep = {});
    void AddEntry(int pane, TTreeNode* disk);
    void RefreshButtons();
    void RefreshStatusLine();
    void SetStatusLine(const QString& text);
    bool SameCatalog() const;
    void TransferSelected(bool move);

    TGuiWorkspace& m_workspace;
    IBrowserLink& m_link;
    int m_active = 0;
    bool m_filling = false;
    bool m_transferring = false;
};

} // namespace quorvex
