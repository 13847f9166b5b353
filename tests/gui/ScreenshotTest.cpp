// Pictures of the main window for a person to look at: written only when
// QUORVEX_SCREENSHOTS names a folder.

#include "GuiFixture.h"

#include "gui/common/BrowseFolderForm.h"
#include "gui/items/CategoriesForm.h"
#include "gui/desktop/GuiProgress.h"
#include "gui/settings/OptionsForm.h"
#include "gui/search/SearchForm.h"
#include "gui/search/FoundListModel.h"
#include "gui/settings/WizardForm.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Skipped unless QUORVEX_SCREENSHOTS is set; otherwise it saves the disk list, four list view
// styles, a folder, each menu bar menu, the list's menu on a file and the wait window, all as
// PNGs.
TEST_F(TMainFormTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    QDir().mkpath(folder);
    // Catalog(0) is the showcase catalog, the first file opened, which is why "Photos 2003" is
    // looked up in it.
    form->OpenCatalogFiles({ShowcaseFile(), SampleFile("sample.ctf")}, false);
    TTreeNode* cat = form->Tree().Catalog(0);
    TTreeNode* photos = Find(cat, "Photos 2003");
    form->DBTree->expandAll();
    // Pending events run and a 50 ms wait passes before each grab, so the picture holds the latest
    // paint; each picture is saved as folder/name.png.
    auto shoot = [&](const QString& name) {
        QApplication::processEvents();
        QTest::qWait(50);
        form->grab().save(folder + "/" + name + ".png");
    };
    form->SelectNode(cat);
    shoot("disks");
    form->SelectNode(photos);
    form->ListView->setFocus();
    // Row 2 is made current and selected, so every view style is pictured with a highlighted item.
    form->ListView->selectionModel()->setCurrentIndex(form->ListModel()->index(2, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    // names is indexed by the style number, so its order must match SetViewStyle's styles 0 to 3.
    const char* names[] = {"large-icons", "small-icons", "list", "details"};
    for (int style = 0; style < 4; ++style) {
        form->SetViewStyle(style);
        shoot(names[style]);
    }
    form->SelectNode(Find(photos, "Music"));
    shoot("folder");
    // The menus with their pictures, and the list's menu on a file.
    for (QAction* top : form->menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu) continue;
        // Emitting aboutToShow lets a menu that fills itself on showing get its items, and
        // adjustSize sizes the unshown menu; "&File" would be saved as menu-file.png.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        menu->adjustSize();
        menu->grab().save(folder + "/menu-" + top->text().remove('&').toLower() + ".png");
    }
    form->SetViewStyle(vsDetails);
    // The watch must be set up before the request, because the menu runs its own event loop;
    // closing it in the callback lets the request return.
    TPopupWatch watch([&](QMenu* menu) {
        menu->grab().save(folder + "/menu-list-file.png");
        menu->close();
    });
    // Row 1's centre, in the list view's own coordinates, is the point the context menu request is
    // emitted at instead of a real click.
    const QRect first = form->ListView->visualRect(form->ListModel()->index(1, 0));
    QMetaObject::invokeMethod(form->ListView, "customContextMenuRequested",
                              Q_ARG(QPoint, first.center()));
    TGuiProgress* progress = form->ProgressWindows();
    progress->ShowWait("Saving catalog, please wait...", true, true);
    progress->ShowWaitWindow();
    // A maximum of 10 advanced by 4 pictures the bar at four tenths.
    progress->SetProgressMax(10);
    progress->Advance(4);
    progress->WaitForm()->grab().save(folder + "/wait.png");
    progress->CloseWait();
}

// Pictures the search window empty, with criteria ticked, on every visible page, with results in
// two styles and maximized, then the categories dialog.
TEST_F(TMainFormTest, SearchAndCategoriesScreenshots)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    QDir().mkpath(folder);
    form->OpenCatalogFiles({ShowcaseFile(), SampleFile("sample.ctf")}, false);
    form->MenuSearchClick();
    TSearchForm* search = form->SearchWindow();
    ASSERT_TRUE(search);
    auto shoot = [&](QWidget* w, const QString& name) {
        QApplication::processEvents();
        QTest::qWait(50);
        w->grab().save(folder + "/" + name + ".png");
    };
    shoot(search, "search-empty");
    // All criteria and options are ticked before page 0 is pictured, so their controls show, and
    // pages they enable can join the loop below.
    search->ByNameCheck->setChecked(true);
    search->ByCategoryCheck->setChecked(true);
    search->BySizeCheck->setChecked(true);
    search->ByDateCheck->setChecked(true);
    search->ShowLimitCheck->setChecked(true);
    search->ShowSettingsCheck->setChecked(true);
    search->Pages->setCurrentIndex(0);
    shoot(search, "search-what");
    // Page 0 was already saved as search-what, so numbering starts at 1 and hidden tabs are left
    // out, e.g. search-page2.
    for (int page = 1; page < search->Pages->count(); ++page) {
        if (!search->Pages->isTabVisible(page)) continue;
        search->Pages->setCurrentIndex(page);
        shoot(search, QStringLiteral("search-page%1").arg(page));
    }
    // Only the name criterion stays ticked, so the search lists names holding "a".
    search->ByCategoryCheck->setChecked(false);
    search->BySizeCheck->setChecked(false);
    search->ByDateCheck->setChecked(false);
    search->NameEdit->setText("a");
    search->FindClick();
    // The search finishes only later, so this polls Searching() for up to 5000 ms while handling
    // events, and fails if it is still running.
    ASSERT_TRUE(WaitFor([&] { return !search->Searching(); }));
    search->resize(900, search->height());
    shoot(search, "search-results");
    search->SetViewStyle(0);
    shoot(search, "search-large-icons");
    search->SetViewStyle(3);
    // The maximize action toggles: the second trigger returns the window to its earlier size.
    search->MaximizeAction->trigger();
    shoot(search, "search-maximized");
    search->MaximizeAction->trigger();

    TCategoriesForm categories(form->Tree(), form->Tree().Catalog(0), form.get());
    categories.show();
    // Row 1 is selected so the dialog is pictured with a highlighted entry; the showcase catalog
    // has three categories.
    categories.CategoryListBox->setCurrentRow(1);
    shoot(&categories, "categories");
    categories.Setup().Cancel();
    categories.hide();
}

