// Settling a loan line's payroll instalments: the pools over the instalments oldest first,
// the backups under the receipt, the charge rows both ways, the new instalments, and the
// writes that must find the rows as they were read.
#include "SettlementFixture.h"

#include "AheadFailure.h"
#include "ForwardingConnection.h"
#include "support/CashInvariants.h"

#include "formas/cashdesk/apply/loans/settlement/InstalmentCharges.h"
#include "formas/cashdesk/apply/loans/settlement/InstalmentSettlement.h"
#include "formas/cashdesk/apply/loans/settlement/NewInstalments.h"
#include "formas/cashdesk/apply/loans/settlement/SettlementCalls.h"
#include "services/loans/Arrears.h"
#include "services/loans/ProjectionCharges.h"

#include <functional>

namespace settlementtest {
namespace {

const QDate kJan = day(2024, 1, 15), kFeb = day(2024, 2, 15);
const char* const kFebUntouched = "T 100.00 0.00 0.00 100.00 R0";

struct Amounts {
    const char *cargos = "0", *moratorios = "0", *intereses = "0", *amortizaci = "0";
};

class InstalmentSettlementTest : public SettlementTest {
protected:
    void amounts(const Amounts& a) {
        ctx.line.cargos = dec(a.cargos);
        ctx.line.moratorios = dec(a.moratorios);
        ctx.line.intereses = dec(a.intereses);
        ctx.line.amortizaci = dec(a.amortizaci);
    }
    bool settle(QString* mensaje = nullptr) {
        QString m;
        const bool ok = actualizar_planillas_cr(conn(), ctx, cargos, &result, &m);
        if (mensaje) *mensaje = m;
        return ok;
    }
    std::vector<::loans::ProjectionCharge> cargos;
    SettlementResult result;
};

// The table of the settlement's cases: two instalments of 100 (interest 10, amortisation
// 90), January pending and February in transit, unless the case lays its own.
TEST_P(InstalmentSettlementTest, PoolsOverTheInstalmentsOldestFirst) {
    struct Case {
        const char* name;
        std::function<void(InstalmentSettlementTest&)> lay;
        Amounts amounts;
        std::function<void(SettlementContext&)> adjust;
        const char* items;
        qint64 backups;
    };
    const auto twoInstalments = [](InstalmentSettlementTest& t) {
        t.instalment(kJan, "P", "0", "10", "90");
        t.instalment(kFeb, "T", "0", "10", "90");
    };
    const Case cases[] = {
        {"pools covering one instalment exactly stop after it", twoInstalments, {"0", "0", "10", "90"}, {},
         "A 0.00 100.00 0.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0", 1},
        {"four amounts of 0 still rewrite the oldest",
         [](InstalmentSettlementTest& t) {
             t.instalment(kJan, "P", "0", "10", "90", "0", nullptr, "20");
             t.instalment(kFeb, "T", "0", "10", "90");
         },
         {}, {}, "P 100.00 0.00 20.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0", 1},
        {"amortisation covered with arrears short keeps the status",
         [](InstalmentSettlementTest& t) { t.instalment(kJan, "P", "0", "10", "90", "5"); }, {"0", "2", "10", "90"}, {},
         "P 3.00 102.00 0.00 105.00 0000000009", 1},
        {"a payment reaching the second instalment", twoInstalments, {"0", "0", "20", "130"}, {},
         "A 0.00 100.00 0.00 100.00 0000000009 | T 50.00 50.00 0.00 100.00 0000000009", 2},
        {"an employer counting transit settles the pending only", twoInstalments, {"0", "0", "20", "180"},
         [](SettlementContext& c) { c.switches.considera_planitran = true; },
         "A 0.00 100.00 0.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0", 1},
        {"a cancellation with transit counted leaves the in-transit ones", twoInstalments, {"0", "0", "20", "180"},
         [](SettlementContext& c) {
             c.switches.considera_planitran = true;
             c.line.paymentType = "0006";
         },
         "A 0.00 100.00 0.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0", 1},
        {"a cancellation at the desk closes the in-transit ones", twoInstalments, {"0", "0", "10", "90"},
         [](SettlementContext& c) { c.line.paymentType = "0006"; },
         "A 0.00 100.00 0.00 100.00 0000000009 | A 0.00 100.00 0.00 100.00 R0", 2},
        {"a cancellation from a draft leaves them", twoInstalments, {"0", "0", "10", "90"},
         [](SettlementContext& c) {
             c.line.paymentType = "0006";
             c.line.origin = "OT";
         },
         "A 0.00 100.00 0.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0", 1},
        {"the server backs a cancellation up itself", twoInstalments, {"0", "0", "10", "90"},
         [](SettlementContext& c) {
             c.line.paymentType = "0006";
             c.line.origin = "OT";
             c.switches.prp_cplaniresp = true;
         },
         "A 0.00 100.00 0.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0", 0},
        {"no instalments", [](InstalmentSettlementTest&) {}, {"0", "0", "10", "90"},
         [](SettlementContext& c) { c.switches.vpbc_devengo = true; }, "", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec("DELETE FROM plenvitran");
        exec("DELETE FROM casaldopla");
        exec("DELETE FROM crtransdvg");
        k.lay(*this);
        const SettlementContext saved = ctx;
        amounts(k.amounts);
        if (k.adjust) k.adjust(ctx);
        QString mensaje;
        ASSERT_TRUE(settle(&mensaje)) << mensaje.toStdString();
        ctx = saved;
        EXPECT_EQ(items().toStdString(), k.items);
        EXPECT_EQ(count("SELECT COUNT(*) FROM casaldopla WHERE cllavereci = '0000000009'"), k.backups);
        EXPECT_CASH_INVARIANTS(conn());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM crtransdvg"), 0) << "no instalments, no accrued record";
}

// The backup keeps the instalment as it was before the receipt changed it.
TEST_P(InstalmentSettlementTest, BackupHoldsTheInstalmentBeforeThePayment) {
    instalment(kJan, "P", "0", "10", "90", "0", nullptr, "20");
    amounts({"0", "0", "10", "90"});
    ASSERT_TRUE(settle());
    Cursor r;
    ASSERT_TRUE(conn().exec("SELECT cstatuspla, nsaldoactu, ncuotapaga, cnumrecibo FROM casaldopla WHERE cllavereci = ?",
                            {ctx.stamp.receipt}, &r));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toString(), "P");
    EXPECT_EQ(r.value(0, 1).toDecimal(), dec("100"));
    EXPECT_EQ(r.value(0, 2).toDecimal(), dec("20"));
    EXPECT_EQ(r.value(0, 3).toString(), "R0");
}

// Client 0362 tolerates a balance up to 0.01 above its parts (and any below); every other
// client refuses any difference, and a refusal writes nothing.
TEST_P(InstalmentSettlementTest, ConsistencyOfTheBalance) {
    struct Case { const char* client; const char* balance; bool passes; };
    const Case cases[] = {
        {"036200", "100.01", true}, {"036200", "100.02", false}, {"036200", "99.00", true},
        {"", "100.01", false},      {"", "99.99", false},        {"", "100.00", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.client) + " " + k.balance);
        exec("DELETE FROM plenvitran");
        instalment(kJan, "P", "0", "10", "90", "0", k.balance);
        ctx.installation = Installation::fixed(QString::fromLatin1(k.client));
        amounts({"0", "0", "10", "90"});
        ASSERT_TRUE(conn().begin());
        const QString before = testdb::snapshot(conn());
        QString mensaje;
        EXPECT_EQ(settle(&mensaje), k.passes);
        if (!k.passes) {
            EXPECT_EQ(mensaje, inconsistentBalanceMessage());
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
        ASSERT_TRUE(conn().rollback());
    }
}

// Arrears grown since payroll stored them (M above S): paid in full they raise the quota
// due by M - S and leave the balance at 0; a part not above S raises nothing.
TEST_P(InstalmentSettlementTest, ArrearsGrownSinceTheInstalmentWasStored) {
    exec("INSERT INTO crcodlinea (ccodigolin, nintermora) VALUES ('L1', 24)");
    const QDate cutoff = day(2023, 10, 20);
    instalment(cutoff, "P", "0", "10", "90", "5");
    Cursor list;
    ASSERT_EQ(::loans::fnc_calcmora(conn(), "100", "OP1", ctx.stamp.workingDate, list), 1);
    const Decimal m = list.value(0, "nmtomorato").toDecimal();
    ASSERT_GT(m, dec("5"));
    ctx.line.moratorios = m;
    ctx.line.intereses = dec("10");
    ctx.line.amortizaci = dec("90");
    ASSERT_TRUE(settle());
    EXPECT_EQ(items(), QStringLiteral("A 0.00 %1 0.00 %2 0000000009")
                           .arg((m + dec("100")).toString(2), (dec("100") + m).toString(2)));

    exec("DELETE FROM plenvitran");
    instalment(cutoff, "P", "0", "10", "90", "5");
    amounts({"0", "3", "0", "0"});
    ASSERT_TRUE(settle());
    EXPECT_EQ(items(), "P 102.00 3.00 0.00 105.00 0000000009");
    EXPECT_CASH_INVARIANTS(conn());

    // A pool above the stored arrears but short of M: the stored arrears end at 0 (not
    // below), the quota due grows by what was paid above them, and the balance still
    // equals its parts.
    exec("DELETE FROM plenvitran");
    instalment(cutoff, "P", "0", "10", "90", "5");
    amounts({"0", "7", "0", "0"});
    ASSERT_TRUE(settle());
    EXPECT_EQ(items(), "P 100.00 7.00 0.00 107.00 0000000009");
    EXPECT_EQ(conn().scalar("SELECT nmtomorato FROM plenvitran").toDecimal(), dec("0"));
    EXPECT_CASH_INVARIANTS(conn());
}

// With accrual on, what the interest collected of the cut-off's accrual is recorded, and
// a record of 0 is written when nothing accrued was collected.
TEST_P(InstalmentSettlementTest, AccruedInterestCollected) {
    ctx.switches.vpbc_devengo = true;
    instalment(kJan, "P", "0", "10", "90");
    exec("INSERT INTO crinterdia (cnumoperac, dfechacort, nmtointere) VALUES ('OP1', ?, 6)", {kJan});
    amounts({"0", "0", "10", "90"});
    ASSERT_TRUE(settle());
    EXPECT_EQ(result.accrued, dec("6"));
    EXPECT_EQ(conn().scalar("SELECT nintdeveng FROM plenvitran").toDecimal(), dec("6"));
    EXPECT_EQ(conn().scalar("SELECT nmtodeveng FROM crtransdvg WHERE cnumrecibo = '0000000009' AND cdetalle = 'CAJAS'")
                  .toDecimal(),
              dec("6"));

    exec("DELETE FROM crtransdvg");
    exec("DELETE FROM plenvitran");
    instalment(kFeb, "T", "0", "10", "90");
    ASSERT_TRUE(settle());
    EXPECT_EQ(conn().scalar("SELECT nmtodeveng FROM crtransdvg").toDecimal(), dec("0"));
}

// Part of the charges over two rows read in charge order A (10.00), B (5.00): 12.00 pays
// A whole and 2.00 of B, and cur_cargos learns both; a part of 0 touches no row.
TEST_P(InstalmentSettlementTest, ChargesOfAnExistingInstalment) {
    instalment(kJan, "P", "15", "10", "90");
    chargeRow(kJan, "A", "10");
    chargeRow(kJan, "B", "5");
    amounts({"12", "0", "10", "90"});
    ASSERT_TRUE(settle());
    Cursor rows;
    ASSERT_TRUE(conn().exec("SELECT ccodigocar, nsaldocarg, nultimpago FROM plcargospc ORDER BY ccodigocar", {}, &rows));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, 1).toDecimal(), dec("0"));
    EXPECT_EQ(rows.value(0, 2).toDecimal(), dec("10"));
    EXPECT_EQ(rows.value(1, 1).toDecimal(), dec("3"));
    EXPECT_EQ(rows.value(1, 2).toDecimal(), dec("2"));
    ASSERT_EQ(cargos.size(), 2u);
    EXPECT_EQ(cargos[0].monto_aplica, dec("10"));
    EXPECT_EQ(cargos[0].monto_dist, dec("10"));
    EXPECT_EQ(cargos[1].monto_aplica, dec("2"));
    EXPECT_EQ(cargos[1].monto_dist, dec("2"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM cacargospc WHERE cllavereci = '0000000009'"), 2);
    EXPECT_EQ(items(), "P 3.00 112.00 0.00 115.00 0000000009");

    exec("UPDATE plcargospc SET nsaldocarg = 5, nultimpago = 7");
    exec("DELETE FROM plenvitran");
    instalment(kJan, "P", "10", "10", "90");
    cargos.clear();
    amounts({"0", "0", "10", "90"});
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("SELECT COUNT(*) FROM plcargospc WHERE nultimpago = 7"), 2) << "a charge part of 0 reads and writes none";
}

// A charge the work set lacks joins it with its catalogue row as it was read with the
// charge rows, the same row the catalogue's own read gives (and empty for a code the
// catalogue lacks): the settlement sends no read of the catalogue of its own.
TEST_P(InstalmentSettlementTest, ChargesJoinTheWorkSetWithTheirCatalogueRows) {
    exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, ctipoperad, caplicable, nvalorporc, ccuentacon,"
         " ccapitaliz, nmontocarg, ccuotsobre) VALUES ('A', 'Cargo administrativo', 'S', '%', 'C', 1.5, '2-50', 'N', 3, 'S')");
    instalment(kJan, "P", "15", "10", "90");
    chargeRow(kJan, "A", "10");
    chargeRow(kJan, "B", "5");
    amounts({"15", "0", "10", "90"});
    ForwardingConnection recording(conn());
    QStringList catalogueReads;
    recording.afterStatement = [&](const QString& sql) {
        if (sql.contains(QStringLiteral("crcodcargo"))) catalogueReads << sql;
    };
    QString mensaje;
    ASSERT_TRUE(actualizar_planillas_cr(recording, ctx, cargos, &result, &mensaje)) << mensaje.toStdString();
    EXPECT_EQ(catalogueReads.size(), 1) << catalogueReads.join(u'\n').toStdString();
    ASSERT_EQ(cargos.size(), 2u);
    for (const ::loans::ProjectionCharge& got : cargos) {
        SCOPED_TRACE(got.ccodigocar.toStdString());
        std::vector<::loans::ProjectionCharge> read;
        const ::loans::ProjectionCharge* want = ::loans::chargeOf(conn(), got.ccodigocar, "L1", read);
        ASSERT_NE(want, nullptr);
        EXPECT_EQ(got.ccodigolin, want->ccodigolin);
        EXPECT_EQ(got.cdetacargo, want->cdetacargo);
        EXPECT_EQ(got.caplisobre, want->caplisobre);
        EXPECT_EQ(got.ctipoperad, want->ctipoperad);
        EXPECT_EQ(got.caplicable, want->caplicable);
        EXPECT_EQ(got.nvalorporc, want->nvalorporc);
        EXPECT_EQ(got.ccuentacon, want->ccuentacon);
        EXPECT_EQ(got.ccapitaliz, want->ccapitaliz);
        EXPECT_EQ(got.nmontocarg, want->nmontocarg);
        EXPECT_EQ(got.ccuotsobre, want->ccuotsobre);
        EXPECT_EQ(got.monto_cargo, dec("0"));
    }
    EXPECT_EQ(cargos[0].cdetacargo, QStringLiteral("Cargo administrativo"));
    EXPECT_EQ(cargos[0].monto_dist, dec("10"));
    EXPECT_TRUE(cargos[1].cdetacargo.isEmpty()) << "B is not in the catalogue";
    EXPECT_EQ(cargos[1].monto_dist, dec("5"));
}

// Charges paid on an instalment without charge rows cannot be spread: the line fails.
TEST_P(InstalmentSettlementTest, ChargesWithoutTheirRowsFail) {
    instalment(kJan, "P", "5", "10", "90");
    amounts({"5", "0", "10", "90"});
    QString mensaje;
    EXPECT_FALSE(settle(&mensaje));
    EXPECT_TRUE(mensaje.endsWith("Inconsistencia al calcular los cargos.")) << mensaje.toStdString();
}

// Another desk changing the instalment between the read and the write (here a procedure
// that runs before the writes) fails the line with our text.
TEST_P(InstalmentSettlementTest, AnInstalmentChangedMeanwhileFails) {
    instalment(kJan, "P", "0", "10", "90");
    ctx.installation = Installation::fixed("036200", {}, {"Usp_INS_AbonoMora"});
    fake("Usp_INS_AbonoMora", [](const ServerCall& call) {
        return call.conn.exec("UPDATE plenvitran SET nsaldoactu = 0, cstatuspla = 'A'");
    });
    amounts({"0", "0", "10", "90"});
    QString mensaje;
    EXPECT_FALSE(settle(&mensaje));
    EXPECT_EQ(mensaje, changedMeanwhileMessage());
}

// Two desks paying one instalment on PostgreSQL: the second desk's receipt read the
// instalment before the first committed its own payment, so its write finds the row
// changed and the whole receipt is refused; only the first payment remains.
TEST_P(InstalmentSettlementTest, TwoDesksPayingOneInstalment) {
    if (!isPg()) GTEST_SKIP() << "SQLite lets one writer at a time into a transaction";
    instalment(kJan, "P", "0", "10", "90");
    amounts({"0", "0", "10", "90"});
    ctx.installation = Installation::fixed("036200", {}, {"Usp_INS_AbonoMora"});
    std::unique_ptr<Connection> other = scratch().openAnother();
    ASSERT_TRUE(other);
    bool firstDeskPaid = false;
    QString firstMessage;
    SettlementContext first = ctx;
    first.stamp.receipt = "0000000001";
    fake("Usp_INS_AbonoMora", [&](const ServerCall&) {
        if (firstDeskPaid) return true;
        firstDeskPaid = true;
        std::vector<::loans::ProjectionCharge> none;
        SettlementResult r;
        return other->begin() && actualizar_planillas_cr(*other, first, none, &r, &firstMessage) && other->commit();
    });
    ASSERT_TRUE(conn().begin());
    QString mensaje;
    // The instalment's write may be sent ahead: its refusal then comes with the next statement.
    const bool settled = settle(&mensaje);
    EXPECT_EQ(failureOf(conn(), settled, mensaje), changedMeanwhileMessage());
    ASSERT_TRUE(conn().rollback());
    EXPECT_TRUE(firstDeskPaid) << firstMessage.toStdString();
    EXPECT_EQ(items(), "A 0.00 100.00 0.00 100.00 0000000001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM casaldopla"), 1) << "only the first desk's backup";
}

