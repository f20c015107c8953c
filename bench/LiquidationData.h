/*
 * Fills a database with made-up members through plain SQL, so that a benchmark run gets the same
 * rows each time for the same `members` and `pending`. writeData is the entry point: it writes the
 * settings and catalogue rows, then the products, the members and their instances, and ends by
 * calling writeCredits for the loans. Rows are gathered in memory as positional parameter lists
 * and go out through insertAll, one call per table. The helpers for identifiers and balances are
 * pure functions, so a caller can work out any key or amount again without reading it back.
 */
#pragma once
// The day of resigned members the liquidation benchmark settles: the member parameters of
// a liquidation to the ledger account 2200 (entry type LIQ, movement type R001, concept
// LQ), and N members of employer I1, each with kProducts product instances (100 + p of
// principal) and kCredits loans of line L01 (balance 40 + l with 2 pending), every loan with `pending`
// pending payroll items and one in transit of 10 and a charge of 1 each, the charge's
// row beside it. Every value is a function of the member's and the row's number.
#include "BenchDb.h"
#include "core/Decimal.h"

#include <vector>

namespace liquidationdata {

// A member's principal adds up to 40 × 100 + (0 + 1 + … + 39) = 4780. The loan balances add up to
// 300 × (pending + 1) + 735, which is 1635 with 2 pending and passes 4780 from 13 pending on, so
// changing either count shifts that proportion.
constexpr int kProducts = 40;
constexpr int kCredits = 30;
// Only the year and month reach the rows, through the cut-offs in writeCredits; the day plays no
// part there.
inline const QDate kToday(2026, 12, 30);

// Zero-padded to six digits, so text order matches number order up to 999999: member 7 is L000007.
inline QString memberId(int i) { return QStringLiteral("L%1").arg(i, 6, 10, QChar(u'0')); }
// Codes start at 1 while p starts at 0: p = 0 gives 0001 and p = 39 gives 0040.
inline QString productCode(int p) { return QStringLiteral("%1").arg(p + 1, 4, 10, QChar(u'0')); }
// The member's number is not padded but the loan's is: m = 3, l = 0 gives OP3-01. The dash keeps
// numbers of different members apart.
inline QString loanNumber(int m, int l) { return QStringLiteral("OP%1-%2").arg(m).arg(l + 1, 2, 10, QChar(u'0')); }
// Loan l's balance: its items' amortisation (10 each) and 10 + l beyond them.
inline Decimal loanBalance(int l, int pending) { return Decimal(10 * (pending + 1) + 10 + l); }

// The statement's own text is passed as the label of the check. It is a temporary that lives until
// the end of this expression, so it must not be kept beyond the call.
inline void exec(Connection& c, const QString& sql) { benchdb::check(c.exec(sql), c, qPrintable(sql)); }

// Values match columns by position alone, so each row must follow the order of its column list;
// change both together.
inline void insertAll(Connection& c, const QString& table, const QStringList& columns, const std::vector<Params>& rows) {
    QString error;
    if (!c.insertRows(table, columns, rows, &error)) benchdb::die(table + QStringLiteral(": ") + error);
}

// The credit line L01 (its concept LQ numbering the liquidation's records) and, per
// member, kCredits loans of it, each with `pending` payroll items and one in transit,
// every item with its charge row.
inline void writeCredits(Connection& c, int members, int pending) {
    exec(c, QStringLiteral("INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom) VALUES ('LQ', 'Liquidación', 'S', 1)"));
    exec(c, QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, nprioridad, ccodmoneda, comiteliqu, ccrerevolu, ccuentacxc,"
                           " ccuentinte, ccuentmora, ctipasient) VALUES ('L01', 'Planilla', 1, 'CRC', 'N', 'N', '1300', '4300', '4400', 'LIQ')"));
    exec(c, QStringLiteral("INSERT INTO crcodcargo (ccodigocar, cdetacargo, ccuentacon) VALUES ('SEG', 'Seguro de saldo', '4400')"));
    // All rows stay in memory until the loops end: 100 members with 2 pending make 3000 loans,
    // 9000 items and 9000 charges.
    std::vector<Params> loans, items, charges;
    for (int m = 0; m < members; ++m)
        for (int l = 0; l < kCredits; ++l) {
            const QString op = loanNumber(m, l);
            // The 36 instalments and 3 payments made are the same whatever `pending` is; only the
            // balance follows it.
            loans.push_back({op, memberId(m), QStringLiteral("L01"), loanBalance(l, pending), Decimal(1000), QStringLiteral("01"), 30,
                             Decimal(0), 36, 3, QStringLiteral("LIQ"), QStringLiteral("0000000001")});
            // Counts down so that the items come oldest first; k = 0, the newest cut-off, is the
            // one in transit.
            for (int k = pending; k >= 0; --k) {
                // The day before the first of a month is a month's end whatever its length. From
                // December 2026, k = 0 gives 30 November, k = 1 gives 31 October and k = 2 gives
                // 30 September.
                const QDateTime cutoff(QDate(kToday.year(), kToday.month(), 1).addMonths(-k).addDays(-1), QTime(0, 0));
                const QString status = k == 0 ? QStringLiteral("T") : QStringLiteral("P");
                // Each item comes to 10 + 0 + 1 = 11, stored both as the instalment and as its
                // outstanding balance. The charge is not part of loanBalance, which counts the 10
                // only.
                const Decimal amortisation(10), interest(0), charge(1), balance = amortisation + interest + charge;
                items.push_back({memberId(m), QStringLiteral("I1"), QStringLiteral("01"), QStringLiteral("L01"), cutoff, op,
                                 QStringLiteral("L01"), QStringLiteral("CR"), status, balance, Decimal(0), 0, balance, charge,
                                 Decimal(0), interest, amortisation, Decimal(0), QStringLiteral("S")});
                // Shares member, employer, payroll type, cut-off and loan with its item, which is
                // how the two are matched. The last column holds the loan number here, where the
                // item holds the line L01.
                charges.push_back({memberId(m), QStringLiteral("I1"), QStringLiteral("01"), cutoff, QStringLiteral("SEG"),
                                   QStringLiteral("CR"), charge, charge, Decimal(0), op, op});
            }
        }
    insertAll(c, QStringLiteral("crprestamo"),
              {"cnumoperac", "cidasociad", "ccodigolin", "nsaldocred", "nmontoapro", "cfrecupago", "nfrecupago", "ntasainter",
               "nnumcuotas", "npagosefec", "ctipasient", "cnumasient"},
              loans);
    insertAll(c, QStringLiteral("plenvitran"),
              {"cidasociad", "cinstuasoc", "ctipoplani", "ccodigener", "dfechacort", "cnumoperac", "ccodigolin", "corigdeduc",
               "cstatuspla", "ncuotareal", "ncuotapaga", "npagosacum", "nsaldoactu", "nmtocargos", "nmtomorato", "nmtointere",
               "nmtoamorti", "nintdeveng", "cenviaplan"},
              items);
    insertAll(c, QStringLiteral("plcargospc"),
              {"cidasociad", "cinstuasoc", "ctipoplani", "dfechacort", "ccodigocar", "corigdeduc", "nmtocargos", "nsaldocarg",
               "nultimpago", "cnumoperac", "ccodigener"},
              charges);
}


