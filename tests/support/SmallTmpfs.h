#pragma once
// A small tmpfs mounted on a folder for the length of a test, to run out of space for real.
// Mounting needs root: Mount returns false where it is not permitted, and the test skips.

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace quorvex::testing
{

class TSmallTmpfs
{
public:
    TSmallTmpfs() = default;
    TSmallTmpfs(const TSmallTmpfs&) = delete;
    TSmallTmpfs& operator=(const TSmallTmpfs&) = delete;
    ~TSmallTmpfs() { Unmount(); }

    // folder must exist; bytes is rounded up to whole pages by the kernel.
    bool Mount(const std::string& folder, int64_t bytes)
    {
        Unmount();
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        m_folder = folder;
        return true;
    }
    void Unmount()
    {
        if (!m_folder.empty()) ::umount2(m_folder.c_str(), MNT_DETACH);
        m_folder.clear();
    }

    int64_t FreeBytes() const
    {
        struct statvfs vfs {
        };
        if (::statvfs(m_folder.c_str(), &vfs) != 0) return -1;
        return int64_t(vfs.f_bavail) * int64_t(vfs.f_frsize);
    }

    // Takes all free space but keep bytes with a file named name.
    void FillLeaving(const std::string& name, int64_t keep) const
    {
        const int64_t fill = FreeBytes() - keep;
        if (fill <= 0) return;
        std::ofstream out(m_folder + "/" + name, std::ios::binary);
        const std::string block(4096, 'f');
        for (int64_t done = 0; done < fill; done += int64_t(block.size()))
            out.write(block.data(), std::streamsize(std::min<int64_t>(4096, fill - done)));
    }

private:
    std::string m_folder;
};

} // namespace quorvex::testing
