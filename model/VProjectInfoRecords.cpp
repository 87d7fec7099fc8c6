// A project's memos and site lives: counts, lists, paging and the record
// signals, on one set of templates for both kinds.
#include "VProjectInfo.h"

#include <QDebug>
#include <QJsonArray>
#include <QSet>
#include <functional>

#include "VEntityList.h"
#include "VLiveInfo.h"
#include "VMemoInfo.h"
#include "VProjectRecordUtils.h"
#include "VUtils.h"

int VProjectInfo::memoCount() const
{
    return m_memos.count();
}
int VProjectInfo::liveCount() const
{
    return m_lives.count();
}

int VProjectInfo::projectFileCount() const
{
    int sum = 0;
    for (VMemoInfo* memo : m_memos)
        sum += memo->fileCount();
    return sum;
}

int VProjectInfo::projectSignCount() const
{
    int sum = 0;
    for (VMemoInfo* memo : m_memos)
        sum += memo->signCount();
    return sum;
}

int VProjectInfo::projectPostCount() const
{
    int sum = 0;
    for (VMemoInfo* memo : m_memos)
        sum += memo->postCount();
    return sum;
}

int VProjectInfo::projectPostThumbCount() const
{
    int sum = 0;
    for (VMemoInfo* memo : m_memos)
        sum += memo->thumbCount();
    return sum;
}

template <typename T>
struct VProjectInfo::RecordHooks
{
    std::function<void(int)> count;
    std::function<void(int, T*)> increase;
    std::function<void(int)> reduce;
    std::function<void(int, int)> move;
    std::function<void()> clear;
    std::function<void(int)> loaded;
    std::function<void()> setLoaded;
    std::function<void()> loadMore;
    const char* where;
    const char* loadMoreText;
    const char* listName;
};

VProjectInfo::RecordHooks<VMemoInfo> VProjectInfo::memoHooks()
{
    RecordHooks<VMemoInfo> h;
    h.count = [this](int n) { emit memoCountChanged(n); };
    h.increase = [this](int i, VMemoInfo* m) { emit memoIncrease(i, m); };
    h.reduce = [this](int i) { emit memoReduce(i); };
    h.move = [this](int a, int b) { emit memoMove(a, b); };
    h.clear = [this]() { emit memoClear(); };
    h.loaded = [this](int n) { emit memoLoaded(n); };
    h.setLoaded = [this]() { setMemoLoadState(3); };
    h.loadMore = [this]() { emit loadMoreMemo(); };
    h.where = "VProjectInfo::getNextMemoInfo";
    h.loadMoreText = "在倒数第二条备忘记录时，加载更多的备忘录";
    h.listName = "mMemoInfoList.size()";
    return h;
}

VProjectInfo::RecordHooks<VLiveInfo> VProjectInfo::liveHooks()
{
    RecordHooks<VLiveInfo> h;
    h.count = [this](int n) { emit liveCountChanged(n); };
    h.increase = [this](int i, VLiveInfo* m) { emit liveIncrease(i, m); };
    h.reduce = [this](int i) { emit liveReduce(i); };
    h.move = [this](int a, int b) { emit liveMove(a, b); };
    h.clear = [this]() { emit liveClear(); };
    h.loaded = [this](int n) { emit liveLoaded(n); };
    h.setLoaded = [this]() { setLiveLoadState(3); };
    h.loadMore = [this]() { emit loadMoreLive(); };
    h.where = "VProjectInfo::getNextLiveInfo";
    h.loadMoreText = "在倒数第二条工地记录时，加载更多的工地记录";
    h.listName = "mLiveInfoList.size()";
    return h;
}

template <typename T>
void VProjectInfo::insertRecord(QList<T*>& list, QHash<QString, T*>& map, int index, T* info,
                                const RecordHooks<T>& hooks)
{
    if (!info)
        return;
    VEntityList::insert(list, index, info);
    map.insert(info->id(), info);
    hooks.count(list.count());
    hooks.increase(index, info);
}

template <typename T>
void VProjectInfo::removeRecord(QList<T*>& list, QHash<QString, T*>& map, T* info,
                                const RecordHooks<T>& hooks)
{
    if (!info || !map.contains(info->id()))
        return;
    map.remove(info->id());
    const int position = VEntityList::take(list, info);
    if (position >= 0) {
        hooks.count(list.count());
        hooks.reduce(position);
    }
    info->clear();
    info->deleteLater();
}

