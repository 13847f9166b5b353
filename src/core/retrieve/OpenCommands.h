#pragma once
// "Open in File Manager", "Launch File" and "View File": the item's medium is asked for, its
// real path built under the drive's root, an archive member unpacked into the temporary folder
// first, and the file handed to the desktop, the user's programs or the internal viewer.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace quorvex
{

class TWorkspace;
struct TCurrentItem;

// The folder browser as the commands ask for it.
struct TFolderRequest {
    QString Caption;
    QStringList Checks;     // the captions of the check boxes shown, at most three
    uint32_t CheckBits = 0; // bit i-1 ticks box i at the start
    QString StartFolder;
};

struct TChosenFolder {
    QString Folder; // with or without a trailing "/"
    uint32_t CheckBits = 0;
};

// What only the windows can do for the commands.
struct TRetrieveWindows {
    // Nothing when the user cancels.
    std::function<std::optional<TChosenFolder>(const TFolderRequest&)> ChooseFolder;
    // Shows the file in the internal viewer; false when it could not be opened there.
    std::function<bool(const QString& path)> ShowInViewer;
};

// Each does nothing for an item it does not take and ends silently when the medium request is
// cancelled; true when something was handed on to be shown.
bool OpenInFileManager(TWorkspace& workspace, const TCurrentItem& item);
bool LaunchFile(TWorkspace& workspace, const TCurrentItem& item, const TRetrieveWindows& windows);
bool ViewFile(TWorkspace& workspace, const TCurrentItem& item, const TRetrieveWindows& windows);

// The kind word of the question before launching a program from inside an archive:
// "installation" for INSTALL.EXE and SETUP.EXE (the whole stored name), else "executable";
// empty when the member is no program.
QString LaunchedProgramKind(const QString& storedName);

} // namespace quorvex
