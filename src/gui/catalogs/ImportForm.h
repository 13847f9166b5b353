#pragma once
// "Import from Vesmodar": a folder tree and the databases (*.DSK) of the chosen folder, with
// the title and disk count of the one selected; "OK" only for a usable database.

#include <QDialog>

#include <string>

class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace quorvex
{

class TImportForm : public QDialog
{
    Q_OBJECT
public:
    // folder: where the tree starts; empty: the home folder.
    explicit TImportForm(const QString& folder = {}, QWidget* parent = nullptr);
    // The chosen .DSK file (native path); empty when none.
    std::string SelectedDatabase() const;
    void ShowFolder(const QString& folder);

    QTreeView* FolderTree = nullptr;
    QListWidget* FileList = nullptr;
    QLabel* DBName = nullptr;
    QLabel* DisksLabel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void FillFiles();
    void SelectionChanged();

    QFileSystemModel* m_folders = nullptr;
    QString m_folder;
};

class IBrowserLink;
class TGuiWorkspace;
class TTreeNode;

// "&Import from Vesmodar": the question, the selection dialog, the import under the wait
// window; the new catalog is selected in the browser. Null when nothing was imported.
TTreeNode* ImportFromVesmodar(TGuiWorkspace& workspace, IBrowserLink& link, QWidget* parent);

} // namespace quorvex
