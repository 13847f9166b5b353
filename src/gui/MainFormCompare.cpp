// The main window's two compare commands: "Compare to Media" on the current item and "Compare
// Files to Catalog". The results window's item commands are the main window's own, called with
// the results window's rows.

#include "MainForm.h"

#include "CompareRunner.h"
#include "config/ColumnLayouts.h"

namespace quorvex
{

void TMainForm::CreateCompareCommands()
{
    // The column setup edits this list also while no comparison has a window.
    QStringList headings;
    for (int column = 0; column < CompareColumnCount; ++column)
        headings << CompareColumnTitle(column);
    m_workspace.Columns().SetHeadings(clCompare, headings);

    // Looked up when a comparison starts, so a command whose window registers later is live.
    const auto commands = [this] {
        auto handler = [this](TMainCommand c) { return m_commands[size_t(c)].Handler; };
        TCompareCommands c;
        c.EditDescription = handler(mcEditDescription);
        c.Properties = handler(mcProperties);
        c.SetCategory = handler(mcSetCategory);
        c.AddToUserList = handler(mcAddToUserList);
        c.OpenInFileManager = handler(mcOpenInFileManager);
        c.ViewFile = handler(mcViewFile);
        c.LaunchFile = handler(mcLaunchFile);
        c.CopyTo = handler(mcCopyTo);
        c.ExtractTo = handler(mcExtractTo);
        // c.Report: the report generator with its source, once it exists.
        return c;
    };
    SetCommandHandler(mcCompareToMedia,
                      [this, commands](const TCurrentItem& item, const std::vector<TItemRec*>&) {
                          RunCompareToMedia(m_workspace, *this, item, commands());
                          RefreshStatus();
                      });
    SetCommandHandler(mcCompareFiles,
                      [this, commands](const TCurrentItem&, const std::vector<TItemRec*>&) {
                          RunCompareFiles(m_workspace, *this, commands());
                          RefreshStatus();
                      });
}

} // namespace quorvex
