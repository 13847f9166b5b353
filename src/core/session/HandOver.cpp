/*
 * Carries a second start's parameters to the running instance. The second start writes them to a
 * new numbered file with WriteHandOverFile and sends HandOverMessage(n) to the socket named by
 * InstanceServerName. The receiver gets n back with ParseHandOverMessage, then reads and deletes
 * the file with TakeHandOverFile. Both sides must use the same temporary folder, or the file names
 * will not match.
 */
#include "session/HandOver.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdlib>

namespace quorvex
{

QString InstanceServerName()
{
    // A name set in QUORVEX_INSTANCE_NAME wins; otherwise the runtime folder's socket is used, and
    // without that folder a name holding the user name, or "user" when USER is unset.
    if (const char* name = std::getenv("QUORVEX_INSTANCE_NAME"); name && *name)
        return QString::fromLocal8Bit(name);
    // The user's runtime folder is the user's alone: no other user's socket can be met there.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && *runtime && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/quorvex-instance");
    const char* user = std::getenv("USER");
    return QStringLiteral("Quorvex WndClass-") +
           QString::fromLocal8Bit(user && *user ? user : "user");
}

std::string HandOverFileName(const std::string& tempFolder, int n)
{
    std::string folder = tempFolder.empty() ? std::string("/tmp") : tempFolder;
    if (folder.back() != '/') folder += '/';
    return folder + "Quorvex_Params" + std::to_string(n) + ".tmp";
}

int WriteHandOverFile(const std::vector<std::string>& params, const std::string& tempFolder,
                      const std::function<int()>& random)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Each of the at most 50 tries takes a number; a number outside 1..9999 from the given
        // generator is skipped but still uses up a try.
        const int n = random ? random() : QRandomGenerator::global()->bounded(1, 10000);
        if (n < 1 || n > 9999) continue;
        QFile file(QString::fromStdString(HandOverFileName(tempFolder, n)));
        // A file of another start that is still waiting is never overwritten.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
        QByteArray text;
        for (const std::string& p : params)
            text += QByteArray::fromStdString(p) + '\n';
        const bool ok = file.write(text) == text.size();
        file.close();
        if (ok) return n;
        // A short write gives up at once instead of trying another number, and the partial file is
        // removed so no reader finds it.
        file.remove();
        return 0;
    }
    return 0;
}

std::vector<std::string> TakeHandOverFile(const std::string& tempFolder, int n)
{
    std::vector<std::string> lines;
    QFile file(QString::fromStdString(HandOverFileName(tempFolder, n)));
    if (!file.open(QIODevice::ReadOnly)) return lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n')) line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        // Lines may end in LF or CRLF; empty lines are dropped, so an empty parameter never
        // reaches the receiver.
        if (!line.isEmpty()) lines.push_back(line.toStdString());
    }
    file.close();
    file.remove();
    return lines;
}

QByteArray HandOverMessage(int n)
{
    return QByteArray::number(n) + '\n';
}

int ParseHandOverMessage(const QByteArray& message)
{
    bool ok = false;
    const int n = message.trimmed().toInt(&ok);
    // 0 passes, as the message of a start without parameters; " 42\n" gives 42, while "abc" or
    // 10000 give -1.
    return ok && n >= 0 && n <= 9999 ? n : -1;
}

} // namespace quorvex
