/*
 * Runs the report from the user's right to what the screen should do next. The right is checked
 * first, then one of four paths is taken: balances, payroll, detailed or summarised. Each path
 * reads its rows, may write a workbook, and fills an outcome with the rows, layout and variables.
 * Output stays Nothing until a path reaches its end, so an outcome can hold rows, variables or a
 * workbook and still ask for no print; the caller has to go by output and not by the other fields.
 */
#include "MovementsReportRun.h"

#include "MovementBalances.h"
#include "PayrollMovements.h"

#include "db/Connection.h"
#include "services/Audit.h"
#include "services/Dialogs.h"
#include "services/FileCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace savingsmovements {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
const QString kSystem = QStringLiteral("Mensaje del Sistema");
const QString kNoData = QStringLiteral("No existen datos o los datos no coinciden, favor verificar");
}  // namespace

MovementsReportRun::MovementsReportRun(Connection& c, Installation in, Dialogs& dialogs)
    : m_conn(c), m_in(std::move(in)), m_dialogs(dialogs) {}

// Matters only for an export. The name is checked without its suffix, and an empty answer from
// validararchivo means the path is accepted.
bool MovementsReportRun::pathAccepted(const MovementsOptions& o) {
    if (!o.exportExcel) return true;
    const QFileInfo path(QDir::fromNativeSeparators(o.path.trimmed()));
    const QString why = validararchivo(QDir(path.path()).filePath(path.completeBaseName()), true);
    if (why.isEmpty()) return true;
    m_dialogs.message(why, s("Reporte de la Cartera de Crédito"), Dialogs::Icon::Stop);
    return false;
}

// Stops at the first failure, so one message appears and one box takes the focus. Both dates must
// be valid before they are compared; equal dates pass, which allows a report of a single day.
bool MovementsReportRun::datesAccepted(const MovementRun& r, MovementsOutcome* out) {
    // Returns false so that each check can show its message, set the focus and leave in one
    // statement.
    auto refuse = [&](const char* text, MovementsOutcome::DateBox box) {
        m_dialogs.message(s(text), s("Atencion:"), Dialogs::Icon::Information);
        out->dateFocus = box;
        return false;
    };
    if (!r.from.isValid()) return refuse("Es necesario que indique la fecha de inicio", MovementsOutcome::DateBox::Start);
    if (!r.to.isValid()) return refuse("Es necesario que indique la fecha final", MovementsOutcome::DateBox::End);
    if (r.to < r.from) return refuse("El rango de fechas no es correcto.", MovementsOutcome::DateBox::Start);
    return true;
}

// Asked after a workbook has been saved. Any answer other than Yes ends the run without printing.
bool MovementsReportRun::askPrint() {
    return m_dialogs.show({s("Los datos del Reporte fueron exportados Exitosamente\n¿Desea imprimir o ver el Reporte además "
                             "de exportarlo?"),
                           kSystem, Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::Yes}) == Dialogs::Yes;
}

// Takes the text from the same filters as vloc_condiciones, so the sheet and the printed layout
// name the same conditions.
SheetHeading MovementsReportRun::heading(const MovementsOptions& o) const {
    return {o.company, met_condiciones(o.run.filters).text};
}

// The path is kept with forward slashes in the code and turned to the platform's separators only
// for display.
void MovementsReportRun::saved(const QString& text, const QString& file) {
    m_dialogs.message(text + QDir::toNativeSeparators(file), kSystem, Dialogs::Icon::None);
}

// Sets the values shared by all four kinds; a path adds its own afterwards. The times cover whole
// days: 1 to 31 March runs from 01/03 00:00:00 to 31/03 23:59:59.
void MovementsReportRun::variables(const MovementsOptions& o, const MovementConditions& cond, MovementsOutcome* out) {
    const QString from = o.run.from.toString(s("dd/MM/yyyy")), to = o.run.to.toString(s("dd/MM/yyyy"));
    ReportVariables& v = out->variables;
    v.set(s("vpbc_fechai"), from + s(" 00:00:00"));
    v.set(s("vpbc_fechaf"), to + s(" 23:59:59"));
    v.set(s("vlocrangofec"), s(" del ") + from + s(" al ") + to + s(" "));
    v.set(s("vloctipoorden"), o.run.descending ? s(" DESC") : s(" ASC"));
    v.set(s("vpbc_orden"), QString::number(o.run.order));
    v.set(s("vloc_condiciones"), cond.text);
    v.set(s("vpbnsuma"), 2);
    v.set(s("vpbn_comision0161"), 0);
    v.set(s("vloc_todolocal"), o.run.filters.allInLocal ? s("S") : s("N"));
}

