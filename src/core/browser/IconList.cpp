/*
 * Chooses icon indexes: drives by media type, folders and archives by kind and expanded state, and
 * files by extension. File icons go through a cache keyed by lowercase extension, which AddIcon
 * fills from the LookupExtension callback. FileIcon adds a second cache keyed by the extension's
 * ASCII bytes, so repeated names skip the conversion to QString.
 */
#include "browser/IconList.h"

#include "browser/BackItem.h"
#include "browser/DisplayText.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"

#include <cctype>

namespace quorvex
{

int GetDriveIcon(uint8_t mediaType, uint8_t kindFlags)
{
    // A virtual root gets its own icon whatever its media type.
    if (kindFlags & ifVirtualRoot) return siVirtual;
    switch (mediaType) {
    case 0:
    case 1:
    case 3:
    case 4:
        return siFloppy525;
    case 2:
    case 7:
    case 9:
        return siFloppy35;
    case 6:
        return siTape;
    case 8:
    case 10:
        return siCdRom;
    case 11:
        return siNetwork;
    case 12:
        return siRamDisk;
    case 13:
        return siRemovable;
    case 14:
        return siZipDrive;
    case 15:
        return siJazDrive;
    // Hard disks (5) and all unlisted types share the hard disk icon.
    default:
        return siHardDisk;
    }
}

int TIconList::AddIcon(const QString& fileName)
{
    const QString base = fileName.mid(fileName.lastIndexOf('\\') + 1);
    // These two names always get the setup icon and never enter the per-extension cache.
    if (base.compare("setup.exe", Qt::CaseInsensitive) == 0 ||
        base.compare("install.exe", Qt::CaseInsensitive) == 0)
        return siSetup;
    const QString ext = ExtensionOf(base).toLower();
    if (auto it = m_entries.constFind(ext); it != m_entries.constEnd()) return it->Index;
    if (ext == "exe") {
        // .exe is cached without calling the callback.
        m_entries.insert(ext, {siApplication, QStringLiteral("Application")});
        return siApplication;
    }
    // A result of siDefault is not cached, so the callback runs again on the next name with that
    // extension.
    const TLookup found = LookupExtension ? LookupExtension("." + ext) : TLookup{};
    if (found.Index != siDefault) m_entries.insert(ext, {found.Index, found.TypeName});
    return found.Index;
}

namespace
{

constexpr size_t MaxQuickExtension = 15;

bool IsSetupName(std::string_view base)
{
    auto same = [base](std::string_view lower) {
        if (base.size() != lower.size()) return false;
        for (size_t i = 0; i < base.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(base[i])) != lower[i]) return false;
        return true;
    };
    return same("setup.exe") || same("install.exe");
}

} // namespace

int TIconList::FileIcon(std::string_view name)
{
    // With no backslash, rfind gives npos and npos + 1 wraps to 0, so the whole name becomes the
    // base.
    const std::string_view base = name.substr(name.rfind('\\') + 1);
    const size_t dot = base.rfind('.');
    const std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : base.substr(dot + 1);
    char lower[MaxQuickExtension];
    // Setup names, extensions longer than 15 bytes, and extensions with non-ASCII bytes skip the
    // byte cache and go through AddIcon every time.
    bool quick = ext.size() <= MaxQuickExtension && !IsSetupName(base);
    for (size_t i = 0; quick && i < ext.size(); ++i) {
        const auto c = static_cast<unsigned char>(ext[i]);
        quick = c < 0x80;
        lower[i] = static_cast<char>(std::tolower(c));
    }
    // A name that fails the quick test gets an empty key, which is neither looked up nor stored.
    const std::string_view key(lower, quick ? ext.size() : 0);
    if (quick)
        if (auto it = m_byBytes.find(key); it != m_byBytes.end()) return it->second;
    const int index = AddIcon(DisplayText(name));
    // An entry is stored only when AddIcon cached the extension, which keeps setup names and
    // siDefault results out of the byte cache.
    if (quick && m_entries.contains(QString::fromLatin1(key.data(), qsizetype(key.size()))))
        m_byBytes.emplace(key, index);
    return index;
}

bool TIconList::FindExt(const QString& extension)
{
    auto it = m_entries.constFind(extension.toLower());
    if (it == m_entries.constEnd()) return false;
    // Sets the type name read after a successful find; an empty name reads "(unknown)".
    m_currentTypeName = it->TypeName.isEmpty() ? QStringLiteral("(unknown)") : it->TypeName;
    return true;
}

int ItemImage(TItemRec* rec, TIconList& icons, bool expanded)
{
    if (!rec) return siDefault;
    // The ".." item is tested before its kind, because it is itself a folder record.
    if (IsBackItem(rec)) return siBack;
    switch (ItemKind(rec->KindFlags)) {
    case ikFile: {
        return icons.FileIcon(AsFile(rec)->Name());
    }
    case ikFolder:
        // Archives are folder records carrying ifArchive, with their own open and closed icons.
        if (rec->KindFlags & ifArchive) return expanded ? siArchiveOpen : siArchiveClosed;
        return expanded ? siFolderOpen : siFolderClosed;
    case ikDisk:
        return GetDriveIcon(AsDisk(rec)->MediaType, rec->KindFlags);
    case ikCatalog:
        return siCatalog;
    default:
        return siDefault;
    }
}

} // namespace quorvex
