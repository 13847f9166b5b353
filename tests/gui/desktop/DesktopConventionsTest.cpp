// What the program does as a citizen of the desktop: the screen its window comes back on, the
// desktop's recent files, files dropped from a file manager.

#include "GuiFixture.h"

#include "config/RevisionCheck.h"
#include "config/WindowScreen.h"
#include "platform/RecentlyUsed.h"
#include "platform/SettingsStoreQt.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QUrl>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

TEST_F(TMainFormTest, WindowComesBackOnItsScreenOrOnThePrimary)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    const QRect area = primary->availableGeometry();
    // Places the window 40 and 30 pixels inside the primary screen's available area.
    const QRect placed(area.left() + 40, area.top() + 30, 700, 500);
    form->setGeometry(placed);
    NewForm(true);
    // The record is read after NewForm rebuilds the window. It names the primary screen, its
    // geometry and the placed bounds, not maximized.
    std::optional<TWindowScreenRecord> record = LoadWindowScreenRecord(form->Store().Settings());
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, (TWindowScreenRecord{primary->name(), primary->geometry(), placed, false}));
    EXPECT_EQ(form->geometry(), placed);
    EXPECT_EQ(form->screen(), primary);

    // Its screen was unplugged: the primary takes it, inside its area, maximized as it was.
    form.reset();
    workspace.reset();
    {
        TQtSettingsStore store(QString::fromStdString(dir.Path("settings.ini")));
        // gone is a 1280x1024 screen just right of the primary's right edge, which no current
        // screen covers. The bounds lie inside it, at 900 pixels from its left edge and y 800.
        const QRect gone(primary->geometry().right() + 1, 0, 1280, 1024);
        const QRect bounds(gone.left() + 900, 800, 600, 400);
        TMainWindowRecord layout;
        layout.Bounds = {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
        SaveMainWindowRecord(store, layout, {});
        SaveWindowScreenRecord(store, {"Gone-7", gone, bounds, true});
    }
    NewForm(true);
    EXPECT_EQ(form->screen(), primary);
    EXPECT_TRUE(form->isMaximized());
    // The normal geometry is moved into the primary's area, keeping its 600x400 size.
    EXPECT_TRUE(area.contains(form->normalGeometry()))
        << form->normalGeometry().x() << "," << form->normalGeometry().y();
    EXPECT_EQ(form->normalGeometry().size(), QSize(600, 400));
    // Another rebuild writes the record again from the restored window: now on the primary, still
    // maximized, same size.
    NewForm(true);
    record = LoadWindowScreenRecord(form->Store().Settings());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ScreenName, primary->name());
    EXPECT_TRUE(record->Maximized);
    EXPECT_EQ(record->Bounds.size(), QSize(600, 400));
}

// The program itself on a desktop of two screens, measured by its start-up probe.
TEST_F(TMainFormTest, ProgramStartsOnTheScreenItWasClosedOn)
{
    // The offscreen platform reads two screens from this file. Left covers x 0 to 1279, and Right
    // starts at x 1280 at 1600x900.
    const QString config = QString::fromStdString(dir.Path("screens.json"));
    {
        QFile json(config);
        ASSERT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(R"({"screens": [
            {"name": "Left", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96},
            {"name": "Right", "x": 1280, "y": 0, "width": 1600, "height": 900, "logicalDpi": 96}]})");
    }
    const QString home = QString::fromStdString(dir.Path("home"));
    // Writes the layout and screen record into the settings under home, then runs the program in
    // probe mode on the two offscreen screens. The instance name includes this process's pid and
    // the XDG folders point into home. Returns what the program printed.
    auto start = [&](const TWindowScreenRecord& record) {
        {
            TQtSettingsStore store(home + "/config/Talmirex/Quorvex.conf");
            WriteRevisionMarker(store); // no setup wizard
            TMainWindowRecord layout;
            const QRect b = record.Bounds;
            layout.Bounds = {b.x(), b.y(), b.width(), b.height()};
            SaveMainWindowRecord(store, layout, {});
            SaveWindowScreenRecord(store, record);
        }
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        env.insert("QUORVEX_STARTUP_PROBE", "1");
        env.insert("QUORVEX_INSTANCE_NAME",
                   "quorvex-probe-" + QString::number(QCoreApplication::applicationPid()));
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_DATA_HOME", home + "/data");
        program.setProcessEnvironment(env);
        program.start(QUORVEX_APP, {QString::fromStdString(SampleFile("sample.ctf"))});
        // Waits up to 60 seconds for the probe run to exit.
        EXPECT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return QString::fromUtf8(program.readAllStandardOutput());
    };
    QString out = start({"Right", QRect(1280, 0, 1600, 900), QRect(1500, 100, 700, 500), false});
    EXPECT_TRUE(out.startsWith("first paint with the catalogs shown: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("window on screen \"Right\" at 1500,100 700x500"))
        << out.toStdString();
    // The same screen found by its area after a rename, and a screen gone.
    out = start({"HDMI-9", QRect(1280, 0, 1600, 900), QRect(1500, 100, 700, 500), false});
    EXPECT_TRUE(out.contains("window on screen \"Right\" at 1500,100")) << out.toStdString();
    // No current screen lies at negative x, so the window falls to Left and stays maximized as
    // recorded.
    out = start({"DP-4", QRect(-1920, 0, 1920, 1080), QRect(-1900, 700, 700, 500), true});
    EXPECT_TRUE(out.contains("window on screen \"Left\"")) << out.toStdString();
    EXPECT_TRUE(out.contains("maximized")) << out.toStdString();
}

