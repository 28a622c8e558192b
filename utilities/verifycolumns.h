#pragma once
// The verification's second phase on the data: every column of every table
// brought under one rule for nulls, its nulls filled once.
#include <QString>

class VerifyObserver;

enum class NullFill { None, EmptyText, Zero };

// The fill a column gets, from its table, name, declared type, whether it
// accepts nulls and whether it declares a default. Dates are the text columns
// without a default: they keep their nulls (no date is no date).
NullFill columnNullFill(const QString &table, const QString &column, const QString &declaredType, bool notNull,
                        bool hasDefault);

// Whether a table or a column is passed over (the engine's own tables, and
// names holding "MSys", "s_" or "Gen_" in any case).
bool skippedTable(const QString &table);
bool skippedColumn(const QString &column);

// Fills the nulls of every column as its rule says, all in one transaction,
// each statement once. False with *error, and nothing changed, on failure.
bool normaliseColumns(VerifyObserver &observer, QString *error);
