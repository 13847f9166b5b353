#pragma once
// What every command runs in: one workspace with the console as its user (messages on
// stderr, nobody to answer them), a save dialog that answers with a name given on the
// command line, and Ctrl+C as the scan window's Cancel.

#include "platform/FileDialogs.h"
#include "platform/Interrupt.h"
#include "platform/Progress.h"
#include "workspace/Workspace.h"

#include <memory>
#include <string>

namespace quorvex
{
class TCatalogTree;
class TTreeNode;
} // namespace quorvex

namespace quorvex::cli
{

// The save dialog: every request is answered with the name the command was given.
class TAnswerSave : public IFileDialogs
{
public:
    std::vector<std::string> OpenCatalogs(const std::string&) override { return {}; }
    std::optional<std::string> SaveCatalog(const TSaveDialogRequest&) override { return File; }
    std::string File; // empty: cancelled
};

// Status texts stay quiet; a Ctrl+C (once InterruptsCancel is on) becomes the scan window's
// confirmed Cancel at the next look at pending events.
class TInterruptibleProgress : public TConsoleProgress
{
public:
    void ProcessEvents() override;
};

class TCli
{
public:
    TCli();
    TWorkspace& Workspace() { return m_workspace; }
    TCatalogTree& Tree() { return m_workspace.Tree(); }
    // The name the save dialogs answer with from now on.
    void AnswerSavesWith(std::string file) { m_dialogs.File = std::move(file); }
    // Ctrl+C cancels the running scan instead of ending the program, until switched off.
    void CatchInterrupts(bool on);

private:
    TAnswerSave m_dialogs;
    TInterruptibleProgress m_progress;
    TWorkspace m_workspace;
    std::unique_ptr<TInterruptHandler> m_interrupts;
};

// Opens the catalog, printing the error the way the program words it; null on failure.
TTreeNode* OpenOrReport(TCli& cli, const char* file);

// The name a catalog made for file gets: the file's name without folder and extension, as
// the bytes it has.
std::string CatalogNameOf(const std::string& file);

// A Currency value as whole bytes.
std::string Bytes(int64_t currency);

} // namespace quorvex::cli
