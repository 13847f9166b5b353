/*
 * Qt file dialogs for opening catalogs, saving one, and picking a program or a folder. Each is
 * parented to the active window and returns nothing when cancelled.
 */
#include "gui/desktop/GuiFileDialogs.h"

#include "platform/NativeNames.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace quorvex
{

namespace
{
const QString CatalogFilter = QStringLiteral("Catalog Files (*.ctf)");
#ifdef Q_OS_WIN
const QString ProgramFilter = QStringLiteral("Executable Files (*.exe)");
#else
const QString ProgramFilter = QStringLiteral("Executable Files (*)"); // programs carry no extension
#endif
} // namespace

std::vector<std::string> TGuiFileDialogs::OpenCatalogs(const std::string& initialDir)
{
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Open Catalog"),
                       QString::fromStdString(initialDir), CatalogFilter);
    // Several existing files may be chosen, and each comes back with native separators; a cancel
    // gives an empty list.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix("ctf");
    std::vector<std::string> names;
    if (dialog.exec() != QDialog::Accepted) return names;
    for (const QString& f : dialog.selectedFiles())
        names.push_back(QDir::toNativeSeparators(f).toStdString());
    return names;
}

std::optional<std::string> TGuiFileDialogs::SaveCatalog(const TSaveDialogRequest& request)
{
    QString start = QString::fromStdString(request.FileName);
    // A relative file name starts in InitialDir: with the directory /data and the name disk.ctf
    // the dialog opens on /data/disk.ctf. An absolute name ignores InitialDir.
    if (!request.InitialDir.empty() && QFileInfo(start).isRelative())
        start = QDir(QString::fromStdString(request.InitialDir)).filePath(start);
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Title), start,
                       CatalogFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets .ctf.
    dialog.setDefaultSuffix("ctf");
    // Keeps the dialog's own question before overwriting a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // The dialog comes back until the choice can be written: an existing read-only file or a
    // missing folder returns the user to it, and only a cancel leaves without a name.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QFileInfo chosen(dialog.selectedFiles().first());
        if (chosen.exists() && !chosen.isWritable()) continue; // read-only files are refused
        if (!chosen.absoluteDir().exists()) continue;
        // Returns the absolute path as Qt spells it.
        return chosen.absoluteFilePath().toStdString();
    }
}

std::optional<std::string> TGuiFileDialogs::OpenProgram(const TOpenProgramRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Title),
                       QString::fromStdString(request.InitialDir), ProgramFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

std::optional<std::string> TGuiFileDialogs::ChooseFolder(const TFolderDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.Title),
                       QString::fromStdString(request.InitialDir));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The folder name goes through NativeString before it is returned.
    return NativeString(dialog.selectedFiles().first());
}

} // namespace quorvex
