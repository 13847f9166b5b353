#pragma once
// A plain-text listing of a whole catalog, one item per line, tab-separated. Used by the
// command line and by tests that compare catalogs.

#include <string>
#include <string_view>

namespace quorvex
{

class TTreeNode;

// Loads everything below catNode and lists it.
std::string DumpCatalog(TTreeNode* catNode);
// A text as the listing writes it: control characters (tab and line breaks among them) as
// \xNN, so it stays on one line.
std::string DumpEscaped(std::string_view text);

} // namespace quorvex
