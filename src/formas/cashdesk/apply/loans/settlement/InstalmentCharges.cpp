/*
 * Applies loan payments to the periodic charges held in plcargospc. readLoanCharges loads the rows
 * that still have a balance, rowsOfInstalment picks those of one instalment, and the first
 * actualizar_plcargospc spreads an amount over them in memory; writeChargeRows then stores the
 * rows visited. The picked rows are pointers into the loaded vector, which must not be resized
 * while they are in use. The second actualizar_plcargospc serves a new instalment, whose charges
 * become new rows. Both share cur_cargos, where monto_dist adds up what each charge has been
 * given.
 */
#include "InstalmentCharges.h"

#include "services/InlineRows.h"
#include "SettlementCalls.h"

#include "db/Connection.h"
#include "formas/cashdesk/capture/CaptureRecords.h"
#include "services/SqlErrors.h"

#include <algorithm>

namespace cashdesk::apply::loans::settlement {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Client 0295: the period charge capitalised with the amount (also 0) of a charge visited.
bool capitalise(Connection& c, const SettlementContext& ctx, const QDate& cutoff, const QString& code, const Decimal& amount,
                QString* mensaje) {
    // With the switch off there is nothing to capitalise, which counts as success.
    if (!ctx.switches.prp_cargpercap) return true;
    QString why;
    if (callProcedure(c, s("Usp_Gen_General_CapCargoPeriodo_Filter"),
                      {dayMonthYear(cutoff), ctx.stamp.fecha_hora.toString(s("dd/MM/yyyy HH:mm:ss")).trimmed(),
                       ctx.line.operation.trimmed(), ctx.line.member.trimmed(), ctx.stamp.receipt, code,
                       ctx.stamp.user.trimmed(), s("01"), ctx.stamp.entryType, ctx.stamp.entry, amount.rounded(2)},
                      {}, &why))
        return true;
    *mensaje = s("No fue posible ingresar la capitalización del cargo periódico. ") + s("\n") +
               s("Por favor informe a Tarvix de la situación.");
    return false;
}

// Client 0020: the charge applied registered; an answer below 1 fails.
bool registerApplied(Connection& c, const SettlementContext& ctx, const QString& employer, const QString& payrollType,
                     const QDate& cutoff, const QString& code, const QString& description, const Decimal& charge,
                     const Decimal& applied, QString* mensaje) {
    const QString name = s("Usp_Ins_RegistroCargosAplicados_Filter");
    // For another client, or where the procedure is not installed, the charge passes without being
    // registered.
    if (!ctx.installation.isClient({"0020"}) || !ctx.installation.hasProcedure(name)) return true;
    Cursor answer;
    if (!callProcedure(c, name,
                       {ctx.line.member.trimmed(), employer, payrollType, dayMonthYear(cutoff), code, s("01"),
                        description.trimmed(), charge.rounded(2), applied.rounded(2).toString(2), ctx.line.operation.trimmed()},
                       {}, mensaje, &answer))
        return false;
    // Only a first value below 1 refuses the charge; an answer without rows is accepted.
    if (!answer.isEmpty() && answer.value(0, 0).toInt() < 1) {
        *mensaje = s("No fue posible registrar el cargo %1 aplicado.").arg(code);
        return false;
    }
    return true;
}

}  // namespace

