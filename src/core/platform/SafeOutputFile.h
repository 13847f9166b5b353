#pragma once
// Files written below a destination folder without ever passing through a symbolic link.
// The destination itself is the user's choice and is taken as it is; below it every folder
// is made and entered one step at a time relative to the one before, never following a
// link, and the data goes to a fresh temporary file beside the target, which takes the
// target's place only when the caller commits it. A failed file leaves nothing behind and
// damages nothing that was there.

#include <string>

namespace quorvex
{

enum class TSafeOutcome {
    Ok,
    LinkInPath,     // a part of the path is a symbolic link (Problem(), LinkTarget())
    NotAFolder,     // a part of the folder path is a file or something else
    TargetIsFolder, // the file's name is taken by a folder
    TargetReadOnly, // an existing file that may not be written
    Failed,         // the system refused (Error() holds errno)
};

// A folder below a root, made where missing and entered without following links.
class TSafeFolder
{
public:
    TSafeFolder() = default;
    ~TSafeFolder();
    TSafeFolder(const TSafeFolder&) = delete;
    TSafeFolder& operator=(const TSafeFolder&) = delete;

    // Makes root with its parents when missing, then enters (and makes) each "/"-separated
    // part of folders below it.
    TSafeOutcome Open(const std::string& root, const std::string& folders);
    // Enters the folder name inside parent (an open folder), making it when missing; created
    // tells whether it was made now. A link or a file of that name is refused.
    TSafeOutcome OpenChild(const TSafeFolder& parent, const std::string& name,
                           bool* created = nullptr);
    // As Open and OpenChild for folders that must be there already: nothing is made, and a
    // missing part fails with ENOENT. The root is entered as it is.
    TSafeOutcome OpenExisting(const std::string& root, const std::string& folders);
    TSafeOutcome OpenExistingChild(const TSafeFolder& parent, const std::string& name);
    // The folder other holds open, through other's handle: other must stay open as long as
    // this one is used.
    TSafeOutcome Share(const TSafeFolder& other);
    int Handle() const { return m_fd; }
    // The full path of what stood in the way, and where it leads when it is a link.
    const std::string& Problem() const { return m_problem; }
    std::string LinkTarget() const;
    int Error() const { return m_errno; }

private:
    TSafeOutcome Enter(const std::string& root, const std::string& folders, bool make);
    TSafeOutcome EnterChild(const TSafeFolder& parent, const std::string& name, bool* created,
                            bool make);
    TSafeOutcome Refuse(int parent, const std::string& part, const std::string& path);
    void Close();

    int m_fd = -1;
    bool m_borrowed = false; // the handle belongs to another folder (Share)
    std::string m_problem;
    int m_errno = 0;
};

class TSafeOutputFile
{
public:
    TSafeOutputFile() = default;
    ~TSafeOutputFile(); // an uncommitted temporary is removed
    TSafeOutputFile(const TSafeOutputFile&) = delete;
    TSafeOutputFile& operator=(const TSafeOutputFile&) = delete;

    // Prepares root + "/" + relative: makes its folders and creates the temporary file
    // beside it. An existing file there is left alone until Commit; a folder or a file that
    // may not be written is refused.
    TSafeOutcome Create(const std::string& root, const std::string& relative);
    // As Create, for the file name inside a folder already open (which must stay open as long
    // as this file is used).
    TSafeOutcome CreateIn(const TSafeFolder& folder, const std::string& name);
    // As Create, for code that makes the file itself by name: the temporary is not created
    // but named, inside a private folder (mode 0700) beside the target.
    TSafeOutcome Reserve(const std::string& root, const std::string& relative);
    // The temporary, open for writing (Create only).
    int Handle() const { return m_fd; }
    // A name of the temporary that no later change of the folder names can redirect.
    std::string TemporaryPath() const;
    // Closes the temporary and puts it in the target's place; whatever had the name before
    // (a symbolic link too) is replaced, never followed. Only a regular file is put there.
    TSafeOutcome Commit();
    // Removes the temporary; the target stays as it was.
    void Discard();
    // From now on a file that is replaced passes its owner and permissions on to the new one,
    // as far as the system allows; without this the new file has the usual permissions.
    void KeepOwnerAndMode() { m_keepOwnerAndMode = true; }

    const TSafeFolder& Folder() const { return m_folder; }
    int Error() const { return m_errno; }

private:
    TSafeOutcome Prepare(const std::string& root, const std::string& relative);
    // Existing is set when something has the target's name.
    TSafeOutcome CheckTarget(bool* existing = nullptr);
    TSafeOutcome CreateTemporary();
    int TempFolder() const { return m_private >= 0 ? m_private : m_folder.Handle(); }

    TSafeFolder m_folder;
    std::string m_name;
    std::string m_temp;
    std::string m_privateName; // the private folder holding the temporary (Reserve)
    int m_private = -1;
    int m_fd = -1;
    int m_errno = 0;
    bool m_keepOwnerAndMode = false;
};

// True when path names anything at all, a dangling symbolic link included.
bool EntryExists(const std::string& path);

} // namespace quorvex
