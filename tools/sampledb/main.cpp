// orv-sampledb FILE [BILLS] [--paid FRACTION] [--edition main|school] [--schema-only] [--force]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include "sampledb.h"
#include "version.h"

namespace {
// The year is written under a hidden name beside FILE and renamed into place
// once whole: a run cut off leaves nothing under FILE. The next run on the
// same FILE starts that part afresh.
QString partFileFor(const QString &path)
{
    const QFileInfo fi(path);
    // The part file is always in FILE's own folder, so the final rename never has to cross file
    // systems. A relative data/x.db becomes the absolute data folder followed by /.x.db.part.
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".part");
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orv-sampledb"));
    // The version always reports the main edition, whatever --edition is given.
    QCoreApplication::setApplicationVersion(versionText(Edition::Main));
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a sample tax year (district 13 ward 1, Elm Township, 2015) into a new database file."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The database file to write."));
    parser.addPositionalArgument(QStringLiteral("BILLS"),
                                 QStringLiteral("How many bills, from 1 to %1 (500 when left out).")
                                     .arg(sampledb::kMaxBills),
                                 QStringLiteral("[BILLS]"));
    const QCommandLineOption paidOption(
        QStringLiteral("paid"), QStringLiteral("The share of bills paid, from 0 to 1, with a season of receipts."),
        QStringLiteral("FRACTION"));
    const QCommandLineOption editionOption(
        QStringLiteral("edition"), QStringLiteral("main or school: whose installments the sample carries."),
        QStringLiteral("EDITION"));
    const QCommandLineOption schemaOption(QStringLiteral("schema-only"),
                                          QStringLiteral("Write the empty schema only."));
    const QCommandLineOption forceOption(QStringLiteral("force"),
                                         QStringLiteral("Replace FILE when it exists already."));
    parser.addOptions({paidOption, editionOption, schemaOption, forceOption});
    // Unknown options, a missing value: the parser's own words, then the usage.
    if (!parser.parse(QCoreApplication::arguments())) {
        err << parser.errorText() << "\n" << parser.helpText();
        return 2;
    }
    // Help and version are handled only after a successful parse. showHelp and showVersion end the
    // process themselves.
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

    sampledb::SampleOptions options;
    if (parser.isSet(editionOption)) {
        const QString name = parser.value(editionOption);
        if (name == QLatin1String("main")) options.edition = Edition::Main;
        else if (name == QLatin1String("school")) options.edition = Edition::School;
        else {
            err << "--edition must be main or school (whose installments the sample carries)\n";
            return 2;
        }
    }
    if (parser.isSet(paidOption)) {
        bool ok = false;
        options.paidFraction = parser.value(paidOption).toDouble(&ok);
        // A value that fails to convert, or falls outside 0 to 1, is rejected before anything is
        // written.
        if (!ok || options.paidFraction < 0.0 || options.paidFraction > 1.0) {
            err << "FRACTION must be a number from 0 to 1 (the share of bills paid)\n";
            return 2;
        }
    }
    const QStringList args = parser.positionalArguments();
    // FILE is required, and BILLS is the only other positional argument accepted.
    if (args.isEmpty() || args.size() > 2) {
        err << (args.isEmpty() ? "FILE is missing\n" : "Only FILE and BILLS are taken\n") << parser.helpText();
        return 2;
    }
    if (args.size() > 1) {
        bool ok = false;
        // When BILLS is left out, options.bills keeps the default from SampleOptions.
        options.bills = args[1].toInt(&ok);
        if (!ok || options.bills < 1 || options.bills > sampledb::kMaxBills) {
            err << "BILLS must be a whole number from 1 to " << sampledb::kMaxBills << "\n";
            return 2;
        }
    }
    const QString path = args[0];
    // The check comes before any work is done. With --force, the existing FILE stays in place
    // until the rename replaces it.
    if (QFileInfo::exists(path) && !parser.isSet(forceOption)) {
        err << path << " exists already; nothing was written (--force replaces it)\n";
        return 1;
    }

    const QString part = partFileFor(path);
    QString error;
    // Both paths write only to the part file, never to FILE directly.
    const bool ok = parser.isSet(schemaOption) ? sampledb::createSchema(part, &error)
                                               : sampledb::generate(part, options, &error);
    if (!ok) {
        // The incomplete part file is removed, so a failed run leaves nothing behind beside FILE.
        QFile::remove(part);
        err << error << "\n";
        return 1;
    }
    // The rename happens only after a complete write, so FILE either keeps what it held or
    // receives the whole new year.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        err << path << " could not be written: " << QString::fromLocal8Bit(std::strerror(errno)) << "\n";
        QFile::remove(part);
        return 1;
    }
    return 0;
}
