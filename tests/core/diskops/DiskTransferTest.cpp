// Copying and moving disks between catalogs: nothing of the disk may be lost, whatever of it
// was loaded, and a source file that cannot be read must change neither catalog.
#include "DiskCatalogs.h"

#include "catalog/CatalogDump.h"
#include "catalog/CatalogOpener.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ReadAheadStream.h"
#include "diskops/DiskTransfer.h"
#include "platform/Prompt.h"
#include "search/SearchGuard.h"

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// How much of the source disk was loaded before the transfer.
enum class TLoaded { Nothing, Partly, Everything };

// Loads the disk's own file list, the first folder's files and its sub-folders without their
// contents, the first of those sub-folders' files, and the fourth folder's files. The disk is left
// with loaded and unread parts at several depths. The disk needs at least four folders, and the
// first must have a sub-folder.
void LoadPartly(TTreeNode* disk)
{
    LoadFiles(disk);
    TTreeNode* dir0 = disk->Child(0);
    LoadFiles(dir0);
    LoadSubfolders(dir0, false, false);
    LoadFiles(dir0->Child(0)); // Sub's files, its own sub-folders still unread
    LoadFiles(disk->Child(3));
}

// Nothing leaves the disk as it was read. At most one of the two calls runs, since each checks a
// different value.
void Load(TTreeNode* disk, TLoaded loaded)
{
    if (loaded == TLoaded::Partly) LoadPartly(disk);
    if (loaded == TLoaded::Everything) LoadEverything(disk);
}

// Walks the whole subtree and checks that every disk and folder record has FilesInMemory equal to
// 1 and that every folder's SubfolderOffset is at most 0. Run on a transferred disk, it shows the
// new disk was built fully in memory, whatever the source had loaded.
void ExpectAllInMemory(TTreeNode* node)
{
    if (auto* d = AsDisk(node->Data)) {
        EXPECT_EQ(d->FilesInMemory, 1) << node->Text;
    }
    if (auto* f = AsFolder(node->Data)) {
        EXPECT_EQ(f->FilesInMemory, 1) << ItemPath(f, true, false);
        EXPECT_LE(f->SubfolderOffset, 0) << ItemPath(f, true, false);
    }
    for (int i = 0; i < node->Count(); ++i)
        ExpectAllInMemory(node->Child(i));
}

// Visits depth first: first the node's own record, then each file record chained through Next from
// it, then each child in index order. Both disk and folder records and file records pass through
// visit, so callers that want one kind must filter it themselves.
void ForEachRecord(TTreeNode* node, const std::function<void(TItemRec*)>& visit)
{
    visit(node->Data);
    for (TFileRec* f = node->Data->Next; f; f = f->Next)
        visit(f);
    for (int i = 0; i < node->Count(); ++i)
        ForEachRecord(node->Child(i), visit);
}

// Everything a transfer could change in memory below node, record addresses included.
std::string MemoryState(TTreeNode* node)
{
    std::ostringstream out;
    // Held in a std::function rather than a plain lambda so the walk can call itself for the
    // children.
    std::function<void(TTreeNode*, int)> walk = [&](TTreeNode* n, int depth) {
        TItemRec* r = n->Data;
        // One line per node: depth, text, record address, kind flags, its places in the search,
        // user and duplicate lists, and whether it has children. Because the address is included,
        // a record swapped for an equal copy still counts as a change.
        out << depth << ' ' << n->Text << ' ' << r << ' ' << int(r->KindFlags) << ' '
            << ListPosition(r, SearchSlot) << ' ' << ListPosition(r, UserListSlot) << ' '
            << ListPosition(r, DupSlot) << ' ' << n->HasChildren;
        if (auto* f = AsFolder(r))
            out << " f" << int(f->FilesInMemory) << ' ' << f->SubfolderOffset << ' '
                << (void*)f->FileBlock.get();
        if (auto* d = AsDisk(r))
            out << " d" << int(d->FilesInMemory) << ' ' << int(d->Dirty) << ' ' << d->RecordOffset;
        if (auto* c = AsCatalog(r)) out << " c" << int(c->Modified) << ' ' << c->Stream.get();
        // Each file record of the node follows on its own indented line, with its address, owning
        // node, list places and description. A description shared with another record or a file
        // dropped from the chain therefore changes the text.
        for (TFileRec* f = r->Next; f; f = f->Next)
            out << "\n  " << f << ' ' << f->Name() << ' ' << f->Node << ' '
                << ListPosition(f, SearchSlot) << ' ' << ListPosition(f, UserListSlot) << ' '
                << f->Description.View();
        out << '\n';
        for (int i = 0; i < n->Count(); ++i)
            walk(n->Child(i), depth + 1);
    };
    walk(node, 0);
    return out.str();
}

