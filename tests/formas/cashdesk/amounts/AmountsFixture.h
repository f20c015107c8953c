/*
 * Seeds one member, one credit line and one loan in the test database and gives a test the means
 * to vary them. SetUp writes the rows, puts the working date in the shared globals and installs
 * the scripted dialogs; TearDown undoes the last two before the base class's own TearDown. A test
 * changes rows through the setters and add helpers, builds its calculation from the value desk
 * returns, then reads tables back with rows and messages from dialogs.
 */
#pragma once
// A member of employer E1 (payroll type 01, 360 days, cut-offs by days unless told), a
// credit line L1 ("CN", instalments on the payroll's cut-offs, no interest at maturity)
// and a loan OP1 of 1,000.00 at 12 % paid every 30 days with an instalment of 100.00, paid
// up to 31/01/2024; the working date 20/03/2024. Payroll instalments come with their
// charge detail, so the distribution's consistency check passes unless a test breaks it.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/cashdesk/amounts/CreditAmounts.h"
#include "services/GlobalState.h"

#include <QDate>

class AmountsFixture : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        signIn(QStringLiteral("ANA"));
        exec("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ndiasxano, ccalcperio) VALUES ('01', 'Mensual', 30, 360, 'S')");
        exec("INSERT INTO asinttrab (cinstasoc, cconsitran) VALUES ('E1', 'N')");
        exec("INSERT INTO asmaestras (cidasociad, ctipoplani, cinstuasoc) VALUES ('100', '01', 'E1')");
        exec("INSERT INTO crcodlinea (ccodigolin, cmodcalcin, cusacortei, cintevenci, ccrerevolu, caplicasti, nintermora)"
             " VALUES ('L1', 'CN', 'S', 'N', 'N', 'N', 0)");
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, nmontoapro, nprincapro, ntasainter,"
             " nfrecupago, ncuotapres, nmonpoliza, dfepagreal, dfechaform, dfeproxabo, cformapago)"
             " VALUES ('OP1', '100', 'L1', 1000, 1000, 1000, 12, 30, 100, 0, ?, ?, ?, 'P')",
             {at(d("31/01/2024")), at(d("01/01/2024")), at(d("29/02/2024"))});
        globalsForUpdate().vpbdfechahoy = today;
        globalsForUpdate().velnor.pcodigocliente.clear();
        installed = std::make_unique<DialogsInstaller>(dialogs);
    }
    // The globals outlive a test, so the date and the member code are cleared for the next one.
    void TearDown() override {
        installed.reset();
        globalsForUpdate().velnor.pcodigocliente.clear();
        globalsForUpdate().vpbdfechahoy = QDate();
        DbTest::TearDown();
    }

    // A failed ASSERT leaves only this helper: the test is marked as failed but the caller runs
    // on, SetUp included.
    void exec(const char* sql, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), p)) << conn().lastError().toStdString();
    }
    // A placeholder can't stand for a column name, so the name is put into the text and only the
    // value is bound.
    void setLine(const char* column, const Value& v) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET %1 = ? WHERE ccodigolin = 'L1'").arg(QLatin1String(column)), {v}));
    }
    void setLoan(const char* column, const Value& v) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET %1 = ? WHERE cnumoperac = 'OP1'").arg(QLatin1String(column)), {v}));
    }
    void setTransitToPayroll(bool on) { exec("UPDATE asinttrab SET cconsitran = ?", {on ? "S" : "N"}); }

    // Filled by position, so the order of the fields matters to the braces in the tests; {} leaves
    // an amount at zero.
    struct Item {
        const char* status;
        QDate cutoff;
        Decimal charges, arrears, interest, amortisation, uncollected;
    };
    // A payroll instalment of OP1 and, for its charges, one pending charge detail row.
    void addItem(const Item& i) {
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, cnumoperac, ccodigolin, corigdeduc,"
             " cstatuspla, dfechacort, nmtocargos, nmtomorato, nmtointere, nmtoamorti, nintnocobr)"
             " VALUES ('100', 'E1', '01', 'L1', 'OP1', 'L1', 'CR', ?, ?, ?, ?, ?, ?, ?)",
             {i.status, at(i.cutoff), i.charges, i.arrears, i.interest, i.amortisation, i.uncollected});
        if (i.charges.isZero()) return;
        // The pending balance equals the charge and the last payment is zero, so instalment and
        // detail agree. Both carry the same member, payroll and cut-off.
        exec("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc, nmtocargos,"
             " nsaldocarg, nultimpago, cnumoperac, ccodigener) VALUES ('100', 'E1', '01', ?, '0001', 'CR', ?, ?, 0, 'OP1', 'OP1')",
             {i.cutoff, i.charges, i.charges});
    }
    // A charge of the period on line L1: a fixed amount, flagged as the early-payment one
    // when `penalty`.
    void addPeriodCharge(const char* code, const char* amountText, bool penalty = false) {
        // `penalty` sets only the charge's caplicasti; the line's column of the same name stays
        // 'N' until setLine changes it. The second insert ties the charge to L1.
        exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg, ccuotsobre,"
             " ctipoperad, caplicasti) VALUES (?, 'Cargo', 'P', 'M', 0, ?, 'F', '+', ?)",
             {code, dec(amountText), penalty ? "S" : "N"});
        exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L1', ?)", {code});
    }

    cashdesk::DeskCredit desk(const char* paymentType = "0001") const {
        cashdesk::DeskCredit k;
        k.memberId = QStringLiteral("100");
        k.employer = QStringLiteral("E1");
        k.payrollType = QStringLiteral("01");
        k.paymentType = QString::fromLatin1(paymentType);
        k.conceptCode = QStringLiteral("0100");
        k.workingDate = today;
        k.transactionDate = today;
        k.user = QStringLiteral("ANA");
        k.windowCaption = QStringLiteral("Cajero");
        return k;
    }
    QStringList rows(const char* sql) {
        Cursor c;
        EXPECT_TRUE(conn().exec(QString::fromUtf8(sql), {}, &c)) << conn().lastError().toStdString();
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList values;
            for (int k = 0; k < c.columnCount(); ++k) {
                const Value v = c.value(r, k);
                // Dates are written as dd/MM/yyyy without their time, so expected texts don't
                // depend on how a date-time is turned into text.
                values << (v.type() == Value::Type::DateTime || v.type() == Value::Type::Date ? v.toDate().toString("dd/MM/yyyy")
                                                                                                : v.toString());
            }
            out << values.join(u'/');
        }
        return out;
    }

    static Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }
    static QDate d(const char* dmy) { return QDate::fromString(QString::fromLatin1(dmy), QStringLiteral("dd/MM/yyyy")); }
    // Midnight of the day as a date-time, the form in which the loan's and the instalments' dates
    // are bound.
    static Value at(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

    // Lies between the loan's first two future cut-offs, 01/03 and 31/03/2024, so an advance of
    // two covers one date already past and one to come.
    const QDate today = d("20/03/2024");
    ScriptedDialogs dialogs;
    // Declared after `dialogs`, so it is destroyed first and never outlives the object it was
    // built on.
    std::unique_ptr<DialogsInstaller> installed;
};
