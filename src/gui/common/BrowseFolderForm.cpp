/*
 * Lets the user pick a folder from a QStandardItemModel that is filled lazily. Each root (every
 * drive plus the file system, or one limited drive) and each folder with sub-folders gets an empty
 * placeholder child as an expansion mark. Populate replaces that placeholder with the real
 * sub-folders on first expansion or lookup and sets LoadedRole. Items keep a cleaned path under
 * PathRole, and SetFolder walks from the deepest matching root down through FindChild. New folder,
 * in-place rename and delete call the folder routines and then re-read or fix the items involved,
 * with m_programEdit screening the code's own model edits from ItemRenamed.
 */
#include "gui/common/BrowseFolderForm.h"

#include "config/Options.h"
#include "fileops/FolderOps.h"
#include "platform/Drives.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvex
{

namespace
{

// Set once an item's sub-folders have been read; until then its only child is an empty
// placeholder, or it has none.
constexpr int LoadedRole = Qt::UserRole + 2;

QString Clean(const QString& path)
{
    // Removes doubled separators, "." and ".." and a trailing separator except on the root, so
    // stored paths compare by plain string equality.
    return QDir::cleanPath(path);
}

// Fixed height of each check box; SetCheckCount grows the window by this much for each box it
// shows.
constexpr int CheckSpacing = 22;

// Stops at the first sub-folder: enough for the expansion mark, cheap in large folders.
bool HasSubfolders(const QString& path)
{
    // Hidden folders count too, as in Populate.
    return QDirIterator(path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).hasNext();
}

bool IsBelow(const QString& path, const QString& root)
{
    const QString r = Clean(root);
    const QString p = Clean(path);
    // The separator added after the root keeps "/mnt/ab" from counting as below "/mnt/a"; the root
    // "/" already ends in one.
    return p == r || p.startsWith(r == QLatin1String("/") ? r : r + QLatin1Char('/'));
}

} // namespace

void TFolderTree::EndEdit(bool keep)
{
    // Does nothing when no editor is open on the current item.
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // Committing writes the text to the model, whose itemChanged then reaches ItemRenamed.
    if (keep) commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

TBrowseFolderForm::TBrowseFolderForm(TWorkspace& workspace, QWidget* parent)
    : QDialog(parent), m_workspace(workspace)
{
    setObjectName("BrowseFolderForm");
    setWindowTitle("Select Folder");
    m_model = new QStandardItemModel(this);
    PathEdit = new QLineEdit;
    PathEdit->setObjectName("PathEdit");
    PathEdit->setMinimumWidth(320);
    PathEdit->installEventFilter(this);
    Tree = new TFolderTree;
    Tree->setObjectName("FolderTree");
    Tree->setModel(m_model);
    Tree->setHeaderHidden(true);
    // Editing starts only from the edit key or from explicit edit calls, never from clicks.
    Tree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    Tree->installEventFilter(this);
    connect(Tree, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { Populate(m_model->itemFromIndex(i)); });
    connect(Tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SelectionChanged(); });
    // itemChanged also fires for changes the code makes itself, which m_programEdit screens out in
    // ItemRenamed.
    connect(m_model, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem* item) { ItemRenamed(item); });

    auto* v = new QVBoxLayout(this);
    v->addWidget(PathEdit);
    v->addWidget(Tree, 1);
    auto* checks = new QVBoxLayout;
    checks->setSpacing(0);
    for (size_t i = 0; i < CheckBoxes.size(); ++i) {
        CheckBoxes[i] = new QCheckBox;
        CheckBoxes[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBoxes[i]->setFixedHeight(CheckSpacing);
        // Hidden until SetCheckCount shows them.
        CheckBoxes[i]->hide();
        checks->addWidget(CheckBoxes[i]);
    }
    v->addLayout(checks);
    NewFolderBtn = new QPushButton("New Folder");
    NewFolderBtn->setObjectName("NewFolderBtn");
    RenameBtn = new QPushButton("Rename");
    RenameBtn->setObjectName("RenameBtn");
    DeleteBtn = new QPushButton("Delete");
    DeleteBtn->setObjectName("DeleteBtn");
    OKBtn = new QPushButton("OK");
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel");
    CancelBtn->setObjectName("CancelBtn");
    connect(NewFolderBtn, &QPushButton::clicked, this, &TBrowseFolderForm::NewFolderClick);
    connect(RenameBtn, &QPushButton::clicked, this, &TBrowseFolderForm::RenameClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TBrowseFolderForm::DeleteClick);
    connect(OKBtn, &QPushButton::clicked, this, &TBrowseFolderForm::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TBrowseFolderForm::reject);
    // A closing name editor hands the focus on to the next button, which then takes Return;
    // the tree keeps it, and Return presses OK again.
    connect(Tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        Tree->setFocus();
        OKBtn->setDefault(true);
    });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {NewFolderBtn, RenameBtn, DeleteBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    v->addLayout(buttons);
    resize(420, 420);
    BuildRoots();
}

std::optional<QString> TBrowseFolderForm::ChooseFolder(TWorkspace& workspace, QWidget* parent,
                                                       const QString& caption,
                                                       const QString& startFolder)
{
    TBrowseFolderForm browser(workspace, parent);
    browser.setWindowTitle(caption);
    browser.SetFolder(startFolder);
    // Nothing when the dialog was cancelled or when no item was current.
    if (browser.exec() != QDialog::Accepted || browser.Folder().isEmpty()) return std::nullopt;
    return WithTrailingSeparator(browser.Folder());
}

void TBrowseFolderForm::BuildRoots()
{
    // Set while the model is rebuilt so its changes are not taken for renames; m_stale is cleared
    // because the roots are read fresh here.
    m_programEdit = true;
    m_stale = false;
    m_model->clear();
    auto addRoot = [this](const QString& text, const QString& path, QStyle::StandardPixmap icon) {
        auto* item = new QStandardItem(text);
        item->setData(Clean(path), PathRole);
        item->setEditable(false);
        item->setIcon(style()->standardIcon(icon));
        item->appendRow(new QStandardItem); // an expansion mark until the folder is read
        m_model->appendRow(item);
    };
    // A drive limit shows only that root; otherwise each drive with a root is shown, followed by
    // the whole file system.
    if (!m_driveLimit.isEmpty()) {
        addRoot(m_driveLimit, m_driveLimit, QStyle::SP_DriveHDIcon);
    } else {
        for (const TDrive& drive : m_workspace.Drives().List()) {
            if (drive.Root.isEmpty()) continue;
            const TDriveType type = m_workspace.Drives().DriveType(drive.Id);
            addRoot(drive.Id + QStringLiteral(" (") + drive.Root + QLatin1Char(')'), drive.Root,
                    type == dtRemote  ? QStyle::SP_DriveNetIcon
                    : type == dtCDROM ? QStyle::SP_DriveCDIcon
                                      : QStyle::SP_DriveHDIcon);
        }
        addRoot(QStringLiteral("File System"), QStringLiteral("/"), QStyle::SP_DirIcon);
    }
    m_programEdit = false;
    // The cleared model has no current item, so the path line and buttons are reset.
    SelectionChanged();
}

QStandardItem* TBrowseFolderForm::AddFolder(QStandardItem* parent, const QString& name,
                                            const QString& path)
{
    auto* item = new QStandardItem(style()->standardIcon(QStyle::SP_DirIcon), name);
    item->setData(path, PathRole);
    // In read-only mode new items cannot be renamed in place.
    item->setEditable(!m_readOnly);
    // Folders without sub-folders get no placeholder, so they show no expansion mark.
    if (HasSubfolders(path)) item->appendRow(new QStandardItem);
    parent->appendRow(item);
    return item;
}

void TBrowseFolderForm::ResetChildren(QStandardItem* item)
{
    item->setData(false, LoadedRole);
    // An expanded item is read again at once; a collapsed one drops its children and gets a fresh
    // placeholder, so its next expansion reads the new paths.
    if (Tree->isExpanded(item->index())) {
        Populate(item);
        return;
    }
    item->removeRows(0, item->rowCount());
    if (HasSubfolders(item->data(PathRole).toString())) item->appendRow(new QStandardItem);
}

void TBrowseFolderForm::Populate(QStandardItem* item)
{
    // An item already loaded is left alone, so Refill's expand and repeated FindChild calls do not
    // read it again.
    if (!item || item->data(LoadedRole).toBool()) return;
    // Saved and restored, since ItemRenamed may already have set it when it reaches here through
    // ResetChildren.
    const bool programEdit = m_programEdit;
    m_programEdit = true;
    item->setData(true, LoadedRole);
    item->removeRows(0, item->rowCount());
    const QString path = item->data(PathRole).toString();
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& e : entries)
        AddFolder(item, e.fileName(), Clean(e.filePath()));
    m_programEdit = programEdit;
}

