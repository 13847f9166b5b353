#include "browser/Sorting.h"

#include "browser/BackItem.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <QCollator>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorvex
{

namespace
{

QCollator& Collator()
{
    thread_local QCollator collator = [] {
        // The C locale collates by code point, case and all; take a real language there.
        QLocale locale = QLocale::system();
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator c(locale);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

template <typename T> int Cmp(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool IsArchiveFolder(const TItemRec* r)
{
    return ItemKind(r->KindFlags) == ikFolder && (r->KindFlags & ifArchive);
}

// The text a key compares, for items of the kind that key applies to.
QString SortText(const TItemRec* r, int key)
{
    if (ItemKind(r->KindFlags) == ikDisk) {
        auto* d = AsDisk(r);
        if (key == 2) return ItemText(d, 2);
        if (key == 6) return ItemDescription(d);
        return ItemName(d);
    }
    switch (key) {
    case 0:
        return ItemName(r);
    case 1:
        return ExtensionOf(ItemName(r));
    case 6:
        return ItemDescription(r);
    default:
        return ItemText(r, key, false);
    }
}

// text(false) compares the key's text, text(true) the names.
template <typename TextCmp>
int CompareFileLike(const TItemRec* a, const TItemRec* b, int key, TextCmp&& text)
{
    switch (key) {
    case 0:
        return text(false);
    case 1: {
        const int r = text(false);
        return r ? r : text(true);
    }
    case 2:
        return Cmp(ItemSizeCurrency(a), ItemSizeCurrency(b));
    case 3:
        return Cmp(ItemModified(a), ItemModified(b));
    case 4:
        return Cmp(ItemModified(a) & 0xFFFFu, ItemModified(b) & 0xFFFFu);
    case 5:
        return Cmp(ItemAttr(a), ItemAttr(b));
    case 6:
    case 7:
    case 10:
    case 11:
    case 12:
        return text(false);
    default:
        return 0;
    }
}

template <typename TextCmp>
int CompareDisks(const TDiskRec* a, const TDiskRec* b, int key, TextCmp&& text)
{
    switch (key) {
    case 0:
    case 2:
    case 6:
        return text(false);
    case 1:
        return Cmp(a->MediaType, b->MediaType);
    case 3:
        return Cmp(DiskSize(a, TDiskSizeKind::Capacity), DiskSize(b, TDiskSizeKind::Capacity));
    case 4:
        return Cmp(DiskSize(a, TDiskSizeKind::Free), DiskSize(b, TDiskSizeKind::Free));
    case 5:
        return Cmp(a->Catalogued, b->Catalogued);
    default:
        return 0;
    }
}

template <typename TextCmp>
int CompareWith(const TItemRec* a, const TItemRec* b, const TSortContext& ctx, TextCmp&& text)
{
    if (IsBackItem(a)) return -1;
    if (IsBackItem(b)) return 1;
    const uint8_t ka = ItemKind(a->KindFlags), kb = ItemKind(b->KindFlags);
    int r = 0;
    if (!ctx.ArchivesAsFolders && (IsArchiveFolder(a) || IsArchiveFolder(b)) &&
        ((ka == ikFolder && kb == ikFolder) || (ka == ikFile) != (kb == ikFile))) {
        const bool aArc = IsArchiveFolder(a), bArc = IsArchiveFolder(b);
        if (ka == ikFolder && kb == ikFolder && aArc != bArc)
            r = aArc ? 1 : -1;
        else if (ka == ikFolder && kb == ikFolder)
            r = CompareFileLike(a, b, ctx.Key, text);
        else if (ka == ikFile || kb == ikFile) {
            if ((ka == ikFile && bArc) || (kb == ikFile && aArc))
                r = CompareFileLike(a, b, ctx.Key, text);
            else
                r = ka > kb ? -1 : 1; // a file and a plain folder
        }
    } else if (ka == ikCatalog || kb == ikCatalog) {
        r = 0;
    } else if (ka != kb) {
        r = ka > kb ? -1 : 1;
    } else if (ka == ikDisk) {
        r = CompareDisks(AsDisk(a), AsDisk(b), ctx.KeyOf(a), text);
    } else if (ka == ikFile || ka == ikFolder) {
        r = CompareFileLike(a, b, ctx.Key, text);
    }
    return ctx.Reverse ? -r : r;
}

// For text made only of printable ASCII the collation reduces to one weight per character
// (upper and lower case share theirs), so such texts get a byte string of weights that
// compares with memcmp exactly as the collator would compare the texts.
struct TAsciiWeights {
    std::array<uint8_t, 128> Weight{}; // 0: ignorable, 255: not printable ASCII

    TAsciiWeights()
    {
        QCollator& collator = Collator();
        std::vector<char> chars;
        for (int c = 0; c < 128; ++c) {
            Weight[size_t(c)] = 255;
            if (c < 0x20 || c == 0x7F) continue;
            if (collator.compare(QString(QChar(c)), QString()) == 0)
                Weight[size_t(c)] = 0;
            else
                chars.push_back(char(c));
        }
        std::stable_sort(chars.begin(), chars.end(), [&](char a, char b) {
            return collator.compare(QString(QChar(a)), QString(QChar(b))) < 0;
        });
        uint8_t w = 0;
        for (size_t i = 0; i < chars.size(); ++i) {
            if (i == 0 ||
                collator.compare(QString(QChar(chars[i - 1])), QString(QChar(chars[i]))) != 0)
                ++w;
            Weight[size_t(static_cast<unsigned char>(chars[i]))] = w;
        }
    }

    // Appends the weights of stored bytes; false when they hold anything but printable ASCII
    // (which reads the same whatever the catalog's code page).
    bool Append(std::string_view bytes, std::string& key) const
    {
        for (const char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            if (c >= 128 || Weight[c] == 255) return false;
            if (Weight[c]) key.push_back(char(Weight[c]));
        }
        return true;
    }
    bool Append(const QString& text, std::string& key) const
    {
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c >= 128 || Weight[c] == 255) return false;
            if (Weight[c]) key.push_back(char(Weight[c]));
        }
        return true;
    }
};

const TAsciiWeights& AsciiWeights()
{
    thread_local TAsciiWeights weights;
    return weights;
}

// The stored bytes of an item's name, as ItemName shows them.
std::string_view NameBytes(const TItemRec* r)
{
    if (ItemKind(r->KindFlags) == ikFile) return AsFile(r)->Name();
    return r->Node ? std::string_view(r->Node->Text) : std::string_view();
}

// As ExtensionOf, on bytes.
std::string_view ExtensionBytes(std::string_view name)
{
    const size_t dot = name.rfind('.');
    const size_t sep = name.rfind('\\');
    return dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)
               ? std::string_view()
               : name.substr(dot + 1);
}

// One list entry with all that a comparison needs, taken from its record once, so that the
// sort never goes back to the records, which lie all over memory. The key is a byte string
// (text weights, or a number made unsigned) whose first sixteen bytes are kept in the entry.
struct TSortEntry {
    uint64_t Head[2]; // the key's first 16 bytes, big-endian; a number's value
    uint32_t Offset;  // the whole key in the key bytes; for Full its texts
    uint32_t Length;
    uint32_t Index; // the item's place in the list before the sort
    uint8_t Rank;   // 0 the back item, then the kinds in list order
    bool Full;      // a text beyond printable ASCII: compared through the collator
};

struct TFullText {
    QString Text, Name; // the key's text; the name, for the extension key's tie-break
    QCollatorSortKey TextKey, NameKey;
};

constexpr uint8_t RankDisk = 1, RankFolder = 2, RankFile = 3;

uint64_t Biased(int64_t v)
{
    return uint64_t(v) ^ (uint64_t(1) << 63);
}

// The entries of a list whose order follows from each item on its own: everything but
// catalog records, a date that is not a number, and more key text than 2 GB.
class TSortKeys
{
public:
    TSortKeys(const TSortContext& ctx, const std::vector<TItemRec*>& list)
        : m_ctx(ctx), m_list(list)
    {
    }

    bool Build(std::vector<TSortEntry>& entries)
    {
        const std::vector<TItemRec*>& list = m_list;
        m_bytes.reserve(list.size() * 16);
        entries.reserve(list.size());
        for (TItemRec* rec : list) {
            TSortEntry e{{0, 0}, 0, 0, uint32_t(entries.size()), 0, false};
            if (!IsBackItem(rec) && !Fill(rec, e)) return false;
            entries.push_back(e);
        }
        return true;
    }

    int Compare(const TSortEntry& a, const TSortEntry& b) const
    {
        if (a.Rank == 0) return -1; // the back item, in either direction
        if (b.Rank == 0) return 1;
        int r;
        if (a.Rank != b.Rank)
            r = a.Rank < b.Rank ? -1 : 1;
        else if (a.Full || b.Full)
            r = CompareFull(a, b);
        else if (a.Head[0] != b.Head[0])
            r = a.Head[0] < b.Head[0] ? -1 : 1;
        else if (a.Head[1] != b.Head[1])
            r = a.Head[1] < b.Head[1] ? -1 : 1;
        else
            r = CompareTails(a, b);
        return m_ctx.Reverse ? -r : r;
    }

private:
    bool Fill(const TItemRec* rec, TSortEntry& e)
    {
        const uint8_t kind = ItemKind(rec->KindFlags);
        const int key = m_ctx.KeyOf(rec);
        if (kind == ikDisk) {
            e.Rank = RankDisk;
            auto* d = AsDisk(rec);
            switch (key) {
            case 0:
                return TextKey(rec, e, NameBytes(rec));
            case 2:
            case 6:
                return TextKey(rec, e, SortText(rec, key));
            case 1:
                e.Head[0] = Biased(d->MediaType);
                return true;
            case 3:
            case 4:
                e.Head[0] =
                    Biased(DiskSize(d, key == 3 ? TDiskSizeKind::Capacity : TDiskSizeKind::Free));
                return true;
            case 5: {
                if (std::isnan(d->Catalogued)) return false;
                const double days = d->Catalogued == 0 ? 0.0 : d->Catalogued; // -0 is 0
                uint64_t bits;
                std::memcpy(&bits, &days, sizeof bits);
                e.Head[0] = bits >> 63 ? ~bits : bits | (uint64_t(1) << 63);
                return true;
            }
            default:
                return true;
            }
        }
        if (kind == ikFolder)
            e.Rank = !m_ctx.ArchivesAsFolders && IsArchiveFolder(rec) ? RankFile : RankFolder;
        else if (kind == ikFile)
            e.Rank = RankFile;
        else
            return false; // catalog records compare equal to everything
        switch (key) {
        case 0:
            return TextKey(rec, e, NameBytes(rec));
        case 1:
            return TextKey(rec, e, ExtensionBytes(NameBytes(rec)), NameBytes(rec));
        case 2:
            e.Head[0] = Biased(ItemSizeCurrency(rec));
            return true;
        case 3:
            e.Head[0] = Biased(ItemModified(rec));
            return true;
        case 4:
            e.Head[0] = Biased(ItemModified(rec) & 0xFFFFu);
            return true;
        case 5:
            e.Head[0] = Biased(ItemAttr(rec));
            return true;
        case 6:
        case 7:
        case 10:
        case 11:
        case 12:
            return TextKey(rec, e, SortText(rec, key));
        default:
            return true;
        }
    }

    // The weights of the text, and for the extension key a zero and the weights of the name:
    // weights are never zero, so the joined key orders as the extension, then the name.
    template <typename T> bool TextKey(const TItemRec* rec, TSortEntry& e, const T& text)
    {
        return Keyed(rec, e, [&] { return AsciiWeights().Append(text, m_bytes); });
    }
    bool TextKey(const TItemRec* rec, TSortEntry& e, std::string_view ext, std::string_view name)
    {
        return Keyed(rec, e, [&] {
            if (!AsciiWeights().Append(ext, m_bytes)) return false;
            m_bytes.push_back('\0');
            return AsciiWeights().Append(name, m_bytes);
        });
    }
    template <typename Append> bool Keyed(const TItemRec* rec, TSortEntry& e, Append&& append)
    {
        const size_t start = m_bytes.size();
        if (start > UINT32_MAX / 2) return false; // the offsets would not hold: the slow way
        if (append()) {
            e.Offset = uint32_t(start);
            e.Length = uint32_t(m_bytes.size() - start);
            for (size_t i = 0; i < 16; ++i)
                e.Head[i / 8] =
                    e.Head[i / 8] << 8 |
                    (i < e.Length ? static_cast<unsigned char>(m_bytes[start + i]) : 0u);
            return true;
        }
        m_bytes.resize(start);
        const int key = m_ctx.KeyOf(rec);
        const QString text = SortText(rec, key);
        const QString name =
            key == 1 && ItemKind(rec->KindFlags) != ikDisk ? ItemName(rec) : QString();
        e.Full = true;
        e.Offset = uint32_t(m_full.size());
        m_full.push_back({text, name, Collator().sortKey(text), Collator().sortKey(name)});
        return true;
    }

    int CompareTails(const TSortEntry& a, const TSortEntry& b) const
    {
        const uint32_t n = std::min(a.Length, b.Length);
        if (n > 16) {
            const int r =
                std::memcmp(m_bytes.data() + a.Offset + 16, m_bytes.data() + b.Offset + 16, n - 16);
            if (r) return r < 0 ? -1 : 1;
        }
        return Cmp(a.Length, b.Length);
    }

    // A text beyond ASCII on either side: the collator decides, as it would for the texts.
    int CompareFull(const TSortEntry& a, const TSortEntry& b) const
    {
        const bool extension = a.Rank != RankDisk && m_ctx.Key == 1;
        auto compare = [&](bool names) {
            if (a.Full && b.Full) {
                const TFullText &x = m_full[a.Offset], &y = m_full[b.Offset];
                return names ? x.NameKey.compare(y.NameKey) : x.TextKey.compare(y.TextKey);
            }
            return CompareTexts(TextOf(a, names), TextOf(b, names));
        };
        const int r = compare(false);
        return r || !extension ? r : compare(true);
    }
    QString TextOf(const TSortEntry& e, bool name) const
    {
        if (e.Full) return name ? m_full[e.Offset].Name : m_full[e.Offset].Text;
        const TItemRec* rec = m_list[e.Index];
        return name ? ItemName(rec) : SortText(rec, m_ctx.KeyOf(rec));
    }

    const TSortContext& m_ctx;
    const std::vector<TItemRec*>& m_list;
    std::string m_bytes;
    std::vector<TFullText> m_full;
};

} // namespace

int CompareTexts(const QString& a, const QString& b)
{
    return Collator().compare(a, b);
}

int TSortContext::KeyOf(const TItemRec* rec) const
{
    return DiskKey >= 0 && ItemKind(rec->KindFlags) == ikDisk ? DiskKey : Key;
}

int CompareItems(const TItemRec* a, const TItemRec* b, const TSortContext& ctx)
{
    return CompareWith(a, b, ctx, [&](bool names) {
        return names ? CompareTexts(ItemName(a), ItemName(b))
                     : CompareTexts(SortText(a, ctx.KeyOf(a)), SortText(b, ctx.KeyOf(b)));
    });
}

bool SortList(std::vector<TItemRec*>& list, const TSortContext& ctx,
              const std::function<bool()>& cancelRequested)
{
    const size_t n = list.size();
    if (n < 2) return true;
    const std::vector<TItemRec*> original = list;
    TSortKeys keys(ctx, original);
    std::vector<TSortEntry> entries;
    if (!keys.Build(entries))
        return StableSortSteps(
            list, [&](const TItemRec* a, const TItemRec* b) { return CompareItems(a, b, ctx); },
            cancelRequested);
    const bool completed = StableSortSteps(
        entries, [&](const TSortEntry& a, const TSortEntry& b) { return keys.Compare(a, b); },
        cancelRequested);
    for (size_t i = 0; i < n; ++i)
        list[i] = original[entries[i].Index];
    return completed;
}

void ReverseList(std::vector<TItemRec*>& list)
{
    auto first = list.begin();
    if (first != list.end() && IsBackItem(*first)) ++first;
    std::reverse(first, list.end());
}

} // namespace quorvex
