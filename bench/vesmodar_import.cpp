// Importing a database of the older DOS cataloguer with 40 disks of 1,100 folders and 5,500
// files each into the main window's tree, and into a tree no view follows as the yardstick.

#include "GuiBenchMain.h"
#include "gui/desktop/GuiWorkspace.h"
#include "gui/main/MainForm.h"
#include "catalog/TreeNode.h"
#include "vesmodar/VesmodarImport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <string>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Per disk, 100 top folders with 10 subfolders each make 1,100 folders; each of these holds 5
// files, 5,500 in all.
constexpr int Disks = 40;
constexpr int TopFolders = 100;
constexpr int SubFolders = 10;
constexpr int FilesPerFolder = 5;

void PutI16(std::string& out, int16_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// Low byte first; going through uint32_t keeps shifting a negative value well defined.
void PutI32(std::string& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((uint32_t(v) >> (8 * i)) & 0xFF);
}

// A length byte, the text, then zeros up to room: with text no longer than room, the field takes
// room + 1 bytes.
void PutShortString(std::string& out, const std::string& text, size_t room)
{
    out += char(text.size());
    out += text;
    out.append(room - text.size(), '\0');
}

// One 20-byte record: disk number (2), name field (13), size (4) and attribute (1).
void Entry(std::string& fil, int disk, const std::string& name, int32_t size, uint8_t attr)
{
    PutI16(fil, int16_t(disk));
    PutShortString(fil, name, 12);
    PutI32(fil, size);
    fil += char(attr);
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// dir is declared before base, so it already exists when base is built from its path. All four
// files are written by the constructor.
struct TDatabase {
    QTemporaryDir dir;
    std::string base = dir.filePath("BIG").toStdString();
    TDatabase()
    {
        std::string dsk, fil;
        // Each disk adds one 39-byte record to dsk and 7,700 records to fil, 77 per top folder:
        // the folder itself, 5 files, 10 × 7 for the subfolders, and one '..'.
        for (int d = 1; d <= Disks; ++d) {
            PutI16(dsk, int16_t(d));
            PutI32(dsk, 1457664);
            PutI32(dsk, 1000);
            PutI32(dsk, 0);
            dsk += char(2);
            PutShortString(dsk, "DISK" + std::to_string(d), 20);
            dsk += char(1);
            dsk += char(1);
            dsk += char(95);
            for (int t = 0; t < TopFolders; ++t) {
                Entry(fil, d, "DIR" + std::to_string(t), 0, 0x10);
                for (int f = 0; f < FilesPerFolder; ++f)
                    Entry(fil, d, "FILE" + std::to_string(f) + ".TXT", f * 100, 0x20);
                for (int s = 0; s < SubFolders; ++s) {
                    Entry(fil, d, "SUB" + std::to_string(s), 0, 0x10);
                    for (int f = 0; f < FilesPerFolder; ++f)
                        Entry(fil, d, "DATA" + std::to_string(f) + ".DAT", f * 1000, 0x20);
                    // A '..' entry ends each folder's entries.
                    Entry(fil, d, "..", 0, 0x10);
                }
                Entry(fil, d, "..", 0, 0x10);
            }
        }
        // The four files share the stem BIG and differ only in extension; the last one is left
        // empty.
        Write(base + ".DSK", dsk);
        Write(base + ".FIL", fil);
        Write(base + ".CMT", "\xeb Big database\r\n");
        Write(base + ".FDS", "");
    }
};

// Built on the first call; both benchmarks call it first, so writing the files is never timed.
TDatabase& Database()
{
    static TDatabase database;
    return database;
}

// Only ImportVesmodar is timed. Counting and deleting run paused, and the delete keeps each
// iteration from importing beside the previous copy.
void Import(benchmark::State& state, TWorkspace& workspace)
{
    for (auto _ : state) {
        TTreeNode* catalog = ImportVesmodar(workspace, Database().base);
        state.PauseTiming();
        if (!catalog) state.SkipWithError("import failed");
        int64_t folders = 0;
        // Depth-first over an explicit stack, summing Count() of the catalog and of every node
        // reached through Children().
        std::vector<TTreeNode*> stack{catalog};
        while (!stack.empty()) {
            TTreeNode* n = stack.back();
            stack.pop_back();
            folders += n->Count();
            for (const auto& c : n->Children())
                stack.push_back(c.get());
        }
        state.counters["nodes"] = double(folders);
        workspace.Tree().Delete(catalog);
        state.ResumeTiming();
    }
}

void BM_ImportIntoMainWindow(benchmark::State& state)
{
    Database();
    QTemporaryDir dir;
    TGuiWorkspace workspace(TServices{}, dir.filePath("settings.ini"));
    TMainForm form(workspace);
    form.resize(1000, 700);
    // The window is shown and settled before timing, so its first layout is not measured.
    form.show();
    QApplication::processEvents();
    Import(state, workspace.Core());
}
BENCHMARK(BM_ImportIntoMainWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportWithoutView(benchmark::State& state)
{
    Database();
    // A bare workspace with no view, the yardstick for what the window adds.
    TWorkspace workspace;
    Import(state, workspace);
}
BENCHMARK(BM_ImportWithoutView)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
