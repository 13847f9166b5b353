#pragma once
// Catalogued files, folders, archives and archive members put into one folder with nobody to
// ask, as Copy To and Extract To do it: every medium must be there before anything is written,
// every item is tried, and each file's fate is told.

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace quorvex
{

class IMediumSource;
class TTreeNode;
class TWorkspace;
struct TItemRec;

enum class TRetrieveEvent {
    Copied,
    Extracted,
    CrcFailed, // unpacked, but its check failed
    Exists,    // the target exists and is kept
    Missing,   // not on the medium
    Ambiguous, // missing under its name, which several entries match but for letter case
    Failed,
};

struct TRetrieveRequest {
    // Files, folders and archives are copied, archive members unpacked.
    std::vector<TItemRec*> Items{};
    QString Destination{};
    // Archive members keep the folders stored with them.
    bool KeepFolders = false;
    // Existing files and folders are replaced; otherwise they are kept.
    bool Overwrite = false;
    // Each file as it fares: the target for Copied, Extracted and Exists, else the source; the
    // path as its bytes are.
    std::function<void(TRetrieveEvent event, const std::string& path)> Report{};
};

struct TRetrieveOutcome {
    // The disks whose medium was not found: nothing was written.
    std::vector<TTreeNode*> MissingMedia;
    bool AllRetrieved = false;
    bool Cancelled = false; // the progress's Cancel (Ctrl+C on the command line)
};

// Whether the item can be retrieved at all: an archive member needs an extractor for its
// archive's kind.
bool CanRetrieve(const TItemRec* item);

TRetrieveOutcome RetrieveItems(TWorkspace& workspace, IMediumSource& media,
                               const TRetrieveRequest& request);

} // namespace quorvex
