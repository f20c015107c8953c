/*
 * Fills the tables that the product movements tests read, and offers helpers to add movements,
 * describe a run over March and read its detailed rows. Derived fixtures call this SetUp first and
 * then add closings, instances or rights on top. The amounts, dates and receipts are traced by
 * hand in the expected results of several tests, so a changed or added movement shifts totals, row
 * positions and printed lines there. The scripted dialogs are shared by the reading helpers and
 * the checks on messages.
 */
#pragma once
// A month of product movements for the product movements report: two members of two
// employers, a colones and a dollars product, deposits and withdrawals from three
// origins (one not of the products' kind), users with and without a branch, one posted
// movement, and movements on the month's first and last instants and just after it.
// Each movement is known by its receipt number (R1 ... R7).
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/savings/movements/DetailedMovements.h"

class MovementsTest : public DbTest {
protected:
    ScriptedDialogs dialogs;

    void SetUp() override {
        DbTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function alone, so it has
        // to be tested here before any SQL runs. Derived fixtures repeat the test for the same
        // reason.
        if (IsSkipped() || HasFatalFailure()) return;
        setLocalCurrency(QStringLiteral("001"));
        // Clears both codes first, so that the insert cannot collide with currencies the database
        // already holds.
        run("DELETE FROM comoneda WHERE ccodmoneda IN ('001', '002')");
        run("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('001', 'COLONES'), ('002', 'DOLARES')");
        run("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda) VALUES ('P1', 'AHORRO', '001'),"
            " ('P2', 'DOLARES', '002')");
        run("INSERT INTO asinttrab (cinstasoc, cnombinsti) VALUES ('E1', 'PATRONO UNO'), ('E2', 'PATRONO DOS')");
        run("INSERT INTO asmaestras (cidasociad, cnombrecom, ccedulasoc, cinstuasoc, ctipoplani, ccondlabor, dfechanaci)"
            " VALUES ('M1', 'ANA MORA', 'C1', 'E1', '01', 'L1', ?), ('M2', 'BETO SOLIS', 'C2', 'E2', '02', 'L2', ?)",
            {QDate(1980, 5, 4), QDate(1990, 6, 7)});
        // Amounts are stored without regard to the type, and the operator gives the direction:
        // R2's 40 counts as -40 in the detailed rows.
        run("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('DE', 'DEPOSITO', '+'),"
            " ('RE', 'RETIRO', '-')");
        run("INSERT INTO georigmovi (corigmovim, ctipomovim, cdescmovim) VALUES ('01', 'PR', 'CAJA DE LA OFICINA CENTRAL'),"
            " ('02', 'PR', 'PLANILLA'), ('03', 'XX', 'OTRO')");
        run("INSERT INTO gesucursal (ccodsucurs, cdetalle) VALUES ('S1', 'Central')");
        // U2 has an empty branch, and R7's user U9 has no row here at all. Reading movements must
        // not lose either of them: both R2 and R7 are in the detailed total.
        run("INSERT INTO geadminusu (ccodigousu, cnomusuari, ccodsucurs) VALUES ('U1', 'UNO', 'S1'), ('U2', 'DOS', '')");
        run("INSERT INTO cotipasien (ctipasient, cdesasien) VALUES ('AS', 'AHORROS')");
        const QDate m(2024, 3, 1);
        movement("R1", "M1", "P1", "DE", "01", 100, 1, 0, QDateTime(m, QTime(0, 0)), "U1", "AS", "1");
        movement("R2", "M1", "P1", "RE", "02", 40, 2, 1, QDateTime(QDate(2024, 3, 15), QTime(12, 0)), "U2");
        // Stands one second before R6. Together they check that the period takes in the whole of
        // its last day and nothing of the next.
        movement("R3", "M2", "P1", "DE", "01", 50, 0, 0, QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)), "U1");
        movement("R4", "M2", "P2", "DE", "01", 10, 1, 0, QDateTime(QDate(2024, 3, 10), QTime(10, 0)), "U1");
        movement("R5", "M1", "P1", "DE", "03", 5, 0, 0, QDateTime(QDate(2024, 3, 5), QTime(8, 0)), "U1");
        movement("R6", "M1", "P1", "DE", "01", 7, 0, 0, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "U1");
        movement("R7", "M2", "P1", "RE", "01", -3, 1, 0, QDateTime(QDate(2024, 3, 20), QTime(9, 0)), "U9");
    }

    // ASSERT_TRUE needs a void function and leaves this helper only. The caller goes on after a
    // failed statement, with the SQL and the database's message in the test output.
    void run(const char* sql, const Params& p = {}) {
        ASSERT_TRUE(conn().exec(QString::fromUtf8(sql), p)) << conn().lastError().toStdString() << "\n" << sql;
    }
    void movement(const char* receipt, const char* member, const char* product, const char* type, const char* origin,
                  int principal, int interest, int charges, const QDateTime& when, const char* user,
                  const char* entryType = nullptr, const char* entry = nullptr) {
        // Static, so the number goes on rising across the tests of the process and no two
        // movements made here share one.
        static int consecutive = 0;
        run("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, corigmovim, nmontomovi,"
            " nintermovi, nmtocargos, ncomisinte, nsaldprinc, nsaldinter, dfechamovi, cusuarmovi, ctipasient, cnumasient,"
            " cnumrecibo, cstatusmov, dfechacort) VALUES (?, ?, '1', ?, ?, ?, ?, ?, ?, 0, 500, 5, ?, ?, ?, ?, ?, 'A', ?)",
            {QString(member), QString(product), qint64(++consecutive), QString(type), QString(origin), Decimal(principal),
             Decimal(interest), Decimal(charges), when, QString(user), entryType ? Value(QString(entryType)) : Value(),
             entry ? Value(QString(entry)) : Value(), QString(receipt), QDate(when.date().year(), when.date().month(), 15)});
    }

    // The currency filter keeps P2 out of the detailed rows, while the balances still list it. The
    // order is left at its default, and tests that depend on it set it themselves.
    savingsmovements::MovementRun march() {
        savingsmovements::MovementRun r;
        r.from = QDate(2024, 3, 1);
        r.to = QDate(2024, 3, 31);
        r.filters.currency = {QStringLiteral("001"), QStringLiteral("COLONES")};
        r.filters.employer.name = QStringLiteral("** TODAS LAS INSTITUCIONES");
        r.user = QStringLiteral("ADMIN");
        return r;
    }
    std::optional<Cursor> detailed(const savingsmovements::MovementRun& r, const QString& client = {}) {
        DialogsInstaller installed(dialogs);
        return savingsmovements::DetailedMovements(conn(), Installation::fixed(client), dialogs).read(r);
    }
    // The receipts of the rows, in their order.
    static QString receipts(const Cursor& c) {
        // Trimmed so that a receipt that comes back padded with blanks still compares equal.
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, QStringLiteral("cnumrecibo")).toString().trimmed();
        return out.join(u' ');
    }
};
