#pragma once
// Faults of the database a collector's office meets, for tests: another
// program holding the file locked, and the statements a read left running.
#include <QString>
#include <QStringList>

namespace testsupport {

// Another program holding the database file in an exclusive transaction (as
// an sqlite3 shell in BEGIN EXCLUSIVE does) for as long as the object lives.
// The program's connection waits only briefly for it.
class HeldLock {
public:
    explicit HeldLock(const QString &path);
    ~HeldLock();
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    void release();

private:
    QString name_;
};

// The SQL of every statement on the program's connection that is still
// running (read from, not finished).
QStringList statementsInProgress();

} // namespace testsupport
