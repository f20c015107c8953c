// The transfer check of a payment request over a scripted host: a member's account at the
// chosen bank, a default one elsewhere, any one elsewhere, none (a cheque at the default
// bank), the user's No, the members' bank-account screen opened once; and client 0044's
// linked masters: employees, suppliers and discount clients.
#include "RequestsFixture.h"
#include "../beneficiary/RecordingHost.h"

#include "formas/banks/requests/RequestTransferCheck.h"

namespace {

using beneficiary::TransferOutcome;
using requests::RequestTransferCheck;
using requests::RequestTransferInput;

// The screen's stand-in, its cheque recorded as "Cheque".
struct ScriptedHost : RecordingHost {
    ScriptedHost() { chequeStep = QStringLiteral("Cheque"); }
};

class RequestTransferCheckTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addBank("03", "Banco Popular");
        exec("INSERT INTO asinstbanc (ccodbanca, cnombinstb, ccodinstit) VALUES ('M1', 'Nacional', '01'), ('M2', 'Central', '02'),"
             " ('M3', 'Popular', '03')");
    }
    void memberAccount(const char* member, const char* memberBank, const char* number, const char* isDefault) {
        exec("INSERT INTO asctasbanc (cidasociad, cctabancas, ctipoctaba, ccodbanca, ccuentadef) VALUES (?, ?, '01', ?, ?)",
             {QString::fromLatin1(member), QString::fromLatin1(number), QString::fromLatin1(memberBank), QString::fromLatin1(isDefault)});
    }
    static RequestTransferInput input(const char* code, const char* kind = "", const char* cagrectaas = "N") {
        RequestTransferInput in;
        in.transfer = true;
        in.code = QString::fromLatin1(code);
        in.bank = QStringLiteral("01");
        in.cagrectaas = QString::fromLatin1(cagrectaas);
        in.memberWord = QStringLiteral("Asociado ");
        in.valormaestro = QString::fromLatin1(kind);
        return in;
    }
};

const QString kQuestion = QStringLiteral("No se encontraron cuentas relacionadas al Asociado en este Banco desea buscar en otros Bancos ?");
const QString kNoTransfer = QStringLiteral("Al Asociado no se le pueden realizar transferencias");

