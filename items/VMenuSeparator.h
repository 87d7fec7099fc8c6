#pragma once

#include <QObject>

// Marks a separator line among a VMenu's children.
class VMenuSeparator : public QObject
{
    Q_OBJECT
public:
    explicit VMenuSeparator(QObject* parent = nullptr);
};