inline void writeData(Connection& c, int members, int pending) {
    exec(c, QStringLiteral("INSERT INTO bainstbanc (ccodibanca, cnombbanca, cescogeban) VALUES ('01', 'Banco', 'S')"));
    exec(c, QStringLiteral("INSERT INTO bactasbanc (cctabancar, ccodibanca, ccuentacon) VALUES ('100-2', '01', '1010')"));
    // A parameter row is added only when the table has none, because the UPDATE that follows
    // changes existing rows and would do nothing on an empty table. The same pattern serves the
    // other parameter tables.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr")).toInt() == 0)
        exec(c, QStringLiteral("INSERT INTO coparametr (cmonelocal) VALUES ('CRC')"));
    exec(c, QStringLiteral("UPDATE coparametr SET cmonelocal = 'CRC'"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM plparametr")).toInt() == 0)
        exec(c, QStringLiteral("INSERT INTO plparametr (credoninte) VALUES ('S')"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM asparamete")).toInt() == 0)
        exec(c, QStringLiteral("INSERT INTO asparamete (crutasalid) VALUES ('')"));
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM crparametr")).toInt() == 0)
        exec(c, QStringLiteral("INSERT INTO crparametr (cfechaflex) VALUES ('S')"));
    // With no WHERE this sets every row. The codes named here must agree with rows written
    // elsewhere: R001 and D001 in detipmovim, LIQ in cotipasien, 2200 in cocatalogo and LQ in
    // writeCredits.
    exec(c, QStringLiteral("UPDATE asparamete SET ccuentaliq = '2200', cconcepliq = 'LQ', cmoviliqui = 'R001', ctipasient = 'LIQ',"
                           " cconsliqui = '1', cprosalsob = '0001', caplantran = 'S', caplfecren = 'S', cmovicusor = 'R001',"
                           " cmovicusde = 'D001'"));
    exec(c, QStringLiteral("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora, cutilconse, nnumconsec)"
                           " VALUES ('R001', 'Retiro', '-', 'S', 10)"));
    exec(c, QStringLiteral("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('D001', 'Aporte', '+')"));
    exec(c, QStringLiteral("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti) VALUES ('LIQ', 'Liquidaciones', 1)"));
    exec(c, QStringLiteral("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias) VALUES ('01', 'Mensual', 30)"));
    exec(c, QStringLiteral("INSERT INTO ascondlabo (ccondlabor, cnombcondl, ccustofirme, cperdesliq, ccuenconta)"
                           " VALUES ('01', 'Renuncia', 'N', 'CNPT', '2300')"));
    exec(c, QStringLiteral("INSERT INTO asinttrab (cinstasoc, cnombinsti, ccuentacon) VALUES ('I1', 'Empresa', '2100')"));
    exec(c, QStringLiteral("INSERT INTO cocatalogo (ccuentacon, cdescripci, ccodmoneda) VALUES ('2200', 'Liquidaciones', 'CRC')"));
    std::vector<Params> products, people, instances;
    // Each product gets its own two accounts, the code behind a 2 and behind a 5: product 0001
    // uses 20001 and 50001.
    for (int p = 0; p < kProducts; ++p)
        products.push_back({productCode(p), QStringLiteral("Producto %1").arg(p), QStringLiteral("1"), QStringLiteral("CRC"),
                            QStringLiteral("N"), QStringLiteral("2") + productCode(p), QStringLiteral("5") + productCode(p)});
    insertAll(c, QStringLiteral("decdeducci"),
              {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc"), QStringLiteral("cprioridad"), QStringLiteral("ccodmoneda"),
               QStringLiteral("cnoliqinte"), QStringLiteral("ccuentacon"), QStringLiteral("ccuentacoi")},
              products);
    for (int m = 0; m < members; ++m) {
        // The two 01 codes and I1 refer to the payroll type, labour condition and employer
        // inserted above.
        people.push_back({memberId(m), QStringLiteral("R"), QStringLiteral("Asociado %1").arg(m), QStringLiteral("01"),
                          QStringLiteral("01"), QStringLiteral("I1")});
        for (int p = 0; p < kProducts; ++p)
            instances.push_back({memberId(m), productCode(p), QStringLiteral("001"), Decimal(100 + p), Decimal(0),
                                 QStringLiteral("0009")});
    }
    insertAll(c, QStringLiteral("asmaestras"),
              {QStringLiteral("cidasociad"), QStringLiteral("cestasocio"), QStringLiteral("cnombrecom"), QStringLiteral("ctipoplani"),
               QStringLiteral("ccondlabor"), QStringLiteral("cinstuasoc")},
              people);
    insertAll(c, QStringLiteral("dededucaso"),
              {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc"), QStringLiteral("nmtoprinci"),
               QStringLiteral("nmtointere"), QStringLiteral("cnumepagos")},
              instances);
    // Comes last, as the loans and items name the members, employer and payroll type already
    // written.
    writeCredits(c, members, pending);
}

}  // namespace liquidationdata
