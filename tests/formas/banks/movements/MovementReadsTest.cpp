// The reads of the bank-movements screen on both engines: the user's accounts (no
// restriction, another user's rows only, the user's own) on the bank list, the navigation
// filter, the search and a load by key; the lines read once with their descriptions and
// the bank-line mark; the beneficiary's bank account; the names of the information form.
#include "MovementsFixture.h"

#include "formas/banks/movements/MovementReads.h"

namespace {

using movements::MovementReads;

// The fixture supplies the accounts, "1" and "10" at bank 01 and "2" at bank 02, but no documents,
// so a case writes the documents and restrictions it needs. scope() reads ANA's restrictions at
// the moment it is called, so rows in bactasusua must be written before the MovementReads or the
// filter is built.
class MovementReadsTest : public MovementsTest {
protected:
    // Values are trimmed so that padding in a column does not decide a comparison. The rows keep
    // the cursor's order, so comparing the result with a list also checks the sort order of the
    // read.
    QStringList column(const Cursor& c, const char* name) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, QString::fromLatin1(name)).toString().trimmed();
        return out;
    }
    // The documents the navigation filter admits, in key order.
    QStringList navigable(const SqlFilter& f) {
        Cursor rows;
        // An empty filter adds no WHERE, since the keyword alone would be a syntax error. The sort
        // is on text, which puts account "10" between "1" and "2".
        const QString sql = QStringLiteral("SELECT cctabancar || '/' || ctipodocum || '/' || nnumdocume FROM baencadocu") +
                            (f.isEmpty() ? QString() : QStringLiteral(" WHERE ") + f.sql) +
                            QStringLiteral(" ORDER BY cctabancar, ctipodocum, nnumdocume");
        EXPECT_TRUE(conn().exec(sql, f.params, &rows)) << conn().lastError().toStdString();
        // The concatenated expression has no alias, so its column name is taken from the cursor
        // instead of being written here.
        return column(rows, rows.columns().value(0).toLatin1().constData());
    }
};

TEST_P(MovementReadsTest, TheUsersAccountsBoundEveryList) {
    addDocument("1", "CKS", 5);
    addDocument("10", "DEP", 1);
    addDocument("2", "NCR", 3);
    // Restriction starts with the first row in bactasusua, whoever owns it. With the table empty
    // ANA sees everything; with one row for LUIS and none of her own she sees nothing. In the
    // third case accounts "10" and "2" belong to different banks, so both banks stay listed while
    // 1/CKS/5 drops out. Banks are expected by name, which puts code 02 before 01.
    const struct { const char* what; QStringList mine, others; QStringList banks, documents, searched; bool loads10; } cases[] = {
        {"no restriction", {}, {}, {"Banco Central", "Banco Nacional"}, {"1/CKS/5", "10/DEP/1", "2/NCR/3"}, {"1", "10", "2"}, true},
        {"another user's rows only", {}, {"1"}, {}, {}, {}, false},
        {"the user's own rows", {"10", "2"}, {"1"}, {"Banco Central", "Banco Nacional"}, {"10/DEP/1", "2/NCR/3"}, {"10", "2"}, true},
    };
    for (const auto& c : cases) {
        // The cases share one database, so the assignments of the previous case have to go before
        // the next ones are written.
        exec("DELETE FROM bactasusua");
        for (const QString& a : c.mine) assign(a);
        for (const QString& a : c.others) assign(a, QStringLiteral("LUIS"));
        // Built inside the loop, after the assignments: a scope loaded earlier would still hold
        // the restrictions of the previous case.
        MovementReads reads(conn(), scope());
        Cursor banks;
        ASSERT_TRUE(reads.banks(&banks)) << conn().lastError().toStdString();
        EXPECT_EQ(column(banks, "cnombbanca"), c.banks) << c.what;
        EXPECT_EQ(navigable(movements::navigationFilter(reads.scope(), Installation::fixed({}))), c.documents) << c.what;
        Cursor found;
        // The empty filter is deliberate: the accounts are bounded by the reads' own scope, not by
        // what the caller passes.
        ASSERT_TRUE(reads.searchDocuments({}, {}, &found)) << conn().lastError().toStdString();
        EXPECT_EQ(column(found, "cctabancar"), c.searched) << c.what << ": the search keeps to the scope whatever filter it gets";
        EXPECT_EQ(reads.inScope(QStringLiteral("10")), c.loads10) << c.what;
    }
}

