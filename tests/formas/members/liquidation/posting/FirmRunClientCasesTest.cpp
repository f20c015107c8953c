// The firm run's client variants that change what it asks, prints or moves: 0100's
// question on the loans left with a balance, 0186's voucher values, 0032/0220's payroll
// recalculation of the items in transit, and 1531's change of the member's id to his
// identity number (every record of the run moved with him, or nothing when another member
// holds that number).
#include "FirmRunFixture.h"

#include "LiquidationInvariants.h"

using namespace members::liquidation;

namespace {
const QString kRecalculate = QString::fromUtf8("¿Desea recalcular la cuota de los créditos que quedarán con saldo?");
}  // namespace

class FirmRunClientCases : public FirmRunTest {
protected:
    void SetUp() override {
        FirmRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(QStringLiteral("crconcepto"), {{"ccodconcep", "LQ"}, {"cnormaglob", "S"}, {"nconsecnom", 41}});
        insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L1"}, {"cdetalleli", "Vivienda"}, {"nprioridad", 1},
                                              {"ccodmoneda", "CRC"}, {"comiteliqu", "N"}, {"ccrerevolu", "N"},
                                              {"ccuentacxc", "1300"}, {"ccuentinte", "4300"}, {"ccuentmora", "4400"},
                                              {"ctipasient", "LIQ"}});
        // A line the liquidation leaves alone.
        insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L9"}, {"ccodmoneda", "CRC"}, {"comiteliqu", "S"}});
        toLedger();
    }
    void toLedger() {
        firm = FirmRunInputs();
        firm.txtaccion = QStringLiteral("AP-7");
        firm.time = QStringLiteral("10:20:30");
        restToTheAccount();
    }
    // A resigned member `id` (100 is the fixture's) with his loan OP-id of 60 on line L1.
    void withLoan(const QString& id) {
        if (id != u"100") resigned(qPrintable(id));
        insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-" + id}, {"cidasociad", id}, {"ccodigolin", "L1"},
                                              {"nsaldocred", Decimal(60)}, {"nmontoapro", Decimal(1000)}, {"cfrecupago", "01"},
                                              {"nfrecupago", 30}, {"ntasainter", Decimal(0)}});
    }
    // Loads `id` with 0001 ticked and his loan cancelling `cancelled`, and projects.
    void projectWithLoan(const QString& id, const Decimal& cancelled) {
        ctx = LiquidationContext();
        reloadParameters();
        ctx.values.vpbc_cmonelocal = QStringLiteral("CRC");
        ctx.values.vpbc_cidasociad = id;
        ASSERT_TRUE(load(qPrintable(id)).loaded) << shown.join(u'\n').toStdString();
        ASSERT_EQ(ctx.curcrprestamo01.size(), 1);
        tick("0001", "001");
        ctx.curcrprestamo01.edit(0, [&](LiquidationLoan& l) { l.nmtocancel = cancelled; });
        ctx.curcrprestamo01.leaveRow();
        ctx.values.vpbn_genera = 4;
        ctx.values.vpbn_proyeccion = 1;
        inputs.txtccuenconta = QStringLiteral("2200");
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
        shown.clear();
        asked.clear();
    }
};

// 0100 asks whether to recalculate the instalment only when a loan line keeps a balance,
// and keeps the answer for the line change; nobody else is asked.
TEST_P(FirmRunClientCases, Client0100AsksAboutLoansLeftWithABalance) {
    struct Case {
        const char* name;
        const char* client;
        bool withLoan;
        QList<bool> answers;
        bool asksIt;
        bool kept;
    };
    const QString first = QString::fromUtf8("¿Realmente desea realizar el proceso?");
    int n = 0;
    for (const Case& c : {
             Case{"0100, a loan left with a balance, Yes", "0100", true, {true, true}, true, true},
             Case{"0100, a loan left with a balance, No", "0100", true, {true, false}, true, false},
             Case{"0100 without loans", "0100", false, {true}, false, false},
             Case{"another client with a loan", "", true, {true}, false, false},
         }) {
        SCOPED_TRACE(c.name);
        const QString id = QString::number(120 + n++);
        if (c.withLoan) {
            withLoan(id);
            projectWithLoan(id, Decimal(20));
        } else {
            resigned(qPrintable(id));
            project(qPrintable(id), 4);
        }
        answers = c.answers;
        ctx.properties.prp_ajustaplazo_grelvimunta = false;
        ASSERT_TRUE(run(conn(), c.client).run().committed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(asked, c.asksIt ? (QStringList{first, kRecalculate}) : (QStringList{first}));
        EXPECT_EQ(ctx.properties.prp_ajustaplazo_grelvimunta, c.kept);
        EXPECT_CASH_INVARIANTS(conn());
        EXPECT_LIQUIDATION_INVARIANTS(conn());
    }
}

// 0186's voucher shows the values the others leave out (vlcl_mostrar).
TEST_P(FirmRunClientCases, Client0186VoucherShowsItsValues) {
    int n = 0;
    for (const auto& [client, shows] : std::vector<std::pair<const char*, bool>>{{"0186", true}, {"", false}, {"0100", false}}) {
        SCOPED_TRACE(client);
        const QString id = QString::number(130 + n++);
        resigned(qPrintable(id));
        project(qPrintable(id), 4);
        answers = {true};
        FirmLiquidationRun r = run(conn(), client);
        std::vector<VoucherInputs> printed;
        r.voucher = [&](const VoucherInputs& v) { printed.push_back(v); };
        ASSERT_TRUE(r.run().committed) << shown.join(u'\n').toStdString();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].vlcl_mostrar, shows);
        EXPECT_EQ(printed[0].txtaccion, QStringLiteral("AP-7"));
    }
}

