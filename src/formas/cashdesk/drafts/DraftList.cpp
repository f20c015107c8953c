/*
 * Builds the cashier's lists of pending drafts from one UNION ALL statement, with a branch each
 * for loans, products and certificates, and copies the result into DraftRow values. Both public
 * methods go through read(), where the page decides the certificate filter, the sort order and
 * whether an instance's own description is shown. The quick-credit filter then works on the rows
 * in memory, after the cash parameter has been read by a statement of its own. The vector belongs
 * to the caller and is emptied by every read, so marks set on earlier rows do not survive a
 * reload.
 */
#include "DraftList.h"

#include "formas/cashdesk/lists/ListRows.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <algorithm>

namespace cashdesk::drafts {

namespace {

const QString kScreen = QStringLiteral("cafpcajero");
const QString kSystem = QStringLiteral("Mensaje del sistema");

using cashdesk::lists::rows::text;
using cashdesk::lists::rows::amount;

// The draft's columns every branch of the listing selects, in one order.
const char* const kDraftColumns =
    "g.nconstrans, g.cidasociad, g.corigdeduc, g.corigenmov, g.ccodmoneda, g.ccodigolin, g.cnumoperac, g.ccoddeducc,"
    " g.cnumdeducc, g.ccodconcep, g.ccodtipabo, g.nmontotran, g.namorprinc, g.ninteresco, g.ninteresmo, g.nintcormor,"
    " g.nmonpoliza, g.nmontcargo, g.nmontotros, g.ncuotadmin, g.nsaldoactu, g.nsaldinter, g.dfepagreal, g.ncuotcance,"
    " g.nnumecuota, g.npagosadel, g.ncuotapres, g.ninterevol, g.cplanitran, g.cidfiadore, g.cobservaci, g.ccodigousu,"
    " g.dfechacrea, g.nmtocargan, m.cnombrecom AS cnombreaso";

}  // namespace

QString depositWord() { return QStringLiteral("Depósito"); }
// The two trailing blanks count: DraftRow::isWithdrawal() and the kind check in
// pasar_girotransito() compare whole strings, so a trimmed "Retiro" would match neither.
QString withdrawalWord() { return QStringLiteral("Retiro  "); }

bool DraftList::cargar_girostransito(const QString& memberId, DraftRows* rows) {
    const QString member = memberId.trimmed();
    if (!read(Page::Member, member, rows)) return false;
    // Leaves before the names are cleared below: with an empty id the rows belong to several
    // members and need them. An empty list needs no cash parameter either.
    if (member.isEmpty() || rows->empty()) return true;
    if (m_ctx.installation.isClient({"0027"})) {
        const std::optional<QString> own = caplgirusu();
        // An unreadable parameter is told but does not fail the call: the list stays as read, with
        // the quick-credit drafts of other users in it.
        if (!own)
            Dialogs::current().message(QStringLiteral("Inconsistencias presentadas al cargar los parámetros de cajas."),
                                       kSystem, Dialogs::Icon::Stop);
        else if (*own == QLatin1String("S"))
            dropOthersQuickCredit(rows);
    }
    for (DraftRow& r : *rows) r.cnombreaso.clear();
    return true;
}

bool DraftList::format_gridtodosgiros(DraftRows* rows) {
    // Read before the listing and at every client; only the condition after read() ties the filter
    // to client 0027. A failed parameter read does not stop the listing.
    const std::optional<QString> own = caplgirusu();
    if (!own)
        Dialogs::current().message(QStringLiteral("Inconsistencias resentadas al cargar los parámetros de cajas."), kSystem,
                                   Dialogs::Icon::Stop);
    if (!read(Page::AllMembers, QString(), rows)) return false;
    if (m_ctx.installation.isClient({"0027"}) && own && *own == QLatin1String("S")) dropOthersQuickCredit(rows);
    return true;
}

// Three outcomes: nullopt when the statement fails, an empty string when the table has no row,
// otherwise the value in the row with the lowest nidparamet. Only "S" turns the filter on, and
// only nullopt makes the callers show a message.
std::optional<QString> DraftList::caplgirusu() {
    Cursor c;
    if (!m_c.exec(QStringLiteral("SELECT caplgirusu FROM caparametr ORDER BY nidparamet LIMIT 1"), {}, &c)) {
        errorlog::recordLast(kScreen, m_c);
        return std::nullopt;
    }
    return c.isEmpty() ? QString() : text(c, 0, "caplgirusu");
}

void DraftList::dropOthersQuickCredit(DraftRows* rows) const {
    const QString user = m_ctx.user.trimmed();
    // Both conditions must hold for a row to go. For user "U1", an "R" draft created by "U2" is
    // dropped, while an "R" draft of "U1" and a draft of "U2" on a line of another modality stay.
    // Product and certificate drafts are selected with an empty modality, so they are not touched.
    rows->erase(std::remove_if(rows->begin(), rows->end(),
                               [&](const DraftRow& r) { return r.cmodalidad == QLatin1String("R") && r.ccodigousu != user; }),
                rows->end());
}

bool DraftList::read(Page page, const QString& member, DraftRows* rows) {
    rows->clear();
    // The column does not exist in every database, and naming a missing one would make the whole
    // statement fail.
    const bool inTransitMark = m_ctx.installation.hasColumn(QStringLiteral("cagirotran"), QStringLiteral("cconplatra"));
    QString draftColumns = QString::fromLatin1(kDraftColumns);
    // Added to the shared column list, and so to all three branches, because UNION ALL needs the
    // same number of columns in each.
    if (inTransitMark) draftColumns += QStringLiteral(", g.cconplatra");
    // Values are bound by position, so they must be pushed in the order of the question marks. One
    // member's list takes eight: currency, member, desk; currency, member; currency, member,
    // working date. Without a member there are five. A condition added to a branch must push its
    // value at the matching point.
    Params params;
    // What every branch asks of a draft: not annulled, pending, the window's currency and,
    // for one member, that member's.
    const auto common = [&] {
        // Each call returns the text and also pushes its values, so it has to run once per branch;
        // keeping the text of one call for all three would leave question marks without values.
        QString where = QStringLiteral(" WHERE g.cmovianula = 'N' AND g.cstatustra = 'P' AND g.ccodmoneda = ?");
        params.push_back(m_ctx.currency.trimmed());
        if (!member.isEmpty()) {
            where += QStringLiteral(" AND g.cidasociad = ?");
            params.push_back(member);
        }
        return where;
    };
    // The result takes its column names from this first branch, and the reading loop finds the
    // values by those names. The inner joins filter too: a draft whose line, payment type or
    // concept has no matching row is not listed.
    QString sql = QStringLiteral("SELECT ") + draftColumns +
                  QStringLiteral(", l.cdetalleli AS cdetalleli, c.cdetaconce AS cdetaconce, t.cdetatipab AS cdetatipab,"
                                 " t.ccodoperad AS csigno, l.cmodalidad AS cmodalidad, '' AS casidestra, '' AS cdescinsta"
                                 " FROM cagirotran g JOIN asmaestras m ON m.cidasociad = g.cidasociad"
                                 " JOIN crcodlinea l ON l.ccodigolin = g.ccodigolin"
                                 " JOIN catipoabon t ON t.ccodtipabo = g.ccodtipabo"
                                 " JOIN crconcepto c ON c.ccodconcep = g.ccodconcep") +
                  common() +
                  QStringLiteral(" AND g.corigdeduc = 'CR' AND EXISTS (SELECT 1 FROM calinxcaja x"
                                 " WHERE x.ccodigolin = g.ccodigolin AND x.ccodigocaj = ?)");
    // Pushed after common() has run, since the desk's question mark stands behind those for the
    // currency and the member. The EXISTS test keeps a draft to one row even if calinxcaja held
    // its line twice for the desk.
    params.push_back(m_ctx.codcaja.trimmed());
    // The LEFT JOIN keeps a draft whose instance has no row in dededucaso; cdescinsta is then null
    // and the product's description stays. This is the only branch that selects a real casidestra.
    sql += QStringLiteral(" UNION ALL SELECT ") + draftColumns +
           QStringLiteral(", d.cdesdeducc AS cdetalleli, v.cnombretip AS cdetaconce, '' AS cdetatipab,"
                          " v.coperadora AS csigno, '' AS cmodalidad, d.casidestra AS casidestra, i.cdescripci AS cdescinsta"
                          " FROM cagirotran g JOIN asmaestras m ON m.cidasociad = g.cidasociad"
                          " JOIN decdeducci d ON d.ccoddeducc = g.ccoddeducc"
                          " JOIN detipmovim v ON v.ccodmovimi = g.ccodconcep"
                          " LEFT JOIN dededucaso i ON i.cidasociad = g.cidasociad AND i.ccoddeducc = g.ccoddeducc"
                          " AND i.cnumdeducc = g.cnumdeducc") +
           common() + QStringLiteral(" AND g.corigdeduc = 'PR'");
    // A certificate's draft is left out while the certificate, or one of its coupons, is
    // in state "N"; the all-members page asks that of certificates that have coupons.
    const QString couponIn = QStringLiteral("SELECT 1 FROM ivcupcerdp u WHERE u.ccuepuesto = e.ccuepuesto"
                                            " AND u.ccodmoneda = e.ccodmoneda AND u.cnuminvers = e.cnuminvers");
    // Example: a certificate in state "N" without coupons hides its draft on the member's page,
    // but on the all-members page the extra EXISTS is not met and the draft stays listed. With one
    // coupon, in whatever state, both pages hide it.
    QString certificate = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ivcerdeppl e WHERE e.nnumergiro = g.nconstrans");
    if (page == Page::AllMembers) certificate += QStringLiteral(" AND EXISTS (") + couponIn + u')';
    certificate += QStringLiteral(" AND (e.cestinvers = 'N' OR EXISTS (") + couponIn + QStringLiteral(" AND u.cestacupon = 'N')))");
    sql += QStringLiteral(" UNION ALL SELECT ") + draftColumns +
           QStringLiteral(", v.cnombremov AS cdetalleli, ' ' AS cdetaconce, '' AS cdetatipab, v.coperadora AS csigno,"
                          " '' AS cmodalidad, '' AS casidestra, '' AS cdescinsta"
                          " FROM cagirotran g JOIN asmaestras m ON m.cidasociad = g.cidasociad"
                          " JOIN ivtipmovim v ON v.ccodmovimi = g.ccodconcep") +
           common() +
           QStringLiteral(" AND g.corigdeduc = 'CD'"
                          // A deposit of origin "I" is listed on the day it was made only.
                          " AND NOT (v.coperadora = '+' AND g.corigenmov = 'I' AND g.dfechacrea < ?)") +
           certificate;
    // Midnight at the start of the working date: a deposit created at 23:59 the evening before is
    // left out, one created at 00:00 stays. The certificate filter that follows in the text has no
    // question mark, so this is the last value.
    params.push_back(QDateTime(m_ctx.workingDate, QTime(0, 0)));
    // One sort over the joined result, so loan, product and certificate drafts come mixed. The
    // passing goes through the rows in this order, which decides the drafts that still fit when
    // the receipt fills up.
    sql += page == Page::AllMembers ? QStringLiteral(" ORDER BY cnombreaso, nconstrans") : QStringLiteral(" ORDER BY nconstrans");

    Cursor c;
    if (!m_c.exec(sql, params, &c)) {
        errorlog::recordLast(kScreen, m_c);
        Dialogs::current().message(sqlErrorMessage(m_c), QStringLiteral("Inconsistencia ejecutando instrucción SQL"),
                                   Dialogs::Icon::Exclamation);
        return false;
    }
    rows->reserve(size_t(c.rowCount()));
    for (int k = 0; k < c.rowCount(); ++k) {
        DraftRow r;
        r.nconstrans = c.value(k, "nconstrans").toInt();
        r.cidasociad = text(c, k, "cidasociad");
        r.corigdeduc = text(c, k, "corigdeduc");
        r.corigenmov = text(c, k, "corigenmov");
        r.ccodmoneda = text(c, k, "ccodmoneda");
        r.ccodigolin = text(c, k, "ccodigolin");
        r.cnumoperac = text(c, k, "cnumoperac");
        r.ccoddeducc = text(c, k, "ccoddeducc");
        r.cnumdeducc = text(c, k, "cnumdeducc");
        r.ccodconcep = text(c, k, "ccodconcep");
        r.ccodtipabo = text(c, k, "ccodtipabo");
        r.nmontotran = amount(c, k, "nmontotran");
        r.namorprinc = amount(c, k, "namorprinc");
        r.ninteresco = amount(c, k, "ninteresco");
        r.ninteresmo = amount(c, k, "ninteresmo");
        r.nintcormor = amount(c, k, "nintcormor");
        r.nmonpoliza = amount(c, k, "nmonpoliza");
        r.nmontcargo = amount(c, k, "nmontcargo");
        r.nmontotros = amount(c, k, "nmontotros");
        r.ncuotadmin = amount(c, k, "ncuotadmin");
        r.nsaldoactu = amount(c, k, "nsaldoactu");
        r.nsaldinter = amount(c, k, "nsaldinter");
        r.nmtocargan = amount(c, k, "nmtocargan");
        const Value paid = c.value(k, "dfepagreal");
        // A null date leaves the optional empty, which keeps "no date" apart from a real one.
        if (!paid.isNull()) r.dfepagreal = paid.toDate();
        r.ncuotcance = c.value(k, "ncuotcance").toInt();
        r.nnumecuota = c.value(k, "nnumecuota").toInt();
        r.npagosadel = c.value(k, "npagosadel").toInt();
        r.ncuotapres = amount(c, k, "ncuotapres");
        r.ninterevol = amount(c, k, "ninterevol");
        r.cplanitran = text(c, k, "cplanitran");
        r.cidfiadore = text(c, k, "cidfiadore");
        r.cobservaci = text(c, k, "cobservaci");
        r.ccodigousu = text(c, k, "ccodigousu");
        r.dfechacrea = c.value(k, "dfechacrea").toDateTime();
        // Where the column is absent the optional stays empty, which differs from a column that
        // exists and holds a blank.
        if (inTransitMark) r.cconplatra = text(c, k, "cconplatra");
        r.casidestra = text(c, k, "casidestra");
        r.cdetalleli = text(c, k, "cdetalleli");
        // The blank is set here for certificates, so it does not depend on how text() treats a
        // value of blanks only.
        r.cdetaconce = r.corigdeduc == QLatin1String("CD") ? QStringLiteral(" ") : text(c, k, "cdetaconce");
        r.cdetatipab = text(c, k, "cdetatipab");
        // Only "+" makes a deposit; every other sign, an empty one included, makes a withdrawal.
        r.tipo = text(c, k, "csigno") == QLatin1String("+") ? depositWord() : withdrawalWord();
        r.cnombreaso = text(c, k, "cnombreaso");
        r.cmodalidad = text(c, k, "cmodalidad");
        // One member's product draft may show its instance's own description.
        const Value own = c.value(k, "cdescinsta");
        // An empty member id also runs as Page::Member, hence the second test. The null test
        // covers a draft without an instance row; an instance description that is empty but not
        // null does replace the product's.
        if (page == Page::Member && !member.isEmpty() && r.casidestra == QLatin1String("S") && !own.isNull())
            r.cdetalleli = own.toString().trimmed();
        rows->push_back(std::move(r));
    }
    return true;
}

}  // namespace cashdesk::drafts
