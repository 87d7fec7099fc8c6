#include "QRCodeImageCreate.h"

#include <QImage>
#include <QPainter>
#include <qrencode.h>

QRCodeImageCreate::QRCodeImageCreate() : QObject(nullptr) {}

QRCodeImageCreate::~QRCodeImageCreate()
{
    if (m_symbol)
        QRcode_free(m_symbol);
}

bool QRCodeImageCreate::createImage(const QString& text, const QString& filePath, int size)
{
    m_text = text;
    if (m_symbol) {
        QRcode_free(m_symbol);
        m_symbol = nullptr;
    }
    const QByteArray bytes = text.toUtf8();
    m_symbol = QRcode_encodeString(bytes.constData(), 1, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (size <= 0 || filePath.isEmpty())
        return false;
    // A picture without the symbol, or too small for one pixel per module,
    // would scan as nothing: report it instead of saving a white square.
    if (!m_symbol || size < m_symbol->width)
        return false;

    // Painted in colour, stored one bit per pixel (QPainter cannot paint on mono).
    QImage image(size, size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, size, size);
    painter.setBrush(Qt::black);
    const int w = qMax(1, m_symbol->width);
    const int cell = size / w;
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < w; ++j) {
            if (m_symbol->data[i * w + j] & 1)
                painter.drawRect(j * cell, i * cell, cell, cell);
        }
    }
    painter.end();
    return image.convertToFormat(QImage::Format_Mono).save(filePath);
}
