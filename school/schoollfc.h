#pragma once
// The school edition's left-for-collection report: the sections are keyed on
// the school pay flag (unpaid, or paid by installments with one open), and a
// bill shows its county, municipal and school lines.
#include "lfcreport_engine.h"

namespace schoollfc {

const lfcreport::Profile &profile();

QString municipalLabel(const QString &btFlag); // "City R/E", "Boro R/E", "Twp R/E"
QString sectionWhere(lfcreport::Section s);
std::vector<lfcreport::TaxEntry> taxEntries(const lfcreport::Bill &b, lfcreport::Section s, const QString &btFlag);
bool listed(const lfcreport::Bill &b, lfcreport::Section s);

} // namespace schoollfc
