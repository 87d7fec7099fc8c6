#pragma once

#include <QObject>

// The data dictionary of the service.
class VDictionary : public QObject
{
    Q_OBJECT
public:
    explicit VDictionary(QObject* parent = nullptr);
};
