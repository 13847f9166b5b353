// Every input a fuzz target once failed on, run again through the target's own entry point
// (under the sanitizers in the sanitizer build). A failure there shows as a crash or a
// sanitizer report naming the input.

#include "FuzzEntries.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace quorvex::fuzz;

namespace
{

const QString Regressions = QStringLiteral(QUORVEX_FIXTURES "/fuzz-regressions/");

TEST(FuzzRegressions, EveryInputRunsThroughItsTarget)
{
    int inputs = 0;
    for (const TFuzzTarget& target : FuzzTargets()) {
        const QDir folder(Regressions + QLatin1String(target.Name));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(std::string(target.Name) + "/" + name.toStdString());
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            target.Entry(
                {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())});
            ++inputs;
        }
    }
    std::printf("%d regression inputs\n", inputs);
}

TEST(FuzzRegressions, EveryTargetTakesEmptyAndShortInputs)
{
    for (const TFuzzTarget& target : FuzzTargets())
        for (const uint8_t fill : {uint8_t(0), uint8_t(0xFF)})
            for (size_t size = 0; size < 4; ++size) {
                SCOPED_TRACE(target.Name);
                const std::vector<uint8_t> bytes(size, fill);
                target.Entry(bytes);
            }
}

TEST(FuzzRegressions, EveryFolderNamesATarget)
{
    for (const QString& folder : QDir(Regressions).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool known = false;
        for (const TFuzzTarget& target : FuzzTargets())
            known |= folder == QLatin1String(target.Name);
        EXPECT_TRUE(known) << folder.toStdString();
    }
}

} // namespace