void TBrowseFolderForm::Refill(QStandardItem* item)
{
    // Forces a re-read even of a loaded item, then expands it to show the result.
    item->setData(false, LoadedRole);
    Populate(item);
    Tree->expand(item->index());
}

QStandardItem* TBrowseFolderForm::FindChild(QStandardItem* parent, const QString& path)
{
    // Loads the parent first; paths compare exactly, since all of them come from Clean.
    Populate(parent);
    for (int r = 0; r < parent->rowCount(); ++r)
        if (parent->child(r)->data(PathRole).toString() == path) return parent->child(r);
    return nullptr;
}

void TBrowseFolderForm::SetFolder(const QString& folder)
{
    // After a close, drives and folders are read anew before the folder is looked for.
    if (m_stale) BuildRoots();
    if (folder.isEmpty()) return;
    // A relative path is resolved against the current working directory.
    const QString target = Clean(QFileInfo(folder).absoluteFilePath());
    // The deepest root holding the folder: a drive's mount point before the whole file system.
    QStandardItem* best = nullptr;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStandardItem* root = m_model->item(r);
        const QString rootPath = root->data(PathRole).toString();
        // The longest matching root wins: with roots "/" and "/media/usb", the folder
        // "/media/usb/photos" starts from "/media/usb".
        if (IsBelow(target, rootPath) &&
            (!best || rootPath.size() > best->data(PathRole).toString().size()))
            best = root;
    }
    // A folder under no root leaves the selection as it is.
    if (!best) return;
    QStandardItem* item = best;
    const QString rootPath = best->data(PathRole).toString();
    const QString rest = target.mid(rootPath.size());
    QString path = rootPath;
    for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Avoids a double separator after the root "/".
        path = path.endsWith(QLatin1Char('/')) ? path + part : path + QLatin1Char('/') + part;
        QStandardItem* child = FindChild(item, path);
        // A missing step ends the walk, and the deepest folder found is selected instead.
        if (!child) break;
        Tree->expand(item->index());
        item = child;
    }
    Tree->setCurrentIndex(item->index());
}