bool readLoanCharges(Connection& c, const QString& member, const QString& operation, std::vector<ChargeRow>* rows,
                     QString* mensaje) {
    // Emptied first, so a failed read leaves no rows of an earlier call behind.
    rows->clear();
    Cursor r;
    // A failed read fails the receipt, which is rolled back whole: no savepoint around it.
    // Each row comes with its charge's catalogue row, which the charges' spreading takes
    // for a charge the work set lacks (chargeOf's `known`).
    if (!c.exec(s("SELECT p.cidasociad, p.cinstuasoc, p.ctipoplani, p.dfechacort, p.ccodigocar, p.corigdeduc, p.nmtocargos,"
                  " p.nsaldocarg, p.nultimpago, p.cnumoperac, p.ccodigener, d.cdetacargo, d.caplisobre, d.ctipoperad,"
                  " d.caplicable, d.nvalorporc, d.ccuentacon, d.ccapitaliz, d.nmontocarg, d.ccuotsobre"
                  " FROM plcargospc p LEFT JOIN crcodcargo d ON d.ccodigocar = p.ccodigocar"
                  " WHERE p.cidasociad = ? AND (p.cnumoperac = ? OR p.ccodigener = ?) AND p.nsaldocarg > 0"
                  " ORDER BY p.dfechacort, p.ccodigocar"),
                {member.trimmed(), operation.trimmed(), operation.trimmed()}, &r)) {
        *mensaje = sqlErrorMessage(c);
        return false;
    }
    // Columns are read by position: 0 to 10 come from plcargospc and 11 to 19 from crcodcargo. A
    // change to the SELECT's order must be made in these indexes too.
    for (int k = 0; k < r.rowCount(); ++k) {
        const auto text = [&](int col) { return r.value(k, col).toString().trimmed(); };
        // Column 7 is taken twice: nsaldocarg goes down as payments are spread, while the last
        // field keeps the balance as read, which writeChargeRows needs to recognise the row.
        ChargeRow row{text(0), text(1), text(2), r.value(k, 3).toDate(), text(4), text(5),
                      r.value(k, 6).toDecimal(), r.value(k, 7).toDecimal(), r.value(k, 8).toDecimal(), text(9), text(10),
                      r.value(k, 7).toDecimal()};
        ::loans::ProjectionCharge& d = row.definition;
        // The code comes from the charge row itself, so it is set even where the LEFT JOIN finds
        // no catalogue row.
        d.ccodigocar = row.ccodigocar;
        d.cdetacargo = text(11);
        d.caplisobre = text(12);
        d.ctipoperad = text(13);
        d.caplicable = text(14);
        d.nvalorporc = r.value(k, 15).toDecimal();
        d.ccuentacon = text(16);
        d.ccapitaliz = text(17);
        d.nmontocarg = r.value(k, 18).toDecimal();
        d.ccuotsobre = text(19);
        rows->push_back(std::move(row));
    }
    return true;
}

// The rows' texts were trimmed when read, so only the arguments are trimmed here. The result keeps
// the order of `rows`, by cutoff and charge code after readLoanCharges, and that order decides
// which charge is paid first.
std::vector<ChargeRow*> rowsOfInstalment(std::vector<ChargeRow>& rows, const QString& employer, const QString& payrollType,
                                         const QDate& cutoff) {
    std::vector<ChargeRow*> out;
    for (ChargeRow& row : rows)
        if (row.cinstuasoc == employer.trimmed() && row.ctipoplani == payrollType.trimmed() && row.dfechacort == cutoff)
            out.push_back(&row);
    return out;
}

std::vector<::loans::ChargeBalance> balancesOf(const std::vector<ChargeRow*>& rows) {
    std::vector<::loans::ChargeBalance> out;
    // The balance is the one in memory, already lowered by earlier payments. The definition is
    // passed by address, so the rows must stay in place while the result is used.
    for (const ChargeRow* row : rows) out.push_back({row->ccodigocar, row->nsaldocarg, &row->definition});
    return out;
}

