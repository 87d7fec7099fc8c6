#pragma once

#include <QObject>

// One cloud storage of the signed-in user.
class VCloudStorage : public QObject
{
    Q_OBJECT
public:
    explicit VCloudStorage(QObject* parent = nullptr);
};
