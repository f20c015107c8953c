/*
 * Spreads one amount over the member instances of a product in proportion to their balances, and
 * posts the result to balances, movements and accounting entries. plan() only reads: it selects
 * the instances, works out their bases, has shares() divide the amount to the cent, and returns
 * either a usable plan or a message. run() posts that plan in one transaction, deciding the rows
 * in memory, staging them in a work table and then writing from it with a few set statements. One
 * ok flag links the steps, so the first failure skips the rest and ends in a rollback. run() takes
 * shares and sign from the plan but product, target and dates from the input, so both must belong
 * together.
 */
#include "BulkAmountApplication.h"
#include "BulkCounters.h"
#include "EntryChecks.h"
#include "StagedRows.h"

#include "db/Connection.h"
#include "db/RowClaim.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/Audit.h"
#include "services/Helpers.h"
#include "services/InstanceBalances.h"

#include <QDateTime>
#include <algorithm>
#include <map>
#include <numeric>

namespace savings::amountapplication {

namespace {
// Codes read from the database are compared with literals and used as map keys, where trailing
// blanks would make equal codes differ.
QString trimmed(const Value& v) { return v.toString().trimmed(); }
// The smallest unit shares() hands out; it has to agree with the two decimals used in the rounding
// there.
const Decimal kCent = Decimal::fromString(u"0.01");
}  // namespace

// Anything other than "-" reads as a surplus, the same rule by which plan() sets the sign.
QString BulkAmountApplication::signNotice(const QString& sign) {
    return sign == QLatin1String("-") ? QStringLiteral("Usted va Aplicar una Perdida")
                                      : QStringLiteral("Usted va Aplicar un Super Habit ");
}
QString BulkAmountApplication::zeroBaseMessage() {
    return QStringLiteral("La base de la distribución suma cero: no hay saldos sobre los cuales aplicar el monto.");
}
QString BulkAmountApplication::successMessage() { return QStringLiteral("EL PROCESO SE REALIZO SATISFACTORIAMENTE"); }
QString BulkAmountApplication::failureMessage() {
    return QStringLiteral("UNA O VARIAS TABLAS NO FUERON ACTUALIZADAS CORRECTAMENTE\nEL PROCESO FUE REVERSADO, POR FAVOR VERIFIQUE.");
}

// The result has one share per base, at the same index. With 100.00 over three equal bases each
// exact share is 33.333..., floored to 33.33; that gives 99.99, and the missing cent goes to the
// first row: 33.34, 33.33, 33.33. A total of zero or less returns zero shares. Bases should not be
// negative, since one would still lower the total; plan() replaces those with zero beforehand.
std::vector<Decimal> BulkAmountApplication::shares(const Decimal& amount, const std::vector<Decimal>& bases) {
    std::vector<Decimal> out(bases.size());
    const Decimal total = std::accumulate(bases.begin(), bases.end(), Decimal(0));
    if (total <= Decimal(0)) return out;
    // Each share floored to the cent, then the cents left over to the largest remainders
    // (the earlier row first on a tie), so the shares add up to the amount exactly.
    std::vector<std::pair<Decimal, size_t>> remainders;
    Decimal given;
    for (size_t i = 0; i < bases.size(); ++i) {
        // A row without a base is also kept out of the remainders, so a leftover cent cannot land
        // on it.
        if (bases[i] <= Decimal(0)) continue;
        const Decimal exact = amount * bases[i] / total;
        // Taking off half a cent before rounding to two decimals turns the rounding into a floor:
        // 33.336 becomes 33.331 and then 33.33.
        Decimal floored = (exact - Decimal::fromString(u"0.005")).rounded(2);
        // For a share under half a cent the subtraction goes below zero, as 0.003 gives -0.002;
        // the share must not come out negative.
        if (floored.isNegative()) floored = Decimal(0);
        out[i] = floored;
        given += floored;
        remainders.push_back({exact - floored, i});
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Hands out one cent per row until the amount is reached. With 0.02 over three equal bases all
    // floors are 0.00, so the first two rows get 0.01 and the third keeps zero, for which run()
    // writes nothing.
    for (size_t k = 0; given < amount.rounded(2) && k < remainders.size(); ++k) {
        out[remainders[k].second] += kCent;
        given += kCent;
    }
    return out;
}

// Each refusal returns early with a title and a message, and ok is set to true only at the very
// end, so a caller can rely on that flag alone. Nothing is written here, which makes the plan fit
// for showing before it is run.
Plan BulkAmountApplication::plan(const Input& in) {
    Plan p;
    p.title = QStringLiteral("Avisando...");
    if (in.product.trimmed().isEmpty()) {
        p.message = QStringLiteral("No se ha seleccionado el Código de Producto");
        return p;
    }
    // The amount is entered as a magnitude; whether it is a gain or a loss comes from the movement
    // type read next.
    if (in.amount <= Decimal(0)) {
        p.title = QStringLiteral("Validando Datos");
        p.message = QStringLiteral("El Monto debe ser Mayor a Cero");
        return p;
    }
    Cursor t;
    if (!m_c.exec(QStringLiteral("SELECT coperadora FROM detipmovim WHERE ccodmovimi = ?"), {in.movementType}, &t) ||
        t.isEmpty()) {
        p.title = QStringLiteral("Error");
        p.message = QStringLiteral("No existen los Datos necesarios para continuar con el Proceso");
        return p;
    }
    // Only "-" makes a loss; any other content, blank included, counts as a surplus.
    p.sign = trimmed(t.value(0, 0)) == QLatin1String("-") ? QStringLiteral("-") : QStringLiteral("+");
    p.signedAmount = p.sign == QLatin1String("-") ? -in.amount.rounded(2) : in.amount.rounded(2);

    // The instances and their movement sums up to the cut-off day (a half-open day).
    QString sql = QStringLiteral(
        "SELECT i.cidasociad, m.cnombreaso, m.ccondasoci, m.ctipoplani, i.ccoddeducc, d.cdesdeducc, i.cnumdeducc,"
        " i.nmtoprinci, i.nmtointere, COALESCE(h.suma, 0)"
        " FROM dededucaso i JOIN asmaestras m ON m.cidasociad = i.cidasociad"
        " JOIN decdeducci d ON d.ccoddeducc = i.ccoddeducc"
        " LEFT JOIN (SELECT cidasociad, cnumdeducc, SUM(nmontomovi) AS suma FROM dehistosoc"
        "  WHERE ccoddeducc = ? AND dfechamovi < ? GROUP BY cidasociad, cnumdeducc) h"
        "  ON h.cidasociad = i.cidasociad AND h.cnumdeducc = i.cnumdeducc"
        " WHERE i.ccoddeducc = ? AND m.ccondasoci = ? AND m.ctipoplani = ?");
    // The parameters follow the question marks in the text, so the product comes twice: first for
    // the movement sums inside the join, then for the instances. A cut-off of 31 March becomes
    // "before 1 April 00:00", which takes in movements made at any hour of the 31st.
    Params params{in.product, QDateTime(in.cutOff.addDays(1), QTime(0, 0)), in.product, in.memberCondition,
                  in.payrollType};
    // A blank or "%" means all employers. Each optional condition adds its text and its parameter
    // together, which keeps the two in step.
    if (!in.employer.trimmed().isEmpty() && in.employer.trimmed() != QLatin1String("%")) {
        sql += QStringLiteral(" AND m.cinstuasoc = ?");
        params.push_back(in.employer.trimmed());
    }
    if (!in.number.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND i.cnumdeducc = ?");
        params.push_back(in.number.trimmed());
    }
    // The order matters beyond display: it decides which of two equal remainders gets the odd
    // cent, and it is the order in which run() draws movement numbers.
    sql += QStringLiteral(" ORDER BY i.cidasociad, i.cnumdeducc");
    Cursor r;
    if (!m_c.exec(sql, params, &r)) {
        p.title = QStringLiteral("Error");
        p.message = QStringLiteral("No existen los Datos necesarios para continuar con el Proceso");
        return p;
    }
    if (r.isEmpty()) {
        p.message = QStringLiteral("El Proceso no se ha podido ejecutar debido a que no hay datos");
        return p;
    }
    std::vector<Decimal> bases;
    for (int i = 0; i < r.rowCount(); ++i) {
        Row row;
        row.cidasociad = trimmed(r.value(i, 0));
        row.cnombreaso = trimmed(r.value(i, 1));
        row.ccondasoci = trimmed(r.value(i, 2));
        row.ctipoplani = trimmed(r.value(i, 3));
        row.ccoddeducc = trimmed(r.value(i, 4));
        row.deducc = trimmed(r.value(i, 5));
        row.cnumdeducc = trimmed(r.value(i, 6));
        row.nmtoprinci = r.value(i, 7).toDecimal();
        row.nmtointere = r.value(i, 8).toDecimal();
        row.suma = row.nmtoprinci + row.nmtointere;
        // The movement sum changes sign here so that it can be added below. Instances without
        // movements arrive as 0 through the COALESCE.
        row.recon = -r.value(i, 9).toDecimal();
        // The base is the balance less the movement sum. With principal 100, interest 10 and
        // movements of 30, Base::Both gives 110 - 30 = 80 and the principal alone gives 70.
        row.scalcu = (in.base == Base::Both ? row.suma : row.nmtoprinci) + row.recon;
        // A negative base excludes the instance: it is listed for the user and enters the
        // distribution as zero. Its row still goes into the plan, because rows and bases are
        // matched by index further on. A base of exactly zero gets no share either, but is not
        // listed.
        row.excluded = row.scalcu.isNegative();
        if (row.excluded) p.excluded << row.cidasociad + u' ' + row.ccoddeducc + u'-' + row.cnumdeducc;
        bases.push_back(row.scalcu.isNegative() ? Decimal(0) : row.scalcu);
        p.rows.push_back(row);
    }
    const Decimal total = std::accumulate(bases.begin(), bases.end(), Decimal(0));
    // Besides refusing an amount that nobody could receive, this protects the division by the
    // total below.
    if (total <= Decimal(0)) {
        p.title = QStringLiteral("Validando Datos");
        p.message = zeroBaseMessage();
        return p;
    }
    const std::vector<Decimal> share = shares(in.amount.rounded(2), bases);
    // A percentage, the same for all rows and negative for a loss: 500 over a total base of 20000
    // gives 2.5. It is kept in the rows as information; the shares come from shares(), so base
    // times factor may differ from them by a cent.
    const Decimal factor = p.signedAmount / total * Decimal(100);
    for (size_t i = 0; i < p.rows.size(); ++i) {
        Row& row = p.rows[i];
        row.factor = factor;
        // shares() works with magnitudes, so the sign of a loss is put back here.
        row.intere = p.sign == QLatin1String("-") ? -share[i] : share[i];
        // The balance the target column would have after the run. The base that measures the
        // distribution and the column that receives it are chosen separately, so a base of both
        // balances can still post to interest only.
        row.total = (in.target == Target::Principal ? row.nmtoprinci : row.nmtointere) + row.intere;
    }
    p.ok = true;
    return p;
}

// Posts the shares exactly as planned, without recomputing them from the current balances. A plan
// that was refused returns its own title and message before a transaction is opened.
Result BulkAmountApplication::run(const Input& in, const Plan& plan) {
    Result out;
    out.title = QStringLiteral("ERROR:");
    if (!plan.ok) {
        out.message = plan.message;
        out.title = plan.title;
        return out;
    }
    StepTimer timer;
    // Everything below, the counters and the audit line included, happens inside this transaction,
    // so a failure at any step leaves no balance changed without its movement.
    Transaction tx(m_c);
    if (!tx.ok()) {
        out.message = QStringLiteral("NO SE PUDO INICIALIZAR EL PROCESO DE TRANSACCIONES\nEL PROCEDIMIENTO FUE ABORTADO");
        return out;
    }
    // The product's accounting set-up and the movement type's account, once.
    Cursor a;
    // The left join still returns the product when it has no entry type, with a null cmanconsec;
    // that is a valid set-up without entries. Only a missing product or a failed query stops the
    // run.
    bool ok = m_c.exec(QStringLiteral("SELECT p.cascotrans, p.ctipasient, p.ccuentacon, p.ccuentacoi, t.cmanconsec,"
                                      " (SELECT ccuentacon FROM detipmovim WHERE ccodmovimi = ?) AS cuentamov"
                                      " FROM decdeducci p LEFT JOIN cotipasien t ON t.ctipasient = p.ctipasient"
                                      " WHERE p.ccoddeducc = ?"),
                       {in.movementType, in.product}, &a) &&
              !a.isEmpty();
    // Entries are made only if the product does not say "N", its entry type exists and is not "N"
    // in cmanconsec, and the type is not blank. Otherwise the run still posts balances and
    // movements. Testing ok first avoids reading from an empty cursor.
    const bool makesEntry = ok && trimmed(a.value(0, 0)) != QLatin1String("N") && !a.value(0, 4).isNull() &&
                            trimmed(a.value(0, 4)) != QLatin1String("N") && !trimmed(a.value(0, 1)).isEmpty();
    const QString entryType = ok ? trimmed(a.value(0, 1)) : QString();
    // Column 2 holds the account used for principal and column 3 the one used for interest, so the
    // order of the SELECT above must be kept.
    const QString productAccount = ok ? trimmed(a.value(0, in.target == Target::Principal ? 2 : 3)) : QString();
    const QString typeAccount = ok ? trimmed(a.value(0, 5)) : QString();
    const bool loss = plan.sign == QLatin1String("-");
    // The movements are dated on the cut-off day, while the entries carry the working date; both
    // take the present time of day.
    const QDateTime moved(in.cutOff, QTime::currentTime());
    const QDateTime entryDate(in.workingDate, QTime::currentTime());
    JournalEntryWriter entries(m_c);
    bulk::BulkCounters counters(m_c);
    bulk::EntryChecks checks(m_c, entries);
    // Each staged row is filled by position, so the parameters built in the loop below must follow
    // this column order. s_k keeps the plan's order, and a null s_entry marks a movement without
    // an accounting entry.
    bulk::StagedRows staged(m_c, QStringLiteral("tmp_bulk_application"),
                            {QStringLiteral("s_k INTEGER PRIMARY KEY"), QStringLiteral("s_member VARCHAR(20)"),
                             QStringLiteral("s_product VARCHAR(4)"), QStringLiteral("s_number VARCHAR(3)"),
                             QStringLiteral("s_principal NUMERIC(15, 2)"), QStringLiteral("s_interest NUMERIC(18, 5)"),
                             QStringLiteral("n_movement BIGINT"), QStringLiteral("s_entry VARCHAR(10)"),
                             QStringLiteral("e_descrip01 VARCHAR(250)"), QStringLiteral("e_descrip02 VARCHAR(250)"),
                             QStringLiteral("e_amount NUMERIC(18, 2)")});
    // The instances' descriptions for the entries, in one read (the run does not change them).
    std::map<std::pair<QString, QString>, QString> descriptions;
    // Keyed by member and number, both trimmed, as the lookup in the loop does; the product is the
    // same for the whole run.
    if (ok && makesEntry) {
        Cursor d;
        ok = m_c.exec(QStringLiteral("SELECT cidasociad, cnumdeducc, cdescripci FROM dededucaso WHERE ccoddeducc = ?"),
                      {in.product.trimmed()}, &d);
        for (int k = 0; ok && k < d.rowCount(); ++k)
            descriptions[{trimmed(d.value(k, 0)), trimmed(d.value(k, 1))}] = trimmed(d.value(k, 2));
    }
    // The texts every movement of the run shares, checked once against their columns.
    ok = ok && m_c.widthProblem(QStringLiteral("dehistosoc"),
                                {{QStringLiteral("ccoddeducc"), in.product.trimmed()},
                                 {QStringLiteral("ctipomovim"), in.movementType},
                                 {QStringLiteral("cusuarmovi"), in.user.left(20)},
                                 {QStringLiteral("ctipasient"), entryType}})
                  .isEmpty();
    // The instances the run writes, claimed in the order of their keys before any counter
    // is drawn: a cash receipt writes its member's instance before it draws the same
    // movement type's and entry type's counters, so the run that drew them first and then
    // met that instance would wait for the receipt while the receipt waited for them.
    if (ok) {
        // Leaves out zero shares, as the loop below does, so the instances claimed are the ones
        // that will be written.
        std::vector<QStringList> written;
        for (const Row& row : plan.rows)
            if (!row.intere.isZero())
                written.push_back({row.cidasociad.trimmed(), row.ccoddeducc.trimmed(), row.cnumdeducc.trimmed()});
        ok = rowclaim::claimInKeyOrder(m_c, QStringLiteral("dededucaso"),
                                       {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc")},
                                       std::move(written), nullptr);
    }
    timer.lap(QStringLiteral("selection"));
    // Per instance with a share, in the plan's order: its movement number and its entry
    // (checked as the writer checks it, its number drawn), kept as one staged row.
    std::vector<Params> rows;
    rows.reserve(plan.rows.size());
    const QString descriptionStart = QStringLiteral("REDISTRIBUCION AL") + in.memberWord.toUpper() + u'(';
    const Value none;
    for (const Row& row : plan.rows) {
        if (!ok) break;
        // The staged amount is a magnitude. The direction of a loss comes later, from the choice
        // of UPDATE statement and the sides of the entry.
        const Decimal share = row.intere.abs();
        if (share.isZero()) continue;   // nothing is written for a zero share
        // Drawn after the test for a zero share, so skipped rows use up no number. A negative
        // answer stops the whole run.
        const qint64 number = counters.movement(in.movementType);
        if (number < 0) {
            ok = false;
            break;
        }
        const InstanceKey key = InstanceKey{row.cidasociad, row.ccoddeducc, row.cnumdeducc}.trimmed();
        // The key is the count of rows staged so far, so it runs 0, 1, 2 without gaps even when
        // rows are skipped. One of the two amounts is always zero: a share of 12.34 for interest
        // is staged as principal 0 and interest 12.34.
        Params staging{qint64(rows.size()), key.cidasociad, key.ccoddeducc, key.cnumdeducc,
                       in.target == Target::Principal ? share.rounded(InstanceBalances::kPrincipalDecimals) : Decimal(0),
                       in.target == Target::Interest ? share.rounded(InstanceBalances::kInterestDecimals) : Decimal(0),
                       number};
        if (makesEntry) {
            const auto description = descriptions.find({row.cidasociad.trimmed(), row.cnumdeducc.trimmed()});
            NewEntry e;
            e.ctipasient = entryType;
            e.description = descriptionStart + row.cidasociad +
                            QStringLiteral("), Producto(") + row.ccoddeducc + u'-' + row.cnumdeducc + u')' +
                            (description == descriptions.end() ? QString() : description->second);
            e.secondDescription = QStringLiteral(" ");
            e.dfechaasie = e.dfechacrea = entryDate;
            e.cusuariosi = in.user;
            // A surplus debits the movement type's account and credits the product's; a
            // loss the other way round. Amounts are magnitudes.
            EntryLine db{loss ? productAccount : typeAccount, QStringLiteral("DB"), share, QStringLiteral(" "),
                         QStringLiteral(" ")};
            EntryLine cr{loss ? typeAccount : productAccount, QStringLiteral("CR"), share, QStringLiteral(" "),
                         QStringLiteral(" ")};
            db.cidasociad = cr.cidasociad = row.cidasociad;
            // Both lines carry the same share, so each member's entry balances by itself.
            e.lines = {db, cr};
            // The type numbers its entries itself (makesEntry): the next free number.
            const auto drawn = counters.entry(entryType);
            // One refused entry cancels the whole run, not just this member, since the shares add
            // up to the amount only when all of them are posted.
            if (!drawn.ok || !drawn.automatic || !checks.check(e).ok) {
                ok = false;
                break;
            }
            const QString entryNumber = JournalEntryWriter::padNumber(drawn.number);
            // A padded number that has outgrown the column is refused here, since a cut number
            // could match another entry.
            if (entryNumber.size() > JournalEntryWriter::kNumberWidth) {
                ok = false;
                break;
            }
            // The header texts come from the writer's own method, so staged entries divide their
            // description just as the writer does.
            const auto [descrip01, descrip02] = JournalEntryWriter::descriptions(e);
            staging.insert(staging.end(), {entryNumber, descrip01, descrip02, share.rounded(2)});
        } else {
            // Four nulls hold the places of the entry columns, so the row still has as many values
            // as the table has columns.
            staging.insert(staging.end(), {none, none, none, none});
        }
        rows.push_back(std::move(staging));
    }
    timer.lap(QStringLiteral("per-member decisions"));
    // Up to here the decisions were held in memory; from here on the statements work on all the
    // staged rows at once.
    ok = ok && staged.load(rows, nullptr);
    timer.lap(QStringLiteral("staged rows"));
    // Every balance by one statement; a loss only while the balance holds its share.
    if (ok && !rows.empty()) {
        // The row count is the real check. If 200 rows are staged and one instance holds 5.00
        // against a loss of 8.00, its condition fails, 199 rows change and the run is rolled back;
        // the same happens if an instance has disappeared since the plan was made. For a loss both
        // columns are tested, and the one not targeted is compared with a share of zero.
        ok = m_c.exec(loss ? QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci - s_principal,"
                                            " nmtointere = nmtointere - s_interest FROM tmp_bulk_application"
                                            " WHERE cidasociad = s_member AND ccoddeducc = s_product AND cnumdeducc = s_number"
                                            " AND nmtoprinci >= s_principal AND nmtointere >= s_interest")
                           : QStringLiteral("UPDATE dededucaso SET nmtoprinci = nmtoprinci + s_principal,"
                                            " nmtointere = nmtointere + s_interest FROM tmp_bulk_application"
                                            " WHERE cidasociad = s_member AND ccoddeducc = s_product AND cnumdeducc = s_number")) &&
             size_t(m_c.rowsAffected()) == rows.size();
    }
    timer.lap(QStringLiteral("balances"));
    // The entries: every header, then every line (debit before credit), in the plan's order.
    if (ok && makesEntry && !rows.empty()) {
        // The cross join doubles each staged row into a debit and a credit, so three members give
        // three headers and six lines. For a loss the two accounts change places in the parameters
        // while the amounts stay positive. The marks taken from an empty NewEntry keep these
        // headers on the same defaults as entries built one by one.
        ok = m_c.exec(QStringLiteral("INSERT INTO coasientos (cnumasient, cdescrip01, cdescrip02, dfechaasie, cstatusasi,"
                                     " cmarcadoas, cusuariosi, ctipasient, cusumodifi, cusuaplica, dfechacrea, dfechamodi,"
                                     " dfechaapli, ccodsucurs, casieforan, cautomodif)"
                                     " SELECT s_entry, COALESCE(e_descrip01, ''), COALESCE(e_descrip02, ''), ?, 'N', ?, ?, ?,"
                                     " ' ', ' ', ?, CAST(NULL AS TIMESTAMP), CAST(NULL AS TIMESTAMP), ' ', ?, 'N'"
                                     " FROM tmp_bulk_application ORDER BY s_k"),
                      {entryDate, NewEntry{}.cmarcadoas, in.user.trimmed(), entryType, entryDate, NewEntry{}.casieforan}) &&
             m_c.exec(QStringLiteral("INSERT INTO codesgnoapli (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
                                     " cdetalleli, ctipasient, ntipocambi, cidasociad, ccodcentro)"
                                     " SELECT s.s_entry, CASE r.kind WHEN 1 THEN ? ELSE ? END,"
                                     " CASE r.kind WHEN 1 THEN 'DB' ELSE 'CR' END, s.e_amount, ' ', ' ', ?, 1, s.s_member, ' '"
                                     " FROM tmp_bulk_application s CROSS JOIN (SELECT 1 AS kind UNION ALL SELECT 2) r") +
                                  staged.memberAndKindOrder(),
                      {loss ? productAccount : typeAccount, loss ? typeAccount : productAccount, entryType});
    }
    timer.lap(QStringLiteral("entries written"));
    // The movements, with the balances the change left.
    if (ok && !rows.empty()) {
        // Must run after the balance update: it joins the instances to store the balances that the
        // movement left behind, and earlier it would record the old ones. A movement with an entry
        // gets status 'A', one without gets 'P' and a null entry type. Again the number of rows
        // inserted must equal the number staged.
        ok = m_c.exec(QStringLiteral("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nmontomovi, nintermovi,"
                                     " nnumconsec, dfechamovi, ctipomovim, cstatusmov, casientafe, cusuarmovi, cnumpagos,"
                                     " nsaldprinc, nsaldinter, corigmovim, ctipasient, cnumasient)"
                                     " SELECT s.s_member, s.s_product, s.s_number, s.s_principal, s.s_interest, s.n_movement, ?,"
                                     " ?, CASE WHEN s.s_entry IS NULL THEN 'P' ELSE 'A' END, ' ', ?, ' ', i.nmtoprinci,"
                                     " i.nmtointere, '10', CASE WHEN s.s_entry IS NULL THEN NULL ELSE ? END, s.s_entry"
                                     " FROM tmp_bulk_application s JOIN dededucaso i ON i.cidasociad = s.s_member"
                                     " AND i.ccoddeducc = s.s_product AND i.cnumdeducc = s.s_number ORDER BY s.s_k"),
                      {moved, in.movementType, in.user.left(20), entryType}) &&
             size_t(m_c.rowsAffected()) == rows.size();
        if (ok) out.written = int(rows.size());
    }
    // The work table goes once the last statement that reads it has run.
    ok = ok && staged.drop(nullptr);
    timer.lap(QStringLiteral("movements written"));
    ok = ok && counters.finish(nullptr);
    timer.lap(QStringLiteral("counters"));
    // Written inside the same transaction, so the audit line stays only if the run does. It
    // reports the count of instances, which is why it follows the movements.
    ok = ok && pro_bitacora(m_c, QString(),
                            QStringLiteral("Producto %1, monto %2, movimiento %3, %4 instancias")
                                .arg(in.product, plan.signedAmount.toString(2), in.movementType)
                                .arg(out.written),
                            audit::kProcessRun, in.screen);
    timer.lap(QStringLiteral("audit line"));
    // A commit that fails is treated like any earlier failure and drops through to the rollback.
    // The step times are handed over only on success.
    if (ok && tx.commit()) {
        timer.lap(QStringLiteral("commit"));
        out.steps = timer.steps();
        out.ok = true;
        out.title = QStringLiteral("Atención:");
        out.message = successMessage();
        return out;
    }
    tx.rollback();
    // The count may already be set when a later step such as the audit line or the commit fails,
    // so it goes back to zero to match the rollback.
    out.written = 0;
    out.message = failureMessage();
    return out;
}

}  // namespace savings::amountapplication
