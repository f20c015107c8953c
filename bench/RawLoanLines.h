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

// One loan payment of type "0001" captured at the desk, its consecutive already drawn.
inline void payLoan(Connection& c, const apply::ApplyDesk& desk, const QString& member, const window::TransactionLine& l,
                    const apply::ReceiptKeys& keys, qint64 consecutive, SetUp& s, apply::RateBook& rates,
                    std::vector<EntryLine>& entryLines, Batches& out) {
    const QString op = l.cdocumento.trimmed();
    const QString paymentType = l.ccodtipabo.trimmed();
    const bool cancellation = paymentType == u"0006";
    if (l.nconstrans != 0 || l.origen.trimmed() != u"CA" || !(paymentType == u"0001" || paymentType == u"0003"))
        die(QStringLiteral("the raw statements pay loan lines of type 0001 or 0003 captured at the desk only"));

    Cursor loanRead, itemsRead, chargesRead;
    check(c.exec(QStringLiteral("SELECT p.nsaldocred, p.npagosefec, p.nnumcuotas, p.dfeculabon, p.dfepagreal, p.dfeproxabo,"
                                " p.ntasainter, p.ccodgestor, p.nfrecupago, p.dfechaform, p.ninteacumu, p.nintacudev,"
                                " p.ninterevol, p.ctipodocum, l.nintermora, l.cusacortei, l.ccuotaprog, l.ccuotacrec,"
                                " l.ccodmoneda, l.ccuentinte, l.cinterxcob, l.ccuentmora, l.ccuentacxc, l.ccuentadxc,"
                                " l.ccuentapol FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                " WHERE p.cnumoperac = ? AND p.cidasociad = ?"),
                 {op, member}, &loanRead)
              && !loanRead.isEmpty(),
          c, "loan");
    check(c.exec(QStringLiteral("SELECT %1 FROM plenvitran WHERE cidasociad = ? AND cnumoperac = ? ORDER BY dfechacort")
                     .arg(instalmentColumns().join(u", ")),
                 {member, op}, &itemsRead),
          c, "instalments");
    check(c.exec(QStringLiteral("SELECT %1 FROM plcargospc WHERE cidasociad = ? AND (cnumoperac = ? OR ccodigener = ?)"
                                " ORDER BY dfechacort, ccodigocar")
                     .arg(chargeColumns().join(u", ")),
                 {member, op, op}, &chargesRead),
          c, "charge rows");
    const Row loan(loanRead, 0);

    std::vector<Instalment> items;
    QDate oldestPending;
    for (int k = 0; k < itemsRead.rowCount(); ++k) {
        const Row r(itemsRead, k);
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
        if (i.status == u"P" && !oldestPending.isValid()) oldestPending = i.cutoff;
        items.push_back(i);
    }
    std::vector<ChargeRow> chargeRows;
    for (int k = 0; k < chargesRead.rowCount(); ++k) {
        const Row r(chargesRead, k);
        chargeRows.push_back({k, r.text("cinstuasoc"), r.text("ctipoplani"), r.text("ccodigocar"), r.text("cnumoperac"),
                              r.text("ccodigener"), r.value("dfechacort").toDate(), r.value("dfechacort"),
                              r.amount("nsaldocarg"), r.amount("nultimpago")});
    }

    // The loan transaction, from the line and the loan before the payment.
    const Decimal balanceBefore = loan.amount("nsaldocred");
    const bool nothingLeft = cancellation && !s.countsInTransit;
    const qint64 daysLate = oldestPending.isValid() ? oldestPending.daysTo(s.serverDay) - s.graceDays : 0;
    const auto asRead = [](const Value& v) { return v.isNull() ? Value() : Value(v.toDateTime()); };
    Params transaction = {op, l.ccodconcep.trimmed(), l.nmontotran.rounded(2), l.amortizaci.rounded(2),
                          l.intereses.rounded(2), l.moratorios.rounded(2), loan.value("npagosefec").toInt(),
                          l.cargos.rounded(2), l.poliza.rounded(2), l.cproductos.trimmed(), paymentType,
                          nothingLeft ? Decimal(0) : (balanceBefore - l.amortizaci).rounded(2), l.intcorrmor.rounded(2),
                          l.cobservaci, l.nnumcuotas, asRead(loan.value("dfeproxabo")), asRead(loan.value("dfeculabon")),
                          asRead(loan.value("dfepagreal")), loan.amount("ntasainter"), keys.fecha_hora, keys.numerorecibo,
                          QStringLiteral("01"), QStringLiteral("N"), consecutive, member, desk.user, keys.asiento,
                          keys.tipo_asiento, loan.text("ccodgestor"), daysLate};

    // The settlement: the four pools over the pending instalments (and those in transit
    // where the employer does not count them), oldest cut-off first.
    Decimal charges = l.cargos, arrears = l.moratorios, interest = l.intcorrmor + l.intereses, amortisation = l.amortizaci;
    const bool onlyPending = s.countsInTransit || cancellation;
    const Decimal lateRate = loan.amount("nintermora");
    // The charges paid by code, in the order the instalments' rows first name them.
    QHash<QString, Decimal> chargesPaid;
    std::vector<QString> chargeOrder;
    for (Instalment& i : items) {
        if (i.status != u"P" && (onlyPending || i.status != u"T")) continue;
        // The arrears to the working date against those stored.
        const qint64 late = i.cutoff.isValid() ? i.cutoff.daysTo(desk.today) : 0;
        const Decimal stored = i.nmtomorato;
        const Decimal due = late > s.graceDays
                                ? stored + ::loans::periodInterest(i.nmtoamorti, lateRate, Decimal(late - s.graceDays), s.yearDays)
                                : stored;
        const Decimal k = take(charges, i.nmtocargos);
        Decimal paid = k;
        Decimal left = k.rounded(2);
        for (ChargeRow& row : chargeRows) {
            if (left.isZero()) break;
            if (row.employer != i.employer || row.payrollType != i.payrollType || row.cutoff != i.cutoff
                || row.balance <= Decimal(0))
                continue;
            const Decimal portion = left >= row.balance ? row.balance : left;
            left -= portion;
            row.balance -= portion;
            row.lastPaid = portion;
            row.visited = true;
            if (!chargesPaid.contains(row.code)) chargeOrder.push_back(row.code);
            chargesPaid[row.code] += portion;
        }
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

    // The backups of the cut-offs handled, then the instalments and charge rows.
    QSet<QDate> handledCutoffs;
    for (const Instalment& i : items) {
        if (!i.handled) continue;
        handledCutoffs.insert(i.cutoff);
        Params backup{keys.numerorecibo};
        for (const Value& v : Row(itemsRead, i.row).all()) backup.push_back(v);
        out.instalmentBackups.push_back(std::move(backup));
    }
    for (const ChargeRow& row : chargeRows) {
        if (!handledCutoffs.contains(row.cutoff)) continue;
        Params backup{keys.numerorecibo};
        for (const Value& v : Row(chargesRead, row.row).all()) backup.push_back(v);
        out.chargeBackups.push_back(std::move(backup));
    }
    const QDateTime appliedAt(desk.today, keys.fecha_hora.time());
    for (const Instalment& i : items) {
        if (!i.handled) continue;
        check(c.exec(QStringLiteral("UPDATE plenvitran SET npagosacum = ?, ncuotapaga = ?, ncuotareal = ?, nsaldoactu = ?,"
                                    " cnumrecibo = ?, ccodtipabo = ?, cstatuspla = ?, dfechaapli = COALESCE(?, dfechaapli),"
                                    " nmtocargos = ?, nmtomorato = ?, nmtointere = ?, nmtoamorti = ?, nintdeveng = ?"
                                    " WHERE cidasociad = ? AND cinstuasoc = ? AND ctipoplani = ? AND dfechacort = ?"
                                    " AND cnumoperac = ?"),
                     {i.npagosacum.rounded(2), i.ncuotapaga.rounded(2), i.ncuotareal.rounded(2), i.nsaldoactu.rounded(2),
                      keys.numerorecibo, paymentType,
                      i.applied ? Value(QStringLiteral("A")) : Row(itemsRead, i.row).value("cstatuspla"),
                      i.applied ? Value(appliedAt) : Value(), i.nmtocargos.rounded(2), i.nmtomorato.rounded(2),
                      i.nmtointere.rounded(2), i.nmtoamorti.rounded(2), i.nintdeveng.rounded(2), member, i.employer,
                      i.payrollType, i.cutoffRead, op}),
              c, "instalment");
    }
    for (const ChargeRow& row : chargeRows) {
        if (!row.visited) continue;
        check(c.exec(QStringLiteral("UPDATE plcargospc SET nsaldocarg = ?, nultimpago = ? WHERE cidasociad = ?"
                                    " AND cinstuasoc = ? AND ctipoplani = ? AND dfechacort = ? AND ccodigocar = ?"
                                    " AND cnumoperac = ? AND ccodigener = ?"),
                     {row.balance.rounded(2), row.lastPaid.rounded(2), member, row.employer, row.payrollType, row.cutoffRead,
                      row.code, row.operation, row.generator}),
              c, "charge row");
    }

    // The loan: the update chooseLoanUpdate picks, the amounts in transit and the dates.
    loanupdate::UpdateLine choice = loanupdate::updateLineOf(l, member).choice;
    choice.ccuotaprog = loan.text("ccuotaprog");
    choice.ccuotacrec = loan.text("ccuotacrec");
    loanupdate::UpdateSettings settings;
    settings.considera_planitran = s.countsInTransit;
    const loanupdate::LoanUpdatePlan plan = loanupdate::chooseLoanUpdate(desk.installation, choice, settings);
    if (plan.datesOnly || plan.term == loanupdate::TermChange::Computed || plan.descendingProcedure || plan.bitacDevDesc
        || plan.instalmentChangeRecords || plan.modificationLog || plan.paidUpToNow)
        die(QStringLiteral("the raw statements do not write this loan update"));
    const Decimal balance = plan.balance == loanupdate::BalanceChange::Zero ? Decimal(0)
                                                                            : (balanceBefore - plan.balanceLess.rounded(2)).rounded(2);
    qint64 payments = loan.value("npagosefec").toInt();
    switch (plan.payments) {
        case loanupdate::PaymentsChange::None: break;
        case loanupdate::PaymentsChange::Plus: payments += plan.paymentsPlus; break;
        case loanupdate::PaymentsChange::UpToTerm: payments = std::max(payments, qint64(loan.value("nnumcuotas").toInt())); break;
        case loanupdate::PaymentsChange::Reset: payments = 0; break;
    }
    Decimal inTransitPrincipal, inTransitInterest, pendingPrincipal, pendingInterest;
    bool stillPending = false;
    QDate paidUpTo;
    for (const Instalment& i : items) {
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
    Params values{balance,
                  payments,
                  keys.fecha_hora,
                  (loan.amount("ninteacumu") + (l.intcorrmor + l.intereses).rounded(2)).rounded(2),
                  (loan.amount("ninterevol") - l.ninterevol.rounded(2)).rounded(2),
                  inTransitPrincipal,
                  inTransitInterest,
                  pendingPrincipal,
                  pendingPrincipal,
                  pendingInterest,
                  pendingInterest};
    if (plan.accrued) {
        set += QStringLiteral(", nintacudev = ?");
        values.push_back((loan.amount("nintacudev") - l.intcorrmor.rounded(2)).rounded(2));
    }
    if (plan.instalment) {
        set += QStringLiteral(", ncuotapres = ?");
        values.push_back(l.ncuotapres.rounded(2));
    }
    if (plan.term == loanupdate::TermChange::FromCapture) {
        set += QStringLiteral(", nnumcuotas = ?");
        values.push_back(l.nplazopres);
    }
    if (paidUpTo.isValid()) {
        // The real payment date is the newest applied cut-off; the next one follows it.
        const int frequency = int(loan.value("nfrecupago").toInt());
        const QDate next = loan.text("cusacortei") == u"N"
                               ? get_nextcorte2(s.calendar, frequency, loan.value("dfechaform").toDate(), paidUpTo)
                               : getnextcorte(s.calendar, paidUpTo, 1, frequency);
        const QDateTime real(paidUpTo, QTime(0, 0)), nextAt(next, QTime(0, 0));
        const bool keepsRealDate = desk.switches.prp_existebitaasoc.trimmed() != u"N";
        if (!keepsRealDate) {
            set += QStringLiteral(", dfepagreal = ?");
            values.push_back(real);
        }
        set += QStringLiteral(", dfeproxabo = ?");
        values.push_back(nextAt);
        // With nothing pending, the loan transaction just written carries the dates too.
        if (!stillPending) {
            if (!keepsRealDate) transaction[size_t(kTransactionColumns.indexOf(QStringLiteral("dfepagreal")))] = real;
            transaction[size_t(kTransactionColumns.indexOf(QStringLiteral("dfeproxabo")))] = nextAt;
        }
    }
    values.push_back(member);
    values.push_back(op);
    check(c.exec(QStringLiteral("UPDATE crprestamo SET %1 WHERE cidasociad = ? AND cnumoperac = ?").arg(set), values), c, "loan update");
    out.transactions.push_back(std::move(transaction));

    // The journal lines: interest, interest receivable, principal, arrears and policy on the
    // credit line's accounts, then the charges paid.
    QString error;
    const auto rate = [&](const QString& currency, const QString& account) {
        const std::optional<Decimal> r = rates.rateOrMessage(currency, account, s.accounts, &error);
        if (!r) die(QStringLiteral("raw rate: ") + error);
        return r->rounded(2);
    };
    const QString currency = desk.currency.trimmed();
    const QString receipt = keys.numerorecibo;
    const auto add = [&](const char* accountColumn, const Decimal& amount, const QString& detail) {
        if (amount.rounded(2).isZero()) return;
        const QString account = loan.text(accountColumn);
        entryLines.push_back(creditLine(account, amount, rate(currency, account), detail, receipt, member));
    };
    add("ccuentinte", l.intereses + l.intcorrmor, QStringLiteral("Intereses Corrientes Crédito ") + op);
    add("cinterxcob", l.nintnocobr, QStringLiteral("Intereses x cobrar Crédito ") + op);
    const QDate paidDate = l.dfepagreal ? *l.dfepagreal : keys.fecha_hora.date();
    add(loan.text("ctipodocum") == u"C" ? "ccuentacxc" : "ccuentadxc", l.amortizaci,
        QStringLiteral("Amortiz op(%1) pp: %2").arg(op, paidDate.toString(QStringLiteral("dd/MM/yyyy"))));
    add("ccuentmora", l.moratorios, QStringLiteral("Intereses Moratorios Crédito ") + op);
    add("ccuentapol", l.poliza, QStringLiteral("Póliza Crédito ") + op);
    const QString loanCurrency = loan.text("ccodmoneda").isEmpty() ? currency : loan.text("ccodmoneda");
    for (const QString& code : chargeOrder) {
        const Decimal amount = chargesPaid[code];
        if (amount <= Decimal(0)) continue;
        const SetUp::Charge charge = s.charges.value(code);
        EntryLine e = creditLine(charge.account, Decimal(0), rate(loanCurrency, charge.account), charge.detail, receipt, member);
        e.nmontomovi = (amount * e.ntipocambi).rounded(2);
        entryLines.push_back(e);
    }
}

}  // namespace rawloans
