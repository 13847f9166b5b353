/*
 * Writes a catalog's descriptions back onto the medium as description files. ExportDescriptions
 * opens the starting folder, and TExporter walks the tree from there, opening each subfolder
 * relative to its parent so no symbolic link is followed. For each folder it either writes a
 * FILE_ID.DIZ from the folder's own description, or merges the descriptions of its children into a
 * DESCRIPT.ION or FILES.BBS. TMediumNames matches catalogued names to the names actually on the
 * medium. Every write goes through a temporary file that is committed, and each outcome is added
 * to the one report shared by the whole walk.
 */
#include "descexport/DescExport.h"

#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/SafePath.h"
#include "catalog/TreeNode.h"
#include "descexport/EntryLayout.h"
#include "descexport/ListFileMerge.h"
#include "platform/FileIo.h"
#include "platform/SafeFolderFiles.h"
#include "platform/SafeOutputFile.h"
#include "scan/DescriptionFiles.h"
#include "scan/NameCase.h"

#include <cerrno>
#include <unordered_map>
#include <utility>

namespace quorvex
{

namespace
{

// DOS attribute bits that Write sets on a DESCRIPT.ION, and only after the new file has been
// committed.
constexpr uint8_t HiddenAndArchive = 0x02 | 0x20;

// ListKey with folding lowers only A to Z, so any byte outside ASCII letters must match exactly;
// for example "DESCRIPT.ION" and "descript.ion" are equal.
bool SameAsciiIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ListKey(a, true) == ListKey(b, true);
}

// XOR with 0x20 turns each ASCII letter into its other case: "Descript.ion" becomes
// "dESCRIPT.ION". If that name reaches the same entry, the file system ignores letter case.
std::string SwappedAsciiCase(std::string name)
{
    for (char& c : name)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) c = char(c ^ 0x20);
    return name;
}

// Any outcome other than a link or a non-folder is told apart only by the error number: ENOENT
// means Missing, and every other error means Unreadable.
TDescSkipReason ReasonOf(TSafeOutcome outcome, int error)
{
    switch (outcome) {
    case TSafeOutcome::LinkInPath:
        return TDescSkipReason::Link;
    case TSafeOutcome::NotAFolder:
        return TDescSkipReason::NotAFolder;
    default:
        return error == ENOENT ? TDescSkipReason::Missing : TDescSkipReason::Unreadable;
    }
}

// Returns nullptr for a record that is not a file, folder or Disk; WriteFolderFile then writes
// nothing.
const TText* DescriptionOf(TItemRec* rec)
{
    if (auto* f = AsFile(rec)) return &f->Description;
    if (auto* f = AsFolder(rec)) return &f->Description;
    if (auto* d = AsDisk(rec)) return &d->Description;
    return nullptr;
}

// The entries of one folder on the medium, listed when first needed.
class TMediumNames
{
public:
    // Keeps only a reference to the folder, so the folder must outlive this object. In Export both
    // live in the same call.
    explicit TMediumNames(const TSafeFolder& folder) : m_folder(folder) {}

    // The entry a catalogued name stands for: the same name where it is there, else the one
    // the scan catalogued under it (the name case rule made "README.TXT" "Readme.txt"); the
    // catalogued name itself when neither is there.
    std::string Find(const std::string& catalogName)
    {
        // One probe is enough when the catalogued name is there as it is; the folder is listed
        // only when this probe fails.
        if (EntryKindIn(m_folder, catalogName) != TEntryKind::None) return catalogName;
        Load();
        const auto it = m_byCatalogName.find(catalogName);
        return it == m_byCatalogName.end() ? catalogName : it->second;
    }

    // A description file in whatever letter case it was written; name when there is none.
    std::string FindDescFile(const std::string& name)
    {
        if (EntryKindIn(m_folder, name) != TEntryKind::None) return name;
        Load();
        // The first listed entry that matches while ignoring ASCII case wins, so an existing file
        // is reused rather than a second one made in another case.
        for (const std::string& entry : m_names)
            if (SameAsciiIgnoringCase(entry, name)) return entry;
        return name;
    }

private:
    // m_loaded is set before the listing, so the folder is listed at most once, even when the
    // listing comes back empty.
    void Load()
    {
        if (m_loaded) return;
        m_loaded = true;
        m_names = EntryNamesIn(m_folder);
        for (const std::string& name : m_names) {
            std::string ruled = name;
            ApplyNameCaseRule(ruled);
            // emplace never overwrites: when two entries on the medium rule to the same catalog
            // name, the first one listed is kept.
            m_byCatalogName.emplace(std::move(ruled), name);
        }
    }

    const TSafeFolder& m_folder;
    bool m_loaded = false;
    std::vector<std::string> m_names;
    std::unordered_map<std::string, std::string> m_byCatalogName;
};

class TExporter
{
public:
    TExporter(const TDescExportOptions& options, TDescExportReport& report)
        : m_options(options), m_report(report)
    {
    }

