#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class VChatMessageInfo;

// The messages of one room, oldest first, with an index by the id each had
// when it entered the list (the index is not told of later id changes; `find`
// follows the current ids). Holds pointers only; the room owns the messages.
class VChatMessageInfoList : public QObject
{
    Q_OBJECT
public:
    explicit VChatMessageInfoList(QObject* parent = nullptr);

public slots:
    // Null outside the list.
    VChatMessageInfo* at(int i) const;
    VChatMessageInfo* first() const;
    VChatMessageInfo* last() const;
    bool isEmpty() const;
    int length() const;
    int size() const;
    void append(VChatMessageInfo* obj);
    void insert(int pos, VChatMessageInfo* obj);
    // In front of the list, in their order; indexed last to first, as
    // inserting each at 0 from the last would.
    void prepend(const QVector<VChatMessageInfo*>& objs);
    // Taken out, not deleted; null on an empty list.
    VChatMessageInfo* dequeue();
    VChatMessageInfo* find(QString messageID) const;
    VChatMessageInfo* findInMap(QString messageId) const;
    // Removed and scheduled for deletion.
    void remove(QString id);
    void clear();
    void destroy();

private:
    // A QList grows at the front as well: pages go in front without moving
    // the messages already listed.
    QList<VChatMessageInfo*> m_list;
    QHash<QString, VChatMessageInfo*> m_index;
};
