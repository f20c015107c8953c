// The ledger lines of a bank document without widgets: the bank line by type, adding a
// balancing line (and the check that refuses one), removing and renumbering, one side per
// line, posting accounts and a cost centre's accounts, distributions asked while a line
// is edited and saved through the save process, and the rates by the accounts' ranges.
#include "LinesFixture.h"

namespace {

using banklines::BankDocumentLines;
using banklines::Side;

class BankDocumentLinesTest : public LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_lines = std::make_unique<BankDocumentLines>(conn(), session, rows(),
                                                      banklines::Settings{QStringLiteral("9-999-99"), QStringLiteral("001")},
                                                      centres);
        m_lines->setDialogs({[this](const QString& account, const Decimal& total) {
                                 asked << account + u'/' + total.toString(2);
                                 return nextDistribution;
                             },
                             {}});
    }
    // A distribution set in the session, as the distribution dialog leaves it.
    void distributionSet(const QString& name, int kind, std::initializer_list<std::pair<const char*, const char*>> shares) {
        Cursor& set = session.cursor(name);
        set.reset({QStringLiteral("ccuentadis"), QStringLiteral("cdescripci"), QStringLiteral("nporcentaj"),
                   QStringLiteral("ntipodistr")});
        for (const auto& [account, share] : shares) set.append({QString::fromLatin1(account), QStringLiteral("Gastos"), dec(share), kind});
    }
    // A deposit or cheque of 1,000.00 with its bank line.
    void bankLine(const char* type, const char* amount = "1000.00") {
        m_lines->newDocument();
        m_lines->setBankLine(QString::fromLatin1(type), dec(amount), QStringLiteral("1-101-01"));
    }
    std::unique_ptr<BankDocumentLines> m_lines;
    QStringList asked;
    QString nextDistribution;
};