// The order of the tests sets the precedence: with both balances and payroll ticked, balances
// wins, and the summarised choice counts only when neither is set.
MovementsOutcome MovementsReportRun::run(const MovementsOptions& o) {
    // The last argument runs when the right is refused: it logs the denial and tells the user. The
    // empty outcome returned then prints nothing and moves no focus.
    if (!mayUseOption(m_dialogs, o.run.user, kMovementsOption, rights::kPrint, [&] {
            logRightDenied(kMovementsScreen, kMovementsScreen + u' ' + kMovementsOption);
            m_dialogs.message(s("Usted no tiene derecho a emitir este reporte"), s("Reporte de Movimientos"),
                              Dialogs::Icon::Stop);
        }))
        return {};
    if (o.balances) return balances(o);
    if (o.payroll) return payroll(o);
    MovementsOutcome refused;
    // The path is checked before the dates, so a refused path leaves dateFocus at None. Payroll
    // has already left by this point and passes through neither check.
    if (!pathAccepted(o) || !datesAccepted(o.run, &refused)) return refused;
    return o.summarised ? summarised(o) : detailed(o);
}

MovementsOutcome MovementsReportRun::balances(const MovementsOptions& o) {
    MovementsOutcome out;
    // The balances check the listings' dates too: an empty date made their statement fail.
    if (!pathAccepted(o) || !datesAccepted(o.run, &out)) return out;
    const auto b = MovementBalances(m_conn, m_in, m_dialogs).read({o.run, o.newColumns});
    // No result ends the run with output still Nothing. An empty result is a different case and
    // gets its own message below.
    if (!b) return out;
    if (b->rows.isEmpty()) {
        m_dialogs.message(kNoData, s("Validando..."), Dialogs::Icon::Information);
        return out;
    }
    variables(o, met_condiciones(o.run.filters), &out);
    // The layout and the sheet take the same flag, so both treat the closing column alike.
    out.variables.set(s("vloc_saldofinal"), b->closingIsBalance ? s("S") : s("N"));
    if (o.exportExcel) {
        const QString file = exportFileName(o.path);
        QString why;
        // The extra date columns need both the option and client 0008. The layout below is chosen
        // by the same pair, so the sheet and the print show the same form.
        if (!writeBalancesSheet(file, b->rows, o.run.from, o.run.to, o.newColumns && m_in.isClient({"0008"}),
                                b->closingIsBalance, heading(o), &why)) {
            m_dialogs.message(s("No se pudo escribir la hoja electrónica.\n") + why, kSystem, Dialogs::Icon::Stop);
            return out;
        }
        out.workbook = file;
        saved(s("Se generó satisfactoriamente el archivo: "), file);
        // On No the outcome still carries the workbook's path, but output remains Nothing. On Yes
        // the run goes on to the print as if there had been no export.
        if (!askPrint()) return out;
    }
    out.rows = b->rows;
    out.layout = m_in.isClient({"0008"}) && o.newColumns ? s("deremovap1") : s("deremovaps");
    out.output = MovementsOutcome::Output::Print;
    return out;
}

// Either opens a workbook or prints, never both, so there is no question after the export and the
// path box is not used.
MovementsOutcome MovementsReportRun::payroll(const MovementsOptions& o) {
    MovementsOutcome out;
    const auto rows = PayrollMovements(m_conn, m_in, m_dialogs).met_replanilla({o.run, o.historic, o.cutOff});
    if (!rows) return out;
    variables(o, met_condiciones(o.run.filters), &out);
    out.rows = *rows;
    if (o.exportExcel) {
        // The sheet is the user's to look at and save: a temporary file opened on the desktop.
        const QString file =
            QDir::temp().filePath(s("Movimientos_Aplicados_%1.xlsx").arg(QDateTime::currentMSecsSinceEpoch()));
        // The milliseconds in the name give each run its own file, so a sheet still open from an
        // earlier run is not written over.
        QString why;
        if (!writePayrollSheet(file, *rows, o.caption, o.today, heading(o), &why)) {
            m_dialogs.message(s("No se pudo escribir la hoja electrónica.\n") + why, kSystem, Dialogs::Icon::Stop);
            return out;
        }
        out.workbook = file;
        out.output = MovementsOutcome::Output::OpenWorkbook;
        return out;
    }
    out.layout = s("deremovim1");
    out.output = MovementsOutcome::Output::Print;
    return out;
}

