/*
 * Sets up the command-line workspace and its helpers. The interrupt handler only sets a flag, and
 * TInterruptibleProgress turns that flag into the scan's Cancel the next time ProcessEvents runs;
 * TCli switches this on and off around a command's work.
 */
#include "CliSupport.h"

#include "catalog/CatalogErrors.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <csignal>
#include <cstdio>

namespace quorvex::cli
{

namespace
{

// The handler does nothing but set it; ProcessEvents reads it.
volatile std::sig_atomic_t s_interrupted = 0;

void OnInterrupt(int)
{
    s_interrupted = 1;
}

} // namespace

void TInterruptibleProgress::ProcessEvents()
{
    if (s_interrupted) PressScanCancel();
}

TCli::TCli() : m_workspace({.Progress = &m_progress})
{
    // A damaged file list is reported on stderr and the command goes on with what was read.
    m_workspace.Catalogs().ReaderEvents.FileListDamaged = [](TTreeNode* owner) {
        std::fprintf(stderr, "%s\n",
                     DamagedListMessage(ItemPath(owner->Data, true, false)).c_str());
    };
}

void TCli::CatchInterrupts(bool on)
{
    // Cleared either way, so a Ctrl+C from an earlier command does not cancel the next scan.
    s_interrupted = 0;
    // The handler is installed once; switching on again keeps the one already there.
    if (on && !m_interrupts) m_interrupts = std::make_unique<TInterruptHandler>(OnInterrupt);
    if (!on) m_interrupts.reset();
}

TTreeNode* OpenOrReport(TCli& cli, const char* file)
{
    try {
        return ReadCatalogFile(cli.Tree(), file);
    } catch (const EInvalidCatalog& e) {
        std::fprintf(stderr, "%s: %s\n", file, e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Can't load catalog file %s: %s\n", file, e.what());
    }
    return nullptr;
}

// "/a/b/My.list.qvx" gives "My.list"; a name without a dot stays whole, and ".hidden" gives an
// empty name.
std::string CatalogNameOf(const std::string& file)
{
    const size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::string Bytes(int64_t currency)
{
    // Integer division: any fraction of a byte is dropped.
    return std::to_string(currency / CurrencyScale);
}

} // namespace quorvex::cli
