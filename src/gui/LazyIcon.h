#pragma once
// An icon made the first time something asks it for a picture or a size. The program's
// command pictures are painted, at several sizes each; most of them sit in menus that are not
// open at start, so painting them all up front only delays the window.

#include <QIcon>
#include <QIconEngine>
#include <QPainter>

#include <functional>

namespace quorvex
{

class TLazyIconEngine : public QIconEngine
{
public:
    explicit TLazyIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override
    {
        Icon().addFile(fileName, size, mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("quorvex-lazy"); }
    QIconEngine* clone() const override { return new TLazyIconEngine(*this); }

private:
    QIcon& Icon()
    {
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

inline QIcon LazyIcon(std::function<QIcon()> make)
{
    return QIcon(new TLazyIconEngine(std::move(make)));
}

} // namespace quorvex
