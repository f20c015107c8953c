/*
 * Fills the result sets behind the grids of one loan's detail. Each loading method states its
 * query or calls a stored procedure, and the answer goes through fillResultSet, mostly by way of
 * read, so the target takes the view's own columns before anything is derived. Methods that
 * compute columns then walk the rows and patch the target in place. The connection and the context
 * given at construction (installation, switches, member) serve all the loads. Some loads report a
 * failed query with a message, while others just leave an empty grid.
 */
#include "LoanDetailLoad.h"

#include "db/Connection.h"
#include "formas/members/inquiry/MemberInquiryLoad.h"
#include "schema/ServerCatalog.h"
#include "core/Text.h"

namespace inquiry::detail {

namespace {

// Gives the value as stored, padding included, so callers trim it themselves before comparing or
// showing it.
QString text(const Cursor& rows, int r, const char* column) { return rows.value(r, QString::fromLatin1(column)).toString(); }

const QString kMovementsFailed =
    QStringLiteral("Se produjo una inconsistencia al intentar obtener los registros de los movimientos del crédito");

}  // namespace

LoanDetailLoad::LoanDetailLoad(Connection& c, LoadContext ctx) : m_conn(c), m_ctx(std::move(ctx)) {}

// Runs one query and fills the target whether or not it succeeded. The target ends up with the
// view's columns in both cases, and the return value alone tells a failure from a loan that has no
// rows. A caller that passes `answer` also gets the raw rows, with columns the query selects only
// for calculation.
bool LoanDetailLoad::read(int view, const QString& sql, const Params& params, Cursor& target, Cursor* answer,
                          const QSet<QString>& dateOnly) {
    Cursor rows;
    const bool ok = m_conn.exec(sql, params, &rows);
    // Whatever a failed query left behind is dropped here, so the fill below works from zero rows
    // and the target keeps none of an earlier loan's.
    if (!ok) rows = Cursor();
    // Rows are copied in the answer's order, so row r of the answer is row r of the target. The
    // patching loops in the other methods depend on that.
    fillResultSet(rows, resultSetColumns(view, m_ctx.switches), target, dateOnly);
    if (answer) *answer = rows;
    return ok;
}

// One query serves two views. Kind "F" keeps only the transactions whose member differs from the
// loan's holder and fills the GuarantorPayments columns; any other kind takes every transaction of
// the loan as Receipts.
ViewLoad LoanDetailLoad::met_traepresrecibo(const QString& operation, const QString& kind, Cursor& curcrregitran01) {
    const Installation& in = m_ctx.installation;
    const bool byOthers = kind.trimmed() == QLatin1String("F");
    const bool invoices = in.isClient({"0244", "0251"});
    // The statement is put together from fixed pieces only, and the operation is bound to its
    // single placeholder; the "F" filter reaches the loan through t.cnumoperac and so adds no
    // second parameter. When cnumoprefu is filled, the entry's type and number come from that
    // other loan, or are empty if it has no row. The transaction's own type is therefore selected
    // again as ctipotran. Optional columns are always present, as '' or 0 when they don't apply,
    // so the loop below can read them without checking.
    const QString sql =
        QStringLiteral(
            "SELECT t.dfetransac, t.cnumrecibo, t.nmontotran, t.namorprinc, t.ninterescor + t.nintcormor AS ninterescor,"
            " t.ninteresmo, t.nmontotros, t.nmonpoliza, t.nsaldoactu, COALESCE(k.cdetatipab, '') AS cdetatipab,"
            " COALESCE(o.cdescmovim, '') AS cdetaorimov,"
            " CASE WHEN COALESCE(t.cnumoprefu, '') = '' THEN t.ctipasient ELSE COALESCE(r.ctipasient, '') END AS ctipasient,"
            " CASE WHEN COALESCE(t.cnumoprefu, '') = '' THEN t.cnumasient ELSE COALESCE(r.cnumasient, '') END AS cnumasient,"
            " t.ccodigousu, t.cidasociad, COALESCE(m.cnombrecom, '') AS cnombrecom, COALESCE(t.cnumoprefu, '') AS cnumoprefu,"
            " COALESCE(t.cobserva01, '') AS cobsertran, COALESCE(e.cdescrip01, '') AS cdescrip01, t.ctipasient AS ctipotran,")
        + (invoices ? QStringLiteral(" COALESCE((SELECT MIN(d.cnumdocume) FROM fadocument d WHERE d.ctipasient = t.ctipasient"
                                     " AND d.cnumasient = t.cnumasient), '') AS cnumdocume,")
                    : QStringLiteral(" '' AS cnumdocume,"))
        + QStringLiteral(" t.dfepagreal,")
        + (m_ctx.switches.specialCharges
               ? QStringLiteral(" COALESCE((SELECT SUM(c.nmtocargos) FROM plcargospc c WHERE c.cnumoperac = t.cnumoperac"
                                " AND c.dfechacort = t.dfechacort AND c.ccodigocar IN (SELECT x.ccodigocar FROM crcocargos x)), 0)"
                                " AS nmtocarges")
               : QStringLiteral(" 0 AS nmtocarges"))
        + QStringLiteral(
            " FROM crregitran t LEFT JOIN catipoabon k ON k.ccodtipabo = t.ccodtipabo"
            " LEFT JOIN georigmovi o ON o.corigmovim = t.corigmovim AND o.ctipomovim = 'CR'"
            " LEFT JOIN crprestamo r ON r.cnumoperac = t.cnumoprefu"
            " LEFT JOIN coasientos e ON e.ctipasient = t.ctipasient AND e.cnumasient = t.cnumasient"
            " LEFT JOIN asmaestras m ON m.cidasociad = t.cidasociad WHERE t.cnumoperac = ?")
        + (byOthers ? QStringLiteral(" AND t.cidasociad <> COALESCE((SELECT p.cidasociad FROM crprestamo p"
                                     " WHERE p.cnumoperac = t.cnumoperac), '')")
                    : QString())
        + QStringLiteral(" ORDER BY t.dfetransac DESC, t.cnumrecibo DESC");
    Cursor answer;
    const int view = byOthers ? GuarantorPayments : Receipts;
    if (!read(view, sql, {operation.trimmed()}, curcrregitran01, &answer))
        return {false, kMovementsFailed};
    ViewLoad out;
    const bool observationByEntry = in.isClient({"0419"});
    // Values are read from the raw answer and written to the target, so they don't depend on which
    // columns the view shows, and no row reads a value already patched.
    for (int r = 0; r < answer.rowCount(); ++r) {
        // Who paid, the observation (the entry's description when the transaction has
        // none; client 0419 only on receipts and invoices), the ordinary charges.
        curcrregitran01.replace(r, QStringLiteral("cnombreaso"),
                                text::rtrim(text(answer, r, "cidasociad")) + u'-' + text::rtrim(text(answer, r, "cnombrecom")));
        const QString own = text(answer, r, "cobsertran");
        QString observation;
        if (own.trimmed().isEmpty()) observation = text(answer, r, "cdescrip01");
        else if (!observationByEntry) observation = own;
        else {
            // For client 0419 a written observation on any other type stays empty; it does not
            // fall back to the entry's description, which is used only when the transaction's own
            // text is blank.
            const QString type = text(answer, r, "ctipotran").trimmed();
            if (type == QLatin1String("RES") || type == QLatin1String("FAC")) observation = own;
        }
        curcrregitran01.replace(r, QStringLiteral("cobserva01"), observation);
        const Decimal special = answer.value(r, QStringLiteral("nmtocarges")).toDecimal();
        curcrregitran01.replace(r, QStringLiteral("nmtocarges"), special);
        // The total of other charges includes the special ones, which have their own column, so
        // they are taken out here. With nmontotros 500 and nmtocarges 120 the row shows 380 and
        // 120. Without special charges the copied total stands.
        if (m_ctx.switches.specialCharges && special.signum() > 0)
            curcrregitran01.replace(r, QStringLiteral("nmontotros"),
                                    answer.value(r, QStringLiteral("nmontotros")).toDecimal() - special);
        if (m_ctx.switches.movementDates) {
            // Twelve blanks are what the row shows when the procedure fails or returns nothing.
            QString date = QString(12, u' ');
            Cursor found;
            // This is one server call for each row of the grid, made only when the movement dates
            // are switched on.
            if (ServerCatalog::instance().call(m_conn, QStringLiteral("USP_SEL_CR_ConsultaFechaTrasacCajas_FILTER"),
                                               {operation.trimmed(), text(answer, r, "cnumrecibo").trimmed(), m_ctx.memberId},
                                               &found)) {
                if (!found.isEmpty()) date = found.value(0, QStringLiteral("fechamovi")).toString().trimmed();
            } else if (out.message.isEmpty()) {
                // Only the first failure sets the message. The loop goes on, so the other rows
                // still get their dates and the caller receives the full grid together with the
                // message.
                out.message = QStringLiteral("Se produjo una inconsistencia al intentar obtener la fecha de transacción"
                                             " correspondiente al movimiento de crédito.");
            }
            curcrregitran01.replace(r, QStringLiteral("dfemovtran"), date);
        }
    }
    curcrregitran01.first();
    return out;
}

// Both joins are inner, so a guarantee whose code has no row in crcodgaran is not listed. The
// outcome of the read is not passed on: a failed query looks like a loan without guarantees.
ViewLoad LoanDetailLoad::met_traepresgaran(const QString& operation, Cursor& curcrgarantia02) {
    read(Guarantees,
         QStringLiteral("SELECT g.cnumedocum, c.cdetagaran, g.dfecdocume, g.nvalregara, g.nvalprgara, g.dfevecdocu, g.cnumertomo,"
                        " g.cnumefolio, g.cnumerollo, g.cnumefinca, g.cfincmadre, g.cnumerlote, g.ngradopren, g.ccodprovin,"
                        " g.cfolioreal FROM crgarantia g JOIN crprestamo p ON p.cnumoperac = g.cnumoperac"
                        " JOIN crcodgaran c ON c.ccodigogar = g.ccodigogar WHERE g.cnumoperac = ? ORDER BY g.cnumedocum"),
         {operation.trimmed()}, curcrgarantia02);
    return {};
}

// An empty condition or "00" asks for all guarantors; any other code keeps those whose member
// record carries it. With a code, guarantors without a row in asmaestras drop out, although the
// join is a left one, because the filter tests a column of that table.
ViewLoad LoanDetailLoad::met_traepresfiador(const QString& operation, const QString& condition, Cursor& curcrgarafidu01) {
    const QString code = condition.trimmed();
    const bool all = code.isEmpty() || code == QLatin1String("00");
    Params params{operation.trimmed()};
    // The second parameter is added under the same test that appends the second placeholder; the
    // two must change together.
    if (!all) params.push_back(code);
    Cursor answer;
    read(Guarantors,
         QStringLiteral("SELECT f.cidasociad, f.cdeduccred, f.ctipofiado, f.cnumtelhab, f.cnumteltra, f.ndeduccion, f.nmontcubre,"
                        " f.cnombreaso, COALESCE(l.cnombcondl, '') AS cnombconda FROM crgarafidu f"
                        " LEFT JOIN asmaestras m ON m.cidasociad = f.cidasociad LEFT JOIN ascondlabo l ON l.ccondlabor = m.ccondlabor"
                        " LEFT JOIN crfiadexte x ON x.cidasociad = f.cidasociad WHERE f.cnumoperac = ?")
             + (all ? QString() : QStringLiteral(" AND m.ccondasoci = ?")) + QStringLiteral(" ORDER BY f.cidasociad"),
         params, curcrgarafidu01, &answer);
    for (int r = 0; r < answer.rowCount(); ++r) {
        // The name is rearranged by threePieceName, and only then trimmed and cut to 40
        // characters.
        curcrgarafidu01.replace(r, QStringLiteral("cnombreaso"), threePieceName(text(answer, r, "cnombreaso")).trimmed().left(40));
        // Only "I" counts as internal; a blank or any other type gives "NO".
        curcrgarafidu01.replace(r, QStringLiteral("cinterno"),
                                text(answer, r, "ctipofiado").trimmed() == QLatin1String("I") ? QStringLiteral("SI") : QStringLiteral("NO"));
    }
    curcrgarafidu01.first();
    return {};
}

ViewLoad LoanDetailLoad::met_traepresdesembo(const QString& operation, Cursor& curcrdesempro01) {
    Cursor answer;
    read(Disbursements,
         QStringLiteral("SELECT cnumdocume, dfecdesemb, nmontodese, nsaldodese, ccheckdese FROM crdesempro WHERE cnumoperac = ?"
                        " ORDER BY dfecdesemb DESC"),
         {operation.trimmed()}, curcrdesempro01, &answer);
    // The grid shows a word, not the stored flag: "S" becomes "SI", and everything else, blank
    // included, becomes "NO".
    for (int r = 0; r < answer.rowCount(); ++r)
        curcrdesempro01.replace(r, QStringLiteral("centregado"),
                                text(answer, r, "ccheckdese").trimmed() == QLatin1String("S") ? QStringLiteral("SI") : QStringLiteral("NO"));
    curcrdesempro01.first();
    return {};
}

// Newest action first. An action whose code is missing from crcodgesti is left out by the inner
// join.
ViewLoad LoanDetailLoad::met_traepresgestion(const QString& operation, Cursor& curcrgescopre01) {
    read(CollectionActions,
         QStringLiteral("SELECT g.dfegestcob, g.ccodigoges, c.cdetagesti FROM crgescopre g"
                        " JOIN crcodgesti c ON c.ccodigoges = g.ccodigoges WHERE g.cnumoperac = ? ORDER BY g.dfegestcob DESC"),
         {operation.trimmed()}, curcrgescopre01);
    return {};
}

// Picks the highest consecutive from values stored as text. Two numbers are compared as numbers,
// so "10" beats "9", which a text comparison would reverse. If either one is not a number, both
// are compared as text: "A1" beats "9". Equal values keep the one met first, so "01" followed by
// "1" gives "01". An empty list gives an empty string.
QString greatestConsecutive(const QStringList& consecutives) {
    QString best;
    for (const QString& raw : consecutives) {
        const QString c = raw.trimmed();
        // The first value that isn't blank becomes the one to beat; blanks before it are simply
        // replaced.
        if (best.isEmpty()) {
            best = c;
            continue;
        }
        bool a = false, b = false;
        const qint64 x = c.toLongLong(&a), y = best.toLongLong(&b);
        if (a && b ? x > y : c > best) best = c;
    }
    return best;
}

// Works in two steps: it finds the loan's latest arrangement by its consecutive, then lists the
// payment plan of that arrangement alone. If the first query fails or finds none, the plan is
// looked up under consecutive "1".
ViewLoad LoanDetailLoad::met_traepresarreglo(const QString& operation, Cursor& curcrarregadm01) {
    Cursor arrangements;
    QString consecutive = QStringLiteral("1");
    if (m_conn.exec(QStringLiteral("SELECT cconsearre FROM crarregadm WHERE cnumoperac = ?"), {operation.trimmed()}, &arrangements)
        && !arrangements.isEmpty()) {
        QStringList all;
        for (int r = 0; r < arrangements.rowCount(); ++r) all << arrangements.value(r, 0).toString();
        consecutive = greatestConsecutive(all);
    }
    // Both dates are listed as date-only, so the grid gets days without a time.
    read(Arrangements,
         QStringLiteral("SELECT dfechapago, nmontopago, nmontocanc, dfechacanc FROM crplanarre WHERE cnumoperac = ? AND cconsearre = ?"
                        " ORDER BY dfechapago"),
         {operation.trimmed(), consecutive}, curcrarregadm01, nullptr,
         {QStringLiteral("dfechapago"), QStringLiteral("dfechacanc")});
    return {};
}

// Needs no derived columns, so the copy made by read is the finished result, with the latest
// revision first.
ViewLoad LoanDetailLoad::met_traerevisiontasa(const QString& operation, Cursor& curcrhrevpres01) {
    read(RateRevisions,
         QStringLiteral("SELECT dfecharevi, npagosefec, nsaldocred, ntasainter, nnuevatasa, nnumcuotas, nnuevoperi, ncuotapres,"
                        " nnuevacuot, ccodigousu FROM crhrevpres WHERE cnumoperac = ? ORDER BY dfecharevi DESC"),
         {operation.trimmed()}, curcrhrevpres01);
    return {};
}

ViewLoad LoanDetailLoad::met_traecambiolinea(const QString& operation, Cursor& curcrcambline01) {
    // The names of both lines come with the rows (a line without a row: an empty name).
    read(LineChanges,
         QStringLiteral("SELECT c.dfechamovi, c.clineaorig, COALESCE(a.cdetalleli, '') AS cdetalleli01, c.clineadest,"
                        " COALESCE(b.cdetalleli, '') AS cdetalleli02, c.ntasaorige, c.ntasadesti, c.nsaldocred, c.ncuotorige,"
                        " c.ncuotdesti, c.nnumcuorig, c.nnumcuodes FROM crcambline c"
                        " LEFT JOIN crcodlinea a ON a.ccodigolin = c.clineaorig LEFT JOIN crcodlinea b ON b.ccodigolin = c.clineadest"
                        " WHERE c.cnumoperac = ? ORDER BY c.dfechamovi DESC"),
         {operation.trimmed()}, curcrcambline01);
    // Here the target itself is read and rewritten, since both names are plain copies that only
    // lose their padding. After a failed read there are no rows and the loop does nothing.
    for (int r = 0; r < curcrcambline01.rowCount(); ++r)
        for (const char* name : {"cdetalleli01", "cdetalleli02"})
            curcrcambline01.replace(r, QString::fromLatin1(name), text(curcrcambline01, r, name).trimmed());
    curcrcambline01.first();
    return {};
}

// Looks from the other side of the reference: it lists the loans whose transactions name this
// operation in cnumoprefu, with one row per matching transaction. References of a loan to itself
// and payments of type 0017 are left out. The aliases matter: the table's nprincapro comes out as
// princiapro, while nprincapro in the result is the sum of five other amounts.
ViewLoad LoanDetailLoad::met_traerefinanc(const QString& operation, Cursor& curcrrefinac) {
    const bool ok = read(Refinanced,
                         QStringLiteral("SELECT t.cnumoperac, p.ccodigolin, l.cdetalleli, p.nprincapro AS princiapro,"
                                        " p.ncargrefun + p.ninterefun + p.nmorarefun + p.nprincrefu + p.ncargoperi AS nprincapro,"
                                        " p.nsaldocred, p.dfeculabon FROM crregitran t JOIN crprestamo p ON p.cnumoperac = t.cnumoperac"
                                        " JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin WHERE t.cnumoprefu = ? AND t.cnumoprefu <> ''"
                                        " AND t.cnumoprefu <> t.cnumoperac AND COALESCE(t.ccodtipabo, '') <> '0017'"
                                        " ORDER BY t.cnumoperac"),
                         {operation.trimmed()}, curcrrefinac);
    if (!ok)
        return {false, QStringLiteral("Se produjo un inconsistencia al intentar obtener los registros de los movimientos del crédito")};
    for (int r = 0; r < curcrrefinac.rowCount(); ++r) {
        const QDate last = curcrrefinac.value(r, QStringLiteral("dfeculabon")).toDate();
        // From here on the column holds text, not a date; a missing date becomes an empty text.
        curcrrefinac.replace(r, QStringLiteral("dfeculabon"), last.isValid() ? last.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
    curcrrefinac.first();
    return {};
}

// Filters by the member of the context as well as by the loan, so uses recorded under another
// member don't appear.
ViewLoad LoanDetailLoad::met_traebeneficio(const QString& operation, Cursor& CurConsMoviBene) {
    // Emptied first, so a failed read shows no other loan's uses.
    read(Benefits,
         QStringLiteral("SELECT b.cnumoperac, b.dfechamovi, b.cnumrefere, b.nmontoutil, s.ccompania FROM crmovibene b"
                        " JOIN cpprovedor s ON s.ccodprovee = b.ccodprovee WHERE b.cnumoperac = ? AND b.cidasociad = ?"
                        " ORDER BY b.dfechamovi"),
         {operation.trimmed(), m_ctx.memberId}, CurConsMoviBene);
    return {};
}

// Loads the payroll plan in the given status, with the InTransit columns whatever that status is.
// The rows come from a stored procedure, not a query, so the steps of read are repeated here:
// empty the answer on failure, then fill the target.
ViewLoad LoanDetailLoad::met_traeplantrans(const QString& operation, const QString& status, Cursor& curplenvitran01,
                                           std::optional<PayrollTotals>* totals) {
    // Cleared before anything can go wrong. The totals stay unset when the call fails or returns
    // no rows, so a caller can tell "nothing to add up" from sums of zero.
    if (totals) totals->reset();
    // The accrual switch is the set-up's, which also chose the result set's columns.
    Cursor answer;
    const bool ok = ServerCatalog::instance().call(
        m_conn, QStringLiteral("USP_Sel_Cobros_ConsUsuPlanCred_Filter"),
        {operation.trimmed(), status.trimmed(), m_ctx.switches.accrual ? QStringLiteral("S") : QStringLiteral("N")}, &answer);
    if (!ok) answer = Cursor();
    // The period's dates are days; a missing start stays empty.
    fillResultSet(answer, resultSetColumns(InTransit, m_ctx.switches), curplenvitran01,
                  {QStringLiteral("dfecinicor"), QStringLiteral("dfechacort")});
    if (curplenvitran01.isEmpty()) return {};
    PayrollTotals sum;
    for (int r = 0; r < curplenvitran01.rowCount(); ++r) {
        // Reads from the target on each call, so an amount replaced earlier in the same pass is
        // seen with its new value.
        auto amount = [&](const char* c) { return curplenvitran01.value(r, QString::fromLatin1(c)).toDecimal(); };
        // This must come before the sums below. With nmtocargos 100 and nmtocarges 30 the row is
        // left with 70, and 70 is what enters the total of charges.
        if (m_ctx.switches.specialCharges && amount("nmtocarges").signum() > 0)
            curplenvitran01.replace(r, QStringLiteral("nmtocargos"), amount("nmtocargos") - amount("nmtocarges"));
        sum.interest += amount("nmtointere");
        sum.amortisation += amount("nmtoamorti");
        sum.charges += amount("nmtocargos");
        sum.arrears += amount("nmtomorato");
        // The instalment total adds up the ncuota column itself; it is not worked out from the
        // four totals above.
        sum.instalment += amount("ncuota");
    }
    curplenvitran01.first();
    if (totals) *totals = sum;
    return {};
}

// Reads the same table as the rate revisions, limited to process type "CC" or blank; a null type
// meets neither test. The placeholders take the member first and the operation second, the reverse
// of this method's arguments. A failure hands back the connection's own error text instead of a
// fixed message.
ViewLoad LoanDetailLoad::met_cuadragridcambcuota(const QString& operation, const QString& memberId, Cursor& curcrhrevpres) {
    if (!read(InstalmentChanges,
              QStringLiteral("SELECT dfecharevi, ccodigolin, npagosefec, nsaldocred, ncuotapres, nnuevacuot, nnumcuotas, nnuevoperi,"
                             " ntasainter, nnuevatasa, ccodigousu AS usuario FROM crhrevpres WHERE cidasociad = ? AND cnumoperac = ?"
                             " AND (ctipoproce = 'CC' OR TRIM(ctipoproce) = '') ORDER BY dfecharevi DESC"),
              {memberId.trimmed(), operation.trimmed()}, curcrhrevpres))
        return {false, m_conn.lastError(), true};
    return {};
}

// Gives the number of days of the member's payroll type. A null answer becomes 0, so callers
// should read 0 as "no frequency known" and not divide by it.
int LoanDetailLoad::met_frecupago(const QString& memberId) {
    const Value days = m_conn.scalar(QStringLiteral("SELECT t.nnumerdias FROM asmaestras m JOIN astipoplan t ON t.ctipoplani = m.ctipoplani"
                                                    " WHERE m.cidasociad = ?"),
                                     {memberId.trimmed()});
    return days.isNull() ? 0 : int(days.toDecimal().toLongLong());
}

// Each kind of lookup has its own case, and a value without one gives an empty string. There is no
// default branch, so a compiler that warns about unhandled enumerators will point out a newly
// added lookup.
QString met_traedetalle(Connection& c, DetailLookup lookup, const QString& key) {
    switch (lookup) {
    case DetailLookup::LineName:
        return c.scalar(QStringLiteral("SELECT cdetalleli FROM crcodlinea WHERE ccodigolin = ?"), {key.trimmed()}).toString().trimmed();
    }
    return {};
}

}  // namespace inquiry::detail
