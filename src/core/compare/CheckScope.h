#pragma once
// The catalogs and disks "Compare Files to Catalog" looks in: a row per open catalog that has
// disks and per disk, checked, unchecked or (catalogs) partly checked, kept in the dialog
// alone; the search scope's flags in the records are not touched.

#include "search/SearchScope.h"

#include <vector>

namespace quorvex
{

class TCatalogTree;
class TTreeNode;

struct TScopeRow {
    TTreeNode* Node = nullptr;
    int Catalog = -1;     // a disk row: the index of its catalog's row; -1 for a catalog row
    bool Checked = false; // disk rows; a catalog row's state comes from its disks
};

class TCheckScope
{
public:
    // The rows of the open catalogs; the catalog holding selected is checked with every disk.
    void Build(TCatalogTree& tree, TTreeNode* selected);
    const std::vector<TScopeRow>& Rows() const { return m_rows; }
    int RowOf(const TTreeNode* node) const;

    int State(int row) const; // ssUnchecked, ssChecked, ssPartly
    // A checked row becomes unchecked, any other checked; a catalog passes it to its disks.
    void Toggle(int row);
    void SetAll(bool checked); // Include All, Exclude All

    bool IncludeAllEnabled() const; // some catalog row is not checked
    bool ExcludeAllEnabled() const; // some catalog row is not unchecked
    bool AnyChecked() const;
    // The checked disks, catalog by catalog in tree order.
    std::vector<TTreeNode*> CheckedDisks() const;

private:
    std::vector<TScopeRow> m_rows;
};

} // namespace quorvex
