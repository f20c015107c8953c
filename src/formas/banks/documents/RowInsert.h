#pragma once
// One row written by the bank processes: the columns and values in order, every value
// held to its column first (columnfit::fit: both engines refuse an over-wide
// value alike and store an amount at its column's scale), then one parameterised INSERT.
// False with the reason in *problem.
#include "core/Decimal.h"
#include "db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class Connection;

namespace bankdocs {

using Columns = std::vector<std::pair<QString, Value>>;

// `captions` names a refused value by the caption of the box it came from (lower-case
// column to caption), when a screen made it.
bool insertRow(Connection& c, const QString& table, const Columns& values, QString* problem,
               const QHash<QString, QString>* captions = nullptr);
// Many rows of the same columns, each held to its columns as insertRow does, written by one
// batch (Connection::insertRows); nothing to write is true.
bool insertRows(Connection& c, const QString& table, const std::vector<Columns>& rows, QString* problem);
// The same for rows already in the order of `columns` (no names carried by each row).
bool insertRows(Connection& c, const QString& table, const QStringList& columns, std::vector<Params> rows, QString* problem);
// The same two, sent ahead (Connection::sendAhead, insertRowsAhead): a refusal fails the
// transaction with `message`, a line break and the engine's text (aheadFailure()); false
// when the failure is known already, with that text in *problem.
bool insertRowAhead(Connection& c, const QString& table, const Columns& values, const QString& message, QString* problem);
bool insertRowsAhead(Connection& c, const QString& table, const std::vector<Columns>& rows, const QString& message, QString* problem);

// One ledger line of a bank document as badetadocu holds it, in the column order of the
// detail (nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,
// ctipodocum, cctabancar, ntipocambi, ccodcentro): the side "DB" or "CR", the amount and
// rate held to two decimals, texts trimmed (the cost centre as given).
struct LineRow {
    qint64 nnumdocume = 0;
    QString ccuentacon;          // with the mask's separators
    bool debit = true;
    Decimal amount;
    QString cdocurefer, cdetalleli, ctipodocum, cctabancar;
    Decimal ntipocambi;
    QString ccodcentro;
};
Columns lineColumns(const LineRow& l);
// The same line as values in the order of lineColumnNames().
Params lineValues(const LineRow& l);
const QStringList& lineColumnNames();

}  // namespace bankdocs
