#pragma once

#include <QObject>
#include <QString>

#include <qrencode.h>

// Paints a text's QR symbol into a square picture file.
class QRCodeImageCreate : public QObject
{
    Q_OBJECT
public:
    QRCodeImageCreate();
    ~QRCodeImageCreate() override;

    // False when nothing is written: an empty path, a size of 0 or less, a text
    // that cannot be encoded, a size smaller than the symbol, or a failed save.
    bool createImage(const QString& text, const QString& filePath, int size);

private:
    QString m_text;
    QRcode* m_symbol = nullptr;
};
