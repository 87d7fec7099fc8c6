#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The data dictionary of the service: group title -> value -> name.
class VDictionary : public QObject
{
    Q_OBJECT
public:
    explicit VDictionary(QObject* parent = nullptr);

    // Replaces one group (the dictionary flow fills the groups at sign-in).
    void setGroup(const QString& groupTitle, const QMap<int, QString>& items);

public slots:
    // The group's entries, value (as text) -> name; empty for an unknown group.
    QVariantMap getGroup(QString groupTitle);
    // value when the group lists it, else the lowest listed value; 0 without the group.
    int getValidValue(QString groupTitle, int value);

private:
    QHash<QString, QMap<int, QString>> m_groups;
};