TEST_P(MovementReadsTest, BanksForANewDocumentUseRequests) {
    // Only account "2" is left with requests enabled, so with the second argument true the bank
    // list shrinks to its bank, 02.
    exec("UPDATE bactasbanc SET ccontorden = CASE WHEN cctabancar = '2' THEN 'S' ELSE 'N' END");
    MovementReads reads(conn(), scope());
    Cursor banks;
    ASSERT_TRUE(reads.banks(&banks, true));
    EXPECT_EQ(column(banks, "ccodibanca"), QStringList{"02"});
    ASSERT_TRUE(reads.banks(&banks));
    // Rows are sorted by name: Banco Central is row 0 and Banco Nacional, which the fixture adds
    // with cescogeban 'S', is row 1.
    EXPECT_EQ(MovementReads::defaultBankRow(banks), 1) << "Banco Nacional, the marked one";
    exec("UPDATE bainstbanc SET cescogeban = 'N'");
    ASSERT_TRUE(reads.banks(&banks));
    // With no bank marked the answer is -1 and not row 0, so a caller has to check it before using
    // it as an index.
    EXPECT_EQ(MovementReads::defaultBankRow(banks), -1);
}

// Two conditions must meet before the payment types CPG and CPA disappear: the installation is
// this client, and the account restriction is in force for the user. The three checks take away
// one condition at a time. The documents have no lines because the filter looks at headers.
TEST_P(MovementReadsTest, Client0381WithRestrictionLeavesOutPaymentTypes) {
    addDocument("1", "CKS", 1, "10.00", false);
    addDocument("1", "CPG", 2, "10.00", false);
    addDocument("1", "CPA", 3, "10.00", false);
    const Installation in = Installation::fixed(QStringLiteral("038100"));
    // The expected order is by type text within the account, so number 3 (CPA) comes before number
    // 2 (CPG).
    EXPECT_EQ(navigable(movements::navigationFilter(scope(), in)), (QStringList{"1/CKS/1", "1/CPA/3", "1/CPG/2"}))
        << "without restriction every document";
    // The row is for the account that holds the three documents, so the account restriction by
    // itself hides none of them. What drops out next is due to the type rule.
    assign("1");
    EXPECT_EQ(navigable(movements::navigationFilter(scope(), in)), QStringList{"1/CKS/1"});
    EXPECT_EQ(navigable(movements::navigationFilter(scope(), Installation::fixed({}))).size(), 3) << "other installations";
}

