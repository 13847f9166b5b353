/*
 * Carries out the file-manager, launch and view commands for the current catalog item. Each
 * command first gets the medium's root through RequestMediumRoot. ReachFile then locates a plain
 * file and its folder on the medium, while an archive member goes through ArchiveOf and
 * UnpackMember into the workspace's temporary extract folder. Open hands the result to the shell
 * and reports any failure through the launch messages. Before launching a program stored inside an
 * archive, LaunchFile may offer to extract the whole archive into a folder the user picks. Work
 * only the windows can do goes through the TRetrieveWindows callbacks, and either callback may be
 * empty.
 */
#include "retrieve/OpenCommands.h"

#include "archive/ArchiveKinds.h"
#include "browser/CommandStates.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "extract/ExtractFiles.h"
#include "extract/OutputPath.h"
#include "platform/NativeNames.h"
#include "platform/Prompt.h"
#include "platform/SafeOutputFile.h"
#include "platform/Shell.h"
#include "retrieve/ItemPlace.h"
#include "retrieve/LaunchMessages.h"
#include "medium/MediumRoot.h"
#include "retrieve/TargetFolder.h"
#include "workspace/Workspace.h"

#include <QFileInfo>

namespace quorvex
{

namespace
{

// This name is shown in the "can not be found" message whenever the desktop's file-manager call
// fails.
const QString DesktopOpener = QStringLiteral("xdg-open");

QString FolderOfPath(const QString& path)
{
    // QFileInfo::path gives the folder part: "/media/a/b.txt" gives "/media/a", and a bare name
    // gives ".".
    return QFileInfo(path).path();
}

// What an extractor wrote for target: the member's own name may be in capitals where the
// catalog keeps it otherwise.
QString Unpacked(const QString& target, const QString& folder)
{
    // An exact match is used as it is; only a target that is missing gets searched for below the
    // folder.
    if (NativeExists(target)) return target;
    QString base = folder;
    // Trailing slashes are dropped, but a lone "/" is kept so that a root folder still prefixes
    // the target.
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    // A target outside the folder cannot be searched for and is returned unchanged.
    if (!target.startsWith(base + u'/')) return target;
    QString relative = target.mid(base.size() + 1);
    // The part below the folder goes to FindBelow with backslash separators: "/tmp/x/DIR/A.TXT"
    // under "/tmp/x" becomes "DIR\A.TXT".
    relative.replace(u'/', u'\\');
    return NameFromNative(FindBelow(NativeString(base), NativeString(relative)));
}

// A file found on its medium, or unpacked from the archive holding it.
struct TReachedFile {
    QString Path;
    QString WorkingFolder;
};

// The archive of a member, with its kind; nothing (after the message when the archive is gone)
// when the member cannot be unpacked.
struct TMemberArchive {
    // A value from ArchiveKindOfName; 0 means the name is of no known archive kind.
    int Kind = 0;
    QString Path;
};

std::optional<TMemberArchive> ArchiveOf(TWorkspace& workspace, const TCurrentItem& item,
                                        const std::string& root)
{
    // The kind is taken from the text of the item's node. An unknown kind, or one with no
    // extractor, ends here without any message.
    const int kind = ArchiveKindOfName(NameFromNative(item.Node->Text));
    if (kind == 0 || !ArchiveKindRow(kind).Extractable) return std::nullopt;
    const TFoundPath archive = LocateOnMedium(root, MediumFolderPath(item));
    // An ambiguous match is reported with the matched path, and nothing is unpacked.
    if (archive.Ambiguous) {
        ReportAmbiguousName(workspace.Prompt(), *archive.Path);
        return std::nullopt;
    }
    if (!archive.Path || !EntryExists(*archive.Path)) {
        ReportFileNotFound(workspace.Prompt());
        return std::nullopt;
    }
    return TMemberArchive{kind, NameFromNative(*archive.Path)};
}

// Unpacks the member into the temporary folder (recorded for removal at exit).
std::optional<TReachedFile> UnpackMember(TWorkspace& workspace, const TCurrentItem& item,
                                         const std::string& root)
{
    const std::optional<TMemberArchive> archive = ArchiveOf(workspace, item, root);
    if (!archive) return std::nullopt;
    // An empty path means the temporary folder could not be made.
    const QString temp = workspace.TemporaryExtractFolder();
    if (temp.isEmpty()) {
        workspace.Prompt().Inform(QStringLiteral("Extract Error"),
                                  QStringLiteral("The temporary folder can not be created."),
                                  TPromptIcon::Error);
        return std::nullopt;
    }
    // The stored name selects the one member to extract. With KeepFolders left unset, the same
    // name is passed with false to ExtractOutputPath to predict where the file was written.
    const std::string stored(item.File->Name());
    if (!ExtractFiles(workspace, {.ArchiveKind = archive->Kind,
                                  .Archive = archive->Path,
                                  .Destination = temp,
                                  .FileSpec = NameFromNative(stored),
                                  .ShowProgress = true,
                                  .Temporary = true}))
        return std::nullopt;
    // Unpacked corrects a letter-case difference when the predicted path is not there. The
    // temporary folder becomes the working folder.
    return TReachedFile{Unpacked(ExtractOutputPath(stored, temp, archive->Path, false), temp),
                        temp};
}

// The plain file on the medium, or the member unpacked.
std::optional<TReachedFile> ReachFile(TWorkspace& workspace, const TCurrentItem& item,
                                      const std::string& root)
{
    // A member is unpacked first; anything else is looked for directly under the root.
    if (IsArchiveMember(item.File)) return UnpackMember(workspace, item, root);
    const std::string folderPath = MediumFolderPath(item);
    // With no file record the item is an archive node, which is located by its folder path alone.
    const TFoundPath found = item.File ? LocateOnMedium(root, folderPath, item.File->Name())
                                       : LocateOnMedium(root, folderPath); // an archive node
    if (found.Ambiguous) {
        ReportAmbiguousName(workspace.Prompt(), *found.Path);
        return std::nullopt;
    }
    const std::optional<std::string>& path = found.Path;
    // The working folder is the file's own folder for a file, or the path ItemPath builds from the
    // node's data for an archive node.
    const std::optional<std::string> folder =
        FindOnMedium(root, item.File ? folderPath : ItemPath(item.Node->Data, false, true));
    // Whether the file or its folder is missing, the user gets the same "File not found" message.
    if (!path || !folder) {
        ReportFileNotFound(workspace.Prompt());
        return std::nullopt;
    }
    return TReachedFile{NameFromNative(*path), NameFromNative(*folder)};
}

bool Open(TWorkspace& workspace, const QString& path, const QString& workingFolder)
{
    // Every result can be passed on, because ReportLaunchFailure stays silent for Ok.
    const TShellResult result = workspace.Shell().OpenDocument(path, workingFolder);
    ReportLaunchFailure(workspace.Prompt(), result, path);
    return result == TShellResult::Ok;
}

// "Extract whole archive and launch": everything unpacked into a folder the user picks (kept
// after exit), then the member opened from there.
bool ExtractWholeAndLaunch(TWorkspace& workspace, const TCurrentItem& item, const std::string& root,
                           const TRetrieveWindows& windows)
{
    const std::optional<TMemberArchive> archive = ArchiveOf(workspace, item, root);
    // Without a folder browser the command ends silently; a missing archive has already been
    // reported by ArchiveOf.
    if (!archive || !windows.ChooseFolder) return false;
    TFolderRequest request;
    request.Caption =
        QStringLiteral("Extract \"") + NameFromNative(item.Node->Text) + QStringLiteral("\" to:");
    request.Checks = {QStringLiteral("Keep folder structure stored in compressed file")};
    // Box 1 starts ticked from the saved option, and its state comes back as bit 0 of CheckBits.
    request.CheckBits = workspace.Options().RestoreDirCheck() ? 1 : 0;
    request.StartFolder = ProposedTargetFolder(workspace.Options());
    const std::optional<TChosenFolder> chosen = windows.ChooseFolder(request);
    if (!chosen) return false;
    // The folder is remembered before extracting, so it is proposed next time even if the
    // extraction fails.
    RememberTargetFolder(workspace.Options(), chosen->Folder);
    const bool keepFolders = chosen->CheckBits & 1;
    // No FileSpec is set here, unlike in UnpackMember, and the keep-folders choice is passed on.
    if (!ExtractFiles(workspace, {.ArchiveKind = archive->Kind,
                                  .Archive = archive->Path,
                                  .Destination = chosen->Folder,
                                  .ShowProgress = true,
                                  .KeepFolders = keepFolders}))
        return false;
    // The same keep-folders flag decides where the member lands, so it also goes to
    // ExtractOutputPath.
    const QString target = ExtractOutputPath(std::string(item.File->Name()), chosen->Folder,
                                             archive->Path, keepFolders);
    return Open(workspace, target, chosen->Folder);
}

// The question before a program is launched from inside an archive: pbYes, pbNo or pbCancel.
int AskAboutProgram(IPrompt& prompt, const QString& kindWord)
{
    // pbYes, pbNo and pbCancel are combined as flags for the buttons; LaunchFile compares the
    // reply with each of them.
    return prompt.Ask(
        QStringLiteral("Launching ") + kindWord + QStringLiteral(" File"),
        QStringLiteral("You have selected to launch a program ") + kindWord +
            QStringLiteral(" file from inside compressed archive file. Such files often can not "
                           "run by themselves, and will need to have other files from the "
                           "package available. It is recommended that you extract entire "
                           "archive file to a temporary folder first.\r\rWould you like to "
                           "extract entire archive file first and then launch the selected "
                           "file?"),
        pbYes | pbNo | pbCancel, TPromptIcon::Question);
}

} // namespace

QString LaunchedProgramKind(const QString& storedName)
{
    // Backslashes become slashes first so that QFileInfo sees only the last name: "GAMES\RUN.EXE"
    // has the suffix "EXE", compared ignoring case.
    if (QFileInfo(QString(storedName).replace(u'\\', u'/'))
            .suffix()
            .compare(QLatin1String("EXE"), Qt::CaseInsensitive) != 0)
        return {};
    // The installer names must match the whole stored name, so "DISK1\SETUP.EXE" counts as
    // "executable".
    for (const char* installer : {"INSTALL.EXE", "SETUP.EXE"})
        if (storedName.compare(QLatin1String(installer), Qt::CaseInsensitive) == 0)
            return QStringLiteral("installation");
    return QStringLiteral("executable");
}

bool OpenInFileManager(TWorkspace& workspace, const TCurrentItem& item)
{
    TItemRec* rec = RecordOf(item);
    // A missing record or a catalog item has no folder to show.
    if (!rec || ItemIs(rec, ikCatalog)) return false;
    // The folder shown, and the entry picked in it.
    std::string folderPath;
    std::string selected;
    // A member or an archive node shows the folder ItemPath builds, with the node's text as the
    // entry to pick. A file shows its medium folder with its own name picked, and a folder shows
    // itself with nothing picked.
    if (IsArchiveMember(rec)) {
        folderPath = ItemPath(item.Node->Data, false, true);
        selected = item.Node->Text;
    } else if (IsArchiveNode(rec)) {
        folderPath = ItemPath(rec, false, true);
        selected = item.Node->Text;
    } else if (item.File) {
        folderPath = MediumFolderPath(item);
        selected = item.File->Name();
    } else {
        folderPath = MediumFolderPath(item);
    }
    const std::optional<std::string> root = RequestMediumRoot(workspace, item.Node);
    if (!root) return false;
    const std::optional<std::string> folder = FindOnMedium(*root, folderPath);
    // The root itself is accepted without the EntryExists check.
    if (!folder || (*folder != *root && !EntryExists(*folder))) {
        ReportFolderNotFound(workspace.Prompt());
        return false;
    }
    const QString shownFolder = NameFromNative(*folder);
    const QString program = workspace.Options().ShellEdit();
    IShell& shell = workspace.Shell();
    // A configured program gets only the folder and takes precedence over the desktop. If it fails
    // to start, its name is reported and the desktop is not tried.
    if (!program.trimmed().isEmpty()) {
        if (shell.StartProgram(program, shownFolder, shownFolder) == TShellResult::Ok) return true;
        ReportProgramNotFound(workspace.Prompt(), program);
        return false;
    }
    QString pick;
    // The entry is looked for inside the folder found on the medium. When it is not there, the
    // folder opens with nothing picked.
    if (!selected.empty())
        if (const auto path = FindOnMedium(*folder, "", selected); path && EntryExists(*path))
            pick = NameFromNative(*path);
    if (shell.ShowInFileManager(shownFolder, pick) == TShellResult::Ok) return true;
    // Any failure of the desktop call is reported as the desktop opener not being found.
    ReportProgramNotFound(workspace.Prompt(), DesktopOpener);
    return false;
}

bool LaunchFile(TWorkspace& workspace, const TCurrentItem& item, const TRetrieveWindows& windows)
{
    TItemRec* rec = RecordOf(item);
    // An archive shown as a folder is a file on the medium: it opens as one.
    if (!item.File && !IsArchiveNode(rec)) return false;
    const bool member = IsArchiveMember(rec);
    // A member whose archive kind has no extractor is refused before the medium is asked for.
    if (member && !ExtractableArchive(item.Node)) return false;
    const std::optional<std::string> root = RequestMediumRoot(workspace, item.Node);
    if (!root) return false;
    // pbNo means only this item is opened; only a program stored in an archive can change the
    // answer.
    int answer = pbNo;
    if (member) {
        const QString kindWord = LaunchedProgramKind(NameFromNative(item.File->Name()));
        if (!kindWord.isEmpty()) answer = AskAboutProgram(workspace.Prompt(), kindWord);
        if (answer == pbCancel) return false;
    }
    // Yes extracts the whole archive. No, or a member that is no program, unpacks just this member
    // into the temporary folder.
    if (answer == pbYes) return ExtractWholeAndLaunch(workspace, item, *root, windows);
    const std::optional<TReachedFile> file = ReachFile(workspace, item, *root);
    return file && Open(workspace, file->Path, file->WorkingFolder);
}

bool ViewFile(TWorkspace& workspace, const TCurrentItem& item, const TRetrieveWindows& windows)
{
    // Only a file record can be viewed, so an archive node that LaunchFile would take is refused
    // here.
    if (!item.File) return false;
    if (IsArchiveMember(item.File) && !ExtractableArchive(item.Node)) return false;
    const std::optional<std::string> root = RequestMediumRoot(workspace, item.Node);
    if (!root) return false;
    const std::optional<TReachedFile> file = ReachFile(workspace, item, *root);
    if (!file) return false;
    const TOptions& options = workspace.Options();
    const QString viewer = options.ViewerEdit();
    // The external viewer is used only when it is switched on and named. The file must exist,
    // because the viewer receives its path as an argument.
    if (options.ExternalViewerCheck() && !viewer.trimmed().isEmpty()) {
        if (!NativeExists(file->Path)) {
            ReportFileNotFound(workspace.Prompt());
            return false;
        }
        // A viewer that does not start leaves the file to the internal one.
        if (workspace.Shell().StartProgram(viewer, file->Path, FolderOfPath(file->Path)) ==
            TShellResult::Ok)
            return true;
    }
    // With no viewer callback set, the command ends false.
    return windows.ShowInViewer && windows.ShowInViewer(file->Path);
}

} // namespace quorvex
