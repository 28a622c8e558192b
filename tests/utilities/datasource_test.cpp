// Data-source names found as ODBC finds them: the user's data sources, then
// the system's, each where its environment variable points.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include "db.h"
#include "filebytes.h"
#include "testdb.h"

namespace {

// Sets one environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char *name, const QString &value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvVar()
    {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    const char *name_;
    QByteArray old_;
    bool had_;
};

// One test: unixODBC keeps what it has read of odbc.ini for a while within a
// process, so every lookup here follows the registration.
TEST(DataSourceLookup, UserBeforeSystemAndARegisteredSourceOpens)
{
    testdb::TestDatabase db;
    const QString path = db.path();
    DbConnection::close();

    QTemporaryDir dir;
    const QString sys = dir.filePath(QStringLiteral("sys"));
    QDir().mkpath(sys);
    writeBytes(dir.filePath(QStringLiteral("user.ini")),
              "[Orv-Look-Both]\nDriver=SQLite3\nDatabase=/user/both.db\n"
              "[Orv-Look-User]\nDatabase = /user/only.db\n"
              "[Orv-Look-NoFile]\nDriver=SQLite3\n");
    writeBytes(sys + QStringLiteral("/odbc.ini"),
              "[ODBC Data Sources]\nOrv-Look-System=SQLite3\n\n"
              "[Orv-Look-Both]\nDatabase=/system/both.db\n"
              "[Orv-Look-System]\nDriver=SQLite3\nDatabase=/system/only.db\n");
    writeBytes(dir.filePath(QStringLiteral("template.ini")),
              "[Orv-Registered-Year]\nDriver=SQLite3\nDatabase=" + QFile::encodeName(path) + "\n");
    EnvVar user("ODBCINI", dir.filePath(QStringLiteral("user.ini")));
    EnvVar system("ODBCSYSINI", sys);

    // Registered as a system data source, the way an installer would.
    QProcess odbcinst;
    odbcinst.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    odbcinst.start(QStringLiteral("odbcinst"),
                   {QStringLiteral("-i"), QStringLiteral("-s"), QStringLiteral("-l"), QStringLiteral("-f"),
                    dir.filePath(QStringLiteral("template.ini"))});
    ASSERT_TRUE(odbcinst.waitForFinished(10000));
    ASSERT_EQ(odbcinst.exitCode(), 0) << odbcinst.readAllStandardError().toStdString();

    const struct {
        const char *dsn;
        QString database;
    } cases[] = {
        {"Orv-Look-Both", "/user/both.db"},
        {"Orv-Look-User", "/user/only.db"},
        {"Orv-Look-System", "/system/only.db"},
        {"orv-look-system", "/system/only.db"},
        {"Orv-Registered-Year", path},
        {"Orv-Look-NoFile", ""},
        {"Orv-Look-Unknown", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(odbc::resolveDatabaseFile(QString::fromLatin1(c.dsn)), c.database) << c.dsn;

    QString error;
    ASSERT_TRUE(DbConnection::open(QStringLiteral("DSN=Orv-Registered-Year"), &error)) << error.toStdString();
    EXPECT_EQ(DbConnection::filePath(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TCMaster")).toInt(), 0);
}

} // namespace