    // Recursion follows the catalog tree. Each call gets the already opened folder of its node and
    // the node's native path, which is used only in the report.
    void Export(TTreeNode* node, const TSafeFolder& folder, const std::string& path)
    {
        TItemRec* rec = node->Data;
        // The subfolders must be in the tree before Children() is read, both for the list-file
        // entries and for the walk below.
        if (AsFolder(rec) || AsDisk(rec)) LoadSubfolders(node, false, false);
        TMediumNames names(folder);
        // An archive's members are no files of a folder on the medium.
        if (!ItemIs(rec, ifArchive)) {
            // FILE_ID.DIZ holds the folder's own description. The list formats hold one entry for
            // each described child.
            if (m_options.Format == TDescFormat::FileIdDiz)
                WriteFolderFile(rec, folder, names, path);
            else
                WriteListFile(node, folder, names, path);
        }
        if (!m_options.Subfolders) return;
        for (const auto& child : node->Children()) {
            // Only folders are walked here. An archive's folders have no counterpart on the
            // medium.
            if (!AsFolder(child->Data) || ItemIs(child->Data, ifArchive)) continue;
            // A name from a damaged catalog ("..", one with a "/") would lead out of the folder.
            if (!SafeEntryName(child->Text)) continue;
            const std::string name = names.Find(child->Text);
            const std::string childPath = JoinedPath(path, name);
            TSafeFolder sub;
            // Opened relative to the parent handle. On failure the child is reported with ReasonOf
            // (ENOENT gives Missing), and its siblings are still exported.
            const TSafeOutcome outcome = sub.OpenExistingChild(folder, name);
            if (outcome != TSafeOutcome::Ok) {
                m_report.Skipped.push_back({childPath, ReasonOf(outcome, sub.Error())});
                continue;
            }
            // sub lives until this call returns, which the TMediumNames in the recursive call
            // relies on.
            Export(child.get(), sub, childPath);
        }
    }

private:
    void WriteListFile(TTreeNode* node, const TSafeFolder& folder, TMediumNames& names,
                       const std::string& path)
    {
        const bool ion = m_options.Format == TDescFormat::DescriptIon;
        // An existing list file in any letter case is kept under its own name.
        const std::string fileName = names.FindDescFile(DescFileName(m_options.Format));
        const std::string target = JoinedPath(path, fileName);
        std::string old;
        // A file that is missing is handled like an empty one, and a new file is made. A file that
        // is too large, unreadable or not a file is left alone, because merging needs its whole
        // content.
        switch (ReadFileIn(folder, fileName, MaxListFileSize, old)) {
        case TReadOutcome::Read:
        case TReadOutcome::Missing:
            break;
        case TReadOutcome::NotAFile:
            // A second probe tells a symbolic link apart from a folder or device that holds the
            // name.
            Skip(target, EntryKindIn(folder, fileName) == TEntryKind::Link
                             ? TDescSkipReason::Link
                             : TDescSkipReason::NotAFile);
            return;
        case TReadOutcome::TooLarge:
            Skip(target, TDescSkipReason::TooLarge);
            return;
        case TReadOutcome::Failed:
            Skip(target, TDescSkipReason::Unreadable);
            return;
        }
        // Only a regular file that already exists makes names get matched against the medium, and
        // only then can an empty merge remove anything.
        const bool exists = EntryKindIn(folder, fileName) == TEntryKind::File;
        // Names are told apart as the medium tells them apart.
        const bool foldsCase = exists && SameEntryIn(folder, fileName, SwappedAsciiCase(fileName));

        std::vector<TListEntry> entries;
        // The entry writes the catalog's name but is keyed by the name on the medium. This way an
        // old line written under the medium's spelling is found and not added a second time.
        auto add = [&](const std::string& name, const TText& description) {
            const std::string onMedium = exists ? names.Find(name) : name;
            entries.push_back({name, ListKey(onMedium, foldsCase), description.Str()});
        };
        // Folders come first, in child order, then files; new entries are appended in this order.
        for (const auto& child : node->Children())
            if (auto* f = AsFolder(child->Data); f && !f->Description.IsNull())
                add(child->Text, f->Description);
        TItemRec* rec = node->Data;
        const TCatalogRec* cat = OwningCatalogRec(node);
        // Files are listed when the owning catalog's CurrentFormat is 0, when the node is not a
        // folder (a Disk), or when the folder carries ifDescribedFiles. Otherwise only subfolders
        // get entries.
        if ((cat && cat->CurrentFormat == 0) || !AsFolder(rec) || ItemIs(rec, ifDescribedFiles)) {
            // The file chain hanging from rec->Next is walked only after LoadFiles has filled it
            // in.
            LoadFiles(node);
            for (TFileRec* f = rec->Next; f; f = f->Next)
                if (!f->Description.IsNull()) add(std::string(f->Name()), f->Description);
        }

        const std::string bytes = MergeListFile(old, entries, m_options, foldsCase);
        // An empty merge writes no file. An existing one is deleted, and it is listed as Removed
        // only when the deletion succeeds.
        if (bytes.empty()) {
            if (exists && RemoveFileIn(folder, fileName)) m_report.Removed.push_back(target);
        } else if (exists && bytes == old) {
            m_report.Unchanged.push_back(target);
        } else {
            // Only DESCRIPT.ION gets the hidden attribute.
            Write(folder, fileName, target, bytes, ion);
        }
    }

