#pragma once
// Starting other programs for the user: a file opened with the program the desktop associates
// with its type, a program of the user's choice started on one file, and a folder shown in the
// file manager. Paths travel as one argument each and never through a command shell, so blanks,
// quotes and semicolons in names are harmless.

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvex
{

// How a start ended, in the terms of the messages the user sees.
enum class TShellResult {
    Ok,
    OutOfResources,  // the system could not start another process
    FileNotFound,    // the file (or its folder) is gone
    AccessDenied,    // the file may not be read
    SharingError,    // the file is locked by another program
    NoAssociation,   // no program is set for the file's type
    ProgramNotFound, // the program to start does not exist or cannot run
    Failed,          // any other failure, reported by nobody
};

class IShell
{
public:
    virtual ~IShell() = default;
    // Opens path with the desktop's program for its type, started in workingFolder.
    virtual TShellResult OpenDocument(const QString& path, const QString& workingFolder) = 0;
    // Starts program with argument as its one argument (after any arguments the program
    // setting itself names), in workingFolder.
    virtual TShellResult StartProgram(const QString& program, const QString& argument,
                                      const QString& workingFolder) = 0;
    // Shows folder in the file manager, with selected (an entry of folder) picked where the
    // file manager can do that; selected empty: the folder alone.
    virtual TShellResult ShowInFileManager(const QString& folder, const QString& selected) = 0;
};

// The desktop's handlers as any program can reach them: xdg-open for files and folders,
// xdg-mime for the question whether a file type has a program at all.
class TDesktopShell : public IShell
{
public:
    TShellResult OpenDocument(const QString& path, const QString& workingFolder) override;
    TShellResult StartProgram(const QString& program, const QString& argument,
                              const QString& workingFolder) override;
    TShellResult ShowInFileManager(const QString& folder, const QString& selected) override;

protected:
    // The checks every open makes before anything is started: the file is there and may be
    // read, and some program takes its type.
    TShellResult CheckDocument(const QString& path) const;
    // Hands path (a file or a folder) to the desktop's opener.
    virtual bool OpenWithDesktop(const QString& path, const QString& workingFolder);
    // The program that takes the files of a MIME type by the desktop's rules: empty when none
    // is set, nothing when that cannot be told (no xdg-mime).
    virtual std::optional<QString> DefaultProgramFor(const QString& mimeType) const;
};

// The program setting split into the program and the arguments it names: a setting naming an
// existing file is that file alone (blanks and all); otherwise it is split as a command line
// (quotes group words).
QStringList ProgramCommand(const QString& setting);

} // namespace quorvex
