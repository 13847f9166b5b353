// Saving through a file layer that fails: from every Nth byte written on, and from every call
// on of each kind (creating a temporary file, opening it, flushing, closing with or without
// sync, copying old records, renaming), in place, as a new file, and across file systems.
// Each time the old file keeps its bytes, the catalog in memory is as it was (still modified)
// and one save-failure message is shown.

#include "SampleCatalog.h"
#include "SaveState.h"

#include "catalog/CatalogDump.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRoutines.h"
#include "catalog/SaveTempFile.h"
#include "platform/FileDialogs.h"
#include "platform/FileSystem.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "workspace/Workspace.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

enum class TOp { Create, Open, Write, Flush, Close, Copy, Rename };
const char* const OpNames[] = {"create", "open", "write", "flush", "close", "copy", "rename"};

enum class TMode { InPlace, SaveAs, CrossDevice };
const char* const ModeNames[] = {"in place", "save as", "across file systems"};

// Fails every call of one kind from the chosen call on (for writes: from the chosen byte on),
// as a full or failing disk does: the fault stays.
class TFaults
{
public:
    TFaults(TOp op, int64_t from) : m_op(op), m_from(from) {}
    bool Hit() const { return m_hit; }

    // The number of bytes of this write that go through before the fault (count when none).
    int64_t Allowed(int64_t count)
    {
        if (m_op != TOp::Write) return count;
        const int64_t allowed = std::max<int64_t>(0, std::min(count, m_from - m_done));
        m_done += allowed;
        m_hit |= allowed < count;
        return allowed;
    }
    bool Fails(TOp op)
    {
        if (op != m_op) return false;
        if (m_done + 1 >= m_from) return m_hit = true;
        ++m_done;
        return false;
    }
    static std::string Text(TOp op) { return std::string("Injected fault: ") + OpNames[int(op)]; }
    int UnsyncedCloses = 0;
    [[noreturn]] static void Throw(TOp op) { throw EStreamError(Text(op)); }

private:
    TOp m_op;
    int64_t m_from;
    int64_t m_done = 0;
    bool m_hit = false;
};

class TFaultyWriter : public TWriteTarget
{
public:
    TFaultyWriter(const std::string& path, TFaults& faults) : m_file(path), m_faults(faults) {}
    void Write(const void* data, size_t count) override
    {
        const int64_t allowed = m_faults.Allowed(int64_t(count));
        m_file.Write(data, size_t(allowed));
        if (allowed < int64_t(count)) TFaults::Throw(TOp::Write);
    }
    int64_t Position() const override { return m_file.Position(); }
    void SeekTo(int64_t offset) override { m_file.SeekTo(offset); }
    void Flush() override
    {
        if (m_faults.Fails(TOp::Flush)) TFaults::Throw(TOp::Flush);
        m_file.Flush();
    }
    void Close(bool sync) override
    {
        if (m_faults.Fails(TOp::Close)) TFaults::Throw(TOp::Close);
        if (!sync) ++m_faults.UnsyncedCloses;
        m_file.Close(sync);
    }
    bool CopyFromFile(int fd, int64_t offset, int64_t length) override
    {
        if (m_faults.Fails(TOp::Copy)) TFaults::Throw(TOp::Copy);
        if (m_faults.Allowed(length) < length) TFaults::Throw(TOp::Write);
        return m_file.CopyFromFile(fd, offset, length);
    }

private:
    TFileWriter m_file;
    TFaults& m_faults;
};

TSaveOptions FaultyOptions(TFaults& faults, bool crossDevice)
{
    TSaveOptions options;
    options.Sleep = [](int) {};
    options.CreateTempFile = [&faults](TSaveTempFile& file, const std::string& dir) {
        if (!faults.Fails(TOp::Create)) return file.Create(dir);
        errno = ENOSPC;
        return false;
    };
    options.OpenWriter = [&faults](const std::string& path) -> std::unique_ptr<TWriteTarget> {
        if (faults.Fails(TOp::Open)) TFaults::Throw(TOp::Open);
        return std::make_unique<TFaultyWriter>(path, faults);
    };
    auto first = std::make_shared<bool>(crossDevice);
    options.Rename = [&faults, first](const std::string& from, const std::string& to) {
        // Across file systems the first rename cannot be done: the file is copied beside.
        if (*first) return *first = false, EXDEV;
        if (faults.Fails(TOp::Rename)) return EIO;
        return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    };
    return options;
}

class SaveFaults : public ::testing::Test
{
protected:
    TCatalogRec* Rec(TTreeNode* n) { return static_cast<TCatalogRec*>(n->Data); }

    // The sample catalog with a disk large enough to be copied from the old file when it is
    // unchanged, saved and opened again, then one small disk edited.
    TTreeNode* OpenEdited()
    {
        std::remove(path.c_str());
        std::remove(newPath.c_str());
        TTreeNode* built = BuildSampleCatalog(tree);
        TCatalogBuilder b(tree); // its own: it keeps list ends by node
        TTreeNode* big = b.Disk(built, "Big");
        for (int i = 0; i < 4000; ++i)
            b.File(big, "file" + std::to_string(i) + ".dat", i, i % 3 ? "" : "desc");
        Rec(built)->Modified = 1;
        EXPECT_TRUE(SaveCatalog(built, TSaveTarget::SaveAs(path)));
        tree.Delete(built);
        TTreeNode* cat = ReadCatalogFile(tree, path);
        static_cast<TDiskRec*>(cat->Child(0)->Data)->Description.Assign("edited");
        MarkDiskDirty(cat->Child(0), true);
        return cat;
    }

