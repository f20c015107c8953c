#pragma once
// Where one member's statement goes, as one interface the dispatch calls: paper (the
// layout printed at once on the run's printer), the e-mail of a layout's PDF
// (met_estctapdf), the summary e-mail (met_estctar3), the printing-house files and the
// character printer. Each answers its outcome for the member; the real routes come
// with the output issues, tests record the calls.
#include "formas/statements/gathering/MemberStatement.h"
#include "reports/ReportVariables.h"

#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <map>

namespace statements {

// What a layout and the routes read of one member: the member, its lines as the dispatch
// left them (deduc_0158, with the columns the preparations added), the report variables
// and the further cursors by name (cur_dispcre, deduc2_0158, cur_nfian, cur_valores).
struct StatementReport {
    const MemberStatement* member = nullptr;
    Cursor deduc_0158;
    ReportVariables variables;
    std::map<QString, Cursor> cursors;
};

struct RouteOutcome {
    bool ok = true;
    QString message;   // what went wrong, for the closing
};

class StatementRoutes {
public:
    virtual ~StatementRoutes() = default;
    // Prints_Reportes(layout, "defrestcue", "S", false, true) on the run's printer.
    virtual RouteOutcome paper(const QString& layout, const StatementReport& report) = 0;
    // met_estctapdf(statement date, layout).
    virtual RouteOutcome email(const QDate& date, const QString& layout, const StatementReport& report) = 0;
    // met_estctar3(statement date).
    virtual RouteOutcome summaryEmail(const QDate& date, const StatementReport& report) = 0;
    // 1 met_enviamoore, 2 met_enviamoore2, 3 met_enviamoree3 (statement date).
    virtual RouteOutcome printingHouse(int writer, const QDate& date, const StatementReport& report) = 0;
    // 1 met_resumido2_caracter, 2 met_voucher55, 3 caracterbrunelt.
    virtual RouteOutcome character(int printer, const StatementReport& report) = 0;
};

// The name a route has in the dispatch's records ("paper dereestct1", "email DEREEstCta").
QString routeName(int kind, int number, const QString& layout);

}  // namespace statements