bool actualizar_plcargospc(Connection& c, const SettlementContext& ctx, const Decimal& amount, std::vector<ChargeRow*>& rows,
                           std::vector<::loans::ProjectionCharge>& cur_cargos, QString* mensaje) {
    // Nothing to apply succeeds before the rows are looked at, so an instalment without charges
    // passes with a zero amount.
    if (amount.isZero()) return true;
    std::vector<ChargeRow*> pending;
    // Rows that an earlier call paid off in memory are left out here, although the table may still
    // show their old balance.
    for (ChargeRow* row : rows)
        if (row->nsaldocarg > Decimal(0)) pending.push_back(row);
    if (pending.empty()) {
        *mensaje = s("No existe el detalle de los cargos de la planilla que se debe aplicar.");
        return false;
    }
    // The amount is used up in row order: 120 over balances of 50, 40 and 60 gives portions of 50,
    // 40 and 30, and leaves the last row with 30. Once it runs out, the later rows get a portion
    // of 0 but still go through every step below.
    Decimal remaining = amount.rounded(2);
    for (ChargeRow* row : pending) {
        const Decimal portion = remaining >= row->nsaldocarg ? row->nsaldocarg : remaining;
        remaining -= portion;
        // chargeOf may add the charge to cur_cargos; comparing the size before and after tells an
        // added charge from one already there.
        const size_t before = cur_cargos.size();
        ::loans::ProjectionCharge* charge = ::loans::chargeOf(c, row->ccodigocar, ctx.line.line, cur_cargos, &row->definition);
        if (!charge) {
            *mensaje = sqlErrorMessage(c);
            return false;
        }
        // Only a charge just added takes the portion as its monto_aplica. One already in the set
        // keeps its own figure, and just its monto_dist grows.
        if (cur_cargos.size() != before) charge->monto_aplica = portion;
        charge->monto_dist += portion;
        const QString description = charge->cdetacargo;
        // These changes stay in memory until writeChargeRows. `visited` is set for a zero portion
        // too, so that row is also written, with nultimpago 0.
        row->nsaldocarg -= portion;
        row->nultimpago = portion;
        row->visited = true;
        if (!capitalise(c, ctx, row->dfechacort, row->ccodigocar, portion, mensaje)) return false;
        if (!registerApplied(c, ctx, row->cinstuasoc, row->ctipoplani, row->dfechacort, row->ccodigocar, description,
                             row->nmtocargos, portion, mensaje))
            return false;
    }
    return true;
}

// The order must match the values of `row` in the overload below, which are bound by position.
QStringList chargeRowColumns() {
    return {s("cidasociad"), s("cinstuasoc"), s("ctipoplani"), s("dfechacort"), s("ccodigocar"), s("corigdeduc"),
            s("nmtocargos"), s("nsaldocarg"), s("nultimpago"), s("cnumoperac"), s("ccodigener")};
}

bool actualizar_plcargospc(Connection& c, const SettlementContext& ctx, const window::NewInstalment& instalment,
                           std::vector<::loans::ProjectionCharge>& cur_cargos, std::vector<Params>* inserts,
                           QString* mensaje) {
    const QDate cutoff = instalment.dfechacort;
    const QString operation = instalment.cnumoperac.trimmed();
    for (::loans::ProjectionCharge& charge : cur_cargos) {
        // A charge with no amount gets no row. One with an amount but nothing left to apply still
        // gets its row, with the whole charge as its balance.
        if (charge.monto_cargo.isZero()) continue;
        // With monto_aplica 100, monto_dist 70 and monto_cargo 50, 30 is available: monto_dist
        // becomes 100, and the row records a charge of 50, a balance of 20 and a last payment of
        // 30.
        const Decimal available = charge.monto_aplica - charge.monto_dist;
        const Decimal applied = available >= charge.monto_cargo ? charge.monto_cargo : available;
        charge.monto_dist += applied;
        const Params row{instalment.cidasociad.trimmed(), instalment.cinstuasoc.trimmed(), instalment.ctipoplani.trimmed(),
                         cutoff, charge.ccodigocar.trimmed(), instalment.corigdeduc.trimmed(), charge.monto_cargo.rounded(2),
                         (charge.monto_cargo - applied).rounded(2), applied.rounded(2), operation, operation};
        // With the switch off the row is only queued in `inserts`, and the caller has to write it.
        // With it on, the procedure is called at once with the same values, the cutoff passed as
        // text.
        if (!ctx.switches.prp_cvalidcarg) {
            inserts->push_back(row);
        } else {
            Params args = row;
            args[3] = dayMonthYear(cutoff);
            if (!callProcedure(c, s("USP_Gen_Cobros_IngreActuCargos_Filter"), args, {}, mensaje)) return false;
        }
        if (!capitalise(c, ctx, cutoff, charge.ccodigocar.trimmed(), applied, mensaje)) return false;
        if (!registerApplied(c, ctx, instalment.cinstuasoc.trimmed(), instalment.ctipoplani.trimmed(), cutoff,
                             charge.ccodigocar.trimmed(), charge.cdetacargo, charge.monto_cargo, applied, mensaje))
            return false;
    }
    return true;
}

