/*
 * Loads an SVG file into a renderer and paints it over the item's whole rectangle. Loading a
 * source also offers the picture's own size as the item's implicit size.
 */
#include "VSvgView.h"

#include <QPainter>
#include <QSvgRenderer>

#include "VItemPath.h"

VSvgView::VSvgView(QQuickItem* parent)
    : QQuickPaintedItem(parent), m_renderer(new QSvgRenderer(this))
{
}

void VSvgView::setSource(const QUrl& arg)
{
    if (arg == m_source)
        return;
    m_source = arg;
    const QString path = vItemPath(arg);
    if (path.isEmpty()) {
        m_renderer->deleteLater();
        // A fresh renderer has no picture loaded, so paint draws nothing with it.
        m_renderer = new QSvgRenderer(this);
        return;
    }
    m_renderer->load(path);
    setDefaultSize(m_renderer->defaultSize());
    setImplicitWidth(m_defaultSize.width());
    setImplicitHeight(m_defaultSize.height());
    update();
    emit sourceChanged(arg);
}

void VSvgView::setDefaultSize(const QSize& arg)
{
    if (arg == m_defaultSize)
        return;
    m_defaultSize = arg;
    emit defaultSizeChanged(arg);
}

void VSvgView::paint(QPainter* painter)
{
    m_renderer->render(painter, boundingRect());
}