TEST_P(MovementReadsTest, SearchCriteria) {
    addDocument("1", "CKS", 5);
    addDocument("1", "CKS", 6);
    addDocument("10", "DEP", 1);
    // Document 6 is moved to 2 April at 16:00 while the others keep the fixture's 10 March. The
    // name gets a percent sign so that the search text can contain a LIKE wildcard.
    exec("UPDATE baencadocu SET cbenefbanc = 'MARIA 50% SOTO', dfechacrea = ? WHERE nnumdocume = 6",
         {QDateTime(QDate(2026, 4, 2), QTime(16, 0))});
    MovementReads reads(conn(), scope());
    // The criteria stand in the order account, type, number, first day, last day, name; a zero
    // number or an empty value sets no condition. The last day is 2 April and the document is from
    // 16:00 that day, so a comparison with midnight would lose it. "50% s" also shows that case is
    // ignored. "50_" would match "50%" if the underscore were a wildcard, hence the empty result.
    const struct { const char* what; MovementReads::Criteria k; QStringList numbers; } cases[] = {
        {"account", {"10", {}, 0, {}, {}, {}}, {"1"}},
        {"type", {{}, "CKS", 0, {}, {}, {}}, {"5", "6"}},
        {"number", {{}, {}, 6, {}, {}, {}}, {"6"}},
        {"the last day counts whole", {{}, {}, 0, QDate(2026, 4, 1), QDate(2026, 4, 2), {}}, {"6"}},
        {"a name part, % taken as a letter", {{}, {}, 0, {}, {}, "50% s"}, {"6"}},
        {"a name that matches none", {{}, {}, 0, {}, {}, "50_"}, {}},
    };
    for (const auto& c : cases) {
        Cursor found;
        ASSERT_TRUE(reads.searchDocuments({}, c.k, &found)) << conn().lastError().toStdString();
        EXPECT_EQ(column(found, "nnumdocume"), c.numbers) << c.what;
    }
    Cursor within;
    // The caller's condition on ctipodocum leaves out both cheques of account "1", and the deposit
    // of account "10" remains.
    ASSERT_TRUE(reads.searchDocuments(SqlFilter{QStringLiteral("ctipodocum = ?"), {QStringLiteral("DEP")}}, {}, &within));
    EXPECT_EQ(column(within, "cctabancar"), QStringList{"10"}) << "the caller's filter";
}

TEST_P(MovementReadsTest, LinesReadWithDescriptionsAndTheBankLine) {
    addDocument("1", "CKS", 5, "80.00", false);
    addLine("1", "CKS", 5, "5-501-01", "DB", "70.00", "FAC-1");
    // The fixture gives account "1" the ledger account '1-101-0' followed by its number, that is
    // 1-101-01. The bank mark comes from this match, so this line has it although it is stored
    // second.
    addLine("1", "CKS", 5, "1-101-01", "CR", "80.00", "");
    addLine("1", "CKS", 5, "2-110-03", "DB", "10.00", "");
    addLine("1", "CKS", 5, "9-999-99", "DB", "0.00", "");   // an account no longer in the chart
    addDocument("10", "CKS", 5);                            // same type and number, another account
    MovementReads reads(conn(), scope());
    std::vector<movements::ShownLine> lines;
    ASSERT_TRUE(reads.lines("1", "CKS", 5, &lines)) << conn().lastError().toStdString();
    // Document CKS 5 of account "10" brings two lines of its own. A read keyed by type and number
    // without the account would return six.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].cdescripci, "Gastos");
    EXPECT_FALSE(lines[0].bankLine);
    EXPECT_TRUE(lines[1].bankLine);
    EXPECT_EQ(lines[1].nmontomovi, Decimal::fromString(u"80.00"));
    EXPECT_EQ(lines[2].cdescripci, "Impuestos");
    // The line without a chart entry is still returned, with an empty description. Dropping it
    // would leave the document's lines incomplete on screen.
    EXPECT_EQ(lines[3].cdescripci, "");
    const auto ordered = movements::orderLines(lines, false);
    EXPECT_EQ(ordered[0].ccuentacon, "1-101-01");
    EXPECT_EQ(ordered[1].ccuentacon, "5-501-01");
}