template <typename T>
void VProjectInfo::clearRecords(QList<T*>& list, QHash<QString, T*>& map,
                                const RecordHooks<T>& hooks)
{
    while (!list.isEmpty()) {
        T* info = list.last();
        if (map.value(info->id()) == info) {
            removeRecord(list, map, map.value(info->id()), hooks);
            continue;
        }
        // Not (or no longer) in the id map: taken out the same way.
        list.removeLast();
        hooks.count(list.count());
        hooks.reduce(list.count());
        info->clear();
        info->deleteLater();
    }
    for (T* info : map)
        info->deleteLater();
    map.clear();
    list.clear();
    hooks.count(0);
    hooks.clear();
}

template <typename T>
void VProjectInfo::fillRecords(QList<T*>& list, QHash<QString, T*>& map, const QJsonObject& json,
                               bool refreshAll, const RecordHooks<T>& hooks)
{
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    if (rows.isEmpty()) {
        if (refreshAll)
            clearRecords(list, map, hooks);
        hooks.loaded(0);
        return;
    }
    QSet<QString> stale;
    if (refreshAll) {
        for (T* info : list)
            stale.insert(info->id());
    }
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QLatin1String("Id")).toString();
        if (T* info = map.value(id)) {
            info->fillInfo(row);
            stale.remove(id);
            continue;
        }
        auto* info = new T(this, this);
        info->fillInfo(row);
        const int index = VUtils::binarySearchIndex(
            list, info, [](T* a, T* b) { return compareProjectRecordsByCreateDate(a, b); });
        insertRecord(list, map, index, info, hooks);
    }
    // A page merged into a long list must not walk the whole list.
    for (int p = list.count() - 1; p >= 0 && !stale.isEmpty(); --p) {
        T* info = list.at(p);
        if (stale.remove(info->id()))
            removeRecord(list, map, map.value(info->id()), hooks);
    }
    hooks.setLoaded();
    hooks.loaded(rows.count());
}

template <typename T>
T* VProjectInfo::nextRecord(QList<T*>& list, const QString& id, const RecordHooks<T>& hooks)
{
    int i = -1;
    for (int k = 0; k < list.count(); ++k) {
        if (list.at(k)->id() == id) {
            i = k;
            break;
        }
    }
    if (i < 0 || i == list.count() - 1)
        return nullptr;
    if (i + 2 == list.count()) {
        qDebug() << hooks.where << hooks.loadMoreText << "idx" << i << hooks.listName
                 << list.count();
        hooks.loadMore();
    }
    return list.at(i + 1);
}

QList<VMemoInfo*>* VProjectInfo::getMemoList()
{
    return &m_memos;
}
QList<VLiveInfo*>* VProjectInfo::getLiveList()
{
    return &m_lives;
}

VMemoInfo* VProjectInfo::createMemo()
{
    auto* memo = new VMemoInfo(this, this);
    memo->setId(VUtils::createUuid());
    m_memosById.insert(memo->id(), memo);
    return memo;
}

VLiveInfo* VProjectInfo::createLive()
{
    auto* live = new VLiveInfo(this, this);
    live->setId(VUtils::createUuid());
    m_livesById.insert(live->id(), live);
    return live;
}

void VProjectInfo::addMemo(VMemoInfo* info, int index)
{
    insertMemo(index, info);
}
void VProjectInfo::addMemo(VMemoInfo* info)
{
    insertMemo(-1, info);
}
void VProjectInfo::addLive(VLiveInfo* info, int index)
{
    insertLive(index, info);
}
void VProjectInfo::addLive(VLiveInfo* info)
{
    insertLive(-1, info);
}
VMemoInfo* VProjectInfo::getMemoById(QString id)
{
    return m_memosById.value(id);
}
VLiveInfo* VProjectInfo::getLiveById(QString id)
{
    return m_livesById.value(id);
}
VMemoInfo* VProjectInfo::getMemo(int index)
{
    return VEntityList::at(m_memos, index);
}
VLiveInfo* VProjectInfo::getLive(int index)
{
    return VEntityList::at(m_lives, index);
}

