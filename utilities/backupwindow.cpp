/*
 * Backs up the open database from the backup window. It checks the file name and shows the wait
 * text, then refuses if another program holds the database. Next it closes the other windows and
 * copies the database to the chosen file and, when asked, again to the desktop. Finally it closes
 * and reopens the connection and reports the outcome.
 */
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include "datafilewindow.h"
#include "db.h"
#include "messages.h"
#include "reconnect.h"

namespace {
const QString kBackupTitle = QStringLiteral("Backup Tax Collector Database");

// Absolute paths are compared, so a relative path naming the live file is caught too; any other
// target goes through copyOpenDatabase.
bool backUpTo(const QString &target, const QString &live, QString *error)
{
    // A backup never lands on the live file itself.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(live).absoluteFilePath()) {
        *error = QStringLiteral("The backup cannot be written over the database file itself.");
        return false;
    }
    return copyOpenDatabase(target, error);
}
} // namespace

frmBackupData::frmBackupData()
    : DataFileWindow({QStringLiteral("frmBackupData"), QStringLiteral("BACKUP Tax Collector Data"),
                      QStringLiteral("lblBackupMessage"),
                      QStringLiteral("  You are about to make a backup of your Tax Collector database.   Use the "
                                     "RESTORE option in the UTILITIES menu to retrieve your data."),
                      QStringLiteral("fraBackupDatabase"), QStringLiteral("Backup Tax Collector Database"),
                      QStringLiteral("   Copy the Tax Collector database backup to your desktop.             (This is "
                                     "useful if you plan to make a copy of the data file on CD"),
                      QStringLiteral("cmdBackup"), QStringLiteral("&Backup")})
{
}

void frmBackupData::run()
{
    if (refusedFileName(kBackupTitle)) return;
    showWait(QStringLiteral(" ***  Backing Up Data  *** ***  Please Wait  ***"));
    if (refusedWhileHeld(kBackupTitle, QStringLiteral("The backup failed: "))) {
        close();
        return;
    }
    closeOtherWindows(this);
    QString error;
    bool ok = backUpTo(txtFileLocation->text() + txtFileName->text(), databasePath(), &error);
    // The desktop copy runs only if the first copy succeeded; backupPath() gives the desktop path
    // here because the box is checked.
    if (ok && chkDesktop->isChecked()) {
        ok = backUpTo(backupPath(), databasePath(), &error);
    }
    // The connection is opened again whatever became of the copies.
    DbConnection::close();
    QString reopenError;
    // A reopen failure replaces the message only when the copies succeeded, so a copy error, when
    // there is one, is the message shown.
    if (!reconnectDatabase(&reopenError) && ok) {
        ok = false;
        error = reopenError;
    }
    if (ok)
        Messages::show(this, QStringLiteral("Your data has been backed up successfully!"), kBackupTitle, MsgButtons::Ok,
                       MsgIcon::Information);
    else
        Messages::show(this, QStringLiteral("The backup failed: ") + error, kBackupTitle, MsgButtons::Ok,
                       MsgIcon::Critical);
    close();
}
