#pragma once
// The backup and restore windows: one layout (the current file, the backup's
// name and folder, the desktop option, the wait message) and each its own run.
#include <QWidget>
#include "dbfiles.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DataFileWindow : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString name, caption, messageName, message, frameName, frameCaption, desktop, runName, runCaption;
    };
    explicit DataFileWindow(const Texts &texts);

protected:
    virtual void run() = 0;
    // The wait message, shown and drawn before the file work starts.
    void showWait(const QString &text);
    // Where the backup lies: the desktop or txtFileLocation, then txtFileName.
    QString backupPath() const;
    QString databasePath() const { return location_.folder + location_.fileName; }
    // A file name that holds a folder part ("/", ".."): says so under title
    // and gives true; the backup lies in the folder shown, so nothing is
    // written elsewhere.
    bool refusedFileName(const QString &title);
    // Another program holding the database file: says so under title, after
    // failedText, and gives true; nothing has been closed or copied then.
    bool refusedWhileHeld(const QString &title, const QString &failedText);

    DatabaseLocation location_;
    QLabel *lblFileName1 = nullptr;
    QLabel *lblLocation1 = nullptr;
    QLabel *lblMessage = nullptr;
    QLineEdit *txtFileName = nullptr;
    QLineEdit *txtFileLocation = nullptr;
    QCheckBox *chkDesktop = nullptr;
    QPushButton *cmdRun = nullptr;
    QPushButton *cmdCancel = nullptr;
};

class frmBackupData : public DataFileWindow {
    Q_OBJECT
public:
    frmBackupData();

protected:
    void run() override;
};

class frmRestoreData : public DataFileWindow {
    Q_OBJECT
public:
    frmRestoreData();

protected:
    void run() override;
};
