// The main window's two compare commands: "Compare to Media" on the current item and "Compare
// Files to Catalog". The results window's item commands are those of the main window, called
// with the results window's rows; their windows open over the results window.

#include "gui/main/MainForm.h"

#include "gui/common/DialogOwner.h"
#include "gui/compare/CompareRunner.h"
#include "gui/items/ItemDialogs.h"
#include "gui/retrieve/RetrieveCommands.h"
#include "config/ColumnLayouts.h"

#include <QApplication>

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
        // Over the window that asks, which is modal: the results window.
        const auto over = [this] { return DialogOwner(this); };
        c.EditDescription = [this, over](const TCurrentItem& item, const std::vector<TItemRec*>&) {
            EditDescription(m_workspace, *this, item.Node, item.File, over());
        };
        c.Properties = [this, over](const TCurrentItem& item, const std::vector<TItemRec*>&) {
            ShowItemProperties(m_workspace, *this, item.Node, item.File, over());
        };
        c.SetCategory = handler(mcSetCategory);
        c.AddToUserList = handler(mcAddToUserList);
        const auto retrieve = [this, over](TMainCommand command) -> TCommandHandler {
            return [this, over, command](const TCurrentItem& item,
                                         const std::vector<TItemRec*>& selection) {
                TRetrieveCommands windows(m_workspace, *this, over());
                if (const TCommandHandler run = windows.CommandHandler(command))
                    run(item, selection);
            };
        };
        c.OpenInFileManager = retrieve(mcOpenInFileManager);
        c.ViewFile = retrieve(mcViewFile);
        c.LaunchFile = retrieve(mcLaunchFile);
        c.CopyTo = retrieve(mcCopyTo);
        c.ExtractTo = retrieve(mcExtractTo);
        c.Report = [this](const QString&, const std::vector<TItemRec*>&) { ShowCompareReport(); };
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
