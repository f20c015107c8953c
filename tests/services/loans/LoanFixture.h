/*
 * Sets up the rows that the loan tests share and gives them helpers to vary those rows. SetUp
 * inserts a payroll type, member 100 and line L1, which the helpers refer to by fixed keys, so it
 * has to run before them. Loans and payroll items are not inserted until a test asks for them. The
 * global client code and working date outlive a single test, so they are reset around each one.
 */
#pragma once
// A member, a payroll type, a credit line, a loan and its payroll items, as small as the
// loan routines' tests need.
#include "TestDb.h"

#include "services/GlobalState.h"

#include <QDate>

class LoanFixture : public DbTest {
protected:
    void SetUp() override {
        // The base runs first because the inserts below already use conn().
        DbTest::SetUp();
        ASSERT_TRUE(conn().exec("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ndiasxano, ccalcperio)"
                                " VALUES ('01', 'Mensual', 30, 360, 'N')"));
        ASSERT_TRUE(conn().exec("INSERT INTO asmaestras (cidasociad, ctipoplani, cinstuasoc) VALUES ('100', '01', 'E1')"));
        ASSERT_TRUE(conn().exec("INSERT INTO crcodlinea (ccodigolin, cmodcalcin, cusacortei, cintevenci, ccrerevolu,"
                                " ccuodevdes, nintermora) VALUES ('L1', 'CD', 'S', 'N', 'N', 'N', 24)"));
        globalsForUpdate().velnor.pcodigocliente.clear();
    }
    void TearDown() override {
        // Tests choose a client by writing this global; clearing it here also covers a test that
        // stopped early at a failed ASSERT.
        globalsForUpdate().velnor.pcodigocliente.clear();
        globalsForUpdate().vpbdfechahoy = QDate();
        DbTest::TearDown();
    }
    // A loan of member 100 on line L1: balance 100000, rate 12 %, paid up to `paid`.
    void addLoan(const char* operation, const QDate& paid, const char* balance = "100000.00") {
        // The paid date also serves as dfechaform, and the next payment falls one calendar month
        // later, cut to the month's end: 31/01/2024 gives 29/02/2024. The approved amount stays at
        // 100000 whatever balance is passed.
        ASSERT_TRUE(conn().exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, nmontoapro, nprincapro,"
                                " ntasainter, nfrecupago, ncuotapres, dfepagreal, dfechaform, dfeproxabo, cformapago)"
                                " VALUES (?, '100', 'L1', ?, 100000, 100000, 12, 30, 5000, ?, ?, ?, 'P')",
                                {operation, Decimal::fromString(QString::fromLatin1(balance)), QDateTime(paid, QTime()),
                                 QDateTime(paid, QTime()), QDateTime(paid.addMonths(1), QTime())}));
    }
    void setLine(const char* column, const Value& v) {
        // A placeholder cannot stand for a column name, so the name is put into the text and just
        // the value is bound.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET %1 = ? WHERE ccodigolin = 'L1'").arg(QString::fromLatin1(column)),
                                {v}));
    }
    void setLoan(const char* operation, const char* column, const Value& v) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET %1 = ? WHERE cnumoperac = ?").arg(QString::fromLatin1(column)),
                                {v, operation}));
    }
    // A payroll item of the loan.
    void addItem(const char* operation, const char* status, const QDate& cutoff, const char* amortisation,
                 const char* accruedCollected = "0", const char* member = "100") {
        // Interest 10, charges 2 and nmtomorato 0 are the same for each item, so expected totals
        // depend on the arguments alone.
        ASSERT_TRUE(conn().exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, cnumoperac, corigdeduc, cstatuspla,"
                                " dfechacort, nmtoamorti, nmtointere, nmtocargos, nmtomorato, nintdeveng)"
                                " VALUES (?, 'E1', '01', ?, 'CR', ?, ?, ?, 10, 2, 0, ?)",
                                {member, operation, status, QDateTime(cutoff, QTime()),
                                 Decimal::fromString(QString::fromLatin1(amortisation)),
                                 Decimal::fromString(QString::fromLatin1(accruedCollected))}));
    }
    static Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
    // Text in another format gives an invalid QDate, not an error.
    static QDate d(const char* dmy) { return QDate::fromString(QString::fromLatin1(dmy), QStringLiteral("dd/MM/yyyy")); }
};