// Each test starts with a source and a target catalog written to a temporary folder and opened in
// one workspace that answers prompts from a script. disk is the source's disk named "Disk".
class DiskTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteSourceFile(sourcePath);
        WriteTargetFile(targetPath);
        // Both catalogs share one workspace tree, so transfers between them and the workspace's
        // lists see both.
        source = ReadCatalogFile(workspace.Tree(), sourcePath);
        target = ReadCatalogFile(workspace.Tree(), targetPath);
        disk = DiskNamed(source, "Disk");
    }
    // Reads the source file into a separate, fresh workspace. The reference lines then do not
    // depend on how much the fixture's workspace has loaded or changed.
    std::vector<std::string> OriginalDisk()
    {
        TWorkspace fresh;
        return DiskLines(DumpCatalog(ReadCatalogFile(fresh.Tree(), sourcePath)), "Disk");
    }

    TTempDir dir;
    // Members are initialised in declaration order, so dir already exists when the two paths are
    // built from it.
    std::string sourcePath = dir.Path("source.ctf");
    std::string targetPath = dir.Path("target.ctf");
    TScriptedPrompt prompt;
    // prompt is declared before workspace, which holds its address. It is built first and
    // destroyed last.
    TWorkspace workspace{{.Prompt = &prompt}};
    TTreeNode* source = nullptr;
    TTreeNode* target = nullptr;
    TTreeNode* disk = nullptr;
};

} // namespace

TEST_F(DiskTransfer, TargetFileHoldsTheWholeDiskWhateverWasLoaded)
{
    const std::vector<std::string> original = OriginalDisk();
    // Checks that the disk has enough lines for the comparison below to cover many folders and
    // files.
    ASSERT_GT(original.size(), 1000u);
    // Kept so the test can show that the source file's bytes never change, even after a move.
    const std::string sourceBytes = ReadFileBytes(sourcePath);
    const struct {
        bool Move;
        TLoaded Loaded;
    } cases[] = {
        {true, TLoaded::Nothing},  {true, TLoaded::Partly},  {true, TLoaded::Everything},
        {false, TLoaded::Nothing}, {false, TLoaded::Partly}, {false, TLoaded::Everything},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.Move ? "move" : "copy") << ", loaded " << int(c.Loaded));
        // Each case gets its own prompt and workspace, so lists, loaded state and messages from
        // one case cannot reach the next.
        TScriptedPrompt casePrompt;
        TWorkspace ws({.Prompt = &casePrompt});
        // Rewrites the target because the previous case saved "Disk (2)" into it.
        WriteTargetFile(targetPath);
        TTreeNode* src = ReadCatalogFile(ws.Tree(), sourcePath);
        TTreeNode* dst = ReadCatalogFile(ws.Tree(), targetPath);
        TTreeNode* srcDisk = DiskNamed(src, "Disk");
        Load(srcDisk, c.Loaded);

        // Example of a move with nothing loaded: the new disk must still carry every file, read
        // from the source file during the transfer.
        TTreeNode* moved = TransferDisk(srcDisk, dst, c.Move);
        ASSERT_NE(moved, nullptr);
        EXPECT_TRUE(casePrompt.Shown.empty());
        // The target already has a disk named "Disk", so the new one is named "Disk (2)".
        EXPECT_EQ(moved->Text, "Disk (2)");
        EXPECT_EQ(moved->Parent(), dst);
        EXPECT_EQ(DiskNamed(src, "Disk") != nullptr, !c.Move);
        // Only a move marks the source catalog modified. A copy leaves it untouched, while the
        // target and the new disk are always marked.
        EXPECT_EQ(static_cast<TCatalogRec*>(src->Data)->Modified, c.Move ? 1 : 0);
        EXPECT_EQ(static_cast<TCatalogRec*>(dst->Data)->Modified, 1);
        EXPECT_EQ(static_cast<TDiskRec*>(moved->Data)->Dirty, 1);
        ExpectAllInMemory(moved);

        ASSERT_TRUE(SaveCatalog(dst));
        // The source is closed unsaved, so any change a move made exists only in memory. The next
        // check shows the file on disk kept its bytes.
        DeleteItemNode(src); // closed without saving
        EXPECT_EQ(ReadFileBytes(sourcePath), sourceBytes);

        // Reopened in a new workspace so the dump reflects what was written to the file, not what
        // is in memory.
        TWorkspace reopened;
        const std::string dump = DumpCatalog(ReadCatalogFile(reopened.Tree(), targetPath));
        EXPECT_EQ(DiskLines(dump, "Disk (2)"), original);
        EXPECT_EQ(DiskLines(dump, "Disk").size(), 3u) << "the target's own disk is untouched";
    }
}

