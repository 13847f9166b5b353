/*
 * The tests drive AddToRecentlyUsed, which works on a file and reports Added, Updated or Damaged,
 * and WithRecentlyUsed, which works on text and returns an optional new text plus an optional flag
 * for whether an existing entry was updated. Results are read back with Bookmarks, a small XBEL
 * reader that maps each bookmark's href to its dates, mime type and per-application exec, modified
 * time and count. Now and Stamp are one instant in two forms, so written timestamps can be
 * compared as strings. The cases cover a new list, other programs' text kept byte for byte,
 * updating in place, lists without the expected namespaces, and damaged files left untouched.
 */
#include "platform/RecentlyUsed.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QXmlStreamReader>

#include <map>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// The milliseconds are part of Now so the checks show that written stamps keep them, as ".400Z" in
// Stamp.
const QDateTime Now = QDateTime(QDate(2025, 6, 7), QTime(10, 20, 30, 400), Qt::UTC);
const QString Stamp = "2025-06-07T10:20:30.400Z";

TRecentlyUsedEntry Catalog(const QString& path)
{
    // The exec value is a quoted command with a %u placeholder, and the tests compare it back
    // exactly.
    return {path, "application/x-quorvex-catalog", "quorvex", "'quorvex %u'"};
}

QString Fixture(const char* name)
{
    QFile file(QStringLiteral(QUORVEX_FIXTURES "/xbel/") + name);
    // A missing fixture is a failed expectation and returns an empty string instead of aborting
    // the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

struct TApp {
    QString Exec, Modified;
    int Count = 0;
};
// Applications are keyed by name, so two application elements of the same name in one bookmark
// merge into one.
struct TBookmark {
    QString Added, Modified, Mime;
    std::map<QString, TApp> Apps;
};

// The bookmarks as a reader of the list sees them, by their address.
std::map<QString, TBookmark> Bookmarks(const QString& xbel)
{
    std::map<QString, TBookmark> result;
    // Application elements count only in this namespace, and bookmark elements only with no
    // namespace, so elements of the same local name from other vocabularies are ignored.
    const QString bookmarkNs = "http://www.freedesktop.org/standards/desktop-bookmarks";
    QXmlStreamReader r(xbel);
    TBookmark* current = nullptr;
    while (!r.atEnd()) {
        // Every value read is an attribute of a start element, so text and end elements are
        // skipped.
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == u"bookmark" && r.namespaceUri().isEmpty()) {
            const QString href = r.attributes().value("href").toString();
            // A second bookmark with the same href fails the test, because each file must have one
            // entry.
            EXPECT_EQ(result.count(href), 0u) << "one entry per file: " << href.toStdString();
            // Later mime-type and application elements belong to this bookmark until the next one
            // starts.
            current = &result[href];
            current->Added = r.attributes().value("added").toString();
            current->Modified = r.attributes().value("modified").toString();
        } else if (current && r.name() == u"mime-type") {
            current->Mime = r.attributes().value("type").toString();
        } else if (current && r.name() == u"application" && r.namespaceUri() == bookmarkNs) {
            TApp& app = current->Apps[r.attributes().value("name").toString()];
            app.Exec = r.attributes().value("exec").toString();
            app.Modified = r.attributes().value("modified").toString();
            // A missing or non-numeric count reads as 0.
            app.Count = r.attributes().value("count").toInt();
        }
    }
    // A reader error fails the test and prints the whole text for diagnosis.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString() << "\n" << xbel.toStdString();
    return result;
}

TEST(RecentlyUsed, MissingOrEmptyFileGetsANewListWithTheCatalog)
{
    TTempDir dir;
    // The folders on this path do not exist yet, so the add must create them.
    const QString file = QString::fromStdString(dir.Path("data/sub/recently-used.xbel"));
    EXPECT_EQ(AddToRecentlyUsed(file, Catalog("/data/My Disks/é.ctf"), Now),
              TRecentlyUsedResult::Added);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(
        text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\""));
    const auto marks = Bookmarks(text);
    ASSERT_EQ(marks.size(), 1u);
    const auto& [href, mark] = *marks.begin();
    // The href is a file URL: the space becomes %20 and é becomes its UTF-8 bytes, %C3%A9.
    EXPECT_EQ(href, "file:///data/My%20Disks/%C3%A9.ctf");
    EXPECT_EQ(mark.Added, Stamp);
    EXPECT_EQ(mark.Mime, "application/x-quorvex-catalog");
    ASSERT_EQ(mark.Apps.count("quorvex"), 1u);
    EXPECT_EQ(mark.Apps.at("quorvex").Exec, "'quorvex %u'");
    EXPECT_EQ(mark.Apps.at("quorvex").Modified, Stamp);
    EXPECT_EQ(mark.Apps.at("quorvex").Count, 1);

    // A file of no bytes (or only white space) is a list not yet begun.
    for (const QString& empty : {QString(), QString("\n  \n")})
        EXPECT_EQ(Bookmarks(*WithRecentlyUsed(empty, Catalog("/a.ctf"), Now)).size(), 1u);
}

