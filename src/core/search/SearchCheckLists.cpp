/*
 * Rebuilds the category and flag check lists from the catalogs in the tree. Each distinct name
 * appears once, in the order first met, and keeps the tick it had before. CheckedRows then turns
 * the ticked rows into the search's category checks.
 */
#include "search/SearchCheckLists.h"

#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "search/MatchText.h"

namespace quorvex
{

namespace
{

bool SameRow(const std::string& a, const std::string& b)
{
    // Equal bytes match at once; otherwise the decoded texts are compared ignoring case, so
    // "Music" and "MUSIC" share one row.
    return a == b || DecodeStoredText(a).compare(DecodeStoredText(b), Qt::CaseInsensitive) == 0;
}

void Merge(std::vector<TCheckRow>& rows, const std::vector<TCheckRow>& old, const std::string& name)
{
    // Empty names get no row.
    if (name.empty()) return;
    for (const TCheckRow& row : rows)
        if (SameRow(row.Name, name)) return;
    bool checked = false;
    // The loop does not stop at a hit, so among several matching old rows the last one's tick
    // wins; a name new to the list starts unticked.
    for (const TCheckRow& row : old)
        if (SameRow(row.Name, name)) checked = row.Checked;
    rows.push_back({name, checked});
}

template <class AddNames>
void Rebuild(std::vector<TCheckRow>& rows, TCatalogTree& tree, AddNames addNames)
{
    // The old rows are moved out first, so Merge can look up former ticks while the new list is
    // filled.
    const std::vector<TCheckRow> old = std::move(rows);
    rows.clear();
    // Only tree entries whose data is a catalog record add names.
    for (int i = 0; i < tree.Count(); ++i)
        if (const TCatalogRec* cat = AsCatalog(tree.Catalog(i)->Data))
            addNames(*cat, [&](const std::string& name) { Merge(rows, old, name); });
}

} // namespace

void RebuildCategoryRows(std::vector<TCheckRow>& rows, TCatalogTree& tree)
{
    // A copy is kept because Rebuild moves rows away, and the without-category row's tick is read
    // from it afterwards.
    const std::vector<TCheckRow> old = rows;
    Rebuild(rows, tree, [](const TCatalogRec& cat, auto add) {
        for (const auto& entry : cat.Categories)
            add(entry.first);
    });
    // With no categories at all there is no list, not even the without-category row.
    if (rows.empty()) return;
    bool withoutChecked = false;
    for (const TCheckRow& row : old)
        if (row.Name == WithoutCategoryRow) withoutChecked = row.Checked;
    // The without-category row is put first, where CheckedRows looks for it.
    rows.insert(rows.begin(), {WithoutCategoryRow, withoutChecked});
}

void RebuildFlagRows(std::vector<TCheckRow>& rows, TCatalogTree& tree)
{
    Rebuild(rows, tree, [](const TCatalogRec& cat, auto add) {
        for (const TText& flag : cat.FlagNames)
            add(flag.Str());
    });
}

TCategoryChecks CheckedRows(const std::vector<TCheckRow>& categoryRows,
                            const std::vector<TCheckRow>& flagRows)
{
    TCategoryChecks checks;
    for (size_t i = 0; i < categoryRows.size(); ++i) {
        if (!categoryRows[i].Checked) continue;
        // A row carrying that name at any other index counts as an ordinary category.
        if (i == 0 && categoryRows[i].Name == WithoutCategoryRow)
            checks.WithoutCategory = true;
        else
            checks.Categories.push_back(categoryRows[i].Name);
    }
    for (const TCheckRow& row : flagRows)
        if (row.Checked) checks.Flags.push_back(row.Name);
    return checks;
}

} // namespace quorvex