TEST_F(TMainFormTest, OpenedAndSavedCatalogsGoToTheDesktopRecentFiles)
{
    const std::string quiet = SampleFile("quiet.ctf");
    const std::string opened = SampleFile("opened one.ctf");
    auto listed = [](const std::string& path) {
        QFile file(RecentlyUsedFile());
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray href =
            "file://" + QUrl::toPercentEncoding(QByteArray::fromStdString(path), "/!$&'()*+,;=:@");
        return file.readAll().contains("href=\"" + href + "\"");
    };
    form->OpenCatalogFiles({quiet}, false); // the start-up opens stay out of every recent list
    EXPECT_FALSE(listed(quiet));
    form->OpenCatalogFiles({opened}, true);
    EXPECT_TRUE(listed(opened));
    const std::string copy = dir.Path("copy.ctf");
    // The save dialog answers with the copy's path.
    dialogs.SaveAnswers = {copy};
    form->SelectNode(form->Tree().Catalog(1));
    form->MenuSaveAsClick();
    EXPECT_TRUE(listed(copy));
}

TEST_F(TMainFormTest, FilesDroppedFromAFileManager)
{
    // Sends a drag-enter and then a drop at the window's centre, expecting the enter to be
    // accepted.
    auto drop = [this](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = form->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
        QApplication::processEvents(); // the files open once the drop has returned
    };
    const std::string spaced = SampleFile("with space é.ctf");
    const std::string upper = SampleFile("SECOND.CTF");
    // Escaped as a file manager sends it, with a file that is no catalog among them.
    drop(
        {QUrl(QString::fromLatin1(QUrl::fromLocalFile(QString::fromStdString(spaced)).toEncoded())),
         QUrl::fromLocalFile(QString::fromStdString(upper)),
         QUrl::fromLocalFile(QString::fromStdString(dir.Path("notes.txt")))});
    // Both catalogs open, and notes.txt is passed over with no prompt because valid catalogs came
    // with it.
    ASSERT_EQ(form->Tree().Count(), 2);
    EXPECT_EQ(AsCatalog(form->Tree().Catalog(0)->Data)->FileName, spaced);
    EXPECT_EQ(AsCatalog(form->Tree().Catalog(1)->Data)->FileName, upper);
    EXPECT_TRUE(prompt.Shown.empty());

    // A drop holding only a file that is not a catalog shows the "Invalid file" message.
    drop({QUrl::fromLocalFile(QString::fromStdString(dir.Path("notes.txt")))});
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Invalid file");
    EXPECT_EQ(prompt.Shown[0].Text,
              "Sorry, the file you dropped does not seem to be a catalog file.");
    // A file not on this machine is not passed over in silence either.
    drop({QUrl("sftp://server/home/ann/list.txt"), QUrl("https://example.org/a.pdf")});
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[1].Text,
              "Sorry, none of files you just dropped is a valid catalog file.");
    EXPECT_EQ(form->Tree().Count(), 2);
}

} // namespace
