#pragma once
#include <QString>

// The user's desktop folder without a trailing separator, or "" when the
// system cannot name one. Callers join a file name with "/".
QString GetDesktopPath();
