#pragma once
// The release numbers each edition shows in its caption.
#include <QString>
#include "appstate.h"

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

ProgramVersion programVersion(Edition edition);
// Major, minor and revision joined by ".", plain decimals: "15.0.8".
QString versionText(Edition edition);