// The descending-instalment mode: the interest cancelled per instalment is the interest
// that instalment took (not the line's whole amount), and a missing term refuses.
TEST_P(InstalmentSettlementTest, DescendingModeInterestAndTerm) {
    instalment(kJan, "P", "0", "10", "90");
    instalment(kFeb, "P", "0", "10", "90");
    ctx.switches.prp_abonodesc = true;
    ctx.line.intcorrmor = dec("15");
    amounts({"0", "0", "5", "180"});
    ctx.installation = Installation::fixed({}, {}, {"Usp_Upd_Cobros_CancIntDev_Filter"});
    QStringList cancelled;
    fake("Usp_Upd_Cobros_CancIntDev_Filter", [&](const ServerCall& call) {
        cancelled << call.args.at(2).toDecimal().toString(2);
        return true;
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(cancelled.join(u' '), "10.00 10.00");
    EXPECT_EQ(result.prpr_pendcancela, 2);

    exec("DELETE FROM plenvitran");
    instalment(kJan, "P", "0", "10", "90");
    ctx.switches.prp_calcudevdes = true;
    fake("Usp_Sel_Cajas_PlazoOperac_Filter", [](const ServerCall& call) {
        if (call.out) *call.out = Cursor(QStringList{"nnumcuotas"});
        return true;
    });
    QString mensaje;
    EXPECT_FALSE(settle(&mensaje));
    EXPECT_TRUE(mensaje.contains("plazo")) << mensaje.toStdString();
}

// The client variants around the writes, each with a recording procedure: which ones run,
// in which order, and what the instalment ends as.
TEST_P(InstalmentSettlementTest, ClientVariantsAndTheirProcedures) {
    struct Case {
        const char* client;
        QStringList procedures;
        Amounts amounts;
        bool validatePartial;
        const char* calls;
        const char* items;
    };
    const QStringList all = {"Usp_INS_AbonoMora", "Usp_Gen_Proyeccion_ActuQuintaPlani_Filter",
                             "USP_GEN_Planillas_AplicaPlaPoliCobros_Filter"};
    const Case cases[] = {
        // Arrears payment before the writes, the fifth payroll after them for the applied one.
        {"036200", all, {"0", "0", "10", "90"}, false, "Usp_INS_AbonoMora:P Usp_Gen_Proyeccion_ActuQuintaPlani_Filter:A",
         "A 0.00 100.00 20.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0"},
        {"005500", {"Usp_INS_AbonoMora"}, {"0", "0", "5", "0"}, false, "Usp_INS_AbonoMora:P",
         "P 95.00 5.00 20.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0"},
        // Client 0044's policy payroll for each instalment the pools went past.
        {"004400", all, {"0", "0", "20", "120"}, false,
         "Usp_Gen_Proyeccion_ActuQuintaPlani_Filter:A USP_GEN_Planillas_AplicaPlaPoliCobros_Filter:A",
         "A 0.00 100.00 20.00 100.00 0000000009 | T 60.00 40.00 0.00 100.00 0000000009"},
        // Client 0233: the last payment accumulates on the instalment.
        {"023300", {}, {"0", "0", "5", "0"}, false, "", "P 95.00 25.00 20.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0"},
        // Partial-payment validation: the accumulated payments fold into the last payment.
        {"", {}, {"0", "0", "5", "0"}, true, "", "P 95.00 25.00 0.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0"},
        // Without the procedures nothing is called.
        {"036200", {}, {"0", "0", "10", "90"}, false, "",
         "A 0.00 100.00 20.00 100.00 0000000009 | T 100.00 0.00 0.00 100.00 R0"},
    };
    QStringList calls;
    for (const QString& name : all)
        fake(name, [&calls, name](const ServerCall& call) {
            // The status read (argument 12 of the arrears payment) or "A" for the others.
            calls << name + u':' + (name == u"Usp_INS_AbonoMora" ? call.args.at(11).toString() : QStringLiteral("A"));
            return true;
        });
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.client) + " " + k.calls);
        exec("DELETE FROM plenvitran");
        instalment(kJan, "P", "0", "10", "90", "0", nullptr, "20");
        instalment(kFeb, "T", "0", "10", "90");
        calls.clear();
        ctx.installation = Installation::fixed(QString::fromLatin1(k.client), {}, k.procedures);
        ctx.switches.prp_cvalabopar = k.validatePartial;
        amounts(k.amounts);
        QString mensaje;
        ASSERT_TRUE(settle(&mensaje)) << mensaje.toStdString();
        EXPECT_EQ(calls.join(u' ').toStdString(), k.calls);
        EXPECT_EQ(items().toStdString(), k.items);
    }
}