TEST_F(DiskTransfer, CopyLeavesSourceAndItsResultsAlone)
{
    // A registered search-result list holding the disk, its first folder and that folder's files,
    // after a partial load.
    TRegisteredList found(workspace, SearchSlot);
    LoadPartly(disk);
    found.Add(disk->Data);
    found.Add(disk->Child(0)->Data);
    for (TFileRec* f = disk->Child(0)->Data->Next; f; f = f->Next)
        found.Add(f);
    const std::vector<TItemRec*> before = found.Items();
    const std::string sourceState = MemoryState(source);

    TTreeNode* copy = TransferDisk(disk, target, false);
    ASSERT_NE(copy, nullptr);
    // Both the order of the list and each record's stored position must match the index, so a copy
    // may neither reorder nor renumber results.
    EXPECT_EQ(found.Items(), before);
    for (int i = 0; i < found.Count(); ++i)
        EXPECT_EQ(ListPosition(found.Item(i), SearchSlot), i);
    // The source's records are the same ones with the same lists and marks; only nothing new.
    EXPECT_EQ(MemoryState(source), sourceState);
    // None of the copy's records may be in the list. This shows the copy made new records instead
    // of sharing the source's records.
    ForEachRecord(copy, [&](TItemRec* r) { EXPECT_FALSE(found.Contains(r)); });
}