TEST_P(BankDocumentLinesTest, BankLineSideAndBalancingLineByType) {
    struct Case {
        const char* type;
        const char* bankDebit;
        const char* bankCredit;
    };
    for (const Case& c : {Case{"DEP", "1000.00", "0"}, Case{"NCR", "1000.00", "0"}, Case{"CKS", "0", "1000.00"},
                          Case{"NDB", "0", "1000.00"}, Case{"ORD", "0", "1000.00"}}) {
        SCOPED_TRACE(c.type);
        bankLine(c.type);
        EXPECT_EQ(text(0, "ccuentacon"), "110101");
        EXPECT_EQ(text(0, "cdescripci"), "Banco");
        EXPECT_EQ(at(0, "nmontodebe"), dec(c.bankDebit));
        EXPECT_EQ(at(0, "nmontohabe"), dec(c.bankCredit));
        EXPECT_EQ(at(0, "ntipocambi"), dec("1.00"));
        m_lines->setReference(0, QStringLiteral("FAC-7"));
        m_lines->setDetail(0, QStringLiteral("Pago de luz"));
        // The added line carries the other side, and the last line's reference and detail.
        const int added = m_lines->addLine();
        ASSERT_EQ(added, 1);
        EXPECT_EQ(at(1, "nmontodebe"), dec(c.bankCredit));
        EXPECT_EQ(at(1, "nmontohabe"), dec(c.bankDebit));
        EXPECT_EQ(text(1, "cdocurefer"), "FAC-7");
        EXPECT_EQ(text(1, "cdetalleli"), "Pago de luz");
        EXPECT_EQ(rows().value(1, QStringLiteral("nnumelinea")).toInt(), 2);
        m_lines->setAccount(1, QStringLiteral("5-501-01"));
        m_lines->accountLeft(1);
        EXPECT_EQ(text(1, "cdescripci"), "Gastos");
        EXPECT_TRUE(m_lines->totals().balanced());
        EXPECT_EQ(m_lines->totals().vpbn_montodebit, dec("1000.00"));
        EXPECT_EQ(m_lines->totals().vpbn_numelineas, 2);
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_P(BankDocumentLinesTest, LineCheckRefusesAndTheBalancedAddGivesAnEmptyLine) {
    bankLine("DEP");
    ASSERT_EQ(m_lines->addLine(), 1);
    m_lines->setAccount(1, QStringLiteral("550101"));
    m_lines->accountLeft(1);
    // Balanced: the next line has no amount, and the one after is refused until it has one.
    ASSERT_EQ(m_lines->addLine(), 2);
    EXPECT_EQ(at(2, "nmontodebe"), Decimal());
    EXPECT_EQ(at(2, "nmontohabe"), Decimal());
    m_lines->setAccount(2, QStringLiteral("550102"));
    EXPECT_EQ(m_lines->addLine(), -1);
    EXPECT_FALSE(m_lines->prp_validcampo);
    EXPECT_EQ(m_lines->count(), 3);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Inconsistencia al ingresar Detalles en el Movimiento");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Validación");
    EXPECT_EQ(rows().currentRow(), 2);

    // A line on an account that is no posting account, or not in the chart, fails alike.
    struct Case {
        const char* account;
        bool passes;
    };
    for (const Case& c : {Case{"550102", true}, Case{"5", false}, Case{"999999", false}, Case{"", false}}) {
        SCOPED_TRACE(c.account);
        m_lines->setAccount(2, QString::fromLatin1(c.account));
        m_lines->amountTyped(2, Side::Credit, dec("5.00"));
        EXPECT_EQ(m_lines->check(), c.passes);
        EXPECT_EQ(m_lines->lookUp(QString::fromLatin1(c.account)).has_value(), c.passes);
    }
}

TEST_P(BankDocumentLinesTest, InsertTwiceBalancesOnceAndRemovalRenumbers) {
    bankLine("CKS", "300.00");
    ASSERT_EQ(m_lines->addLine(), 1);
    m_lines->setAccount(1, QStringLiteral("550101"));
    m_lines->amountTyped(1, Side::Debit, dec("100.00"));
    // Insert again before any validation: the second line takes what is still missing.
    ASSERT_EQ(m_lines->addLine(), 2);
    EXPECT_EQ(at(2, "nmontodebe"), dec("200.00"));
    m_lines->setAccount(2, QStringLiteral("550102"));
    ASSERT_EQ(m_lines->addLine(), 3);
    EXPECT_EQ(at(3, "nmontodebe"), Decimal());

    m_lines->recomputeTotals();
    const banklines::Totals before = m_lines->totals();
    m_lines->removeLine(1);
    EXPECT_EQ(m_lines->count(), 3);
    QList<qint64> numbers;
    for (int r = 0; r < rows().rowCount(); ++r) numbers << rows().value(r, QStringLiteral("nnumelinea")).toInt();
    EXPECT_EQ(numbers, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(text(1, "ccuentacon"), "550102");
    EXPECT_EQ(rows().currentRow(), 2);
    // Only the number of lines follows at once.
    EXPECT_EQ(m_lines->totals().vpbn_numelineas, 3);
    EXPECT_EQ(m_lines->totals().vpbn_montodebit, before.vpbn_montodebit);
    m_lines->recomputeTotals();
    EXPECT_EQ(m_lines->totals().vpbn_diferencia, dec("-100.00"));
}

TEST_P(BankDocumentLinesTest, OneSidePerLineAndNoNegatives) {
    bankLine("DEP", "50.00");
    ASSERT_EQ(m_lines->addLine(), 1);
    EXPECT_EQ(at(1, "nmontohabe"), dec("50.00"));
    m_lines->amountTyped(1, Side::Debit, dec("20.00"));
    EXPECT_EQ(at(1, "nmontohabe"), Decimal());
    EXPECT_EQ(at(1, "nmontodebe"), dec("20.00"));
    m_lines->amountTyped(1, Side::Credit, dec("-3.00"));
    EXPECT_EQ(at(1, "nmontodebe"), Decimal());
    m_lines->amountLeft(1, Side::Credit);
    EXPECT_EQ(at(1, "nmontohabe"), Decimal());
    EXPECT_EQ(m_lines->totals().vpbn_diferencia, dec("50.00"));
}

TEST_P(BankDocumentLinesTest, CostCentreAllowsItsAccountsInTheLocalGridOnly) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO codisdptcd (ccodcentro, ccuentadis) VALUES ('ADM', '5-501-01'),"
                                           " ('ADM', '1-101-01')")));
    centres.append({QStringLiteral("ADM"), QStringLiteral("Administración")});
    bankLine("CKS", "10.00");
    ASSERT_EQ(m_lines->addLine(), 1);
    m_lines->setAccount(1, QStringLiteral("550102"));
    m_lines->setCentre(1, QStringLiteral("ADM"));
    EXPECT_EQ(text(1, "ccuentacon"), "");   // a picked centre empties the account
    struct Case {
        const char* account;
        bool local;
        bool found;
    };
    // 5-501-01 takes centres and is listed; 5-501-02 takes centres but is not listed;
    // 1-101-01 is listed but takes no centres. The foreign grid asks nothing of them.
    for (const Case& c : {Case{"550101", true, true}, Case{"550102", true, false}, Case{"110101", true, false},
                          Case{"550102", false, true}, Case{"110101", false, true}}) {
        SCOPED_TRACE(std::string(c.account) + (c.local ? " local" : " foreign"));
        m_lines->setCurrency(c.local, dec("500"), dec("510"));
        m_lines->setAccount(1, QString::fromLatin1(c.account));
        EXPECT_EQ(m_lines->lookUpLine(1), c.found);
        EXPECT_EQ(text(1, "cdescripci").isEmpty(), !c.found);
    }
    // The search offers the centre's listed accounts, without asking ccentrocos.
    Params p;
    const QString filter = m_lines->searchFilter(1, &p);
    Cursor offered;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT c.ccuentacon FROM cocatalogo c JOIN comoneda m ON m.ccodmoneda = c.ccodmoneda"
                                           " WHERE ") + filter + QStringLiteral(" ORDER BY 1"),
                            p, &offered));
    ASSERT_EQ(offered.rowCount(), 2);
    EXPECT_EQ(offered.value(0, 0).toString(), "1-101-01");
    EXPECT_EQ(offered.value(1, 0).toString(), "5-501-01");
    // Without the centre the search offers every posting account.
    m_lines->setCentre(1, QString());
    Params none;
    EXPECT_EQ(m_lines->searchFilter(1, &none), "c.cauxiliarc = 'S'");
    EXPECT_TRUE(none.empty());
}

