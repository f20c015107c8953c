// The pay-out frame on both engines: the options the labour condition's letters offer
// against the remainder, the ticks and the kind they leave, the bank accounts with the
// default bank and its movement, the transfer question answered both ways and its
// refusal, and the ledger account of the labour condition.
#include "MemberLoadFixture.h"

#include "ForwardingConnection.h"

#include "formas/members/liquidation/payout/PayoutPanel.h"
#include "formas/members/liquidation/totals/LiquidationTotals.h"

using namespace members::liquidation;

// Drives PayoutPanel directly, with no window, against the test database. The panel and the tests
// share ctx: a test puts the labour condition's letters and the totals there, and the panel writes
// back the kind in vpbn_genera and the bank accounts in curctasbanc. What the panel tells or asks
// the user is read from shown, icons and asked, while answers holds the replies. Those lists and
// ctx outlive a panel, so a test that builds several panels has to reset what it compares.
class PayoutPanelTest : public MemberLoadTest {
protected:
    void SetUp() override {
        MemberLoadTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the inserts below would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        // One row for the member's labour condition: ledger account 2200, with "S" letting the
        // clerk change it. The ledger tests expect this 2200 in the box, and the locked case later
        // overwrites cpermmodif in this same row.
        ctx.curasmaestras = Cursor(QStringList{"ccondlabor", "ccuenconta", "cpermmodif"});
        ctx.curasmaestras.append({QStringLiteral("01"), QStringLiteral("2200"), QStringLiteral("S")});
        // Bank 02 is marked "N" in cescogeban, so bank 01 stays the default. Its account 200-1
        // gives the transfer tests somewhere else to land when the user agrees to look in other
        // banks.
        insert(QStringLiteral("bainstbanc"), {{"ccodibanca", "02"}, {"cnombbanca", "Banco Dos"}, {"cescogeban", "N"}});
        insert(QStringLiteral("bactasbanc"), {{"cctabancar", "200-1"}, {"ccodibanca", "02"}, {"ctipmovdef", "T"}});
        // Makes 100-2 the default account of bank 01. With the movement "C" set below, ticking the
        // request ends as a cheque and does not reach the transfer question; tests that want the
        // question change the movement to "T" first.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE bainstbanc SET cctabancar = '100-2' WHERE ccodibanca = '01'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE bactasbanc SET ctipmovdef = 'C' WHERE cctabancar = '100-2'")));
        // Marks the whole chart as posting accounts, so account 2200 is accepted without a message
        // when the ledger option is ticked.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE cocatalogo SET cauxiliarc = 'S'")));
    }
    PayoutPanel panel(const char* client = "") { return panelOn(conn(), client); }
    // Takes the connection as a parameter so that the failure tests can pass a wrapper in place of
    // conn(). opened() runs before the panel is handed out, so tests start from an opened frame.
    PayoutPanel panelOn(Connection& c, const char* client = "") {
        PayoutPanel p(c, ctx, questions(), Installation::fixed(QString::fromLatin1(client)), QStringLiteral("ANA"),
                      QStringLiteral(" Asociado "));
        p.opened();
        return p;
    }
    // The options as "ticked/enabled/shown" letters: C cheque, P product, L ledger, T transit.
    static QString options(const PayoutState& s) {
        QString out;
        for (const auto& [letter, o] : {std::pair{u'C', &s.chkcheque}, std::pair{u'P', &s.chkproducto},
                                        std::pair{u'L', &s.chkCtaConta}, std::pair{u'T', &s.chktransitoria}}) {
            // A hidden option adds nothing to the string, so its absence is checked too: "c-p-l-"
            // says the transit option is not shown, while "c-p-l-T-" says it is shown, ticked and
            // locked.
            if (!o->shown) continue;
            out += o->ticked ? QChar(letter) : QChar(letter).toLower();
            out += o->enabled ? u'+' : u'-';
        }
        return out;
    }
    // Plays the part of the screen in a fixed order. The letters and the product total go into ctx
    // first because payoutEnabling reads them from there; the remainder comes last, because
    // setting it clears the ticks and settles what stays enabled.
    void offer(PayoutPanel& p, const char* letters, const Installation& in, const Decimal& remainder) {
        ctx.values.vpbc_cperdesliq = QString::fromLatin1(letters);
        // The product total is held at zero or above while the remainder keeps its sign: 500 gives
        // a total of 500, but -40 gives a total of 0 and still reaches setRemainder as -40.
        ctx.values.vpbn_totalproducto = remainder > Decimal() ? remainder : Decimal();
        p.applyEnabling(payoutEnabling(ctx.values, in));
        p.setRemainder(remainder);
    }
};

