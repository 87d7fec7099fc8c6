#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

// The data dictionary of the service: group title -> code -> name, loaded at
// every sign-in and published to the scripts as "KOBU.dictinary".
class VDictionary : public QObject
{
    Q_OBJECT
public:
    explicit VDictionary(QObject* parent = nullptr);

public slots:
    // {"Rows":[{"value":code,"text":name},...]} by code; empty text for an unknown group.
    QString getGroup(QString groupTitle);
    // Empty when the group or the code is missing.
    QString getGroupName(QString groupTitle, int value);
    // The smallest code with exactly that name; 0 when there is none.
    int getGroupValue(QString groupTitle, QString name);
    // value when the group lists it, else the group's smallest code; 0 without the group.
    int getValidValue(QString groupTitle, int value);
    // Replaces the whole content from the "Data" of a dictionary reply.
    void fill(QJsonObject data);

private:
    QMap<QString, QMap<int, QString>> m_groups;
};
