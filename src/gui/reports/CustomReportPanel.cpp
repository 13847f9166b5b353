/*
 * Shows a TReportLayout as a lazily filled tree in a QTreeView and wires the panel's buttons and
 * macro menu to layout operations. TReportLayoutModel registers itself as the layout's observer,
 * so row inserts, resets, check changes and expand changes reported by the layout become Qt model
 * signals. The model itself changes the layout only through MakeChildren and SetState. Expansion
 * flows both ways: the view's expanded and collapsed signals call the layout, and the layout's
 * expand reports call SyncExpanded, with m_syncing stopping the echo. The panel owns the layout;
 * the model only refers to it, so the model must be destroyed first.
 */
#include "gui/reports/CustomReportPanel.h"

#include "catalog/TreeNode.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quorvex
{

TReportLayoutModel::TReportLayoutModel(TReportLayout& layout, QObject* parent)
    : QAbstractItemModel(parent), m_layout(layout)
{
    m_layout.SetObserver(this);
}

TReportLayoutModel::~TReportLayoutModel()
{
    // Unregisters so the layout keeps no pointer to this model once it is gone.
    m_layout.SetObserver(nullptr);
}

TReportLayoutRow* TReportLayoutModel::Row(const QModelIndex& index) const
{
    // Each valid index carries its row as internal pointer. The invalid index stands for the
    // layout's root, so top-level queries such as rowCount(QModelIndex()) ask the root.
    return index.isValid() ? static_cast<TReportLayoutRow*>(index.internalPointer())
                           : m_layout.Root();
}

QModelIndex TReportLayoutModel::IndexOf(TReportLayoutRow* row) const
{
    // Null and the root both map to the invalid index, which Qt uses as the top of the tree.
    if (!row || row == m_layout.Root()) return {};
    // row->Index() is the row's position under its parent, which is the row number createIndex
    // needs.
    return createIndex(row->Index(), 0, row);
}

QModelIndex TReportLayoutModel::index(int row, int column, const QModelIndex& parent) const
{
    TReportLayoutRow* p = Row(parent);
    // There is a single column. Any other column or an out-of-range row gives the invalid index.
    if (column != 0 || row < 0 || row >= p->Count()) return {};
    return createIndex(row, 0, p->Child(row));
}

QModelIndex TReportLayoutModel::parent(const QModelIndex& child) const
{
    if (!child.isValid()) return {};
    return IndexOf(Row(child)->Parent());
}

int TReportLayoutModel::rowCount(const QModelIndex& parent) const
{
    return Row(parent)->Count();
}

int TReportLayoutModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool TReportLayoutModel::hasChildren(const QModelIndex& parent) const
{
    TReportLayoutRow* row = Row(parent);
    // A row that can expand but has no children made yet still reports children. The view then
    // draws an expand arrow and calls canFetchMore and fetchMore on the first expand.
    return row->Count() > 0 || (!row->ChildrenMade() && row->CanExpand());
}

bool TReportLayoutModel::canFetchMore(const QModelIndex& parent) const
{
    TReportLayoutRow* row = Row(parent);
    return !row->ChildrenMade() && row->CanExpand();
}

void TReportLayoutModel::fetchMore(const QModelIndex& parent)
{
    // Rows made here reach the view only through the BeforeAddRows and AfterAddRows callbacks,
    // which bracket the insert.
    m_layout.MakeChildren(Row(parent));
}

QVariant TReportLayoutModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    TReportLayoutRow* row = Row(index);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(row->Node()->Text);
    case Qt::CheckStateRole:
        // Rows in state lcNone return no check state, so no box is drawn. flags also leaves them
        // uncheckable.
        if (row->State() == lcNone) return {};
        return row->State() == lcChecked ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
        if (row->Level() == 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

bool TReportLayoutModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TReportLayoutRow* row = Row(index);
    // Rejects other roles, the root and rows without a box. Any value other than Qt::Checked
    // becomes lcUnchecked. No dataChanged is sent here; StateChanged sends it when the layout
    // reports the change.
    if (role != Qt::CheckStateRole || !index.isValid() || row->State() == lcNone) return false;
    m_layout.SetState(row, value.toInt() == Qt::Checked ? lcChecked : lcUnchecked);
    return true;
}

Qt::ItemFlags TReportLayoutModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Row(index)->State() != lcNone) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void TReportLayoutModel::BeforeAddRows(TReportLayoutRow* parent, int first, int last)
{
    // The root maps to the invalid index, so inserts under it land at the top level.
    beginInsertRows(IndexOf(parent), first, last);
}

