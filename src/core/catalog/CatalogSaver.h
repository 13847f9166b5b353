#pragma once
// Saving a catalog: into a temporary file first, then into place (with an optional backup).
// A save that fails leaves the catalog in memory and its old file exactly as they were.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace quorvex
{

class TTreeNode;
class TSaveTempFile;
class TWriteTarget;

struct TSaveOptions {
    bool CreateBackup = false; // "Create backup (.BAK) files"
    // Where the bytes go; tests put a failing writer here.
    std::function<std::unique_ptr<TWriteTarget>(const std::string& path)> OpenWriter;
    // Creates (and locks) a temporary file in dir as TSaveTempFile::Create does; false with
    // errno set when that fails.
    std::function<bool(TSaveTempFile& file, const std::string& dir)> CreateTempFile;
    std::function<int64_t(const std::string& path)> FreeSpace; // bytes
    // Moves the temporary file into place; returns 0 or an errno value.
    std::function<int(const std::string& from, const std::string& to)> Rename;
    std::function<void(int milliseconds)> Sleep;
};

// Where a save writes: the catalog's own file, or for "Save As" a file the caller chose (the
// windows through the save dialog, the command line from its arguments).
struct TSaveTarget {
    std::optional<std::string> SaveAsFile; // none: the catalog's own file

    static TSaveTarget OwnFile() { return {}; }
    static TSaveTarget SaveAs(std::string file) { return {std::move(file)}; }
};

// Returns true when saved or nothing needed saving; false when refused, cancelled or failed (the
// message has been shown). Into its own file an unchanged catalog is not written again, and a
// catalog that has no file yet is not saved at all: it needs a Save As target.
bool SaveCatalog(TTreeNode* catNode, const TSaveTarget& target = TSaveTarget::OwnFile(),
                 const TSaveOptions& options = {});

// Whether a Save As into file may go ahead: no other open catalog reads it, and it exists or
// can be created. Tells the user why not.
bool AcceptsSaveAsFile(TTreeNode* catNode, const std::string& file);

// 38 + for each disk 102 + 31 x files + 39 x folders.
int64_t CatalogSizeEstimate(TTreeNode* catNode);

std::string BackupNameOf(const std::string& fileName);

} // namespace quorvex
