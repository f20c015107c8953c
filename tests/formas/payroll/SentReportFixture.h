#pragma once
// A generated cut-off of two employers for the report of the payroll sent: the summary
// rows sent of products (by amount and by percentage) and loans, the loans' payroll
// items in transit and in a closed payroll, the budget items with their files, and what
// the employers answered was applied.
//
//   cut-off 31/01/2024, employer 0000000001 (Ministerio), members A1 and A2:
//     A1  PR 0001-001  P001  M 100   (applied 100)
//     A1  PR 0002-001  P002  %   5
//     A1  CR VIVI000001 P010 M 300   (item in transit, period interest 25)
//     A1  CR VIVI000002 P010 M  50   (no payroll item: never reported)
//     A2  PR 0001-001  P001  M  80   (applied 30)
//     A2  CR PERS000001 P011 M 200   (item of a closed payroll, period interest 10)
//   cut-off 31/01/2024, employer 0000000002 (Banco): B1 PR 0001-001 P001 M 70
//   cut-off 29/02/2024, employer 0000000001: A1 PR 0001-001 P001 M 100
#include "support/PayrollBuilders.h"
#include "support/TestDb.h"

namespace sentfixture {

inline const QDate kCutOff(2024, 1, 31);
inline const QDate kLater(2024, 2, 29);
inline const QString kMinistry = QStringLiteral("0000000001");
inline const QString kBank = QStringLiteral("0000000002");
inline const QString kHousing = QStringLiteral("0000000015");
inline const QString kPersonal = QStringLiteral("0000000016");

inline bool build(Connection& c, QString* why) {
    payrollbuild::Builder b(c);
    using payrollbuild::Sent;
    auto sent = [&](const QString& member, const QString& employer, const QDate& d, const QString& item,
                    const QString& budget, const QString& kind, const QString& pk, int amount) {
        return b.sent({.member = member, .employer = employer, .cutOff = d, .item = item, .budget = budget, .kind = kind,
                       .productKind = pk, .amount = Decimal(amount)});
    };
    const QString pr = QStringLiteral("PR"), cr = QStringLiteral("CR"), m = QStringLiteral("M"), pc = QStringLiteral("%");
    const bool ok =
        b.payrollType(QStringLiteral("01"), QStringLiteral("Mensual"), 30) &&
        b.employer(kMinistry, QStringLiteral("Ministerio"), {{QStringLiteral("01"), kLater}}) &&
        b.employer(kBank, QStringLiteral("Banco"), {{QStringLiteral("01"), kCutOff}}) &&
        b.member(QStringLiteral("A1"), kMinistry, QStringLiteral("01"), QStringLiteral("PEREZ       MORA        JUAN")) &&
        b.member(QStringLiteral("A2"), kMinistry, QStringLiteral("01"), QStringLiteral("ARIAS       SOTO        ANA")) &&
        b.member(QStringLiteral("B1"), kBank, QStringLiteral("01"), QStringLiteral("BRENES      VEGA        LUIS")) &&
        b.product(QStringLiteral("0001"), QStringLiteral("Ahorro")) && b.product(QStringLiteral("0002"), QStringLiteral("Navidad")) &&
        b.line(kHousing, QStringLiteral("Vivienda")) && b.line(kPersonal, QStringLiteral("Personal")) &&
        b.loan({.operation = QStringLiteral("VIVI000001"), .member = QStringLiteral("A1"), .line = kHousing, .balance = Decimal(1000)}) &&
        b.loan({.operation = QStringLiteral("VIVI000002"), .member = QStringLiteral("A1"), .line = kHousing, .balance = Decimal(500)}) &&
        b.loan({.operation = QStringLiteral("PERS000001"), .member = QStringLiteral("A2"), .line = kPersonal, .balance = Decimal(800)}) &&
        sent(QStringLiteral("A1"), kMinistry, kCutOff, QStringLiteral("0001-001"), QStringLiteral("P001"), pr, m, 100) &&
        sent(QStringLiteral("A1"), kMinistry, kCutOff, QStringLiteral("0002-001"), QStringLiteral("P002"), pr, pc, 5) &&
        sent(QStringLiteral("A1"), kMinistry, kCutOff, QStringLiteral("VIVI000001"), QStringLiteral("P010"), cr, m, 300) &&
        sent(QStringLiteral("A1"), kMinistry, kCutOff, QStringLiteral("VIVI000002"), QStringLiteral("P010"), cr, m, 50) &&
        sent(QStringLiteral("A2"), kMinistry, kCutOff, QStringLiteral("0001-001"), QStringLiteral("P001"), pr, m, 80) &&
        sent(QStringLiteral("A2"), kMinistry, kCutOff, QStringLiteral("PERS000001"), QStringLiteral("P011"), cr, m, 200) &&
        sent(QStringLiteral("B1"), kBank, kCutOff, QStringLiteral("0001-001"), QStringLiteral("P001"), pr, m, 70) &&
        sent(QStringLiteral("A1"), kMinistry, kLater, QStringLiteral("0001-001"), QStringLiteral("P001"), pr, m, 100) &&
        b.item({.member = QStringLiteral("A1"), .employer = kMinistry, .cutOff = kCutOff, .kind = cr,
                .operation = QStringLiteral("VIVI000001"), .line = kHousing, .amortisation = Decimal(275), .interest = Decimal(25)}) &&
        b.item({.member = QStringLiteral("A1"), .employer = kMinistry, .cutOff = kCutOff, .kind = pr,
                .product = QStringLiteral("0001"), .instance = QStringLiteral("001"), .amortisation = Decimal(100)}) &&
        b.item({.member = QStringLiteral("A2"), .employer = kMinistry, .cutOff = kCutOff, .kind = pr,
                .product = QStringLiteral("0001"), .instance = QStringLiteral("001"), .amortisation = Decimal(80),
                .sent = QStringLiteral("N")}) &&
        b.budgetItem(kMinistry, QStringLiteral("P001"), QStringLiteral("ARCH01"), QStringLiteral("0001")) &&
        b.budgetItem(kMinistry, QStringLiteral("P010"), QStringLiteral("ARCH10"), {}, kHousing) &&
        b.applied(QStringLiteral("A1"), QStringLiteral("0001"), kCutOff, Decimal(100)) &&
        b.applied(QStringLiteral("A2"), QStringLiteral("0001"), kCutOff, Decimal(30));
    if (!ok) {
        *why = b.error();
        return false;
    }
    for (const char* sql : {
             "UPDATE plenvitran SET nmtointeto = 25 WHERE cnumoperac = 'VIVI000001'",
             "INSERT INTO plcierrepl (cidasociad, cinstuasoc, ctipoplani, dfechacort, cnumoperac, nmtointeto, cenviaplan,"
             " cstatuspla) VALUES ('A2', '0000000001', '01', '2024-01-31', 'PERS000001', 10, 'S', 'A')",
             "UPDATE decdeducci SET cutilcuota = 'S', cutilporce = 'N' WHERE ccoddeducc = '0001'",
             "UPDATE decdeducci SET cutilcuota = 'N', cutilporce = 'S' WHERE ccoddeducc = '0002'",
             "UPDATE asmaestras SET ccedulasoc = '1-' || cidasociad",
         })
        if (!c.exec(QString::fromUtf8(sql))) {
            *why = c.lastError();
            return false;
        }
    return true;
}

}  // namespace sentfixture