TEST_P(MovementReadsTest, BeneficiaryAccount) {
    addDocument("1", "CKS", 5, "10.00", false);
    // The member has two accounts and the default is inserted second, so a read that took the
    // first row would answer 111 and not 222.
    exec("INSERT INTO asctasbanc (cidasociad, cctabancas, ctipoctaba, ccodbanca, ccuentadef) VALUES"
         " ('M1', '111', '01', '01', 'N'), ('M1', '222', '01', '02', 'S')");
    exec("INSERT INTO cpprovedor (ccodprovee, ccompania, cctabancar, ccodibanca) VALUES ('P1', 'Proveedora', '333', '01'),"
         " ('P2', 'Sin cuenta', '', '01')");
    MovementReads reads(conn(), scope());
    MovementReads::Account a;
    ASSERT_TRUE(reads.beneficiaryAccount("M1", "1", "1", "CKS", 5, true, &a));
    EXPECT_EQ(a.text, "222") << "the member's default account";
    EXPECT_TRUE(a.message.isEmpty());
    // A member without accounts is still a successful read: the result is true and the earlier
    // "222" is replaced by an empty text.
    ASSERT_TRUE(reads.beneficiaryAccount("M9", "1", "1", "CKS", 5, true, &a));
    EXPECT_EQ(a.text, "");
    exec("INSERT INTO ccclientes (cidcliente, cctabancar) VALUES ('C7', '777')");
    // The link from the document to a client takes precedence over the member, although the call
    // below has the same arguments as the first one.
    exec("INSERT INTO baencdoccl (cctabancar, ctipodocum, nnumdocume, cidcliente) VALUES ('1', 'CKS', 5, 'C7')");
    ASSERT_TRUE(reads.beneficiaryAccount("M1", "1", "1", "CKS", 5, true, &a));
    EXPECT_EQ(a.text, "777") << "the document's client";
    ASSERT_TRUE(reads.beneficiaryAccount("M1", "1", "1", "CKS", 5, false, &a));
    EXPECT_EQ(a.text, "222") << "no document read: the member's";
    ASSERT_TRUE(reads.beneficiaryAccount("P1", "2", "1", "CKS", 5, true, &a));
    EXPECT_EQ(a.text, "333");
    // An empty account on an existing supplier returns true together with a warning, so the caller
    // has to look at the message as well as the result.
    ASSERT_TRUE(reads.beneficiaryAccount("P2", "2", "1", "CKS", 5, true, &a));
    EXPECT_EQ(a.text, "");
    EXPECT_EQ(a.message, "El proveedor no tiene cuenta bancaria asignada, por favor corregir.");
    EXPECT_TRUE(a.warning);
    EXPECT_FALSE(reads.beneficiaryAccount("M1", "3", "1", "CKS", 5, true, &a)) << "any other kind changes nothing";
    // The drop comes last because the client checks above need the table. From here the lookup has
    // to fall back to the member's account instead of failing.
    exec("DROP TABLE baencdoccl");
    ASSERT_TRUE(reads.beneficiaryAccount("M1", "1", "1", "CKS", 5, true, &a));
    EXPECT_EQ(a.text, "222") << "without the clients' table, the member's";
}

TEST_P(MovementReadsTest, InformationNamesWithMissingUsers) {
    addDocument("1", "CKS", 5, "10.00", false);
    // The code NADIE has no user row. The document must still be found, with a blank name and its
    // modification date kept, which a plain inner join to the users would not give.
    exec("UPDATE baencadocu SET cusumodifi = 'NADIE', dfechamodi = ?", {QDateTime(QDate(2026, 3, 11), QTime(8, 0))});
    MovementReads reads(conn(), scope());
    MovementReads::Information info;
    ASSERT_TRUE(reads.information("1", "CKS", 5, &info)) << conn().lastError().toStdString();
    EXPECT_EQ(info.createdBy, "Ana Mora");
    EXPECT_EQ(info.created.date(), QDate(2026, 3, 10));
    EXPECT_EQ(info.modifiedBy, "") << "a user code without a row shows no name";
    EXPECT_EQ(info.modified.date(), QDate(2026, 3, 11));
    // No applied date was ever written for this document, so the field stays an invalid date.
    EXPECT_FALSE(info.applied.isValid());
}

// TEST_P cases run only when their suite is instantiated with parameters, so the cases above
// depend on this line.
VELNOR_DB_TEST_SUITE(MovementReadsTest);

}  // namespace