int VProjectInfo::getIndexByMemoId(QString id)
{
    for (int i = 0; i < m_memos.count(); ++i) {
        if (m_memos.at(i)->id() == id)
            return i;
    }
    return -1;
}

int VProjectInfo::getIndexByLiveId(QString id)
{
    for (int i = 0; i < m_lives.count(); ++i) {
        if (m_lives.at(i)->id() == id)
            return i;
    }
    return -1;
}

void VProjectInfo::insertMemo(int index, VMemoInfo* info)
{
    insertRecord(m_memos, m_memosById, index, info, memoHooks());
}

void VProjectInfo::insertLive(int index, VLiveInfo* info)
{
    insertRecord(m_lives, m_livesById, index, info, liveHooks());
}

void VProjectInfo::removeMemo(VMemoInfo* info)
{
    removeRecord(m_memos, m_memosById, info, memoHooks());
}

void VProjectInfo::removeLive(VLiveInfo* info)
{
    removeRecord(m_lives, m_livesById, info, liveHooks());
}

void VProjectInfo::removeMemoById(QString id)
{
    if (VMemoInfo* info = m_memosById.value(id))
        removeMemo(info);
}

void VProjectInfo::removeLiveById(QString id)
{
    if (VLiveInfo* info = m_livesById.value(id))
        removeLive(info);
}

void VProjectInfo::clearMemos()
{
    clearRecords(m_memos, m_memosById, memoHooks());
}
void VProjectInfo::clearLives()
{
    clearRecords(m_lives, m_livesById, liveHooks());
}

void VProjectInfo::moveMemo(VMemoInfo* info, int pos)
{
    if (!info)
        return;
    const int from = VEntityList::move(m_memos, info, pos);
    if (from >= 0)
        emit memoMove(from, pos);
}

void VProjectInfo::moveLive(VLiveInfo* info, int pos)
{
    if (!info)
        return;
    const int from = VEntityList::move(m_lives, info, pos);
    if (from >= 0)
        emit liveMove(from, pos);
}

bool VProjectInfo::hasPrevMemoInfo(QString id)
{
    VMemoInfo* info = m_memosById.value(id);
    return info && (m_memos.isEmpty() || m_memos.first() != info);
}

bool VProjectInfo::hasNextMemoInfo(QString id)
{
    VMemoInfo* info = m_memosById.value(id);
    return info && (m_memos.isEmpty() || m_memos.last() != info);
}

bool VProjectInfo::hasPrevLiveInfo(QString id)
{
    VLiveInfo* info = m_livesById.value(id);
    return info && (m_lives.isEmpty() || m_lives.first() != info);
}

bool VProjectInfo::hasNextLiveInfo(QString id)
{
    VLiveInfo* info = m_livesById.value(id);
    return info && (m_lives.isEmpty() || m_lives.last() != info);
}

VMemoInfo* VProjectInfo::getPrevMemoInfo(QString id)
{
    const int i = getIndexByMemoId(id);
    return i <= 0 ? nullptr : m_memos.at(i - 1);
}

VMemoInfo* VProjectInfo::getNextMemoInfo(QString id)
{
    return nextRecord(m_memos, id, memoHooks());
}

VLiveInfo* VProjectInfo::getPrevLiveInfo(QString id)
{
    const int i = getIndexByLiveId(id);
    return i <= 0 ? nullptr : m_lives.at(i - 1);
}

VLiveInfo* VProjectInfo::getNextLiveInfo(QString id)
{
    return nextRecord(m_lives, id, liveHooks());
}

void VProjectInfo::fillMemos(QJsonObject json, bool refreshAll)
{
    fillRecords(m_memos, m_memosById, json, refreshAll, memoHooks());
}

void VProjectInfo::fillLives(QJsonObject json, bool refreshAll)
{
    fillRecords(m_lives, m_livesById, json, refreshAll, liveHooks());
}

void VProjectInfo::deleteMemosAndLivesByProjectGroup(QString projectGroupId)
{
    for (int i = m_memos.count() - 1; i >= 0; --i) {
        if (m_memos.at(i)->projectGroupId() == projectGroupId)
            removeMemo(m_memos.at(i));
    }
    for (int i = m_lives.count() - 1; i >= 0; --i) {
        if (m_lives.at(i)->projectGroupId() == projectGroupId)
            removeLive(m_lives.at(i));
    }
}
