// Listing a ZIP of 20,000 members (central directory only), beside unzip -Z1 on the same
// file. The archive is written at start into a temporary folder by a small writer here.

#include "archive/ArchiveLister.h"
#include "decompress/Crc.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace quorvex;

namespace
{

constexpr int MemberCount = 20000;

// Little-endian 16 bits, as in every ZIP field; U32 writes the low half first.
void U16(QByteArray& b, uint16_t v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void U32(QByteArray& b, uint32_t v)
{
    U16(b, uint16_t(v & 0xFFFF));
    U16(b, uint16_t(v >> 16));
}

// Stored members with a line of text each, in folders of 100.
QByteArray MakeZip(int members)
{
    // zip collects the local headers with their data. central collects the matching directory
    // entries, which are appended after the last member.
    QByteArray zip;
    QByteArray central;
    // A fixed DOS date in the high half and time in the low half, shared by every member.
    const uint32_t dosTime = (44u << 9 | 3 << 5 | 5) << 16 | (12u << 11 | 34 << 5 | 28);
    for (int i = 0; i < members; ++i) {
        char name[64];
        // Member 123 is named "folder001/member00123.txt" (25 bytes) and holds "line of member
        // 123\n", 19 bytes.
        std::snprintf(name, sizeof name, "folder%03d/member%05d.txt", i / 100, i);
        const QByteArray data = QByteArray("line of member ") + QByteArray::number(i) + "\n";
        const uint32_t crc =
            Crc32(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
        const uint32_t offset = uint32_t(zip.size());
        const uint16_t nameLength = uint16_t(strlen(name));
        // Local header with version 10, no flags and method 0 (stored), so the packed and unpacked
        // sizes both equal the data length; it is 30 bytes plus the name.
        U32(zip, 0x04034B50);
        U16(zip, 10);
        U16(zip, 0);
        U16(zip, 0);
        U32(zip, dosTime);
        U32(zip, crc);
        U32(zip, uint32_t(data.size()));
        U32(zip, uint32_t(data.size()));
        U16(zip, nameLength);
        U16(zip, 0);
        zip.append(name).append(data);

        U32(central, 0x02014B50);
        // Made by a Unix host, so the external attributes below hold a Unix file mode in their
        // upper half.
        U16(central, 0x031E);
        U16(central, 10);
        U16(central, 0);
        U16(central, 0);
        U32(central, dosTime);
        U32(central, crc);
        U32(central, uint32_t(data.size()));
        U32(central, uint32_t(data.size()));
        U16(central, nameLength);
        U16(central, 0);
        U16(central, 0);
        U16(central, 0);
        U16(central, 1);
        U32(central, 0x81A40000u);
        U32(central, offset);
        central.append(name);
    }
    // End record: a single disk, the member count twice (20,000 fits in 16 bits), the directory's
    // size and offset, and no comment.
    const uint32_t directory = uint32_t(zip.size());
    zip.append(central);
    U32(zip, 0x06054B50);
    U16(zip, 0);
    U16(zip, 0);
    U16(zip, uint16_t(members));
    U16(zip, uint16_t(members));
    U32(zip, uint32_t(central.size()));
    U32(zip, directory);
    U16(zip, 0);
    return zip;
}

const QString& ZipPath()
{
    // Both statics are made on the first call, so the archive is written once and its folder lasts
    // until exit. A failed open still returns the path.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("members20000.zip"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) f.write(MakeZip(MemberCount));
        return p;
    }();
    return path;
}

void BM_ListZip20000(benchmark::State& state)
{
    TArchiveLister lister;
    int64_t listed = 0;
    // Counts members with a nonzero unpacked size; DoNotOptimize below keeps the count live.
    lister.OnRead = [&](TArchiveLister& l, int32_t, int32_t) {
        listed += l.Member().UnpackedSize > 0;
    };
    for (auto _ : state) {
        lister.SetArchiveFile(ZipPath());
        // A listing that fails or finds another member count stops the run with an error.
        if (!lister.Activate() || lister.State().MemberCount != MemberCount) {
            state.SkipWithError("listing failed");
            break;
        }
    }
    benchmark::DoNotOptimize(listed);
    // An iteration-invariant rate: 20,000 times the iterations, over the elapsed time, gives
    // members per second.
    state.counters["members_per_s"] =
        benchmark::Counter(double(MemberCount), benchmark::Counter::kIsIterationInvariantRate);
}
// Real time is used, so the unzip run below, spent in a child process, is measured the same way.
BENCHMARK(BM_ListZip20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file through unzip -Z1 (a process start included, output to /dev/null).
void BM_UnzipZ1(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        state.SkipWithError("unzip not installed");
        return;
    }
    // The path is single-quoted for the shell that std::system runs; any nonzero status counts as
    // failure.
    const std::string command = "unzip -Z1 '" + ZipPath().toStdString() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("unzip failed");
            break;
        }
    }
    state.counters["members_per_s"] =
        benchmark::Counter(double(MemberCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_UnzipZ1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// A plain benchmark main, with no GUI setup.
BENCHMARK_MAIN();
