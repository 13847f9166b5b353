#pragma once
// "Compare Files to Catalog": the folder whose files are looked up, the catalogs and disks to
// look in (check states of the dialog's own), and which properties make two files the same.

#include "compare/CheckFiles.h"
#include "compare/CheckScope.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorvex
{

class TGuiWorkspace;
class TTreeNode;

class TCheckFilesForm : public QDialog
{
    Q_OBJECT
public:
    // selected: the main tree's selection; its catalog starts checked with all its disks.
    TCheckFilesForm(TGuiWorkspace& workspace, TTreeNode* selected, QWidget* parent = nullptr);

    // After Search: what to look up, and the folder as the user sees it (ending in "/").
    TCheckFilesRequest Request() const;
    QString SourceFolder() const;
    TCheckScope& Scope() { return m_scope; }

    void BrowseClick();
    void IncludeAll(bool include);
    void ToggleRow(QTreeWidgetItem* item);
    void RefreshButtons();

    QTreeWidget* CatalogTree = nullptr;
    QPushButton* IncludeBtn = nullptr;
    QPushButton* ExcludeBtn = nullptr;
    QLineEdit* SourceDir = nullptr;
    QPushButton* BrowseBtn = nullptr;
    QCheckBox* SubfoldersCheck = nullptr;
    QCheckBox* NameCheck = nullptr;
    QCheckBox* SameSizeCheck = nullptr;
    QCheckBox* SameDateCheck = nullptr;
    QCheckBox* SameAttrCheck = nullptr;
    QPushButton* SearchBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void accept() override; // "Search": the folder must exist

private:
    void FillTree();
    void RefreshChecks();

    TGuiWorkspace& m_workspace;
    TCheckScope m_scope;
    bool m_updating = false;
};

} // namespace quorvex
