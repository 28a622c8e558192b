#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include "clock.h"
#include "datafilewindow.h"
#include "db.h"
#include "messages.h"
#include "reconnect.h"

namespace {
const QString kRestoreTitle = QStringLiteral("Restore Tax Collector Database");
const QString kNotValid = QStringLiteral("This is not a valid tax collector database to restore!");
} // namespace

frmRestoreData::frmRestoreData()
    : DataFileWindow({QStringLiteral("frmRestoreData"), QStringLiteral("RESTORE Tax Collector Data"),
                      QStringLiteral("lblRestoreMessage"),
                      QStringLiteral("You are about to restore a previous backup of your Tax Collector database. "
                                     "Using the feature will destroy all data currently in your database."),
                      QStringLiteral("fraRestoreDatabase"), QStringLiteral("Restore Tax Collector Database"),
                      QStringLiteral("   Copy the Tax Collector database backup from your desktop.          (This is "
                                     "useful if you plan to restore the data file from a CD.)"),
                      QStringLiteral("cmdRestore"), QStringLiteral("&Restore")})
{
    connect(chkDesktop, &QCheckBox::toggled, txtFileLocation, [this](bool on) { txtFileLocation->setVisible(!on); });
}

void frmRestoreData::run()
{
    if (refusedFileName(kRestoreTitle)) return;
    const QString live = databasePath();
    const QString changed =
        QFileInfo(live).lastModified().toString(QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
    if (Messages::show(this,
                       QStringLiteral("Do you want to restore the file named '") + lblLocation1->text()
                           + lblFileName1->text() + QStringLiteral("' with a date of '") + changed
                           + QStringLiteral("'?"),
                       kRestoreTitle, MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes) {
        Messages::show(this, QStringLiteral("File Not Restored"), QStringLiteral("Restore Database"), MsgButtons::Ok,
                       MsgIcon::Warning);
        return;
    }
    showWait(QStringLiteral("  ***  Restoring Data  ***   ***  Please Wait  ***"));
    // A program holding the file would go on writing into the file replaced
    // under it: nothing is closed, copied or replaced while it does.
    if (refusedWhileHeld(kRestoreTitle, QStringLiteral("The restore failed: "))) {
        close();
        return;
    }

    closeOtherWindows(this);
    DbConnection::close();
    // Every restore past the question keeps a safety copy of the file in place.
    removeStaleSafetyCopyParts(location_.folder);
    const QString safety = location_.folder + safetyCopyName(Clock::now());
    QString error;
    bool ok = replaceFile(live, safety, &error);
    // The chosen file is checked before the live file is replaced: a file
    // that is not one of our databases never reaches it.
    const QString source = backupPath();
    bool notOurs = false;
    if (ok && !QFileInfo(source).isFile()) {
        ok = false;
        error = QFileInfo(source).isDir() ? QStringLiteral("%1 is a folder, not a file name.").arg(QDir::cleanPath(source))
                                          : QStringLiteral("The backup file %1 does not exist.").arg(source);
    } else if (ok && (QFileInfo(source).absoluteFilePath() == QFileInfo(live).absoluteFilePath()
                      || !isCollectorDatabase(source))) {
        ok = false;
        notOurs = true;
    }
    bool replaced = false;
    if (ok) ok = replaced = replaceFile(source, live, &error);
    // Opening it again also brings a file of an earlier version up to date.
    if (ok) ok = reconnectDatabase(&error);
    if (!ok && replaced) {
        // The restored file would not open: the file that was in place goes back.
        DbConnection::close();
        if (!replaceFile(safety, live, &error)) error = QStringLiteral("The previous database is kept as ") + safety;
    }
    if (!ok) {
        QString reopenError;
        const bool reopened = DbConnection::isOpen() || reconnectDatabase(&reopenError);
        Messages::show(this, replaced || notOurs ? kNotValid : QStringLiteral("The restore failed: ") + error,
                       kRestoreTitle, MsgButtons::Ok, MsgIcon::Critical);
        if (!reopened)
            Messages::show(this, QStringLiteral("The database could not be opened again: ") + reopenError,
                           kRestoreTitle, MsgButtons::Ok, MsgIcon::Critical);
        close();
        return;
    }
    Messages::show(this, QStringLiteral("Your data has been restored successfully!"), kRestoreTitle, MsgButtons::Ok,
                   MsgIcon::Information);
    close();
}
