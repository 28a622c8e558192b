#pragma once
// Zip and e-mail of the data file: a fresh consistent copy of the open
// database zipped beside it as Vellmor.zip, then mailed to the support
// mailbox. Apart from the window so tests run it directly.
#include <QString>
#include <QWidget>
#include "mail.h"

// "Ostervane County Tax Collector Data File - District 13-0": the subject
// and the message text.
QString dataFileMailText(const QString &district, const QString &ward);

// Vellmor.zip in the open database's folder.
QString dataFileZipPath();

// Replaces zipPath with a zip holding a consistent copy of the open database
// under the database's file name. The live file is never written.
MailResult zipOpenDatabase(const QString &zipPath);

class QPushButton;

class frmEmailDataFile : public QWidget {
    Q_OBJECT
public:
    frmEmailDataFile();

private:
    void zipAndEmail();
    QPushButton *cmdZipAndEmail;
};
