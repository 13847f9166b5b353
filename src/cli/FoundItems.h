#pragma once
// One line per found item, as the search and duplicates commands print them: catalog, disk,
// path, name, size in bytes and date, separated by tabs.

#include <string>

namespace quorvex
{
struct TItemRec;
}

namespace quorvex::cli
{

std::string FoundItemLine(quorvex::TItemRec* item);

} // namespace quorvex::cli
