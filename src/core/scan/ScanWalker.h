#pragma once
// The walker that carries out one disk scan: its working state and steps, behind the interface
// of DiskScanner.h. The walk of the folders is in ScanWalker.cpp, the archives in
// ScanArchives.cpp, start and end in DiskScanner.cpp.

#include "platform/FolderReader.h"
#include "scan/DescriptionPool.h"
#include "scan/DiskScanner.h"
#include "scan/FolderPrefetch.h"

#include <QString>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quorvex
{

class TArchiveLister;
struct TDiskRec;
struct TFileRec;
struct TFolderRec;
struct TItemRec;

class TScanWalker
{
public:
    TScanWalker(TWorkspace& workspace, const TScanRequest& request, const TScanOptions& options);
    ~TScanWalker();
    TScanResult Run();

private:
    // One folder being walked.
    struct TWalk {
        TTreeNode* Node = nullptr;
        TItemRec* Rec = nullptr;
        TFolderRec* Folder = nullptr; // null for the Disk's root
        TTreeNode* Old = nullptr;     // the counterpart in the Disk being updated
        std::string Path;             // on the file system, without a trailing "/"
        // The folder is opened from its parent's descriptor by its name, so the walk goes as
        // deep as the medium does; its own descriptor is opened when first needed.
        TWalk* Parent = nullptr;
        std::string Name;
        TFolderHandle Handle;
        std::vector<TFolderEntry> Subfolders;
        // The counterpart's children by name, built on first need.
        bool OldNamesBuilt = false;
        std::vector<std::pair<std::string, TTreeNode*>> OldNames;
        // Archive files read here (full paths) with the archive node made for each.
        std::vector<std::pair<std::string, TTreeNode*>> Volumes;
        double Clusters = 0;
        // Real names of the description files met, empty when not met.
        std::string FilesBbs, DescriptIon, FileIdDiz;
        bool Override = false;
    };

    // A file of the folder being read, kept until the folder's entries end and its list is laid
    // out in one block; descriptions given meanwhile are kept beside, by index.
    struct TStagedFile {
        uint32_t NameAt = 0;
        uint8_t NameLen = 0;
        uint8_t Attr = 0;
        int32_t Size = 0;
        int32_t Created = 0;
        int32_t Modified = 0;
        int32_t Accessed = 0;
    };

    // The archive being read.
    struct TArchiveRead {
        TWalk* Walk = nullptr;
        std::string Path;
        TFolderEntry Entry;
        TTreeNode* Current = nullptr;  // the walked folder until the first member
        TTreeNode* Previous = nullptr; // the cabinet before the current one
        QString Volume;                // the file the current node stands for
        TFileRec* Tail = nullptr;
        std::vector<TTreeNode*> Made; // archive nodes made for this file
        int MembersRead = 0;
        int MembersRecorded = 0; // without a file recorded in the cabinet before
        bool SkipVolume = false; // the current volume was listed on its own before
        bool ReadFailed = false;
        bool SeenDiz = false, SeenBbs = false, SeenIon = false;
    };

    // DiskScanner.cpp
    std::string RootPath() const;
    void BuildPool();
    void Finish();
    void RollBack();
    void Reconcile();
    void KeepEventsFlowing();
    double ProgressBase() const;
    int ReadAheadThreads() const;
    void ReportCounts();
    TTreeNode* AddNode(TTreeNode* parent, std::string text, TItemRec* rec);

    // ScanWalker.cpp
    // False when the folder was gone before it could be read to its end.
    bool Walk(TTreeNode* node, TTreeNode* old, bool& parentOverride, TWalk* parent,
              const std::string& name, bool enter);
    bool Skipped(const TFolderEntry& entry) const;
    bool Enters(const TFolderEntry& entry) const;
    bool Opened(TWalk& walk, TFolderReader::TOpenResult result, int error);
    bool ReadEntries(TWalk& walk);
    int FolderFd(TWalk& walk);
    std::string PathForOpening(TWalk& walk, const std::string& name);
    void FolderGone(TWalk& walk, const std::string& error);
    void CheckMediumThere() const;
    void GiveBack(TTreeNode* oldNode, TTreeNode* newNode);
    void TakeEntry(TWalk& walk, TFolderEntry& entry);
    void RecordFile(TWalk& walk, const TFolderEntry& entry, std::string name);
    void PlaceFiles(TWalk& walk);
    void WalkSubfolders(TWalk& walk);
    void ApplyFolderSources(TWalk& walk, bool& parentOverride);
    void SortChildren(TTreeNode* node);
    TFolderRec* NewFolderRec(const TFolderEntry& entry);
    double ClustersOf(int64_t bytes) const;

    // ScanArchives.cpp
    bool HandleArchive(TWalk& walk, const TFolderEntry& entry, const std::string& name, int kind);
    bool QuickScan(TWalk& walk, const TFolderEntry& entry, const std::string& name);
    void MemberRead(TArchiveLister& lister);
    void NewArchiveNode(TArchiveLister& lister);
    void ApplyArchiveSources(TWalk& walk, int kind);
    std::string TakeOut(int kind, const std::string& member);

    TWorkspace& m_workspace;
    const TScanRequest& m_request;
    const TScanOptions& m_options;
    TScanResult m_result;
    TTreeNode* m_diskNode = nullptr;
    TDiskRec* m_disk = nullptr;
    bool m_abort = false;
    bool m_capacityKnown = false;
    std::string m_rootPath;
    TEntryFacts m_rootFacts;
    int64_t m_clusterBytes = 0;
    double m_used = 0;    // clusters in use on the medium
    double m_base = 0;    // the bar's maximum in clusters; 0: unknown, the bar is busy
    double m_counted = 0; // clusters of the scanned files
    int64_t m_bytes = 0;  // bytes of the files met
    int m_folders = 0;
    TDescriptionPool m_pool;
    std::unique_ptr<TFolderPrefetch> m_prefetch; // none: the walk reads every folder itself
    std::vector<std::pair<TTreeNode*, TTreeNode*>> m_reused; // old archive node, its new node
    std::unique_ptr<TArchiveLister> m_ownLister;
    TArchiveLister* m_lister = nullptr;
    std::vector<TStagedFile> m_staged;
    std::string m_stagedNames;
    std::vector<std::pair<size_t, std::string>> m_stagedDescs;
    TArchiveRead m_read;
    bool m_captureArmed = false;
    std::string m_comment;     // the captured archive comment
    std::string m_pendingDesc; // for the archive recorded as a plain file
    std::chrono::steady_clock::time_point m_lastEvents;
};

} // namespace quorvex
