#pragma once
// "Now" for the whole program, behind one function so tests can set the day.
#include <QDate>
#include <QDateTime>

namespace Clock {
QDateTime now();
inline QDate today() { return now().date(); }
// Tests: fix the clock at a moment; an invalid value returns to the system clock.
void setNow(const QDateTime &fixed);
}
