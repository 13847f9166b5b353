/*
 * Looks up and edits a catalog's categories, held as name and number pairs, and reads the flag
 * bits of a category byte. Entries are found by number or by name, never by position, so the order
 * of the list does not matter.
 */
#include "categories/Categories.h"

#include "search/MatchText.h"

#include <algorithm>

namespace quorvex
{

std::string CategoryName(const TCatalogRec& catalog, uint8_t categoryByte)
{
    const auto* entry = CategoryEntry(catalog, CategoryNumber(categoryByte));
    return entry ? entry->first : std::string();
}

const std::pair<std::string, uint8_t>* CategoryEntry(const TCatalogRec& catalog, int number)
{
    // Number 0 means no category and matches no entry.
    if (number == 0) return nullptr;
    for (const auto& entry : catalog.Categories)
        if (entry.second == number) return &entry;
    return nullptr;
}

int CategoryNumberByName(const TCatalogRec& catalog, std::string_view name)
{
    for (const auto& entry : catalog.Categories)
        if (entry.first == name) return entry.second;
    // 0 for no match, the same value as no category.
    return 0;
}

std::vector<std::string> FlagNamesOf(const TCatalogRec& catalog, uint8_t categoryByte)
{
    std::vector<std::string> names;
    // Flags 0 to 2 are bits 0x20, 0x40 and 0x80; a set flag without a name in the catalog is left
    // out.
    for (int i = 0; i < 3; ++i)
        if ((categoryByte & FlagBit(i)) && !catalog.FlagNames[size_t(i)].IsNull())
            names.push_back(catalog.FlagNames[size_t(i)].Str());
    return names;
}

int FreeCategoryNumber(const TCategoryList& list)
{
    // Numbers 1, 2 and 4 in use give 3.
    for (int n = 1; n <= MaxCategories; ++n)
        if (std::none_of(list.begin(), list.end(), [n](const auto& e) { return e.second == n; }))
            return n;
    return 0;
}

int AddCategory(TCategoryList& list, std::string_view name)
{
    // Duplicate names are not checked here; CopyCategories checks them through HasCategoryName.
    if (name.empty() || list.size() >= size_t(MaxCategories)) return 0;
    const int number = FreeCategoryNumber(list);
    if (number == 0) return 0;
    list.emplace_back(std::string(name), static_cast<uint8_t>(number));
    return number;
}

bool RenameCategory(TCategoryList& list, int number, std::string_view name)
{
    if (name.empty()) return false;
    for (auto& entry : list)
        if (entry.second == number) {
            // Giving the same name counts as no change.
            if (entry.first == name) return false;
            entry.first = std::string(name);
            return true;
        }
    return false;
}

bool RemoveCategory(TCategoryList& list, int number)
{
    const auto it = std::find_if(list.begin(), list.end(),
                                 [number](const auto& e) { return e.second == number; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool HasCategoryName(const TCategoryList& list, std::string_view name)
{
    // Compared as decoded text, so names differing only in letter case match.
    const QString wanted = DecodeStoredText(name);
    return std::any_of(list.begin(), list.end(), [&](const auto& e) {
        return DecodeStoredText(e.first).compare(wanted, Qt::CaseInsensitive) == 0;
    });
}

TCopyResult CopyCategories(TCategoryList& list, const TCategoryList& source,
                           std::vector<int>* addedNumbers)
{
    if (source.empty()) return TCopyResult::NothingToCopy;
    for (const auto& entry : source) {
        // Names already present in any case are skipped and are not reported in addedNumbers.
        if (HasCategoryName(list, entry.first)) continue;
        const int number = AddCategory(list, entry.first);
        // Stops part way; the names added before stay in the list and in addedNumbers.
        if (number == 0) return TCopyResult::NotEnoughRoom;
        if (addedNumbers) addedNumbers->push_back(number);
    }
    // Also returned when every name was already present.
    return TCopyResult::Copied;
}

} // namespace quorvex
