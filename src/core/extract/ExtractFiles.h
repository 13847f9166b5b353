#pragma once
// The one entry point for unpacking members of archives: picks the extractor for the
// archive's kind, shows progress, maps a failure to one message and keeps the list of
// unpacked temporary files (the workspace's Extraction()).

#include <QString>
#include <QStringList>

#include <functional>

namespace quorvex
{

class TWorkspace;

// Values of TExtraction::LastError besides the archive error codes.
constexpr int ExtractFailed = -2;
constexpr int ExtractCanceled = -3;

// One unpacking: which archive, where to, and who hears of each file.
struct TExtractRequest {
    int ArchiveKind = 0;
    QString Archive{};
    QString Destination{};
    // "*.*" or one member's name.
    QString FileSpec = QStringLiteral("*.*");
    // Names handed to a member-list extractor (RAR) in one pass; empty: FileSpec decides.
    QStringList Members{};
    bool ShowProgress = false;
    // The folders stored with the members are made below Destination.
    bool KeepFolders = false;
    // The unpacked files are removed at exit, as the settings say.
    bool Temporary = false;
    // No message at all, not even for a failure (description files read during a scan).
    bool Silent = false;
    // Whether an existing file is replaced; unset: it is.
    std::function<void(const QString& fileName, bool& accept)> FileExists{};
    std::function<void(const QString& fileName, bool crcPass)> MemberEnd{};
};

// True when the extraction ended without an error (the workspace's Extraction().LastError
// tells which one otherwise).
bool ExtractFiles(TWorkspace& workspace, const TExtractRequest& request);

} // namespace quorvex