TEST_P(PayoutPanelTest, WhatTheLettersOfferAgainstTheRemainder) {
    struct Case {
        const char* name;
        const char* letters;
        const char* client;
        bool transitLiquidation;
        Decimal remainder;
        QString options;   // after the remainder is set
        int genera;
    };
    for (const Case& c : {
             Case{"every letter, a surplus", "CNPT", "", false, Decimal(500), "c+p+l+", 0},
             Case{"letters after the fourth ignored", "XXXXCPT", "", false, Decimal(500), "c-p-l-", 0},
             Case{"P alone", "P", "", false, Decimal(500), "c-p+l-", 0},
             Case{"a zero remainder disables everything", "CNPT", "", false, Decimal(), "c-p-l-", 0},
             // 0032: only the ledger and transit accounts; the transit option always shown.
             Case{"0032", "CNPT", "0032", false, Decimal(500), "c-p-l+t+", 0},
             // A transit liquidation: a surplus ticks and locks the transit option (kind 5).
             Case{"transit liquidation", "CNPT", "", true, Decimal(500), "c-p-l-T-", 5},
             Case{"0220 with a negative remainder keeps it", "CNPT", "0220", false, Decimal(-40), "c-p-l-t-", 0},
         }) {
        SCOPED_TRACE(c.name);
        // The context is shared by all the cases. Without this reset the kind 5 left by the
        // transit liquidation could still stand in the 0220 case after it, which expects 0.
        ctx.values.vpbn_genera = 0;
        ctx.switches.prp_liquidcuentrans = c.transitLiquidation;
        PayoutPanel p = panel(c.client);
        // The same client goes to the panel and to payoutEnabling, since both take an installation
        // of their own and the expected options assume that they agree.
        offer(p, c.letters, Installation::fixed(QString::fromLatin1(c.client)), c.remainder);
        EXPECT_EQ(options(p.state()), c.options);
        EXPECT_EQ(ctx.values.vpbn_genera, c.genera);
        EXPECT_FALSE(p.state().chkndebito.shown);
        if (c.transitLiquidation) {
            // The expected 2300 differs from the 2200 that SetUp puts in curasmaestras, and which
            // the 0032 test finds in its transit box. A transit liquidation therefore does not
            // show that row's account.
            EXPECT_EQ(p.state().transitAccount, QStringLiteral("2300")) << "the labour condition's account";
            EXPECT_FALSE(p.state().transitBoxEnabled);
        }
    }
    // These two panels skip offer(), so setRemainder alone is at work: 0220 shows -40 as it is,
    // and the panel with no client code shows zero.
    PayoutPanel of0220 = panel("0220");
    of0220.setRemainder(Decimal(-40));
    EXPECT_EQ(of0220.state().remainderShown, Decimal(-40));
    PayoutPanel other = panel();
    other.setRemainder(Decimal(-40));
    EXPECT_TRUE(other.state().remainderShown.isZero());
}

TEST_P(PayoutPanelTest, BackFromTheSummaryTheOptionsStayDisabled) {
    struct Case {
        const char* client;
        QString options;
        bool accountBoxesShown;
    };
    for (const Case& c : {Case{"", "c-p-l-", true}, Case{"0032", "c-p-l+t+", false}}) {
        SCOPED_TRACE(c.client);
        PayoutPanel p = panel(c.client);
        offer(p, "CNPT", Installation::fixed(QString::fromLatin1(c.client)), Decimal(500));
        p.tickLedger(true);         // shows the ledger account box
        p.setRemainder(Decimal(500));   // the products' mark check on the way back: every tick cleared
        // A copy, not a reference, because backFromSummary changes the state and the box checks
        // below compare against what was shown earlier.
        const PayoutState before = p.state();
        p.backFromSummary();
        const PayoutState& s = p.state();
        EXPECT_EQ(options(s), c.options);
        EXPECT_FALSE(s.bankEnabled);
        EXPECT_FALSE(s.requestShown);
        EXPECT_FALSE(s.chkndebito.enabled);
        // With no client code a box stays as it was before the call, shown or hidden. For 0032 the
        // flag is false, so the box must be hidden whatever its earlier state.
        EXPECT_EQ(s.ledgerShown, c.accountBoxesShown && before.ledgerShown);
        EXPECT_EQ(s.transitBoxShown, c.accountBoxesShown && before.transitBoxShown);
        EXPECT_EQ(s.bankShown, c.accountBoxesShown && before.bankShown);
    }
}

