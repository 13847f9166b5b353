#pragma once
// The user and the machine as core code meets them. The program hands in its windows and
// devices, the command line its console, a test its scripted fakes; a member left null is
// filled by the workspace with a quiet default of its own.

namespace quorvex
{

class IPrompt;
class IProgress;
class IDrives;
class IFileDialogs;
class IMounter;
class IMediumPrompt;
class IShell;

struct TServices {
    IPrompt* Prompt = nullptr;             // default: messages on stderr, nobody answers
    IProgress* Progress = nullptr;         // default: recorded, never shown
    IDrives* Drives = nullptr;             // default: the machine's own
    IFileDialogs* FileDialogs = nullptr;   // default: every dialog cancelled
    IMounter* Mounter = nullptr;           // default: nothing is mounted
    IMediumPrompt* MediumPrompt = nullptr; // default: "Insert Media" through the prompt
    IShell* Shell = nullptr;               // default: the desktop's handlers (xdg-open)
};

} // namespace quorvex
