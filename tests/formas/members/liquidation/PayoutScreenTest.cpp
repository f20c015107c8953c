// The pay-out frame " Destino del sobrante de productos " on the liquidation screen,
// driven with keys: the options enabling as the totals move with a product ticked and
// an amount to cancel typed, and the ledger account of the labour condition with its
// check and its search over posting accounts.
#include "LiquidationScreenFixture.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbuscuen.h"

#include <QAbstractButton>

// Member 100 with 6,000.00 in product 0001 and a credit OP-1 of 4,000.00; his labour
// condition pays out by request, product or ledger account 2300.
class PayoutScreenTest : public MemberBoxScreenTest {
protected:
    void SetUp() override {
        MemberBoxScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE ascondlabo SET cperdesliq = 'CPT', ccuenconta = '2300', cpermmodif = 'S'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE dededucaso SET nmtoprinci = 6000")));
        insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "L1"}, {"cdetalleli", "Vivienda"}, {"nprioridad", 1},
                                              {"ccodmoneda", "CRC"}, {"comiteliqu", "N"}});
        insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                              {"nsaldocred", 4000}, {"cfrecupago", "01"}});
        insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "2000"}, {"cdescripci", "Pasivos"}, {"cauxiliarc", "N"}});
        insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "2300"}, {"cdescripci", "Liquidaciones por pagar"}, {"cauxiliarc", "S"}});
        insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "2310"}, {"cdescripci", "Sobrantes por pagar"}, {"cauxiliarc", "S"}});
    }
    // "Apli" of the first product with the space bar, and the rule it starts.
    void tickTheProduct() {
        LiquidationGridView* products = grid("grdproductos");
        products->setFocus(Qt::OtherFocusReason);
        products->setCurrentIndex(products->model()->index(0, 0));
        pressOnFocus(Qt::Key_Space);
        QTest::qWait(20);
    }
};

// The pay-out options follow the totals as the clerk ticks a product with the space bar
// and types an amount to cancel from its first key; an amount above what the credit owes
// is refused; "Producto" shows its movement types.
TEST_P(PayoutScreenTest, TheOptionsFollowTheTotalsAsTheClerkTicksAndTypes) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE ascondlabo SET cperdesliq = 'CP'")));
    ASSERT_TRUE(launch());
    if (!QTest::qWaitForWindowActive(screen)) GTEST_SKIP() << "the platform gives no window the focus";
    typeMember(QStringLiteral("100"));
    auto* cheque = get<checkboxqx>(screen, "chkcheque");
    auto* product = get<checkboxqx>(screen, "chkproducto");
    auto* remainder = get<txttexcarc>(screen, "txtremanente");
    EXPECT_FALSE(cheque->isEnabled()) << "nothing ticked: no surplus";
    EXPECT_TRUE(get<checkboxqx>(screen, "chktodos")->isEnabled());

    tickTheProduct();
    // The totals as the screen shows amounts: thousands separated.
    EXPECT_EQ(get<txttexcarc>(screen, "txttotalproducto")->value(), QStringLiteral("6,000.00"));
    EXPECT_EQ(get<txttexcarc>(screen, "txttotalcreditos")->value(), QStringLiteral("4,000.00"));
    EXPECT_EQ(remainder->value(), QStringLiteral("2,000.00"));
    EXPECT_TRUE(cheque->isEnabled() && product->isEnabled());
    EXPECT_FALSE(get<checkboxqx>(screen, "chkCtaConta")->isEnabled()) << "the condition gives no T";

    // "Cancela" typed from its first key: the credits total and the remainder follow.
    typeInCell(grid("grdcreditos"), 0, 0, QStringLiteral("1000"));
    QTest::qWait(20);
    EXPECT_EQ(get<txttexcarc>(screen, "txttotalcreditos")->value(), QStringLiteral("1,000.00"));
    EXPECT_EQ(remainder->value(), QStringLiteral("5,000.00"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    // Above what the credit owes: refused, the balance taken.
    typeInCell(grid("grdcreditos"), 0, 0, QStringLiteral("9000"));
    QTest::qWait(20);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Lo que se va a cancelar no puede ser mayor al saldo del crédito")});
    EXPECT_EQ(get<txttexcarc>(screen, "txttotalcreditos")->value(), QStringLiteral("4,000.00"));

    // "Producto" with the space bar: its movement types shown, the kind 3.
    product->setFocus(Qt::OtherFocusReason);
    pressOnFocus(Qt::Key_Space);
    QTest::qWait(20);
    EXPECT_TRUE(product->isChecked());
    EXPECT_TRUE(get<QWidget>(screen, "cbomoviliqu")->isVisible());
    EXPECT_EQ(screen->context()->values.vpbn_genera, 3);
    saveScreenshot(screen, QStringLiteral("asfpliqaso_sobrante"));

    // Unticking the product leaves nothing to pay out: every option disabled again.
    tickTheProduct();
    EXPECT_EQ(remainder->value(), QStringLiteral("0.00"));
    EXPECT_FALSE(cheque->isEnabled() || product->isEnabled() || product->isChecked());
}

TEST_P(PayoutScreenTest, TheLedgerAccountItsCheckAndItsSearch) {
    ASSERT_TRUE(launch());
    if (!QTest::qWaitForWindowActive(screen)) GTEST_SKIP() << "the platform gives no window the focus";
    typeMember(QStringLiteral("100"));
    tickTheProduct();
    auto* ledger = get<checkboxqx>(screen, "chkCtaConta");
    ASSERT_TRUE(ledger->isEnabled());
    ledger->setFocus(Qt::OtherFocusReason);
    pressOnFocus(Qt::Key_Space);
    QTest::qWait(20);
    auto* account = get<txttexcarc>(screen, "TxtcCuenConta");
    auto* description = get<txttexcarc>(screen, "TxtcDetCuenConta");
    EXPECT_TRUE(account->isVisible() && account->isEnabled());
    EXPECT_EQ(account->value(), QStringLiteral("2300")) << "the labour condition's account";
    EXPECT_EQ(description->value(), QStringLiteral("Liquidaciones por pagar"));
    EXPECT_EQ(screen->context()->values.vpbn_genera, 4);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

    // A parent account and one missing from the chart keep the focus in the box.
    for (const auto& [typed, refusal] : {std::pair{"2000", "Solamente se aceptan cuentas de auxiliar"},
                                         std::pair{"7777", "La cuenta 7777 no existe en el catálogo de cuentas"}}) {
        SCOPED_TRACE(typed);
        dialogs.clear();
        account->setFocus(Qt::OtherFocusReason);
        account->selectAll();
        typeOnFocus(QString::fromLatin1(typed));
        pressOnFocus(Qt::Key_Tab);
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(refusal)});
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown().front().message.title, QStringLiteral("Mensaje del Sistema"));
        EXPECT_TRUE(account->hasFocus());
    }

    // The search offers posting accounts only; the one chosen is checked and described.
    dialogs.clear();
    ModalScript script;
    QStringList offered;
    script.onModal<frmbuscuen>([&](frmbuscuen* look) {
        const Cursor& rows = look->results();
        for (int r = 0; r < rows.rowCount(); ++r) offered << rows.value(r, 0).toString().trimmed();
        const int row = int(offered.indexOf(QStringLiteral("2310")));
        auto* list = look->findChild<QTableView*>();
        if (list && row >= 0) list->setCurrentIndex(list->model()->index(row, 0));
        look->findChild<CommandGroup*>(QStringLiteral("Commandgroup1"))->button(1)->click();
    });
    auto* search = get<botonbuscacuenta>(screen, "CmdBuscar1");
    search->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(search, Qt::Key_Space);
    QTest::qWait(20);
    EXPECT_TRUE(offered.contains(QStringLiteral("2310")));
    EXPECT_FALSE(offered.contains(QStringLiteral("2000"))) << "parent accounts are not offered";
    EXPECT_EQ(account->value(), QStringLiteral("2310"));
    EXPECT_EQ(description->value(), QStringLiteral("Sobrantes por pagar"));
    saveScreenshot(screen, QStringLiteral("asfpliqaso_cuenta"));
}

