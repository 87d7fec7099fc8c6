#pragma once

#include <QObject>

// Bridge object between the cloud part and the rest of the client.
class VTolvaneAgent : public QObject
{
    Q_OBJECT
public:
    explicit VTolvaneAgent(QObject* parent = nullptr);
};
