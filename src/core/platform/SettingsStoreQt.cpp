/*
 * Wraps one QSettings object, either the platform's native per-user store or a given INI file. A
 * key path and a value name are joined with "/" into one QSettings key. KeyExists and ValueNames
 * change the object's current group, which is why each beginGroup is paired with an endGroup
 * before returning. The destructor syncs, so writes not yet flushed still reach the store.
 */
#include "platform/SettingsStoreQt.h"

namespace quorvex
{

static QString ValuePath(const QString& key, const QString& name)
{
    // Key "ReportGen" with name "Width" gives "ReportGen/Width"; the root key "" gives "Width".
    return key.isEmpty() ? name : key + QLatin1Char('/') + name;
}

TQtSettingsStore::TQtSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QStringLiteral("Talmirex"), QStringLiteral("Quorvex")))
{
}

TQtSettingsStore::TQtSettingsStore(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

TQtSettingsStore::~TQtSettingsStore()
{
    m_settings->sync();
}

bool TQtSettingsStore::KeyExists(const QString& key) const
{
    m_settings->beginGroup(key);
    // allKeys includes subkeys, so a key holding only a subkey's values still counts as existing.
    const bool exists = !m_settings->allKeys().isEmpty();
    m_settings->endGroup();
    return exists;
}

bool TQtSettingsStore::IsWritable() const
{
    return m_settings->isWritable();
}

void TQtSettingsStore::DeleteKey(const QString& key)
{
    if (key.isEmpty())
        m_settings->clear();
    else
        m_settings->remove(key);
}

QStringList TQtSettingsStore::ValueNames(const QString& key) const
{
    m_settings->beginGroup(key);
    const QStringList names = m_settings->childKeys();
    m_settings->endGroup();
    return names;
}

bool TQtSettingsStore::Flush()
{
    m_settings->sync();
    // A failed write only shows after sync, in the status.
    return m_settings->status() == QSettings::NoError;
}

QVariant TQtSettingsStore::ReadRaw(const QString& key, const QString& name) const
{
    return m_settings->value(ValuePath(key, name));
}

bool TQtSettingsStore::WriteRaw(const QString& key, const QString& name, const QVariant& value)
{
    // setValue reports nothing, so writability is checked beforehand.
    if (!m_settings->isWritable()) return false;
    m_settings->setValue(ValuePath(key, name), value);
    return true;
}

} // namespace quorvex
