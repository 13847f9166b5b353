#pragma once
// The layout of a custom report: a copy of the catalog tree in which the user marks the disks
// and folders to print and those whose files are listed, the macros that mark and expand many
// rows at once, the item list the marks produce, and the layout file (.CRP) that keeps them.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quorvex
{

class TCatalogTree;
class TTreeNode;
struct TItemRec;

enum TLayoutCheck : int {
    lcNone = -1,     // no image: nothing to list inside, the row stands for itself
    lcUnchecked = 1, // the disk or folder itself only
    lcChecked = 2,   // with the files directly in it
};

class TReportLayoutRow
{
public:
    TTreeNode* Node() const { return m_node; }
    TReportLayoutRow* Parent() const { return m_parent; }
    int Level() const { return m_level; } // 0 catalogs, 1 disks, 2 and more folders
    int State() const { return m_state; }
    bool Expanded() const { return m_expanded; }
    bool ChildrenMade() const { return m_childrenMade; }
    int Count() const { return int(m_children.size()); }
    TReportLayoutRow* Child(int i) const { return m_children[size_t(i)].get(); }
    int Index() const; // among its siblings
    // Whether the row shows an expansion button (the main tree's node has or may have children).
    bool CanExpand() const;

private:
    friend class TReportLayout;
    TTreeNode* m_node = nullptr;
    TReportLayoutRow* m_parent = nullptr;
    int m_level = 0;
    int m_state = lcNone;
    bool m_expanded = false;
    bool m_childrenMade = false;
    std::vector<std::unique_ptr<TReportLayoutRow>> m_children;
};

// Lets a view follow the rows the layout makes and the rows it expands or collapses.
class TReportLayoutObserver
{
public:
    virtual ~TReportLayoutObserver() = default;
    virtual void BeforeAddRows(TReportLayoutRow* parent, int first, int last) = 0;
    virtual void AfterAddRows(TReportLayoutRow* parent) = 0;
    virtual void StateChanged(TReportLayoutRow* /*row*/) {}
    virtual void ExpandedChanged(TReportLayoutRow* /*row*/) {}
    // Everything below the invisible root is about to be rebuilt / was rebuilt.
    virtual void BeforeReset() {}
    virtual void AfterReset() {}
};

struct TLayoutLoadResult {
    bool Incomplete = false; // some disks or folders were not found (warn once)
    QString Error;           // the file is damaged; the lines before the damage were applied
    int LinesApplied = 0;
};

// The macros' level counts: 1, 2, 3, 4 levels or all of them.
constexpr int LayoutAllLevels = 65535;

class TReportLayout
{
public:
    explicit TReportLayout(TCatalogTree& tree);
    ~TReportLayout();
    TReportLayout(const TReportLayout&) = delete;
    TReportLayout& operator=(const TReportLayout&) = delete;

    // One row per catalog and per disk, every catalog row expanded. Throws nothing; a damaged
    // folder index keeps what could be read.
    void Build();
    TReportLayoutRow* Root() { return &m_root; } // invisible; its children are the catalogs
    int Count() const { return m_root.Count(); }
    TReportLayoutRow* Catalog(int i) const { return m_root.Child(i); }

    // Expanding a row makes its child rows the first time (reading sub-folders when needed).
    void Expand(TReportLayoutRow* row);
    void Collapse(TReportLayoutRow* row);
    void MakeChildren(TReportLayoutRow* row);
    // A click on the check image or the space bar: 2 <-> 1; rows without an image stay.
    void Toggle(TReportLayoutRow* row);
    void SetState(TReportLayoutRow* row, int state);

    // Macros on the selected row.
    void ExpandLevels(TReportLayoutRow* row, int levels);
    void CollapseAll(TReportLayoutRow* row);
    void MarkFiles(TReportLayoutRow* row, int levels, bool include);

    // The records of a custom report in tree order: each disk and folder row, and for a
    // checked one its archives (when they have no row of their own) and its files.
    std::vector<TItemRec*> ProduceItems();

    // The layout file: one line per existing row, CR LF after each.
    QByteArray Save() const;
    bool SaveToFile(const QString& fileName, QString& error) const;
    TLayoutLoadResult Load(const QByteArray& text);
    TLayoutLoadResult LoadFromFile(const QString& fileName);

    void SetObserver(TReportLayoutObserver* observer) { m_observer = observer; }
    // Visits every existing row below parent in tree order (depth first).
    void ForEachRow(const std::function<void(TReportLayoutRow*)>& visit);

private:
    void ClearRows();
    void AddRow(TReportLayoutRow* parent, TTreeNode* node);
    void SetExpanded(TReportLayoutRow* row, bool expanded);
    TReportLayoutRow* FindDiskRow(int32_t serial, int32_t clusterSize, int32_t clusters,
                                  const QString& name) const;

    TCatalogTree& m_tree;
    TReportLayoutRow m_root;
    TReportLayoutObserver* m_observer = nullptr;
};

// The texts the custom report's dialogs and messages use.
QString LayoutFileFilter();   // "Custom Report Layouts (*.CRP);;All Files (*)"
QString LayoutSaveTitle();    // "Save Custom Report Layout"
QString LayoutOpenTitle();    // "Open Custom Report Layout"
QString LayoutWarningTitle(); // "Warning"
QString LayoutIncompleteText();

} // namespace quorvex