void TReportLayoutModel::AfterAddRows(TReportLayoutRow*)
{
    endInsertRows();
}

void TReportLayoutModel::StateChanged(TReportLayoutRow* row)
{
    const QModelIndex index = IndexOf(row);
    // The changed range is one cell and names only the check role, so the view refreshes just that
    // box.
    emit dataChanged(index, index, {Qt::CheckStateRole});
}

void TReportLayoutModel::ExpandedChanged(TReportLayoutRow* row)
{
    // The panel sets this to SyncExpanded, so the tree follows expand changes made inside the
    // layout.
    if (OnExpandedChanged) OnExpandedChanged(row);
}

void TReportLayoutModel::BeforeReset()
{
    beginResetModel();
}

void TReportLayoutModel::AfterReset()
{
    endResetModel();
}

TCustomReportPanel::TCustomReportPanel(TWorkspace& workspace, QWidget* parent)
    : QWidget(parent), m_workspace(workspace),
      m_layout(std::make_unique<TReportLayout>(workspace.Tree()))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TreeLabel =
        new QLabel(QStringLiteral("Setup the report layout from current catalog tree:"), this);
    layout->addWidget(TreeLabel);
    Tree = new QTreeView(this);
    Tree->setHeaderHidden(true);
    Tree->setUniformRowHeights(true);
    m_model = new TReportLayoutModel(*m_layout, this);
    Tree->setModel(m_model);
    TreeLabel->setBuddy(Tree);
    layout->addWidget(Tree, 1);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Include Headers:"), this));
    CatalogCheck = new QCheckBox(QStringLiteral("Catalog"), this);
    DiskCheck = new QCheckBox(QStringLiteral("Disk"), this);
    FolderCheck = new QCheckBox(QStringLiteral("Folder"), this);
    row->addWidget(CatalogCheck);
    row->addWidget(DiskCheck);
    row->addWidget(FolderCheck);
    row->addStretch(1);
    LoadBtn = new QPushButton(QStringLiteral("Load Layout"), this);
    SaveBtn = new QPushButton(QStringLiteral("Save Layout"), this);
    MacrosBtn = new QPushButton(QStringLiteral("Macros"), this);
    row->addWidget(LoadBtn);
    row->addWidget(SaveBtn);
    row->addWidget(MacrosBtn);
    layout->addLayout(row);

    auto* macros = new QMenu(MacrosBtn);
    // Each macro submenu offers 1 to 4 levels or LayoutAllLevels; the same table serves all three
    // submenus.
    const std::pair<const char*, int> levels[] = {{"1 level", 1},
                                                  {"2 levels", 2},
                                                  {"3 levels", 3},
                                                  {"4 levels", 4},
                                                  {"All levels", LayoutAllLevels}};
    QMenu* expand = macros->addMenu(QStringLiteral("Expand from selected the next..."));
    for (const auto& [text, n] : levels)
        expand->addAction(QString::fromLatin1(text), this, [this, n] { ExpandFromSelected(n); });
    macros->addAction(QStringLiteral("Collapse All from selected"), this,
                      [this] { CollapseFromSelected(); });
    macros->addSeparator();
    QMenu* include = macros->addMenu(QStringLiteral("Include files from selected in next..."));
    QMenu* exclude = macros->addMenu(QStringLiteral("Exclude files from selected in next..."));
    for (const auto& [text, n] : levels) {
        include->addAction(QString::fromLatin1(text), this,
                           [this, n] { MarkFromSelected(n, true); });
        exclude->addAction(QString::fromLatin1(text), this,
                           [this, n] { MarkFromSelected(n, false); });
    }
    MacrosBtn->setMenu(macros);

    // Layout to view: expand changes reported by the layout are applied to the tree.
    m_model->OnExpandedChanged = [this](TReportLayoutRow* r) { SyncExpanded(r); };
    connect(Tree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        // View to layout. While SyncExpanded runs, m_syncing is true, so the expanded signal
        // caused by its own setExpanded does not call back into the layout.
        if (!m_syncing) m_layout->Expand(m_model->Row(index));
    });
    connect(Tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!m_syncing) m_layout->Collapse(m_model->Row(index));
    });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadLayout(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveLayout(); });

    // After Build, each top-level row is synced so the view starts with the layout's own
    // expansion.
    m_layout->Build();
    for (int c = 0; c < m_layout->Count(); ++c)
        SyncExpanded(m_layout->Catalog(c));
}

