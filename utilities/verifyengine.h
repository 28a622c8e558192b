#pragma once
// The verification's first phase: the repairs of flags that an interrupted
// payment, adjustment or address change left behind, and the cross-checks of
// receipts, voids, adjustments and distributions. Repairs are reported as log
// entries, disagreements as messages; the window prints and shows them.
#include <QString>
#include "messages.h"

enum class VerifyCounter {
    Bills, Adjustments, AdjCorrected, Addresses, AddrCorrected, Receipts, RecCorrected,
    Receipts2, Adjustments2, AdjCorrected2, Distributions,
    Tables, Columns // the column normalisation's progress
};

struct VerifyLogEntry {
    QString line1, line2, line3;
    bool operator==(const VerifyLogEntry &) const = default;
};

// What the run tells whoever shows it; each call as the step happens.
class VerifyObserver {
public:
    virtual ~VerifyObserver() = default;
    virtual void advance(VerifyCounter) {}
    virtual void repaired(const VerifyLogEntry &) {}
    virtual void mismatch(const QString & /*text*/, const QString & /*title*/, MsgIcon) {}
    virtual void taking(VerifyCounter /*Tables or Columns*/, const QString & /*name*/) {}
};

// The log entry of one repair: kind 'A' (adjustment flag), 'B' (address
// flag), 'C', 'D', 'E' (county, municipal, school pay flag) or 'F'
// (adjustment rows of a bill not flagged adjusted).
VerifyLogEntry verifyLogEntry(char kind, const QString &billNo, const QString &municipalityWord);

// The word of the collector's municipality, from its district's row.
QString collectorMunicipalityWord();

// Runs the bills pass and the three cross-checks. Throws DbError when a
// statement fails; repairs made before stay (each is one statement).
void runRepairsAndCrossChecks(VerifyObserver &observer);
