// The receipt header's rules as event scripts on the capture: choosing the member within
// the cashier's employers, the arrears warning, the receipt number, the movement and
// transaction kinds, the currency, the authorised person and the default name of an
// extraordinary deposit without member.
#include "HeaderFixture.h"

namespace {

using cashdesk::TransactionKind;
using cashdesk::window::MovementKind;

QString s(const char* t) { return QString::fromUtf8(t); }

class HeaderRulesTest : public HeaderTest {};
VELNOR_DB_TEST_SUITE(HeaderRulesTest);

// Who the id finds: the served employer only, not condition "99" at 0040, upper case at
// 0095; every refusal says the member is not defined and empties the id.
TEST_P(HeaderRulesTest, TheMemberIsReadWithinTheCashiersEmployers) {
    struct Case {
        const char* client;
        const char* typed;
        const char* chosen;   // "" when refused
    } cases[] = {
        {"", "M1", "M1"},     {"", "M2", ""},   {"", "M9", ""},       {"", "M3", "M3"},
        {"004001", "M3", ""}, {"004001", "M1", "M1"}, {"009501", "m1", "M1"}, {"", "m1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + "/" + c.typed);
        makeRules(Installation::fixed(QString::fromLatin1(c.client)));
        dialogs.clear();
        hooks->draftsLoaded.clear();
        chooseMember(QString::fromLatin1(c.typed));
        const QString chosen = QString::fromLatin1(c.chosen);
        EXPECT_EQ(header().memberId, chosen);
        if (chosen.isEmpty()) {
            EXPECT_EQ(dialogs.last().text, s("El  Asociado  no está definido"));
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
            EXPECT_FALSE(header().clientNameLocked);
            EXPECT_TRUE(header().cstatusaso.isEmpty());
            EXPECT_FALSE(header().pendingDraftsPage);
            EXPECT_TRUE(hooks->draftsLoaded.isEmpty());
        } else {
            EXPECT_TRUE(dialogs.empty());
            EXPECT_TRUE(header().clientNameLocked);
            EXPECT_TRUE(header().pendingDraftsPage);
            EXPECT_EQ(header().cinstuasoc, QStringLiteral("E1"));
            EXPECT_EQ(hooks->draftsLoaded, QStringList{chosen});
        }
    }
    // The name trimmed, the payroll type and condition kept; an empty id is a client
    // without member, whose name the cashier types.
    makeRules();
    chooseMember(QStringLiteral("M1"));
    EXPECT_EQ(header().clientName, QStringLiteral("Luis Mora"));
    EXPECT_EQ(header().ctipoplani, QStringLiteral("01"));
    EXPECT_EQ(header().cstatusaso, QStringLiteral("02"));
    dialogs.clear();
    chooseMember(QString());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(header().clientNameLocked);
    EXPECT_TRUE(header().cstatusaso.isEmpty() && header().cinstuasoc.isEmpty());
}

// A failed read is a member not defined as well.
TEST_P(HeaderRulesTest, AFailedReadIsAMemberNotDefined) {
    FailingConnection failing(conn());
    failing.failing.setPattern(QStringLiteral("FROM asmaestras"));
    cashdesk::HeaderRules broken(failing, capture, {Installation::fixed({}), QStringLiteral("CAJ01")});
    header().memberId = QStringLiteral("M1");
    broken.validateMember();
    EXPECT_TRUE(header().memberId.isEmpty());
    EXPECT_EQ(dialogs.last().text, s("El  Asociado  no está definido"));
}

// A cashier without the arrears right is warned about a member in arrears, the member
// stays chosen without the line buttons, and the refusal is audited "20". The test asks
// the employer of the member just read, not the one chosen before.
TEST_P(HeaderRulesTest, ArrearsWithAndWithoutTheRight) {
    exec("INSERT INTO asmaestras (cidasociad, cnombrecom, cinstuasoc) VALUES ('M4', 'Rosa Vega', 'E4')");
    exec("INSERT INTO cainstxcaj (ccodusuaca, cinstasoc) VALUES ('CAJ01', 'E4')");
    hooks->inArrears = true;
    hooks->mayServeArrears = true;
    chooseMember(QStringLiteral("M1"));
    EXPECT_TRUE(dialogs.empty()) << "the right lets the cashier serve the member";
    EXPECT_TRUE(header().lineButtonsShown);

    hooks->mayServeArrears = false;
    chooseMember(QStringLiteral("M4"));
    EXPECT_EQ(dialogs.last().text, s("El cliente posee creditos atrasados y \nusted no está autorizado para realizar\n"
                                     "transacciones en este caso"));
    EXPECT_EQ(dialogs.last().title, s("Mensaje del sistema"));
    EXPECT_EQ(header().memberId, QStringLiteral("M4"));
    EXPECT_EQ(header().clientName, QStringLiteral("Rosa Vega"));
    EXPECT_FALSE(header().lineButtonsShown);
    EXPECT_EQ(hooks->arrearsAsked.last(), QStringLiteral("M4/E4"));
    EXPECT_EQ(auditLines(QStringLiteral("cafpcajero"), QStringLiteral("20")), 1);
    cashdesk::window::DeskFacts facts;
    facts.linesPerReceipt = 8;
    const auto st = cashdesk::window::controlStates(facts, capture);
    EXPECT_FALSE(st.newLineVisible);
    EXPECT_FALSE(st.modifyLineVisible);

    // The drafts page passes drafts without the arrears test; the next member starts again.
    header().validar_atrazo = false;
    dialogs.clear();
    chooseMember(QStringLiteral("M4"));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(header().lineButtonsShown);
}

// Receipt numbers typed by hand: padded to ten (eleven at E00210) when new; taken in the
// receipts or their history, or only zeros, refused with the focus kept.
TEST_P(HeaderRulesTest, ReceiptNumbersPaddedAndRefused) {
    addReceipt("0000000123", at(today, 9));
    exec("INSERT INTO cahenctran (cnumrecibo) VALUES ('0000000777')");
    struct Case {
        const char *client, *typed, *kept, *refusal;
    } cases[] = {
        {"", "124", "0000000124", nullptr},
        {"E00210", "124", "00000000124", nullptr},
        {"", " 9 ", "0000000009", nullptr},
        {"", "123", nullptr, "El número ya existe."},
        {"", "777", nullptr, "El número ya existe."},
        {"", "000", nullptr, "Debe ingresar el número de recibo"},
        {"", "", nullptr, "Debe ingresar el número de recibo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + "/" + c.typed);
        makeRules(Installation::fixed(QString::fromLatin1(c.client)));
        dialogs.clear();
        header().receiptNumber = QString::fromLatin1(c.typed);
        const bool left = rules->validateReceiptNumber();
        EXPECT_EQ(left, c.refusal == nullptr);
        if (c.kept) EXPECT_EQ(header().receiptNumber, QString::fromLatin1(c.kept));
        if (c.refusal) {
            EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(dialogs.last().title, s("Mensaje del Sistema"));
            EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        }
    }
    FailingConnection failing(conn());
    failing.failing.setPattern(QStringLiteral("cahenctran"));
    cashdesk::HeaderRules broken(failing, capture, {Installation::fixed({}), QStringLiteral("CAJ01")});
    header().receiptNumber = QStringLiteral("55");
    EXPECT_FALSE(broken.validateReceiptNumber());
    EXPECT_EQ(dialogs.last().text, s("Se ha presentado una inconsistencia al validar el número de recibo"));
}

// The movement kind: the authorised person's section for withdrawals, the forms of
// payment not for them, the payment currency for exchanges; the member validated again;
// on a closed desk nothing changes.
TEST_P(HeaderRulesTest, MovementChangesShowTheAuthorisedPersonForWithdrawals) {
    chooseMember(QStringLiteral("M1"));
    hooks->draftsLoaded.clear();
    ASSERT_TRUE(rules->movementChanged(MovementKind::Withdrawal));
    EXPECT_TRUE(header().authorisedLabelShown && header().authorisedSearchShown && header().authorisedBoxesShown);
    EXPECT_FALSE(header().paymentButtonsEnabled);
    EXPECT_FALSE(header().paymentCurrencyEnabled);
    EXPECT_EQ(hooks->draftsLoaded, QStringList{QStringLiteral("M1")}) << "the member is validated again";
    header().authorisedId = QStringLiteral("A1");
    header().authorisedName = QStringLiteral("Rosa");

    ASSERT_TRUE(rules->movementChanged(MovementKind::Deposit));
    EXPECT_FALSE(header().authorisedLabelShown || header().authorisedSearchShown || header().authorisedBoxesShown);
    EXPECT_TRUE(header().paymentButtonsEnabled);
    EXPECT_EQ(header().authorisedId, QStringLiteral("A1")) << "the values stay in the boxes";

    ASSERT_TRUE(rules->movementChanged(MovementKind::Exchange));
    EXPECT_TRUE(header().paymentCurrencyEnabled);
    EXPECT_TRUE(header().paymentButtonsEnabled);

    // Withdrawal of extraordinary kind: the label and search, not the boxes.
    ASSERT_TRUE(rules->transactionKindChanged(TransactionKind::Extraordinary));
    ASSERT_TRUE(rules->movementChanged(MovementKind::Withdrawal));
    EXPECT_TRUE(header().authorisedLabelShown && header().authorisedSearchShown);
    EXPECT_FALSE(header().authorisedBoxesShown);

    deskClosed = true;
    dialogs.clear();
    EXPECT_FALSE(rules->movementChanged(MovementKind::Deposit));
    EXPECT_EQ(capture.movement, MovementKind::Withdrawal);
    EXPECT_EQ(dialogs.last().text, s("La caja está cerrada por lo que no puede realizar este proceso"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_FALSE(rules->transactionKindChanged(TransactionKind::ProductsAndCredits));
    EXPECT_EQ(header().kind, TransactionKind::Extraordinary);
}

// The transaction kind: the exchanges screen opened and "Productos y Créditos" chosen
// again with the name emptied; "Extraordinarios" names the receipt's holder, and a
// deposit without member takes the default name of external deposits.
TEST_P(HeaderRulesTest, TransactionKindsAndTheDefaultNameOfAnExternalDeposit) {
    exec("UPDATE caparametr SET cdetextdep = 'Depósito externo'");
    chooseMember(QStringLiteral("M1"));
    ASSERT_TRUE(rules->transactionKindChanged(TransactionKind::DocumentExchange));
    EXPECT_EQ(exchangesOpened, 1);
    EXPECT_EQ(header().kind, TransactionKind::ProductsAndCredits);
    EXPECT_TRUE(header().clientName.isEmpty());
    EXPECT_TRUE(header().memberSearchShown);

    chooseMember(QStringLiteral("M1"));
    ASSERT_TRUE(rules->transactionKindChanged(TransactionKind::Extraordinary));
    EXPECT_EQ(header().idLabel, s("Recibo a nombre de:"));
    EXPECT_EQ(header().clientName, QStringLiteral("Luis Mora")) << "with a member the name is the member's";

    chooseMember(QString());
    rules->met_seldetdepext();
    EXPECT_EQ(header().clientName, s("Depósito externo"));
    ASSERT_TRUE(rules->transactionKindChanged(TransactionKind::ProductsAndCredits));
    EXPECT_EQ(header().idLabel, s("Identificación del  Asociado "));

    // Changed by the window to "Extraordinarios" without pending charges: no member.
    chooseMember(QStringLiteral("M1"));
    rules->setTransactionKind(TransactionKind::Extraordinary);
    EXPECT_TRUE(header().memberId.isEmpty());
    EXPECT_EQ(header().clientName, s("Depósito externo"));
    EXPECT_FALSE(header().memberSearchShown);

    // A failed read of the default name shows the engine's text under "Error".
    FailingConnection failing(conn());
    failing.failing.setPattern(QStringLiteral("cdetextdep"));
    cashdesk::HeaderRules broken(failing, capture, {Installation::fixed({}), QStringLiteral("CAJ01")});
    broken.met_seldetdepext();
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Error"));
    EXPECT_TRUE(header().clientName.isEmpty());
}

// The currency reloads the receipts, documents and balances, and the payment currency
// follows; the member's drafts are not read again.
TEST_P(HeaderRulesTest, TheCurrencyReloadsTheDesksFiguresNotTheDrafts) {
    chooseMember(QStringLiteral("M1"));
    hooks->draftsLoaded.clear();
    rules->currencyChanged(QStringLiteral("002"));
    EXPECT_EQ(reloaded, QStringList{QStringLiteral("002")});
    EXPECT_EQ(header().paymentCurrency, QStringLiteral("002"));
    EXPECT_TRUE(hooks->draftsLoaded.isEmpty());
}

// The authorised person: refused without member; the pick gives the id and name; the
// signature viewer opens on the person's signature, else on the member's.
TEST_P(HeaderRulesTest, TheAuthorisedPersonAndTheSignature) {
    exec("INSERT INTO caretiross (cidasociad, ccedulaaut, cnombreaut) VALUES ('M1', 'A1', 'Rosa Solano  '),"
         " ('M2', 'A1', 'Otra')");
    EXPECT_FALSE(rules->authorisedSearchAllowed());
    EXPECT_EQ(dialogs.last().text, s("Debe seleccionar el  Asociado  que autoriza"));
    EXPECT_TRUE(rules->signatureArguments().isEmpty());
    chooseMember(QStringLiteral("M1"));
    EXPECT_EQ(rules->signatureArguments(), (QStringList{QStringLiteral("M1"), QString(), QStringLiteral("1")}));
    ASSERT_TRUE(rules->authorisedSearchAllowed());
    const cashdesk::HeaderSearch search = rules->authorisedSearch();
    EXPECT_EQ(search.title, s("Buscar autorizados"));
    EXPECT_EQ(search.params, (Params{QStringLiteral("M1")}));
    rules->authorisedPicked(QStringLiteral("A1"));
    EXPECT_EQ(header().authorisedName, QStringLiteral("Rosa Solano"));
    EXPECT_EQ(rules->signatureArguments(), (QStringList{QStringLiteral("M1"), QStringLiteral("A1"), QStringLiteral("2")}));
}

// The member search: the four columns, or five at 0312, limited as the id is.
TEST_P(HeaderRulesTest, TheMemberSearchsColumnsAndLimit) {
    cashdesk::HeaderSearch plain = rules->memberSearch();
    EXPECT_EQ(plain.headings, s("Número,Nombre del asociado,Cédula,Alias"));
    EXPECT_EQ(plain.widths, QStringLiteral("70,250,100,190"));
    EXPECT_EQ(plain.title, QStringLiteral("Buscar  Asociados "));
    makeRules(Installation::fixed(QStringLiteral("031201")));
    cashdesk::HeaderSearch wide = rules->memberSearch();
    EXPECT_EQ(wide.columns, QStringLiteral("cidasociad,cnombrecom,cnumregist,ccedulasoc,cconoccomo"));
    EXPECT_EQ(wide.columnCount, 5);
    Cursor found;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT cidasociad FROM asmaestras WHERE ") + wide.condition +
                                QStringLiteral(" ORDER BY cidasociad"),
                            wide.params, &found));
    ASSERT_EQ(found.rowCount(), 2);
    EXPECT_EQ(found.value(0, 0).toString(), QStringLiteral("M1"));
    EXPECT_EQ(found.value(1, 0).toString(), QStringLiteral("M3"));
}

}  // namespace