// Client 0295 capitalises every charge row visited, also with 0; client 0020 registers
// each charge applied; client 0464's draft charges apart are not the instalments'.
TEST_P(InstalmentSettlementTest, ChargeVariants) {
    instalment(kJan, "P", "15", "10", "90");
    chargeRow(kJan, "A", "10");
    chargeRow(kJan, "B", "5");
    QStringList capitalised, registered;
    fake("Usp_Gen_General_CapCargoPeriodo_Filter", [&](const ServerCall& call) {
        capitalised << call.args.at(5).toString() + u'=' + call.args.at(10).toDecimal().toString(2);
        return true;
    });
    fake("Usp_Ins_RegistroCargosAplicados_Filter", [&](const ServerCall& call) {
        registered << call.args.at(4).toString() + u'=' + call.args.at(8).toString();
        if (call.out) {
            *call.out = Cursor(QStringList{"resultado"});
            call.out->append({qint64(1)});
        }
        return true;
    });
    ctx.switches.prp_cargpercap = true;
    ctx.installation = Installation::fixed("002000", {}, {"Usp_Ins_RegistroCargosAplicados_Filter"});
    amounts({"4", "0", "0", "0"});
    ASSERT_TRUE(settle());
    EXPECT_EQ(capitalised.join(u' '), "A=4.00 B=0.00");
    EXPECT_EQ(registered.join(u' '), "A=4.00 B=0.00");

    // A capitalisation refused fails the line with its text.
    fake("Usp_Gen_General_CapCargoPeriodo_Filter", [](const ServerCall&) { return false; });
    QString mensaje;
    EXPECT_FALSE(settle(&mensaje));
    EXPECT_TRUE(mensaje.startsWith("No fue posible ingresar la capitalización del cargo periódico.")) << mensaje.toStdString();

    // Client 0464: the draft's other charges come off the charges pool.
    exec("DELETE FROM plenvitran");
    exec("UPDATE plcargospc SET nsaldocarg = nmtocargos, nultimpago = 0");
    instalment(kJan, "P", "15", "10", "90");
    ASSERT_TRUE(conn().exec("ALTER TABLE cagirotran ADD COLUMN notrocargo NUMERIC(15, 2)"));
    exec("INSERT INTO cagirotran (nconstrans, cidasociad, notrocargo) VALUES (7, '100', 6)");
    ctx.switches.prp_cargpercap = false;
    ctx.installation = Installation::fixed("046400", {"cagirotran.notrocargo"});
    ctx.line.draft = 7;
    amounts({"10", "0", "0", "0"});
    ASSERT_TRUE(settle());
    EXPECT_EQ(conn().scalar("SELECT nmtocargos FROM plenvitran").toDecimal(), dec("11"));
}

