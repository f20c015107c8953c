/*
 * Sends one member's statement to paper, e-mail, the printing-house files or the character
 * printer, and answers with an ok flag and a message. For paper, the report is first turned into
 * layout variables and lines, then printed under the member's own document name. Paper failures
 * pass through paperFailed(), which shows a shared cause once or keeps a member's own cause for
 * reasonOf(). The other routes hand the report on and depend on outputs set before the run.
 */
#include "RunRoutes.h"

#include "clases/print/Printers.h"
#include "clases/print/Prints_Reportes.h"
#include "formas/statements/output/CharacterStatements.h"
#include "formas/statements/output/StatementMail.h"
#include "services/Dialogs.h"

namespace statements {

namespace {

RouteOutcome unavailable(const char* route) {
    return {false, QStringLiteral("La salida %1 no está disponible.").arg(QString::fromUtf8(route))};
}

// Fills in just the names that are not there yet, so whatever was set earlier wins over a column
// of the same name. An empty cursor adds nothing.
void addFirstRow(ReportVariables& v, const Cursor& c) {
    if (c.isEmpty()) return;
    for (int k = 0; k < c.columnCount(); ++k)
        if (!v.contains(c.columns()[k])) v.set(c.columns()[k], c.value(0, k));
}

}  // namespace

ReportVariables layoutVariables(const StatementReport& report) {
    ReportVariables v = ReportVariables::standard().mergedWith(report.variables);
    if (report.member) {
        v.set(QStringLiteral("vpbc_codigo"), report.member->vpbc_codigo);
        addFirstRow(v, report.member->datos_0158);
        if (!report.member->datos_0158.isEmpty())
            v.set(QStringLiteral("vlcc_nombreaso"),
                  readableMemberName(report.member->datos_0158.value(0, QStringLiteral("cnombreaso")).toString()));
    }
    for (const auto& [name, cursor] : report.cursors) {
        v.setCursor(name, cursor);   // the layouts' sub-bands list it
        // A cursor of one row can also be read as plain variables, as with cur_valores and its v1
        // to v46. One with several rows is reachable as a list only.
        if (cursor.rowCount() == 1) addFirstRow(v, cursor);
    }
    return v;
}

Cursor layoutLines(const StatementReport& report) {
    // Works on a copy, so the balances do not reach the report that other routes receive.
    Cursor lines = report.deduc_0158;
    addLineBalances(lines);
    return lines;
}

RouteOutcome RunRoutes::paper(const QString& layout, const StatementReport& report) {
    const QString member = report.member ? report.member->vpbc_codigo : QString();
    // The folder is checked before anything is built, because a folder that cannot be written
    // stops each member alike; hence the true for everyMember.
    if (printers::isPdfFile(m_printer)) {
        QString why;
        if (printers::writablePdfFolder(&why).isEmpty()) return paperFailed(member, why, true);
    }
    Prints_Reportes::Options o;
    o.printAtOnce = true;
    o.printerName = m_printer;
    o.memberId = member;
    // The dialog is turned off because the failure is read from printFailure() below and kept with
    // the member.
    o.tellPrintFailure = false;
    // Each member's statement is a document of its own (its own PDF file on the PDF
    // file destination), named as the e-mailed statements are.
    if (report.member) o.documentName = QStringLiteral("EC_") + member.trimmed();
    const auto printed = Prints_Reportes::create(layout, m_screen, QStringLiteral("S"), layoutLines(report),
                                                 layoutVariables(report), o);
    if (!printed) return {false, QStringLiteral("No se pudo imprimir el formato %1.").arg(layout)};
    if (!printed->printFailure().isEmpty()) return paperFailed(member, printed->printFailure(), false);
    return {};
}

RouteOutcome RunRoutes::paperFailed(const QString& member, const QString& why, bool everyMember) {
    if (everyMember) {
        // insert() answers true for a text not seen before, so 200 members stopped by the same
        // cause give one dialog, while a different cause is still shown.
        if (m_told.insert(why).second)
            Dialogs::current().message(why, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
    } else if (!member.trimmed().isEmpty()) {
        // Keyed by the trimmed code, as reasonOf() looks it up; a second failure of the same
        // member replaces the first.
        m_reasons[member.trimmed()] = why;
    }
    return {false, why};
}

QString RunRoutes::reasonOf(const QString& member) const {
    const auto it = m_reasons.find(member.trimmed());
    return it == m_reasons.end() ? QString() : it->second;
}

RouteOutcome RunRoutes::email(const QDate& date, const QString& layout, const StatementReport& report) {
    return m_mail ? m_mail->met_estctapdf(date, layout, report) : unavailable("por correo");
}
RouteOutcome RunRoutes::summaryEmail(const QDate& date, const StatementReport& report) {
    return m_mail ? m_mail->met_estctar3(date, report) : unavailable("por correo");
}
RouteOutcome RunRoutes::printingHouse(int writer, const QDate& date, const StatementReport& report) {
    return m_files ? m_files->write(writer, date, report) : unavailable("a la imprenta");
}

RouteOutcome RunRoutes::character(int printer, const StatementReport& report) {
    // The member is dereferenced on the next line, so a report without one has to leave here.
    if (!report.member) return unavailable("a la impresora de caracteres");
    return printCharacterStatement(printer, characterStatementOf(*report.member, report.deduc_0158), m_printer);
}

}  // namespace statements
