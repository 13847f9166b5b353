/*
 * Gives each process one private folder per base directory. Each folder is made with mkdtemp as
 * base/quorvex-XXXXXX and kept in a process-wide map guarded by a mutex. The map remembers which
 * process filled it, so a forked child starts a fresh map on its first call and never removes the
 * parent's folders. The first use registers an exit handler that removes empty folders;
 * RemovePrivateTempFolders(true) deletes folders with their contents.
 */
#include "platform/PrivateTempFolder.h"

#include "platform/NativeNames.h"

#include <QByteArray>

#include <cstdlib>
#include <ftw.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex
{

namespace
{

struct TFolders {
    // 0 means no call has been made yet in this program image.
    pid_t Owner = 0;                         // a forked child makes folders of its own
    std::map<QByteArray, QByteArray> ByBase; // native base -> native folder
};

std::mutex& FoldersLock()
{
    static std::mutex lock;
    return lock;
}

TFolders& Folders()
{
    static TFolders folders;
    return folders;
}

// FTW_DEPTH reports a directory (FTW_DP) after its contents, so rmdir sees it empty. Returning 0
// keeps the walk going even when one removal fails.
int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    if (type == FTW_DP)
        ::rmdir(path);
    else
        ::unlink(path);
    return 0;
}

void RemoveEmptyAtExit()
{
    RemovePrivateTempFolders(false);
}

} // namespace

QString PrivateTempFolder(const QString& base)
{
    QByteArray root = NativeFromName(base);
    // Trimming makes "/tmp/" and "/tmp" share one entry.
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    if (root.isEmpty()) return {};
    std::lock_guard guard(FoldersLock());
    TFolders& folders = Folders();
    if (folders.Owner != ::getpid()) {
        // Registered only once, while Owner is still 0. A forked child keeps that registration,
        // and the handler then acts on the child's own map.
        if (folders.Owner == 0) std::atexit(RemoveEmptyAtExit);
        folders.Owner = ::getpid();
        folders.ByBase.clear();
    }
    if (auto it = folders.ByBase.find(root); it != folders.ByBase.end()) {
        struct stat st {
        };
        // A remembered folder is reused only while it is still a real directory. lstat means a
        // symlink put in its place is not accepted.
        if (::lstat(it->second.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            return NameFromNative(it->second.toStdString());
        folders.ByBase.erase(it); // removed under our feet: make a new one
    }
    if (!MakeNativeFolders(base)) return {};
    // root ends with '/' only when it is "/" itself, giving "/quorvex-XXXXXX".
    QByteArray pattern = root + (root.endsWith('/') ? "" : "/") + "quorvex-XXXXXX";
    // mkdtemp rewrites the X's in place, so pattern now holds the created folder's path.
    if (!::mkdtemp(pattern.data())) return {}; // mkdtemp makes it 0700
    folders.ByBase.emplace(root, pattern);
    return NameFromNative(pattern.toStdString());
}

void RemovePrivateTempFolders(bool withContents)
{
    std::lock_guard guard(FoldersLock());
    TFolders& folders = Folders();
    // A child that has not made folders of its own does nothing here.
    if (folders.Owner != ::getpid()) return;
    for (auto it = folders.ByBase.begin(); it != folders.ByBase.end();) {
        const QByteArray& folder = it->second;
        if (withContents)
            ::nftw(folder.constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
        else
            ::rmdir(folder.constData());
        struct stat st {
        };
        // An entry is forgotten only once its folder is gone, so a folder left non-empty stays
        // tracked.
        it = ::lstat(folder.constData(), &st) != 0 ? folders.ByBase.erase(it) : std::next(it);
    }
}

} // namespace quorvex
