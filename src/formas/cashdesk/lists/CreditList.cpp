// The credit loader: the cashier's payment types and credit concepts, the payment types
// of every concept, the liquidation-log check and the member's loans the desk may take.
#include "ListRows.h"
#include "MemberLists.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <set>
#include <utility>

namespace cashdesk::lists {

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kQueryFailed = QStringLiteral("Inconsistencia al ejecutar la consulta");
// The smallest balance a listed loan keeps.
const Decimal kOneCent = Decimal::fromString(QStringLiteral("0.01"));
}  // namespace

CreditLists MemberLists::cargar_creditos() {
    CreditLists out;
    const QString cashier = context.codcajero.trimmed(), member = context.memberId.trimmed();
    const auto failed = [&] {
        readFailed(kQueryFailed);
        out.ok = false;
        return out;
    };

    // The payment types of the desk given to the cashier; "0004" never. A member with
    // credits in arrears only those usable in arrears.
    QString sql = QStringLiteral("SELECT t.cdetatipab, t.ccodtipabo, t.cquienutil, t.ccodoperad, u.ccodusuaca"
                                 " FROM catipoabon t JOIN cadeusuabo u ON u.ccodtipabo = t.ccodtipabo"
                                 " WHERE u.ccodusuaca = ? AND t.cquienutil = 'C' AND t.ccodtipabo <> '0004'");
    if (tiene_creditos_atrasados()) sql += QStringLiteral(" AND t.cconatraso = 'S'");
    sql += QStringLiteral(" ORDER BY t.ccodtipabo");
    Cursor r;
    if (!m_c.execTolerant(sql, {cashier}, &r)) return failed();
    for (int k = 0; k < r.rowCount(); ++k)
        out.cur_tipoabono.push_back({rows::text(r, k, "cdetatipab"), rows::text(r, k, "ccodtipabo"),
                                     rows::text(r, k, "cquienutil"), rows::text(r, k, "ccodoperad"),
                                     rows::text(r, k, "ccodusuaca")});

    // The concepts of each line that the cashier has been given.
    if (!m_c.execTolerant(QStringLiteral("SELECT l.cdetalleli AS cdetalleli, c.cdetaconce, x.ccodconcep, x.ccodigolin,"
                                         " c.ccuentacon FROM crconcxlin x"
                                         " JOIN crconcepto c ON c.ccodconcep = x.ccodconcep"
                                         " JOIN crcodlinea l ON l.ccodigolin = x.ccodigolin"
                                         " WHERE EXISTS (SELECT 1 FROM caderconce d WHERE d.ccodusuaca = ?"
                                         " AND d.ccodconcep = x.ccodconcep) ORDER BY x.ccodigolin, x.ccodconcep"),
                          {cashier}, &r))
        return failed();
    for (int k = 0; k < r.rowCount(); ++k)
        out.cur_concxlin.push_back({rows::text(r, k, "cdetalleli"), rows::text(r, k, "cdetaconce"),
                                    rows::text(r, k, "ccodconcep"), rows::text(r, k, "ccodigolin"),
                                    rows::text(r, k, "ccuentacon")});

    if (!m_c.execTolerant(QStringLiteral("SELECT ccodconcep, ccodtipabo FROM caaboxconc ORDER BY ccodconcep, ccodtipabo"),
                          {}, &r))
        return failed();
    for (int k = 0; k < r.rowCount(); ++k)
        out.cur_aboxconc.push_back({rows::text(r, k, "ccodconcep"), rows::text(r, k, "ccodtipabo")});

    // A member in the liquidation log keeps the real payment dates of the loans; a failed
    // lookup counts as no row.
    if (context.prp_crecaintcr == QLatin1String("S")) {
        Cursor log;
        const bool read = m_c.execTolerant(QStringLiteral("SELECT 1 FROM crrecaxliq WHERE cidasociad = ? LIMIT 1"), {member}, &log);
        if (!read) readFailed(kSystem);
        prp_existebitaasoc = read && !log.isEmpty() ? QStringLiteral("S") : QStringLiteral("N");
    }
    m_refreshed = false;
    if (context.prp_actufepare == QLatin1String("S") && !member.isEmpty() && prp_existebitaasoc == QLatin1String("N")) {
        static const QString procedure = QStringLiteral("Usp_Gen_General_ActFecPagRealCr_Filter");
        QString message;
        m_refreshed = true;
        if (!ServerCatalog::instance().call(m_c, procedure, {member}, nullptr, &message)) {
            errorlog::record(QStringLiteral("cafpcajero"), procedure, message.isEmpty() ? m_c.lastError() : message);
            Dialogs::current().message(sqlErrorMessage(message.isEmpty() ? m_c.lastError() : message), kSystem,
                                       Dialogs::Icon::Exclamation);
        }
    }

    // The member's loans with a balance, on a line the desk takes, under no action that
    // blocks the desks, and on no line with a live draft in transit of the member.
    if (!m_c.execTolerant(
            QStringLiteral("SELECT p.*, l.cdetalleli AS cdetallelin, l.cautoricaj AS cautoricajlin,"
                           " l.ccodmoneda AS cmonedalin"
                           " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                           " JOIN crcodgesti g ON g.ccodigoges = p.ccodigoges"
                           " WHERE p.cidasociad = ? AND p.nsaldocred >= ? AND l.cautoricaj = 'S'"
                           " AND EXISTS (SELECT 1 FROM calinxcaja x WHERE x.ccodigolin = p.ccodigolin AND x.ccodigocaj = ?)"
                           " AND g.cbloqacaja = 'N'"
                           " AND NOT EXISTS (SELECT 1 FROM cagirotran t WHERE t.cidasociad = p.cidasociad"
                           " AND t.ccodigolin = p.ccodigolin AND t.cmovianula = 'N')"
                           " ORDER BY p.ccodigolin, p.cnumoperac"),
            {member, kOneCent, context.codcaja.trimmed()}, &r))
        return failed();
    for (int k = 0; k < r.rowCount(); ++k) {
        ListedLoan l;
        l.cdetalleli = rows::text(r, k, "cdetallelin");
        l.cautoricaj = rows::text(r, k, "cautoricajlin");
        l.ccodmoneda = rows::text(r, k, "cmonedalin");
        l.cnumoperac = rows::text(r, k, "cnumoperac");
        l.ccodigolin = rows::text(r, k, "ccodigolin");
        l.ccodigoges = rows::text(r, k, "ccodigoges");
        l.nsaldocred = r.value(k, "nsaldocred").toDecimal();
        l.ncuotapres = r.value(k, "ncuotapres").toDecimal();
        l.nfrecupago = int(r.value(k, "nfrecupago").toInt());
        l.dfepagreal = r.value(k, "dfepagreal").toDate();
        l.dfeproxabo = r.value(k, "dfeproxabo").toDate();
        if (l.dfepagreal.isValid()) l.dias_atraso = l.dfepagreal.daysTo(context.workingDate) - l.nfrecupago;
        l.loan.reset(r.columns());
        l.loan.append(r.row(k));
        out.cur_creditos.push_back(std::move(l));
    }

    // The credit-line list: each line of the listed loans in the receipt's currency once.
    std::set<std::pair<QString, QString>> seen;
    for (const ListedLoan& l : out.cur_creditos)
        if (l.ccodmoneda == context.currency.trimmed() && seen.insert({l.cdetalleli, l.ccodigolin}).second)
            out.cur_lineas.push_back({l.cdetalleli, l.ccodigolin});
    return out;
}

}  // namespace cashdesk::lists
