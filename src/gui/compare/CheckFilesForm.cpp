/*
 * Builds the "Compare Files to Catalog" dialog and keeps its catalog tree in step with a
 * TCheckScope. The scope owns the rows and their check states; FillTree makes one tree item per
 * row with the row's index stored under RowRole, and RefreshChecks copies the scope's states back
 * onto every item. A click on a check box goes to ToggleRow, which changes the scope and redraws
 * all checks, while m_updating keeps changes made by the dialog itself from being taken as clicks.
 * After accept has confirmed that the folder exists, Request turns the dialog's fields into a
 * TCheckFilesRequest.
 */
#include "gui/compare/CheckFilesForm.h"

#include "gui/common/BrowseFolderForm.h"
#include "gui/desktop/GuiWorkspace.h"
#include "browser/DisplayText.h"
#include "browser/IconList.h"
#include "catalog/TreeNode.h"
#include "platform/FileIo.h"
#include "platform/NativeNames.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex
{

namespace
{

// The role under which each item keeps its index into the scope's rows.
constexpr int RowRole = Qt::UserRole + 1;

// Any state other than ssChecked or ssPartly shows as unchecked.
Qt::CheckState CheckOf(int state)
{
    return state == ssChecked  ? Qt::Checked
           : state == ssPartly ? Qt::PartiallyChecked
                               : Qt::Unchecked;
}

bool IsFolder(const QString& folder)
{
    // Empty text counts as no folder without asking the file system.
    return !folder.isEmpty() && IsFolderPath(NativeString(folder));
}

} // namespace

TCheckFilesForm::TCheckFilesForm(TGuiWorkspace& workspace, TTreeNode* selected, QWidget* parent)
    : QDialog(parent), m_workspace(workspace)
{
    setObjectName("CheckFilesForm");
    setWindowTitle(QStringLiteral("Compare Files to Catalog"));
    auto* explanation = new QLabel(QStringLiteral(
        "Using this dialog, you can locate which files in selected folder (and its subfolders) "
        "are already in the selected catalog, stored on one of the catalogued media. You can use "
        "this option to find files already stored somewhere else, and avoid duplicating them."));
    explanation->setWordWrap(true);

    CatalogTree = new QTreeWidget;
    CatalogTree->setObjectName("CatalogTree");
    CatalogTree->setHeaderHidden(true);
    CatalogTree->setRootIsDecorated(true);
    auto* treeLabel =
        new QLabel(QStringLiteral("Search for files in the following disks or catalogs:"));
    treeLabel->setBuddy(CatalogTree);
    IncludeBtn = new QPushButton(QStringLiteral("&Include All"));
    ExcludeBtn = new QPushButton(QStringLiteral("E&xclude All"));
    for (QPushButton* b : {IncludeBtn, ExcludeBtn})
        b->setAutoDefault(false);
    connect(IncludeBtn, &QPushButton::clicked, this, [this] { IncludeAll(true); });
    connect(ExcludeBtn, &QPushButton::clicked, this, [this] { IncludeAll(false); });

    SourceDir = new QLineEdit;
    SourceDir->setObjectName("SourceDir");
    // The field starts at the process's current folder.
    SourceDir->setText(QDir::currentPath());
    auto* dirLabel = new QLabel(QStringLiteral("Source folders for files to check:"));
    dirLabel->setBuddy(SourceDir);
    BrowseBtn = new QPushButton(QStringLiteral("Browse"));
    BrowseBtn->setAutoDefault(false);
    connect(BrowseBtn, &QPushButton::clicked, this, &TCheckFilesForm::BrowseClick);
    // Search's enabled state depends on the folder text, so every edit checks the buttons again.
    connect(SourceDir, &QLineEdit::textChanged, this, &TCheckFilesForm::RefreshButtons);
    SubfoldersCheck = new QCheckBox(QStringLiteral("Check all files in subfolders, too"));
    SubfoldersCheck->setChecked(true);

    auto* same =
        new QGroupBox(QStringLiteral("Files are considered the same when they have the same:"));
    NameCheck = new QCheckBox(QStringLiteral("Name"));
    NameCheck->setChecked(true);
    // Name is always part of the comparison: the box is checked and disabled, and Request never
    // reads it.
    NameCheck->setEnabled(false);
    SameSizeCheck = new QCheckBox(QStringLiteral("Size"));
    SameSizeCheck->setChecked(true);
    SameDateCheck = new QCheckBox(QStringLiteral("Date and Time"));
    SameDateCheck->setChecked(true);
    SameAttrCheck = new QCheckBox(QStringLiteral("Attributes"));
    auto* sameLayout = new QHBoxLayout(same);
    for (QCheckBox* c : {NameCheck, SameSizeCheck, SameDateCheck, SameAttrCheck})
        sameLayout->addWidget(c);
    sameLayout->addStretch();

    SearchBtn = new QPushButton(QStringLiteral("Search"));
    // Search is the default button, so Enter runs it; the other buttons are kept from becoming
    // default so that Enter never reaches them.
    SearchBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"));
    CancelBtn->setAutoDefault(false);
    // Search goes through the overridden accept, which checks the folder before closing.
    connect(SearchBtn, &QPushButton::clicked, this, &TCheckFilesForm::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* scopeButtons = new QVBoxLayout;
    scopeButtons->addWidget(IncludeBtn);
    scopeButtons->addWidget(ExcludeBtn);
    scopeButtons->addStretch();
    auto* scopeRow = new QHBoxLayout;
    scopeRow->addWidget(CatalogTree, 1);
    scopeRow->addLayout(scopeButtons);
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(SourceDir, 1);
    dirRow->addWidget(BrowseBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SearchBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(treeLabel);
    layout->addLayout(scopeRow, 1);
    layout->addWidget(dirLabel);
    layout->addLayout(dirRow);
    layout->addWidget(SubfoldersCheck);
    layout->addWidget(same);
    layout->addLayout(buttons);

    // The scope is built and the tree filled before itemChanged is connected, so filling the tree
    // can never reach ToggleRow.
    m_scope.Build(workspace.Tree(), selected);
    FillTree();
    connect(CatalogTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        // m_updating is set while the dialog itself changes items, so the check states it writes
        // do not loop back into ToggleRow.
        if (!m_updating) ToggleRow(item);
    });
    resize(500, 520);
    RefreshButtons();
}

void TCheckFilesForm::FillTree()
{
    m_updating = true;
    CatalogTree->clear();
    TIconImages& icons = m_workspace.Icons();
    QTreeWidgetItem* catalogItem = nullptr;
    const std::vector<TScopeRow>& rows = m_scope.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        TTreeNode* node = rows[i].Node;
        // Rows with Catalog below 0 are catalogs and become top-level items; every other row goes
        // under the most recent catalog row, so each catalog must precede its disks in the row
        // list.
        auto* item = rows[i].Catalog < 0 ? new QTreeWidgetItem(CatalogTree)
                                         : new QTreeWidgetItem(catalogItem);
        if (rows[i].Catalog < 0) catalogItem = item;
        item->setText(0, DisplayText(node->Text));
        item->setIcon(0, icons.Icon(ItemImage(node->Data, icons.List())));
        item->setData(0, RowRole, int(i));
        // User-checkable without automatic tristate, so Qt passes no check state between parent
        // and children; the scope alone decides partial states.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setExpanded(true);
    }
    m_updating = false;
    // Checks are set only once every item exists.
    RefreshChecks();
}

void TCheckFilesForm::RefreshChecks()
{
    m_updating = true;
    // Every item at every level is read again from the scope, so a toggle that changes a catalog's
    // or its disks' states shows at once.
    for (QTreeWidgetItemIterator it(CatalogTree); *it; ++it)
        (*it)->setCheckState(0, CheckOf(m_scope.State((*it)->data(0, RowRole).toInt())));
    m_updating = false;
    RefreshButtons();
}

void TCheckFilesForm::ToggleRow(QTreeWidgetItem* item)
{
    // The scope decides what toggling one row does to the rows above or below it.
    m_scope.Toggle(item->data(0, RowRole).toInt());
    RefreshChecks();
}

void TCheckFilesForm::IncludeAll(bool include)
{
    m_scope.SetAll(include);
    RefreshChecks();
}

void TCheckFilesForm::RefreshButtons()
{
    IncludeBtn->setEnabled(m_scope.IncludeAllEnabled());
    ExcludeBtn->setEnabled(m_scope.ExcludeAllEnabled());
    // Search needs folder text and at least one checked entry; whether the folder exists is
    // checked only in accept.
    SearchBtn->setEnabled(!SourceDir->text().isEmpty() && m_scope.AnyChecked());
}

void TCheckFilesForm::BrowseClick()
{
    // When the text is not an existing folder, the browser starts at the current folder instead.
    if (!IsFolder(SourceDir->text())) SourceDir->setText(QDir::currentPath());
    const std::optional<QString> chosen = TBrowseFolderForm::ChooseFolder(
        m_workspace.Core(), this, QStringLiteral("Select location of files to check:"),
        SourceDir->text());
    // A cancelled browse leaves the text as it was.
    if (chosen) SourceDir->setText(*chosen);
}

QString TCheckFilesForm::SourceFolder() const
{
    // The text as typed, passed through FolderWithSeparator; Request converts it to the native
    // form.
    return FolderWithSeparator(SourceDir->text());
}

TCheckFilesRequest TCheckFilesForm::Request() const
{
    TCheckFilesRequest request;
    request.Disks = m_scope.CheckedDisks();
    // The search receives the native form, while SourceFolder stays in the form the user sees.
    request.Folder = NativeString(SourceFolder());
    request.Subfolders = SubfoldersCheck->isChecked();
    request.SameSize = SameSizeCheck->isChecked();
    request.SameDate = SameDateCheck->isChecked();
    request.SameAttr = SameAttrCheck->isChecked();
    return request;
}

void TCheckFilesForm::accept()
{
    // accept is a public slot that can be called without the button, so the button's enabling rule
    // is checked again here.
    if (!SearchBtn->isEnabled()) return;
    // The field is rewritten with the closing separator before the check, so the warning and the
    // later Request see the same text.
    SourceDir->setText(SourceFolder());
    if (!IsFolder(SourceDir->text())) {
        m_workspace.Core().Prompt().Inform(QStringLiteral("Invalid folder"),
                                           MissingFolderText(SourceDir->text()),
                                           TPromptIcon::Warning);
        // The dialog stays open with focus on the field so the user can correct it.
        SourceDir->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace quorvex