TEST_P(RequestTransferCheckTest, MemberAtTheBankElsewhereOrNowhere) {
    memberAccount("A1", "M1", "111", "N");   // an account at the chosen bank
    memberAccount("A3", "M3", "331", "N");   // any account at 03, a default one at 02
    memberAccount("A3", "M2", "332", "S");
    memberAccount("A4", "M3", "441", "N");   // elsewhere, no default
    const struct { const char* what; const char* member; bool yes; TransferOutcome outcome; QStringList steps; bool asked;
                   QStringList told; } cases[] = {
        {"account at the bank", "A1", true, TransferOutcome::AccountAtBank, {}, false, {}},
        {"default elsewhere", "A3", true, TransferOutcome::MovedToBank, {"bank:02"}, true, {}},
        {"any elsewhere", "A4", true, TransferOutcome::MovedToBank, {"bank:03"}, true, {}},
        {"none: a cheque at the default bank", "A5", true, TransferOutcome::Cheque, {"bank:01", "Cheque"}, true, {kNoTransfer}},
        {"No", "A4", false, TransferOutcome::Declined, {}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHost host;
        host.answerYes = c.yes;
        EXPECT_EQ(RequestTransferCheck(conn()).validTrans(input(c.member), host), c.outcome);
        EXPECT_EQ(host.steps, c.steps);
        EXPECT_EQ(host.asked, c.asked ? QStringList{kQuestion} : QStringList{});
        EXPECT_EQ(host.told, c.told);
    }
    // A cheque request, or no member linked: nothing is looked at.
    ScriptedHost host;
    RequestTransferInput cheque = input("A5");
    cheque.transfer = false;
    EXPECT_EQ(RequestTransferCheck(conn()).validTrans(cheque, host), TransferOutcome::NotApplicable);
    EXPECT_EQ(RequestTransferCheck(conn()).validTrans(input(""), host), TransferOutcome::NotApplicable);
    EXPECT_TRUE(host.steps.isEmpty() && host.asked.isEmpty());
}

// cagrectaas "S": the members' bank-account screen opens once; an account added there is
// taken; a cancel leaves the request a transfer without asking further.
TEST_P(RequestTransferCheckTest, MemberAccountsScreenOpensOnce) {
    ScriptedHost added;
    added.onAccountsScreen = [&] { memberAccount("A6", "M1", "661", "S"); };
    EXPECT_EQ(RequestTransferCheck(conn()).validTrans(input("A6", "", "S"), added), TransferOutcome::AccountAtBank);
    EXPECT_EQ(added.steps, QStringList{"asfpctaban:A6"});
    EXPECT_EQ(added.told, QStringList{"El asociado no tiene cuentas en el banco seleccionado"});

    ScriptedHost cancelled;
    cancelled.accountsScreenAccepts = false;
    EXPECT_EQ(RequestTransferCheck(conn()).validTrans(input("A7", "", "S"), cancelled), TransferOutcome::Declined);
    EXPECT_EQ(cancelled.steps, QStringList{"asfpctaban:A7"}) << "opened once, however the user leaves it";
    EXPECT_TRUE(cancelled.asked.isEmpty());
}

// Client 0044's kinds: a member as above, an employee through rhctasbanc, a supplier and
// a discount client only at the chosen bank; "T" takes the chosen row's kind.
TEST_P(RequestTransferCheckTest, LinkedMastersOfEachKind) {
    exec("INSERT INTO rhctasbanc (ccodperson, ccodibanca, ccuentadef) VALUES ('E1', 'M1', 'N'), ('E2', 'M2', 'S'), ('E3', 'M3', 'N')");
    exec("INSERT INTO cpprovedor (ccodprovee, ccompania, ccodibanca) VALUES ('P1', 'Proveedor Uno', '01'), ('P2', 'Proveedor Dos', '02')");
    exec("INSERT INTO seproveedo (ccodprovee, ccodibanca) VALUES ('D1', 'M1'), ('D2', 'M3')");
    memberAccount("A1", "M1", "111", "S");
    const QString supplierNone = QStringLiteral("No se encontraron cuentas relacionadas al proveedor  en este Banco.");
    const QString discountNone = QStringLiteral("No se encontraron cuentas relacionadas cliente de descuentos  en este Banco.");
    const struct { const char* what; const char* code; const char* kind; const char* row; TransferOutcome outcome; QStringList steps;
                   QStringList told; const char* chosen; } cases[] = {
        {"member", "A1", "A", "", TransferOutcome::AccountAtBank, {}, {}, "A"},
        {"employee at the bank", "E1", "R", "", TransferOutcome::AccountAtBank, {}, {}, "R"},
        {"employee, default elsewhere", "E2", "R", "", TransferOutcome::MovedToBank, {"bank:02"}, {}, "R"},
        {"employee, any elsewhere", "E3", "R", "", TransferOutcome::MovedToBank, {"bank:03"}, {}, "R"},
        {"employee nowhere", "E9", "R", "", TransferOutcome::Cheque, {"bank:01", "Cheque"}, {kNoTransfer}, "R"},
        {"supplier at the bank", "P1", "C", "", TransferOutcome::AccountAtBank, {}, {}, "C"},
        {"supplier elsewhere", "P2", "C", "", TransferOutcome::Declined, {}, {supplierNone}, "C"},
        {"discount client at the bank", "D1", "D", "", TransferOutcome::AccountAtBank, {}, {}, "D"},
        {"discount client elsewhere", "D2", "D", "", TransferOutcome::Declined, {}, {discountNone}, "D"},
        {"all kinds: the row's kind", "D2", "T", "D", TransferOutcome::Declined, {}, {discountNone}, "D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHost host;
        RequestTransferInput in = input(c.code, c.kind);
        in.tiporegistro = QString::fromLatin1(c.row);
        QString chosen;
        EXPECT_EQ(RequestTransferCheck(conn()).validTransMaestro(in, host, &chosen), c.outcome);
        EXPECT_EQ(host.steps, c.steps);
        EXPECT_EQ(host.told, c.told);
        EXPECT_EQ(chosen, c.chosen);
    }
}

VELNOR_DB_TEST_SUITE(RequestTransferCheckTest);

}  // namespace
