/*
 * Typed reads and writes of the settings store, built on the two raw calls each concrete store
 * supplies: ReadRaw hands back a QVariant whose type decides whether the value counts, and
 * WriteRaw takes one. Integers are written as qlonglong, but reads accept any integer type and
 * also text, because text formats give numbers back as strings. Fixed-size words pass through
 * ReadBinaryOfSize, so a stored value of the wrong length reads as absent, and WordBytes and
 * BytesWord convert them as little-endian.
 */
#include "platform/SettingsStore.h"

#include <QMetaType>

namespace quorvex
{

std::optional<QByteArray> ISettingsStore::ReadBinary(const QString& key, const QString& name) const
{
    const QVariant v = ReadRaw(key, name);
    // A missing value comes back as an invalid QVariant, whose type is never QByteArray, so it
    // reads as nothing, as does a string.
    if (v.typeId() != QMetaType::QByteArray) return std::nullopt;
    return v.toByteArray();
}

std::optional<QString> ISettingsStore::ReadString(const QString& key, const QString& name) const
{
    const QVariant v = ReadRaw(key, name);
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QStringList: // a hand-edited text file splits unquoted commas
        // A stored text a,b comes back from such a file as the list a and b, and is joined again
        // into "a,b".
        return v.toStringList().join(QLatin1Char(','));
    default:
        return std::nullopt;
    }
}

std::optional<int64_t> ISettingsStore::ReadInteger(const QString& key, const QString& name) const
{
    const QVariant v = ReadRaw(key, name);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::QString: { // text formats keep numbers as text
        bool ok = false;
        // Surrounding blanks are dropped, so " 42 " reads as 42, while "4x" or an empty text reads
        // as nothing.
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

bool ISettingsStore::WriteBinary(const QString& key, const QString& name, const QByteArray& bytes)
{
    return WriteRaw(key, name, QVariant(bytes));
}

bool ISettingsStore::WriteString(const QString& key, const QString& name, const QString& text)
{
    return WriteRaw(key, name, QVariant(text));
}

bool ISettingsStore::WriteInteger(const QString& key, const QString& name, int64_t value)
{
    return WriteRaw(key, name, QVariant(qlonglong(value)));
}

std::optional<QByteArray> ISettingsStore::ReadBinaryOfSize(const QString& key, const QString& name,
                                                           qsizetype size) const
{
    std::optional<QByteArray> bytes = ReadBinary(key, name);
    if (!bytes || bytes->size() != size) return std::nullopt;
    return bytes;
}

std::optional<uint32_t> ISettingsStore::ReadWord(const QString& key, const QString& name) const
{
    const std::optional<QByteArray> bytes = ReadBinaryOfSize(key, name, 4);
    if (!bytes) return std::nullopt;
    return BytesWord(*bytes);
}

bool ISettingsStore::WriteWord(const QString& key, const QString& name, uint32_t word)
{
    return WriteBinary(key, name, WordBytes(word));
}

QByteArray WordBytes(uint32_t word)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(uint8_t(word >> (8 * i)));
    return bytes;
}

uint32_t BytesWord(const QByteArray& bytes)
{
    uint32_t word = 0;
    // Bytes past the fourth are ignored, and a shorter array leaves the high bytes zero: 01 02
    // gives 0x0201.
    for (int i = 0; i < 4 && i < bytes.size(); ++i)
        word |= uint32_t(uint8_t(bytes[i])) << (8 * i);
    return word;
}

} // namespace quorvex