bool writeChargeRows(Connection& c, const std::vector<ChargeRow>& rows, QString* mensaje) {
    std::vector<Params> changed;
    // Rows that no payment reached are left alone. The order of these values must agree with
    // `names` and with the indexes of `keyed` below.
    for (const ChargeRow& row : rows)
        if (row.visited)
            changed.push_back({row.cidasociad, row.cinstuasoc, row.ctipoplani, row.dfechacort, row.ccodigocar, row.cnumoperac,
                               row.ccodigener, row.balanceRead.rounded(2), row.nsaldocarg.rounded(2),
                               row.nultimpago.rounded(2)});
    if (changed.empty()) return true;
    // The rows were read by one member: naming that member lets PostgreSQL reach them by
    // its index rather than scan every member's rows.
    const QString member = changed.front().front().toString();
    // The result decides both the extra member condition in the text and the extra parameter sent
    // after the rows; the two must go together or the marks and values no longer match.
    const bool oneMember = std::all_of(changed.begin(), changed.end(),
                                       [&](const Params& p) { return p.front().toString() == member; });
    static const QStringList names{s("s_member"), s("s_employer"), s("s_type"), s("s_cutoff"), s("s_code"),
                                   s("s_op"), s("s_gen"), s("s_read"), s("s_balance"), s("s_paid")};
    // The text for n rows, built once per thread, row count and member clause.
    const auto build = [oneMember](size_t n) {
        // A row matches only while its stored balance equals the one read. If 80 was read and 30
        // applied, 50 is written; if the table holds 60 by then, the row is not matched and the
        // other change is not overwritten.
        return s("UPDATE plcargospc SET nsaldocarg = s_balance, nultimpago = s_paid FROM ") + inlinerows::inlineRowsSql(names, n, s("t")) +
               s(" WHERE plcargospc.cidasociad = s_member AND plcargospc.cinstuasoc = s_employer"
                 " AND plcargospc.ctipoplani = s_type AND plcargospc.dfechacort = s_cutoff AND plcargospc.ccodigocar = s_code"
                 " AND plcargospc.cnumoperac = s_op AND plcargospc.ccodigener = s_gen AND plcargospc.nsaldocarg = s_read") +
               (oneMember ? s(" AND plcargospc.cidasociad = ?") : QString());
    };
    const auto sql = [&build, oneMember](size_t n) {
        // Two maps, because the text for the same number of rows differs with and without the
        // member condition. Being per thread, they need no lock.
        thread_local std::unordered_map<size_t, QString> built[2];
        return inlinerows::textForRows(built[oneMember ? 1 : 0], n, build);
    };
    if (c.isSqlite() && changed.size() == 1) {
        // One charge row by its key on SQLite, which runs the join with a derived table of
        // one row at about twice the cost of the keyed UPDATE; the same values and conditions.
        static const QString one = s(
            "UPDATE plcargospc SET nsaldocarg = ?, nultimpago = ? WHERE cidasociad = ? AND cinstuasoc = ?"
            " AND ctipoplani = ? AND dfechacort = ? AND ccodigocar = ? AND cnumoperac = ? AND ccodigener = ?"
            " AND nsaldocarg = ?");
        const Params& r = changed.front();
        // `changed` starts with the key, whereas this statement sets the new balance and payment
        // first and tests the balance read last, so the values are reordered: r[8], r[9], the key
        // r[0] to r[6], then r[7].
        const Params keyed{r[8], r[9], r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]};
        if (!inlinerows::sendOverRowsAhead(c, [](size_t) { return one; }, {}, {keyed}, {}, changedMeanwhileMessage())) {
            *mensaje = c.aheadFailure();
            return false;
        }
        return true;
    }
    // The member's mark stands at the end of the text, after the VALUES rows, so its value is
    // passed as the parameters that follow them.
    if (!inlinerows::sendOverRowsAhead(c, sql, {}, changed, oneMember ? Params{member} : Params{}, changedMeanwhileMessage())) {
        *mensaje = c.aheadFailure();
        return false;
    }
    return true;
}

}  // namespace cashdesk::apply::loans::settlement
