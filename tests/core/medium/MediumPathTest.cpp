// Where a catalogued path lies below a medium's root, its letter case as the medium has it.

#include "TempDir.h"

#include "platform/NativeNames.h"
#include "medium/MediumPath.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

TEST(MediumPath, NamesMatchedExactlyElseIgnoringCase)
{
    TTempDir dir;
    const QString root = QString::fromStdString(dir.Path("medium"));
    QDir().mkpath(root + "/DOCS/Sub");
    QDir().mkpath(root + "/Readme.txt"); // exactly this name first
    QDir().mkpath(root + "/README.TXT");
    WriteFileBytes((root + "/DOCS/Sub/FILE_ID.DIZ").toStdString(), "x");
    const struct {
        const char* Catalogued;
        QString Found;
    } cases[] = {
        {"\\Docs\\Sub\\File_id.diz", root + "/DOCS/Sub/FILE_ID.DIZ"},
        {"\\DOCS\\SUB", root + "/DOCS/Sub"},
        {"\\Readme.txt", root + "/Readme.txt"},
        {"\\README.TXT", root + "/README.TXT"},
        {"\\Docs\\Gone.txt", root + "/DOCS/Gone.txt"},
        {"\\", root},
        // A damaged catalog cannot lead out of the medium, nor an item named ".." to its
        // folder's parent: the path is refused.
        {"\\..\\..\\etc\\passwd", ""},
        {"\\DOCS\\..", ""},
        {"\\DOCS\\.", ""},
        {"\\x/../../etc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathBelow(root + "/", c.Catalogued), c.Found) << c.Catalogued;
}
