#include "InstalmentSettlement.h"

#include "services/InlineRows.h"
#include "InstalmentCharges.h"
#include "SettlementCalls.h"

#include "db/Connection.h"
#include "formas/cashdesk/amounts/ChargeAttribution.h"
#include "schema/payroll/PayrollRecords.h"
#include "services/SqlErrors.h"
#include "services/loans/Arrears.h"

#include <QHash>
#include <array>
#include <functional>
#include <unordered_map>

namespace cashdesk::apply::loans::settlement {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const Decimal kZero(0);
const Decimal kCent = Decimal::fromString(u"0.01");

// An instalment of the list, as read and as the payment leaves it.
struct Instalment {
    QString member, employer, payrollType, operation, line, status, lastReceipt;
    Value cutoffRead;   // bound back as read, so the write matches the stored value exactly
    QDate cutoff;
    Decimal ncuotareal, ncuotapaga, npagosacum, nsaldoactu, nmtocargos, nmtointere, nmtoamorti;
    Decimal arrears, storedArrears, nintdeveng;   // M (to the date) and S (stored)
    qint64 daysLate = 0;
    Decimal statusBalance;                        // nsaldoactu as read
    QString statusRead;
    bool applied = false;
    bool backedUp = false;
    Decimal accrued;                              // accrued interest collected here
};

// The columns of fnc_calcmora's rows an instalment takes, in the order of Column; their
// places in a read are found once for all its rows.
enum Column {
    Member, Employer, PayrollType, Operation, Line, Status, Receipt, Cutoff, Due, LastPaid, Accumulated, Balance,
    Charges, Interest, Principal, Arrears, StoredArrears, Accrued, DaysLate, ColumnCount
};
constexpr const char* kColumnNames[ColumnCount] = {
    "cidasociad", "cinstuasoc", "ctipoplani", "cnumoperac", "ccodigolin", "cstatuspla", "cnumrecibo",
    "dfechacort", "ncuotareal", "ncuotapaga", "npagosacum", "nsaldoactu", "nmtocargos", "nmtointere",
    "nmtoamorti", "nmtomorato", "noldmorato", "nintdeveng", "dias_mora"};

std::array<int, ColumnCount> columnsOf(const Cursor& r) {
    std::array<int, ColumnCount> at{};
    for (int c = 0; c < ColumnCount; ++c) at[size_t(c)] = r.columnIndex(s(kColumnNames[c]));
    return at;
}

Instalment instalmentOf(const Cursor& r, int k, const std::array<int, ColumnCount>& at) {
    const auto value = [&](Column col) { return r.value(k, at[size_t(col)]); };
    const auto text = [&](Column col) { return value(col).toString().trimmed(); };
    const auto amount = [&](Column col) { return value(col).toDecimal(); };
    Instalment i;
    i.member = text(Member);
    i.employer = text(Employer);
    i.payrollType = text(PayrollType);
    i.operation = text(Operation);
    i.line = text(Line);
    i.status = text(Status).toUpper();
    i.statusRead = text(Status);
    i.lastReceipt = text(Receipt);
    i.cutoffRead = value(Cutoff);
    i.cutoff = i.cutoffRead.toDate();
    i.ncuotareal = amount(Due);
    i.ncuotapaga = amount(LastPaid);
    i.npagosacum = amount(Accumulated);
    i.nsaldoactu = amount(Balance);
    i.statusBalance = i.nsaldoactu;
    i.nmtocargos = amount(Charges);
    i.nmtointere = amount(Interest);
    i.nmtoamorti = amount(Principal);
    i.arrears = amount(Arrears);
    i.storedArrears = amount(StoredArrears);
    i.nintdeveng = amount(Accrued);
    i.daysLate = value(DaysLate).toInt();
    return i;
}

// What the pool covers of a part: the part when the pool covers it, else the whole pool.
Decimal take(Decimal& pool, Decimal& part) {
    if (pool >= part) {
        const Decimal taken = part;
        pool -= part;
        part = kZero;
        return taken;
    }
    const Decimal taken = pool;
    part -= pool;
    pool = kZero;
    return taken;
}

// A procedure run once the instalments are written (or, for the arrears payment, before).
struct Call {
    QString name;
    Params args;
    QString prefix;
};

bool runCalls(Connection& c, const std::vector<Call>& calls, QString* mensaje) {
    for (const Call& call : calls)
        if (!callProcedure(c, call.name, call.args, call.prefix, mensaje)) return false;
    return true;
}

QString inconsistency(const char* text) { return s(text) + s("\n\n"); }

// The amounts the draft of the line charges apart (client 0464): 0 without the column.
bool otherCharges(Connection& c, const SettlementContext& ctx, Decimal* out, QString* mensaje) {
    *out = kZero;
    if (!ctx.installation.isClient({"0464"}) || !ctx.installation.hasColumn(s("cagirotran"), s("notrocargo"))) return true;
    Cursor r;
    if (!c.execTolerant(s("SELECT notrocargo FROM cagirotran WHERE nconstrans = ? AND cidasociad = ?"),
                        {ctx.line.draft, ctx.line.member.trimmed()}, &r)) {
        *mensaje = sqlErrorMessage(c);
        return false;
    }
    if (!r.isEmpty()) *out = r.value(0, 0).toDecimal();
    return true;
}

// Accrued interest per cut-off day of the operation (crinterdia), read once.
bool readAccrued(Connection& c, const QString& operation, QHash<QDate, Decimal>* out, QString* mensaje) {
    Cursor r;
    if (!c.execTolerant(s("SELECT dfechacort, SUM(nmtointere) FROM crinterdia WHERE cnumoperac = ? GROUP BY dfechacort"),
                        {operation.trimmed()}, &r)) {
        *mensaje = sqlErrorMessage(c);
        return false;
    }
    for (int k = 0; k < r.rowCount(); ++k) (*out)[r.value(k, 0).toDate()] += r.value(k, 1).toDecimal();
    return true;
}

// The operation's term (Usp_Sel_Cajas_PlazoOperac_Filter, answer nnumcuotas); 0 when
// the procedure gives none.
bool readTerm(Connection& c, const QString& operation, qint64* term, QString* mensaje) {
    Cursor r;
    if (!callProcedure(c, s("Usp_Sel_Cajas_PlazoOperac_Filter"), {operation.trimmed()}, {}, mensaje, &r)) return false;
    *term = r.isEmpty() || !r.hasColumn(s("nnumcuotas")) ? 0 : r.value(0, s("nnumcuotas")).toInt();
    return true;
}

QStringList backupColumnsOf(const std::vector<schema::ColumnDef>& columns) {
    QStringList out;
    for (const schema::ColumnDef& col : columns) out << col.name;
    return out;
}

// The backup tables' columns after the receipt key, as the INSERT names them and as the
// copy reads them from "p"; the same for every receipt, so built once.
struct BackupLists {
    QString items, itemsRead, charges, chargesRead;
};

const BackupLists& backupLists() {
    static const BackupLists lists = [] {
        QStringList items = backupColumnsOf(schema::payroll::itemBackupColumns());
        items.removeFirst();
        QStringList charges = backupColumnsOf(schema::payroll::itemChargeBackupColumns());
        charges.removeFirst();
        return BackupLists{items.join(s(", ")), items.join(s(", p.")), charges.join(s(", ")), charges.join(s(", p."))};
    }();
    return lists;
}

// The backups of the instalments (casaldopla) and their charge rows (cacargospc) of a
// member and operation under a receipt number: the statements copying the rows that
// `instalmentCondition` and `chargeCondition` name (conditions on the row copied, "p").
struct BackupTexts {
    QString items, charges;
};

BackupTexts backupTexts(const QString& instalmentCondition, const QString& chargeCondition) {
    const BackupLists& lists = backupLists();
    return {s("INSERT INTO casaldopla (cllavereci, %1) SELECT ?, p.%2 FROM plenvitran p"
              " WHERE p.cidasociad = ? AND p.cnumoperac = ? AND %3")
                .arg(lists.items, lists.itemsRead, instalmentCondition),
            s("INSERT INTO cacargospc (cllavereci, %1) SELECT ?, p.%2 FROM plcargospc p"
              " WHERE p.cidasociad = ? AND (p.cnumoperac = ? OR p.ccodigener = ?) AND %3")
                .arg(lists.charges, lists.chargesRead, chargeCondition)};
}

// The backups of the cut-offs named by `count` bound dates, built once per thread and count.
const BackupTexts& namedCutoffBackups(size_t count) {
    thread_local std::unordered_map<size_t, BackupTexts> built;
    auto found = built.find(count);
    if (found == built.end()) {
        const QStringList marks(qsizetype(count), s("?"));
        const QString named = s("p.dfechacort IN (%1)").arg(marks.join(s(", ")));
        found = built.emplace(count, backupTexts(named, named)).first;
    }
    return found->second;
}

// Runs `texts` for the line's member and operation under the receipt number, the
// conditions' `conditionValues` bound after each.
bool backUp(Connection& c, const SettlementContext& ctx, const BackupTexts& texts, const Params& conditionValues,
            QString* mensaje) {
    const QString member = ctx.line.member.trimmed();
    const QString operation = ctx.line.operation.trimmed();
    Params itemParams{ctx.stamp.receipt, member, operation};
    itemParams.insert(itemParams.end(), conditionValues.begin(), conditionValues.end());
    Params chargeParams{ctx.stamp.receipt, member, operation, operation};
    chargeParams.insert(chargeParams.end(), conditionValues.begin(), conditionValues.end());
    // Sent ahead: nothing reads the backups within the receipt.
    if (!c.sendAhead(texts.items, itemParams, sqlErrorCheck(c)) || !c.sendAhead(texts.charges, chargeParams, sqlErrorCheck(c))) {
        *mensaje = c.aheadFailure();
        return false;
    }
    return true;
}

// The instalments as the payment leaves them, each with the status and balance it was
// read with, in the order of instalmentRowNames.
const QStringList& instalmentRowNames() {
    static const QStringList names{s("s_member"), s("s_employer"), s("s_type"), s("s_cutoff"), s("s_op"),
                                   s("s_status_read"), s("s_balance_read"), s("s_real"), s("s_paga"), s("s_acum"),
                                   s("s_saldo"), s("s_cargos"), s("s_mora"), s("s_inte"), s("s_amort"), s("s_deveng"),
                                   s("s_status"), s("s_applied")};
    return names;
}

// Backups of the cut-offs handled, then the instalments written from their inline rows,
// each on the status and balance it was read with.
bool writeInstalments(Connection& c, const SettlementContext& ctx, const std::vector<Instalment>& handled, QString* mensaje) {
    std::vector<Params> rows;
    Params backedUp;   // the cut-offs whose instalments and charge rows are backed up, as read
    for (const Instalment& i : handled) {
        rows.push_back({i.member, i.employer, i.payrollType, i.cutoffRead, i.operation, i.statusRead,
                        i.statusBalance.rounded(2), i.ncuotareal.rounded(2), i.ncuotapaga.rounded(2), i.npagosacum.rounded(2),
                        i.nsaldoactu.rounded(2), i.nmtocargos.rounded(2), i.storedArrears.rounded(2), i.nmtointere.rounded(2),
                        i.nmtoamorti.rounded(2), i.accrued.rounded(2), i.applied ? s("A") : i.statusRead,
                        i.applied ? s("S") : s("N")});
        if (i.backedUp) backedUp.push_back(i.cutoffRead);
    }
    if (!backedUp.empty() && !backUp(c, ctx, namedCutoffBackups(backedUp.size()), backedUp, mensaje)) return false;
    // The text for n rows, built once per thread and row count.
    const auto build = [](size_t n) {
        return s("UPDATE plenvitran SET npagosacum = s_acum, ncuotapaga = s_paga, ncuotareal = s_real, nsaldoactu = s_saldo,"
                 " cnumrecibo = ?, ccodtipabo = ?, cstatuspla = s_status,"
                 " dfechaapli = CASE WHEN s_applied = 'S' THEN ? ELSE dfechaapli END,"
                 " nmtocargos = s_cargos, nmtomorato = s_mora, nmtointere = s_inte, nmtoamorti = s_amort,"
                 " nintdeveng = COALESCE(nintdeveng, 0) + s_deveng FROM ") +
               inlinerows::inlineRowsSql(instalmentRowNames(), n, s("t")) +
               s(" WHERE plenvitran.cidasociad = s_member AND COALESCE(plenvitran.cinstuasoc, '') = s_employer"
                 " AND COALESCE(plenvitran.ctipoplani, '') = s_type AND plenvitran.dfechacort = s_cutoff"
                 " AND plenvitran.cnumoperac = s_op AND plenvitran.cstatuspla = s_status_read"
                 " AND COALESCE(plenvitran.nsaldoactu, 0) = s_balance_read"
                 // The line's own member, as the instalments were read: PostgreSQL then
                 // reaches them by its index instead of scanning every member's.
                 " AND plenvitran.cidasociad = ?");
    };
    const auto sql = [&build](size_t n) {
        thread_local std::unordered_map<size_t, QString> built;
        return inlinerows::textForRows(built, n, build);
    };
    if (c.isSqlite() && rows.size() == 1) {
        // One instalment (the usual payment) by its key on SQLite, which runs the join with
        // a derived table of one row at about twice the cost of the keyed UPDATE; the same
        // values and conditions, in the order of instalmentRowNames.
        static const QString one = s(
            "UPDATE plenvitran SET npagosacum = ?, ncuotapaga = ?, ncuotareal = ?, nsaldoactu = ?, cnumrecibo = ?,"
            " ccodtipabo = ?, cstatuspla = ?, dfechaapli = CASE WHEN ? = 'S' THEN ? ELSE dfechaapli END,"
            " nmtocargos = ?, nmtomorato = ?, nmtointere = ?, nmtoamorti = ?, nintdeveng = COALESCE(nintdeveng, 0) + ?"
            " WHERE cidasociad = ? AND COALESCE(cinstuasoc, '') = ? AND COALESCE(ctipoplani, '') = ? AND dfechacort = ?"
            " AND cnumoperac = ? AND cstatuspla = ? AND COALESCE(nsaldoactu, 0) = ? AND cidasociad = ?");
        const Params& r = rows.front();
        const Params keyed{r[9],  r[8],  r[7],  r[10], ctx.stamp.receipt, ctx.line.paymentType, r[16], r[17],
                           ctx.stamp.workingMoment(), r[11], r[12], r[13], r[14], r[15], r[0], r[1], r[2], r[3],
                           r[4],  r[5],  r[6],  ctx.line.member.trimmed()};
        if (!inlinerows::sendOverRowsAhead(c, [](size_t) { return one; }, {}, {keyed}, {}, changedMeanwhileMessage())) {
            *mensaje = c.aheadFailure();
            return false;
        }
        return true;
    }
    if (!inlinerows::sendOverRowsAhead(c, sql, {ctx.stamp.receipt, ctx.line.paymentType, ctx.stamp.workingMoment()}, rows,
                           {ctx.line.member.trimmed()}, changedMeanwhileMessage())) {
        *mensaje = c.aheadFailure();
        return false;
    }
    return true;
}

// A cancellation captured at the desk for an employer that does not count in-transit
// instalments: every in-transit instalment of the loan backed up and closed.
bool closeInTransit(Connection& c, const SettlementContext& ctx, QString* mensaje) {
    static const BackupTexts inTransit = backupTexts(
        s("p.cstatuspla = 'T'"),
        s("EXISTS (SELECT 1 FROM plenvitran t WHERE t.cidasociad = p.cidasociad AND t.cnumoperac IN (p.cnumoperac, p.ccodigener)"
          " AND t.cstatuspla = 'T' AND t.dfechacort = p.dfechacort)"));
    if (!backUp(c, ctx, inTransit, {}, mensaje)) return false;
    if (!c.exec(s("UPDATE plenvitran SET cstatuspla = 'A', npagosacum = npagosacum + ncuotapaga, ncuotapaga = nsaldoactu,"
                  " nsaldoactu = 0, nmtoamorti = 0, nmtointere = 0, nmtomorato = 0, nmtocargos = 0"
                  " WHERE cidasociad = ? AND cnumoperac = ? AND cstatuspla = 'T'"),
                {ctx.line.member.trimmed(), ctx.line.operation.trimmed()})) {
        *mensaje = sqlErrorMessage(c);
        return false;
    }
    return true;
}

}  // namespace

