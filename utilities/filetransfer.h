#pragma once
// Hand-over of the distribution text files of the three taxing bodies: the
// rules the two transfer windows share (number checks, file names, texts),
// apart from the windows.
#include <QString>
#include <array>

struct TransferBody {
    QChar cts;              // 'C', 'T', 'S'
    QString tick, numberBox; // the window's controls
    QString fileWord;       // "County", "TwpBoroCity", "School"
    QString notSpecified, notNumeric, fileMissing, subject;
};
// County, municipality, school district: the order of every step.
const std::array<TransferBody, 3> &transferBodies();

// The body's "Must Be Specified" or "Must Be Numeric" text for a number box,
// or the empty text when the box passes.
QString transferNumberProblem(const TransferBody &body, const QString &box);
// The box read as a number, rounded to a whole number, in at least two
// digits: " 7" -> "07", "-3" -> "-03". Call only after the check passed.
QString twoDigitNumber(const QString &box);
// The tax year and the number, cut to the six characters of a distribution id.
QString transferDisbId(const QString &taxYear, const QString &number);
// "RE" + district + the body's word + id + ".txt".
QString distributionFileName(const QString &district, const TransferBody &body, const QString &disbId);
// The folder Distributions beside the open database file.
QString distributionFolder();
// The body's highest RE distribution number in two digits, or "" without one.
QString highestDistributionNumber(QChar cts);
// The subject and message text of one body's mail.
QString transferSubject(const TransferBody &body, const QString &number, const QString &district,
                        const QString &ward);
