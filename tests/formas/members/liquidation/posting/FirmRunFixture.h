#pragma once
// Resigned members ready for a firm liquidation: each holds the product 0001-001 (100 of
// principal) and is projected with it ticked, so the whole 100 is the surplus the pay-out
// kind of the case takes. The bank account 100-2 carries the request counter 15 and the
// entry type BAN; the surplus product is 0009 (instance 001, empty); the liquidation
// consecutive stands at 41. The firm run's questions answer from the fixture's script,
// its voucher is recorded rather than shown.
#include "../PostingFixture.h"

#include "formas/members/liquidation/LiquidationOpening.h"
#include "formas/members/liquidation/posting/FirmLiquidationRun.h"

#include "TestDb.h"

class FirmRunTest : public PostingTest {
protected:
    members::liquidation::FirmRunInputs firm;
    QStringList vouchers;   // vpbc_tipoproyec of every voucher the run printed

    // The loaded member's 0001-001 ticked, every loan cancelled whole, the rest to 2200.
    void ticked() {
        tick("0001", "001");
        for (int i = 0; i < ctx.curcrprestamo01.size(); ++i) {
            ctx.curcrprestamo01.edit(i, [](members::liquidation::LiquidationLoan& l) { l.nmtocancel = Decimal(30); });
            ctx.curcrprestamo01.leaveRow();
        }
        ctx.values.vpbn_genera = 4;
        ctx.values.vpbn_proyeccion = 1;
        inputs.txtccuenconta = QStringLiteral("2200");
    }

    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        product("0009", "Sobrante", "N");
        productAccounts();
        execAll("UPDATE bactasbanc SET nconseorde = 15, ctipasient = 'BAN' WHERE cctabancar = '100-2';"
                "UPDATE asparamete SET cprosalsob = '0009'");
        reloadParameters();
        resigned("100");
        firm.txtaccion = QStringLiteral("AP-7");
        firm.mainCaption = QStringLiteral("Liquidación de Asociados");
        firm.time = QStringLiteral("10:20:30");
    }

    // Another resigned member like "100", with his own product instances.
    void resigned(const char* id) {
        if (QLatin1String(id) != QLatin1String("100")) member(id, "R", "Otro Asociado");
        instance(id, "0001", "001", 100);
        instance(id, "0009", "001", 0);
    }

    // Set: the installation liquidates through several custody pairs.
    bool severalCustodyPairs = false;

    // The firm run pays what the member is owed to the account 2200.
    void restToTheAccount() {
        firm.chkctaconta = true;
        firm.posting.txtccuenconta = QStringLiteral("2200");
    }

    // The liquidation's credit concept "LQ" and the housing line "L1" in colones, its
    // receivable 1300, its entry type LIQ.
    void housingLine() {
        insert(QStringLiteral("crconcepto"), {{"ccodconcep", "LQ"}, {"cnormaglob", "S"}, {"nconsecnom", 41}});
        insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L1"}, {"cdetalleli", "Vivienda"}, {"nprioridad", 1}, {"ccodmoneda", "CRC"},
                                              {"comiteliqu", "N"}, {"ccrerevolu", "N"}, {"ccuentacxc", "1300"}, {"ccuentinte", "4300"},
                                              {"ccuentmora", "4400"}, {"ctipasient", "LIQ"}});
    }

    // The loaded member's 0001-001 ticked, his one loan cancelled with `amount` and the
    // rest to the account 2200, projected under pay-out kind 4.
    void projectCancellingTheLoan(const Decimal& amount) {
        tick("0001", "001");
        ctx.curcrprestamo01.edit(0, [&](members::liquidation::LiquidationLoan& l) { l.nmtocancel = amount; });
        ctx.curcrprestamo01.leaveRow();
        ctx.values.vpbn_genera = 4;
        ctx.values.vpbn_proyeccion = 1;
        inputs.txtccuenconta = QStringLiteral("2200");
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
    }

    // A fresh context with the parameters read again and `id` loaded (in colones).
    void loadAfresh(const char* id, Connection* through = nullptr) {
        ctx = members::liquidation::LiquidationContext();
        reloadParameters();
        ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
        ctx.values.vpbc_cidasociad = QString::fromLatin1(id);
        ASSERT_TRUE(loader(through ? *through : conn()).validate(QString::fromLatin1(id)).loaded) << shown.join(u'\n').toStdString();
    }

    // Loads and projects `id` with 0001-001 ticked under pay-out kind `kind`.
    void project(const char* id, int kind) {
        ctx = members::liquidation::LiquidationContext();
        reloadParameters();
        if (severalCustodyPairs) ctx.switches.prp_cusamaspcu = QStringLiteral("S");
        ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
        ASSERT_TRUE(members::liquidation::LiquidationOpening::readBankAccounts(conn(), QStringLiteral("ANA"), &ctx.curctasbanc));
        ctx.values.vpbc_cidasociad = QString::fromLatin1(id);
        ASSERT_TRUE(load(id).loaded) << shown.join(u'\n').toStdString();
        tick("0001", "001");
        ctx.values.vpbn_genera = kind;
        ctx.values.vpbn_proyeccion = 1;
        inputs.chkproducto = firm.posting.chkproducto;
        inputs.chkcheque = firm.posting.chkcheque;
        inputs.cbomoviliqu = firm.posting.cbomoviliqu;
        inputs.txtccuenconta = firm.posting.txtccuenconta;
        inputs.txtccuentacont0 = firm.posting.txtccuentacont0;
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
        shown.clear();
        asked.clear();
    }

    members::liquidation::FirmLiquidationRun run(Connection& c, const char* client = "", const QStringList& columns = {},
                                                 const QStringList& procedures = {}) {
        members::liquidation::FirmRunInputs in = firm;
        in.posting.user = inputs.user;
        in.posting.cmbcuenta = inputs.cmbcuenta;
        in.posting.memberName = QStringLiteral("Ana Mora Solis");
        in.posting.memberWord = QStringLiteral(" Asociado ");
        members::liquidation::FirmLiquidationRun r(c, ctx, questions(),
                                                   Installation::fixed(QString::fromLatin1(client), columns, procedures), today, in);
        r.voucher = [this](const members::liquidation::VoucherInputs&) { vouchers << ctx.values.vpbc_tipoproyec; };
        return r;
    }

    // The member's two loans (line L1) of 30, each with a pending and an in-transit item of 10.
    void loansWithItems(const QString& id) {
        for (const QString& op : {id + QStringLiteral("-1"), id + QStringLiteral("-2")}) {
            insert(QStringLiteral("crprestamo"), {{"cnumoperac", op}, {"cidasociad", id}, {"ccodigolin", "L1"},
                                                  {"nsaldocred", Decimal(30)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                                                  {"nfrecupago", 30}, {"ntasainter", Decimal(0)}});
            for (const auto& [cut, status] : {std::pair{QDate(2026, 11, 30), "P"}, std::pair{QDate(2026, 12, 31), "T"}})
                insert(QStringLiteral("plenvitran"),
                       {{"cidasociad", id}, {"cinstuasoc", "E1"}, {"ctipoplani", "01"}, {"ccodigener", "L1"},
                        {"dfechacort", QDateTime(cut, QTime(0, 0))}, {"cnumoperac", op}, {"ccodigolin", "L1"}, {"corigdeduc", "CR"},
                        {"cstatuspla", status}, {"ncuotareal", 10}, {"nsaldoactu", 10}, {"nmtoamorti", 10}});
        }
    }

    // Another resigned member (or "100") with loansWithItems, loaded afresh (through
    // `through` when given) with his two loans listed.
    void loadedWithItems(const char* id, Connection* through = nullptr) {
        if (QLatin1String(id) != QLatin1String("100")) resigned(id);
        loansWithItems(QString::fromLatin1(id));
        ASSERT_NO_FATAL_FAILURE(loadAfresh(id, through));
        ASSERT_EQ(ctx.curcrprestamo01.size(), 2);
    }

    // `sql` (%1 the member) run between the projection and the firm run, on this connection
    // or on `another`'s; none when null.
    void writtenMeanwhile(const char* sql, const QString& id, Connection* another) {
        if (!sql) return;
        Connection& writer = another ? *another : conn();
        ASSERT_TRUE(writer.exec(QString::fromLatin1(sql).replace(QStringLiteral("%1"), id))) << writer.lastError().toStdString();
    }

    // A run refused between projection and commit: the message shown, the database as it
    // stood before the run (`before`), the member still resigned.
    void expectRefusedWithNothingWritten(const members::liquidation::FirmRunOutcome& out, const QString& message, const QString& before,
                                         const char* member) {
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_FALSE(out.committed);
        EXPECT_TRUE(shown.join(u'\n').contains(message)) << shown.join(u'\n').toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_TRUE(memberRow(member).startsWith(u"R/")) << memberRow(member).toStdString();
    }

    // The run refused with `refusal` among what it showed, every table as `before`.
    void expectRefusedAsBefore(const members::liquidation::FirmRunOutcome& out, const char* refusal, const QString& before) {
        EXPECT_FALSE(out.committed);
        EXPECT_TRUE(shown.join(u'\n').contains(QString::fromUtf8(refusal))) << shown.join(u'\n').toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }

    // The firm run on `c`, the operator confirming, from a fresh list of messages. With a
    // `refusal` (its start, %1 the member) it must be refused with nothing written; without
    // one it must commit. True when it committed.
    bool firmRunCommits(Connection& c, const char* refusal, const char* member) {
        const QString before = testdb::snapshot(conn());
        shown.clear();
        answers = {true};
        const members::liquidation::FirmRunOutcome out = run(c).run();
        EXPECT_FALSE(conn().inTransaction());
        if (*refusal) {
            expectRefusedWithNothingWritten(out, QString::fromUtf8(refusal).replace(QStringLiteral("%1"), QLatin1String(member)), before,
                                            member);
            return false;
        }
        EXPECT_TRUE(out.committed) << shown.join(u'\n').toStdString();
        return out.committed;
    }

    // After a committed run: the member's two loans paid off and he liquidated.
    void expectLoansPaidAndLiquidated(const QString& id, const char* member) {
        EXPECT_EQ(rows(QStringLiteral("crprestamo WHERE cidasociad = '%1'").arg(id), QStringLiteral("cnumoperac, nsaldocred"),
                       QStringLiteral("cnumoperac")),
                  QStringLiteral("%1-1/0 %1-2/0").arg(id));
        EXPECT_EQ(memberRow(member), QStringLiteral("L/AP-7/N/N"));
    }

    QString memberRow(const char* id) {
        return rows(QStringLiteral("asmaestras WHERE cidasociad = '%1'").arg(QLatin1String(id)),
                    QStringLiteral("cestasocio, caccionper, cfirmletra, cfirmlesms"), QStringLiteral("cidasociad"));
    }
};