QString inconsistentBalanceMessage() {
    return s("El saldo del compromiso es incorrecto.") + s("\n") +
           s("Esto sucede cuando la suma de los cargos, intereses, mora y amortización no coinciden con el saldo del "
             "compromiso.");
}

bool fnc_actugesti(Connection&, const QString&, const QString&) { return true; }

bool actualizar_planillas_cr(Connection& c, const SettlementContext& ctx, std::vector<::loans::ProjectionCharge>& cur_cargos,
                             SettlementResult* result, QString* mensaje) {
    *result = {};
    const Installation& in = ctx.installation;
    const SettlementSwitches& sw = ctx.switches;
    const LoanLine& line = ctx.line;
    const bool cancellation = line.paymentType.trimmed() == u"0006";

    // 1. The four pools.
    Decimal apart;
    if (!otherCharges(c, ctx, &apart, mensaje)) return false;
    Decimal charges = line.cargos - apart;
    Decimal arrears = line.moratorios;
    Decimal interest = line.intcorrmor + line.intereses;
    Decimal amortisation = line.amortizaci;

    // 2. The instalments to the date, oldest first (fnc_calcmora orders them).
    Cursor list;
    const QDate until = sw.prp_usar_fecha_inferior && line.typedDate.isValid() ? line.typedDate : ctx.stamp.workingDate;
    // A failed read fails the receipt, which is rolled back whole: no savepoint around it.
    ::loans::ArrearsInputs arrearsInputs = ctx.arrears;
    arrearsInputs.tolerant = false;
    if (::loans::fnc_calcmora(c, line.member, line.operation, until, list, arrearsInputs) < 0) {
        *mensaje = sqlErrorMessage(c);
        return false;
    }
    if (list.isEmpty()) return true;
    std::vector<Instalment> all;
    const std::array<int, ColumnCount> columns = columnsOf(list);
    for (int k = 0; k < list.rowCount(); ++k) all.push_back(instalmentOf(list, k, columns));

    std::vector<ChargeRow> chargeRows;
    if (!readLoanCharges(c, line.member, line.operation, &chargeRows, mensaje)) return false;
    QHash<QDate, Decimal> accruedByCutoff;
    if (sw.vpbc_devengo && !readAccrued(c, line.operation, &accruedByCutoff, mensaje)) return false;
    // What the loan's instalments collected already, per cut-off and status.
    QHash<std::pair<QDate, QString>, Decimal> collected;
    const auto collectedKey = [](const Instalment& i) { return std::pair(i.cutoff, i.status); };
    for (const Instalment& i : all) collected[collectedKey(i)] += i.nintdeveng;

    const bool descending = sw.prp_abonodesc;
    const bool newAmount = sw.prp_abonodesc && sw.prp_calcudevdes;
    const bool onlyPending = sw.considera_planitran || cancellation;
    const bool arrearsProcedure = in.isClient({"0362", "0055"}) && in.hasProcedure(s("Usp_INS_AbonoMora"));
    const bool fifthPayroll = in.hasProcedure(s("Usp_Gen_Proyeccion_ActuQuintaPlani_Filter"));
    const bool policyPayroll = in.isClient({"0044"}) && in.hasProcedure(s("USP_GEN_Planillas_AplicaPlaPoliCobros_Filter"));
    qint64 term = -1;   // read at the first instalment that needs it

    std::vector<Instalment> handled;
    std::vector<Call> before, after;
    for (Instalment i : all) {
        if (i.status != u"P" && (onlyPending || i.status != u"T")) continue;
        // 4.1 Consistency: the balance against its parts with the stored arrears.
        const Decimal parts = i.nmtocargos + i.nmtointere + i.nmtoamorti + i.storedArrears;
        const bool tolerant = in.isClient({"0362"});
        if (tolerant ? i.nsaldoactu - parts > kCent : i.nsaldoactu != parts) {
            *mensaje = inconsistentBalanceMessage();
            return false;
        }
        // 4.2 Backed up unless the server backs a cancellation up itself.
        i.backedUp = !(cancellation && sw.prp_cplaniresp);
        // 4.3, 4.4 Charges, spread over the instalment's charge rows.
        std::vector<ChargeRow*> rows = rowsOfInstalment(chargeRows, i.employer, i.payrollType, i.cutoff);
        const Decimal k = take(charges, i.nmtocargos);
        Decimal paid = k;
        if (!distribuir_cargos(c, k, balancesOf(rows), line.line, cur_cargos, mensaje)) {
            *mensaje += s("\n") + s("Inconsistencia al calcular los cargos.");
            return false;
        }
        // 4.5 Arrears: M recomputed to the date against S stored.
        const Decimal recomputed = i.arrears;
        Decimal difference;
        Decimal arrearsPaid;
        if (arrears >= i.arrears) {
            arrearsPaid = i.arrears;
            arrears -= i.arrears;
            difference = i.arrears - i.storedArrears;
            i.storedArrears = kZero;
        } else {
            arrearsPaid = arrears;
            difference = arrears > i.storedArrears ? arrears - i.storedArrears : kZero;
            // The stored arrears never go below 0: what the pool paid above them is the
            // grown arrears (D), which the balance takes in.
            i.storedArrears = arrears > i.storedArrears ? kZero : i.storedArrears - arrears;
            arrears = kZero;
        }
        paid += arrearsPaid;
        // 4.6 The arrears payment of clients 0362 and 0055.
        if (arrearsProcedure)
            before.push_back({s("Usp_INS_AbonoMora"),
                              {line.member.trimmed(), i.employer, i.payrollType, i.cutoffRead, i.operation, i.line, i.lastReceipt,
                               ctx.stamp.workingMoment(), recomputed, i.daysLate, arrearsPaid, i.statusRead, s("N"),
                               ctx.stamp.loanEntry, ctx.stamp.loanEntryType, ctx.stamp.loanReceipt},
                              inconsistency("Estimado(a) usuario(a) se produjo una inconsistencia al insertar el pago de los "
                                            "intereses moratorios. ")});
        // 4.7 Interest.
        const Decimal poolBefore = interest;
        const Decimal interestTaken = take(interest, i.nmtointere);
        paid += interestTaken;
        // 4.8 Accrued interest not yet collected on this cut-off.
        if (sw.vpbc_devengo) {
            const Decimal pending = accruedByCutoff.value(i.cutoff) - collected.value(collectedKey(i));
            i.accrued = pending > kZero ? std::min(poolBefore, pending) : kZero;
            collected[collectedKey(i)] += i.accrued;
            result->accrued += i.accrued;
        }
        // 4.9 Amortisation.
        if (!(descending && !sw.prp_calcudevdes && i.status == u"T")) {
            if (amortisation >= i.nmtoamorti) {
                paid += i.nmtoamorti;
                amortisation -= i.nmtoamorti;
                i.nmtoamorti = kZero;
                i.applied = i.nsaldoactu <= paid;
                if (i.applied && descending && i.status == u"P") ++result->prpr_pendcancela;
            } else {
                paid += amortisation;
                i.nmtoamorti -= amortisation;
                amortisation = kZero;
            }
        }
        // 4.10 The instalment's new values.
        const Decimal p = paid.rounded(2);
        const Decimal lastPaid = i.ncuotapaga, accumulated = i.npagosacum, due = i.ncuotareal, balance = i.nsaldoactu;
        i.npagosacum = accumulated + lastPaid;
        i.ncuotapaga = p;
        i.ncuotareal = due + difference;
        i.nsaldoactu = balance - p + difference;
        // 4.11 Partial-payment validation, over the values as read.
        if (sw.prp_cvalabopar) {
            const Decimal r = due + difference;
            const Decimal b = balance - p - difference;
            const Decimal a = accumulated + lastPaid + difference + p;
            if (a > r) {
                i.ncuotapaga = lastPaid + p;
                i.npagosacum = kZero;
            }
            if (b != r - a) {
                i.ncuotapaga = a;
                i.npagosacum = kZero;
            }
        }
        // 4.12 The descending mode's new instalment amount: the line's balance over the term.
        if (newAmount) {
            if (term < 0 && !readTerm(c, line.operation, &term, mensaje)) return false;
            if (term <= 0) {
                *mensaje = s("No se pudo obtener el plazo de la operación %1 para calcular la nueva cuota.")
                               .arg(line.operation.trimmed());
                return false;
            }
            const Decimal amount = (line.nsaldoactu / Decimal(qint64(term))).rounded(2);
            i.ncuotapaga = kZero;
            i.npagosacum = kZero;
            i.nmtoamorti = amount;
            i.nsaldoactu = amount;
            i.ncuotareal = amount;
            i.applied = false;
        }
        // 4.14 The interest of this instalment cancelled in the descending mode.
        if (descending && line.intcorrmor > kZero)
            after.push_back({s("Usp_Upd_Cobros_CancIntDev_Filter"), {i.line, i.operation, interestTaken.rounded(2), i.member},
                             inconsistency("Se produjo una inconsistencia no controlada. ")});
        // 4.15 The fifth payroll's application.
        if (i.applied && fifthPayroll)
            after.push_back({s("Usp_Gen_Proyeccion_ActuQuintaPlani_Filter"),
                             {i.employer, i.payrollType, i.cutoffRead.toDateTime(), i.operation, s("CJ"), ctx.stamp.user},
                             inconsistency("Se produjo una inconsistencia no controlada al actualizar la aplicación por quinta "
                                           "planilla. ")});
        // 4.16 Client 0233: the last payment accumulates on the instalment.
        if (in.isClient({"0233"})) i.ncuotapaga = p + lastPaid;
        // 4.17 The charge rows.
        if (!actualizar_plcargospc(c, ctx, k, rows, cur_cargos, mensaje)) return false;
        // 4.18 The loan's collection management.
        if (!fnc_actugesti(c, line.member, line.operation)) {
            *mensaje = s("Se produjo una inconsistencia actualizando gestión de cobro");
            return false;
        }
        handled.push_back(i);
        // 4.19 Nothing left to apply.
        if (charges.isZero() && arrears.isZero() && interest.isZero() && amortisation.isZero()) break;
        // 4.20 Client 0044's policy payroll.
        if (policyPayroll)
            after.push_back({s("USP_GEN_Planillas_AplicaPlaPoliCobros_Filter"),
                             {i.employer, i.payrollType, i.cutoffRead, i.operation, QString()},
                             inconsistency("Se produjo una inconsistencia no controlada al actualizar la aplicación por quinta "
                                           "planilla. ")});
    }
    result->handled = int(handled.size());

    if (!runCalls(c, before, mensaje)) return false;
    if (!handled.empty() && !writeInstalments(c, ctx, handled, mensaje)) return false;
    if (!writeChargeRows(c, chargeRows, mensaje)) return false;
    if (!runCalls(c, after, mensaje)) return false;

    // 5. The accrued total collected (also 0), by the last instalment handled.
    if (sw.vpbc_devengo) {
        const QString member = handled.empty() ? line.member.trimmed() : handled.back().member;
        const QString operation = handled.empty() ? line.operation.trimmed() : handled.back().operation;
        if (sw.prp_actudvgusp) {
            if (!callProcedure(c, s("Usp_Gen_Credito_IngresaTransDvg_Filter"),
                               {ctx.stamp.workingMoment(), member, operation, result->accrued.rounded(2), ctx.stamp.receipt,
                                s("CAJAS")},
                               {}, mensaje))
                return false;
        } else if (!c.exec(s("INSERT INTO crtransdvg (dfetransac, cidasociad, cnumoperac, nmtodeveng, cdetalle, cnumrecibo)"
                             " VALUES (?, ?, ?, ?, 'CAJAS', ?)"),
                           {c.serverNow(), member, operation, result->accrued.rounded(2), ctx.stamp.receipt})) {
            *mensaje = sqlErrorMessage(c);
            return false;
        }
    }
    // 6. A cancellation's charges left over go to the period's charges.
    if (cancellation && charges > kZero &&
        !distribuir_cargos(c, charges, false, SettledInstalment{}, cur_cargos, mensaje)) {
        *mensaje += s("\n") + s("Inconsistencia al calcular los cargos.");
        return false;
    }
    // 7. A cancellation at the desk closes the in-transit instalments.
    if (cancellation && line.origin.trimmed() == u"CA" && !sw.considera_planitran && !closeInTransit(c, ctx, mensaje))
        return false;
    return true;
}

}  // namespace cashdesk::apply::loans::settlement
