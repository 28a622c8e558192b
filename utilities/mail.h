#pragma once
// Mail through the system's transport: a MIME message with its attachments
// handed to `sendmail -t` (as msmtp, Postfix or any MTA provides). A message
// counts as sent only when the transport accepted it (exit status 0).
#include <QList>
#include <QString>

struct MailAttachment {
    QString path;        // the file sent
    QString displayName; // its name in the message
};

struct MailMessage {
    QString to, subject, body;
    QList<MailAttachment> attachments;
};

struct MailResult {
    bool ok = false;
    QString error; // why the message was not sent
};

// The message as the transport reads it: headers, a text part and one
// base64 part per attachment. Fails when an attachment cannot be read or
// a header would hold a line break.
MailResult mimeMessage(const MailMessage &m, QByteArray *out);

// Builds the message and hands it to `sendmail -t`, found on PATH.
MailResult sendMail(const MailMessage &m);

// The recipients, from the program's settings file (group [Mail]); empty
// when not set.
QString supportMailAddress();      // SupportAddress: where the data file goes
QString distributionMailAddress(); // DistributionAddress: where distribution files go
