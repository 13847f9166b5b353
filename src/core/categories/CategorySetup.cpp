/*
 * Keeps the Categories Setup dialog's edits and undo data for every open catalog. The constructor
 * stores each catalog's list, flag names and modified mark in a TWorking record and loads the
 * shown catalog into m_rows and m_flagEdits. Edits change only these copies and set m_pending;
 * Commit writes them into the shown catalog, which ShowCatalog does before switching and Accept
 * before removing the references recorded in DeletedNumbers and RemoveFlag. Cancel instead
 * restores every catalog from its saved record.
 */
#include "categories/CategorySetup.h"

#include "catalog/CatalogContext.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Prompt.h"
#include "search/MatchText.h"
#include "search/SearchGuard.h"

#include <algorithm>
#include <exception>

namespace quorvex
{

namespace
{

QString Q(const std::string& s)
{
    return DecodeStoredText(s);
}

bool AskWarning(IPrompt& prompt, const QString& text)
{
    // No is the default answer, so confirming with Enter does not remove anything.
    return prompt.Ask(QStringLiteral("Warning"), text, pbYes | pbNo, TPromptIcon::Warning, pbNo) ==
           pbYes;
}

} // namespace

TCategorySetup::TCategorySetup(TCatalogTree& tree, TTreeNode* node) : m_context(tree.Context())
{
    TTreeNode* wanted = OwningCatalog(node);
    for (int i = 0; i < tree.Count(); ++i) {
        TTreeNode* catNode = tree.Catalog(i);
        TCatalogRec* cat = AsCatalog(catNode->Data);
        if (!cat) continue;
        TWorking w;
        w.Node = catNode;
        w.SavedList = cat->Categories;
        for (size_t f = 0; f < 3; ++f)
            w.SavedFlags[f] = cat->FlagNames[f].Str();
        w.SavedModified = cat->Modified;
        // Checked before the push, so CatalogCount is the index this record is about to take.
        if (catNode == wanted) m_shown = CatalogCount();
        m_catalogs.push_back(std::move(w));
    }
    // Without catalogs m_shown stays -1 and nothing is loaded.
    if (m_catalogs.empty()) return;
    if (m_shown < 0) m_shown = 0;
    Fill();
}

TCatalogRec& TCategorySetup::ShownRec() const
{
    return *AsCatalog(m_catalogs[size_t(m_shown)].Node->Data);
}

void TCategorySetup::Commit()
{
    // Writes the rows in their sorted order together with their numbers, so items referring to a
    // number keep their category.
    if (!m_pending || m_shown < 0) return;
    TCatalogRec& cat = ShownRec();
    cat.Categories.clear();
    for (const TCategoryRow& row : m_rows)
        cat.Categories.emplace_back(row.Name, row.Number);
    for (size_t f = 0; f < 3; ++f)
        cat.FlagNames[f].Assign(m_flagEdits[f]);
    MarkCatalogModified(m_catalogs[size_t(m_shown)].Node, true);
    m_pending = false;
}

void TCategorySetup::Fill()
{
    const TCatalogRec& cat = ShownRec();
    m_rows.clear();
    for (const auto& [name, number] : cat.Categories)
        m_rows.push_back({name, number, false});
    SortRows();
    for (size_t f = 0; f < 3; ++f)
        m_flagEdits[f] = cat.FlagNames[f].Str();
}

void TCategorySetup::SortRows()
{
    // A stable sort keeps rows whose names compare equal apart from case in their present order.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const TCategoryRow& a, const TCategoryRow& b) {
                         return Q(a.Name).compare(Q(b.Name), Qt::CaseInsensitive) < 0;
                     });
}

void TCategorySetup::ShowCatalog(int index)
{
    if (index < 0 || index >= CatalogCount() || index == m_shown) return;
    // Without this commit Fill would overwrite m_rows and the shown catalog's edits would be lost.
    Commit();
    m_shown = index;
    Fill();
}

