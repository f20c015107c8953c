// The transfer check of a debit note for a member, as a table over where the member holds
// accounts (the default or any account at the chosen bank, at another bank, none), the
// user's answers, and cagrectaas with the members' bank-account screen adding an account
// or cancelled; and client 0336's account at the chosen bank.
#include "formas/banks/BanksFixture.h"

#include "RecordingHost.h"
#include "formas/banks/beneficiary/TransferCheck.h"

namespace {

using namespace beneficiary;

class TransferCheckTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addBank("01", "Banco Nacional");
        addBank("02", "Banco Central");
        addBank("03", "Banco Popular", "S");
        // Member banks and the organisation's bank each stands for.
        exec("INSERT INTO asinstbanc (ccodbanca, cnombinstb, ccodinstit) VALUES ('M1', 'Nacional', '01'), ('M2', 'Central', '02'),"
             " ('M3', 'Popular', '03')");
    }
    void account(const char* member, const char* memberBank, const char* number, const char* isDefault) {
        exec("INSERT INTO asctasbanc (cidasociad, cctabancas, ctipoctaba, ccodbanca, ccuentadef) VALUES (?, ?, '01', ?, ?)",
             {QString::fromLatin1(member), QString::fromLatin1(number), QString::fromLatin1(memberBank), QString::fromLatin1(isDefault)});
    }
    TransferInput input(const char* member, const char* bank = "01", const char* cagrectaas = "N") {
        return {QStringLiteral("NDB"), QString::fromLatin1(member), QString::fromLatin1(bank), QString::fromLatin1(cagrectaas),
                QStringLiteral("Asociado ")};
    }
};

TEST_P(TransferCheckTest, WhereTheMemberHoldsAccounts) {
    account("A1", "M1", "111", "S");   // default at the chosen bank
    account("A2", "M1", "222", "N");   // any account at the chosen bank
    account("A3", "M2", "331", "N");   // any account at bank 02, a default one at bank 03
    account("A3", "M3", "332", "S");
    account("A4", "M2", "441", "N");   // another bank, no default
    const QString question = "No se encontraron cuentas relacionadas al Asociado en este banco. ¿Desea buscar en otros bancos?";
    const QString noTransfer = "Al Asociado no se le pueden realizar transferencias";
    const struct {
        const char* member;
        bool yes;
        TransferOutcome outcome;
        QStringList steps;
        bool asked;
        QStringList told;
    } cases[] = {
        {"A1", true, TransferOutcome::AccountAtBank, {}, false, {}},
        {"A2", true, TransferOutcome::AccountAtBank, {}, false, {}},
        {"A3", true, TransferOutcome::MovedToBank, {"bank:03"}, true, {}},
        {"A4", true, TransferOutcome::MovedToBank, {"bank:02"}, true, {}},
        {"A5", true, TransferOutcome::Cheque, {"bank:03", "CKS"}, true, {noTransfer}},
        {"A5", false, TransferOutcome::Declined, {}, true, {}},
        {"A4", false, TransferOutcome::Declined, {}, true, {}},
    };
    for (const auto& c : cases) {
        RecordingHost host;
        host.answerYes = c.yes;
        EXPECT_EQ(TransferCheck(conn()).run(input(c.member), host), c.outcome) << c.member << c.yes;
        EXPECT_EQ(host.steps, c.steps) << c.member << c.yes;
        EXPECT_EQ(host.asked, c.asked ? QStringList{question} : QStringList{}) << c.member;
        EXPECT_EQ(host.told, c.told) << c.member;
    }
    // Not a debit note, or no member: nothing asked.
    RecordingHost host;
    TransferInput cheque = input("A5");
    cheque.type = "CKS";
    EXPECT_EQ(TransferCheck(conn()).run(cheque, host), TransferOutcome::NotApplicable);
    EXPECT_EQ(TransferCheck(conn()).run(input(""), host), TransferOutcome::NotApplicable);
    EXPECT_TRUE(host.asked.isEmpty());
    // No bank marked as the default: the first of the header's list.
    exec("UPDATE bainstbanc SET cescogeban = 'N'");
    EXPECT_EQ(TransferCheck(conn()).run(input("A5", "02"), host), TransferOutcome::Cheque);
    EXPECT_EQ(host.steps, (QStringList{"bank:01", "CKS"}));
}

TEST_P(TransferCheckTest, MemberAccountsScreenAddsOrIsCancelled) {
    const QString none = "El asociado no tiene cuentas en el banco seleccionado";
    {   // The user adds an account at the chosen bank: the check ends there.
        RecordingHost host;
        host.onAccountsScreen = [&] { account("A7", "M1", "777", "N"); };
        EXPECT_EQ(TransferCheck(conn()).run(input("A7", "01", "S"), host), TransferOutcome::AccountAtBank);
        EXPECT_EQ(host.told, QStringList{none});
        EXPECT_EQ(host.steps, QStringList{"asfpctaban:A7"});
        EXPECT_TRUE(host.asked.isEmpty());
    }
    {   // Cancelled: opened once, the document stays as it is.
        RecordingHost host;
        host.accountsScreenAccepts = false;
        EXPECT_EQ(TransferCheck(conn()).run(input("A8", "01", "S"), host), TransferOutcome::Declined);
        EXPECT_EQ(host.steps, QStringList{"asfpctaban:A8"});
        EXPECT_TRUE(host.asked.isEmpty());
    }
    {   // Closed without adding one: the search in other banks goes on.
        RecordingHost host;
        host.answerYes = false;
        EXPECT_EQ(TransferCheck(conn()).run(input("A8", "01", "S"), host), TransferOutcome::Declined);
        EXPECT_EQ(host.asked.size(), 1);
    }
    {   // An account already there: no screen.
        RecordingHost host;
        EXPECT_EQ(TransferCheck(conn()).run(input("A7", "01", "S"), host), TransferOutcome::AccountAtBank);
        EXPECT_TRUE(host.told.isEmpty());
    }
    exec("DROP TABLE asinstbanc");
    RecordingHost host;
    EXPECT_EQ(TransferCheck(conn()).run(input("A7", "01", "S"), host), TransferOutcome::Failed);
    EXPECT_EQ(host.told, QStringList{"Inconsistencia al consultar el Banco por Defecto del Asociado."});
}

TEST_P(TransferCheckTest, Client0336AccountAtTheChosenBank) {
    account("A1", "M2", "222", "N");
    TransferCheck check(conn());
    EXPECT_EQ(check.client0336Account("A1", "02").account, "222");
    EXPECT_TRUE(check.client0336Account("A1", "02").message.isEmpty());
    const TransferCheck::AccountAtBank none = check.client0336Account("A1", "01");
    EXPECT_TRUE(none.account.isEmpty());
    EXPECT_EQ(none.message.text, "Este asociado no posee cuenta bancaria asignada a este banco, no se puede realizar la transferencia");
    EXPECT_EQ(none.message.title, "Validación de cuenta");
}

VELNOR_DB_TEST_SUITE(TransferCheckTest);

}  // namespace
