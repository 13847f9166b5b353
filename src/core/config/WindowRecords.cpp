/*
 * Packs window positions into fixed-size byte records and reads them back only when the byte count
 * is exact. Each record starts with the four 32-bit bounds; a list window record adds one 32-bit
 * value for 20 bytes, and the main window record adds the tree width, eight zero bytes, the view
 * style and the sort byte for 30 bytes. The save functions pass the bounds through BoundsToSave
 * first, so a maximized window is stored as its visible area.
 */
#include "config/WindowRecords.h"

#include "platform/SettingsStore.h"

#include <cstdlib>

namespace quorvex
{

static void AppendBounds(QByteArray& bytes, const TWindowBounds& b)
{
    for (int32_t v : {b.Left, b.Top, b.Width, b.Height})
        bytes.append(WordBytes(uint32_t(v)));
}

static int32_t I32At(const QByteArray& bytes, qsizetype offset)
{
    return int32_t(BytesWord(bytes.mid(offset, 4)));
}

static TWindowBounds BoundsAt(const QByteArray& bytes)
{
    return {I32At(bytes, 0), I32At(bytes, 4), I32At(bytes, 8), I32At(bytes, 12)};
}

uint8_t TMainWindowRecord::PackSort(int diskKey, int fileKey, bool reversed)
{
    // Each key is kept to three bits, so key 8 becomes 0. Disk key 2, file key 5 and reversed give
    // 2 | 40 | 128 = 170.
    return uint8_t((diskKey & 7) | (fileKey & 7) << 3 | (reversed ? 0x80 : 0));
}

QByteArray EncodeWindowRecord(const TWindowRecord& record)
{
    QByteArray bytes;
    AppendBounds(bytes, record.Bounds);
    bytes.append(WordBytes(uint32_t(record.Value)));
    return bytes;
}

std::optional<TWindowRecord> DecodeWindowRecord(const QByteArray& bytes)
{
    if (bytes.size() != WindowRecordSize) return std::nullopt;
    return TWindowRecord{BoundsAt(bytes), I32At(bytes, 16)};
}

QByteArray EncodeMainWindowRecord(const TMainWindowRecord& record)
{
    QByteArray bytes;
    AppendBounds(bytes, record.Bounds);
    bytes.append(WordBytes(uint32_t(record.TreeWidth)));
    // Bytes 20-27 stay zero so the view style lands at offset 28 and the sort byte at 29, where
    // decoding reads them.
    bytes.append(8, '\0');
    bytes.append(char(record.ViewStyle));
    bytes.append(char(record.SortByte));
    return bytes;
}

std::optional<TMainWindowRecord> DecodeMainWindowRecord(const QByteArray& bytes)
{
    if (bytes.size() != MainWindowRecordSize) return std::nullopt;
    TMainWindowRecord record;
    record.Bounds = BoundsAt(bytes);
    record.TreeWidth = I32At(bytes, 16);
    const uint8_t style = uint8_t(bytes[28]);
    // A style above 3 is read as the report view.
    record.ViewStyle = style <= vsReport ? style : uint8_t(vsReport);
    record.SortByte = uint8_t(bytes[29]);
    return record;
}

TWindowBounds BoundsToSave(const TWindowBounds& bounds, const TScreenSize& maximized)
{
    // Only bounds of exactly the maximized size are changed; any other size is stored as it is.
    if (bounds.Width != maximized.Width || bounds.Height != maximized.Height) return bounds;
    // The frame hanging off each side is removed: 1936 x 1056 at -8, -8 becomes 1920 x 1040 at 0,
    // 0. The arithmetic runs in 64 bits.
    const int64_t width = int64_t(bounds.Width) - 2 * std::llabs(bounds.Left);
    const int64_t height = int64_t(bounds.Height) - 2 * std::llabs(bounds.Top);
    return {0, 0, int32_t(width), int32_t(height)};
}

// Left -100 with width 50 ends at -50, so the rectangle misses the screen; left -100 with width
// 200 still touches it.
bool BoundsOnScreen(const TWindowBounds& b, const TScreenSize& screen)
{
    // 64-bit sums: a damaged record may hold values near the limits.
    return b.Left < screen.Width && int64_t(b.Left) + b.Width >= 0 && b.Top < screen.Height &&
           int64_t(b.Top) + b.Height >= 0;
}

void SaveWindowRecord(ISettingsStore& store, const QString& name, TWindowRecord record,
                      const TScreenSize& maximized)
{
    record.Bounds = BoundsToSave(record.Bounds, maximized);
    // The write's result is not checked.
    store.WriteBinary(QString(), name, EncodeWindowRecord(record));
}

std::optional<TWindowRecord> LoadWindowRecord(const ISettingsStore& store, const QString& name)
{
    const auto bytes = store.ReadBinary(QString(), name);
    return bytes ? DecodeWindowRecord(*bytes) : std::nullopt;
}

void SaveMainWindowRecord(ISettingsStore& store, TMainWindowRecord record,
                          const TScreenSize& maximized)
{
    record.Bounds = BoundsToSave(record.Bounds, maximized);
    store.WriteBinary(QString(), QLatin1String(WindowValues::Main), EncodeMainWindowRecord(record));
}

std::optional<TMainWindowRecord> LoadMainWindowRecord(const ISettingsStore& store)
{
    const auto bytes = store.ReadBinary(QString(), QLatin1String(WindowValues::Main));
    return bytes ? DecodeMainWindowRecord(*bytes) : std::nullopt;
}

} // namespace quorvex
