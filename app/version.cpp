#include "version.h"

ProgramVersion programVersion(Edition edition)
{
    // The school edition is released on its own numbering.
    if (edition == Edition::School) return {15, 0, 5};
    return {ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH};
}

QString versionText(Edition edition)
{
    const ProgramVersion v = programVersion(edition);
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}