// The order of steps counts: read, convert to local currency if asked, export, print. Converting
// first means the workbook and the print work from the same converted rows.
MovementsOutcome MovementsReportRun::detailed(const MovementsOptions& o) {
    MovementsOutcome out;
    variables(o, met_condiciones(o.run.filters), &out);
    DetailedMovements listing(m_conn, m_in, m_dialogs);
    auto rows = listing.read(o.run);
    if (!rows) return out;
    if (o.run.filters.allInLocal) {
        // Without a local currency code there is nothing to convert to, so a null stops the run
        // before any file is written.
        const Value local = m_conn.scalar(s("SELECT cmonelocal FROM coparametr"));
        if (local.isNull()) {
            m_dialogs.message(s("Se produjo una inconsistencia al seleccionar el tipo de cambio"), kSystem,
                              Dialogs::Icon::Information);
            return out;
        }
        if (!listing.met_convertirlocal(*rows, local.toString().trimmed(),
                                        {s("nmontomovi"), s("ncomisinte"), s("nintermovi"), s("nmtocargos"),
                                         s("nsaldprinc"), s("nsaldinter")}))
            return out;
    }
    if (o.exportExcel) {
        // Tested before writing, so an empty listing leaves no workbook behind.
        if (rows->isEmpty()) {
            m_dialogs.message(s("No existen datos con las condiciones seleccionadas\npara exportar a MS Excel"), kSystem,
                              Dialogs::Icon::Stop);
            return out;
        }
        const QString file = exportFileName(o.path);
        QString why;
        if (!writeDetailedSheet(file, *rows, o.run.order, m_in.isClient({"0186"}), heading(o), &why)) {
            m_dialogs.message(s("No se pudo escribir la hoja electrónica.\n") + why, kSystem, Dialogs::Icon::Stop);
            return out;
        }
        out.workbook = file;
        saved(s("Se generó satisfactoriamente el archivo en: "), file);
        if (!askPrint()) return out;
    }
    // Reached with empty rows only when no export was asked for, since the export branch has
    // already returned in that case.
    if (rows->isEmpty()) {
        m_dialogs.message(kNoData, s("Validando..."), Dialogs::Icon::Information);
        return out;
    }
    out.rows = *rows;
    out.layout = o.showRate ? s("deremovim3") : s("deremovimi");
    out.output = MovementsOutcome::Output::Print;
    return out;
}

MovementsOutcome MovementsReportRun::summarised(const MovementsOptions& o) {
    MovementsOutcome out;
    variables(o, met_condiciones(o.run.filters), &out);
    // The order choice is used as the grouping and held to 1 to 8 before the cast: 0 becomes 1 and
    // 12 becomes 8.
    const Grouping g = Grouping(qBound(1, o.run.order, 8));
    out.variables.set(s("vloc_titulogrupo"), groupCaption(g));
    auto rows = SummarisedMovements(m_conn, m_in, m_dialogs).met_resumido(o.run, g);
    if (!rows) return out;
    if (o.exportExcel) {
        const QString file = exportFileName(o.path);
        QString why;
        bool written;
        QString message = s("Se genero satisfactoriamente el archivo en: ");
        // The tests run from left to right, so the question appears only for client 0023 with the
        // identity grouping; everyone else goes straight to the summary sheet.
        if (m_in.isClient({"0023"}) && g == Grouping::IdentityAndName &&
            m_dialogs.show({s("¿Desea generarlo SIN formato de reporte?"), s("Reporte"), Dialogs::Icon::Question,
                            Dialogs::YesNo, Dialogs::Yes}) == Dialogs::Yes) {
            written = writeUnformattedSheet(
                file, *rows,
                [&](const QString& id) {
                    // The sheet calls this for each row, so each row runs its own query, and a
                    // failed read shows the message for that row and leaves its number unmasked.
                    const auto masked = maskedIdentity(m_conn, id);
                    if (!masked)
                        m_dialogs.message(s("No se pudo encontrar la mascara para el tipo de cedula"),
                                          s("Mensaje del sistema"), Dialogs::Icon::Stop);
                    return masked.value_or(id);
                },
                &why);
        } else {
            written = writeSummarySheet(file, *rows, g, heading(o), &why);
        }
        // Both kinds of sheet meet here, so a failure is reported in one way and workbook is set
        // only for a file that was written.
        if (!written) {
            m_dialogs.message(s("No se pudo escribir la hoja electrónica.\n") + why, kSystem, Dialogs::Icon::Stop);
            return out;
        }
        out.workbook = file;
        saved(message, file);
        if (!askPrint()) return out;
    }
    out.rows = *rows;
    out.layout = s("deremovres");
    out.output = MovementsOutcome::Output::Print;
    return out;
}

}  // namespace savingsmovements
