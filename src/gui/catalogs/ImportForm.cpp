/*
 * Lets the user pick a Vesmodar database: a folder tree on the left, and on the right the *.DSK
 * files of the current folder with labels describing the chosen one. A change of folder refills
 * the file list and selects its first file. Each change of row runs CheckVesmodarDatabase, whose
 * title and disk text fill the labels and whose validity enables OK. ImportFromVesmodar places the
 * dialog between a confirming question and the import, then selects the new catalog in the
 * browser.
 */
#include "gui/catalogs/ImportForm.h"

#include "gui/common/BrowserLink.h"
#include "gui/desktop/GuiWorkspace.h"
#include "platform/Prompt.h"
#include "vesmodar/VesmodarCheck.h"
#include "vesmodar/VesmodarImport.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quorvex
{

TImportForm::TImportForm(const QString& folder, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import from Vesmodar"));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Select Drive and Folder:"), this));
    m_folders = new QFileSystemModel(this);
    // Folders and drives only, without "." and "..".
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QDir::rootPath());
    FolderTree = new QTreeView(this);
    FolderTree->setModel(m_folders);
    // Only the name column stays visible.
    for (int c = 1; c < m_folders->columnCount(); ++c)
        FolderTree->hideColumn(c);
    FolderTree->header()->hide();
    FolderTree->setMinimumSize(240, 260);
    left->addWidget(FolderTree);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Vesmodar databases:"), this));
    FileList = new QListWidget(this);
    right->addWidget(FileList, 1);
    DBName = new QLabel(this);
    DBName->setFrameShape(QFrame::StyledPanel);
    DisksLabel = new QLabel(this);
    right->addWidget(DBName);
    right->addWidget(DisksLabel);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("C&ancel"), this);
    OKBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    right->addLayout(buttons);
    layout->addLayout(right, 1);

    connect(FolderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                // Each new current folder in the tree refills the file list.
                m_folder = m_folders->filePath(index);
                FillFiles();
            });
    connect(FileList, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    // A double click acts as OK only while OK is enabled, that is, for a valid database.
    connect(FileList, &QListWidget::itemDoubleClicked, this, [this] {
        if (OKBtn->isEnabled()) OKBtn->click();
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ShowFolder(folder.isEmpty() ? QDir::homePath() : folder);
}

void TImportForm::ShowFolder(const QString& folder)
{
    // A path the model has no index for leaves the tree where it is, but the file list is still
    // read from that path.
    const QModelIndex index = m_folders->index(folder);
    if (index.isValid()) {
        FolderTree->setCurrentIndex(index);
        FolderTree->scrollTo(index);
    }
    m_folder = folder;
    FillFiles();
}

void TImportForm::FillFiles()
{
    FileList->clear();
    if (!m_folder.isEmpty()) {
        // QDir name filters match without regard to case unless told otherwise, so .dsk files are
        // listed too; names are sorted ignoring case.
        const QStringList names = QDir(m_folder).entryList({QStringLiteral("*.DSK")}, QDir::Files,
                                                           QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names)
            FileList->addItem(name);
    }
    if (FileList->count() > 0) FileList->setCurrentRow(0);
    // Called even when the list stays empty, so the labels and OK show the state for no database.
    SelectionChanged();
}

std::string TImportForm::SelectedDatabase() const
{
    const QListWidgetItem* item = FileList->currentItem();
    if (!item || m_folder.isEmpty()) return {};
    // Joined to the folder and converted to the local 8-bit encoding.
    return QDir(m_folder).filePath(item->text()).toLocal8Bit().toStdString();
}

void TImportForm::SelectionChanged()
{
    const TVesmodarCheck check = CheckVesmodarDatabase(SelectedDatabase());
    DBName->setText(check.Title);
    DisksLabel->setText(check.DisksText);
    OKBtn->setEnabled(check.Valid);
}

TTreeNode* ImportFromVesmodar(TGuiWorkspace& workspace, IBrowserLink& link, QWidget* parent)
{
    IPrompt& prompt = workspace.Core().Prompt();
    // Answering No stops before the dialog opens.
    if (prompt.Ask(VesmodarImportQuestion()) == pbNo) return nullptr;
    TImportForm dialog({}, parent);
    // Each way out before a catalog exists returns null: refusal, cancel, no file chosen, or a
    // failed import.
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    const std::string dsk = dialog.SelectedDatabase();
    if (dsk.empty()) return nullptr;
    TTreeNode* catalog = ImportVesmodar(workspace.Core(), VesmodarBaseOf(dsk));
    if (!catalog) return nullptr;
    // The new catalog is selected in the browser, whose commands and status are then refreshed.
    link.SelectNode(catalog);
    link.RefreshCommands();
    link.RefreshStatus();
    return catalog;
}

} // namespace quorvex
