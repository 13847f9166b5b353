// The Help menu's About box and tips window, and F1 in the other windows.

#include "gui/help/AboutForm.h"
#include "gui/help/HelpForm.h"
#include "gui/main/MainForm.h"
#include "gui/help/TipsForm.h"
#include "platform/SettingsStoreQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>

namespace quorvex
{

void TMainForm::CreateHelpCommands()
{
    SetCommandHandler(mcTips,
                      [this](const TCurrentItem&, const std::vector<TItemRec*>&) { ShowTips(); });
    qApp->installEventFilter(
        new THelpKey([this](const QString& page) { HelpViewer()->ShowPage(page); }, this));
}

void TMainForm::ShowAbout()
{
    std::vector<std::pair<QString, QString>> folders;
    if (auto* settings = dynamic_cast<TQtSettingsStore*>(&m_store->Settings()))
        folders.emplace_back("Settings", settings->FileName());
    const TOptions& options = m_store->Options();
    folders.emplace_back("Catalogs (default)", options.CatalogPathEdit());
    folders.emplace_back("Extracted files", options.ExtractDir());
    folders.emplace_back("Help pages", THelpForm::HelpFolder());
    folders.emplace_back("Program", QApplication::applicationDirPath());
    TAboutForm about(folders, this);
    about.exec();
}

TTipsForm* TMainForm::TipsWindow() const
{
    return m_tips;
}

void TMainForm::ShowTips()
{
    if (!m_tips) {
        // A different tip each day to begin with.
        const int first = QDate::currentDate().dayOfYear() - 1;
        m_tips = new TTipsForm(first, m_store->Options().TipsCheck(), this);
        m_tips->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_tips->TipsCheck, &QCheckBox::toggled, this, [this](bool on) {
            if (m_store->Options().TipsCheck() != on) m_store->Options().SetTipsCheck(on);
        });
    } else {
        m_tips->ShowTip(m_tips->Current() + 1);
    }
    m_tips->show();
    m_tips->raise();
    m_tips->activateWindow();
}

} // namespace quorvex
