/*
 * Opens documents, programs and folders through the desktop's xdg tools. Before a document is
 * opened, the code checks that it can be read and that some program is registered for its MIME
 * type or one of that type's ancestors. Queries run xdg-mime and wait under a time limit; launches
 * are detached, so nothing waits on the started program.
 */
#include "platform/Shell.h"

#include "platform/NativeNames.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex
{

namespace
{

constexpr int QueryTimeoutMs = 3000;

} // namespace

QStringList ProgramCommand(const QString& setting)
{
    const QString program = setting.trimmed();
    if (program.isEmpty()) return {};
    // A setting naming an existing file is taken whole, so a path containing spaces is not split
    // into arguments.
    if (QFileInfo(program).isFile()) return {program};
    return QProcess::splitCommand(program);
}

TShellResult TDesktopShell::CheckDocument(const QString& path) const
{
    const std::string native = NativeString(path);
    struct stat st {
    };
    // A stat refused for lack of access is told apart from a missing file.
    if (::stat(native.c_str(), &st) != 0)
        return errno == EACCES ? TShellResult::AccessDenied : TShellResult::FileNotFound;
    if (::access(native.c_str(), R_OK) != 0) return TShellResult::AccessDenied;
    if (S_ISDIR(st.st_mode)) return TShellResult::Ok;

    const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(path);
    QStringList names{type.name()};
    names += type.allAncestors();
    for (const QString& name : names) {
        const std::optional<QString> program = DefaultProgramFor(name);
        // A query that could not be answered counts as having a program, so the document still
        // goes to the opener; NoAssociation comes only when the type and every ancestor answered
        // with no program.
        if (!program || !program->isEmpty()) return TShellResult::Ok;
    }
    return TShellResult::NoAssociation;
}

std::optional<QString> TDesktopShell::DefaultProgramFor(const QString& mimeType) const
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(QueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit) {
        // A query that timed out or crashed is killed and waited for again so the process is not
        // left behind.
        query.kill();
        query.waitForFinished(QueryTimeoutMs);
        return std::nullopt;
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

bool TDesktopShell::OpenWithDesktop(const QString& path, const QString& workingFolder)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"), {path}, workingFolder);
}

TShellResult TDesktopShell::OpenDocument(const QString& path, const QString& workingFolder)
{
    const TShellResult checked = CheckDocument(path);
    if (checked != TShellResult::Ok) return checked;
    // Without an opener nothing can take the file: as good as no program for its type.
    return OpenWithDesktop(path, workingFolder) ? TShellResult::Ok : TShellResult::NoAssociation;
}

TShellResult TDesktopShell::StartProgram(const QString& program, const QString& argument,
                                         const QString& workingFolder)
{
    QStringList command = ProgramCommand(program);
    if (command.isEmpty()) return TShellResult::ProgramNotFound;
    const QString executable = command.takeFirst();
    // The argument is appended as one item and never split.
    command.append(argument);
    return QProcess::startDetached(executable, command, workingFolder)
               ? TShellResult::Ok
               : TShellResult::ProgramNotFound;
}

TShellResult TDesktopShell::ShowInFileManager(const QString& folder, const QString&)
{
    // The file manager is reached by opening the folder itself; the second argument is not used.
    return OpenWithDesktop(folder, folder) ? TShellResult::Ok : TShellResult::ProgramNotFound;
}

} // namespace quorvex
