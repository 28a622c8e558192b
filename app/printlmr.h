#pragma once
// A printed line with a text at the left margin, a larger bold text centred
// and a text against the right margin; and a rule across the page.
#include <QString>

class PrintSurface;

// The outer texts in the present font, the middle one in bold at `size`
// points (0 means 14); the line ends in the middle text's font. Afterwards the
// size is as before and bold is off.
void PrintLeftMiddleRight(PrintSurface &s, const QString &left, const QString &middle, const QString &right,
                          double size);
// The same with the outer texts raised by the difference of the two line heights.
void PrintLeftMiddleRightAligned(PrintSurface &s, const QString &left, const QString &middle,
                                 const QString &right, double size);
// A black rule across the printable width one line down, line width 5, and
// one more line down.
void PrintRuleLine(PrintSurface &s);
