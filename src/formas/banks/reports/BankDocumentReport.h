#pragma once
// The selection of the report of bank documents (bafrcompro): the lists it offers as
// data (document types, statuses, date kinds), the statement that reads one row per
// ledger line of each chosen document (resultado_0111) with every condition bound as a
// parameter and the date column one of four fixed names, and the named values the
// layouts read (the "_0111" variables).
//
// Every document of the account shows, whoever created it and whatever its lines' accounts:
// the creator, the bank and the chart are joined on the left, a name or description they
// lack prints empty. A day range takes the whole of its last day (up to before the next).
#include "db/Cursor.h"
#include "reports/ReportVariables.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace bankreport {

struct DocumentKind {
    const char* text;          // the list's text
    const char* value;         // "01" .. "13"
    const char* code;          // the type code ("TOD": no condition)
    const char* description;
};
const std::vector<DocumentKind>& documentKinds();
const DocumentKind* documentKind(const QString& value);

struct StatusKind { const char* text; const char* value; const char* status; };   // "Z": every status
const std::vector<StatusKind>& statusKinds();

struct DateKind { const char* text; int value; const char* column; };
const std::vector<DateKind>& dateKinds();

struct Selection {
    QString account;
    QString bank;                  // the account's bank code
    bool byDates = true;
    QDate from, to;
    int dateKind = 1;              // 1 creation, 2 change, 3 application, 4 reconciliation
    qint64 fromNumber = 0, toNumber = 0;   // 0: open on that side
    QString kind = QStringLiteral("13");   // documentKinds() value
    QString status = QStringLiteral("6");  // statusKinds() value
    bool requestCheques = false, requestTransfers = false;   // for "Ordenes" only
    QString userName;              // empty: every user
    // The permitted creation dates of the user (client 0015, cvalidafec "S"), applied to a
    // run by numbers.
    std::optional<std::pair<QDate, QDate>> permitted;
};

struct Query {
    QString sql;
    Params params;
    QString refusal;               // a selection that cannot run: its message
};
Query buildQuery(const Selection& s);

// Runs the selection into `out` (resultado_0111); false when the statement failed, the
// engine's text in *error.
bool read(Connection& c, const Selection& s, Cursor* out, QString* error);

// The layouts' named values.
ReportVariables variables(const Selection& s, const Installation& in);
// The account as the layouts print it: padded with blanks to 15 (17 for client E002, 19
// for client 0129).
QString paddedAccount(const QString& account, const Installation& in);

// The permitted dates of a user when they apply (cvalidafec "S"); none otherwise, and
// none with *failed set when the read failed.
std::optional<std::pair<QDate, QDate>> permittedDates(Connection& c, const QString& user, bool* failed);
// The refusal of a run by dates outside the permitted dates (empty when inside); `joint`
// stands between the two permitted dates, as each report words it.
QString outsidePermitted(const QString& user, const QDate& from, const QDate& to, const std::pair<QDate, QDate>& permitted,
                         const QString& joint = QStringLiteral(" e igual o inferior a "));

}  // namespace bankreport
