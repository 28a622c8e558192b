#pragma once
// The programs' own icon for their windows, in the sizes a desktop asks for.
#include <QIcon>

QIcon programIcon();
