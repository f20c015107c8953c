#pragma once
// The raw contender's loan payments: what the apply writes for a receipt's loan line
// captured at the desk (the loan transaction, the backups of the instalments and charge
// rows it settles, the instalments, the charge rows, the loan and the entry's lines),
// written with hand-written statements inside the receipt's transaction. One read per
// table per loan (the loan with its credit line, its instalments, its charge rows) and
// the values worked in memory by the apply's rules for an installation without client
// variants: the pools settle the instalments oldest cut-off first, the loan's update is
// the one chooseLoanUpdate picks, the dates are upd_fec_prest's, the journal lines are
// the loan's own and its charges'. No checks, claims or messages: a failure stops the
// benchmark.
#include "BenchDb.h"

#include "formas/accounting/entries/JournalEntry.h"
#include "formas/cashdesk/amounts/DeskCutoffs.h"
#include "formas/cashdesk/apply/ReceiptNumbers.h"
#include "formas/cashdesk/apply/ReceiptRecords.h"
#include "formas/cashdesk/apply/loanupdate/LoanUpdate.h"
#include "schema/payroll/PayrollRecords.h"
#include "services/loans/LoanMath.h"

#include <QHash>
#include <QSet>

namespace rawloans {

using namespace cashdesk;
using benchdb::check;
using benchdb::die;
namespace loanupdate = cashdesk::apply::loanupdate;

// What the loan lines read once, before the first receipt: the employer's and the payroll
// type's settings, the grace days, the charge catalogue and the accounts of the loans'
// journal lines, and the server's day (the days in arrears count to it, as the apply's).
struct SetUp {
    bool read = false;
    bool countsInTransit = false;   // asinttrab.cconsitran
    int graceDays = 0;              // plparametr.ndias_mora
    int yearDays = 360;             // astipoplan.ndiasxano
    PayrollCalendar calendar;       // astipoplan.ccalcperio
    QDate serverDay;
    struct Charge {
        QString detail, account;
    };
    QHash<QString, Charge> charges;   // crcodcargo
    apply::AccountBook accounts;

