// Steps for files exchanged with the world outside the program: the
// environment the program sees (a fake sendmail first on PATH, a desktop
// folder), files put in place before a step and files it left behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "runner.h"

namespace {
// Opens the file read-only and returns all of its bytes. A file that cannot be opened is reported
// as a failed expectation ("file <path>" against "no such file"), not as a script error, so a step
// that reads a missing file fails as a check would.
QByteArray readAll(Runner &r, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) r.fail(QStringLiteral("file ") + path, QStringLiteral("no such file"));
    return f.readAll();
}

// Each entry registers one step with the runner under its leading words; the lambda gets the
// remaining tokens of the line.
const StepRegistrar steps[] = {
    {"env",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 2, 2, "env NAME \"value\"");
         // The name must be a bare word and the value quoted. The value goes through expandText
         // before qputenv, so placeholders are resolved, and the variable lands in this process's
         // environment, which programs it starts inherit.
         if (a[0].quoted || !a[1].quoted) r.error(QStringLiteral("usage: env NAME \"value\""));
         qputenv(a[0].text.toLocal8Bit().constData(), r.expandText(a[1].text).toLocal8Bit());
     }},
    // write "path" "text" [executable]: a file put in place.
    {"write",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 2, 3, "write \"path\" \"text\" [executable]");
         if (!a[0].quoted || !a[1].quoted || (a.size() == 3 && !Runner::isWord(a[2], "executable")))
             r.error(QStringLiteral("usage: write \"path\" \"text\" [executable]"));
         const QString path = r.expandPath(a[0].text);
         // Creates any missing parent folders, so a path into a folder that does not exist yet can
         // still be written.
         QDir().mkpath(QFileInfo(path).absolutePath());
         const QString text = r.expandText(a[1].text);
         QFile f(path);
         // Truncate replaces an existing file outright. QFile::write returns -1 on error, which is
         // caught by the < 0 test.
         if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
             r.error(QStringLiteral("cannot write %1").arg(path));
         // Adds only the owner's execute bit to whatever permissions the file already has, for
         // example a script meant to stand in for sendmail.
         if (a.size() == 3) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
     }},
    {"expect file",
     [](Runner &r, const Args &a) {
         // The form is chosen by argument count and the second word. The path goes through
         // expandPath in every form, and it does not have to be quoted here.
         r.expectArgs(a, 2, 3, "expect file \"path\" exists|missing | expect file \"path\" contains \"text\"");
         const QString path = r.expandPath(a[0].text);
         if (a.size() == 2 && Runner::isWord(a[1], "exists")) {
             if (!QFileInfo::exists(path)) r.fail(QStringLiteral("file ") + path, QStringLiteral("no such file"));
         } else if (a.size() == 2 && Runner::isWord(a[1], "missing")) {
             if (QFileInfo::exists(path)) r.fail(QStringLiteral("no file ") + path, QStringLiteral("the file"));
         } else if (a.size() == 3 && Runner::isWord(a[1], "contains") && a[2].quoted) {
             // The file is decoded as UTF-8 and searched for the expanded text. When the text is
             // missing, the failure shows at most the first 2000 characters of the body.
             const QString body = QString::fromUtf8(readAll(r, path));
             if (!body.contains(r.expandText(a[2].text)))
                 r.fail(QStringLiteral("file holding \"") + a[2].text + '"', body.left(2000));
         } else {
             r.error(QStringLiteral("usage: expect file \"path\" exists|missing | expect file \"path\" contains \"text\""));
         }
     }},
};
} // namespace