TEST_P(BankDocumentLinesTest, RatesByRange) {
    m_lines->setCurrency(false, dec("505.25"), dec("512.75"));
    bankLine("DEP", "10.00");
    // The bank's account ranges under "A": the buying rate.
    EXPECT_EQ(at(0, "ntipocambi"), dec("505.25"));
    ASSERT_EQ(m_lines->addLine(), 1);
    struct Case {
        const char* account;
        const char* rate;
    };
    for (const Case& c : {Case{"550101", "512.75"}, Case{"550102", "505.25"}, Case{"440101", "512.75"},
                          Case{"999999", "512.75"}}) {
        SCOPED_TRACE(c.account);
        m_lines->setAccount(1, QString::fromLatin1(c.account));
        m_lines->accountLeft(1);
        EXPECT_EQ(at(1, "ntipocambi"), dec(c.rate));
    }
    EXPECT_FALSE(m_lines->ratesMissing());
    m_lines->setCurrency(false, dec("505.25"), Decimal());
    EXPECT_TRUE(m_lines->ratesMissing());
    // A local-currency document: every line at 1.00 after the type's validation.
    m_lines->setCurrency(true);
    m_lines->applyRates();
    EXPECT_EQ(at(0, "ntipocambi"), dec("1.00"));
    EXPECT_EQ(at(1, "ntipocambi"), dec("1.00"));
    EXPECT_FALSE(m_lines->ratesMissing());
}

