#pragma once
// What every command runs in: one workspace with the console as its user (messages on
// stderr, nobody to answer them) and Ctrl+C as the scan window's Cancel.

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
    // Ctrl+C cancels the running scan instead of ending the program, until switched off.
    void CatchInterrupts(bool on);

private:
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