// Client 0414 with labour condition 03: after the load the credits grid shows the copy
// with the resignation charge and the select-all box's totals; a tick's cancellation
// shows the credits again, and select all adds the resignation charges to the total.
TEST_P(PayoutScreenTest, Client0414ShowsItsCopyUntilTheCancellationRuns) {
    insert(QStringLiteral("ascondlabo"), {{"ccondlabor", "03"}, {"cnombcondl", "Despido"}, {"ccustofirme", "N"}, {"cperdesliq", "C"}});
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ccondlabor = '03' WHERE cidasociad = '100'")));
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "0000000001"}, {"cdetalleli", "Personal"}, {"nprioridad", 2},
                                          {"ccodmoneda", "CRC"}, {"comiteliqu", "N"}});
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-2"}, {"cidasociad", "100"}, {"ccodigolin", "0000000001"},
                                          {"nsaldocred", 1000}, {"cfrecupago", "01"}, {"nnumcuotas", 12}, {"npagosefec", 2}});
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "C2"}, {"caplisobre", "M"}, {"capliqrenu", "S"}, {"nvalorporc", 5}});
    insert(QStringLiteral("crcarapxli"), {{"ccodigolin", "0000000001"}, {"ccodigocar", "C2"}});
    client("0414");
    ASSERT_TRUE(launch());
    if (!QTest::qWaitForWindowActive(screen)) GTEST_SKIP() << "the platform gives no window the focus";
    typeMember(QStringLiteral("100"));
    LiquidationGridView* credits = grid("grdcreditos");
    ASSERT_EQ(credits->model()->rowCount(), 2);
    // OP-1 (priority 1) then OP-2, whose copy carries 5% of 1,000 as its resignation charge.
    EXPECT_EQ(credits->rows()->displayText(1, 3), QStringLiteral("OP-2"));
    EXPECT_EQ(credits->rows()->displayText(1, 9), QStringLiteral("50.00"));
    EXPECT_EQ(get<txttexcarc>(screen, "txttotalcreditos")->value(), QStringLiteral("0.00")) << "nothing worked out yet";

    tickTheProduct();
    EXPECT_EQ(credits->rows()->displayText(1, 9), QStringLiteral("0.00")) << "the credits themselves again";
    EXPECT_EQ(get<txttexcarc>(screen, "txttotalcreditos")->value(), QStringLiteral("5,000.00"));

    // Select all: 6,000 less the credits 5,000 and the resignation charge 50.
    auto* all = get<checkboxqx>(screen, "chktodos");
    all->setFocus(Qt::OtherFocusReason);
    pressOnFocus(Qt::Key_Space);
    QTest::qWait(20);
    EXPECT_EQ(get<txttexcarc>(screen, "txttotalcreditos")->value(), QStringLiteral("5,050.00"));
    EXPECT_EQ(get<txttexcarc>(screen, "txtremanente")->value(), QStringLiteral("950.00"));
    EXPECT_EQ(screen->context()->values.vlcn_montoso, Decimal(950));
}

VELNOR_DB_TEST_SUITE(PayoutScreenTest);
