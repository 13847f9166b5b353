#pragma once
// What the user is told when a file or a program could not be started.

#include "platform/Shell.h"

#include <QString>

namespace quorvex
{

class IPrompt;

// The message for a file that did not open; none for a result nobody reports.
void ReportLaunchFailure(IPrompt& prompt, TShellResult result, const QString& fileName);
// "Specified external program (...) can not be found."
void ReportProgramNotFound(IPrompt& prompt, const QString& program);
// "Sorry, selected file does not exist any more on the media." and "File not found".
void ReportFileNotFound(IPrompt& prompt);
void ReportFolderNotFound(IPrompt& prompt);

} // namespace quorvex