    QStringList TempFiles() const
    {
        return QDir(QString::fromStdString(FolderOf(path))).entryList({"ctf*.tmp"}, QDir::Files);
    }

    TScriptedPrompt prompt;
    TScriptedFileDialogs dialogs;
    TRecordingProgress progress;
    TTempDir dir;
    std::string path = dir.Path("faults.ctf");
    std::string newPath = dir.Path("renamed.ctf");
    TWorkspace workspace{{.Prompt = &prompt, .Progress = &progress, .FileDialogs = &dialogs}};
    TCatalogTree& tree = workspace.Tree();
};

} // namespace

TEST_F(SaveFaults, EveryFailureLeavesFileAndCatalogAsTheyWere)
{
    const QString replaceProblem =
        "There was a problem while trying to replace old catalog file.\rIf everything else fails, "
        "you can select 'Cancel', and use 'Save As...'\rto save the catalog under different name.";
    constexpr int64_t ByteStep = 8192;
    int leftFiles = 0;
    for (const TMode mode : {TMode::InPlace, TMode::SaveAs, TMode::CrossDevice}) {
        for (int op = 0; op <= int(TOp::Rename); ++op) {
            TTreeNode* cat = OpenEdited();
            const std::string fileBefore = ReadFileBytes(path);
            const std::string stateBefore = SaveState(cat);
            const std::string target = mode == TMode::SaveAs ? newPath : path;
            const int64_t step = TOp(op) == TOp::Write ? ByteStep : 1;
            std::vector<std::string> keptFiles;
            int failures = 0;
            for (int64_t from = TOp(op) == TOp::Write ? 0 : 1;; from += step) {
                SCOPED_TRACE(std::string(ModeNames[int(mode)]) + ", " + OpNames[op] +
                             " failing from " + std::to_string(from));
                TFaults faults(TOp(op), from);
                prompt.Shown.clear();
                const bool saved = SaveCatalog(cat,
                                               mode == TMode::SaveAs ? TSaveTarget::SaveAs(newPath)
                                                                     : TSaveTarget::OwnFile(),
                                               FaultyOptions(faults, mode == TMode::CrossDevice));
                if (!faults.Hit()) {
                    // The fault lay past the last call: the save went through.
                    ASSERT_TRUE(saved);
                    EXPECT_EQ(Rec(cat)->Modified, 0);
                    EXPECT_EQ(faults.UnsyncedCloses, 0)
                        << "a file the save writes is on the disk before it replaces the catalog";
                    TWorkspace other;
                    EXPECT_EQ(DumpCatalog(ReadCatalogFile(other.Tree(), target)), DumpCatalog(cat));
                    // What a failed copy left is what the save writes.
                    for (const std::string& kept : keptFiles)
                        EXPECT_TRUE(kept == ReadFileBytes(target));
                    break;
                }
                ++failures;
                EXPECT_FALSE(saved);
                EXPECT_EQ(SaveState(cat), stateBefore);
                EXPECT_EQ(ReadFileBytes(path), fileBefore);
                if (mode == TMode::SaveAs) {
                    EXPECT_FALSE(FileExists(newPath));
                }
                ASSERT_EQ(prompt.Shown.size(), 1u);
                EXPECT_EQ(prompt.Shown[0].Caption, "Save error");
                const QString text = prompt.Shown[0].Text;
                if (TOp(op) == TOp::Rename) {
                    EXPECT_EQ(text, replaceProblem);
                } else if (TOp(op) == TOp::Create && !text.contains("left as")) {
                    EXPECT_EQ(text.toStdString(),
                              "An error occurred while saving the catalog " + target +
                                  ".\rCannot create a temporary file in " + FolderOf(target) + ".");
                } else {
                    EXPECT_TRUE(text.startsWith(QString::fromStdString(
                        "An error occurred while saving the catalog " + target + ".\r")))
                        << text.toStdString();
                    if (TOp(op) != TOp::Create) {
                        EXPECT_TRUE(
                            text.contains(QString::fromStdString(TFaults::Text(TOp(op)))) ||
                            text.contains(QString::fromStdString(TFaults::Text(TOp::Write))))
                            << text.toStdString();
                    }
                }
                // A failure after the new file was complete leaves it, and says where.
                const qsizetype left = text.indexOf("the new one was left as ");
                if (left >= 0) {
                    ++leftFiles;
                    EXPECT_EQ(mode, TMode::CrossDevice);
                    const std::string kept =
                        text.mid(left + 24).chopped(1).toStdString(); // without the final "."
                    keptFiles.push_back(ReadFileBytes(kept));
                    std::remove(kept.c_str());
                }
                EXPECT_EQ(TempFiles(), QStringList());
            }
            tree.Delete(cat);
            // Every kind of call is made in every way of saving, and failing it was tried.
            EXPECT_GT(failures, 0) << ModeNames[int(mode)] << ", " << OpNames[op];
        }
    }
    EXPECT_GT(leftFiles, 0);
}
