#pragma once
// "Extract To...": archive members, and whole archives, unpacked from their media into a
// folder the user picks. The members of one RAR archive go to the library in one pass; any
// other member or archive takes a pass of its own.

#include "retrieve/OpenCommands.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace quorvex
{

class IMediumSource;
class TWorkspace;
struct TItemRec;

// "Extract "NAME" to:" or "Extract 3 selected items to:".
QString ExtractCaption(const std::vector<TItemRec*>& items);

// The whole command: the first item's medium, the folder browser, the unpacking. Items that
// are neither members nor archives of an extractable kind are passed over. True when
// everything asked for was unpacked.
bool ExtractTo(TWorkspace& workspace, const std::vector<TItemRec*>& items,
               const TRetrieveWindows& windows);

// Archive members and whole archives unpacked into one folder.
struct TExtractItemsRequest {
    std::vector<TItemRec*> Items{};
    QString Destination{};
    // The folders stored with the members are made below Destination.
    bool KeepFolders = false;
    // Where the media come from; unset: the user is asked for each.
    IMediumSource* Media = nullptr;
    // The root already found for the first item's medium; empty: it is asked for too (the
    // others are asked for when their disk comes up).
    std::string FirstRoot{};
    // Unattended: every item is tried, and each one that fails without a file of its own being
    // reported (extracted or kept) is named here, as the user reads paths. Unset: the run
    // stops at the first failure, with a message.
    std::function<void(const QString& path)> ItemFailed{};
    // Whether an existing file is replaced; unset: it is.
    std::function<void(const QString& fileName, bool& accept)> FileExists{};
    std::function<void(const QString& fileName, bool crcPass)> MemberEnd{};
};

// The unpacking alone. True when everything asked for was unpacked.
bool ExtractItems(TWorkspace& workspace, const TExtractItemsRequest& request);

} // namespace quorvex
