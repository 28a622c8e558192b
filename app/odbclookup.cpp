// Data-source names are looked up through unixODBC's installer library, so a
// data source set up with odbcinst or by hand is found exactly where ODBC
// itself would find it. The file it names is then opened with SQLite.
#include <odbcinst.h>
#include <QByteArray>
#include "db.h"

QString odbc::dsnName(const QString &connectText)
{
    for (const QString &part : connectText.split(';', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf('=');
        if (eq < 0) continue;
        if (part.left(eq).trimmed().compare(QStringLiteral("DSN"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

QString odbc::resolveDatabaseFile(const QString &dsn)
{
    if (dsn.isEmpty()) return {};
    const QByteArray section = dsn.toLocal8Bit();
    QByteArray value(4096, '\0');
    // "odbc.ini" asks for user then system data sources, as the driver manager does.
    const int n = SQLGetPrivateProfileString(section.constData(), "Database", "", value.data(), int(value.size()),
                                             "odbc.ini");
    if (n <= 0) return {};
    return QString::fromLocal8Bit(value.constData()).trimmed();
}