    // The file's whole content is replaced; there is no merge. Records without a description and
    // file records write nothing.
    void WriteFolderFile(TItemRec* rec, const TSafeFolder& folder, TMediumNames& names,
                         const std::string& path)
    {
        const TText* desc = DescriptionOf(rec);
        if (!desc || desc->IsNull() || AsFile(rec)) return;
        const std::string fileName = names.FindDescFile(DescFileName(TDescFormat::FileIdDiz));
        const TEntryKind kind = EntryKindIn(folder, fileName);
        // With KeepExisting, any entry of that name, even a link or a folder, is left alone
        // without being reported.
        if (kind != TEntryKind::None && m_options.KeepExisting) return;
        const std::string target = JoinedPath(path, fileName);
        if (kind != TEntryKind::None && kind != TEntryKind::File) {
            Skip(target,
                 kind == TEntryKind::Link ? TDescSkipReason::Link : TDescSkipReason::NotAFile);
            return;
        }
        Write(folder, fileName, target,
              FileIdDizText(desc->View(), m_options.MaxChars, m_options.MaxLines), false);
    }

    // Through a temporary file beside the target, so a failure leaves the old file as it was;
    // the new file keeps the old one's owner and permissions.
    void Write(const TSafeFolder& folder, const std::string& name, const std::string& target,
               const std::string& bytes, bool hidden)
    {
        // KeepOwnerAndMode comes before CreateIn. The && runs the steps in order and stops at the
        // first failure: a short write, where fewer bytes than the content are written, also
        // counts as a failure, and Commit is then never tried.
        TSafeOutputFile out;
        out.KeepOwnerAndMode();
        bool ok = out.CreateIn(folder, name) == TSafeOutcome::Ok &&
                  WriteAt(out.Handle(), bytes.data(), bytes.size(), 0) == int64_t(bytes.size()) &&
                  out.Commit() == TSafeOutcome::Ok;
        if (!ok) {
            // Discard runs on any failure, including a failed Commit, so the temporary file is not
            // left behind.
            out.Discard();
            m_report.Failed.push_back(target);
            return;
        }
        // The result of setting attributes is ignored, so a committed file is reported as Written
        // either way.
        if (hidden) SetDosAttributesIn(folder, name, HiddenAndArchive);
        m_report.Written.push_back(target);
    }

    void Skip(const std::string& path, TDescSkipReason reason)
    {
        m_report.Skipped.push_back({path, reason});
    }

    const TDescExportOptions& m_options;
    TDescExportReport& m_report;
};

} // namespace

// FileIdDiz, and any value outside the enum, fall through to "File_id.diz"; SkipReasonText falls
// through the same way to "could not be read".
const char* DescFileName(TDescFormat format)
{
    switch (format) {
    case TDescFormat::DescriptIon:
        return "Descript.ion";
    case TDescFormat::FilesBbs:
        return "Files.bbs";
    case TDescFormat::FileIdDiz:
        break;
    }
    return "File_id.diz";
}

const char* SkipReasonText(TDescSkipReason reason)
{
    switch (reason) {
    case TDescSkipReason::Link:
        return "a symbolic link, not followed";
    case TDescSkipReason::NotAFolder:
        return "not a folder";
    case TDescSkipReason::NotAFile:
        return "not a regular file";
    case TDescSkipReason::Missing:
        return "not found on the media";
    case TDescSkipReason::TooLarge:
        return "too large to be read whole, left as it is";
    case TDescSkipReason::Unreadable:
        break;
    }
    return "could not be read";
}

// Returns an empty report for a null node or an archive. When the folder cannot be opened, the
// report holds a single skip.
TDescExportReport ExportDescriptions(TTreeNode* node, const std::string& root,
                                     const std::string& folders, const TDescExportOptions& options)
{
    TDescExportReport report;
    // An archive's members are no files of a folder on the medium, nor are its folders.
    if (!node || !node->Data || ItemIs(node->Data, ifArchive)) return report;
    const std::string path = folders.empty() ? root : JoinedPath(root, folders);
    TSafeFolder folder;
    const TSafeOutcome outcome = folder.OpenExisting(root, folders);
    if (outcome != TSafeOutcome::Ok) {
        // The report shows where the opening stopped, if the folder names that spot, and otherwise
        // the full path.
        const std::string& problem = folder.Problem().empty() ? path : folder.Problem();
        report.Skipped.push_back({problem, ReasonOf(outcome, folder.Error())});
        return report;
    }
    // The temporary TExporter keeps references to options and report, and both outlive it.
    TExporter(options, report).Export(node, folder, path);
    return report;
}

} // namespace quorvex
