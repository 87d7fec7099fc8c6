#include "VChatMessageInfoList.h"

#include "VChatMessageInfo.h"

VChatMessageInfoList::VChatMessageInfoList(QObject* parent) : QObject(parent)
{
    m_list.reserve(50);
}

VChatMessageInfo* VChatMessageInfoList::at(int i) const
{
    return i >= 0 && i < m_list.size() ? m_list.at(i) : nullptr;
}

VChatMessageInfo* VChatMessageInfoList::first() const
{
    return m_list.isEmpty() ? nullptr : m_list.first();
}

VChatMessageInfo* VChatMessageInfoList::last() const
{
    return m_list.isEmpty() ? nullptr : m_list.last();
}

bool VChatMessageInfoList::isEmpty() const
{
    return m_list.isEmpty();
}

int VChatMessageInfoList::length() const
{
    return m_list.size();
}

int VChatMessageInfoList::size() const
{
    return m_list.size();
}

void VChatMessageInfoList::append(VChatMessageInfo* obj)
{
    if (!obj)
        return;
    m_list.append(obj);
    m_index.insert(obj->messageId(), obj);
}

void VChatMessageInfoList::insert(int pos, VChatMessageInfo* obj)
{
    if (!obj)
        return;
    m_list.insert(qBound(0, pos, m_list.size()), obj);
    m_index.insert(obj->messageId(), obj);
}

void VChatMessageInfoList::prepend(const QVector<VChatMessageInfo*>& objs)
{
    if (objs.isEmpty())
        return;
    m_index.reserve(m_index.size() + objs.size());
    for (int i = objs.size() - 1; i >= 0; --i) {
        m_list.prepend(objs.at(i));
        m_index.insert(objs.at(i)->messageId(), objs.at(i));
    }
}

VChatMessageInfo* VChatMessageInfoList::dequeue()
{
    if (m_list.isEmpty())
        return nullptr;
    VChatMessageInfo* m = m_list.takeFirst();
    m_index.remove(m->messageId());
    return m;
}

VChatMessageInfo* VChatMessageInfoList::find(QString messageID) const
{
    for (VChatMessageInfo* m : m_list)
        if (m->messageId() == messageID)
            return m;
    return nullptr;
}

VChatMessageInfo* VChatMessageInfoList::findInMap(QString messageId) const
{
    return m_index.value(messageId, nullptr);
}

void VChatMessageInfoList::remove(QString id)
{
    VChatMessageInfo* m = m_index.take(id);
    if (!m)
        m = find(id);
    if (!m)
        return;
    m_list.removeAll(m);
    m->deleteLater();
}

void VChatMessageInfoList::clear()
{
    for (VChatMessageInfo* m : m_list)
        m->deleteLater();
    m_list.clear();
    m_index.clear();
}

void VChatMessageInfoList::destroy()
{
    clear();
    deleteLater();
}
