// bench_memory_driver ACCOUNT PASSWORD [SETTLE_MS]: the program's objects built
// as main builds them, the root document loaded, the account signed in
// through the facade, every company's organisation loaded, then SETTLE_MS
// (10 s) of the event loop. bench_memory measures the process from outside at
// each "mark NAME" line this prints, then answers with a command on standard
// input (MemoryMarks.h):
//   use SECONDS   the program is used as a user does: each main tab in turn, a
//                 chat opened, the cloud drive opened, then left open until
//                 SECONDS have passed; mark "use"
//   receive N     waits until N messages more than at the lists have arrived
//                 (the unread count) and the program is done with them
//                 (quiet), then SETTLE_MS; mark "received N"
//   end           signs out and ends
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

#include "BenchRun.h"
#include "MemoryMarks.h"
#include "VCompanyInfo.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VPeerInfo.h"
#include "VStartup.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VWebModules.h"

namespace {

const int kWaitMs = 120000;

QObject* rootDocument(QQmlApplicationEngine* engine)
{
    return engine->rootObjects().isEmpty() ? nullptr : engine->rootObjects().first();
}

QQuickWindow* rootWindow(QQmlApplicationEngine* engine, const char* name)
{
    QObject* root = rootDocument(engine);
    return root ? qobject_cast<QQuickWindow*>(root->property(name).value<QObject*>()) : nullptr;
}

// The first visible item under item (the visual tree: pages a loader made
// are not object children) that has the property, or with the object name.
QQuickItem* findItem(QQuickItem* item, const char* property, const QString& name)
{
    for (QQuickItem* child : item->childItems()) {
        const bool found = property ? child->property(property).isValid()
                                    : child->objectName() == name && child->isVisible();
        if (found)
            return child;
        if (QQuickItem* below = findItem(child, property, name))
            return below;
    }
    return nullptr;
}

// A left click in the middle of the item, as the window gets it.
void click(QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, at, item->window()->mapToGlobal(at.toPoint()), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(item->window(), &event);
    }
}

bool shown(QQmlApplicationEngine* engine, const char* name)
{
    return Bench::waitUntil(
        [engine, name] {
            QQuickWindow* window = rootWindow(engine, name);
            return window && window->isVisible();
        },
        kWaitMs);
}

// Each tab the main window's tab bar shows, in turn, until its page is made
// and drawn; the number of tabs opened, -1 when one did not open.
int openTabs(QQmlApplicationEngine* engine)
{
    QQuickWindow* main = rootWindow(engine, "mMainWindow");
    QQuickItem* content = main ? findItem(main->contentItem(), "pageClasses", QString()) : nullptr;
    QObject* tabs = content ? content->property("tabView").value<QObject*>() : nullptr;
    if (!tabs)
        return -1;
    int opened = 0;
    const int hidden = content->property("hiddenTab").toInt();
    const int count = tabs->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        if (index == hidden)
            continue;
        tabs->setProperty("currentIndex", index);
        QVariant found;
        QMetaObject::invokeMethod(tabs, "getTab", Q_RETURN_ARG(QVariant, found),
                                  Q_ARG(QVariant, index));
        QObject* tab = found.value<QObject*>();
        const bool made = tab && Bench::waitUntil(
                                     [tab] {
                                         QObject* item = tab->property("item").value<QObject*>();
                                         return item && item->property("page").value<QObject*>();
                                     },
                                     kWaitMs);
        if (!made)
            return -1;
        ++opened;
        Bench::runFor(2000);
    }
    return opened;
}

// The chat of the first friend, else of the first group; what was opened,
// empty when none.
QString openChat(QQmlApplicationEngine* engine, VTolVaneService* service)
{
    QString peer;
    int type = VPeerInfo::Friend;
    if (!service->friendList().isEmpty()) {
        peer = service->friendList().first()->id();
    } else if (!service->groupList().isEmpty()) {
        peer = service->groupList().first()->id();
        type = VPeerInfo::Group;
    }
    QVariant result;
    if (peer.isEmpty() ||
        !QMetaObject::invokeMethod(rootDocument(engine), "addChatRoom", Q_RETURN_ARG(QVariant, result),
                                   Q_ARG(QVariant, peer), Q_ARG(QVariant, type)) ||
        !shown(engine, "mChatContentWindow"))
        return QString();
    return (type == VPeerInfo::Friend ? QStringLiteral("friend ") : QStringLiteral("group ")) + peer;
}

