#pragma once
// The verification window: one button runs the repairs, the cross-checks,
// the column normalisation and the compaction, counting as it goes.
#include <QHash>
#include <QWidget>
#include "verifyengine.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmVerifyData : public QWidget {
    Q_OBJECT
public:
    frmVerifyData();

private:
    void cmdVerify_Click();
    // The second phase and the end of the run, with its closing message.
    void normaliseAndCompact(VerifyObserver &observer);

    QPushButton *cmdVerify = nullptr;
    QHash<VerifyCounter, QLineEdit *> counters_;
    QLabel *lblTableName = nullptr;
    QLabel *lblColumnName = nullptr;
    friend class VerifyWindowObserver;
};
