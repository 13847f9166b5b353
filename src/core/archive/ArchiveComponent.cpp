/*
 * Keeps the archive file name and the state detected from its content, and passes numbered errors
 * to OnError. Setting a name runs detection, which rebuilds the whole state from the detection
 * result and keeps only the name.
 */
#include "ArchiveComponent.h"

#include "base/ArchiveErrors.h"
#include "TypeDetection.h"

#include <QDir>
#include "platform/NativeNames.h"

#include <QFileInfo>

namespace quorvex
{

void TArchiveComponent::SetArchiveFile(const QString& fileName)
{
    // Start offset and member count are reset before any branch, so even an empty name with no
    // stored file leaves them at 1 and 0.
    m_state.StartOffset = 1;
    m_state.MemberCount = 0;
    if (fileName.isEmpty()) {
        if (!m_state.ArchiveFile.isEmpty()) Detect();
        return;
    }
    // "/" and "\" both separate folders; the stored name uses the platform's separator.
    QString name = fileName;
    // Backslashes become slashes first, so toNativeSeparators turns both kinds into the platform's
    // separator; e.g. "a\b/c.zip" becomes "a/b/c.zip" on Linux.
    name.replace(u'\\', u'/');
    name = QDir::toNativeSeparators(name);
    if (NativeIsFile(QDir::fromNativeSeparators(name))) {
        m_state.ArchiveFile = name;
        Detect();
    } else {
        m_state = TArchiveState{};
        m_state.ArchiveFile.clear();
    }
}

void TArchiveComponent::SetArcType(TArcType)
{
    if (!m_state.ArchiveFile.isEmpty()) Detect();
}

void TArchiveComponent::Detect()
{
    const TDetection d =
        DetectArchiveType(QDir::fromNativeSeparators(m_state.ArchiveFile), m_zipCmntBufSize);
    const QString name = m_state.ArchiveFile;
    // The state starts from defaults, so the counts and totals of an earlier listing are dropped.
    m_state = TArchiveState{};
    m_state.ArchiveFile = name;
    m_state.VolumeFileName = name;
    m_state.ArcType = d.Type;
    m_state.StartOffset = d.StartOffset;
    m_state.EmbeddedBase = d.EmbeddedBase;
    m_state.ArchiveSize = d.ArchiveSize;
    m_state.ArchiveDate = d.ArchiveDate;
    m_state.ArchiveAttr = d.ArchiveAttr;
}

void TArchiveComponent::ReportError(int code, const QString& fileName, const QString& volumeId)
{
    if (OnError) OnError(*this, fileName, volumeId, code);
}

void TArchiveComponent::RaiseError(int code, const QString& fileName, const QString& volumeId)
{
    ReportError(code, fileName, volumeId);
    throw E_RAISE(code);
}

} // namespace quorvex
