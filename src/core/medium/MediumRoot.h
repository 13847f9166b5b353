#pragma once
// The medium of a catalogued disk found in a drive (asked for when it is not there) and the
// folder its files are reached under.

#include <optional>
#include <string>

namespace quorvex
{

class TTreeNode;
class TWorkspace;

// node: the disk or anything below it. The root of the drive holding the medium, in this
// system's form; nothing when the request was cancelled or no drive holds the medium (not
// interactive: nobody is asked). A medium without label or serial number that no drive is
// known to hold may be picked by the user: the folder they name stands for its drive.
std::optional<std::string> RequestMediumRoot(TWorkspace& workspace, TTreeNode* node,
                                             bool interactive = true);

} // namespace quorvex
