#pragma once
// The routes of a statement run as this system has them: paper through Prints_Reportes,
// printed at once on the printer chosen for the run with no dialog; the printing-house
// files of the run (PrintingHouseFiles, when given); the character printer of formats 27,
// 42 and client 0274's 45, one job per member on the run's printer; the e-mail and
// summary e-mail routes through the run's StatementMail. A route without its output
// answers that it is not available, so the closing names the member.
//
// A statement the paper route could not print is a failed member of the run: a cause
// every member meets (the print folder of "Archivo PDF" that cannot be written) is told
// once, when it first stops a member; a member's own (his file could not be written, the
// queue refused his job) is told at the closing, with the member (reasonOf()).
#include "StatementRoutes.h"

#include "formas/statements/output/PrintingHouseFiles.h"

#include <map>
#include <set>

namespace statements {

class StatementMail;

class RunRoutes : public StatementRoutes {
public:
    explicit RunRoutes(QString screen = QStringLiteral("defrestcue")) : m_screen(std::move(screen)) {}
    void setPrinter(const QString& printer) { m_printer = printer; }
    void setPrintingHouse(PrintingHouseFiles* files) { m_files = files; }
    // The e-mail routes go to the run's mail (not owned); without one they are not available.
    void setMail(StatementMail* mail) { m_mail = mail; }

    RouteOutcome paper(const QString& layout, const StatementReport& report) override;
    RouteOutcome email(const QDate& date, const QString& layout, const StatementReport& report) override;
    RouteOutcome summaryEmail(const QDate& date, const StatementReport& report) override;
    RouteOutcome printingHouse(int writer, const QDate& date, const StatementReport& report) override;
    RouteOutcome character(int printer, const StatementReport& report) override;

    // Why the member's statement could not be printed, when it was his own cause; empty
    // when it printed or the cause was told in the run.
    QString reasonOf(const QString& member) const;

protected:
    // The member's paper failed for `why`: told now when `everyMember` (once in the run),
    // else kept for the closing.
    RouteOutcome paperFailed(const QString& member, const QString& why, bool everyMember);

private:
    QString m_screen;
    QString m_printer;
    PrintingHouseFiles* m_files = nullptr;
    StatementMail* m_mail = nullptr;
    std::set<QString> m_told;                 // the causes told in the run
    std::map<QString, QString> m_reasons;     // by member, trimmed
};

// The report variables a layout reads of one member: the report's own, the standard
// ones, the first row of datos_0158 and of each one-row cursor by column name, and the
// member's name as it is read (vlcc_nombreaso).
ReportVariables layoutVariables(const StatementReport& report);
// The lines a layout prints of one member: the report's, with the balance each shows
// under "Saldo" (addLineBalances).
Cursor layoutLines(const StatementReport& report);

}  // namespace statements
