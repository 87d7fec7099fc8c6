/*
 * Declares a VGroupInfo whose owner is expected to be a VProjectInfo, with four extra values
 * exposed to QML and casts from the base types to the project types.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include "VGroupInfo.h"

class VProjectInfo;
class VProjectMember;

// A group of a project's people; its owner is the project.
class VProjectGroup : public VGroupInfo
{
    Q_OBJECT
    Q_PROPERTY(QString innerCode READ innerCode WRITE setInnerCode NOTIFY innerCodeChanged)
    Q_PROPERTY(QString briefName READ briefName WRITE setBriefName NOTIFY briefNameChanged)
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
public:
    explicit VProjectGroup(QObject* parent = nullptr, VGroupInfo* owner = nullptr);

    void fillInfo(QJsonObject json) override;

    QString innerCode() const;
    QString briefName() const;
    int state() const;
    int itemIndex() const;

public slots:
    // Overrides the base factory so that new members are VProjectMember objects.
    VGroupMember* createMember() override;

    void setInnerCode(QString innerCode);
    void setBriefName(QString briefName);
    void setState(int state);
    void setItemIndex(int itemIndex);
    // This and getProject return null when the object is missing or of another class, so test the
    // result.
    VProjectMember* getProjectMember(VGroupMember* member);
    VProjectInfo* getProject();
    // Works without a project too: it then returns createPersonId().
    QString getManagerUserId();

signals:
    void innerCodeChanged(QString innerCode);
    void briefNameChanged(QString briefName);
    void stateChanged(int state);
    void itemIndexChanged(int itemIndex);

private:
    QString m_innerCode;
    QString m_briefName;
    int m_state = 0;
    int m_itemIndex = 0;
};