TCustomReportPanel::~TCustomReportPanel()
{
    // Detaching the view first keeps it from querying a model that is being destroyed.
    Tree->setModel(nullptr);
    // The model lets go of the layout in its destructor: it must go before the layout does.
    delete m_model;
    m_model = nullptr;
}

void TCustomReportPanel::SyncExpanded(TReportLayoutRow* row)
{
    const QModelIndex index = m_model->IndexOf(row);
    // Skips the root, null and rows whose view state already matches, so no needless expand or
    // collapse signal is sent.
    if (!index.isValid() || Tree->isExpanded(index) == row->Expanded()) return;
    m_syncing = true;
    Tree->setExpanded(index, row->Expanded());
    m_syncing = false;
}

TReportLayoutRow* TCustomReportPanel::Selected() const
{
    const QModelIndex index = Tree->currentIndex();
    // Null when the tree has no current row; RunMacro then does nothing.
    return index.isValid() ? m_model->Row(index) : nullptr;
}

template <typename Macro> void TCustomReportPanel::RunMacro(Macro macro)
{
    // Every macro acts on the current row. Without one the call returns before the cursor or
    // updates change.
    TReportLayoutRow* row = Selected();
    if (!row) return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Updates stay off while the macro may expand or mark many rows, so the tree repaints once at
    // the end. Afterwards it scrolls back to the selected row and takes focus.
    Tree->setUpdatesEnabled(false);
    macro(row);
    Tree->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    Tree->scrollTo(m_model->IndexOf(row));
    Tree->setFocus();
}

void TCustomReportPanel::ExpandFromSelected(int levels)
{
    // Capturing by reference is fine because RunMacro calls the lambda before returning.
    RunMacro([&](TReportLayoutRow* row) { m_layout->ExpandLevels(row, levels); });
}

void TCustomReportPanel::CollapseFromSelected()
{
    RunMacro([&](TReportLayoutRow* row) { m_layout->CollapseAll(row); });
}

void TCustomReportPanel::MarkFromSelected(int levels, bool include)
{
    RunMacro([&](TReportLayoutRow* row) { m_layout->MarkFiles(row, levels, include); });
}

static QString ChooseLayoutFile(QWidget* parent, bool save, const QString& folder)
{
    if (save)
        return QFileDialog::getSaveFileName(parent, LayoutSaveTitle(), folder, LayoutFileFilter());
    return QFileDialog::getOpenFileName(parent, LayoutOpenTitle(), folder, LayoutFileFilter());
}

void TCustomReportPanel::SaveLayout()
{
    const QString folder = QString::fromStdString(m_workspace.BrowserOptions().CatalogPathEdit);
    // When ChooseFile is set it replaces the dialogs. Otherwise the dialog starts in the
    // CatalogPathEdit folder from the browser options.
    QString file = ChooseFile ? ChooseFile(true) : ChooseLayoutFile(this, true, folder);
    if (file.isEmpty()) return;
    // Adds ".CRP" only when there is no suffix: "report" becomes "report.CRP", while "report.txt"
    // stays as typed.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".CRP");
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QString error;
    const bool saved = m_layout->SaveToFile(file, error);
    QApplication::restoreOverrideCursor();
    // The message shown is the text SaveToFile wrote into error.
    if (!saved) m_workspace.Prompt().Inform(QStringLiteral("Error"), error, TPromptIcon::Error);
}

void TCustomReportPanel::LoadLayout()
{
    const QString folder = QString::fromStdString(m_workspace.BrowserOptions().CatalogPathEdit);
    const QString file = ChooseFile ? ChooseFile(false) : ChooseLayoutFile(this, false, folder);
    if (file.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Updates stay off while the load may reset and rebuild the rows.
    Tree->setUpdatesEnabled(false);
    const TLayoutLoadResult result = m_layout->LoadFromFile(file);
    Tree->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    // An error and an incomplete load are checked separately, so both messages can appear, the
    // error first.
    if (!result.Error.isEmpty())
        m_workspace.Prompt().Inform(QStringLiteral("Error"), result.Error, TPromptIcon::Error);
    if (result.Incomplete)
        m_workspace.Prompt().Inform(LayoutWarningTitle(), LayoutIncompleteText(),
                                    TPromptIcon::Warning);
}

} // namespace quorvex