TEST(RecentlyUsed, OtherProgramsEntriesStayByteForByte)
{
    const QString before = Fixture("others.xbel");
    // Set to true first, so the check below proves the call wrote false for a new entry.
    bool updated = true;
    const auto after = WithRecentlyUsed(before, Catalog("/data/cat.ctf"), Now, &updated);
    ASSERT_TRUE(after);
    EXPECT_FALSE(updated);
    // Everything before the closing tag must survive unchanged, and the closing tag must still end
    // the text, so the new entry goes just before it.
    const qsizetype close = before.lastIndexOf("</xbel>");
    EXPECT_TRUE(after->startsWith(before.left(close)));
    EXPECT_TRUE(after->endsWith(before.mid(close)));
    const auto marks = Bookmarks(*after);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks.at("file:///data/cat.ctf").Apps.at("quorvex").Count, 1);
    // The other program's bookmark keeps its own count after ours is added.
    EXPECT_EQ(marks.at("file:///home/ann/Pictures/holiday.jpg").Apps.at("Image Viewer").Count, 1);
}

TEST(RecentlyUsed, OurEntryIsUpdatedInPlaceNotRepeated)
{
    TTempDir dir;
    const QString file = QString::fromStdString(dir.Path("recently-used.xbel"));
    const QString before = Fixture("ours.xbel");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(before.toUtf8());
    }
    // Found by the file it names however the address is spelt.
    EXPECT_EQ(AddToRecentlyUsed(file, Catalog("/data/catalogs/./My Disks.ctf"), Now),
              TRecentlyUsedResult::Updated);
    // Our entry exists in the fixture, so it is rewritten in place and the file has no second copy
    // of it.
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString after = QString::fromUtf8(in.readAll());
    // The text before our bookmark's line must stay the same; from there to the closing tag it may
    // be rewritten.
    const qsizetype start = before.indexOf("  <bookmark href=\"file:///data/catalogs");
    const qsizetype end = before.lastIndexOf("</xbel>");
    EXPECT_TRUE(after.startsWith(before.left(start)));
    EXPECT_TRUE(after.endsWith(before.mid(end)));

    const auto marks = Bookmarks(after);
    ASSERT_EQ(marks.size(), 2u);
    const TBookmark& ours = marks.at("file:///data/catalogs/My%20Disks.ctf");
    // Added keeps the stamp the entry first had; only the modified times take Now.
    EXPECT_EQ(ours.Added, "2024-02-10T08:00:00.000Z");
    EXPECT_EQ(ours.Modified, Stamp);
    EXPECT_EQ(ours.Mime, "application/x-quorvex-catalog");
    // Our application's count and time change while the other application on the same bookmark
    // keeps its count and exec.
    EXPECT_EQ(ours.Apps.at("quorvex").Count, 4);
    EXPECT_EQ(ours.Apps.at("quorvex").Modified, Stamp);
    EXPECT_EQ(ours.Apps.at("Files").Count, 1);
    EXPECT_EQ(ours.Apps.at("Files").Exec, "'nautilus %u'");
    EXPECT_EQ(marks.at("file:///home/ann/Documents/todo.txt").Apps.at("Text Editor").Count, 2);

    // A file another program put there first gets our application beside its own.
    const auto theirs = WithRecentlyUsed(after, Catalog("/home/ann/Documents/todo.txt"), Now);
    ASSERT_TRUE(theirs);
    const auto apps = Bookmarks(*theirs).at("file:///home/ann/Documents/todo.txt").Apps;
    EXPECT_EQ(apps.at("Text Editor").Count, 2);
    EXPECT_EQ(apps.at("quorvex").Count, 1);
}

TEST(RecentlyUsed, ListWithoutOurNamespacesOrAsOneTag)
{
    // The entry declares what the list does not; opened again it is updated, not repeated.
    for (const QString& list : {QString("<?xml version=\"1.0\"?>\n<xbel version=\"1.0\"/>\n"),
                                QString("<xbel version=\"1.0\"></xbel>")}) {
        // The first call adds the entry; the second call, five seconds later with the same path,
        // must update it, not add a second one.
        auto text = WithRecentlyUsed(list, Catalog("/c.ctf"), Now);
        ASSERT_TRUE(text) << list.toStdString();
        text = WithRecentlyUsed(*text, Catalog("/c.ctf"), Now.addSecs(5));
        ASSERT_TRUE(text);
        const auto marks = Bookmarks(*text);
        ASSERT_EQ(marks.size(), 1u) << text->toStdString();
        // Two calls on the same file give a count of 2.
        EXPECT_EQ(marks.at("file:///c.ctf").Apps.at("quorvex").Count, 2);
        // After two writes the namespace is declared only once, whether on the list or on the
        // entry.
        EXPECT_EQ(text->count("xmlns:bookmark"), 1) << text->toStdString();
    }
}

TEST(RecentlyUsed, DamagedFileIsLeftAlone)
{
    TTempDir dir;
    const QString file = QString::fromStdString(dir.Path("recently-used.xbel"));
    // A lone 0xE9 byte followed by ASCII is not valid UTF-8, so otherwise well-formed XML becomes
    // unreadable text.
    const QByteArray invalidUtf8 = Fixture("others.xbel")
                                       .toUtf8()
                                       .replace("Holiday", "Holi\xE9"
                                                           "day");
    // The cases are a damaged fixture, a document whose root is not xbel, invalid UTF-8, and two
    // root elements.
    for (const QByteArray& bytes :
         {Fixture("damaged.xbel").toUtf8(), QByteArray("<html><body/></html>"), invalidUtf8,
          QByteArray("<xbel version=\"1.0\"></xbel><xbel/>")}) {
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        EXPECT_EQ(AddToRecentlyUsed(file, Catalog("/data/cat.ctf"), Now),
                  TRecentlyUsedResult::Damaged);
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // A damaged file must keep its exact bytes, not a cleaned or re-encoded copy.
        EXPECT_EQ(in.readAll(), bytes);
    }
}

} // namespace
