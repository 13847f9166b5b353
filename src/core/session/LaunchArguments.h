#pragma once
// The command line as catalog file names. A desktop may pass a file as a file:// address, and
// a second start hands its names to a copy running in another folder, so each name is made a
// local path that holds wherever it is read.

#include <string>
#include <vector>

namespace quorvex
{

std::vector<std::string> CatalogArguments(const std::vector<std::string>& args,
                                          const std::string& currentFolder);

} // namespace quorvex