TEST_F(DiskTransfer, MoveHandsResultPlacesToTheNewRecords)
{
    // More entries before the disk's own than a 16-bit position could tell apart.
    TScriptedPrompt p;
    TWorkspace ws({.Prompt = &p});
    const std::string bigPath = dir.Path("big.ctf");
    // A separate, larger catalog, so that the records filled in before the disk's own push its
    // list places past the 16-bit range.
    WriteSourceFile(bigPath, 33000);
    TTreeNode* src = ReadCatalogFile(ws.Tree(), bigPath);
    TTreeNode* dst = ReadCatalogFile(ws.Tree(), targetPath);
    TTreeNode* srcDisk = DiskNamed(src, "Disk");
    TTreeNode* many = DiskNamed(src, "Other")->Child(0);
    LoadFiles(many);
    LoadPartly(srcDisk);

    TRegisteredList found(ws, SearchSlot);
    TRegisteredList user(ws, UserListSlot);
    // The files of "Other"'s first folder fill the list's first places. The moved disk's records
    // come after them.
    for (TFileRec* f = many->Data->Next; f; f = f->Next)
        found.Add(f);
    // Index at which the disk's records begin in the search list. In the user list they begin at
    // 0.
    const int first = found.Count();
    std::vector<std::string> paths;
    // Adds each record to both lists in the same order and saves its path now. After the move the
    // old record is freed and only the path can be compared.
    auto add = [&](TItemRec* r) {
        found.Add(r);
        user.Add(r);
        paths.push_back(ItemPath(r, true, false));
    };
    add(srcDisk->Data);
    add(srcDisk->Child(0)->Data);
    add(srcDisk->Child(0)->Child(0)->Data);
    for (TFileRec* f = srcDisk->Child(0)->Data->Next; f; f = f->Next)
        add(f);
    for (TFileRec* f = srcDisk->Data->Next; f; f = f->Next)
        add(f);
    // More than 32768 entries means the last places cannot be held as a signed 16-bit value. The
    // extra 10 makes sure several of the disk's records lie past that limit.
    ASSERT_GT(found.Count(), 32768 + 10);

    // Only the pointers are compared after the move: the records themselves are freed by then.
    std::vector<TItemRec*> sourceDisksAndFolders;
    // Collects every record of the source disk that is not a file: the disk itself and each folder
    // found through the tree.
    ForEachRecord(srcDisk, [&](TItemRec* r) {
        if (!ItemIs(r, ikFile)) sourceDisksAndFolders.push_back(r);
    });
    TTreeNode* moved = TransferDisk(srcDisk, dst, true);
    ASSERT_NE(moved, nullptr);
    // The move must neither add nor drop list entries: the count stays the original entries plus
    // one per saved path.
    ASSERT_EQ(found.Count(), first + int(paths.size()));
    ASSERT_EQ(user.Count(), int(paths.size()));
    for (size_t i = 0; i < paths.size(); ++i) {
        // Each saved place must now hold a new record. It must be the same one in both lists,
        // owned by the moved disk, with the old path and a stored position equal to its index.
        TItemRec* inFound = found.Item(first + int(i));
        ASSERT_NE(inFound, nullptr) << paths[i];
        EXPECT_EQ(inFound, user.Item(int(i)));
        EXPECT_EQ(OwningDisk(ItemNode(inFound)), moved) << paths[i];
        EXPECT_EQ(ItemPath(inFound, true, false), paths[i]);
        EXPECT_EQ(ListPosition(inFound, SearchSlot), first + int(i));
        EXPECT_EQ(ListPosition(inFound, UserListSlot), int(i));
    }
    // The source's disk and folder records are gone; their files went to the new ones.
    for (TItemRec* r : sourceDisksAndFolders) {
        EXPECT_FALSE(found.Contains(r));
        EXPECT_FALSE(user.Contains(r));
    }
    // Entries that came before the disk's records still belong to "Other", so the move changed
    // none of them.
    for (int i = 0; i < first; ++i)
        EXPECT_EQ(OwningDisk(ItemNode(found.Item(i))), DiskNamed(src, "Other"));
}

