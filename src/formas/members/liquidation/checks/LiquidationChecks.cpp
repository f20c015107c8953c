/*
 * Answers whether a member may be settled and how the remainder may be paid out, handing results
 * back to the caller instead of showing them. The member check counts blocking rows in two tables
 * and stops at the first reason to refuse. The account check gathers the ledger accounts from the
 * context's loans and products, then compares them with the chart in one query. A read that fails
 * in either check is logged and refuses. The two free functions need no context: one derives the
 * pay-out options from its arguments alone, the other asks the server catalogue.
 */
#include "LiquidationChecks.h"

#include "db/BoundList.h"
#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QSet>
#include <QStringList>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const char* const kFeatureRoutine = "USP_Sel_General_CargCampoActivo_Filter";

// The member's rows of a table matching the condition; nothing when the count failed.
std::optional<qint64> count(Connection& c, const QString& sql, const QString& member) {
    // An empty result keeps a failed read apart from a count of 0, so the caller can refuse
    // instead of taking it for "no rows".
    Cursor out;
    if (!c.exec(sql, {member}, &out) || out.isEmpty()) return std::nullopt;
    return out.value(0, 0).toInt();
}

}  // namespace

std::optional<CheckRefusal> LiquidationChecks::met_validaasociado(const QString& member) const {
    const QString id = member.trimmed();
    const auto requests =
        count(m_conn, s("SELECT COUNT(*) FROM crsolicred WHERE cidasociad = ? AND nstatusoli IN (1, 4, 6)"), id);
    if (!requests) {
        errorlog::recordLast(s("asfpliqaso"), m_conn);
        return CheckRefusal{s("Inconsistencia al consultar solicitudes pendientes del asociado.")};
    }
    // A member with both obstacles gets this message only; the frozen availability is then not
    // read.
    if (*requests > 0)
        return CheckRefusal{s("El proceso no puede realizarse ya que el asociado cuenta con solicitud(es) pendiente(s).")};
    const auto frozen = count(m_conn, s("SELECT COUNT(*) FROM crcongedis WHERE cidasociad = ?"), id);
    if (!frozen) {
        errorlog::recordLast(s("asfpliqaso"), m_conn);
        return CheckRefusal{s("Inconsistencia al consultar disponibles congelados del asociado")};
    }
    if (*frozen > 0) return CheckRefusal{s("El proceso no puede realizarse ya que el asociado cuenta con disponible congelado.")};
    return std::nullopt;
}

int LiquidationChecks::met_verificacuentas(CheckRefusal* refusal) const {
    // The accounts in the order they are checked, each with the refusal that names it.
    struct Asked {
        QString account, message;
    };
    // Repeated accounts stay here, since each entry carries its own message and the order decides
    // which one is reported.
    std::vector<Asked> asked;
    for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows()) {
        const QString a = l.ccuentacon.trimmed();
        asked.push_back({a, s("La cuenta: ") + a + s(" no existe en el catalog de cuentas")});
    }
    for (const LiquidationProduct& p : m_ctx.curdededucaso01.visibleRows()) {
        const QString a = p.ccuentacon.trimmed();
        asked.push_back({a, s("La cuenta: ") + a + s(" del producto ") + p.cdesdeducc + s(" no existe en el catalogo de cuentas")});
        if (p.ccalcinter.trimmed() == u"S") {
            const QString i = p.ccuentacoi.trimmed();
            asked.push_back(
                {i, s("La cuenta de intereses : ") + i + s(" del producto ") + p.cdesdeducc + s(" no existe en el catalogo de cuentas")});
        }
    }
    if (asked.empty()) return 0;
    QStringList accounts;
    // Two loans on 1101 and a product on 2101 give three entries in asked but two values in the
    // query.
    for (const Asked& a : asked)
        if (!accounts.contains(a.account)) accounts << a.account;
    const SqlFilter among = boundlist::inTexts(m_conn, s("ccuentacon"), accounts);
    Cursor found;
    if (!m_conn.exec(s("SELECT ccuentacon FROM cocatalogo WHERE ") + among.sql, among.params, &found)) {
        errorlog::recordLast(s("asfpliqaso"), m_conn);
        if (refusal) *refusal = CheckRefusal{sqlErrorMessage(m_conn)};
        return 1;
    }
    // Both sides are trimmed, so column padding cannot make an existing account look missing.
    QSet<QString> chart;
    for (int r = 0; r < found.rowCount(); ++r) chart.insert(found.value(r, 0).toString().trimmed());
    for (const Asked& a : asked)
        if (!chart.contains(a.account)) {
            if (refusal) *refusal = CheckRefusal{a.message};
            return 1;
        }
    return 0;
}

PayoutOptions met_validasobrante(const QString& cperdesliq, const Installation& in) {
    PayoutOptions o;
    // Blanks go before the cut: " NPTXC" is read as "NPTX", so its C enables nothing. Other
    // letters, lower case included, are ignored.
    for (const QChar letter : cperdesliq.trimmed().left(4)) {
        switch (letter.unicode()) {
        case 'C':
            o.chkcheque.enabled = true;
            o.chktransitoria.enabled = true;
            break;
        case 'N': o.chkndebito.enabled = true; break;
        case 'P': o.chkproducto.enabled = true; break;
        case 'T': o.chkctaconta.enabled = true; break;
        default: break;
        }
    }
    // Must follow the letters, whose result it overrides. With "CN" only the transit account stays
    // enabled; with "N" it is shown but disabled.
    if (in.isClient({"0032"})) {
        o.chkndebito.enabled = false;
        o.chkcheque.enabled = false;
        o.chkproducto.enabled = false;
        o.chktransitoria.shown = true;
    }
    return o;
}

bool met_activar_cusafecliq(Connection& c) {
    const ServerCatalog& catalog = ServerCatalog::instance();
    // A missing procedure is an ordinary "no" and leaves no log entry, unlike a failed call.
    if (!catalog.hasProcedure(s(kFeatureRoutine))) return false;
    Cursor out;
    QString why;
    if (!catalog.call(c, s(kFeatureRoutine), {s("asinttrab"), s("cusafecliq")}, &out, &why)) {
        errorlog::record(s("asfpliqaso"), s(kFeatureRoutine), why);
        return false;
    }
    return !out.isEmpty();
}

}  // namespace members::liquidation
