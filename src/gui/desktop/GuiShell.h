#pragma once
// The desktop's handlers as the running program reaches them: files and folders opened through
// the toolkit's desktop services, and a folder shown with an entry picked through the file
// manager's bus interface where one answers.

#include "platform/Shell.h"

namespace quorvex
{

class TGuiShell : public TDesktopShell
{
public:
    TShellResult ShowInFileManager(const QString& folder, const QString& selected) override;

protected:
    bool OpenWithDesktop(const QString& path, const QString& workingFolder) override;
};

} // namespace quorvex
