/*
 * Keeps the check rows of the compare dialog's scope as one flat list, in which each catalog row
 * is directly followed by its disk rows. Only disk rows store a checked flag; a catalog row's
 * state is counted from the disk rows after it, and toggling a catalog sets all of them.
 * CheckedDisks hands the checked disks on in row order.
 */
#include "compare/CheckScope.h"

#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

namespace quorvex
{

// A disk row records its catalog row's index; State and Toggle rely on disk rows following that
// row with no gap. Disks start checked only in the catalog that owns selected.
void TCheckScope::Build(TCatalogTree& tree, TTreeNode* selected)
{
    m_rows.clear();
    const TTreeNode* chosen = OwningCatalog(selected);
    for (int c = 0; c < tree.Count(); ++c) {
        TTreeNode* cat = tree.Catalog(c);
        if (!ShownInScope(cat)) continue;
        const int catRow = int(m_rows.size());
        m_rows.push_back({cat, -1, false});
        for (const auto& child : cat->Children())
            if (ItemIs(child->Data, ikDisk)) m_rows.push_back({child.get(), catRow, cat == chosen});
    }
}

int TCheckScope::RowOf(const TTreeNode* node) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Node == node) return int(i);
    return -1;
}

// A catalog row with no disk rows has out equal to zero, so it reads as checked. For example, two
// checked disks and one unchecked give ssPartly.
int TCheckScope::State(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size()) return ssUnchecked;
    const TScopeRow& r = m_rows[size_t(row)];
    if (r.Catalog >= 0) return r.Checked ? ssChecked : ssUnchecked;
    int in = 0, out = 0;
    for (size_t i = size_t(row) + 1; i < m_rows.size() && m_rows[i].Catalog == row; ++i)
        ++(m_rows[i].Checked ? in : out);
    return out == 0 ? ssChecked : in == 0 ? ssUnchecked : ssPartly;
}

void TCheckScope::Toggle(int row)
{
    if (row < 0 || size_t(row) >= m_rows.size()) return;
    // A partly checked catalog becomes fully checked, since only ssChecked turns the row off.
    const bool on = State(row) != ssChecked;
    TScopeRow& r = m_rows[size_t(row)];
    if (r.Catalog >= 0) {
        r.Checked = on;
        return;
    }
    for (size_t i = size_t(row) + 1; i < m_rows.size() && m_rows[i].Catalog == row; ++i)
        m_rows[i].Checked = on;
}

void TCheckScope::SetAll(bool checked)
{
    for (TScopeRow& r : m_rows)
        r.Checked = checked;
}

bool TCheckScope::IncludeAllEnabled() const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Catalog < 0 && State(int(i)) != ssChecked) return true;
    return false;
}

bool TCheckScope::ExcludeAllEnabled() const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Catalog < 0 && State(int(i)) != ssUnchecked) return true;
    return false;
}

bool TCheckScope::AnyChecked() const
{
    for (const TScopeRow& r : m_rows)
        if (r.Catalog >= 0 && r.Checked) return true;
    return false;
}

std::vector<TTreeNode*> TCheckScope::CheckedDisks() const
{
    std::vector<TTreeNode*> disks;
    for (const TScopeRow& r : m_rows)
        if (r.Catalog >= 0 && r.Checked) disks.push_back(r.Node);
    return disks;
}

} // namespace quorvex