    void load(Connection& c, const QString& employer, const QString& payrollType) {
        if (read) return;
        read = true;
        countsInTransit = c.scalar(QStringLiteral("SELECT cconsitran FROM asinttrab WHERE cinstasoc = ?"), {employer})
                              .toString()
                              .trimmed() == u"S";
        graceDays = int(c.scalar(QStringLiteral("SELECT MIN(ndias_mora) FROM plparametr")).toInt());
        Cursor type;
        check(c.exec(QStringLiteral("SELECT ndiasxano, ccalcperio FROM astipoplan WHERE ctipoplani = ?"), {payrollType}, &type)
                  && !type.isEmpty(),
              c, "payroll type");
        const qint64 days = type.value(0, 0).toInt();
        yearDays = days > 0 ? int(days) : 360;
        calendar.ccalcperio = type.value(0, 1).toString();
        serverDay = c.serverNow().date();
        Cursor r;
        check(c.exec(QStringLiteral("SELECT ccodigocar, cdetacargo, ccuentacon FROM crcodcargo"), {}, &r), c, "charges");
        QSet<QString> codes;
        for (int k = 0; k < r.rowCount(); ++k) {
            charges.insert(r.value(k, 0).toString().trimmed(),
                           {r.value(k, 1).toString().trimmed(), r.value(k, 2).toString().trimmed()});
            codes.insert(r.value(k, 2).toString().trimmed());
        }
        check(c.exec(QStringLiteral("SELECT ccuentinte, cinterxcob, ccuentmora, ccuentacxc, ccuentadxc, ccuentapol FROM crcodlinea"),
                     {}, &r),
              c, "credit lines");
        for (int k = 0; k < r.rowCount(); ++k)
            for (int col = 0; col < r.columnCount(); ++col) codes.insert(r.value(k, col).toString().trimmed());
        QString error;
        if (!accounts.load(c, codes, &error)) die(QStringLiteral("raw accounts: ") + error);
    }
};

// The rows of a receipt's loan lines written in one batch per table at its end.
struct Batches {
    std::vector<Params> transactions, instalmentBackups, chargeBackups;
};

inline QStringList namesOf(const std::vector<schema::ColumnDef>& columns) {
    QStringList out;
    for (const schema::ColumnDef& col : columns) out << col.name;
    return out;
}
// The backups' columns after the receipt key: the instalment's and the charge row's own.
inline QStringList instalmentColumns() { return namesOf(schema::payroll::itemBackupColumns()).mid(1); }
inline QStringList chargeColumns() { return namesOf(schema::payroll::itemChargeBackupColumns()).mid(1); }

// The loan transaction's columns (crregitran), as the apply writes one captured at the desk.
inline const QStringList kTransactionColumns = {
    "cnumoperac", "ccodconcep", "nmontotran", "namorprinc", "ninterescor", "ninteresmo", "nnumecuota",
    "nmontotros", "nmonpoliza", "ccodigolin", "ccodtipabo", "nsaldoactu", "nintcormor", "cobserva01",
    "ncuotcance", "dfeproxabo", "dfecultabo", "dfepagreal", "ntasainter", "dfetransac", "cnumrecibo",
    "corigmovim", "cmovianula", "nnumconsec", "cidasociad", "ccodigousu", "cnumasient", "ctipasient",
    "ccodgestor", "ndiasatras"};

// A row read, by column name.
class Row {
public:
    Row(const Cursor& r, int k) : m_r(r), m_k(k) {}
    Value value(const char* col) const { return m_r.value(m_k, QString::fromLatin1(col)); }
    Decimal amount(const char* col) const { return value(col).toDecimal(); }
    QString text(const char* col) const { return value(col).toString().trimmed(); }
    Params all() const {
        Params out;
        for (int col = 0; col < m_r.columnCount(); ++col) out.push_back(m_r.value(m_k, col));
        return out;
    }
private:
    const Cursor& m_r;
    int m_k;
};

// An instalment as the payment leaves it.
struct Instalment {
    int row = 0;
    QString employer, payrollType, status;
    QDate cutoff;
    Value cutoffRead;
    Decimal ncuotareal, ncuotapaga, npagosacum, nsaldoactu, nmtocargos, nmtomorato, nmtointere, nmtoamorti, nintdeveng;
    bool handled = false, applied = false;
};

// A charge row of an instalment as the payment leaves it.
struct ChargeRow {
    int row = 0;
    QString employer, payrollType, code, operation, generator;
    QDate cutoff;
    Value cutoffRead;
    Decimal balance, lastPaid;
    bool visited = false;
};

// What the pool covers of a part: the part when the pool covers it, else the whole pool.
inline Decimal take(Decimal& pool, Decimal& part) {
    const Decimal taken = pool >= part ? part : pool;
    pool -= taken;
    part -= taken;
    return taken;
}

inline EntryLine creditLine(const QString& account, const Decimal& amount, const Decimal& rate, const QString& detail,
                            const QString& receipt, const QString& member) {
    EntryLine e;
    e.ccuentacon = account;
    e.ctipomovim = QStringLiteral("CR");
    e.nmontomovi = (amount.rounded(2) * rate).rounded(2);
    e.cdocurefer = receipt;
    e.cdetalleli = detail;
    e.ntipocambi = rate;
    e.cidasociad = member;
    return e;
}

// A loan as the payment finds it: one read of the loan with its credit line, of its
// instalments and of its charge rows.
struct LoanRead {
    QString member, operation;
    Cursor loanRow, itemRows, chargeRows;
    std::vector<Instalment> items;
    std::vector<ChargeRow> charges;
    QDate oldestPending;
    Row loan() const { return Row(loanRow, 0); }
};

inline void readLoan(Connection& c, const QString& member, const QString& op, LoanRead* out) {
    out->member = member;
    out->operation = op;
    check(c.exec(QStringLiteral("SELECT p.nsaldocred, p.npagosefec, p.nnumcuotas, p.dfeculabon, p.dfepagreal, p.dfeproxabo,"
                                " p.ntasainter, p.ccodgestor, p.nfrecupago, p.dfechaform, p.ninteacumu, p.nintacudev,"
                                " p.ninterevol, p.ctipodocum, l.nintermora, l.cusacortei, l.ccuotaprog, l.ccuotacrec,"
                                " l.ccodmoneda, l.ccuentinte, l.cinterxcob, l.ccuentmora, l.ccuentacxc, l.ccuentadxc,"
                                " l.ccuentapol FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                " WHERE p.cnumoperac = ? AND p.cidasociad = ?"),
                 {op, member}, &out->loanRow)
              && !out->loanRow.isEmpty(),
          c, "loan");
    check(c.exec(QStringLiteral("SELECT %1 FROM plenvitran WHERE cidasociad = ? AND cnumoperac = ? ORDER BY dfechacort")
                     .arg(instalmentColumns().join(u", ")),
                 {member, op}, &out->itemRows),
          c, "instalments");
    // By the loan's own index: the generated charge rows name the loan as their generator too.
    check(c.exec(QStringLiteral("SELECT %1 FROM plcargospc WHERE cnumoperac = ? AND cidasociad = ?"
                                " ORDER BY dfechacort, ccodigocar")
                     .arg(chargeColumns().join(u", ")),
                 {op, member}, &out->chargeRows),
          c, "charge rows");
    for (int k = 0; k < out->itemRows.rowCount(); ++k) {
        const Row r(out->itemRows, k);
        Instalment i;
        i.row = k;
        i.employer = r.text("cinstuasoc");
        i.payrollType = r.text("ctipoplani");
        i.status = r.text("cstatuspla").toUpper();
        i.cutoffRead = r.value("dfechacort");
        i.cutoff = i.cutoffRead.toDate();
        i.ncuotareal = r.amount("ncuotareal");
        i.ncuotapaga = r.amount("ncuotapaga");
        i.npagosacum = r.amount("npagosacum");
        i.nsaldoactu = r.amount("nsaldoactu");
        i.nmtocargos = r.amount("nmtocargos");
        i.nmtomorato = r.amount("nmtomorato");
        i.nmtointere = r.amount("nmtointere");
        i.nmtoamorti = r.amount("nmtoamorti");
        i.nintdeveng = r.amount("nintdeveng");
        if (i.status == u"P" && !out->oldestPending.isValid()) out->oldestPending = i.cutoff;
        out->items.push_back(i);
    }
    for (int k = 0; k < out->chargeRows.rowCount(); ++k) {
        const Row r(out->chargeRows, k);
        out->charges.push_back({k, r.text("cinstuasoc"), r.text("ctipoplani"), r.text("ccodigocar"), r.text("cnumoperac"),
                                r.text("ccodigener"), r.value("dfechacort").toDate(), r.value("dfechacort"),
                                r.amount("nsaldocarg"), r.amount("nultimpago")});
    }
}

// The charges a payment paid by code, in the order the instalments' rows first name them.
struct ChargesPaid {
    QHash<QString, Decimal> amount;
    std::vector<QString> order;
};

// The settlement in memory: the line's four pools (charges, arrears, interest,
// amortisation) over the pending instalments, and those in transit where the employer
// does not count them, oldest cut-off first, until the pools are spent.
inline ChargesPaid settle(LoanRead& loan, const window::TransactionLine& l, const SetUp& s, const QDate& today) {
    Decimal charges = l.cargos, arrears = l.moratorios, interest = l.intcorrmor + l.intereses, amortisation = l.amortizaci;
    const Decimal lateRate = loan.loan().amount("nintermora");
    ChargesPaid out;
    for (Instalment& i : loan.items) {
        if (i.status != u"P" && (s.countsInTransit || i.status != u"T")) continue;
        // The arrears to the working date against those stored.
        const qint64 late = i.cutoff.isValid() ? i.cutoff.daysTo(today) : 0;
        const Decimal stored = i.nmtomorato;
        const Decimal due = late > s.graceDays ? stored + ::loans::periodInterest(i.nmtoamorti, lateRate,
                                                                                  Decimal(late - s.graceDays), s.yearDays)
                                               : stored;
        // The charges over the instalment's pending rows, in cut-off and code order.
        const Decimal k = take(charges, i.nmtocargos);
        Decimal paid = k;
        Decimal left = k.rounded(2);
        for (ChargeRow& row : loan.charges) {
            if (left.isZero()) break;
            if (row.employer != i.employer || row.payrollType != i.payrollType || row.cutoff != i.cutoff
                || row.balance <= Decimal(0))
                continue;
            const Decimal portion = left >= row.balance ? row.balance : left;
            left -= portion;
            row.balance -= portion;
            row.lastPaid = portion;
            row.visited = true;
            if (!out.amount.contains(row.code)) out.order.push_back(row.code);
            out.amount[row.code] += portion;
        }
        // What the pool paid above the stored arrears grows the instalment.
        Decimal difference;
        if (arrears >= due) {
            paid += due;
            arrears -= due;
            difference = due - stored;
            i.nmtomorato = Decimal(0);
        } else {
            paid += arrears;
            difference = arrears > stored ? arrears - stored : Decimal(0);
            i.nmtomorato = arrears > stored ? Decimal(0) : stored - arrears;
            arrears = Decimal(0);
        }
        paid += take(interest, i.nmtointere);
        if (amortisation >= i.nmtoamorti) {
            paid += i.nmtoamorti;
            amortisation -= i.nmtoamorti;
            i.nmtoamorti = Decimal(0);
            i.applied = i.nsaldoactu <= paid;
        } else {
            paid += amortisation;
            i.nmtoamorti -= amortisation;
            amortisation = Decimal(0);
        }
        const Decimal p = paid.rounded(2);
        i.npagosacum += i.ncuotapaga;
        i.ncuotapaga = p;
        i.ncuotareal += difference;
        i.nsaldoactu = i.nsaldoactu - p + difference;
        i.handled = true;
        if (i.applied) i.status = QStringLiteral("A");
        if (charges.isZero() && arrears.isZero() && interest.isZero() && amortisation.isZero()) break;
    }
    return out;
}

// The backups of the cut-offs handled (into `out`, under the receipt), then the
// instalments and the charge rows the payment changed, one UPDATE each. An instalment is
// named by member, loan and cut-off, so the member's loan index finds it (the employer's
// cut-off index would visit every member's).
inline void writeSettlement(Connection& c, const LoanRead& loan, const apply::ReceiptKeys& keys, const QString& paymentType,
                            const QDate& today, Batches& out) {
    QSet<QDate> handledCutoffs;
    const auto backup = [&](const Cursor& rows, int k) {
        Params values{keys.numerorecibo};
        for (const Value& v : Row(rows, k).all()) values.push_back(v);
        return values;
    };
    for (const Instalment& i : loan.items) {
        if (!i.handled) continue;
        handledCutoffs.insert(i.cutoff);
        out.instalmentBackups.push_back(backup(loan.itemRows, i.row));
    }
    for (const ChargeRow& row : loan.charges)
        if (handledCutoffs.contains(row.cutoff)) out.chargeBackups.push_back(backup(loan.chargeRows, row.row));

    const QDateTime appliedAt(today, keys.fecha_hora.time());
    for (const Instalment& i : loan.items) {
        if (!i.handled) continue;
        check(c.exec(QStringLiteral("UPDATE plenvitran SET npagosacum = ?, ncuotapaga = ?, ncuotareal = ?, nsaldoactu = ?,"
                                    " cnumrecibo = ?, ccodtipabo = ?, cstatuspla = ?, dfechaapli = COALESCE(?, dfechaapli),"
                                    " nmtocargos = ?, nmtomorato = ?, nmtointere = ?, nmtoamorti = ?, nintdeveng = ?"
                                    " WHERE cidasociad = ? AND cnumoperac = ? AND dfechacort = ?"),
                     {i.npagosacum.rounded(2), i.ncuotapaga.rounded(2), i.ncuotareal.rounded(2), i.nsaldoactu.rounded(2),
                      keys.numerorecibo, paymentType,
                      i.applied ? Value(QStringLiteral("A")) : Row(loan.itemRows, i.row).value("cstatuspla"),
                      i.applied ? Value(appliedAt) : Value(), i.nmtocargos.rounded(2), i.nmtomorato.rounded(2),
                      i.nmtointere.rounded(2), i.nmtoamorti.rounded(2), i.nintdeveng.rounded(2), loan.member,
                      loan.operation, i.cutoffRead}),
              c, "instalment");
    }
    for (const ChargeRow& row : loan.charges) {
        if (!row.visited) continue;
        check(c.exec(QStringLiteral("UPDATE plcargospc SET nsaldocarg = ?, nultimpago = ? WHERE cidasociad = ?"
                                    " AND cinstuasoc = ? AND ctipoplani = ? AND dfechacort = ? AND ccodigocar = ?"
                                    " AND cnumoperac = ? AND ccodigener = ?"),
                     {row.balance.rounded(2), row.lastPaid.rounded(2), loan.member, row.employer, row.payrollType,
                      row.cutoffRead, row.code, row.operation, row.generator}),
              c, "charge row");
    }
}

// The loan transaction, from the line and the loan before the payment; the days in
// arrears count from the oldest pending cut-off to the server's day.
inline Params loanTransaction(const apply::ApplyDesk& desk, const LoanRead& loan, const window::TransactionLine& l,
                              const apply::ReceiptKeys& keys, qint64 consecutive, const SetUp& s) {
    const Row r = loan.loan();
    const qint64 daysLate = loan.oldestPending.isValid() ? loan.oldestPending.daysTo(s.serverDay) - s.graceDays : 0;
    const auto asRead = [](const Value& v) { return v.isNull() ? Value() : Value(v.toDateTime()); };
    return {loan.operation, l.ccodconcep.trimmed(), l.nmontotran.rounded(2), l.amortizaci.rounded(2),
            l.intereses.rounded(2), l.moratorios.rounded(2), r.value("npagosefec").toInt(), l.cargos.rounded(2),
            l.poliza.rounded(2), l.cproductos.trimmed(), l.ccodtipabo.trimmed(),
            (r.amount("nsaldocred") - l.amortizaci).rounded(2), l.intcorrmor.rounded(2), l.cobservaci, l.nnumcuotas,
            asRead(r.value("dfeproxabo")), asRead(r.value("dfeculabon")), asRead(r.value("dfepagreal")),
            r.amount("ntasainter"), keys.fecha_hora, keys.numerorecibo, QStringLiteral("01"), QStringLiteral("N"),
            consecutive, loan.member, desk.user, keys.asiento, keys.tipo_asiento, r.text("ccodgestor"), daysLate};
}

// The loan after the settlement, in one UPDATE: the change chooseLoanUpdate picks, the
// amounts pending and in transit, and the payroll dates (the newest applied cut-off and
// the next one after it), which the loan transaction carries too once nothing is pending.
inline void updateLoan(Connection& c, const apply::ApplyDesk& desk, const LoanRead& loan, const window::TransactionLine& l,
                       const apply::ReceiptKeys& keys, const SetUp& s, Params& transaction) {
    const Row r = loan.loan();
    loanupdate::UpdateLine choice = loanupdate::updateLineOf(l, loan.member).choice;
    choice.ccuotaprog = r.text("ccuotaprog");
    choice.ccuotacrec = r.text("ccuotacrec");
    loanupdate::UpdateSettings settings;
    settings.considera_planitran = s.countsInTransit;
    const loanupdate::LoanUpdatePlan plan = loanupdate::chooseLoanUpdate(desk.installation, choice, settings);
    if (plan.datesOnly || plan.term == loanupdate::TermChange::Computed || plan.descendingProcedure || plan.bitacDevDesc
        || plan.instalmentChangeRecords || plan.modificationLog || plan.paidUpToNow)
        die(QStringLiteral("the raw statements do not write this loan update"));
    qint64 payments = r.value("npagosefec").toInt();
    switch (plan.payments) {
        case loanupdate::PaymentsChange::None: break;
        case loanupdate::PaymentsChange::Plus: payments += plan.paymentsPlus; break;
        case loanupdate::PaymentsChange::UpToTerm: payments = std::max(payments, qint64(r.value("nnumcuotas").toInt())); break;
        case loanupdate::PaymentsChange::Reset: payments = 0; break;
    }
    Decimal inTransitPrincipal, inTransitInterest, pendingPrincipal, pendingInterest;
    bool stillPending = false;
    QDate paidUpTo;
    for (const Instalment& i : loan.items) {
        if (i.status == u"P" || i.status == u"T") {
            inTransitPrincipal += i.nmtoamorti.rounded(2);
            inTransitInterest += i.nmtointere.rounded(2);
        }
        if (i.status == u"P") {
            pendingPrincipal += i.nmtoamorti.rounded(2);
            pendingInterest += i.nmtointere.rounded(2);
            stillPending = true;
        }
        if ((i.status == u"A" || i.status == u"U") && (!paidUpTo.isValid() || i.cutoff > paidUpTo)) paidUpTo = i.cutoff;
    }
    QString set = QStringLiteral("nsaldocred = ?, npagosefec = ?, dfeculabon = ?, ninteacumu = ?, ninterevol = ?,"
                                 " namortitra = ?, ninteretra = ?, namortimor = ?, namortiact = ?, ninteremor = ?,"
                                 " nintereact = ?");
    Params values{plan.balance == loanupdate::BalanceChange::Zero ? Decimal(0)
                                                                  : (r.amount("nsaldocred") - plan.balanceLess.rounded(2)).rounded(2),
                  payments,
                  keys.fecha_hora,
                  (r.amount("ninteacumu") + (l.intcorrmor + l.intereses).rounded(2)).rounded(2),
                  (r.amount("ninterevol") - l.ninterevol.rounded(2)).rounded(2),
                  inTransitPrincipal,
                  inTransitInterest,
                  pendingPrincipal,
                  pendingPrincipal,
                  pendingInterest,
                  pendingInterest};
    const auto put = [&](const char* assignment, const Value& v) {
        set += QStringLiteral(", ") + QString::fromLatin1(assignment);
        values.push_back(v);
    };
    if (plan.accrued) put("nintacudev = ?", (r.amount("nintacudev") - l.intcorrmor.rounded(2)).rounded(2));
    if (plan.instalment) put("ncuotapres = ?", l.ncuotapres.rounded(2));
    if (plan.term == loanupdate::TermChange::FromCapture) put("nnumcuotas = ?", l.nplazopres);
    if (paidUpTo.isValid()) {
        const int frequency = int(r.value("nfrecupago").toInt());
        const QDate next = r.text("cusacortei") == u"N"
                               ? get_nextcorte2(s.calendar, frequency, r.value("dfechaform").toDate(), paidUpTo)
                               : getnextcorte(s.calendar, paidUpTo, 1, frequency);
        const QDateTime real(paidUpTo, QTime(0, 0)), nextAt(next, QTime(0, 0));
        const bool keepsRealDate = desk.switches.prp_existebitaasoc.trimmed() != u"N";
        if (!keepsRealDate) put("dfepagreal = ?", real);
        put("dfeproxabo = ?", nextAt);
        if (!stillPending) {
            if (!keepsRealDate) transaction[size_t(kTransactionColumns.indexOf(QStringLiteral("dfepagreal")))] = real;
            transaction[size_t(kTransactionColumns.indexOf(QStringLiteral("dfeproxabo")))] = nextAt;
        }
    }
    values.push_back(loan.member);
    values.push_back(loan.operation);
    check(c.exec(QStringLiteral("UPDATE crprestamo SET %1 WHERE cidasociad = ? AND cnumoperac = ?").arg(set), values), c,
          "loan update");
}

// The journal lines: interest, interest receivable, principal, arrears and policy on the
// credit line's accounts, then the charges paid on theirs.
inline void journalLines(const apply::ApplyDesk& desk, const LoanRead& loan, const window::TransactionLine& l,
                         const apply::ReceiptKeys& keys, const ChargesPaid& paid, SetUp& s, apply::RateBook& rates,
                         std::vector<EntryLine>& out) {
    const Row r = loan.loan();
    const QString op = loan.operation, receipt = keys.numerorecibo;
    QString error;
    const auto rate = [&](const QString& currency, const QString& account) {
        const std::optional<Decimal> found = rates.rateOrMessage(currency, account, s.accounts, &error);
        if (!found) die(QStringLiteral("raw rate: ") + error);
        return found->rounded(2);
    };
    const QString currency = desk.currency.trimmed();
    const auto add = [&](const char* accountColumn, const Decimal& amount, const QString& detail) {
        if (amount.rounded(2).isZero()) return;
        const QString account = r.text(accountColumn);
        out.push_back(creditLine(account, amount, rate(currency, account), detail, receipt, loan.member));
    };
    add("ccuentinte", l.intereses + l.intcorrmor, QStringLiteral("Intereses Corrientes Crédito ") + op);
    add("cinterxcob", l.nintnocobr, QStringLiteral("Intereses x cobrar Crédito ") + op);
    const QDate paidDate = l.dfepagreal ? *l.dfepagreal : keys.fecha_hora.date();
    add(r.text("ctipodocum") == u"C" ? "ccuentacxc" : "ccuentadxc", l.amortizaci,
        QStringLiteral("Amortiz op(%1) pp: %2").arg(op, paidDate.toString(QStringLiteral("dd/MM/yyyy"))));
    add("ccuentmora", l.moratorios, QStringLiteral("Intereses Moratorios Crédito ") + op);
    add("ccuentapol", l.poliza, QStringLiteral("Póliza Crédito ") + op);
    // The charges at the rate of the loan's currency, unrounded before it.
    const QString loanCurrency = r.text("ccodmoneda").isEmpty() ? currency : r.text("ccodmoneda");
    for (const QString& code : paid.order) {
        const Decimal amount = paid.amount.value(code);
        if (amount <= Decimal(0)) continue;
        const SetUp::Charge charge = s.charges.value(code);
        EntryLine e = creditLine(charge.account, Decimal(0), rate(loanCurrency, charge.account), charge.detail, receipt,
                                 loan.member);
        e.nmontomovi = (amount * e.ntipocambi).rounded(2);
        out.push_back(e);
    }
}

// One loan payment of type "0001" captured at the desk, its consecutive already drawn:
// the instalments, charge rows and loan written at once, the loan transaction and the
// backups added to `out` for the receipt's batches, the journal lines to `entryLines`.
inline void payLoan(Connection& c, const apply::ApplyDesk& desk, const QString& member, const window::TransactionLine& l,
                    const apply::ReceiptKeys& keys, qint64 consecutive, SetUp& s, apply::RateBook& rates,
                    std::vector<EntryLine>& entryLines, Batches& out) {
    if (l.nconstrans != 0 || l.origen.trimmed() != u"CA" || l.ccodtipabo.trimmed() != u"0001")
        die(QStringLiteral("the raw statements pay loan lines of type 0001 captured at the desk only"));
    LoanRead loan;
    readLoan(c, member, l.cdocumento.trimmed(), &loan);
    Params transaction = loanTransaction(desk, loan, l, keys, consecutive, s);
    const ChargesPaid paid = settle(loan, l, s, desk.today);
    writeSettlement(c, loan, keys, l.ccodtipabo.trimmed(), desk.today, out);
    updateLoan(c, desk, loan, l, keys, s, transaction);
    out.transactions.push_back(std::move(transaction));
    journalLines(desk, loan, l, keys, paid, s, rates, entryLines);
}

}  // namespace rawloans
