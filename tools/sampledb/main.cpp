// orv-sampledb FILE [BILLS] [--paid FRACTION] [--edition main|school] [--schema-only]
#include <QCoreApplication>
#include <QTextStream>
#include "sampledb.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool schemaOnly = args.removeAll(QStringLiteral("--schema-only")) > 0;
    QTextStream err(stderr);
    const char *usage = "usage: orv-sampledb FILE [BILLS] [--paid FRACTION] [--edition main|school] [--schema-only]\n";
    sampledb::SampleOptions options;
    const qsizetype edition = args.indexOf(QStringLiteral("--edition"));
    if (edition >= 0) {
        const QString name = edition + 1 < args.size() ? args[edition + 1] : QString();
        if (name == QLatin1String("main")) options.edition = Edition::Main;
        else if (name == QLatin1String("school")) options.edition = Edition::School;
        else {
            err << "--edition must be main or school (whose installments the sample carries)\n";
            return 2;
        }
        args.remove(edition, 2);
    }
    const qsizetype paid = args.indexOf(QStringLiteral("--paid"));
    if (paid >= 0) {
        bool ok = false;
        options.paidFraction = paid + 1 < args.size() ? args[paid + 1].toDouble(&ok) : 0.0;
        if (!ok || options.paidFraction < 0.0 || options.paidFraction > 1.0) {
            err << "FRACTION must be a number from 0 to 1 (the share of bills paid)\n";
            return 2;
        }
        args.remove(paid, 2);
    }
    if (args.isEmpty()) {
        err << usage;
        return 2;
    }
    if (args.size() > 1) {
        bool ok = false;
        options.bills = args[1].toInt(&ok);
        if (!ok || options.bills < 1 || options.bills > sampledb::kMaxBills) {
            err << "BILLS must be a whole number from 1 to 100000\n";
            return 2;
        }
    }
    QString error;
    const bool ok = schemaOnly ? sampledb::createSchema(args[0], &error) : sampledb::generate(args[0], options, &error);
    if (!ok) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
