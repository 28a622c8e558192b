// The programs as a person starts them from a shell: the two editions and
// the sample generator, run as built.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include "dbfiles.h"
#include "startup.h"
#include "version.h"

namespace {

struct Ran {
    int exitCode = -1;
    QString out, err;
};

// Runs a program in `folder` with no display to open a window on: a program
// that asked for one would end on the spot instead of printing.
Ran run(const QString &program, const QStringList &args, const QString &folder = QDir::tempPath())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("ODBCINI"), folder + QStringLiteral("/no-such-odbc.ini"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(program, args);
    Ran r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("did not end");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

const QString kMain = QStringLiteral(ORV_PROGRAM_MAIN);
const QString kSchool = QStringLiteral(ORV_PROGRAM_SCHOOL);
const QString kSampleDb = QStringLiteral(ORV_PROGRAM_SAMPLEDB);
const QString kScenario = QStringLiteral(ORV_PROGRAM_SCENARIO);

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// --help and --version print and end with no window and no data source; the
// school edition gives its own version.
TEST(ProgramCommandLine, HelpAndVersionPrintAndEnd)
{
    struct Case {
        QString program;
        QStringList args;
        QString printed;
    } cases[] = {
        {kMain, {"--help"}, "Usage: " + kMain + " [options] [argument]"},
        {kMain, {"-h"}, "--version"},
        {kMain, {"--version"}, "orvantis " + versionText(Edition::Main) + "\n"},
        {kSchool, {"--help"}, "Pellisford School District"},
        {kSchool, {"--version"}, "orvantis-school " + versionText(Edition::School) + "\n"},
        {kSampleDb, {"--help"}, "--force"},
        {kSampleDb, {"--version"}, "orv-sampledb " + versionText(Edition::Main) + "\n"},
        {kScenario, {"--help"}, "usage: orv-scenario file.scn"},
        {kScenario, {"-h"}, "expect message-start"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const Ran r = run(c.program, c.args, dir.path());
        const std::string what = (QFileInfo(c.program).fileName() + ' ' + c.args.join(' ')).toStdString();
        EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.printed)) << what << "\n" << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("Database Not Available") || r.err.contains("Database Not Available")) << what;
        // Nothing is written where it ran: no database named after the option.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty()) << what;
    }
}

// Whatever the parser does not take stays the start-up argument whole, as
// the data source rule reads it.
TEST(ProgramCommandLine, EveryOtherArgumentStaysTheDataSourceArgument)
{
    for (const char *arg : {"-080", "SC130", "sc130", "-S130", "--bogus", "-v", "13-1"}) {
        const QStringList args{QStringLiteral("orvantis"), QString::fromLatin1(arg)};
        EXPECT_FALSE(commandLineAnswer(Edition::Main, args)) << arg;
        EXPECT_FALSE(commandLineAnswer(Edition::School, args)) << arg;
    }
    EXPECT_FALSE(commandLineAnswer(Edition::Main, {QStringLiteral("orvantis")}));
    EXPECT_EQ(dataSourceText(Edition::Main, QStringLiteral("-080")), QStringLiteral("DSN=Ostv-Vellmor-080-2015"));
}

TEST(SampleGenerator, UnknownOptionsAndBadValuesSayWhatIsWrongAndWriteNothing)
{
    struct Case {
        QStringList args;
        QString said;
    } cases[] = {
        {{"year.db", "--bogus"}, "Unknown option 'bogus'"},
        {{"year.db", "--paid"}, "Missing value after '--paid'"},
        {{"year.db", "5", "--paid", "2"}, "FRACTION must be a number from 0 to 1"},
        {{"year.db", "5", "--edition", "county"}, "--edition must be main or school"},
        {{"year.db", "many"}, "BILLS must be a whole number"},
        {{}, "FILE is missing"},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const Ran r = run(kSampleDb, c.args, dir.path());
        EXPECT_EQ(r.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.said)) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

// An existing file is kept unless --force is given; the year written is whole.
TEST(SampleGenerator, RefusesAnExistingFileWithoutForce)
{
    QTemporaryDir dir;
    const QString year = dir.filePath(QStringLiteral("Vellmor-2015.db"));
    {
        QFile f(year);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the collector's own year");
    }
    Ran r = run(kSampleDb, {year, "5"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(year + " exists already")) << r.err.toStdString();
    EXPECT_EQ(bytesOf(year), QByteArray("the collector's own year"));

    r = run(kSampleDb, {"--force", year, "5", "--paid", "0.5"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QString why;
    EXPECT_TRUE(isCollectorDatabase(year, &why)) << why.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Vellmor-2015.db")});
}

// A generator killed part-way leaves nothing under the file's name; the next
// run writes the whole year.
TEST(SampleGenerator, KilledPartWayLeavesNoFileUnderTheName)
{
    QTemporaryDir dir;
    const QString year = dir.filePath(QStringLiteral("big.db"));
    const QString part = dir.filePath(QStringLiteral(".big.db.part"));
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(kSampleDb, {year, QString::number(100000), "--paid", "0.9"});
    ASSERT_TRUE(p.waitForStarted());
    // Killed once it is writing, long before a year this size is done.
    for (int i = 0; i < 2000 && !QFileInfo::exists(part) && p.state() == QProcess::Running; ++i) QThread::msleep(5);
    ASSERT_TRUE(QFileInfo::exists(part));
    QThread::msleep(200);
    ASSERT_EQ(p.state(), QProcess::Running);
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished();
    EXPECT_FALSE(QFileInfo::exists(year));

    const Ran r = run(kSampleDb, {year, "5"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(isCollectorDatabase(year));
    EXPECT_FALSE(QFileInfo::exists(part));
}
