#pragma once
// The verification window: one button runs the repairs, the cross-checks,
// the column normalisation and the compaction, counting as it goes.
#include <QHash>
#include <QWidget>
#include <functional>
#include "verifyengine.h"

class PrintSurface;
class QDateTime;
class QLabel;
class QLineEdit;
class QPushButton;

// The name a verification log refused by the printer is kept under, beside
// the database: "Verify Data Log 2015-07-09 101500.txt".
QString verifyLogFileName(const QDateTime &at);

// Writes and commits the kept log; false and *error when it could not. The
// window reads the file back before it says the log is kept. Tests put a
// writer in its place that stands for a disk filling up; none, the real one.
using VerifyLogWriter = std::function<bool(const QString &path, const QByteArray &bytes, QString *error)>;
void setVerifyLogWriter(VerifyLogWriter writer);

class frmVerifyData : public QWidget {
    Q_OBJECT
public:
    frmVerifyData();

private:
    void cmdVerify_Click();
    // Ends the log's print job. False when the printer refused a log with
    // entries and it could only be shown, not kept.
    bool endLog(PrintSurface &log, const QStringList &lines);
    // The second phase and the end of the run, with its closing message
    // (never the success without the log).
    void normaliseAndCompact(VerifyObserver &observer, bool logKept);

    QPushButton *cmdVerify = nullptr;
    QHash<VerifyCounter, QLineEdit *> counters_;
    QLabel *lblTableName = nullptr;
    QLabel *lblColumnName = nullptr;
    friend class VerifyWindowObserver;
};
