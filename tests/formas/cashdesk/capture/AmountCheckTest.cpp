// The amount check of a capture line (validar_monto): the three missing choices in their
// order, the distribution of the kind, and what the amount box does with each answer.
#include "PanelFixture.h"

TEST_F(PanelFixture, AmountCheckAnswers) {
    struct Case {
        const char* label;
        int kind;   // the row of cmbTipoTransac: 0 credits, 1 products; -1 an extraordinary receipt
        std::function<void(LinePanel&)> arrange;
        int answer;
        const char* message;    // "" none
        const char* distributed;   // the distribution asked, "" none
    };
    const Case cases[] = {
        {"credit line", 0, [](LinePanel&) {}, 2, "", "credit OP1 50.00"},
        {"credit without product", 0, [](LinePanel& p) { p.cmbProducto.clear(); }, 1, "Debe incluir el producto", ""},
        // The product is asked first, then the document.
        {"credit without product or document", 0,
         [](LinePanel& p) {
             p.cmbDocumento.clear();
             p.cmbProducto.clear();
         },
         1, "Debe incluir el producto", ""},
        {"credit without document", 0, [](LinePanel& p) { p.cmbDocumento.clear(); }, 1, "Debe incluir el documento", ""},
        {"credit without payment type", 0, [](LinePanel& p) { p.cmbabono.clear(); }, 1, "Debe incluir el tipo de abono", ""},
        {"credit distribution refused", 0, [this](LinePanel&) { distributionRefuses = true; }, -1, "", "credit OP1 50.00"},
        {"product line", 1, [](LinePanel&) {}, 2, "", "product P1 001 50.00"},
        {"product without product", 1, [](LinePanel& p) { p.cmbProducto.clear(); }, 1, "Debe incluir el producto", ""},
        {"product distribution refused", 1,
         [this](LinePanel& p) {
             p.services.distribuir_monto_aboprod = [this](const QString&, const QString&, const Decimal&, LineAmounts&) {
                 calls.push_back(QStringLiteral("product refused"));
                 return false;
             };
         },
         -1, "", "product refused"},
        // An extraordinary line needs neither product nor document, and is not distributed.
        {"extraordinary line", -1, [](LinePanel&) {}, 2, "", ""},
    };
    for (const Case& k : cases) {
        distributionRefuses = false;
        facts.movement = MovementKind::Deposit;
        facts.productsAndCredits = k.kind >= 0;
        LinePanel p = panel();
        p.open();
        if (k.kind == 1) p.chooseKind(1, By::Cashier);
        p.txtmonto = Decimal(50);
        k.arrange(p);
        dialogs.clear();
        calls.clear();
        EXPECT_EQ(p.validar_monto(), k.answer) << k.label;
        EXPECT_EQ(QStringList(calls.begin(), calls.end()).join(u'|'), QString::fromLatin1(k.distributed)) << k.label;
        if (!*k.message) {
            EXPECT_TRUE(dialogs.empty()) << k.label << ": " << dialogs.texts().join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(dialogs.count(), 1) << k.label;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(k.message)) << k.label;
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del sistema")) << k.label;
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information) << k.label;
    }
}

// The amount box keeps the focus only on a refused distribution; a missing choice is
// told and the box lets the cashier go on (the line check tells it again).
TEST_F(PanelFixture, AmountBoxOnEachAnswer) {
    LinePanel p = panel();
    p.open();
    distributionRefuses = true;
    p.focus = QStringLiteral("-");
    EXPECT_FALSE(p.typeAmount(Decimal(70)));
    EXPECT_EQ(p.focus, QStringLiteral("txtmonto"));

    distributionRefuses = false;
    p.cmbabono.clear();
    p.focus = QStringLiteral("-");
    dialogs.clear();
    EXPECT_TRUE(p.typeAmount(Decimal(70)));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Debe incluir el tipo de abono")});
    EXPECT_EQ(p.focus, QStringLiteral("-"));
}
