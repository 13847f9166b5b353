/*
 * Works out which categories and flags a selection of files and folders shares, and stores the
 * user's choice back into each item's CategoryByte. The constructor runs Fill, which merges the
 * category and flag names of every catalog involved into rows (names equal apart from letter case
 * share one row) and derives each row's check state from the items' bytes. ClickCategory and
 * ClickFlag then change those states, and Choice turns them into a TCategoryChoice. Apply passes
 * that choice to AssignCategories, which resolves names again in each item's own catalog and marks
 * the changed disks dirty.
 */
#include "categories/CategoryAssignment.h"

#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "categories/Categories.h"
#include "platform/Prompt.h"
#include "search/MatchText.h"

#include <algorithm>
#include <array>

namespace quorvex
{

namespace
{

// Only files and folders carry a CategoryByte, so any other kind of record yields null and is
// skipped by every caller.
uint8_t* CategoryByteOf(TItemRec* rec)
{
    if (auto* file = AsFile(rec)) return &file->CategoryByte;
    if (auto* folder = AsFolder(rec)) return &folder->CategoryByte;
    return nullptr;
}

// A null record or a record without a tree node has no catalog.
TCatalogRec* CatalogOf(TItemRec* rec)
{
    return rec && rec->Node ? OwningCatalogRec(rec->Node) : nullptr;
}

// Rows are compared by SameCategoryName, so "Music" finds a row named "music"; from lets category
// searches skip the clear row at index 0.
int FindRow(const std::vector<TAssignRow>& rows, size_t from, std::string_view name)
{
    for (size_t i = from; i < rows.size(); ++i)
        if (SameCategoryName(rows[i].Name, name)) return int(i);
    return -1;
}

// The row of name, added at the end when there is none yet.
int RowFor(std::vector<TAssignRow>& rows, size_t from, const std::string& name)
{
    // Merging here is what lets several catalogs defining the same name share one row instead of
    // showing it twice.
    const int row = FindRow(rows, from, name);
    if (row >= 0) return row;
    rows.push_back({name});
    return int(rows.size()) - 1;
}

// Sentinels for Fill's common category; real row indices are never negative, so neither value can
// be mistaken for a row.
constexpr int Unknown = -1;
constexpr int Differ = -2;

} // namespace

bool SameCategoryName(std::string_view a, std::string_view b)
{
    // The byte comparison is a shortcut; otherwise both stored names are decoded and compared
    // ignoring case.
    return a == b || DecodeStoredText(a).compare(DecodeStoredText(b), Qt::CaseInsensitive) == 0;
}

int FindCategory(const TCatalogRec& catalog, std::string_view name)
{
    // An empty name never matches, even though catalog entries with empty names may exist.
    if (name.empty()) return 0;
    // An exact match wins over a case-insensitive one, so with entries "Rock" and "rock" the name
    // "rock" picks the second.
    if (const int exact = CategoryNumberByName(catalog, name)) return exact;
    for (const auto& [entryName, number] : catalog.Categories)
        if (SameCategoryName(entryName, name)) return number;
    return 0;
}

uint8_t FindFlagBits(const TCatalogRec& catalog, std::string_view name)
{
    uint8_t bits = 0;
    if (name.empty()) return 0;
    // Each of the three flag slots is tested, so two slots whose names differ only in case both
    // add their bit.
    for (int f = 0; f < 3; ++f) {
        const TText& flag = catalog.FlagNames[size_t(f)];
        if (!flag.IsNull() && SameCategoryName(flag.View(), name)) bits |= FlagBit(f);
    }
    return bits;
}

int64_t AssignCategories(const std::vector<TItemRec*>& items, const TCategoryChoice& choice)
{
    int64_t changed = 0;
    std::vector<TTreeNode*> dirtyDisks;
    for (TItemRec* item : items) {
        uint8_t* byte = CategoryByteOf(item);
        const TCatalogRec* catalog = CatalogOf(item);
        if (!byte || !catalog) continue;
        uint8_t value = *byte;
        // Keep is the fall-through case: the category bits are left untouched and only the flags
        // below change.
        if (choice.Category == TCategoryChoice::Clear)
            value &= uint8_t(~CategoryMask);
        else if (choice.Category == TCategoryChoice::Set)
            value = uint8_t((value & ~CategoryMask) | FindCategory(*catalog, choice.CategoryName));
        // Flags apply in list order, so a later entry for the same name overrides an earlier one;
        // a name unknown to the catalog gives no bits and changes nothing.
        for (const auto& [name, on] : choice.Flags) {
            const uint8_t bits = FindFlagBits(*catalog, name);
            value = on ? uint8_t(value | bits) : uint8_t(value & ~bits);
        }
        // Items whose byte would not change are neither counted nor allowed to mark their disk
        // dirty.
        if (value == *byte) continue;
        *byte = value;
        ++changed;
        TTreeNode* disk = OwningDisk(item->Node);
        // Each disk is collected once and marked after the loop, however many of its items
        // changed.
        if (disk && std::find(dirtyDisks.begin(), dirtyDisks.end(), disk) == dirtyDisks.end())
            dirtyDisks.push_back(disk);
    }
    for (TTreeNode* disk : dirtyDisks)
        MarkDiskDirty(disk, true);
    return changed;
}

TCategoryAssignment::TCategoryAssignment(std::vector<TItemRec*> items, IPrompt& prompt)
    : m_items(std::move(items)), m_prompt(prompt)
{
    Fill();
}

QString TCategoryAssignment::Heading() const
{
    // The plural "s" is added only from two items on.
    return QStringLiteral("Changing categories and flags for %1 selected item%2")
        .arg(ItemCount())
        .arg(ItemCount() >= 2 ? "s" : "");
}

// Returns the cached record when the catalog was already seen; the reference stays valid only
// until a later call appends another catalog to m_involved.
TCategoryAssignment::TInvolved& TCategoryAssignment::Involve(const TCatalogRec& catalog)
{
    for (TInvolved& known : m_involved)
        if (known.Catalog == &catalog) return known;
    TInvolved involved;
    involved.Catalog = &catalog;
    // Category entries with empty names get -1 and therefore no row; named ones search from row 1
    // so they never land on the clear row.
    for (const auto& entry : catalog.Categories)
        involved.EntryRows.push_back(entry.first.empty() ? -1
                                                         : RowFor(m_categories, 1, entry.first));
    for (int f = 0; f < 3; ++f) {
        const TText& flag = catalog.FlagNames[size_t(f)];
        if (!flag.IsNull()) involved.FlagRows[size_t(f)] = RowFor(m_flags, 0, flag.Str());
    }
    m_involved.push_back(std::move(involved));
    return m_involved.back();
}

// Row 0 is always the clear row while filling; it is removed at the end when it is not wanted.
void TCategoryAssignment::Fill()
{
    m_categories.push_back({ClearCategoriesRow});
    int common = Unknown;
    std::vector<bool> flagSeen;
    for (TItemRec* item : m_items) {
        const uint8_t* byte = CategoryByteOf(item);
        const TCatalogRec* catalog = CatalogOf(item);
        if (!byte || !catalog) continue;
        const TInvolved& involved = Involve(*catalog);
        const int number = CategoryNumber(*byte);
        // Worked case: items in no category and in row 2 give common 0 then Differ; two items in
        // row 2 (possibly from different catalogs with names differing in case) keep common at 2.
        if (number == 0) {
            if (common == Unknown)
                common = 0;
            else if (common > 0)
                common = Differ;
        } else {
            const auto& entries = catalog->Categories;
            const auto entry = std::find_if(entries.begin(), entries.end(),
                                            [number](const auto& e) { return e.second == number; });
            const int row =
                entry == entries.end() ? -1 : involved.EntryRows[size_t(entry - entries.begin())];
            // An item whose number has no named entry in its catalog is ignored for the common
            // category.
            if (row >= 0) {
                if (common == Unknown)
                    common = row;
                else if (common != row)
                    common = Differ;
            }
        }
        // Involve may have appended flag rows for a new catalog, so the seen markers are grown to
        // match.
        flagSeen.resize(m_flags.size(), false);
        for (int f = 0; f < 3; ++f) {
            const int row = involved.FlagRows[size_t(f)];
            if (row < 0) continue;
            const bool has = (*byte & FlagBit(f)) != 0;
            TCheck& state = m_flags[size_t(row)].State;
            // The first item with the flag fixes the state; any later item disagreeing makes it
            // grayed for good. A row no item's catalog reached stays unchecked.
            if (!flagSeen[size_t(row)]) {
                flagSeen[size_t(row)] = true;
                state = has ? TCheck::Checked : TCheck::Unchecked;
            } else if (state != TCheck::Grayed && (state == TCheck::Checked) != has) {
                state = TCheck::Grayed;
            }
        }
    }
    // Unknown means no file or folder was counted; the clear row is then checked. Differ leaves
    // every row unchecked.
    if (common == Unknown) common = 0;
    if (common >= 0) m_categories[size_t(common)].State = TCheck::Checked;

    // A row is partial when any involved catalog lacks a category or flag of that name.
    for (size_t row = 1; row < m_categories.size(); ++row)
        for (const TInvolved& involved : m_involved)
            if (FindCategory(*involved.Catalog, m_categories[row].Name) == 0)
                m_categories[row].Partial = true;
    for (TAssignRow& row : m_flags)
        for (const TInvolved& involved : m_involved)
            if (FindFlagBits(*involved.Catalog, row.Name) == 0) row.Partial = true;
    // This snapshot lets ClickFlag decide later whether the grayed state may come back.
    for (const TAssignRow& row : m_flags)
        m_flagStartedGrayed.push_back(row.State == TCheck::Grayed);

    // Only the clear row being present means no catalog involved has a named category.
    m_noCategories = m_categories.size() == 1;
    if (m_noCategories) {
        m_categories.clear();
        m_hasClearRow = false;
    } else if (ItemCount() == 1) {
        // For a single item the clear row goes and the others move up one; a single item without a
        // category thus ends with nothing checked.
        m_categories.erase(m_categories.begin());
        m_hasClearRow = false;
    }
}

bool TCategoryAssignment::NoteShown() const
{
    auto partial = [](const TAssignRow& row) { return row.Partial; };
    return std::any_of(m_categories.begin(), m_categories.end(), partial) ||
           std::any_of(m_flags.begin(), m_flags.end(), partial);
}

void TCategoryAssignment::ClickCategory(int row)
{
    if (row < 0 || row >= int(m_categories.size())) return;
    // Clicking the checked row unchecks all rows; clicking any other checks it alone.
    const bool check = m_categories[size_t(row)].State != TCheck::Checked;
    for (TAssignRow& r : m_categories)
        r.State = TCheck::Unchecked;
    if (check) m_categories[size_t(row)].State = TCheck::Checked;
    // m_categoryTouched makes Choice report a category decision; without a click the category is
    // kept.
    m_changed = m_categoryTouched = true;
}

void TCategoryAssignment::ClickFlag(int row)
{
    if (row < 0 || row >= int(m_flags.size())) return;
    TCheck& state = m_flags[size_t(row)].State;
    // Cycle: grayed to checked, checked to unchecked, unchecked back to grayed or to checked.
    switch (state) {
    case TCheck::Grayed:
        state = TCheck::Checked;
        break;
    case TCheck::Checked:
        state = TCheck::Unchecked;
        break;
    case TCheck::Unchecked:
        // Only rows on which the items differed go back to leaving them as they are.
        state =
            m_flagStartedGrayed[size_t(row)] && ItemCount() >= 2 ? TCheck::Grayed : TCheck::Checked;
        break;
    }
    m_changed = true;
}

bool TCategoryAssignment::CheckDefinitions()
{
    // True whenever there is anything to show; the question comes only when both lists are empty.
    if (!m_noCategories || !NoFlags()) return true;
    const int answer = m_prompt.Ask(
        "No Data Defined",
        "There are no categories or flags defined in any\rcatalog where selected items are "
        "from.\r\rWould you like to define categories and flags now?",
        pbYes | pbNo, TPromptIcon::Question, pbYes);
    m_setupRequested = answer == pbYes;
    return false;
}

bool TCategoryAssignment::RequestSetup()
{
    if (m_changed) {
        const int answer = m_prompt.Ask(
            "Save changes",
            "Would you like to save changes made here before opening Categories Setup dialog?",
            pbYes | pbNo | pbCancel, TPromptIcon::Question, pbYes);
        // Cancel leaves m_setupRequested unset so the dialog stays open; No discards the changes
        // and still requests setup.
        if (answer == pbCancel) return false;
        if (answer == pbYes) Apply();
    }
    m_setupRequested = true;
    return true;
}

bool TCategoryAssignment::Accept()
{
    // A single item is stored without the confirmation question.
    if (ItemCount() >= 2 &&
        m_prompt.Ask("Apply Changes",
                     "Are you sure you want to change settings about\rcategory and flags for all "
                     "selected items?",
                     pbYes | pbNo, TPromptIcon::Question, pbYes) != pbYes)
        return false;
    Apply();
    return true;
}

void TCategoryAssignment::Apply()
{
    // Added up because Apply can run both from RequestSetup and from Accept.
    m_itemsChanged += AssignCategories(m_items, Choice());
}

TCategoryChoice TCategoryAssignment::Choice() const
{
    TCategoryChoice choice;
    // Untouched categories leave Category at Keep.
    if (m_categoryTouched) {
        const auto checked =
            std::find_if(m_categories.begin(), m_categories.end(),
                         [](const TAssignRow& r) { return r.State == TCheck::Checked; });
        if (checked == m_categories.end()) {
            // Several items that differed keep theirs; one item loses its category.
            choice.Category = ItemCount() == 1 ? TCategoryChoice::Clear : TCategoryChoice::Keep;
        } else if (m_hasClearRow && checked == m_categories.begin()) {
            choice.Category = TCategoryChoice::Clear;
        } else {
            choice.Category = TCategoryChoice::Set;
            choice.CategoryName = checked->Name;
        }
    }
    // Grayed flags are left out so each item keeps its own state; every other row is named with
    // checked or not.
    for (const TAssignRow& row : m_flags)
        if (row.State != TCheck::Grayed)
            choice.Flags.emplace_back(row.Name, row.State == TCheck::Checked);
    return choice;
}

} // namespace quorvex
