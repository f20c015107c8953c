// The header chain of a new bank document: the types a user may issue on an account and
// the one preselected, and the type step's proposal over the account's flags and the
// installations with rules of their own.
#include "MovementsFixture.h"

#include "formas/banks/movements/BankDocumentHeader.h"

namespace {

using namespace movements;

// Keeps the codes in list order and drops the descriptions, so a comparison through this helper
// also fails when the right codes come in the wrong order.
QStringList codes(const CodeList& list) {
    QStringList out;
    for (const auto& [description, code] : list) out << code;
    return out;
}

// Adds nothing to the fixture: it gives the database tests a suite name apart from the plain TEST
// cases below, since GoogleTest doesn't let TEST and TEST_P share one suite.
class BankDocumentHeaderTest : public MovementsTest {};

TEST_P(BankDocumentHeaderTest, TypesFromThePermissionRow) {
    // ANA may not issue DEP on account 1 and may issue nothing but DEP on account 10. Account 2
    // has a row for LUIS alone. The order of the result tells the sources apart: a row puts NDB
    // before NCR, the full list puts NCR before NDB.
    exec("INSERT INTO bactasusua (ccodigousu, cctabancar, cpermitcks, cpermitdep, cpermitncr, cpermitndb) VALUES"
         " ('ANA', '1', 'S', 'N', 'S', 'S'), ('ANA', '10', 'N', 'S', 'N', 'N'), ('LUIS', '2', 'S', 'S', 'S', 'S')");
    const AccountScope mine = scope();
    EXPECT_EQ(codes(typesForNewDocument(mine, "1")), (QStringList{"CKS", "NDB", "NCR"})) << "the row's order";
    EXPECT_EQ(codes(typesForNewDocument(mine, "10")), QStringList{"DEP"});
    EXPECT_EQ(codes(typesForNewDocument(mine, "2")), (QStringList{"CKS", "DEP", "NCR", "NDB"})) << "no row of the user";
    // ANA's row for account 1 refuses DEP, yet it is offered here, so the unrestricted scope
    // doesn't apply that row.
    EXPECT_EQ(codes(typesForNewDocument(AccountScope::unrestricted(), "1")), (QStringList{"CKS", "DEP", "NCR", "NDB"}));
    EXPECT_EQ(typesForNewDocument(mine, "1").front().first, "CHEQUE");
}

// C picks CKS and T picks NDB. With the flag set, DEP wins even over T. When the wanted type isn't
// in the list, its first entry is taken: T over the list without NDB gives CKS.
TEST(BankDocumentHeader, PreselectedType) {
    const CodeList all = {{"CHEQUE", "CKS"}, {"DEPOSITO", "DEP"}, {"NOTA DE CREDITO", "NCR"}, {"TRANS/ND", "NDB"}};
    const CodeList noNote = {{"CHEQUE", "CKS"}, {"DEPOSITO", "DEP"}};
    const CodeList noDeposit = {{"TRANS/ND", "NDB"}, {"NOTA DE CREDITO", "NCR"}};
    const struct { const CodeList* list; const char* def; bool newMovement0336; const char* expected; } cases[] = {
        {&all, "C", false, "CKS"}, {&all, "T", false, "NDB"}, {&noNote, "T", false, "CKS"},
        {&all, "T", true, "DEP"},  {&noDeposit, "C", true, "NDB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preselectedType(*c.list, QString::fromLatin1(c.def), c.newMovement0336), QString::fromLatin1(c.expected))
            << c.def << " " << c.newMovement0336;
    // With no types to choose from the result is an empty code, so the fallback to the first entry
    // must not touch an empty list.
    EXPECT_EQ(preselectedType({}, "T", false), "");
}

TEST(BankDocumentHeader, TypeStepTable) {
    AccountTypeSettings a;
    // Each counter has a value of its own, so a type that reads another type's counter shows up at
    // once.
    a.nconseccks = 11, a.nconsecdep = 22, a.nconsecncd = 33, a.nconsecndb = 44, a.nconseorde = 55;
    a.cincfeccks = "S", a.cincfecdep = "N", a.cincfecncr = "S", a.cincfecndb = "N", a.cincfecord = "S";
    // S opens the number for editing, as for DEP and NDB, and N closes it, as for NCR. CKS and ORD
    // have no such flag here and are expected closed.
    a.cmodcondep = "S", a.cmodconncr = "N", a.cmodconndb = "S";
    // For these three types the flag decides the initial status: S gives N, N gives I, and X,
    // which is neither, gives O.
    a.cemicomdep = "S", a.cemicomncr = "N", a.cemicomndb = "X";
    MovementSwitches s;
    s.prp_cemicomndb = true;
    const struct { const char* type; qint64 number; bool date, numberOpen; const char* status; } cases[] = {
        {"CKS", 11, true, false, "N"}, {"DEP", 22, false, true, "N"}, {"NCR", 33, true, false, "I"},
        {"NDB", 44, false, true, "O"}, {"ORD", 55, true, false, "O"},
    };
    const Installation any = Installation::fixed(QStringLiteral("010000"));
    for (const auto& c : cases) {
        // The 999 passed in must be replaced by the account's counter for each type.
        const TypeProposal p = typeStep(any, s, a, QString::fromLatin1(c.type), 999);
        EXPECT_EQ(p.number, c.number) << c.type;
        EXPECT_EQ(p.counter, c.number) << c.type;
        EXPECT_EQ(p.dateEditable, c.date) << c.type;
        EXPECT_EQ(p.numberEditable, c.numberOpen) << c.type;
        EXPECT_EQ(p.status, QString::fromLatin1(c.status)) << c.type;
        EXPECT_EQ(p.cincfecbco, "N") << c.type;
        EXPECT_EQ(p.noLigarVisible, QByteArray(c.type) == "NDB") << c.type;
    }
    s.prp_cemicomndb = false;
    // The account's flag still holds X here, which gave O while the switch was on.
    EXPECT_EQ(typeStep(any, s, a, "NDB", 0).status, "N") << "without the column a new NDB starts as N";
    // Installations with rules of their own.
    EXPECT_EQ(typeStep(Installation::fixed("E03900"), s, a, "DEP", 999).number, 999) << "E039 keeps a deposit's number";
    // The exception is limited to deposits: a CKS at the same installation still takes 11 from its
    // counter.
    EXPECT_EQ(typeStep(Installation::fixed("E03900"), s, a, "CKS", 999).number, 11);
    EXPECT_EQ(typeStep(Installation::fixed("047800"), s, a, "CKS", 0).cincfecbco, "S");
    EXPECT_EQ(typeStep(Installation::fixed("047800"), s, a, "DEP", 0).cincfecbco, "N");
    s.prp_aplicareferenciabanco = true;
    // The account's own flag is still S, so the closed number comes from installation and switch
    // together. The next two checks remove one condition at a time, and either way the number
    // opens again.
    EXPECT_FALSE(typeStep(Installation::fixed("009400"), s, a, "DEP", 0).numberEditable) << "0094 with bank references";
    EXPECT_TRUE(typeStep(any, s, a, "DEP", 0).numberEditable);
    s.prp_aplicareferenciabanco = false;
    EXPECT_TRUE(typeStep(Installation::fixed("009400"), s, a, "DEP", 0).numberEditable);
}

TEST(BankDocumentHeader, BankLineSide) {
    const Decimal amount = Decimal(250);
    // An amount goes to one side and the other must be exactly zero: 250 as DEP gives debit 250
    // and credit 0, as CKS the reverse.
    for (const char* in : {"DEP", "NCR"}) {
        EXPECT_EQ(bankLineAmounts(in, amount).debit, amount) << in;
        EXPECT_EQ(bankLineAmounts(in, amount).credit, Decimal()) << in;
    }
    for (const char* out : {"CKS", "NDB", "ORD"}) {
        EXPECT_EQ(bankLineAmounts(out, amount).credit, amount) << out;
        EXPECT_EQ(bankLineAmounts(out, amount).debit, Decimal()) << out;
    }
}

TEST_P(BankDocumentHeaderTest, ReadsTheAccountsSettings) {
    exec("UPDATE bactasbanc SET nconseccks = 7, cincfeccks = 'S', ctipmovdef = 'T' WHERE cctabancar = '10'");
    // The switches keep their defaults, which the last expectation relies on to get S for
    // cemicomndb.
    MovementSwitches s;
    AccountTypeSettings a;
    ASSERT_TRUE(readAccountTypeSettings(conn(), "10", s, &a)) << conn().lastError().toStdString();
    EXPECT_EQ(a.nconseccks, 7);
    EXPECT_EQ(a.cincfeccks, "S");
    EXPECT_EQ(a.ctipmovdef, "T");
    EXPECT_EQ(a.ccuentacon, "1-101-010");
    EXPECT_EQ(a.cemicomndb, "S") << "without the column's switch the flag reads S";
}

VELNOR_DB_TEST_SUITE(BankDocumentHeaderTest);

}  // namespace