QString TBrowseFolderForm::Folder() const
{
    QStandardItem* item = SelectedItem();
    return item ? item->data(PathRole).toString() : QString();
}

QStandardItem* TBrowseFolderForm::SelectedItem() const
{
    return m_model->itemFromIndex(Tree->currentIndex());
}

void TBrowseFolderForm::SelectionChanged()
{
    PathEdit->setText(QDir::toNativeSeparators(Folder()));
    QStandardItem* item = SelectedItem();
    // Roots have no parent item, so they cannot be renamed or deleted, though they can be chosen
    // and can get new folders.
    const bool folder = item && item->parent();
    RenameBtn->setEnabled(folder);
    DeleteBtn->setEnabled(folder);
    NewFolderBtn->setEnabled(item);
    OKBtn->setEnabled(item);
}

void TBrowseFolderForm::SetCheckCount(int count)
{
    // Counts outside 0..CheckBoxes.size() are clamped.
    count = std::clamp(count, 0, int(CheckBoxes.size()));
    int shown = 0;
    for (QCheckBox* box : CheckBoxes)
        shown += box->isVisibleTo(this) ? 1 : 0;
    for (int i = 0; i < int(CheckBoxes.size()); ++i)
        CheckBoxes[size_t(i)]->setVisible(i < count);
    // The height changes by CheckSpacing for each box of difference: going from 0 boxes shown to 2
    // adds 44 pixels.
    resize(width(), height() + (count - shown) * CheckSpacing);
}

void TBrowseFolderForm::LoadChecks(const QString& valueName, uint32_t defaultBits)
{
    const uint32_t bits = LoadBrowseChecks(m_workspace.SettingsStore(), valueName, defaultBits);
    for (size_t i = 0; i < CheckBoxes.size(); ++i)
        CheckBoxes[i]->setChecked(bits & (1u << i));
}

void TBrowseFolderForm::SaveChecks(const QString& valueName) const
{
    uint32_t bits = 0;
    for (size_t i = 0; i < CheckBoxes.size(); ++i)
        if (CheckBoxes[i]->isChecked()) bits |= 1u << i;
    SaveBrowseChecks(m_workspace.SettingsStore(), valueName, bits);
}

void TBrowseFolderForm::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    for (QPushButton* b : {NewFolderBtn, RenameBtn, DeleteBtn})
        b->setHidden(readOnly);
    // Items made earlier keep their editable flag, but with no edit triggers and every rename path
    // checking m_readOnly they cannot be edited.
    Tree->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::EditKeyPressed);
}

void TBrowseFolderForm::SetDriveLimit(const QString& root)
{
    // An unchanged limit keeps the model unless it went stale at the last close; an empty root
    // offers every drive.
    if (m_driveLimit == root && !m_stale) return;
    m_driveLimit = root;
    BuildRoots();
}