bool TCategorySetup::Add(const std::string& name)
{
    if (name.empty() || !EditEnabled()) return false;
    // AddCategory works on a list, so the rows are copied into one; a returned 0 means it refused,
    // and nothing changes.
    TCategoryList list;
    for (const TCategoryRow& row : m_rows)
        list.emplace_back(row.Name, row.Number);
    const int number = AddCategory(list, name);
    if (number == 0) return false;
    m_rows.push_back({name, static_cast<uint8_t>(number), true});
    SortRows();
    m_pending = true;
    return true;
}

bool TCategorySetup::Rename(int row, const std::string& name)
{
    // A change of letter case alone counts as a new name; no check is made against other rows.
    if (row < 0 || row >= int(m_rows.size()) || name.empty() || m_rows[size_t(row)].Name == name)
        return false;
    m_rows[size_t(row)].Name = name;
    SortRows();
    m_pending = true;
    return true;
}

bool TCategorySetup::Delete(int row)
{
    if (row < 0 || row >= int(m_rows.size())) return false;
    if (!m_rows[size_t(row)].Added &&
        !AskWarning(
            m_context.Prompt(),
            QStringLiteral("Deleting this category may affect data already in the\rcatalog. "
                           "All references to this category will be removed.\r\r"
                           "Are you sure you want to delete this category?")))
        return false;
    // The number is recorded even for a row added in this dialog, and its references go on Accept.
    m_catalogs[size_t(m_shown)].DeletedNumbers |= 1u << m_rows[size_t(row)].Number;
    m_rows.erase(m_rows.begin() + row);
    m_pending = true;
    return true;
}

int TCategorySetup::RowAfterDelete(int deletedRow) const
{
    if (m_rows.empty()) return -1;
    // Example: five rows, the last (row 4) deleted, leaves four rows, so min(4, 3) selects row 3.
    return std::min(deletedRow, int(m_rows.size()) - 1);
}

void TCategorySetup::CopyFrom(int catalogIndex)
{
    if (catalogIndex < 0 || catalogIndex >= CatalogCount() || catalogIndex == m_shown) return;
    const auto* source = AsCatalog(m_catalogs[size_t(catalogIndex)].Node->Data);
    // The source is read from the catalog record itself, which holds its edits only after they
    // were committed.
    if (!source || source->Categories.empty()) {
        m_context.Prompt().Inform(
            QStringLiteral("Information"),
            QStringLiteral("There are no categories defined in the selected catalog."),
            TPromptIcon::Information);
        return;
    }
    TCategoryList list;
    for (const TCategoryRow& row : m_rows)
        list.emplace_back(row.Name, row.Number);
    std::vector<int> added;
    const TCopyResult result = CopyCategories(list, source->Categories, &added);
    // Rows are made only for the numbers CopyCategories reports as added, with names from the
    // merged list.
    for (int number : added)
        for (const auto& [name, n] : list)
            if (n == number) m_rows.push_back({name, static_cast<uint8_t>(n), true});
    SortRows();
    m_pending = true;
    // Categories that did fit stay added before the message is shown.
    if (result == TCopyResult::NotEnoughRoom)
        m_context.Prompt().Inform(QStringLiteral("Information"),
                                  QStringLiteral("There was not enough room for all categories."),
                                  TPromptIcon::Information);
}

bool TCategorySetup::FlagDefined(int flag) const
{
    // Based on the name saved at opening, not on the current edit text.
    return !m_catalogs[size_t(m_shown)].SavedFlags[size_t(flag)].empty();
}

bool TCategorySetup::RemoveAll(int flag) const
{
    return m_catalogs[size_t(m_shown)].RemoveFlag[size_t(flag)];
}