TEST_F(DiskTransfer, UnreadableSourceChangesNeitherCatalog)
{
    const std::string bytes = ReadFileBytes(sourcePath);
    // More than the reader keeps in its buffer, so the damage is met wherever it stands.
    ASSERT_GT(bytes.size(), 3u * TReadAheadStream::CatalogBufferSize);
    // The last folder's file list, far from what was read before; the folder index stays intact.
    auto* lastDir = static_cast<TFolderRec*>(disk->Child(11)->Data);
    // File offset of the last folder's file list: the disk record's offset plus the folder's own
    // offset. For example, 5000 and 700 give byte 5700, and FilesLength bytes from there are
    // overwritten.
    const size_t listStart =
        size_t(static_cast<TDiskRec*>(disk->Data)->RecordOffset) + size_t(lastDir->FilesOffset);
    ASSERT_LE(listStart + size_t(lastDir->FilesLength), bytes.size());
    // Four kinds of damage, from an empty file to a single file list filled with 0xFF bytes while
    // the folder index before it stays readable.
    const struct {
        const char* What;
        std::function<std::string()> Damaged;
    } damages[] = {
        {"emptied", [] { return std::string(); }},
        {"cut after its header", [&] { return bytes.substr(0, 64); }},
        {"overwritten past its header",
         [&] { return bytes.substr(0, 64) + std::string(bytes.size() - 64, '\xFF'); }},
        {"one file list overwritten",
         [&] {
             std::string damaged = bytes;
             damaged.replace(listStart, size_t(lastDir->FilesLength),
                             std::string(size_t(lastDir->FilesLength), '\xFF'));
             return damaged;
         }},
    };
    // Each kind of damage is tried for a move and for a copy, so there are eight cases in all.
    for (bool move : {true, false}) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(::testing::Message() << (move ? "move, " : "copy, ") << damage.What);
            TScriptedPrompt casePrompt;
            TWorkspace ws({.Prompt = &casePrompt});
            // The intact bytes are written back before opening, so both catalogs open normally and
            // the damage is only met when the transfer reads the file again.
            WriteFileBytes(sourcePath, bytes);
            TTreeNode* src = ReadCatalogFile(ws.Tree(), sourcePath);
            TTreeNode* dst = ReadCatalogFile(ws.Tree(), targetPath);
            TTreeNode* srcDisk = DiskNamed(src, "Disk");
            // The first folder is loaded whole, so a transfer that changed things as it went
            // would have handed it over before meeting the damage.
            LoadFiles(srcDisk);
            LoadEverything(srcDisk->Child(0));
            // A search list of the fully loaded first folder, its first sub-folder, its files and
            // the disk's files. Results like these would be handed over by a move.
            TRegisteredList found(ws, SearchSlot);
            found.Add(srcDisk->Child(0)->Data);
            found.Add(srcDisk->Child(0)->Child(0)->Data);
            for (TFileRec* f = srcDisk->Child(0)->Data->Next; f; f = f->Next)
                found.Add(f);
            for (TFileRec* f = srcDisk->Data->Next; f; f = f->Next)
                found.Add(f);
            // The state is taken before the file is damaged, to be compared once the transfer has
            // failed.
            const std::vector<TItemRec*> results = found.Items();
            const std::string sourceState = MemoryState(src);
            const std::string targetState = MemoryState(dst);

            // The damage is written only now, after the tree and lists have been captured from the
            // good file.
            WriteFileBytes(sourcePath, damage.Damaged());
            EXPECT_EQ(TransferDisk(srcDisk, dst, move), nullptr);

            // Exactly one message is shown. It names the disk, whether it was being moved or
            // copied, and the source path, and says both catalogs are unchanged.
            ASSERT_EQ(casePrompt.Shown.size(), 1u);
            const std::string text = casePrompt.Shown[0].Text.toStdString();
            EXPECT_EQ(casePrompt.Shown[0].Caption, "Load error");
            EXPECT_NE(
                text.find(std::string("Disk \"Disk\" could not be ") + (move ? "moved" : "copied")),
                std::string::npos)
                << text;
            EXPECT_NE(text.find(sourcePath), std::string::npos) << text;
            EXPECT_NE(text.find("Both catalogs are left as they were."), std::string::npos);
            // A failed transfer must leave both trees, every record address and the result list
            // exactly as they were.
            EXPECT_EQ(MemoryState(src), sourceState);
            EXPECT_EQ(MemoryState(dst), targetState);
            EXPECT_EQ(found.Items(), results);
        }
    }
}

TEST_F(DiskTransfer, RefusedWhileSearchingAndOntoItsOwnCatalog)
{
    const std::string sourceState = MemoryState(source);
    const std::string targetState = MemoryState(target);
    // Moving a disk onto its own catalog returns nothing and shows no message.
    EXPECT_EQ(TransferDisk(disk, source, true), nullptr);
    EXPECT_TRUE(prompt.Shown.empty());

    // Marks a search as running. Both a move and a copy are then refused, and each shows one
    // message.
    workspace.Catalogs().Search.Running = true;
    EXPECT_EQ(TransferDisk(disk, target, true), nullptr);
    EXPECT_EQ(TransferDisk(disk, target, false), nullptr);
    workspace.Catalogs().Search.Running = false;
    ASSERT_EQ(prompt.Shown.size(), 2u);
    // The move's refusal has a different caption from the copy's, which uses the caption of the
    // search refusal for updating a catalog.
    EXPECT_EQ(prompt.Shown[0].Caption, "Can't remove disk");
    EXPECT_EQ(prompt.Shown[1].Caption, SearchRefusal(TSearchBlocked::UpdateCatalog).Caption);
    EXPECT_EQ(MemoryState(source), sourceState);
    EXPECT_EQ(MemoryState(target), targetState);
}

