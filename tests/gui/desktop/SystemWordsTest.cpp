// The windows speak of this system's things: its settings file, its desktop's trash, and no
// controls for what it does not have.

#include "GuiFixture.h"

#include "gui/adddisk/AddDiskController.h"
#include "gui/adddisk/AddDiskForm.h"
#include "gui/common/BrowseFolderForm.h"
#include "gui/settings/OptionsForm.h"
#include "gui/settings/WizardForm.h"
#include "config/Options.h"
#include "platform/FakeDrives.h"
#include "medium/MediaType.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// The texts a window offers on all of its pages, leaving out the controls it keeps hidden.
QStringList OfferedTexts(const QWidget* widget)
{
    // Gathers the text of each button, label and group box in the widget and below it. A widget
    // that is more than one of these kinds adds more than one entry.
    QStringList texts;
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) texts << group->title();
    // A stacked widget hides every page but its current one, so its children are walked whether
    // hidden or not. Everywhere else a hidden child and its whole subtree are left out.
    const bool pages = qobject_cast<const QStackedWidget*>(widget) != nullptr;
    // Only direct children are taken, and the recursion reaches the deeper levels. A recursive
    // findChildren here would visit every grandchild twice.
    for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (pages || !child->isHidden()) texts << OfferedTexts(child);
    return texts;
}

// Fixture with a removable drive "usb" whose root is a scratch folder holding a Photos subfolder,
// and a new catalog named Shelf.
class SystemWordsTest : public TMainFormTest
{
protected:
    TFakeDrives drives;
    QString medium;

    void SetUp() override
    {
        medium = QString::fromStdString(dir.Path("medium"));
        // Photos is the folder that AddDiskTexts(true) picks in the folder browser.
        QDir().mkpath(medium + "/Photos");
        drives.Add("usb", dtRemovable, mtRemovable).Root = medium;
        drives.Insert("usb", TFakeMedium{});
        // The drive is set up and handed to drivesLine before the base fixture's SetUp runs.
        drivesLine.Use(&drives);
        TMainFormTest::SetUp();
        // Answers the name question that MenuNewClick asks, so the new catalog is called Shelf.
        AnswerNextDialog("Shelf");
        form->MenuNewClick();
    }

    // The add-disk window's texts once the medium, or a folder of it, is picked.
    QStringList AddDiskTexts(bool folder)
    {
        QStringList texts;
        form->AddDisk()->Showing = [&](TAddDiskForm& dialog) {
            // Queued with a zero delay so that it runs inside the add-disk dialog's own event loop
            // once that dialog is up.
            QTimer::singleShot(0, [&] {
                ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
                dialog.ButtonOf("usb")->click();
                dialog.AdvancedBtn->setChecked(true); // the switches show
                if (folder) {
                    // Queued before VirtualRootCheck is clicked. The click opens a modal folder
                    // browser that blocks, and this lambda runs inside that browser's loop to pick
                    // Photos and close it.
                    QTimer::singleShot(0, [&] {
                        auto* browser =
                            qobject_cast<TBrowseFolderForm*>(QApplication::activeModalWidget());
                        ASSERT_TRUE(browser);
                        browser->SetFolder(medium + "/Photos");
                        browser->OKBtn->click();
                    });
                    dialog.VirtualRootCheck->click();
                }
                // Read only after the browser has returned, so the folder case shows the picked
                // path.
                texts = OfferedTexts(&dialog);
                // Cancelled so that no disk is added between cases.
                dialog.CancelBtn->click();
            });
        };
        form->MenuAddDisk->trigger();
        QApplication::processEvents();
        // The texts were filled in during trigger(), because the queued lambda ran inside the
        // dialog's loop before it closed.
        return texts;
    }
};

TEST_F(SystemWordsTest, WindowsNameNothingThisSystemDoesNotHave)
{
    const QString settingsFile = QString::fromStdString(dir.Path("settings.ini"));
    // Gone words are matched without regard to case. Offered is matched with case, and it fails
    // the case when nothing was read, where the Gone checks alone would pass on an empty list.
    struct Case {
        const char* Window;
        std::function<QStringList()> Texts;
        QStringList Gone;
        QString Offered; // shows the window was read at all
    };
    const Case cases[] = {
        {"settings",
         [&] {
             TOptionsForm* options = form->OptionsWindow();
             options->show();
             QApplication::processEvents();
             const QStringList texts = OfferedTexts(options);
             // Closed with reject so nothing in the settings is applied.
             options->reject();
             return texts;
         },
         {"short filename", "Recycle"},
         "Ignore the desktop's trash folders"},
        {"setup wizard",
         [&] {
             TWizardForm wizard(workspace->Core(), *form->OptionsWindow(), false, form.get());
             wizard.show();
             QApplication::processEvents();
             return OfferedTexts(&wizard);
         },
         {"Recycle"},
         "The desktop's trash folders"},
        {"adding the whole medium", [&] { return AddDiskTexts(false); }, {}, "Eject media"},
        {"adding a folder", [&] { return AddDiskTexts(true); }, {"Eject"}, "/Photos/"},
        {"settings that could not be saved",
         [&] {
             // A folder in the file's place: no write can succeed, not even for root.
             QFile::remove(settingsFile);
             // A folder at the settings path makes Save fail. One option is flipped first so the
             // settings have a change to write.
             QDir().mkpath(settingsFile);
             Options().SetCreateBakCheck(!Options().CreateBakCheck());
             // Earlier prompts are dropped, so only the messages from Save are collected.
             prompt.Shown.clear();
             Options().Save();
             // The folder is taken away again so the settings path is free after this case.
             QDir(settingsFile).removeRecursively();
             QStringList texts;
             for (const auto& message : prompt.Shown)
                 texts << message.Text;
             return texts;
         },
         {"registry"},
         settingsFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Window);
        // All the texts are joined into one string, so a single contains call checks every control
        // at once.
        const QString texts = c.Texts().join('\n');
        for (const QString& word : c.Gone)
            EXPECT_FALSE(texts.contains(word, Qt::CaseInsensitive)) << word.toStdString();
        EXPECT_TRUE(texts.contains(c.Offered)) << texts.toStdString();
    }
}

} // namespace
