#pragma once
// Setting the category and flags of files and folders: the one routine that stores a choice on
// items (the "Set Categories and Flags" dialog and the command line both use it), and the
// dialog's working state for a selection that may come from several catalogs whose category
// and flag lists differ. Rows of several catalogs are merged by name, letter case aside.

#include "catalog/ItemRecords.h"

#include <QString>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvex
{

class IPrompt;

struct TCategoryChoice {
    enum TMode { Keep, Set, Clear };
    TMode Category = Keep;
    std::string CategoryName; // Set: the category of that name in each item's own catalog
    // Flags set (true) or cleared (false) by name; flags not named stay as they are.
    std::vector<std::pair<std::string, bool>> Flags;
};

// Names that differ only in letter case are the same name.
bool SameCategoryName(std::string_view a, std::string_view b);
// The number of the catalog's category called name: the entry with exactly that name, else
// the first whose name differs only in letter case; 0 when there is none.
int FindCategory(const TCatalogRec& catalog, std::string_view name);
// The CategoryByte bits of the catalog's flags called name (letter case aside); 0 when none.
uint8_t FindFlagBits(const TCatalogRec& catalog, std::string_view name);

// Stores the choice on every file and folder among items; disks and catalogs are skipped. An
// item whose catalog has no category of the chosen name ends without a category. The disks
// holding changed items are marked dirty. Returns the number of items changed.
int64_t AssignCategories(const std::vector<TItemRec*>& items, const TCategoryChoice& choice);

enum class TCheck { Unchecked, Checked, Grayed };

struct TAssignRow {
    std::string Name;
    bool Partial = false; // missing from a catalog involved: shown as "* " + Name
    TCheck State = TCheck::Unchecked;
};

inline constexpr char ClearCategoriesRow[] = "(Clear categories for all items )";
inline constexpr char NoCategoriesText[] = "(No categories are defined)";
inline constexpr char NoFlagsText[] = "(No flags are defined)";

class TCategoryAssignment
{
public:
    // items: the selection (any kinds); the files and folders among them are changed.
    TCategoryAssignment(std::vector<TItemRec*> items, IPrompt& prompt);

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    QString Heading() const;

    // With several items row 0 is ClearCategoriesRow; one item has no such row (unchecking
    // its category means no category). At most one row is checked.
    const std::vector<TAssignRow>& CategoryRows() const { return m_categories; }
    bool HasClearRow() const { return m_hasClearRow; }
    bool NoCategories() const { return m_noCategories; }
    // Checked: set on every item; unchecked: cleared on every item; grayed: the items differ
    // and keep what they have.
    const std::vector<TAssignRow>& FlagRows() const { return m_flags; }
    bool NoFlags() const { return m_flags.empty(); }
    // Some row is missing from a catalog involved: the note says so.
    bool NoteShown() const;
    // A check mark was changed: OK is enabled.
    bool Changed() const { return m_changed; }

    // A click on a row's check box. A category checked unchecks the others; a flag goes
    // checked, unchecked and, when the items differed, back to grayed.
    void ClickCategory(int row);
    void ClickFlag(int row);

    // Before showing: with neither categories nor flags in any catalog involved, asks whether
    // to define some now. False when the dialog is not to be shown.
    bool CheckDefinitions();
    // "Setup Categories": with changes made, asks whether to store them first. False when the
    // user chose to stay in the dialog; otherwise the dialog closes as cancelled.
    bool RequestSetup();
    // OK: with several items, asks first. Stores the choice; false when the user said No.
    bool Accept();
    bool SetupRequested() const { return m_setupRequested; }
    int64_t ItemsChanged() const { return m_itemsChanged; }

    // What OK stores. The category stays as it is unless a category check mark was changed.
    TCategoryChoice Choice() const;

private:
    // A catalog of the selection with the rows its entries and flags went to.
    struct TInvolved {
        const TCatalogRec* Catalog = nullptr;
        std::vector<int> EntryRows; // parallel to the catalog's category list
        std::array<int, 3> FlagRows{-1, -1, -1};
    };
    void Fill();
    TInvolved& Involve(const TCatalogRec& catalog);
    void Apply();

    std::vector<TItemRec*> m_items;
    IPrompt& m_prompt;
    std::vector<TAssignRow> m_categories;
    std::vector<TAssignRow> m_flags;
    std::vector<bool> m_flagStartedGrayed;
    std::vector<TInvolved> m_involved;
    bool m_hasClearRow = true;
    bool m_noCategories = false;
    bool m_changed = false;
    bool m_categoryTouched = false;
    bool m_setupRequested = false;
    int64_t m_itemsChanged = 0;
};

} // namespace quorvex