void TCategorySetup::LeaveFlagEdit(int flag, const std::string& text)
{
    TWorking& w = m_catalogs[size_t(m_shown)];
    const std::string& saved = w.SavedFlags[size_t(flag)];
    m_flagEdits[size_t(flag)] = text;
    // Text equal to the saved name changes nothing and leaves m_pending as it is.
    if (text == saved) return;
    m_pending = true;
    // Only blanking a flag that had a name and is not already marked for removal asks the
    // question.
    if (!text.empty() || saved.empty() || w.RemoveFlag[size_t(flag)]) return;
    if (AskWarning(m_context.Prompt(),
                   QStringLiteral("You have deleted flag that may have references in the catalog.\r"
                                  "All references to this flag will be removed from catalog.\r\r"
                                  "Are you really sure you want to delete flag?")))
        w.RemoveFlag[size_t(flag)] = true;
    else
        m_flagEdits[size_t(flag)] = saved;
}

void TCategorySetup::SetRemoveAll(int flag, bool on)
{
    TWorking& w = m_catalogs[size_t(m_shown)];
    bool& remove = w.RemoveFlag[size_t(flag)];
    if (!on) {
        // A blanked defined flag keeps its removal.
        remove = m_flagEdits[size_t(flag)].empty() && FlagDefined(flag);
        return;
    }
    // Undefined flags cannot be removed, and an already marked removal needs no second question.
    if (!FlagDefined(flag) || remove) return;
    if (AskWarning(m_context.Prompt(),
                   QStringLiteral("Checking this box will remove all references to \"") +
                       Q(m_flagEdits[size_t(flag)]) +
                       QStringLiteral("\" flag from the catalog.\r\r") +
                       QStringLiteral("Are you really sure you want to do this?"))) {
        remove = true;
        m_pending = true;
    }
}

bool TCategorySetup::Accept()
{
    const bool removals = std::any_of(m_catalogs.begin(), m_catalogs.end(), [](const TWorking& w) {
        return w.DeletedNumbers || w.RemoveFlag[0] || w.RemoveFlag[1] || w.RemoveFlag[2];
    });
    // Removing references loads and releases file lists the search may be walking.
    if (removals && RefuseWhileSearching(m_context, TSearchBlocked::UpdateCategories)) return false;
    Commit();
    for (const TWorking& w : m_catalogs) {
        TReferenceRemoval removal;
        removal.DeletedNumbers = w.DeletedNumbers;
        for (int f = 0; f < 3; ++f)
            if (w.RemoveFlag[size_t(f)]) removal.ClearFlagBits |= FlagBit(f);
        if (!removal.Any()) continue;
        // A failing catalog is reported and the remaining catalogs are still processed; Accept
        // still returns true.
        try {
            RemoveCategoryReferences(w.Node, removal);
        } catch (const std::exception& e) {
            m_context.Prompt().Inform(QStringLiteral("Catalog error"), QString::fromUtf8(e.what()),
                                      TPromptIcon::Error);
        }
    }
    if (Closed) Closed();
    return true;
}

bool TCategorySetup::Cancel()
{
    if (m_pending &&
        m_context.Prompt().Ask(QStringLiteral("Discard Changes?"),
                               QStringLiteral("Do you really want to discard all changes?"),
                               pbYes | pbNo, TPromptIcon::Question, pbNo) != pbYes)
        return false;
    // Every catalog is restored, including ones never shown, since Commit may have written into
    // any of them.
    for (const TWorking& w : m_catalogs) {
        auto* cat = AsCatalog(w.Node->Data);
        if (!cat) continue;
        cat->Categories = w.SavedList;
        for (size_t f = 0; f < 3; ++f)
            cat->FlagNames[f].Assign(w.SavedFlags[f]);
        // The modified mark is reset only when it differs from the one saved at opening.
        if (cat->Modified != w.SavedModified) MarkCatalogModified(w.Node, w.SavedModified != 0);
    }
    m_pending = false;
    if (Closed) Closed();
    return true;
}

} // namespace quorvex
