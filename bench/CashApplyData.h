#pragma once
// Generated cash-desk data and receipts, for the receipt benchmark, the crash probe and the
// concurrent-desk tests: desks "001", "002", ... (entry type "CAJ", cash and change
// accounts, 1 000 000.00 in cash each, one cashier each), N members of employer E1 on
// payroll type "01", each with two accumulating product instances (0005-001 and 0007-001),
// two loans of the payroll-deducted line L01 (pending and in-transit instalments, one
// charge row each) and the extraordinary concept C013 with a 13 % tax. Everything is a
// pure function of the options and the member's number, so two databases seeded alike
// hold the same rows, and receipt k of member i is the same capture wherever it is built.
#include "BenchDb.h"
#include "db/Connection.h"
#include "formas/cashdesk/apply/ApplyTypes.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"
#include "services/Dialogs.h"
#include "services/Installation.h"

#include <QMutex>
#include <QStringList>

#include <algorithm>

namespace cashapplydata {

using cashdesk::apply::ApplyDesk;
using cashdesk::apply::ReceiptHeader;
using cashdesk::window::PaymentLine;
using cashdesk::window::ReceiptCapture;
using cashdesk::window::TransactionLine;

struct Options {
    int members = 100;
    int desks = 1;
    // The desks draw their receipt numbers from the global counter (caparametr).
    bool globalCounter = false;
    // Instalments of each loan: this many pending ("P") and one in transit ("T").
    int pendingInstalments = 2;
    QDate today{2026, 3, 10};
    // Past receipts a database in service holds (the benchmark's): this many receipts of a
    // desk no longer open, each with its journal entry (of an entry type of earlier years)
    // and a loan transaction of a loan since paid off, a year before `today`. None of the
    // run's reads answers them; they give the tables the run appends to a size, so
    // PostgreSQL plans their reads by their indexes as it does in service.
    int pastReceipts = 0;
    // Each desk posts under an entry type of its own ("CA1", "CA2", ...) instead of the
    // shared "CAJ".
    bool entryTypePerDesk = false;
};

inline const QString kUser = QStringLiteral("ANA");
inline const QString kEntryType = QStringLiteral("CAJ");
inline const QString kProductA = QStringLiteral("0005");
inline const QString kProductB = QStringLiteral("0007");
inline const QString kConcept = QStringLiteral("C013");
inline const QString kDepositType = QStringLiteral("0101");
inline const QString kWithdrawalType = QStringLiteral("0102");

inline QString memberId(int i) { return QStringLiteral("M%1").arg(i, 6, 10, QChar(u'0')); }
inline QString deskCode(int d) { return QStringLiteral("%1").arg(d + 1, 3, 10, QChar(u'0')); }
inline QString cashierCode(int d) { return QStringLiteral("CAJ%1").arg(d + 1, 2, 10, QChar(u'0')); }
// The loans of member i: "OPi-1" and "OPi-2".
inline QString entryTypeOf(const Options& o, int d) {
    return o.entryTypePerDesk ? QStringLiteral("C%1").arg(d + 1, 2, 36, QChar(u'0')).toUpper() : kEntryType;
}
inline QString loanNumber(int i, int which) { return QStringLiteral("OP%1-%2").arg(i).arg(which); }

// The starting balances of member i's instances and loans.
inline Decimal startPrincipal(int i, const QString& product) {
    return Decimal(500 + (i * 37) % 4000) + (product == kProductA ? Decimal(0) : Decimal(250));
}
inline Decimal startLoanBalance(int i, int which) { return Decimal(4000 + (i * 53) % 6000 + which * 1000); }

// Every row the set-up needs, in one transaction; false with the engine's text.
inline bool seed(Connection& c, const Options& o, QString* error) {
    Transaction tx(c);
    bool ok = tx.ok();
    const auto run = [&](const char* sql, const Params& p = {}) {
        if (ok && !c.exec(QString::fromUtf8(sql), p)) {
            *error = QString::fromUtf8(sql).left(60) + QStringLiteral(": ") + c.lastError();
            ok = false;
        }
    };
    const auto rows = [&](const char* table, QStringList columns, const std::vector<Params>& values) {
        if (ok && !c.insertRows(QString::fromLatin1(table), columns, values, error)) ok = false;
    };
    const QDateTime yesterdayEvening(o.today.addDays(-1), QTime(18, 0));
    run("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES (?, 'Ana Mora')", {kUser});
    run("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('001', 'Colones') ON CONFLICT (ccodmoneda) DO NOTHING");
    run("DELETE FROM coparametr");
    run("INSERT INTO coparametr (cmonelocal) VALUES ('001')");
    run("DELETE FROM caparametr");
    run("INSERT INTO caparametr (nidparamet, nnumrecibo, ntranxreci) VALUES (1, 500, 8)");
    run("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti) VALUES (?, 'Cajas', 123)", {kEntryType});
    for (int d = 0; d < o.desks; ++d) {
        const QString desk = deskCode(d), cashier = cashierCode(d);
        if (o.entryTypePerDesk)
            run("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti) VALUES (?, 'Caja', 123)", {entryTypeOf(o, d)});
        run("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES (?, ?)", {cashier, QStringLiteral("Cajero ") + desk});
        run("INSERT INTO causuarios (ccodusuaca, cclaveusua, ctipousuar, cvedetcred) VALUES (?, 'x', 'C', 'S')", {cashier});
        run("INSERT INTO cadefcajas (ccodigocaj, cdetalleca, ccierredia, cocupacion, ccodigousu, dfeccierre, ctipasient,"
            " nnumrecibo, ctipotrans, cutilgloba) VALUES (?, ?, 'S', 'O', ?, ?, ?, 41, 'T', ?)",
            {desk, QStringLiteral("Caja ") + desk, cashier, yesterdayEvening, entryTypeOf(o, d),
             QString::fromLatin1(o.globalCounter ? "S" : "N")});
        run("INSERT INTO causrxcaja (ccodusuaca, ccodigocaj) VALUES (?, ?)", {cashier, desk});
        run("INSERT INTO camonecaja (ccodigocaj, ccodmoneda, nmontoidea, nmaxretira, dfechacrea, ccuentacon, ccuentaret)"
            " VALUES (?, '001', 0, 0, ?, '1-01', '1-02')",
            {desk, QDateTime(o.today.addDays(-30), QTime(0, 0))});
        run("INSERT INTO casaldocaj (ccodigocaj, ccodmoneda, nsaldoinic, nsaldoefec, nsaldodocu, ccodigousu, dfechainic)"
            " VALUES (?, '001', 1000000, 1000000, 0, ?, ?)",
            {desk, kUser, QDateTime(o.today, QTime(0, 0))});
    }
    std::vector<Params> accounts;
    for (const char* a : {"1-01", "1-02", "1-50", "1-60", "2-01", "2-10", "2-11", "2-50", "4-01", "4-09", "4-40", "4-50", "4-51",
                          "5-01", "5-10", "5-11"}) {
        const QString code = QString::fromLatin1(a);
        const QString range = code.startsWith(u'1') ? QStringLiteral("A") : code.startsWith(u'4') ? QStringLiteral("I")
                              : code.startsWith(u'5') ? QStringLiteral("G") : QStringLiteral("P");
        accounts.push_back({code, range, QStringLiteral("Cuenta ") + code});
    }
    rows("cocatalogo", {"ccuentacon", "crangocont", "cdescripci"}, accounts);
    run("INSERT INTO coparamdif (ccodmoneda, ccuengasto, ccueningre) VALUES ('001', '5-01', '4-09')");
    run("INSERT INTO caconcextr (ccodconcep, cdetaconce, cnormaglob, nconsecnom, ccuentacon, cusaimpues, nimpuestos,"
        " ccuentaimp) VALUES (?, 'Servicio gravado', 'S', 1, '4-01', 'S', 13, '2-01')",
        {kConcept});
    // Products and their movement types.
    run("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ndiasxano, ccalcperio) VALUES ('01', 'Mensual', 30, 360, 'N')");
    run("INSERT INTO asinttrab (cinstasoc, cnombinsti, cconsitran) VALUES ('E1', 'Ministerio', 'N')");
    run("INSERT INTO detipmovim (ccodmovimi, cnombretip, cdescripci, coperadora, cutilconse, nnumconsec)"
        " VALUES (?, 'Depósito', 'Depósito', '+', 'S', 10), (?, 'Retiro', 'Retiro', '-', 'S', 20)",
        {kDepositType, kWithdrawalType});
    run("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cacumcuota, ccuentacon, ccuentacoi, ccalcinter, cutilcuota)"
        " VALUES (?, 'Ahorro voluntario', 'S', '2-10', '5-10', 'S', 'S'), (?, 'Ahorro navideño', 'S', '2-11', '5-11', 'S', 'S')",
        {kProductA, kProductB});
    // The credit line, its concept and payment type.
    run("INSERT INTO crcodlinea (ccodigolin, cdetalleli, ccodmoneda, cmodcalcin, nddiasbase, ccuotaprog, ccuotacrec,"
        " ccrerevolu, cenfovivie, cusacortei, ccuentinte, cinterxcob, ccuentmora, ccuentadxc, ccuentacxc, ccuentapol)"
        " VALUES ('L01', 'Crédito de planilla', '001', 'CN', 1, 'N', 'N', 'N', 'N', 'N', '4-50', '1-50', '4-51', '1-60',"
        " '1-60', '2-50')");
    run("INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom) VALUES ('0001', 'Abono', 'S', 5)");
    // The normal payment type comes with the schema; an older database gets it here.
    run("INSERT INTO catipoabon (ccodtipabo, cdetatipab, cquienutil) VALUES ('0001', 'Abono ordinario', 'C')"
        " ON CONFLICT (ccodtipabo) DO NOTHING");
    run("INSERT INTO crcodcargo (ccodigocar, cdetacargo, ccuentacon) VALUES ('SEG', 'Seguro de saldo', '4-40')");
    run("DELETE FROM crparametr");
    run("INSERT INTO crparametr (ccodtipacc) VALUES ('A1')");
    if (!ok) return false;

    std::vector<Params> members, instances, loans, instalments, charges;
    for (int i = 1; i <= o.members; ++i) {
        const QString id = memberId(i);
        members.push_back({id, QStringLiteral("Socio %1").arg(i), QStringLiteral("E1"), QStringLiteral("01")});
        for (const QString& product : {kProductA, kProductB})
            instances.push_back({id, product, QStringLiteral("001"), startPrincipal(i, product), Decimal(i % 20),
                                 Decimal(50), QStringLiteral("0003"), QStringLiteral("S")});
        for (int which = 1; which <= 2; ++which) {
            const QString op = loanNumber(i, which);
            loans.push_back({op, id, QStringLiteral("L01"), startLoanBalance(i, which), 3, 36, Decimal(150), 12, 30, 0,
                             Decimal(20000), Decimal(0), Decimal(0), Decimal(0),
                             QDateTime(o.today.addMonths(-1), QTime(9, 30)), QDateTime(o.today.addMonths(-1), QTime(0, 0)),
                             QDateTime(o.today.addDays(21), QTime(0, 0)), QStringLiteral("DES"), QStringLiteral("0000000001"),
                             QStringLiteral("N"), QStringLiteral("G1"), QStringLiteral("N")});
            // Pending cut-offs at the end of the past months, the newest one in transit.
            for (int k = o.pendingInstalments; k >= 0; --k) {
                const QDate cutoff = QDate(o.today.year(), o.today.month(), 1).addMonths(-k).addDays(-1);
                const QString status = k == 0 ? QStringLiteral("T") : QStringLiteral("P");
                const Decimal amortisation(100), interest(40), arrears(k == 0 ? 0 : 5), charge(5);
                const Decimal balance = amortisation + interest + arrears + charge;
                instalments.push_back({id, QStringLiteral("E1"), QStringLiteral("01"), QStringLiteral("L01"),
                                       QDateTime(cutoff, QTime(0, 0)), op, QStringLiteral("L01"), QStringLiteral("CR"), status,
                                       balance, Decimal(0), 0, balance, charge, arrears, interest, amortisation, Decimal(0),
                                       QString(), QStringLiteral("S")});
                charges.push_back({id, QStringLiteral("E1"), QStringLiteral("01"), QDateTime(cutoff, QTime(0, 0)),
                                   QStringLiteral("SEG"), QStringLiteral("CR"), charge, charge, Decimal(0), op, op});
            }
        }
    }
    rows("asmaestras", {"cidasociad", "cnombrecom", "cinstuasoc", "ctipoplani"}, members);
    rows("dededucaso", {"cidasociad", "ccoddeducc", "cnumdeducc", "nmtoprinci", "nmtointere", "nmtocuotas", "cnumepagos",
                        "cpagocuota"},
         instances);
    rows("crprestamo", {"cnumoperac", "cidasociad", "ccodigolin", "nsaldocred", "npagosefec", "nnumcuotas", "ncuotapres",
                        "ntasainter", "nfrecupago", "npergracia", "nmontoapro", "ninteacumu", "nintacudev", "ninterevol",
                        "dfeculabon", "dfepagreal", "dfeproxabo", "ctipasient", "cnumasient", "ccrerevolu", "ccodgestor",
                        "carregload"},
         loans);
    rows("plenvitran", {"cidasociad", "cinstuasoc", "ctipoplani", "ccodigener", "dfechacort", "cnumoperac", "ccodigolin",
                        "corigdeduc", "cstatuspla", "ncuotareal", "ncuotapaga", "npagosacum", "nsaldoactu", "nmtocargos",
                        "nmtomorato", "nmtointere", "nmtoamorti", "nintdeveng", "cnumrecibo", "cenviaplan"},
         instalments);
    rows("plcargospc", {"cidasociad", "cinstuasoc", "ctipoplani", "dfechacort", "ccodigocar", "corigdeduc", "nmtocargos",
                        "nsaldocarg", "nultimpago", "cnumoperac", "ccodigener"},
         charges);
    std::vector<Params> pastReceipts, pastEntries, pastTransactions;
    const QDateTime lastYear(o.today.addYears(-1), QTime(10, 0));
    for (int k = 1; k <= o.pastReceipts; ++k) {
        const QString number = QStringLiteral("%1").arg(k, 10, 10, QChar(u'0'));
        const QString member = memberId((k - 1) % std::max(1, o.members) + 1);
        pastReceipts.push_back({number, QStringLiteral("999"), member, kUser, lastYear, QStringLiteral("A"),
                                QStringLiteral("past-%1").arg(k), QStringLiteral("CAH"), number});
        pastEntries.push_back({QStringLiteral("CAH"), number, lastYear, QStringLiteral("Recibo ") + number, kUser});
        pastTransactions.push_back({QStringLiteral("H%1").arg(k), qint64(1), QStringLiteral("0001"), member, lastYear,
                                    Decimal(100), number});
    }
    rows("caenctrans", {"cnumrecibo", "ccodigocaj", "cidasociad", "ccodusuaca", "dfechacrea", "cstatustra", "capplykey",
                        "ctipasient", "cnumasient"},
         pastReceipts);
    rows("coasientos", {"ctipasient", "cnumasient", "dfechaasie", "cdescrip01", "cusuariosi"}, pastEntries);
    rows("crregitran", {"cnumoperac", "nnumconsec", "ccodconcep", "cidasociad", "dfetransac", "nmontotran", "cnumrecibo"},
         pastTransactions);
    if (!ok) return false;
    if (!tx.commit()) {
        *error = c.lastError();
        return false;
    }
    benchdb::analyzeLoaded(c);
    return true;
}

// The signed-in desk d, as the cashier window hands it to the apply.
inline ApplyDesk desk(const Options& o, int d = 0) {
    ApplyDesk a;
    a.codcaja = deskCode(d);
    a.caja = QStringLiteral("Caja ") + a.codcaja;
    a.codcajero = cashierCode(d);
    a.user = kUser;
    a.currency = QStringLiteral("001");
    a.today = o.today;
    a.switches.prp_tipotrans = QStringLiteral("T");
    a.installation = Installation::fixed(QString());
    a.timeOfDay = [] { return QTime(10, 15, 30); };
    return a;
}

inline ReceiptHeader header(int member) {
    ReceiptHeader h;
    h.cidasociad = memberId(member);
    h.cnombre = QStringLiteral("Socio %1").arg(member);
    h.cashShown = Decimal(1000000);
    return h;
}

// A line captured at the desk of the given kind.
inline TransactionLine productDeposit(const Options& o, const QString& product, const Decimal& amount) {
    TransactionLine l = ReceiptCapture::deskLine(QDateTime(o.today, QTime(10, 0)));
    l.ctipotrans = QStringLiteral("Productos");
    l.cproductos = product;
    l.cdocumento = QStringLiteral("001");
    l.ccodconcep = kDepositType;
    l.nmontotran = amount;
    l.amortizaci = amount;
    return l;
}
inline TransactionLine productWithdrawal(const Options& o, const QString& product, const Decimal& amount) {
    TransactionLine l = productDeposit(o, product, amount);
    l.ccodconcep = kWithdrawalType;
    return l;
}
inline TransactionLine conceptLine(const Options& o, const Decimal& amount) {
    TransactionLine l = ReceiptCapture::deskLine(QDateTime(o.today, QTime(10, 0)));
    l.ctipotrans = QStringLiteral("Extraordinarios");
    l.ccodconcep = kConcept;
    l.nmontotran = amount;
    l.ccuentacon = QStringLiteral("4-01");
    l.cdocumento = QStringLiteral("F-1");
    return l;
}
// A payment of type "0001" on loan `which` of member i settling its oldest `instalments`
// (each 100.00 of principal, 40.00 of interest, 5.00 of charges and, while pending,
// 5.00 of arrears).
inline TransactionLine loanPayment(const Options& o, int member, int which, int instalments) {
    TransactionLine l = ReceiptCapture::deskLine(QDateTime(o.today, QTime(10, 0)));
    l.ctipotrans = QStringLiteral("Créditos");
    l.cdocumento = loanNumber(member, which);
    l.cproductos = QStringLiteral("L01");
    l.ccodconcep = QStringLiteral("0001");
    l.ccodtipabo = QStringLiteral("0001");
    const int pending = std::min(instalments, o.pendingInstalments);
    l.amortizaci = Decimal(100 * instalments);
    l.intereses = Decimal(40 * instalments);
    l.cargos = Decimal(5 * instalments);
    l.moratorios = Decimal(5 * pending);
    l.nmontotran = l.amortizaci + l.intereses + l.cargos + l.moratorios;
    l.nnumcuotas = instalments;
    return l;
}

// Cash received for the amount, rounded up to the next 50.00: the rest is the change.
inline PaymentLine cashFor(const Decimal& amount) {
    PaymentLine f;
    f.ccodformpa = QStringLiteral("01");
    f.ccodmoneda = QStringLiteral("001");
    f.cdesformpa = QStringLiteral("Efectivo");
    const qint64 fifties = (amount / Decimal(50)).rounded(0).toString(0).toLongLong();
    Decimal received = Decimal(fifties * 50);
    if (received < amount) received = received + Decimal(50);
    f.nmontoreci = received;
    f.nmontoapli = amount;
    return f;
}

// Receipt `serial` of member i: deposits into both instances and the taxed concept, paid
// in cash with change. Its key names the serial, so a capture built again after a restart
// is the same capture.
inline ReceiptCapture receipt(const Options& o, int member, int serial, const QString& keyPrefix = QStringLiteral("bench")) {
    ReceiptCapture c;
    c.movement = cashdesk::window::MovementKind::Deposit;
    c.cur_catransacc = {productDeposit(o, kProductA, Decimal(100 + serial % 10) + Decimal(serial % 7) / Decimal(4)),
                        productDeposit(o, kProductB, Decimal(25)), conceptLine(o, Decimal(113))};
    c.cur_formapago = {cashFor(c.lineTotal())};
    c.applyKey = QStringLiteral("%1-%2").arg(keyPrefix).arg(serial);
    c.header.cinstuasoc = QStringLiteral("E1");
    c.header.ctipoplani = QStringLiteral("01");
    return c;
}

// The same receipt with two loan payments first, each settling the loan's oldest
// `instalments`: the five lines of a member's usual visit.
inline ReceiptCapture receiptWithLoans(const Options& o, int member, int serial, int instalments = 1,
                                       const QString& keyPrefix = QStringLiteral("bench")) {
    ReceiptCapture c = receipt(o, member, serial, keyPrefix);
    c.cur_catransacc.insert(c.cur_catransacc.begin(),
                            {loanPayment(o, member, 1, instalments), loanPayment(o, member, 2, instalments)});
    c.cur_formapago = {cashFor(c.lineTotal())};
    return c;
}

// The cashier's answers without a window: every question answered Yes, every message
// kept (the last one is what a refusal said), under a lock, for desks in threads of their own.
class Answers final : public Dialogs {
public:
    QStringList texts;
    int show(const Message& m) override {
        QMutexLocker lock(&m_mutex);
        texts << m.text;
        return (m.buttons & Yes) ? Yes : Ok;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
private:
    QMutex m_mutex;
};

}  // namespace cashapplydata
