/*
 * Answers every request with a blank, transparent pixmap of the requested size, or 32 by 32
 * without a valid one.
 */
#include "VIconProvider.h"

VIconProvider::VIconProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}

QPixmap VIconProvider::requestPixmap(const QString&, QSize* size, const QSize& requestedSize)
{
    const QSize s = requestedSize.isValid() ? requestedSize : QSize(32, 32);
    if (size)
        *size = s;
    QPixmap pixmap(s);
    pixmap.fill(Qt::transparent);
    return pixmap;
}
