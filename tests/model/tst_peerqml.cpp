// QML binds to the entities' properties and sees their changes.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VGroupMember.h"
#include "VQmlRegistration.h"

// Registers the QML types once, then builds a root object from inline QML and reads its properties
// back through the meta-object system. The values checked are bindings, so each later change made
// from C++ must reach the root through a change signal.
class TestPeerQml : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VQmlRegistration::registerQmlTypes(); }
    void bindsToPeerProperties();
};

void TestPeerQml::bindsToPeerProperties()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"QML(
import QtQml 2.15
import VPeerInfo 1.0
QtObject {
    property VFriendInfo friend: VFriendInfo { nick: "Nick" }
    property VGroupInfo group: VGroupInfo { name: "G" }
    property string shown: friend.name
    property string face: friend.faceImageCache
    property bool isFriend: friend.peerType === VPeerInfo.Friend
    property int members: group.memberCount
    property string groupName: group.showName
    property string firstMember: group.memberCount > 0 ? group.getMembers(0).name : ""
}
)QML",
                      QUrl("inline.qml"));
    // create() returns null when the QML fails to compile, and the next check then prints the
    // component's errors. The caller owns the result; being declared after the engine, root is
    // destroyed before it.
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("shown").toString(), QStringLiteral("Nick"));
    QCOMPARE(root->property("face").toString(), QStringLiteral("qrc:/resources/images/friend.png"));
    QCOMPARE(root->property("isFriend").toBool(), true);
    QCOMPARE(root->property("groupName").toString(), QStringLiteral("G"));

    auto* person = root->property("friend").value<VFriendInfo*>();
    QVERIFY(person);
    person->setAlias("Alias");
    QCOMPARE(root->property("shown").toString(), QStringLiteral("Alias"));

    auto* group = root->property("group").value<VGroupInfo*>();
    QVERIFY(group);
    // The count moves from 0 to 1, which re-evaluates firstMember as well, since that binding
    // reads memberCount before it calls getMembers(0).
    group->addMember(QJsonObject{{"Id", "m1"}, {"MemberType", 0}, {"RemarkName", "Guest"}});
    QCOMPARE(root->property("members").toInt(), 1);
    QCOMPARE(root->property("firstMember").toString(), QStringLiteral("Guest"));
    group->clearMembers();
    QCOMPARE(root->property("members").toInt(), 0);
}

QTEST_MAIN(TestPeerQml)
#include "tst_peerqml.moc"
