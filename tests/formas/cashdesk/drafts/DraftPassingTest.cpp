// Passing marked drafts into the receipt, on both engines: the lines made from them, the
// kind of the receipt, the lines limit, the desk's cash and the products' balances of a
// withdrawal, a draft passed twice, the payroll plans that travel with loan drafts and a
// plan that cannot be read.
#include "DraftsFixture.h"

#include "ForwardingConnection.h"
#include "services/ErrorLog.h"

#include <QTemporaryDir>

namespace {

using cashdesk::drafts::depositWord;
using cashdesk::drafts::DraftPassing;
using cashdesk::drafts::DraftRow;
using cashdesk::drafts::PassContext;
using cashdesk::drafts::withdrawalWord;
using cashdesk::window::MovementKind;
using cashdesk::window::ReceiptCapture;

QString s(const char* t) { return QString::fromUtf8(t); }
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class DraftPassingTest : public DraftsTest {
protected:
    ReceiptCapture capture;

    // A marked draft of M1 as the list holds it.
    static DraftRow loan(qint64 n, const char* amount, bool deposit = true, const char* operation = nullptr) {
        DraftRow r;
        r.nconstrans = n;
        r.cidasociad = QStringLiteral("M1");
        r.corigdeduc = QStringLiteral("CR");
        r.ccodigolin = QStringLiteral("L1");
        r.cnumoperac = operation ? QString::fromLatin1(operation) : QStringLiteral("OP%1").arg(n);
        r.ccodconcep = QStringLiteral("C1");
        r.ccodtipabo = QStringLiteral("0001");
        r.nmontotran = dec(amount);
        r.tipo = deposit ? depositWord() : withdrawalWord();
        r.cdetalleli = QStringLiteral(" Vivienda ");
        r.cdetaconce = QStringLiteral("Principal");
        r.cdetatipab = QStringLiteral("Abono regular");
        r.cobservaci = QStringLiteral("Giro %1.").arg(n);
        r.marcado = 1;
        return r;
    }
    static DraftRow product(qint64 n, const char* amount, const char* item, const char* instance, bool deposit) {
        DraftRow r = loan(n, amount, deposit);
        r.corigdeduc = QStringLiteral("PR");
        r.ccodigolin.clear();
        r.cnumoperac.clear();
        r.ccodtipabo.clear();
        r.ccoddeducc = QString::fromLatin1(item);
        r.cnumdeducc = QString::fromLatin1(instance);
        r.ccodconcep = deposit ? QStringLiteral("01") : QStringLiteral("02");
        return r;
    }
    PassContext context(MovementKind kind = MovementKind::Deposit, const char* client = "", qint64 limit = 8,
                        const char* cash = "100000") const {
        PassContext c;
        c.movement = kind;
        c.linesPerReceipt = limit;
        c.deskCash = dec(cash);
        c.memberId = QStringLiteral("M1");
        c.observaciones = QStringLiteral("  ");
        c.workingDate = today;
        c.installation = Installation::fixed(QString::fromLatin1(client));
        return c;
    }
    QList<qint64> lineDrafts() const {
        QList<qint64> out;
        for (const auto& l : capture.cur_catransacc) out << l.nconstrans;
        return out;
    }
    // A plan row of draft `draft` for M1's operation, cut on `cut`.
    void addPlan(qint64 draft, const char* operation, const QDate& cut, const char* instalment) {
        exec("INSERT INTO cagiroplan (nconstrans, cidasociad, cinstuasoc, ctipoplani, ccodigolin, cnumoperac, dfechacort,"
             " ncuotareal, ncuotapaga, nsaldoactu, ctipomovim, corigaplic, corigdeduc, cstatuspla, cidusuario, nmtocargos,"
             " nmtomorato, nmtointere, nmtoamorti, caplicareg, ccodtipabo, cenviaplan, carregload, nintnocobr, nmtointeto)"
             " VALUES (?, 'M1', 'E1', '01', 'L1', ?, ?, ?, 0, 900, 'C1', 'O', 'CR', 'P', 'CAJ01', 1, 0, 5, ?, 'S', '0001',"
             " 'S', 'N', 0, 7)",
             {draft, QString::fromLatin1(operation), at(cut), dec(instalment), dec(instalment)});
    }
};
VELNOR_DB_TEST_SUITE(DraftPassingTest);

// The line made from a loan draft and from a product draft that pays quotas in advance.
TEST_P(DraftPassingTest, TheLineCarriesTheDraftsSplit) {
    DraftRow l = loan(1, "150.50");
    l.namorprinc = dec("100");
    l.ninteresco = dec("30");
    l.ninteresmo = dec("10");
    l.nintcormor = dec("2.5");
    l.nmonpoliza = dec("4");
    l.nmontcargo = dec("3");
    l.nmontotros = dec("1");
    l.ncuotadmin = dec("0.5");
    l.nsaldoactu = dec("900");
    l.nsaldinter = dec("12");
    l.dfepagreal = today.addDays(-30);
    l.ncuotcance = 2;
    l.cplanitran = QStringLiteral("N");
    l.cidfiadore = QStringLiteral("F1");
    l.ncuotapres = dec("75");
    l.ninterevol = dec("6");
    l.dfechacrea = at(today, 8);
    DraftRow p = product(2, "40", "P1", "001", true);
    p.npagosadel = 3;
    p.ncuotcance = 1;
    capture.cur_girotran = {l, p};
    DraftPassing passing(conn(), capture, context());
    ASSERT_TRUE(passing.pasar_girotransito());
    ASSERT_EQ(capture.cur_catransacc.size(), 2u);
    const auto& a = capture.cur_catransacc[0];
    EXPECT_EQ(a.corigenmov, QStringLiteral("A"));
    EXPECT_EQ(a.origen, QStringLiteral("OT"));
    EXPECT_EQ(a.nconstrans, 1);
    EXPECT_EQ(a.ccodconcep, QStringLiteral("C1"));
    EXPECT_EQ(a.nmontotran, dec("150.50"));
    EXPECT_EQ(a.cproductos, QStringLiteral("L1"));
    EXPECT_EQ(a.cdocumento, QStringLiteral("OP1"));
    EXPECT_EQ(a.cdesproduc, QStringLiteral("Vivienda"));
    EXPECT_EQ(a.cdesmovimi, QStringLiteral("Abono regular"));
    EXPECT_EQ(a.cdesconcep, QStringLiteral("Principal"));
    EXPECT_EQ(a.ctipotrans, s("Créditos"));
    EXPECT_EQ(a.amortizaci, dec("100"));
    EXPECT_EQ(a.intereses, dec("30"));
    EXPECT_EQ(a.moratorios, dec("10"));
    EXPECT_EQ(a.intcorrmor, dec("2.5"));
    EXPECT_EQ(a.poliza, Decimal());
    EXPECT_EQ(a.cargos, dec("4"));
    EXPECT_EQ(a.admision, dec("0.5"));
    EXPECT_EQ(a.nsaldoactu, dec("900"));
    EXPECT_EQ(a.nsaldinter, dec("12"));
    EXPECT_EQ(a.dfepagreal, today.addDays(-30));
    EXPECT_EQ(a.cplanitran, false);
    EXPECT_EQ(a.cidfiadore, QStringLiteral("F1"));
    EXPECT_EQ(a.ncuotapres, dec("75"));
    EXPECT_EQ(a.ninterevol, dec("6"));
    EXPECT_EQ(a.dfetransac, at(today, 8));
    EXPECT_EQ(a.nnumcuotas, 2);
    const auto& b = capture.cur_catransacc[1];
    EXPECT_EQ(b.cproductos, QStringLiteral("P1"));
    EXPECT_EQ(b.cdocumento, QStringLiteral("001"));
    EXPECT_EQ(b.ctipotrans, QStringLiteral("Productos"));
    EXPECT_EQ(b.nnumcuotas, 3) << "the quotas paid in advance";
    EXPECT_FALSE(capture.applyKey.isEmpty());
    EXPECT_EQ(passing.observaciones(), QStringLiteral("  Giro 1.Giro 2."));
}

// A draft of the other kind is left out with its message and the rest are passed; an
// exchange receipt takes withdrawal drafts.
TEST_P(DraftPassingTest, ADraftOfTheOtherKindIsLeftOut) {
    struct Case {
        MovementKind kind;
        QList<qint64> passed;
        QStringList messages;
    } cases[] = {
        {MovementKind::Deposit, {1, 3},
         {s("El giro en tránsito 2 es un Retiro y el recibo es un Depósito\n\nEste giro en tránsito no se aplicará en este recibo")}},
        {MovementKind::Exchange, {2},
         {s("El giro en tránsito 1 es un Depósito y el recibo es un Retiro  \n\nEste giro en tránsito no se aplicará en este recibo"),
          s("El giro en tránsito 3 es un Depósito y el recibo es un Retiro  \n\nEste giro en tránsito no se aplicará en este recibo")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        capture = {};
        dialogs.clear();
        capture.cur_girotran = {loan(1, "10"), loan(2, "10", false), loan(3, "10")};
        EXPECT_TRUE(DraftPassing(conn(), capture, context(c.kind, "", 8, "0")).pasar_girotransito());
        EXPECT_EQ(lineDrafts(), c.passed);
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    }
}

// The lines limit stops the passing in list order, without a message, on both pages;
// unmarked drafts are never passed.
TEST_P(DraftPassingTest, TheLinesLimitStopsInListOrder) {
    capture.cur_catransacc = {ReceiptCapture::deskLine(at(today, 9)), ReceiptCapture::deskLine(at(today, 9))};
    DraftRow unmarked = loan(4, "10");
    unmarked.marcado = 0;
    capture.cur_girotran = {unmarked, loan(5, "10"), loan(6, "10"), loan(7, "10")};
    capture.cur_todosgirotran = capture.cur_girotran;
    ASSERT_TRUE(DraftPassing(conn(), capture, context(MovementKind::Deposit, "", 3)).pasar_girotransito());
    EXPECT_EQ(lineDrafts(), (QList<qint64>{0, 0, 5}));
    capture.cur_catransacc.resize(2);
    ASSERT_TRUE(DraftPassing(conn(), capture, context(MovementKind::Deposit, "", 3)).pasar_giros());
    EXPECT_EQ(lineDrafts(), (QList<qint64>{0, 0, 5}));
    EXPECT_TRUE(dialogs.empty());
}

// A withdrawal whose drafts and receipt exceed the desk's cash passes nothing, on both
// pages; the same drafts within the cash pass.
TEST_P(DraftPassingTest, TheDesksCashBoundsAWithdrawal) {
    struct Case {
        const char* cash;
        bool passes;
    } cases[] = {{"109.99", false}, {"110", true}};
    for (const Case& c : cases)
        for (bool allMembers : {false, true}) {
            SCOPED_TRACE(std::string(c.cash) + (allMembers ? " all" : " member"));
            capture = {};
            dialogs.clear();
            DraftRow first = loan(1, "60", false), second = loan(2, "40", false);
            capture.cur_catransacc = {ReceiptCapture::deskLine(at(today, 9))};
            capture.cur_catransacc[0].nmontotran = dec("10");
            (allMembers ? capture.cur_todosgirotran : capture.cur_girotran) = {first, second};
            DraftPassing passing(conn(), capture, context(MovementKind::Withdrawal, "", 8, c.cash));
            EXPECT_EQ(allMembers ? passing.pasar_giros() : passing.pasar_girotransito(), c.passes);
            EXPECT_EQ(capture.cur_catransacc.size(), c.passes ? 3u : 1u);
            if (!c.passes) {
                EXPECT_EQ(dialogs.texts(), QStringList{DraftPassing::cashExceededMessage()});
                EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
            }
        }
}

// A product withdrawal draft on an instance whose principal is 0: refused unless its
// interest counts (clients 0235, 0220, 0067, or a draft that carries interest) on the
// member's page; always refused on the all-members page, which counts principal only.
TEST_P(DraftPassingTest, AProductBalanceOfZeroRefusesTheWithdrawal) {
    exec("UPDATE dededucaso SET nmtoprinci = 0, nmtointere = 10 WHERE ccoddeducc = 'P1'");
    struct Case {
        const char* client;
        const char* interest;   // the draft's period interest
        bool memberPasses;
    } cases[] = {
        {"", "0", false}, {"", "1", true}, {"023501", "0", true}, {"022001", "0", true}, {"006701", "0", true},
        {"009001", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        for (bool allMembers : {false, true}) {
            capture = {};
            dialogs.clear();
            DraftRow d = product(3, "5", "P1", "001", false);
            d.ninteresco = dec(c.interest);
            (allMembers ? capture.cur_todosgirotran : capture.cur_girotran) = {d};
            DraftPassing passing(conn(), capture, context(MovementKind::Withdrawal, c.client));
            const bool passes = allMembers ? false : c.memberPasses;
            EXPECT_EQ(allMembers ? passing.pasar_giros() : passing.pasar_girotransito(), passes) << allMembers;
            EXPECT_EQ(capture.cur_catransacc.size(), passes ? 1u : 0u);
            if (!passes) {
                EXPECT_EQ(dialogs.texts(), QStringList{DraftPassing::productExceededMessage()});
            }
        }
    }
}

// A withdrawal's product draft carries the instance's balances as they stand; a deposit
// draft carries its own resulting balances.
TEST_P(DraftPassingTest, BalancesOfAWithdrawalComeFromTheInstance) {
    for (bool withdrawal : {true, false}) {
        SCOPED_TRACE(withdrawal);
        capture = {};
        DraftRow d = product(3, "50", "P1", "001", !withdrawal);
        d.nsaldoactu = dec("450");
        d.nsaldinter = dec("1");
        capture.cur_girotran = {d};
        ASSERT_TRUE(DraftPassing(conn(), capture, context(withdrawal ? MovementKind::Withdrawal : MovementKind::Deposit))
                        .pasar_girotransito());
        ASSERT_EQ(capture.cur_catransacc.size(), 1u);
        EXPECT_EQ(capture.cur_catransacc[0].nsaldoactu, withdrawal ? dec("500") : dec("450"));
        EXPECT_EQ(capture.cur_catransacc[0].nsaldinter, withdrawal ? dec("20") : dec("1"));
    }
}

// met_actsaldpro: "N" refreshes every product row of the member's list, "S" the marked
// rows of all members' list; an instance not found leaves the row, a failed read is told
// and the next rows are still refreshed.
TEST_P(DraftPassingTest, TheProductBalancesAreRefreshed) {
    DraftRow unmarked = product(1, "5", "P1", "001", false), missing = product(2, "5", "P1", "009", false),
             second = product(3, "5", "P2", "002", false), plain = loan(4, "5");
    unmarked.marcado = 0;
    for (DraftRow* r : {&unmarked, &missing, &second, &plain}) r->nsaldoactu = dec("1");
    capture.cur_girotran = capture.cur_todosgirotran = {unmarked, missing, second, plain};
    DraftPassing(conn(), capture, context()).met_actsaldpro(QStringLiteral("N"));
    DraftPassing(conn(), capture, context()).met_actsaldpro(QStringLiteral("S"));
    const auto balances = [](const cashdesk::drafts::DraftRows& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.nsaldoactu.toString(2);
        return out;
    };
    EXPECT_EQ(balances(capture.cur_girotran), (QStringList{"500.00", "1.00", "300.00", "1.00"}));
    EXPECT_EQ(balances(capture.cur_todosgirotran), (QStringList{"1.00", "1.00", "300.00", "1.00"}));

    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("FROM dededucaso"));
    failing.passFirst = 1;
    capture.cur_girotran = {unmarked, missing, second};
    QTemporaryDir folder;
    errorlog::setPath(folder.filePath(QStringLiteral("errores.log")));
    DraftPassing(failing, capture, context()).met_actsaldpro(QStringLiteral("N"));
    errorlog::setPath({});
    EXPECT_EQ(balances(capture.cur_girotran), (QStringList{"500.00", "1.00", "1.00"}));
    EXPECT_EQ(dialogs.texts(), (QStringList{s("Se produjo una inconsistencia al actualizar el saldo del producto."),
                                            s("Se produjo una inconsistencia al actualizar el saldo del producto.")}));
}

// A draft passed twice makes one line; its plan is replaced, not doubled, and its
// observation is appended again. Two loans' plans stand side by side.
TEST_P(DraftPassingTest, PlansTravelWithTheirDraftsAndAreReplaced) {
    addPlan(1, "OP1", today.addMonths(2), "50");
    addPlan(1, "OP1", today.addMonths(1), "50");
    addPlan(2, "OP2", today.addMonths(1), "80");
    capture.cur_girotran = {loan(1, "10"), loan(2, "10")};
    DraftPassing first(conn(), capture, context());
    ASSERT_TRUE(first.pasar_girotransito());
    ASSERT_EQ(capture.cur_plenvitran_nuevo.size(), 3u);
    const auto& i = capture.cur_plenvitran_nuevo[0];
    EXPECT_EQ(i.cnumoperac, QStringLiteral("OP1"));
    EXPECT_EQ(i.dfechacort, today.addMonths(1)) << "by cut-off date";
    EXPECT_EQ(i.ccodigener, QStringLiteral("L1"));
    EXPECT_EQ(i.ciddeudorf, QStringLiteral("M1"));
    EXPECT_EQ(i.npagosacum, i.ncuotapaga);
    EXPECT_EQ(i.ncuotareal, dec("50"));
    EXPECT_EQ(i.nintecobra, dec("7"));
    EXPECT_EQ(i.nmtointere, dec("5"));
    EXPECT_EQ(i.dfechamovi, at(today));
    EXPECT_EQ(i.dfechaapli, at(today));
    EXPECT_TRUE(i.ccoddeducc.isEmpty() && i.cnumdeducc.isEmpty() && i.cnumrecibo.isEmpty());
    EXPECT_EQ(capture.cur_plenvitran_nuevo[2].cnumoperac, QStringLiteral("OP2"));

    // The first loan's plan changed before it is passed again.
    exec("DELETE FROM cagiroplan WHERE nconstrans = 1 AND dfechacort = ?", {at(today.addMonths(2))});
    capture.cur_girotran = {loan(1, "10")};
    PassContext again = context();
    again.observaciones = first.observaciones();
    DraftPassing second(conn(), capture, again);
    ASSERT_TRUE(second.pasar_girotransito());
    EXPECT_EQ(lineDrafts(), (QList<qint64>{1, 2}));
    ASSERT_EQ(capture.cur_plenvitran_nuevo.size(), 2u);
    EXPECT_EQ(capture.cur_plenvitran_nuevo[0].cnumoperac, QStringLiteral("OP2"));
    EXPECT_EQ(capture.cur_plenvitran_nuevo[1].cnumoperac, QStringLiteral("OP1"));
    EXPECT_EQ(second.observaciones(), QStringLiteral("  Giro 1.Giro 2.Giro 1."));
}

// The observations stop growing at 200 characters.
TEST_P(DraftPassingTest, TheObservationsAreCutAt200) {
    DraftRow d = loan(1, "10");
    d.cobservaci = QString(30, u'x');
    capture.cur_girotran = {d};
    PassContext c = context();
    c.observaciones = QString(190, u'o');
    DraftPassing passing(conn(), capture, c);
    ASSERT_TRUE(passing.pasar_girotransito());
    EXPECT_EQ(passing.observaciones(), QString(190, u'o') + QString(10, u'x'));
    c.observaciones = passing.observaciones();
    capture.cur_catransacc.clear();
    DraftPassing full(conn(), capture, c);
    ASSERT_TRUE(full.pasar_girotransito());
    EXPECT_EQ(full.observaciones().size(), 200);
}

// A draft whose plan cannot be read is not passed: its payroll instalments would never be
// created. The server's text is shown and the next drafts are still tried.
TEST_P(DraftPassingTest, ADraftWhosePlanCannotBeReadIsNotPassed) {
    addPlan(1, "OP1", today.addMonths(1), "50");
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("FROM cagiroplan"));
    failing.passFirst = 1;
    capture.cur_todosgirotran = {loan(1, "10"), loan(2, "10"), loan(3, "10")};
    QTemporaryDir folder;
    errorlog::setPath(folder.filePath(QStringLiteral("errores.log")));
    DraftPassing passing(failing, capture, context());
    EXPECT_TRUE(passing.pasar_giros());
    errorlog::setPath({});
    EXPECT_EQ(lineDrafts(), QList<qint64>{1});
    EXPECT_EQ(capture.cur_plenvitran_nuevo.size(), 1u);
    EXPECT_EQ(passing.observaciones(), QStringLiteral("  Giro 1."));
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(dialogs.last().text.contains(QStringLiteral("no such table: simulated")));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

// The e-mail button shows when vouchers are sent and a passed loan's line is in
// caparlinot; client 0020 counts the instalments left on the all-members page.
TEST_P(DraftPassingTest, TheEmailButtonAndClient0020sInstalments) {
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, npagosefec) VALUES ('OP1', 'M1', 'L1', 4),"
         " ('OP2', 'M1', 'L3', 0)");
    exec("INSERT INTO caparlinot (ccodigolin) VALUES ('L1')");
    struct Case {
        const char* sends;
        const char* operation;
        bool shown;
    } cases[] = {{"S", "OP1", true}, {"S", "OP2", false}, {"N", "OP1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sends) + c.operation);
        capture = {};
        capture.cur_todosgirotran = {loan(1, "10", true, c.operation)};
        capture.cur_todosgirotran[0].nnumecuota = 10;
        PassContext k = context(MovementKind::Deposit, "002001");
        k.prp_cenvcorreo = QString::fromLatin1(c.sends);
        DraftPassing passing(conn(), capture, k);
        ASSERT_TRUE(passing.pasar_giros());
        EXPECT_EQ(passing.emailShown(), c.shown);
        EXPECT_EQ(capture.cur_catransacc[0].nnumcuotas, QLatin1String(c.operation) == u"OP1" ? 6 : 10);
    }
}

}  // namespace