TEST_P(BankDocumentLinesTest, DistributionAskedOnceWithTheOtherColumnsTotal) {
    bankLine("CKS", "100.00");
    ASSERT_EQ(m_lines->addLine(), 1);
    m_lines->setAccount(1, QStringLiteral("550101"));
    // Not distributed: asked again at each validation.
    m_lines->accountLeft(1);
    m_lines->amountLeft(1, Side::Debit);
    EXPECT_EQ(asked, (QStringList{"5-501-01/100.00", "5-501-01/100.00"}));
    // A credit line distributed by amounts takes the sum of its shares.
    asked.clear();
    distributionSet(QStringLiteral("curdis1"), 2, {{"5-501-02", "40.00"}, {"5-501-03", "70.00"}});
    nextDistribution = QStringLiteral("curdis1");
    m_lines->amountTyped(1, Side::Credit, dec("100.00"));
    m_lines->amountLeft(1, Side::Credit);
    EXPECT_EQ(asked, QStringList{"5-501-01/0.00"});
    EXPECT_EQ(at(1, "nmontohabe"), dec("110.00"));
    EXPECT_EQ(text(1, "cnombrcurs"), "curdis1");
    // Once distributed, nothing asks again.
    m_lines->accountLeft(1);
    m_lines->amountLeft(1, Side::Credit);
    EXPECT_EQ(asked.size(), 1);
}

TEST_P(BankDocumentLinesTest, DistributionSavedThroughTheSave) {
    bankLine("CKS", "100.00");
    ASSERT_EQ(m_lines->addLine(), 1);
    m_lines->setReference(1, QStringLiteral("FAC-1"));
    m_lines->setDetail(1, QStringLiteral("Servicios"));
    distributionSet(QStringLiteral("curdis2"), 1, {{"5-501-01", "50"}, {"5-501-02", "30"}, {"5-501-03", "0"}, {"4-401-01", "20"}});
    nextDistribution = QStringLiteral("curdis2");
    m_lines->setAccount(1, QStringLiteral("550101"));
    m_lines->accountLeft(1);
    EXPECT_EQ(at(1, "nmontodebe"), dec("100.00"));
    ASSERT_TRUE(m_lines->check());

    bankdocs::DocumentInput d = document(QStringLiteral("CKS"), "100.00");
    d.lines = m_lines->documentLines();
    ASSERT_EQ(d.lines.size(), 2u);
    ASSERT_TRUE(d.lines[1].distribution.has_value());
    const bankdocs::SaveResult r = save(d);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    Cursor stored;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ccodcentro"
                                           " FROM badetadocu WHERE cctabancar = ? AND nnumdocume = ? ORDER BY nmontomovi DESC,"
                                           " ccuentacon"),
                            {QString::fromLatin1(kAccount), r.nnumdocume}, &stored));
    ASSERT_EQ(stored.rowCount(), 4);
    const QStringList expected = {"1-101-01 CR 100.00", "5-501-01 DB 50.00", "5-501-02 DB 30.00", "4-401-01 DB 20.00"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored.value(i, 0).toString() + u' ' + stored.value(i, 1).toString() + u' ' + stored.value(i, 2).toDecimal().toString(2),
                  expected[i]);
        if (i > 0) {
            EXPECT_EQ(stored.value(i, 3).toString(), "FAC-1");
            EXPECT_EQ(stored.value(i, 4).toString(), "Servicios");
            EXPECT_EQ(stored.value(i, 5).toString(), "");
        }
    }
}

VELNOR_DB_TEST_SUITE(BankDocumentLinesTest);

}  // namespace
