/*
 * Declares a painted item with an SVG source and the picture's natural size.
 */
#pragma once

#include <QQuickPaintedItem>
#include <QSize>
#include <QUrl>

class QSvgRenderer;

// A vector picture drawn stretched into the item.
class VSvgView : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QSize defaultSize READ defaultSize WRITE setDefaultSize NOTIFY defaultSizeChanged)
public:
    explicit VSvgView(QQuickItem* parent = nullptr);

    QUrl source() const { return m_source; }
    QSize defaultSize() const { return m_defaultSize; }
    void paint(QPainter* painter) override;

public slots:
    void setSource(const QUrl& arg);
    // Stores and signals the size; only setSource turns it into the implicit size.
    void setDefaultSize(const QSize& arg);

signals:
    void sourceChanged(QUrl arg);
    void defaultSizeChanged(QSize arg);

private:
    // Child of this item, which deletes it; replaced when the source has no path.
    QSvgRenderer* m_renderer;
    QUrl m_source;
    QSize m_defaultSize{0, 0};
};
