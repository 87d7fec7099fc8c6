#pragma once

#include <QQuickImageProvider>

// Image provider "iconProvider": file-type icons for QML image URLs.
class VIconProvider : public QQuickImageProvider
{
public:
    VIconProvider();
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
};
