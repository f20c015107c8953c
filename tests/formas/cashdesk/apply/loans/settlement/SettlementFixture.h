#pragma once
// A member's loan with payroll instalments and their charge rows, for the settlement of
// a loan line at the desk.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loans/settlement/SettlementTypes.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"

#include <QFile>
#include <QTemporaryDir>

#include <QStringList>

namespace settlementtest {

using namespace cashdesk::apply::loans::settlement;

inline Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }
inline QDate day(int y, int m, int d) { return QDate(y, m, d); }

class SettlementTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be tested here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Failed procedures are logged for support: into a folder of the test's own.
        errorlog::setPath(logFolder.filePath(QStringLiteral("errores.log")));
        // The loan balance is a fixed 1000; adding instalments does not change it.
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred) VALUES ('OP1', '100', 'L1', 1000)");
        ctx.installation = Installation::fixed({});
        ctx.line.member = "100";
        ctx.line.operation = "OP1";
        ctx.line.line = "L1";
        ctx.line.paymentType = "0001";
        ctx.line.origin = "CA";
        ctx.stamp.receipt = "0000000009";
        ctx.stamp.entry = "0000000005";
        ctx.stamp.entryType = "CJ";
        ctx.stamp.workingDate = day(2024, 1, 20);
        ctx.stamp.fecha_hora = QDateTime(day(2024, 1, 20), QTime(10, 30));
        ctx.stamp.user = "CAJ1";
    }
    void TearDown() override {
        // The catalogue outlives the test, so a routine left in it would still be found by the
        // next one.
        for (const QString& name : registered) ServerCatalog::instance().remove(name);
        errorlog::setPath({});
        DbTest::TearDown();
    }
public:
    // ASSERT_TRUE leaves only this function: the test is marked as failed, but the caller goes on
    // to its next line.
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }

    // An instalment of OP1 (employer E1, payroll type 01): balance = charges + interest +
    // amortisation + arrears unless `balance` says otherwise.
    void instalment(const QDate& cutoff, const char* status, const char* charges, const char* interest,
                    const char* amortisation, const char* arrears = "0", const char* balance = nullptr,
                    const char* lastPaid = "0") {
        // Charges 10, interest 5 and amortisation 85 give 100, stored as both the instalment
        // amount and its balance. An explicit balance replaces both and leaves the parts as given.
        // The last payment is not subtracted.
        const Decimal b = balance ? dec(balance) : dec(charges) + dec(interest) + dec(amortisation) + dec(arrears);
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, cnumoperac, ccodigolin,"
             " corigdeduc, cstatuspla, ncuotareal, ncuotapaga, npagosacum, nsaldoactu, nmtocargos, nmtomorato, nmtointere,"
             " nmtoamorti, nintdeveng, cnumrecibo, cenviaplan)"
             " VALUES ('100', 'E1', '01', 'L1', ?, 'OP1', 'L1', 'CR', ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, 'R0', 'S')",
             {QDateTime(cutoff, QTime(0, 0)), QString::fromLatin1(status), b, dec(lastPaid), b, dec(charges), dec(arrears),
              dec(interest), dec(amortisation)});
    }
    // The amount is stored as both charge and balance, so the row starts unpaid. The instalment's
    // own charges are not updated; the test must keep the two in step.
    void chargeRow(const QDate& cutoff, const char* code, const char* balance) {
        exec("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc, nmtocargos,"
             " nsaldocarg, nultimpago, cnumoperac, ccodigener) VALUES ('100', 'E1', '01', ?, ?, 'CR', ?, ?, 0, 'OP1', 'OP1')",
             {cutoff, QString::fromLatin1(code), dec(balance), dec(balance)});
    }
protected:
    // A procedure of the server that this database has, for the test's length.
    void fake(const QString& name, ServerRoutine routine) {
        ServerCatalog::instance().addProcedure(name, std::move(routine));
        registered << name;
    }
    // status balance ncuotapaga npagosacum ncuotareal, per instalment by cut-off.
    QString items() {
        // The receipt number comes last in each group, and is R0 until something changes it.
        Cursor r;
        // EXPECT is used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(conn().exec("SELECT cstatuspla, nsaldoactu, ncuotapaga, npagosacum, ncuotareal, cnumrecibo FROM plenvitran"
                                " WHERE cnumoperac = 'OP1' ORDER BY dfechacort",
                                {}, &r));
        QStringList out;
        for (int k = 0; k < r.rowCount(); ++k)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r.value(k, 0).toString(), r.value(k, 1).toDecimal().toString(2),
                            r.value(k, 2).toDecimal().toString(2), r.value(k, 3).toDecimal().toString(2),
                            r.value(k, 4).toDecimal().toString(2), r.value(k, 5).toString());
        return out.join(u" | ");
    }
    qint64 count(const char* sql) { return conn().scalar(QString::fromLatin1(sql)).toInt(); }

    // The error log's text.
    QString logged() {
        // A log that cannot be opened reads as empty text, the same as one with nothing written.
        QFile f(errorlog::path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    SettlementContext ctx;
    QStringList registered;
    QTemporaryDir logFolder;
};

}  // namespace settlementtest
