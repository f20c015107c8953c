#pragma once
// The settings of global credit availability: each savings product's percentage of a
// member's principal (decdeducci.ndispgloba) for the products that accumulate quotas, are
// active and take part in credit availability, and the credit parameters' share of the
// salary (crparametr.ndispxsala) with its basis (cglosalbru). Reading and the save, which
// writes every listed product and the parameters' row in one transaction with an audit
// line for each value that changed. No widgets.
#include "db/Connection.h"
#include "db/Cursor.h"

#include <QString>

namespace credit::availability {

// The columns of the work list, in order.
QStringList listColumns();

// The listed products in code order into `out` (ccoddeducc, cdesdeducc, ndispgloba,
// the percentage null when never set); false when the read fails.
bool loadProducts(Connection& c, Cursor* out);

struct SalarySettings {
    Decimal percent;   // ndispxsala; 0 when empty
    QString basis;     // cglosalbru as stored, trimmed
};
// The parameters' salary settings; false when the row cannot be read.
bool readSalary(Connection& c, SalarySettings* out);

// The option shown for a stored basis: 1 "Bruto" for "B" and for the parameters screen's
// "S", 2 "Neto" for "N", 0 none for anything else.
int basisOption(const QString& stored);
// The code written: the stored one while the choice is the one it showed, else "B" for
// "Bruto" and "N" for "Neto".
QString basisToWrite(const QString& stored, int chosen);

// Writes the percentages of `edited` (an empty one as 0, two decimals) for each of its
// rows and the salary settings, in one transaction; an audit line "2" on `screen` for
// each product whose percentage changed against `stored` (matched by code) and one for
// the salary settings when they changed. On failure nothing stays written and `error`
// holds our line and the server's text.
bool save(Connection& c, const QString& screen, const Cursor& stored, const Cursor& edited,
          const SalarySettings& before, const SalarySettings& after, QString* error);

}  // namespace credit::availability
