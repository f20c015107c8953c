#pragma once
// The reads of the report of the ledger accounts that bank documents touched (bafrctaafe):
// the accounts that have documents (cta_0115), the cost centres the layout names
// (curcocentcdep), and one row per ledger line of the chosen account's documents whose
// ledger account lies in a range and whose date of a chosen kind lies in a range of whole
// days (FINAL_0115). The date kinds and the orders are closed lists: the date and user
// columns come from the list's entries, never from what a control shows. Every value is
// bound; the account range compares the codes as the chart stores them, by code point on
// both engines.
#include "db/Cursor.h"
#include "reports/ReportVariables.h"

#include <QDate>
#include <QString>
#include <vector>

class AccountScope;
class Connection;

namespace ledgerlines {

struct DateKind {
    const char* text;        // "Creación" ...
    const char* value;       // "1" .. "4"
    const char* dateColumn;  // of baencadocu
    const char* userColumn;
};
const std::vector<DateKind>& dateKinds();
// The kind of a value; the first (creation) for an unknown one.
const DateKind& dateKind(const QString& value);

enum class Order { TypeAndNumber = 1, Date = 2, Entry = 3 };
struct OrderOption {
    const char* text;
    Order order;
};
const std::vector<OrderOption>& orders();

struct Selection {
    QString account;
    QString fromLedger, toLedger;   // masked codes, both ends included
    QString dateKind = QStringLiteral("1");
    QDate from, to;                 // whole days
    Order order = Order::TypeAndNumber;
};

// FINAL_0115, its fourteen fields followed by what the layout prints under fixed names
// (dfecha and cusuario, the chosen kind's date and user; nmontodb and nmontocr, the
// amount on its side); false with the engine's text when the statement failed.
bool read(Connection& c, const Selection& s, Cursor* out, QString* error);

// cta_0115: the accounts (cctabancar, cnombbanca) with at least one bank document,
// within the user's accounts while the restriction is on.
bool readAccounts(Connection& c, const AccountScope& scope, Cursor* out);
// curcocentcdep: ccodcentro, cdescentro of every cost centre, by code.
bool readCostCentres(Connection& c, Cursor* out);
// The default bank's account (blank when none is marked or it has none); false when the
// read failed.
bool readDefaultAccount(Connection& c, QString* account);

// The values the layout reads beside the rows.
ReportVariables variables(const Selection& s);

}  // namespace ledgerlines