// A loan of twelve instalments is settled in the statements of a loan of one.
TEST_P(InstalmentSettlementTest, ManyInstalmentsInTheStatementsOfOne) {
    const auto statementsFor = [&](int n) {
        exec("DELETE FROM plenvitran");
        exec("DELETE FROM plcargospc");
        for (int k = 0; k < n; ++k) {
            instalment(kJan.addMonths(k), "P", "5", "10", "90");
            chargeRow(kJan.addMonths(k), "A", "5");
        }
        const QString total = QString::number(n);
        ctx.line.cargos = dec("5") * Decimal(qint64(n));
        ctx.line.intereses = dec("10") * Decimal(qint64(n));
        ctx.line.amortizaci = dec("90") * Decimal(qint64(n));
        ctx.switches.vpbc_devengo = true;
        cargos.clear();
        conn().resetStatementCount();
        QString mensaje;
        EXPECT_TRUE(settle(&mensaje)) << mensaje.toStdString();
        const qint64 sent = conn().statementsSent();
        EXPECT_EQ(count("SELECT COUNT(*) FROM plenvitran WHERE cstatuspla = 'A'"), n) << total.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM plcargospc WHERE nsaldocarg = 0"), n);
        return sent;
    };
    EXPECT_EQ(statementsFor(12), statementsFor(1));
}

