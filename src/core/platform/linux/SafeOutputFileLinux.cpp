/*
 * Writes a file into place through a temporary and a rename, reaching every folder below a root
 * through held directory handles opened without following links. TSafeFolder walks or creates the
 * folders one component at a time and keeps the last handle, or borrows another folder's handle
 * through Share. TSafeOutputFile opens such a folder and checks what already has the target name.
 * It then either creates a hidden temporary file beside it or reserves a private folder for a
 * library to write into. Commit closes the data, passes on the old file's owner and mode if asked,
 * and renames over the name; Discard removes whatever was left, and the destructors call it.
 */
#include "platform/SafeOutputFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex
{

namespace
{

// How many random names are tried while each one already exists, both for temporary files and for
// private folders.
constexpr int TemporaryAttempts = 100;

// The root and its parents, made as mkdir -p would; the root may be reached through links.
int OpenRoot(const std::string& root)
{
    const std::string path = root.empty() ? std::string(".") : root;
    // Each prefix up to a slash is made in turn, searching from the second character so a leading
    // slash gives no empty name: "/a/b" makes "/a" and then "/a/b". Failures are ignored; only
    // whether the final open succeeds counts.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
    ::mkdir(path.c_str(), 0777);
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::string Joined(const std::string& folder, const std::string& part)
{
    // An empty folder gives the bare part, and a folder ending in a slash gets no second one:
    // ("/x/", "y") gives "/x/y".
    if (folder.empty() || folder.back() == '/') return folder + part;
    return folder + "/" + part;
}

std::string RandomTemporaryName()
{
    // The generator is seeded once per process; the 64-bit value is printed as 16 hex digits, and
    // the leading dot keeps the name out of plain listings.
    static std::random_device device;
    static std::mt19937_64 random(device());
    char name[40];
    std::snprintf(name, sizeof name, ".quorvex-%016llx.tmp",
                  static_cast<unsigned long long>(random()));
    return name;
}

// The owner first: changing it may clear the set-id bits of the permissions.
void PassOwnerAndMode(int fromDir, const std::string& from, int toDir, const std::string& to)
{
    struct stat st {
    };
    // Nothing is passed unless a regular file already has the name; a link there is looked at, not
    // followed.
    if (::fstatat(fromDir, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return;
    // Where the owner may not be changed, the group alone is tried.
    if (::fchownat(toDir, to.c_str(), st.st_uid, st.st_gid, AT_SYMLINK_NOFOLLOW) != 0)
        ::fchownat(toDir, to.c_str(), uid_t(-1), st.st_gid, AT_SYMLINK_NOFOLLOW);
    ::fchmodat(toDir, to.c_str(), st.st_mode & 07777, 0);
}

} // namespace

TSafeFolder::~TSafeFolder()
{
    Close();
}

void TSafeFolder::Close()
{
    // A borrowed handle belongs to the folder it was shared from and is left open.
    if (m_fd >= 0 && !m_borrowed) ::close(m_fd);
    m_fd = -1;
    m_borrowed = false;
}

TSafeOutcome TSafeFolder::Refuse(int parent, const std::string& part, const std::string& path)
{
    // errno is saved before the fstatat below can overwrite it.
    m_errno = errno;
    m_problem = path;
    struct stat st {
    };
    // A missing or unreadable entry stays Failed; one that exists is told apart as a link or as
    // something other than a folder.
    if (::fstatat(parent, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) return TSafeOutcome::LinkInPath;
        if (!S_ISDIR(st.st_mode)) return TSafeOutcome::NotAFolder;
    }
    return TSafeOutcome::Failed;
}

TSafeOutcome TSafeFolder::Open(const std::string& root, const std::string& folders)
{
    return Enter(root, folders, true);
}

TSafeOutcome TSafeFolder::OpenExisting(const std::string& root, const std::string& folders)
{
    return Enter(root, folders, false);
}

TSafeOutcome TSafeFolder::Enter(const std::string& root, const std::string& folders, bool make)
{
    Close();
    m_problem.clear();
    // Only Open creates the root and its parents; OpenExisting needs the root to exist already. An
    // empty root means the working folder.
    m_fd = make ? OpenRoot(root)
                : ::open(root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_errno = errno;
        m_problem = root;
        return TSafeOutcome::Failed;
    }
    std::string path = root;
    size_t start = 0;
    // The <= lets the component after the last slash be handled; "a//./b" yields "a" and "b", the
    // empty and "." parts being skipped.
    while (start <= folders.size()) {
        size_t end = folders.find('/', start);
        if (end == std::string::npos) end = folders.size();
        const std::string part = folders.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        // path grows only so that m_problem can name the folder that failed.
        path = Joined(path, part);
        // ".." is refused so the walk can never climb above the root.
        if (part == "..") {
            errno = EINVAL;
            return Refuse(m_fd, part, path);
        }
        // An existing entry is accepted here; whether it really is a folder is left to the open
        // that follows.
        if (make && ::mkdirat(m_fd, part.c_str(), 0777) != 0 && errno != EEXIST)
            return Refuse(m_fd, part, path);
        // O_NOFOLLOW makes a link standing in for a folder fail the open, which Refuse then
        // reports as LinkInPath.
        const int next =
            ::openat(m_fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) return Refuse(m_fd, part, path);
        // The previous handle is closed only once the next one is open, so a failure leaves m_fd
        // at the last folder reached.
        Close();
        m_fd = next;
    }
    return TSafeOutcome::Ok;
}

TSafeOutcome TSafeFolder::OpenChild(const TSafeFolder& parent, const std::string& name,
                                    bool* created)
{
    return EnterChild(parent, name, created, true);
}

TSafeOutcome TSafeFolder::OpenExistingChild(const TSafeFolder& parent, const std::string& name)
{
    return EnterChild(parent, name, nullptr, false);
}

TSafeOutcome TSafeFolder::EnterChild(const TSafeFolder& parent, const std::string& name,
                                     bool* created, bool make)
{
    Close();
    m_problem.clear();
    if (created) *created = false;
    // The child must be one plain name, so it cannot lead out of the parent.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        errno = EINVAL;
        m_errno = errno;
        m_problem = name;
        return TSafeOutcome::Failed;
    }
    if (make) {
        // created becomes true only when this call made the folder.
        if (::mkdirat(parent.m_fd, name.c_str(), 0777) == 0) {
            if (created) *created = true;
        } else if (errno != EEXIST) {
            return Refuse(parent.m_fd, name, name);
        }
    }
    m_fd = ::openat(parent.m_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) return Refuse(parent.m_fd, name, name);
    return TSafeOutcome::Ok;
}

TSafeOutcome TSafeFolder::Share(const TSafeFolder& other)
{
    Close();
    m_problem.clear();
    // Sharing a closed folder fails with EBADF; since the handle is borrowed, other must stay open
    // for as long as this folder uses it.
    if (other.m_fd < 0) {
        m_errno = EBADF;
        return TSafeOutcome::Failed;
    }
    m_fd = other.m_fd;
    m_borrowed = true;
    return TSafeOutcome::Ok;
}

std::string TSafeFolder::LinkTarget() const
{
    char target[4096];
    // m_problem holds the path that failed, so after LinkInPath this reads where that link points,
    // resolving the path from the working folder; an empty result means it could not be read.
    const ssize_t n = ::readlink(m_problem.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

TSafeOutputFile::~TSafeOutputFile()
{
    Discard();
}

TSafeOutcome TSafeOutputFile::Prepare(const std::string& root, const std::string& relative)
{
    Discard();
    // relative is split at its last slash: "a/b/c.txt" gives folders "a/b" and name "c.txt".
    const size_t slash = relative.rfind('/');
    const std::string folders =
        slash == std::string::npos ? std::string() : relative.substr(0, slash);
    m_name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    if (m_name.empty() || m_name == "." || m_name == "..") {
        m_errno = EINVAL;
        return TSafeOutcome::Failed;
    }
    // Missing folders on the way are created.
    const TSafeOutcome folder = m_folder.Open(root, folders);
    if (folder != TSafeOutcome::Ok) return folder;
    return CheckTarget();
}

TSafeOutcome TSafeOutputFile::CheckTarget(bool* existing)
{
    const int dir = m_folder.Handle();
    struct stat st {
    };
    // Any other kind of entry under the name, a link included, passes here; the rename in Commit
    // replaces the entry itself.
    const bool found = ::fstatat(dir, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (existing) *existing = found;
    if (found) {
        if (S_ISDIR(st.st_mode)) return TSafeOutcome::TargetIsFolder;
        // Replacing a file the user may not write would overwrite it behind the system's back.
        if (S_ISREG(st.st_mode)) {
            // The probe opens for writing without truncating and is closed at once, so the
            // existing contents are untouched.
            const int probe =
                ::openat(dir, m_name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (probe < 0) {
                m_errno = errno;
                return TSafeOutcome::TargetReadOnly;
            }
            ::close(probe);
        }
    }
    return TSafeOutcome::Ok;
}

TSafeOutcome TSafeOutputFile::Create(const std::string& root, const std::string& relative)
{
    const TSafeOutcome prepared = Prepare(root, relative);
    if (prepared != TSafeOutcome::Ok) return prepared;
    return CreateTemporary();
}

TSafeOutcome TSafeOutputFile::CreateIn(const TSafeFolder& folder, const std::string& name)
{
    Discard();
    m_errno = 0;
    m_name = name;
    if (m_name.empty() || m_name == "." || m_name == ".." ||
        m_name.find('/') != std::string::npos) {
        m_errno = EINVAL;
        return TSafeOutcome::Failed;
    }
    // Even where nothing has the name yet the data goes to a temporary first: a copy killed
    // half way must not leave a short file under the name for the next run to take as done.
    TSafeOutcome outcome = m_folder.Share(folder);
    if (outcome == TSafeOutcome::Ok) outcome = CheckTarget();
    if (outcome == TSafeOutcome::Ok) outcome = CreateTemporary();
    // A step that failed without recording an error number, such as Share on a closed folder,
    // takes the folder's.
    if (outcome != TSafeOutcome::Ok && m_errno == 0) m_errno = m_folder.Error();
    return outcome;
}

TSafeOutcome TSafeOutputFile::CreateTemporary()
{
    const int dir = m_folder.Handle();
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        const std::string temp = RandomTemporaryName();
        // O_EXCL never opens an existing entry, so a name taken since it was drawn only costs
        // another attempt; any error but EEXIST ends the tries.
        m_fd =
            ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temp = temp;
            return TSafeOutcome::Ok;
        }
        if (errno != EEXIST) break;
    }
    m_errno = errno;
    return TSafeOutcome::Failed;
}

TSafeOutcome TSafeOutputFile::Reserve(const std::string& root, const std::string& relative)
{
    const TSafeOutcome prepared = Prepare(root, relative);
    if (prepared != TSafeOutcome::Ok) return prepared;
    const int dir = m_folder.Handle();
    for (int attempt = 0; attempt < TemporaryAttempts; ++attempt) {
        const std::string name = RandomTemporaryName();
        // The private folder, made 0700, is itself the entry created exclusively.
        if (::mkdirat(dir, name.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        m_private = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_private < 0) {
            m_errno = errno;
            ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
            return TSafeOutcome::Failed;
        }
        m_privateName = name;
        // No file is opened here: "member" is the name a library is to create inside the private
        // folder, and m_fd stays closed.
        m_temp = "member";
        return TSafeOutcome::Ok;
    }
    m_errno = errno;
    return TSafeOutcome::Failed;
}

std::string TSafeOutputFile::TemporaryPath() const
{
    // A path through the process's own descriptor table reaches the temporary through the held
    // folder handle, for code that only takes a path.
    return "/proc/self/fd/" + std::to_string(TempFolder()) + "/" + m_temp;
}

TSafeOutcome TSafeOutputFile::Commit()
{
    // Nothing was created or reserved, so there is nothing to commit.
    if (m_temp.empty()) {
        m_errno = EINVAL;
        return TSafeOutcome::Failed;
    }
    // m_fd is cleared before Discard so the handle is not closed twice; a failed close may mean
    // lost data, so the temporary is thrown away.
    if (m_fd >= 0 && ::close(m_fd) != 0) {
        m_fd = -1;
        m_errno = errno;
        Discard();
        return TSafeOutcome::Failed;
    }
    m_fd = -1;
    const int dir = m_folder.Handle();
    struct stat st {
    };
    // errno is cleared so that a stat which succeeds on something other than a regular file
    // reports EINVAL.
    errno = 0;
    if (::fstatat(TempFolder(), m_temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode)) {
        m_errno = errno ? errno : EINVAL;
        Discard();
        return TSafeOutcome::Failed;
    }
    // The existing target is the source of owner and mode, so this has to happen before the rename
    // replaces it.
    if (m_keepOwnerAndMode) PassOwnerAndMode(dir, m_name, TempFolder(), m_temp);
    if (::renameat(TempFolder(), m_temp.c_str(), dir, m_name.c_str()) != 0) {
        m_errno = errno;
        Discard();
        return TSafeOutcome::Failed;
    }
    // Cleared before Discard so the file now under the name is not unlinked; Discard still removes
    // the emptied private folder, if there is one.
    m_temp.clear();
    Discard();
    return TSafeOutcome::Ok;
}

void TSafeOutputFile::Discard()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    // What a library left in the private folder may be a file, a link or a folder.
    if (!m_temp.empty() && ::unlinkat(TempFolder(), m_temp.c_str(), 0) != 0 && errno == EISDIR)
        ::unlinkat(TempFolder(), m_temp.c_str(), AT_REMOVEDIR);
    m_temp.clear();
    // The private folder is closed and then removed; the removal succeeds only once the folder is
    // empty.
    if (m_private >= 0) {
        ::close(m_private);
        m_private = -1;
        ::unlinkat(m_folder.Handle(), m_privateName.c_str(), AT_REMOVEDIR);
        m_privateName.clear();
    }
}

bool EntryExists(const std::string& path)
{
    struct stat st {
    };
    // lstat counts a link as an entry even when what it points to is missing.
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace quorvex
