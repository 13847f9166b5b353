#pragma once
// The one entry point for unpacking members of archives: picks the extractor for the
// archive's kind, shows progress, maps a failure to one message and keeps the list of
// unpacked temporary files (the workspace's Extraction()).

#include <QString>
#include <QStringList>

namespace quorvex
{

class TWorkspace;

// Values of TExtraction::LastError besides the archive error codes.
constexpr int ExtractFailed = -2;
constexpr int ExtractCanceled = -3;

// memberList: names handed to the RAR extractor in one pass (null otherwise). fileSpec:
// "*.*" or one member's name. True when the extraction ended without an error.
bool ExtractFiles(TWorkspace& workspace, int archiveKind, const QString& archive,
                  const QString& destination, bool showProgress, bool useStoredDirs, bool temporary,
                  const QStringList* memberList, const QString& fileSpec);

} // namespace quorvex
