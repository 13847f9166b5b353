/*
 * Reads and writes the binary font records of the settings store and the byte text inside them. A
 * name is stored as a length byte, at most 255 UTF-8 bytes, and a zero byte. ReadName checks that
 * the announced length fits in the record. The decoders refuse a record too short for its name
 * before they read the fixed fields.
 */
#include "config/FontRecords.h"

#include "platform/SettingsStore.h"

#include <QStringDecoder>

namespace quorvex
{

QString DecodeStoredText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The decoder is stateless, so each call judges only these bytes. Invalid UTF-8 falls back to
    // Latin-1, so any bytes yield some text.
    if (utf8.hasError()) return QString::fromLatin1(bytes);
    return text;
}

QByteArray EncodeStoredText(const QString& text, qsizetype maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes) return bytes;
    qsizetype cut = maxBytes;
    // The loop walks back over continuation bytes (10xxxxxx) so that the cut lands on a lead byte.
    // Example: "é" is C3 A9. With maxBytes 1, bytes[1] is A9, so cut drops to 0 and the result is
    // empty.
    while (cut > 0 && (uint8_t(bytes[cut]) & 0xC0) == 0x80)
        --cut; // continuation bytes
    bytes.truncate(cut);
    return bytes;
}

static void AppendName(QByteArray& record, const QString& name)
{
    const QByteArray bytes = EncodeStoredText(name, 255);
    // The length fits in one byte because EncodeStoredText caps the name at 255 bytes.
    record.append(char(uint8_t(bytes.size())));
    record.append(bytes);
    record.append('\0');
}

// The name at offset; nothing when the record ends before it does.
static std::optional<QString> ReadName(const QByteArray& record, qsizetype offset)
{
    // The record needs the length byte plus that many bytes. At offset 5 with length 3, it must be
    // at least 9 bytes long.
    if (record.size() < offset + 1) return std::nullopt;
    const qsizetype length = uint8_t(record[offset]);
    if (record.size() < offset + 1 + length) return std::nullopt;
    return DecodeStoredText(record.mid(offset + 1, length));
}

QByteArray EncodeFontSlotRecord(const TFontSlot& slot)
{
    QByteArray record = WordBytes(uint32_t(slot.Height));
    record.append(char(slot.Style));
    AppendName(record, slot.Face);
    return record;
}

std::optional<TFontSlot> DecodeFontSlotRecord(const QByteArray& record)
{
    // The name follows the 4-byte height and the style byte. Once it is read, record[4] and the
    // first four bytes are known to exist.
    const std::optional<QString> face = ReadName(record, 5);
    if (!face) return std::nullopt;
    TFontSlot slot;
    slot.Height = int32_t(BytesWord(record));
    // Only the low four style bits are kept.
    slot.Style = uint8_t(record[4]) & 0x0F;
    slot.Face = *face;
    return slot;
}

QByteArray EncodeReportFontRecord(const TReportFont& font)
{
    QByteArray record = WordBytes(font.Color);
    record.append(WordBytes(uint32_t(font.Size)));
    record.append(char(font.Style));
    AppendName(record, font.Name);
    return record;
}

std::optional<TReportFont> DecodeReportFontRecord(const QByteArray& record)
{
    if (record.size() > MaxReportFontRecordSize) return std::nullopt;
    // The name follows the colour (4 bytes), the size (4) and the style (1).
    const std::optional<QString> name = ReadName(record, 9);
    if (!name) return std::nullopt;
    TReportFont font;
    font.Color = BytesWord(record);
    font.Size = int32_t(BytesWord(record.mid(4, 4)));
    if (font.Size < 1) return std::nullopt; // no font is drawn at that size
    font.Style = uint8_t(record[8]) & 0x0F;
    font.Name = *name;
    return font;
}

} // namespace quorvex