// January's instalment and charge row paid off leave every column alike whether they are
// the write's only rows (SQLite then writes each by its key) or go with February's, which
// the payment reaches too; the accrued interest collected, so every value is set.
TEST_P(InstalmentSettlementTest, AnInstalmentWrittenAloneOrWithOthersEndsAlike) {
    const auto januaryAfter = [&](bool withFebruary) {
        for (const char* table : {"plenvitran", "plcargospc", "casaldopla", "cacargospc", "crtransdvg"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        instalment(kJan, "P", "5", "10", "90");
        chargeRow(kJan, "A", "5");
        if (withFebruary) {
            instalment(kFeb, "P", "5", "10", "90");
            chargeRow(kFeb, "A", "5");
        }
        amounts(withFebruary ? Amounts{"10", "0", "20", "130"} : Amounts{"5", "0", "10", "90"});
        ctx.switches.vpbc_devengo = true;
        cargos.clear();
        QString mensaje;
        EXPECT_TRUE(settle(&mensaje)) << mensaje.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM plenvitran WHERE cstatuspla = 'A'"), 1);
        QStringList out;
        for (const char* table : {"plenvitran", "plcargospc"}) {
            Cursor r;
            EXPECT_TRUE(conn().exec(QStringLiteral("SELECT * FROM %1 WHERE dfechacort = ?").arg(QString::fromLatin1(table)),
                                    {kJan}, &r));
            for (int k = 0; k < r.rowCount(); ++k)
                for (int i = 0; i < r.columnCount(); ++i) out << r.columns().at(i) + u'=' + r.value(k, i).toString();
        }
        return out;
    };
    const QStringList alone = januaryAfter(false), withOthers = januaryAfter(true);
    ASSERT_FALSE(alone.isEmpty());
    EXPECT_EQ(alone, withOthers);
    EXPECT_CASH_INVARIANTS(conn());
}

// The new instalments of the line's loan: its rows only, in one batch, with their charge
// rows from the charges paid within each (X 10.00 and Y 5.00 of the period, 12.00 paid).
TEST_P(InstalmentSettlementTest, NewInstalmentsAndTheirCharges) {
    using cashdesk::window::NewInstalment;
    const auto row = [](const char* op, const char* status, const QDate& cutoff, const char* paid) {
        NewInstalment r;
        r.cidasociad = "100";
        r.cinstuasoc = "E1";
        r.ctipoplani = "01";
        r.cnumoperac = QString::fromLatin1(op);
        r.ccodigolin = "L1";
        r.dfechacort = cutoff;
        r.dfechamovi = QDateTime(day(2024, 1, 20), QTime(9, 0));
        r.ncuotareal = dec("100");
        r.ncuotapaga = dec(paid);
        r.nmtoamorti = dec("100") - dec(paid);
        r.cstatuspla = QString::fromLatin1(status);
        r.corigdeduc = "CR";
        r.totalcargo = dec("12");
        return r;
    };
    std::vector<NewInstalment> cursor = {row("OP1", "A", kFeb, "100"), row("OP2", "T", kFeb, "40"),
                                         row("OP1", "T", day(2024, 3, 15), "40")};
    cargos = {{}, {}};
    cargos[0].ccodigocar = "X";
    cargos[0].monto_cargo = dec("10");
    cargos[1].ccodigocar = "Y";
    cargos[1].monto_cargo = dec("5");
    QString mensaje;
    ASSERT_TRUE(crear_nuevas_planillas(conn(), ctx, cursor, cargos, &mensaje)) << mensaje.toStdString();
    EXPECT_EQ(items(), "A 0.00 100.00 0.00 100.00 0000000009 | T 60.00 40.00 0.00 100.00 0000000009");
    EXPECT_EQ(count("SELECT COUNT(*) FROM plenvitran WHERE cnumoperac = 'OP2'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM plenvitran WHERE cnumoperac = 'OP1' AND cstatuspla = 'A' AND nmtoamorti = 0"), 1);
    Cursor rows;
    ASSERT_TRUE(conn().exec("SELECT ccodigocar, nmtocargos, nsaldocarg, nultimpago FROM plcargospc"
                            " WHERE dfechacort = ? ORDER BY ccodigocar",
                            {kFeb}, &rows));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, 2).toDecimal(), dec("0"));
    EXPECT_EQ(rows.value(0, 3).toDecimal(), dec("10"));
    EXPECT_EQ(rows.value(1, 1).toDecimal(), dec("5"));
    EXPECT_EQ(rows.value(1, 2).toDecimal(), dec("3"));
    EXPECT_EQ(rows.value(1, 3).toDecimal(), dec("2"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM plcargospc"), 4) << "each new instalment gets a row per period charge";
}

// The new rows take the loan's send-to-payroll mark from its newest instalment, the
// receipt's entry, and their pending interest as the cut's total; crea_cursorplani drops
// one member's loan from the records and keeps the other loans' rows.
TEST_P(InstalmentSettlementTest, NewInstalmentMarksAndTheRecordsPerLoan) {
    using cashdesk::window::NewInstalment;
    instalment(kJan, "A", "0", "0", "0", "0", "0");
    exec("UPDATE plenvitran SET cenviaplan = 'N'");
    NewInstalment r;
    r.cidasociad = "100";
    r.cnumoperac = "OP1";
    r.dfechacort = kFeb;
    r.cstatuspla = "T";
    r.ncuotareal = dec("50");
    r.nmtointere = dec("7");
    std::vector<NewInstalment> cursor = {r, r};
    cursor[1].cnumoperac = "OP2";
    cashdesk::window::crea_cursorplani(cursor, " 100", "OP1 ");
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].cnumoperac, "OP2");
    cursor.push_back(r);
    QString mensaje;
    ASSERT_TRUE(crear_nuevas_planillas(conn(), ctx, cursor, cargos, &mensaje)) << mensaje.toStdString();
    Cursor row;
    ASSERT_TRUE(conn().exec("SELECT cenviaplan, casientoco, ctipasient, nmtointeto, nsaldoactu, ccodtipabo FROM plenvitran"
                            " WHERE dfechacort = ?",
                            {QDateTime(kFeb, QTime(0, 0))}, &row));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), "N");
    EXPECT_EQ(row.value(0, 1).toString(), ctx.stamp.entry);
    EXPECT_EQ(row.value(0, 2).toString(), ctx.stamp.entryType);
    EXPECT_EQ(row.value(0, 3).toDecimal(), dec("7"));
    EXPECT_EQ(row.value(0, 4).toDecimal(), dec("50"));
    EXPECT_EQ(row.value(0, 5).toString(), "0001");
}

// The dates procedure's answer is checked: its failure fails the line, and the failed
// call goes to the error log (not to the clipboard).
TEST_P(InstalmentSettlementTest, ADatesProcedureFailureFailsTheNewInstalments) {
    cashdesk::window::NewInstalment r;
    r.cidasociad = "100";
    r.cnumoperac = "OP1";
    r.dfechacort = kFeb;
    r.cstatuspla = "T";
    ctx.switches.prp_actfecplan = true;
    fake("USP_Gen_General_ActuFechasPlani_Filter", [](const ServerCall& call) {
        if (call.message) *call.message = "fechas";
        return false;
    });
    QString mensaje;
    EXPECT_FALSE(crear_nuevas_planillas(conn(), ctx, {r}, cargos, &mensaje));
    EXPECT_EQ(mensaje, "fechas");
    EXPECT_TRUE(logged().contains("USP_Gen_General_ActuFechasPlani_Filter")) << logged().toStdString();
}

VELNOR_DB_TEST_SUITE(InstalmentSettlementTest);

}  // namespace
}  // namespace settlementtest
