#pragma once
// A line of a mailing address made to fit its room without losing what
// delivers it: house, suite and box numbers, the state and the ZIP code.
#include <QString>
#include "printsurface.h"

// Set smaller a point at a time down to `smallestPoints`, as fitText does;
// then, rather than cutting the end, cut the words between the numbers (the
// street, owner or city name) from their end, the longest stretch first. A
// word holding a digit stays whole, and so does a short word just before it
// ("SUITE", "BOX", the state). Only a line that still does not fit with those
// words gone is cut from its end. The surface's font is left as it was.
FittedText fitAddressLine(PrintSurface &s, const QString &text, double room, double smallestPoints);
// Writes the fitted line at the current position and stays on the line; the
// font size is put back afterwards.
void writeAddressFitted(PrintSurface &s, const QString &text, double room, double smallestPoints);
