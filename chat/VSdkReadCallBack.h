#pragma once

#include <QAtomicInt>
#include <QObject>

// A callback object that the SDK may still answer after its owner is gone.
// The owner counts each read it hands over; when it goes, the object is freed
// at once if no answer is due, or frees itself after the last one.
class VSdkReadCallBack : public QObject
{
    Q_OBJECT
public:
    explicit VSdkReadCallBack(QObject* parent = nullptr);

    // Before handing a read to the SDK (its answer may come before the call
    // returns); cancel() when the SDK took none.
    void expect();
    void cancel();
    // For the owner's destructor: cut off from it, freed now or after the
    // last answer due.
    void release();

protected:
    // After each answer, as the last use of the object.
    void answered();

private:
    // Answers due times two, plus one once the owner has gone.
    QAtomicInt m_state{0};
};
