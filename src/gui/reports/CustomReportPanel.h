#pragma once
// The "Custom Report" group of the report generator: the layout tree with its check marks,
// "Include Headers:", "Load Layout", "Save Layout" and "Macros".

#include "reports/ReportLayout.h"

#include <QAbstractItemModel>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace quorvex
{

class TWorkspace;

// The layout rows as a tree model: a check box on every row that has an image, rows below the
// disks made when they are first expanded.
class TReportLayoutModel : public QAbstractItemModel, private TReportLayoutObserver
{
    Q_OBJECT
public:
    explicit TReportLayoutModel(TReportLayout& layout, QObject* parent = nullptr);
    ~TReportLayoutModel() override;

    TReportLayoutRow* Row(const QModelIndex& index) const;
    QModelIndex IndexOf(TReportLayoutRow* row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The layout expanded or collapsed a row; the view follows.
    std::function<void(TReportLayoutRow* row)> OnExpandedChanged;

private:
    void BeforeAddRows(TReportLayoutRow* parent, int first, int last) override;
    void AfterAddRows(TReportLayoutRow* parent) override;
    void StateChanged(TReportLayoutRow* row) override;
    void ExpandedChanged(TReportLayoutRow* row) override;
    void BeforeReset() override;
    void AfterReset() override;

    TReportLayout& m_layout;
};

class TCustomReportPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomReportPanel(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TCustomReportPanel() override;

    TReportLayout& Layout() { return *m_layout; }
    // The item list of the custom report, for the report generator.
    std::vector<TItemRec*> ProduceItems() { return m_layout->ProduceItems(); }

    void LoadLayout();
    void SaveLayout();
    // Macros on the selected row: levels 1..4 or LayoutAllLevels.
    void ExpandFromSelected(int levels);
    void CollapseFromSelected();
    void MarkFromSelected(int levels, bool include);

    QLabel* TreeLabel = nullptr;
    QTreeView* Tree = nullptr;
    QCheckBox* CatalogCheck = nullptr;
    QCheckBox* DiskCheck = nullptr;
    QCheckBox* FolderCheck = nullptr;
    QPushButton* LoadBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* MacrosBtn = nullptr;

    // The layout file to load or save; empty when cancelled. Unset: the system's file dialogs,
    // starting in folder.
    std::function<QString(bool save)> ChooseFile;

private:
    TReportLayoutRow* Selected() const;
    template <typename Macro> void RunMacro(Macro macro);
    void SyncExpanded(TReportLayoutRow* row);

    TWorkspace& m_workspace;
    std::unique_ptr<TReportLayout> m_layout;
    TReportLayoutModel* m_model = nullptr;
    bool m_syncing = false;
};

} // namespace quorvex