TEST_P(PayoutPanelTest, TheTicksExcludeEachOtherAndLeaveTheirKind) {
    PayoutPanel p = panel();
    offer(p, "CNPT", Installation::fixed({}), Decimal(500));
    // "Solicitud": the accounts, the default bank 01 and its account 100-2 whose movement is a cheque.
    p.tickCheque(true);
    EXPECT_EQ(ctx.values.vpbn_genera, 1);
    EXPECT_TRUE(p.state().bankShown && p.state().bankFilled && p.state().requestShown);
    // The row is -1 when no account is chosen, so this must stop the test before the row is used
    // as an index.
    ASSERT_GE(p.state().accountRow, 0);
    EXPECT_EQ(ctx.curctasbanc.value(p.state().accountRow, 0).toString().trimmed(), QStringLiteral("100-2"));
    EXPECT_EQ(p.state().requestType, 1);
    EXPECT_EQ(p.requestTypeCode(), QStringLiteral("C"));
    EXPECT_TRUE(asked.isEmpty());

    // "Producto" unticks the request and hides the bank list; unticking it keeps kind 3.
    p.tickProduct(true);
    EXPECT_EQ(options(p.state()), QStringLiteral("c+P+l+"));
    EXPECT_FALSE(p.state().bankShown || p.state().requestShown);
    EXPECT_TRUE(p.state().movementShown);
    p.tickProduct(false);
    EXPECT_EQ(ctx.values.vpbn_genera, 3) << "unticking leaves the kind";
    // The stored kind and the projected kind part ways here: vpbn_genera still holds 3 from the
    // product, but with no option ticked kindForProjection answers 1. Code that needs the current
    // choice cannot rely on vpbn_genera alone.
    EXPECT_EQ(p.kindForProjection(), 1) << "nothing ticked: the projection takes 1";
    EXPECT_FALSE(p.state().movementShown);
    // With no request ticked the code is a single space, not an empty string.
    EXPECT_EQ(p.requestTypeCode(), QStringLiteral(" "));

    // "Cuenta Contable": the labour condition's account, editable with cpermmodif "S".
    p.tickLedger(true);
    EXPECT_EQ(ctx.values.vpbn_genera, 4);
    EXPECT_EQ(p.kindForProjection(), 4);
    EXPECT_TRUE(p.state().ledgerShown && p.state().ledgerEnabled);
    EXPECT_EQ(p.state().ledgerAccount, QStringLiteral("2200"));
    EXPECT_EQ(p.state().ledgerDescription, QStringLiteral("Liquidaciones"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    p.tickLedger(false);
    EXPECT_FALSE(p.state().ledgerShown);

    // A new remainder unticks everything the clerk chose.
    p.tickCheque(true);
    p.setRemainder(Decimal(400));
    EXPECT_EQ(options(p.state()), QStringLiteral("c+p+l+"));
    EXPECT_FALSE(p.state().bankShown);
}

// Client 0055: ticking an option first sums the charges again and sets the remainder,
// which unticks everything, and the option is ticked again.
TEST_P(PayoutPanelTest, Client0055RecomputesTheChargesBeforeAnOption) {
    PayoutPanel p = panel("0055");
    offer(p, "CP", Installation::fixed(QStringLiteral("0055")), Decimal(500));
    // The charge is added after offer(), so the remainder of 500 does not include it yet. The tick
    // picks it up: 500 less 120 leaves 380, and the product option ends ticked with kind 3
    // although setting the remainder cleared it on the way.
    ProductCharge c;
    c.nmontocargo = Decimal(120);
    ctx.curdecodcargo01.append(c);
    p.tickProduct(true);
    EXPECT_EQ(ctx.values.vpbn_cargototal, Decimal(120));
    EXPECT_EQ(p.state().remainderShown, Decimal(380));
    EXPECT_TRUE(p.state().chkproducto.ticked);
    EXPECT_EQ(ctx.values.vpbn_genera, 3);
}

TEST_P(PayoutPanelTest, TheTransferQuestionAndItsRefusal) {
    // The default bank's account moves by transfer, and the member has no account at bank 01.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE bactasbanc SET ctipmovdef = 'T'")));
    // Links the member's bank code B2 to bank 02 through ccodinstit. This is how a member account
    // at B2 leads to the account 200-1 of that bank.
    insert(QStringLiteral("asinstbanc"), {{"ccodbanca", "B2"}, {"cnombinstb", "Banco Dos"}, {"ccodinstit", "02"}});
    const QString question =
        QStringLiteral("No se encontraron cuentas relacionadas al Asociado en este Banco desea buscar en otros Bancos ?");
    const QString impossible = QStringLiteral("Mensaje del sistema|Al Asociado no se le pueden realizar transferencias");
    struct Case {
        const char* name;
        const char* client;
        bool memberAccountAtBank2;
        QList<bool> answers;
        QString account;   // the chosen account
        int requestType;
        QStringList shown;
        bool chequeTicked;
    };
    for (const Case& c : {
             Case{"No: the default account stays, by transfer", "", true, {false}, "100-2", 2, {}, true},
             Case{"Yes: the member's bank", "", true, {true}, "200-1", 2, {}, true},
             Case{"Yes, no account anywhere: a cheque on the default bank", "", false, {true}, "100-2", 1, {impossible}, true},
             Case{"0040 declining: the request unticked", "0040", true, {false}, "", 1, {impossible}, false},
         }) {
        SCOPED_TRACE(c.name);
        // Each case starts with no member accounts; otherwise the row from an earlier case would
        // give the "no account anywhere" case an account to find.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM asctasbanc")));
        if (c.memberAccountAtBank2)
            insert(QStringLiteral("asctasbanc"), {{"cidasociad", "100"}, {"cctabancas", "77"}, {"ccodbanca", "B2"}, {"ccuentadef", "S"}});
        asked.clear();
        shown.clear();
        // The reply has to be in place before the tick, because the question is asked inside
        // tickCheque.
        answers = c.answers;
        PayoutPanel p = panel(c.client);
        offer(p, "C", Installation::fixed(QString::fromLatin1(c.client)), Decimal(500));
        p.tickCheque(true);
        EXPECT_EQ(asked, QStringList{question});
        const int row = p.state().accountRow;
        // Client 0040 ends with no account chosen, so a row of -1 is read as an empty string and
        // not looked up in the cursor.
        EXPECT_EQ(row >= 0 ? ctx.curctasbanc.value(row, 0).toString().trimmed() : QString(), c.account);
        EXPECT_EQ(p.state().requestType, c.requestType);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(p.state().chkcheque.ticked, c.chequeTicked);
    }
    // An account at the chosen bank ends the check without a question.
    insert(QStringLiteral("asinstbanc"), {{"ccodbanca", "B1"}, {"cnombinstb", "Banco Central"}, {"ccodinstit", "01"}});
    // The account is not the member's default ("N"), yet it is enough: the check needs an account
    // at the chosen bank, so the request stays a transfer.
    insert(QStringLiteral("asctasbanc"), {{"cidasociad", "100"}, {"cctabancas", "78"}, {"ccodbanca", "B1"}, {"ccuentadef", "N"}});
    asked.clear();
    PayoutPanel p = panel();
    offer(p, "C", Installation::fixed({}), Decimal(500));
    p.tickCheque(true);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(p.requestTypeCode(), QStringLiteral("T"));
}

TEST_P(PayoutPanelTest, TheLedgerAndTransitAccountsOf0032ReplaceEachOther) {
    PayoutPanel p = panel("0032");
    offer(p, "CNPT", Installation::fixed(QStringLiteral("0032")), Decimal(500));
    p.tickTransit(true, true);
    EXPECT_EQ(options(p.state()), QStringLiteral("c-p-l+T+"));
    EXPECT_EQ(p.state().transitAccount, QStringLiteral("2200"));
    EXPECT_FALSE(p.state().transitBoxEnabled) << "0032: the transit box stays locked";
    // The two options work as a pair: unticking transit does not leave both clear but moves the
    // tick to the ledger option, which brings its own box and account 2200.
    p.tickTransit(false, true);
    EXPECT_EQ(options(p.state()), QStringLiteral("c-p-L+t+"));
    EXPECT_TRUE(p.state().ledgerShown && p.state().ledgerEnabled);
    EXPECT_EQ(p.state().ledgerAccount, QStringLiteral("2200"));
}

// Client 0020's accounts come from its procedure, the bank code in their fourth column;
// a ledger account the labour condition does not let change stays locked.
TEST_P(PayoutPanelTest, TheAccountsOf0020AndALockedLedgerAccount) {
    provide(QStringLiteral("Usp_Sel_Asoc_TraerCuentasBancariasDefinXDefecto_Filter"),
            {{"cctabancar", "900-1"}, {"cnombbanca", "Banco Central"}, {"nsaldactu", Decimal(10)}, {"ccodibanca", "01"}});
    ctx.switches.prp_nuevascuentasbancarias = true;
    // The procedure's row has no ctipmovdef, so the movement of 900-1 has to come from bactasbanc.
    // The value "C" also keeps the transfer question away.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO bactasbanc (cctabancar, ccodibanca, ctipmovdef) VALUES ('900-1', '01', 'C')")));
    PayoutPanel p = panel("0020");
    offer(p, "CT", Installation::fixed(QStringLiteral("0020")), Decimal(500));
    p.tickCheque(true);
    ASSERT_EQ(ctx.curctasbanc.rowCount(), 1);
    EXPECT_EQ(p.state().accountRow, 0) << "no row of the default account 100-2: the first row";
    EXPECT_EQ(p.requestTypeCode(), QStringLiteral("C"));
    EXPECT_TRUE(asked.isEmpty());

    // Changed after the panel was built and its options offered, so the lock depends on the value
    // found when the option is ticked.
    ctx.curasmaestras.replace(0, QStringLiteral("cpermmodif"), Value(QStringLiteral("N")));
    p.tickLedger(true);
    EXPECT_TRUE(p.state().ledgerShown);
    EXPECT_FALSE(p.state().ledgerEnabled);
}

// Every failed read of the panel: its text, title and icon, and what it leaves.
TEST_P(PayoutPanelTest, EveryFailedRead) {
    struct Case {
        const char* name;
        const char* failing;
        QString text, title;
        Dialogs::Icon icon;
    };
    const QString system = QStringLiteral("Mensaje del sistema");
    for (const Case& c : {
             Case{"the accounts", "FROM bactasbanc a", QStringLiteral("No existen cuentas para las transacciones"), system,
                  Dialogs::Icon::Stop},
             Case{"the default bank", "WHERE cescogeban", QStringLiteral("No se seleccionaron las cuentas por defecto."), system,
                  Dialogs::Icon::Stop},
             Case{"the account's movement", "SELECT ctipmovdef",
                  QStringLiteral("Se produjo una inconsistencia al seleccionar el tipo de movimiento bancario por default"),
                  QStringLiteral("Mensaje"), Dialogs::Icon::Stop},
         }) {
        SCOPED_TRACE(c.name);
        shown.clear();
        icons.clear();
        ForwardingConnection fc(conn());
        // The pattern picks the statement to fail by a piece of its SQL text, so a reworded query
        // in the panel needs the same change here. Statements that do not match go through to the
        // real connection.
        fc.failing = QRegularExpression(QString::fromLatin1(c.failing));
        PayoutPanel p = panelOn(fc);
        offer(p, "C", Installation::fixed({}), Decimal(500));
        p.tickCheque(true);
        ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        // The separator is part of the comparison: "Mensaje|" does not match a dialog titled
        // "Mensaje del sistema", which a bare prefix would let through.
        EXPECT_TRUE(shown[0].startsWith(c.title + u'|'));
        EXPECT_TRUE(shown[0].endsWith(c.text)) << shown[0].toStdString();
        EXPECT_EQ(icons[0], c.icon);
        if (QLatin1String(c.failing) == QLatin1String("FROM bactasbanc a")) EXPECT_FALSE(p.state().bankShown);
        if (QLatin1String(c.failing) == QLatin1String("WHERE cescogeban")) EXPECT_EQ(p.state().accountRow, -1);
        if (QLatin1String(c.failing) == QLatin1String("SELECT ctipmovdef")) EXPECT_EQ(p.state().requestType, 1);
    }
    // The transfer check's read: a warning, and the check ends.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE bactasbanc SET ctipmovdef = 'T'")));
    shown.clear();
    icons.clear();
    ForwardingConnection fc(conn());
    // The member's accounts are read when the movement is a transfer, hence the update to "T"
    // above; with the "C" from SetUp this failure would not be reached.
    fc.failing = QRegularExpression(QStringLiteral("FROM asctasbanc"));
    PayoutPanel p = panelOn(fc);
    offer(p, "C", Installation::fixed({}), Decimal(500));
    p.tickCheque(true);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje del sistema|Se produjo una inconsistencia al consultar el Banco por Defecto del "
                                                "Asociado.")});
    // value(0) gives a default icon when the list is empty, so a missing dialog shows up as a
    // failed comparison and not as a bad index.
    EXPECT_EQ(icons.value(0), Dialogs::Icon::Exclamation);
    EXPECT_TRUE(asked.isEmpty());
}

// TEST_P bodies run once the suite is instantiated with its parameters, so this line has to stay
// for the tests above to run.
VELNOR_DB_TEST_SUITE(PayoutPanelTest);