TEST_F(DiskTransfer, MoveOntoTheSameFileOpenedUnderASecondNameIsRefused)
{
    // Saving both would leave the file as the last save wrote it: without the disk.
    const std::string alias = dir.Path("alias.ctf");
    // A hard link: alias and source are one file under two names. link returns 0 on success.
    ASSERT_EQ(::link(sourcePath.c_str(), alias.c_str()), 0);
    TTreeNode* sameFile = ReadCatalogFile(workspace.Tree(), alias);
    const std::string sourceState = MemoryState(source);
    // The move is refused, the source stays as it was, and the alias catalog still shows as many
    // disks as the source.
    EXPECT_EQ(TransferDisk(disk, sameFile, true), nullptr);
    EXPECT_EQ(MemoryState(source), sourceState);
    EXPECT_EQ(sameFile->Count(), source->Count());
}

TEST_F(DiskTransfer, CopyWithinOneCatalogGetsTheNextFreeName)
{
    // Copying twice into the source's own catalog takes the lowest free suffix each time: first
    // (2), then (3).
    TTreeNode* first = TransferDisk(disk, source, false);
    TTreeNode* second = TransferDisk(disk, source, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Text, "Disk (2)");
    EXPECT_EQ(second->Text, "Disk (3)");
    const std::string dump = DumpCatalog(source);
    // The second copy's dump lines must equal the original's.
    EXPECT_EQ(DiskLines(dump, "Disk (3)"), DiskLines(dump, "Disk"));
}

TEST_F(DiskTransfer, CopyOfLoadedFilesCarriesEveryField)
{
    // Values the file never held, different in every field and record, so a field left out
    // or taken from the wrong record shows.
    LoadEverything(disk);
    // n counts file records from 1, and each field gets its own formula of n. For example, n = 2
    // gives Attr 2, Created 7, Modified 12, Accessed 17, Size 26 and CategoryByte 2. Attr stays
    // below 0x40.
    int32_t n = 1;
    ForEachRecord(disk, [&](TItemRec* r) {
        auto* f = AsFile(r);
        if (!f) return;
        f->Attr = uint8_t(n % 0x40);
        f->Created = n * 3 + 1;
        f->Modified = n * 5 + 2;
        f->Accessed = n * 7 + 3;
        f->Size = n * 11 + 4;
        f->CategoryByte = uint8_t(n % 256);
        ++n;
    });
    TTreeNode* copy = TransferDisk(disk, target, false);
    ASSERT_NE(copy, nullptr);
    // The target's dump of the copy must equal the source dump taken after the edits. This shows
    // the in-memory values were copied, not the ones stored in the file.
    const std::vector<std::string> copied = DiskLines(DumpCatalog(target), "Disk (2)");
    EXPECT_EQ(copied, DiskLines(DumpCatalog(source), "Disk"));
    ForEachRecord(copy, [&](TItemRec* r) {
        if (auto* f = AsFile(r)) {
            // Every copied file record must point to a node on the copied disk, not on the source
            // disk.
            EXPECT_EQ(OwningDisk(f->Node), copy) << f->Name();
        }
    });

    // The copies' descriptions are their own.
    ForEachRecord(disk, [](TItemRec* r) {
        // Only the source's descriptions are changed. An unchanged target dump shows the copies do
        // not share description storage with the source.
        if (auto* f = AsFile(r)) f->Description.Assign("changed in the source");
    });
    EXPECT_EQ(DiskLines(DumpCatalog(target), "Disk (2)"), copied);
}
