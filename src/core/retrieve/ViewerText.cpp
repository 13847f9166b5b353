/*
 * Loads a file for the internal viewer and decides whether it is shown as formatted rich text or
 * as plain text. Plain bytes are decoded and their line ends made uniform.
 */
#include "retrieve/ViewerText.h"

#include "browser/DisplayText.h"
#include "platform/NativeNames.h"

#include <QFile>
#include <QFileInfo>

namespace quorvex
{

QString ViewerText(std::string_view bytes)
{
    // The byte order mark is removed before decoding, so it never reaches the shown text.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    QString text = DisplayText(bytes);
    text.replace(QChar(0), QChar(u' '));
    // DOS and old Mac line ends alike.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    return text;
}

TViewerLoad LoadViewerContent(const QString& path, TViewerContent& content)
{
    // The content is reset first, so every result other than Loaded leaves it empty.
    content = TViewerContent();
    if (!NativeExists(path)) return TViewerLoad::Missing;
    QFile file;
    if (!OpenNative(file, path, QIODevice::ReadOnly)) return TViewerLoad::Unreadable;
    // The size is checked before anything is read, so an oversized file is never loaded.
    if (file.size() > MaxViewedBytes) return TViewerLoad::TooLarge;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return TViewerLoad::Unreadable;
    const std::string_view view(bytes.constData(), size_t(bytes.size()));
    // Both the extension and the "{\rtf" signature must match; an .rtf file without the signature
    // is shown as plain text.
    content.Rich =
        QFileInfo(path).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0 &&
        view.substr(0, 5) == "{\\rtf";
    if (content.Rich)
        content.Document = ReadRtf(view);
    else
        content.Text = ViewerText(view);
    return TViewerLoad::Loaded;
}

} // namespace quorvex
