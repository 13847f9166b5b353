/*
 * Turns the outcome of a launch into a message shown through the prompt. Each function makes one
 * Inform call with a title, a text whose lines are split by a carriage return, and an icon.
 * ReportLaunchFailure maps a shell result to its message. It reuses ReportFileNotFound for a
 * missing file and names the file's extension when no program is associated with it.
 */
#include "retrieve/LaunchMessages.h"

#include "platform/Prompt.h"

#include <QFileInfo>

namespace quorvex
{

void ReportFileNotFound(IPrompt& prompt)
{
    // The file message uses the Warning icon, while the otherwise matching folder message below
    // uses Information.
    prompt.Inform(QStringLiteral("File not found"),
                  QStringLiteral("Sorry, selected file does not exist any more on the media.\r"
                                 "Please update data for this media."),
                  TPromptIcon::Warning);
}

void ReportFolderNotFound(IPrompt& prompt)
{
    prompt.Inform(QStringLiteral("Folder not found"),
                  QStringLiteral("Sorry, this folder does not exist any more on the media.\r"
                                 "Please update data for this media."),
                  TPromptIcon::Information);
}

void ReportProgramNotFound(IPrompt& prompt, const QString& program)
{
    // The program string is shown as given, inside parentheses, so an empty setting shows "()".
    prompt.Inform(QStringLiteral("Can't start external program"),
                  QStringLiteral("Specified external program (") + program +
                      QStringLiteral(") can not be found. Please check your settings."),
                  TPromptIcon::Error);
}

void ReportLaunchFailure(IPrompt& prompt, TShellResult result, const QString& fileName)
{
    // Ok, ProgramNotFound and Failed produce no message here, so passing any result is harmless.
    switch (result) {
    case TShellResult::OutOfResources:
        prompt.Inform(QStringLiteral("Out of Memory"),
                      QStringLiteral("There is not enough memory or resources to execute program."),
                      TPromptIcon::Information);
        break;
    case TShellResult::FileNotFound:
        ReportFileNotFound(prompt);
        break;
    case TShellResult::AccessDenied:
        prompt.Inform(QStringLiteral("Access Denied"),
                      QStringLiteral("Access to this file was denied by operating system."),
                      TPromptIcon::Warning);
        break;
    case TShellResult::SharingError:
        prompt.Inform(QStringLiteral("Access Denied"),
                      QStringLiteral("Sharing error occurred on this file.\rPlease close first all "
                                     "programs currently using this file."),
                      TPromptIcon::Warning);
        break;
    case TShellResult::NoAssociation:
        prompt.Inform(QStringLiteral("Can't launch file"),
                      QStringLiteral("No program is associated with this file type (") +
                          QFileInfo(fileName).suffix().toUpper() + QStringLiteral(")."),
                      TPromptIcon::Information);
        break;
    case TShellResult::Ok:
    case TShellResult::ProgramNotFound:
    case TShellResult::Failed:
        break;
    }
}

} // namespace quorvex