// Pictures every wizard page in the listed order, then the dialogs opened by the autoload button
// and the temp folder browse button.
TEST_F(TMainFormTest, WizardScreenshots)
{
    const QString folder = ScreenshotFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    auto shoot = [&](QWidget* w, const QString& name) { Shoot(w, folder, name); };
    TWizardForm wizard(workspace->Core(), *form->OptionsWindow(), true, form.get());
    wizard.show();
    const std::pair<int, const char*> pages[] = {
        {wpIntro, "wizard-intro"},
        {wpCatalogsLocation, "wizard-catalogs"},
        {wpCompressedFiles, "wizard-compressed"},
        {wpSkipFiles, "wizard-skip"},
        {wpUserInterface, "wizard-interface"},
        {wpDoubleClick, "wizard-double-click"},
        {wpTempFolder, "wizard-temp-folder"},
        {wpRemoveExtracted, "wizard-remove"},
        {wpDescAssistant, "wizard-descriptions"},
        {wpAutoload, "wizard-autoload"},
        {wpFinished, "wizard-finished"},
    };
    for (auto [page, name] : pages) {
        wizard.ShowWizardPage(page);
        shoot(&wizard, name);
    }
    wizard.ShowWizardPage(wpAutoload);
    // The watch must be set before the click, since the click opens a modal dialog and waits in
    // its loop; WhenModal polls every 10 ms, acts once, and the reject lets click() return.
    WhenModal<TOptionsForm>([&](TOptionsForm* d) {
        shoot(d, "wizard-autoload-settings");
        d->reject();
    });
    wizard.findChild<QPushButton*>("AutoloadBtn")->click();
    wizard.ShowWizardPage(wpTempFolder);
    // As with the autoload dialog, this must be armed before the browse button is clicked, and
    // rejecting the dialog ends the click.
    WhenModal<TBrowseFolderForm>([&](TBrowseFolderForm* b) {
        shoot(b, "wizard-browse-temp");
        b->reject();
    });
    wizard.findChild<QPushButton*>("WizardExtractDirBrowse")->click();
    wizard.hide();
}

} // namespace
