/*
 * Turns a MailMessage into a multipart MIME message and hands it to the local sendmail program.
 * mimeMessage refuses a recipient, subject or attachment name that holds a line break, then writes
 * one UTF-8 text part and one base64 part per attachment, split by a random boundary. sendMail
 * builds that text, finds sendmail on the PATH, pipes the message into it with -t and judges
 * success by how the program exits. The two address functions read keys from the user's INI
 * settings.
 */
#include "mail.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

namespace {
constexpr int kBase64Line = 76;
// Two minutes for the transport to take the message before it is killed.
constexpr int kTransportWaitMs = 120000;

// A CR or LF in a header value would start a new header line, so such text is refused.
bool isHeaderSafe(const QString &s) { return !s.contains('\r') && !s.contains('\n'); }

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray b = data.toBase64();
    QByteArray out;
    // Leaves room for the base64 text plus a CRLF per full 76-character line and one more: for 100
    // characters, lines of 76 and 24 and a reserve of 104.
    out.reserve(b.size() + b.size() / kBase64Line * 2 + 2);
    // Every line, including the shorter last one, ends in CRLF. Empty data gives empty output.
    for (qsizetype i = 0; i < b.size(); i += kBase64Line) out += b.mid(i, kBase64Line) + "\r\n";
    return out;
}

// Line ends of a text part as mail wants them.
QByteArray crlfText(const QString &text)
{
    QByteArray t = text.toUtf8();
    // CRLF is collapsed to LF first, so the next replace cannot turn "a\r\nb" into "a\r\r\nb".
    t.replace("\r\n", "\n");
    t.replace("\n", "\r\n");
    return t;
}

QString setting(const char *key)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvantis"), QStringLiteral("Orvantis"));
    // The value is trimmed so stray spaces do not count. A missing key gives the empty text, which
    // callers treat as not set.
    return s.value(QLatin1String(key)).toString().trimmed();
}
} // namespace

MailResult mimeMessage(const MailMessage &m, QByteArray *out)
{
    MailResult r;
    if (m.to.trimmed().isEmpty()) {
        r.error = QStringLiteral("No recipient is set.");
        return r;
    }
    if (!isHeaderSafe(m.to) || !isHeaderSafe(m.subject)) {
        r.error = QStringLiteral("The recipient or the subject holds a line break.");
        return r;
    }
    // A fresh UUID for each message keeps the boundary from matching text in the body.
    const QByteArray boundary = "=_Orvantis_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray msg;
    msg += "To: " + m.to.trimmed().toUtf8() + "\r\n";
    msg += "Subject: " + m.subject.toUtf8() + "\r\n";
    msg += "MIME-Version: 1.0\r\n";
    msg += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    msg += "--" + boundary + "\r\n";
    msg += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    msg += crlfText(m.body) + "\r\n";
    for (const MailAttachment &a : m.attachments) {
        QFile f(a.path);
        // An unreadable attachment stops the whole message. out is written only at the end, so it
        // is never left holding a partial message.
        if (!f.open(QIODevice::ReadOnly)) {
            r.error = a.path + QStringLiteral(": ") + f.errorString();
            return r;
        }
        const QString name = a.displayName.isEmpty() ? QFileInfo(a.path).fileName() : a.displayName;
        // Quotes are refused because the name is placed inside quoted header parameters.
        if (!isHeaderSafe(name) || name.contains('"')) {
            r.error = QStringLiteral("The attachment's name cannot be sent: ") + name;
            return r;
        }
        // The type is chosen by the name's ending alone: .zip, .txt, or else octet-stream.
        const QByteArray type = name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ? "application/zip"
                                : name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                                    ? "text/plain"
                                    : "application/octet-stream";
        msg += "--" + boundary + "\r\n";
        msg += "Content-Type: " + type + "; name=\"" + name.toUtf8() + "\"\r\n";
        msg += "Content-Transfer-Encoding: base64\r\n";
        msg += "Content-Disposition: attachment; filename=\"" + name.toUtf8() + "\"\r\n\r\n";
        msg += base64Lines(f.readAll());
    }
    msg += "--" + boundary + "--\r\n";
    *out = msg;
    r.ok = true;
    return r;
}

MailResult sendMail(const MailMessage &m)
{
    QByteArray msg;
    MailResult r = mimeMessage(m, &msg);
    if (!r.ok) return r;
    // r came back ok from mimeMessage, so it is reset before the transport steps that can fail.
    r.ok = false;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sendmail"));
    if (program.isEmpty()) {
        r.error = QStringLiteral("No mail transport (sendmail) was found on the PATH.");
        return r;
    }
    QProcess p;
    // With -t, sendmail takes the recipients from the To header that mimeMessage wrote.
    p.start(program, {QStringLiteral("-t")});
    if (!p.waitForStarted()) {
        r.error = program + QStringLiteral(": ") + p.errorString();
        return r;
    }
    p.write(msg);
    // Closing the write channel tells sendmail the message has ended; without it the wait below
    // would run out.
    p.closeWriteChannel();
    if (!p.waitForFinished(kTransportWaitMs)) {
        // A transport that hangs is killed and waited for before the error is returned.
        p.kill();
        p.waitForFinished();
        r.error = QStringLiteral("The mail transport did not finish.");
        return r;
    }
    // A crash or a nonzero exit counts as a refusal, and the program's standard error text, if
    // any, is added to the message.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        r.error = QStringLiteral("The mail transport refused the message (exit status %1)").arg(p.exitCode())
                  + (said.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + said);
        return r;
    }
    r.ok = true;
    return r;
}

QString supportMailAddress() { return setting("Mail/SupportAddress"); }
QString distributionMailAddress() { return setting("Mail/DistributionAddress"); }
