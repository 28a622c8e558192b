#pragma once
// Writes tax-year database files outside the program: the empty schema, and a
// realistic sample duplicate for one municipality.
#include <QString>
#include "appstate.h"

namespace sampledb {
// The largest sample: numeric bill numbers must stay within five characters.
inline constexpr int kMaxBills = 100000;

// The text of the schema (every table and index).
QString schemaSql();
// Creates a new file holding the empty schema; an existing file is replaced.
bool createSchema(const QString &path, QString *error = nullptr);
// Creates a new file with the schema and a sample tax year of `bills` bills
// (0 to kMaxBills): district 13 ward 1, Elm Township, tax year 2015.
// The same count always gives the same file contents.
bool generate(const QString &path, int bills = 500, QString *error = nullptr);

// What a sample year holds besides its bills.
struct SampleOptions {
    int bills = 500;
    // The share of taxable bills paid (0 to 1), with the overages, refunds
    // and voids of a collection season; 0 leaves every bill unpaid.
    double paidFraction = 0.0;
    // The edition whose installments the bills carry and the payments book:
    // thirds of the municipal total under TPayFlag (main) or of the school
    // total under SPayFlag (school).
    Edition edition = Edition::Main;
};
// As above, with receipts when asked, booked through the program's own
// connection and payment and void engines (a connection open before is
// opened again afterwards). The same options give the same file.
bool generate(const QString &path, const SampleOptions &options, QString *error = nullptr);
}
