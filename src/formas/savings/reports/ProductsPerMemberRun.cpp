/*
 * Turns one print request into a RunOutcome that the screen then acts on. The steps in run() build
 * on each other: the right and the product check, the statement, the read into out.rows, the
 * passes that change or drop those rows, then the raw workbook and the choice of output. An early
 * return leaves out.output at Nothing, except after client 0417's raw export. The options are
 * taken by reference because the statement may clear the special format, which changes the path
 * taken from there on.
 */
#include "ProductsPerMemberRun.h"

#include "ProductsPerMemberRows.h"
#include "RawWorkbook.h"

#include "db/Connection.h"
#include "services/Audit.h"
#include "services/SqlErrors.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/FileCheck.h"
#include "services/GlobalState.h"

#include <QDir>

namespace savingsreports {

namespace {

const QString kTitle = QStringLiteral("Reporte de la Cartera de Productos");
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kScreen = QStringLiteral("defrdecsoc");

}  // namespace

// m_in copies `in` before m_query moves from it. Members are initialised in the order the class
// declares them, so m_in must stay declared ahead of m_query.
ProductsPerMemberRun::ProductsPerMemberRun(Connection& c, Installation in, Dialogs& dialogs)
    : m_conn(c), m_in(in), m_dialogs(dialogs), m_query(c, std::move(in), dialogs) {}

// run() asks this twice, since clearing specialFormat in between can turn a special export into a
// raw one.
bool ProductsPerMemberRun::rawExportMode(const ProductsPerMemberOptions& o) const {
    return o.exportExcel && !o.specialFormat && !o.detailedMember;
}

// The raw workbook's target, checked; empty after the message when it cannot be written.
QString ProductsPerMemberRun::checkTarget(const RunSwitches& w) {
    // The path has no extension here; ".xlsx" is appended when the file is written and when the
    // outcome records it.
    const QString target = QDir(w.folder).filePath(w.fileName);
    const QString why = validararchivo(target, true);
    if (why.isEmpty()) return target;
    m_dialogs.message(why, kTitle, Dialogs::Icon::Stop);
    return {};
}

RunOutcome ProductsPerMemberRun::run(ProductsPerMemberOptions& o, const RunSwitches& w) {
    RunOutcome out;
    const bool allProducts = o.product.trimmed().isEmpty();
    if (!mayUseOption(m_dialogs, o.user, kReportOption, rights::kPrint, [&] {
            logRightDenied(kScreen, QStringLiteral("defrdecsoc ") + kReportOption);
            m_dialogs.message(QStringLiteral("Usted no tiene derecho a emitir este reporte"), kTitle, Dialogs::Icon::Stop);
        }))
        return out;
    // The special workbook carries a single product description as its title, so it needs a chosen
    // product.
    if (o.specialFormat && allProducts) {
        m_dialogs.message(QStringLiteral("Favor definir un producto para este reporte"), kTitle, Dialogs::Icon::Stop);
        return out;
    }
    out.vlcc_tasa = w.showRate ? QStringLiteral("S") : QStringLiteral("N");

    QString target;
    // The target is checked ahead of the query, so a path that cannot be written ends the run
    // before the report is read.
    const bool checkedFirst = rawExportMode(o);
    if (checkedFirst && (target = checkTarget(w)).isEmpty()) return out;

    const bool portfolio = m_in.isClient({"0417"}) && w.specialPortfolio;
    // gettcampos2 is wrapped in an optional, so the test below can only stop the run on the
    // getcampos path.
    std::optional<ProductsStatement> st = portfolio ? std::optional(m_query.gettcampos2(o)) : m_query.getcampos(o);
    if (!st) return out;
    // `o` belongs to the caller, so the cleared flag is seen by the caller as well as by the later
    // tests in this method.
    if (st->effects.specialFormatOff) o.specialFormat = false;
    out.statement = *st;

    if (!m_conn.exec(st->sql, st->params, &out.rows)) {
        errorlog::record(kScreen, st->sql, m_conn.lastError());
        m_dialogs.message(QStringLiteral("No se pudo leer el reporte de productos.\n") + sqlErrorMessage(m_conn), kSystem,
                          Dialogs::Icon::Exclamation);
        return out;
    }
    if (out.rows.isEmpty()) {
        m_dialogs.message(QStringLiteral("No existen datos para el filtro seleccionado"), kSystem,
                          Dialogs::Icon::Exclamation);
        return out;
    }
    out.vlcc_codigov = allProducts ? 1 : 0;
    // Client 0020's rate by product and amount, before any conversion changes the amounts.
    if (!portfolio && m_in.isClient({"0020"}) && st->shape == StatementShape::Detailed &&
        o.grouping == Grouping::Product && !fillProductRates(m_conn, m_dialogs, out.rows))
        return out;
    // The conversion uses the rate of the closing date for a historic report and that of today
    // otherwise.
    const QDate day = o.historic ? o.period : o.today;
    if (o.allCurrencies && !met_convertirlocal(m_conn, m_dialogs, out.rows, o.grouping, day)) return out;
    if (w.countQuotas) {
        // The counts have to be joined to the rows before the bounds are applied, because the
        // bounds test them. With 3 and 5, rows with 3, 4 or 5 quotas paid stay.
        met_cantcuotas(m_conn, m_dialogs, out.rows, o.product);
        out.vpbl_mostrar = true;
        applyQuotaBounds(out.rows, w.minimumQuotas, w.maximumQuotas);
    }
    // Only these two layouts list single instances, which is what the zero filters work on.
    if (!w.ignoreQuotaFilters && (st->layout == u"deredecsoc" || st->layout == u"deredecso4"))
        applyZeroFilters(out.rows, w.percentZero, w.quotaZero);
    out.vlcc_lnombasoci = o.lnombasoci;

    if (rawExportMode(o)) {
        // Reached with checkedFirst false when the statement cleared the special format: the
        // export has just become raw and its target is still unchecked.
        if (!checkedFirst && (target = checkTarget(w)).isEmpty()) return out;
        QString why;
        if (!writeRaw(target, *st, out.rows, &why)) {
            m_dialogs.message(QStringLiteral("Hubo problemas para exportar los datos del Reporte a MS Excel\n"
                                             "Por favor inténtelo de nuevo, si persiste el problema contacte con su "
                                             "Proveedor") + (why.isEmpty() ? QString() : u'\n' + why),
                              kTitle, Dialogs::Icon::Stop);
            return out;
        }
        out.rawWorkbook = target + QStringLiteral(".xlsx");
        // After a raw export client 0417 always ends here and client 0241 ends with a message; the
        // others choose whether to print too. On Yes, specialFormat and detailedMember are both
        // false, so the choice below falls to its last branch.
        if (m_in.isClient({"0417"})) {
            out.output = RunOutput::PortfolioWorkbooks;
            return out;
        }
        if (m_in.isClient({"0241"})) {
            m_dialogs.message(QStringLiteral("El reporte ha sido exportado exitosamente"), kTitle,
                              Dialogs::Icon::Information);
            return out;
        }
        if (m_dialogs.show({QStringLiteral("Los datos del Reporte fueron exportados Exitosamente\n"
                                           "¿Desea imprimir o ver el Reporte además de exportarlo?"),
                            kTitle, Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::Yes}) != Dialogs::Yes)
            return out;
    }
    if (o.exportExcel && o.specialFormat)
        out.output = RunOutput::SpecialWorkbook;
    else if (o.exportExcel && o.detailedMember)
        out.output = m_in.isClient({"0220"}) ? RunOutput::DetailedWorkbook0220 : RunOutput::DetailedWorkbook;
    else
        out.output = portfolio ? RunOutput::PortfolioThenPrint : RunOutput::Print;
    return out;
}

// An empty cursor, which the row filters can produce, counts as a failure and leaves *why
// untouched, so the message in run() then has no detail line.
bool ProductsPerMemberRun::writeRaw(const QString& target, const ProductsStatement& st, const Cursor& rows, QString* why) {
    if (rows.isEmpty()) return false;
    return writeRawWorkbook(target + QStringLiteral(".xlsx"), st.headers, rows, why);
}

}  // namespace savingsreports
