#include "descexport/DescExport.h"

#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/SafePath.h"
#include "catalog/TreeNode.h"
#include "descexport/EntryLayout.h"
#include "platform/FileIo.h"
#include "platform/FileSystem.h"
#include "scan/DescriptionFiles.h"

#include <QDir>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <map>

namespace quorvex
{

namespace
{

constexpr uint8_t HiddenAndArchive = 0x02 | 0x20;

QString QName(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A file or folder in folder whose name matches ignoring case; the exact name when it exists.
std::string EntryName(const std::string& folder, const std::string& name)
{
    const QDir dir(QString::fromLocal8Bit(folder.c_str()));
    const QString wanted = QString::fromLocal8Bit(name.c_str());
    if (dir.exists(wanted)) return name;
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n.toLocal8Bit().toStdString();
    return name;
}

// The entries a list file held before, by name ignoring case, in sorted order.
class TExistingEntries
{
public:
    void Load(const std::vector<TDescEntry>& entries)
    {
        for (const TDescEntry& e : entries)
            if (!e.Name.empty() && !e.Text.empty()) m_entries.emplace(Key(e.Name), e);
    }
    // The old entry for name, taken out of the list; false when there is none.
    bool Take(std::string_view name, TDescEntry& entry)
    {
        const auto it = m_entries.find(Key(name));
        if (it == m_entries.end()) return false;
        entry = std::move(it->second);
        m_entries.erase(it);
        return true;
    }
    template <typename F> void ForEachLeft(F f) const
    {
        for (const auto& [key, entry] : m_entries)
            f(entry);
    }

private:
    static std::string Key(std::string_view name)
    {
        return QName(name).toCaseFolded().toStdString();
    }
    // The first entry of a name wins, as it would when the file is read by a scan.
    std::map<std::string, TDescEntry> m_entries;
};

const TText* DescriptionOf(TItemRec* rec)
{
    if (auto* f = AsFile(rec)) return &f->Description;
    if (auto* f = AsFolder(rec)) return &f->Description;
    if (auto* d = AsDisk(rec)) return &d->Description;
    return nullptr;
}

// Replaces the target with the bytes through a temporary file beside it, so a failure
// leaves the old file as it was; nothing to write removes the target.
void WriteTarget(const std::string& folder, const std::string& target, const std::string& bytes,
                 bool hidden, TDescExportReport& report)
{
    if (bytes.empty()) {
        if (FileExists(target) && std::remove(target.c_str()) == 0)
            report.Removed.push_back(target);
        return;
    }
    const std::string temp = CreateTempFile(folder, "DSC");
    bool ok = !temp.empty();
    if (ok) {
        const int fd = CreateForWriting(temp);
        ok = fd >= 0 && WriteAt(fd, bytes.data(), bytes.size(), 0) == int64_t(bytes.size());
        if (fd >= 0) ok = CloseFile(fd) == 0 && ok;
        ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
        if (!ok) std::remove(temp.c_str());
    }
    if (!ok) {
        report.Failed.push_back(target);
        return;
    }
    if (hidden) SetDosAttributes(target, HiddenAndArchive);
    report.Written.push_back(target);
}

class TExporter
{
public:
    TExporter(const TDescExportOptions& options, TDescExportReport& report)
        : m_options(options), m_report(report)
    {
    }

    void Export(TTreeNode* node, const std::string& folder)
    {
        TItemRec* rec = node->Data;
        if (AsFolder(rec) || AsDisk(rec)) LoadSubfolders(node, false, false);
        // An archive's members are no files of a folder on the medium.
        if (!ItemIs(rec, ifArchive)) {
            if (m_options.Format == TDescFormat::FileIdDiz)
                WriteFolderFile(rec, folder);
            else
                WriteListFile(node, folder);
        }
        if (!m_options.Subfolders) return;
        for (const auto& child : node->Children()) {
            if (!AsFolder(child->Data) || ItemIs(child->Data, ifArchive)) continue;
            // A name from a damaged catalog ("..", one with a "/") would lead out of the folder.
            if (!SafeEntryName(child->Text)) continue;
            Export(child.get(), folder + "/" + EntryName(folder, child->Text));
        }
    }

private:
    void WriteListFile(TTreeNode* node, const std::string& folder)
    {
        const bool ion = m_options.Format == TDescFormat::DescriptIon;
        const std::string target = folder + "/" + EntryName(folder, DescFileName(m_options.Format));
        TExistingEntries existing;
        if (FileExists(target))
            existing.Load(ion ? ReadDescriptIonEntries(target, 0) : ReadFilesBbsEntries(target, 0));

        std::string bytes;
        auto write = [&](std::string_view name, std::string_view text) {
            TDescEntry old;
            if (existing.Take(name, old) && m_options.KeepExisting)
                bytes += Layout(name, old);
            else
                bytes += ion ? DescriptIonLine(name, text)
                             : FilesBbsEntry(name, text, m_options.MaxChars, m_options.MaxLines);
        };
        for (const auto& child : node->Children())
            if (auto* f = AsFolder(child->Data); f && !f->Description.IsNull())
                write(child->Text, f->Description.View());

        TItemRec* rec = node->Data;
        const TCatalogRec* cat = OwningCatalogRec(node);
        if ((cat && cat->CurrentFormat == 0) || !AsFolder(rec) || ItemIs(rec, ifDescribedFiles)) {
            LoadFiles(node);
            for (TFileRec* f = rec->Next; f; f = f->Next)
                if (!f->Description.IsNull()) write(f->Name(), f->Description.View());
        }
        existing.ForEachLeft([&](const TDescEntry& e) { bytes += Layout(e.Name, e); });
        WriteTarget(folder, target, bytes, ion, m_report);
    }

    // An entry kept from the old file: a DESCRIPT.ION line as it stood, a FILES.BBS entry
    // as it was read.
    std::string Layout(std::string_view name, const TDescEntry& old) const
    {
        if (m_options.Format == TDescFormat::DescriptIon)
            return old.Raw.empty() ? DescriptIonLine(name, old.Text)
                                   : DescriptIonRawLine(name, old.Raw);
        return FilesBbsEntry(name, old.Text, m_options.MaxChars, m_options.MaxLines);
    }

    void WriteFolderFile(TItemRec* rec, const std::string& folder)
    {
        const TText* desc = DescriptionOf(rec);
        if (!desc || desc->IsNull() || AsFile(rec)) return;
        const std::string target =
            folder + "/" + EntryName(folder, DescFileName(TDescFormat::FileIdDiz));
        if (m_options.KeepExisting && FileExists(target)) return;
        WriteTarget(folder, target,
                    FileIdDizText(desc->View(), m_options.MaxChars, m_options.MaxLines), false,
                    m_report);
    }

    const TDescExportOptions& m_options;
    TDescExportReport& m_report;
};

} // namespace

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

TDescExportReport ExportDescriptions(TTreeNode* node, const std::string& folderPath,
                                     const TDescExportOptions& options)
{
    TDescExportReport report;
    if (!node || !node->Data) return report;
    TExporter(options, report).Export(node, folderPath);
    return report;
}

} // namespace quorvex