// 0032 and 0220 recalculate, each through its own procedure, the payroll items in transit
// of every loan the liquidation leaves with a balance; a failing recalculation does not
// stop the liquidation.
TEST_P(FirmRunClientCases, Clients0032And0220RecalculateTheItemsInTransit) {
    struct Case {
        const char* client;
        const char* procedure;
        bool fails;
    };
    int n = 0;
    for (const Case& c : {Case{"0032", "usp_Recalculo_Planillas", false}, Case{"0220", "usp_Recalculo_Planillas_pomeli", false},
                          Case{"0032", "usp_Recalculo_Planillas", true}}) {
        SCOPED_TRACE(std::string(c.client) + (c.fails ? " failing" : ""));
        const QString id = QString::number(140 + n++);
        resigned(qPrintable(id));
        // The kept loan OP-9: one item in transit, one paid; OP-8's pending item is not asked for.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred) VALUES ('OP-9-%1', '%1', 'L9', 50)"),
              QStringLiteral("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred) VALUES ('OP-8-%1', '%1', 'L9', 30)"),
              QStringLiteral("INSERT INTO plenvitran (cidasociad, cnumoperac, corigdeduc, cstatuspla, dfechacort, nsaldoactu)"
                             " VALUES ('%1', 'OP-9-%1', 'CR', 'T', '2026-11-30', 0)"),
              QStringLiteral("INSERT INTO plenvitran (cidasociad, cnumoperac, corigdeduc, cstatuspla, dfechacort, nsaldoactu)"
                             " VALUES ('%1', 'OP-9-%1', 'CR', 'A', '2026-10-31', 0)"),
              QStringLiteral("INSERT INTO plenvitran (cidasociad, cnumoperac, corigdeduc, cstatuspla, dfechacort, nsaldoactu)"
                             " VALUES ('%1', 'OP-8-%1', 'CR', 'P', '2026-11-30', 0)")})
            ASSERT_TRUE(conn().exec(sql.arg(id))) << sql.toStdString();
        QStringList calls;
        const QString name = QString::fromLatin1(c.procedure);
        ServerCatalog::instance().addProcedure(name, [&calls, fails = c.fails](const ServerCall& call) {
            QStringList args;
            for (const Value& v : call.args) args << v.toString();
            calls << args.join(u'|');
            return !fails;
        });
        registered << name;
        project(qPrintable(id), 4);
        answers = {true};
        ASSERT_TRUE(run(conn(), c.client).run().committed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(calls, QStringList{QStringLiteral("%1|OP-9-%1|1").arg(id)});
        EXPECT_EQ(memberRow(qPrintable(id)), QStringLiteral("L/AP-7/N/N"));
        ServerCatalog::instance().remove(name);
        registered.removeAll(name);
        EXPECT_LIQUIDATION_INVARIANTS(conn());
    }
}

// 1531: the liquidated member's id becomes his identity number, with every record the run
// wrote; when another member already holds that number the whole run rolls back.
TEST_P(FirmRunClientCases, Client1531ChangesTheMemberIdToHisIdentityNumber) {
    execAll("UPDATE asmaestras SET ccedulasoc = '1-0234-0567' WHERE cidasociad = '100'");
    project("100", 4);
    answers = {true};
    ASSERT_TRUE(run(conn(), "1531").run().committed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(counter("SELECT COUNT(*) FROM asmaestras WHERE cidasociad = '100'"), 0);
    EXPECT_EQ(memberRow("1-0234-0567"), QStringLiteral("L/AP-7/N/N"));
    for (const char* table : {"ascopaliqu", "dehistosoc", "dededucaso"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cidasociad = '100'").arg(QLatin1String(table))).toInt(), 0);
        EXPECT_GT(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cidasociad = '1-0234-0567'").arg(QLatin1String(table))).toInt(),
                  0);
    }
    EXPECT_EQ(rows(QStringLiteral("ascopaliqu"), QStringLiteral("cidasociad, cconsectut, cstaliquid")),
              QStringLiteral("1-0234-0567/41/LF"));
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());

    // Another member holds the identity number of the next one.
    resigned("101");
    execAll("UPDATE asmaestras SET ccedulasoc = '1-0234-0567' WHERE cidasociad = '101'");
    project("101", 4);
    shown.clear();
    answers = {true};
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(run(conn(), "1531").run().committed);
    EXPECT_EQ(shown.join(u'\n'), QString::fromUtf8("Mensaje del Sistema|El Proceso no se pudo Completar\n"
                                                   "Otro asociado ya tiene el código 1-0234-0567."));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_FALSE(conn().inTransaction());
}

VELNOR_DB_TEST_SUITE(FirmRunClientCases);