void TBrowseFolderForm::NewFolderClick()
{
    QStandardItem* item = SelectedItem();
    if (!item || m_readOnly) return;
    // CreateNewFolder gives the new folder's path, or nothing when no folder was made.
    const auto created = CreateNewFolder(item->data(PathRole).toString(), Prompt());
    if (!created) return;
    // The parent is read again so the new folder has an item, which is then selected and opened
    // for naming.
    Refill(item);
    if (QStandardItem* child = FindChild(item, Clean(*created))) {
        Tree->setCurrentIndex(child->index());
        if (child->isEditable()) Tree->edit(child->index());
    }
}

void TBrowseFolderForm::RenameClick()
{
    QStandardItem* item = SelectedItem();
    if (item && item->parent() && !m_readOnly) Tree->edit(item->index());
}

void TBrowseFolderForm::ItemRenamed(QStandardItem* item)
{
    // Ignores changes the code makes itself and any change to a root; a text equal to the old
    // name, as when only the item's data changed, does nothing.
    if (m_programEdit || !item->parent()) return;
    const QString path = item->data(PathRole).toString();
    const QString oldName = QFileInfo(path).fileName();
    const QString newName = item->text();
    if (newName == oldName) return;
    // Set before the setData below, whose own itemChanged must not come back here as a rename.
    m_programEdit = true;
    if (RenameFolder(path, newName, Prompt())) {
        const QString newPath = Clean(QFileInfo(path).dir().filePath(newName));
        item->setData(newPath, PathRole);
        // The paths below still name the old folder.
        ResetChildren(item);
    } else {
        // A refused rename puts the old name back; the flag keeps this from looping back here.
        item->setText(oldName);
    }
    m_programEdit = false;
    SelectionChanged();
}

void TBrowseFolderForm::DeleteClick()
{
    QStandardItem* item = SelectedItem();
    if (!item || !item->parent() || m_readOnly) return;
    // Only an actual deletion removes the item.
    if (DeleteFolder(item->data(PathRole).toString(), Prompt()) != TDeleteFolderResult::Deleted)
        return;
    QStandardItem* parent = item->parent();
    const int row = item->row();
    parent->removeRow(row);
    // The folder that took the deleted row's place is selected, or the parent when the last child
    // went.
    QStandardItem* next = row < parent->rowCount() ? parent->child(row) : parent;
    Tree->setCurrentIndex(next->index());
}

void TBrowseFolderForm::accept()
{
    // An open name editor is committed on OK and dropped on Cancel.
    if (Tree->Editing()) Tree->EndEdit(true);
    QDialog::accept();
}

void TBrowseFolderForm::reject()
{
    if (Tree->Editing()) Tree->EndEdit(false);
    QDialog::reject();
}

void TBrowseFolderForm::done(int result)
{
    QDialog::done(result);
    // The caller still reads the folder; the next showing reads the drives and folders again,
    // which may have changed meanwhile, and offers every drive.
    m_driveLimit.clear();
    m_stale = true;
}

void TBrowseFolderForm::showEvent(QShowEvent* event)
{
    // Folder() is read before SetFolder rebuilds the stale model, so the last choice is selected
    // again.
    if (m_stale) SetFolder(Folder());
    QDialog::showEvent(event);
    if (Tree->currentIndex().isValid()) Tree->scrollTo(Tree->currentIndex());
    Tree->setFocus();
}

void TBrowseFolderForm::GoToTypedFolder()
{
    // Native separators are turned into '/' before the path is looked up.
    const QString typed = QDir::fromNativeSeparators(PathEdit->text().trimmed());
    if (typed.isEmpty()) return;
    const QString target = Clean(QFileInfo(typed).absoluteFilePath());
    if (QFileInfo(target).isDir()) {
        const QString before = Folder();
        SetFolder(target);
        // SetFolder lands elsewhere when the folder lies outside the roots shown, such as beyond a
        // drive limit, or when a step cannot be found; the previous folder is then selected again.
        if (Folder() == target) {
            Tree->setFocus();
            return;
        }
        SetFolder(before); // outside the drive shown
    }
    // The typed text stays, so that a slip can be put right.
    PathEdit->setText(typed);
    Prompt().Inform(QStringLiteral("Error"),
                    QStringLiteral("The folder \"%1\" does not exist or cannot be chosen here.")
                        .arg(QDir::toNativeSeparators(typed)),
                    TPromptIcon::Error);
    PathEdit->setFocus();
}

bool TBrowseFolderForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the path line goes to the folder typed, and not to the OK button.
    if (watched == PathEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GoToTypedFolder();
            return true;
        }
    }
    // Delete and F2 are taken over only while no name editor is open.
    if (watched == Tree && event->type() == QEvent::KeyPress && !Tree->Editing()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            DeleteClick();
            return true;
        }
        if (key == Qt::Key_F2) {
            RenameClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quorvex
