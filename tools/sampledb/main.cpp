// orv-sampledb FILE [BILLS] [--schema-only]
#include <QCoreApplication>
#include <QTextStream>
#include "sampledb.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool schemaOnly = args.removeAll(QStringLiteral("--schema-only")) > 0;
    QTextStream err(stderr);
    if (args.isEmpty()) {
        err << "usage: orv-sampledb FILE [BILLS] [--schema-only]\n";
        return 2;
    }
    int bills = 500;
    if (args.size() > 1) {
        bool ok = false;
        bills = args[1].toInt(&ok);
        if (!ok || bills < 1 || bills > sampledb::kMaxBills) {
            err << "BILLS must be a whole number from 1 to 100000\n";
            return 2;
        }
    }
    QString error;
    const bool ok = schemaOnly ? sampledb::createSchema(args[0], &error) : sampledb::generate(args[0], bills, &error);
    if (!ok) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