// The cloud drive from the main window's head, clicked once it is ready.
bool openCloud(QQmlApplicationEngine* engine)
{
    QQuickItem* tool = nullptr;
    const bool ready = Bench::waitUntil(
        [engine, &tool] {
            QQuickWindow* main = rootWindow(engine, "mMainWindow");
            tool = main ? findItem(main->contentItem(), nullptr, QStringLiteral("tool_cloud")) : nullptr;
            return tool && tool->isEnabled();
        },
        kWaitMs);
    if (!ready)
        return false;
    rootWindow(engine, "mMainWindow")->requestActivate();
    click(tool);
    return shown(engine, "mCloudMainWindow");
}

bool use(QQmlApplicationEngine* engine, VTolVaneService* service, int seconds)
{
    QElapsedTimer timer;
    timer.start();
    const int tabs = openTabs(engine);
    if (tabs < 0) {
        std::fprintf(stderr, "the main tabs did not open\n");
        return false;
    }
    const QString chat = openChat(engine, service);
    if (chat.isEmpty()) {
        std::fprintf(stderr, "no chat opened\n");
        return false;
    }
    Bench::runFor(3000);
    if (!openCloud(engine)) {
        std::fprintf(stderr, "the cloud drive did not open\n");
        return false;
    }
    std::printf("used %d main tabs, the chat of %s, the cloud drive\n", tabs, qPrintable(chat));
    Bench::runFor(int(qMax<qint64>(1000, seconds * 1000 - timer.elapsed())));
    return true;
}

int signedIn(QQmlApplicationEngine* engine, VTolVaneService* service, VTolVaneUser* user,
             int settleMs)
{
    // Every company's organisation, asked as the contacts page asks it.
    Bench::runFor(1000);
    for (VCompanyInfo* company : service->companyList())
        service->getCompanyOrganization(company);
    const bool loaded = Bench::waitUntil(
        [service] {
            for (VCompanyInfo* company : service->companyList()) {
                if (company->organizationLoadState() != 3)
                    return false;
            }
            return true;
        },
        kWaitMs);
    if (!loaded) {
        std::fprintf(stderr, "not every organisation loaded\n");
        return 3;
    }
    std::printf("lists %d friends, %d groups, %d companies, %d blacklisted, %d+%d spaces%s\n",
                int(service->friendList().size()), int(service->groupList().size()),
                int(service->companyList().size()), int(service->blackContactList().size()),
                int(service->spaceList().size()), int(service->attentionSpaceList().size()),
                VWebModules::isLoaded() ? ", web engine loaded" : "");
    Bench::runFor(settleMs);
    const int unreadAtLists = user->unreadMessageCount();
    MemoryMarks::mark("lists");
    for (;;) {
        const QList<QByteArray> command = MemoryMarks::nextCommand().split(' ');
        if (command.first() == "use" && command.size() == 2) {
            if (!use(engine, service, command[1].toInt()))
                return 4;
            MemoryMarks::mark("use");
        } else if (command.first() == "receive" && command.size() == 2) {
            const int count = command[1].toInt();
            if (!Bench::waitUntil([&] { return user->unreadMessageCount() >= unreadAtLists + count; },
                                  600000)) {
                std::fprintf(stderr, "%d of %d messages arrived\n",
                             user->unreadMessageCount() - unreadAtLists, count);
                return 5;
            }
            MemoryMarks::runUntilQuiet();
            Bench::runFor(settleMs);
            MemoryMarks::mark("received " + command[1]);
        } else {
            return 0;
        }
    }
}

int runProgram(QApplication& app, const QString& account, const QString& password, int settleMs)
{
    QQmlApplicationEngine* engine = nullptr;
    if (const int error = VStartup::start(app, &engine))
        return error;
    MemoryMarks::printScreen();
    VTolVaneApp* kobu = VTolVaneApp::instance();
    VTolVaneService* service = kobu->service();
    VTolVaneUser* user = kobu->user();
    // Let the start-up's own requests (service addresses, dialling codes) finish.
    Bench::runFor(1500);
    user->setUserAccount(account);
    user->setUserPassword(password);
    user->setAreaCode(QStringLiteral("86"));
    int result = 0;
    const bool signedInAndShown =
        service->login() == 0 &&
        Bench::waitUntil([service] { return service->appState() == VTolVaneService::AppListsLoaded; },
                         kWaitMs) &&
        shown(engine, "mMainWindow");
    if (!signedInAndShown) {
        std::fprintf(stderr, "the sign-in did not finish\n");
        result = 2;
    } else {
        result = signedIn(engine, service, user, settleMs);
    }
    service->logout(false);
    Bench::runFor(500);
    VStartup::finish();
    return result;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_memory_driver ACCOUNT PASSWORD [SETTLE_MS]\n");
        return 2;
    }
    VStartup::beforeApplication();
    QApplication app(argc, argv);
    VStartup::setupApplication(app);
    return runProgram(app, QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                      argc > 3 ? atoi(argv[3]) : 10000);
}
