// The bank deposit of a receipt's forms of payment with the three server procedures
// faked, on both engines: when it is offered (only after a committed receipt), the
// voucher-number checks, Cancel in the voucher box, duplicates in the current and the
// history headers, the account look-up without a usable row, the procedures' refusals,
// and both printed layouts rendered to PDF and read back.
#include "formas/cashdesk/apply/ApplyFixture.h"

#include "PdfRecorder.h"
#include "formas/cashdesk/deposit/BankDeposit.h"
#include "formas/cashdesk/payments/DepositChecks.h"
#include "schema/ServerCatalog.h"

#include <deque>

namespace {

using namespace cashdesk::deposit;

// Registers a fake server procedure for as long as the object lives and removes it by name when it
// dies. A copy would take the name out of the catalogue on its own destruction, so each one is
// held by a single owner.
struct Routine {
    QString name;
    // The routine is registered under the same text that the destructor later removes, which is
    // why the name is kept as a member.
    Routine(const char* n, ServerRoutine r) : name(QString::fromLatin1(n)) { ServerCatalog::instance().addProcedure(name, std::move(r)); }
    ~Routine() { ServerCatalog::instance().remove(name); }
};

// Arguments become one string that a test can compare whole, in call order. An empty text leaves
// two slashes together, as in ANA/0//0, so a missing or shifted argument shows up.
QString joined(const Params& args) {
    QStringList values;
    for (const Value& v : args) values << v.toString();
    return values.join(u'/');
}

// Replaces the three deposit procedures with lambdas that record their arguments and answer from
// the fields below. A test changes those fields between runs; the lambdas read them at call time,
// so the procedures need not be registered again.
class BankDepositTest : public ApplyTest {
protected:
    QStringList lookups, creations, applications;   // the calls of each procedure, arguments joined
    // The account the faked look-up answers. It equals the one seeded in bactasbanc, and it comes
    // back as the fourth argument of the create call.
    QString accountOfLookup = QStringLiteral("100-200");
    // When true the look-up still succeeds and answers its columns, but with no row. That is a
    // different case from a row whose account is empty.
    bool noAccountRow = false;
    // Empty means the procedure accepts. Any other text is answered as mensaje in a row with
    // excepcion 1.
    QString createRefusal, applyRefusal;
    // Answers are taken from the front, one per question. An empty queue answers no value, which
    // is how a test presses Cancel.
    std::deque<std::optional<QString>> typed;   // what the cashier types in the voucher box
    // Declared last so that they are destroyed first: the lambdas capture this and use the fields
    // above, so the procedures must leave the catalogue before those fields go.
    std::unique_ptr<Routine> lookup, create, documents;

    void SetUp() override {
        ApplyTest::SetUp();
        // A skip or fatal failure inside the base SetUp ends only that function, so it has to be
        // tested here before any statement is sent to the database.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE geadminusu SET cnomusuari = 'Ana Rojas' WHERE ccodigousu = 'ANA'");
        // The bank is stored in both bainstbanc and cainstbanc, and its account in bactasbanc. The
        // account's beneficiary is one of the texts expected on the printed voucher.
        exec("INSERT INTO bainstbanc (ccodibanca, cnombbanca) VALUES ('BN', 'Banco Nacional')");
        exec("INSERT INTO bactasbanc (ccodibanca, cctabancar, ccuentacon, ccodmoneda, cbenefbanc)"
             " VALUES ('BN', '100-200', '1-01', '001', 'Asociación Solidaria')");
        exec("INSERT INTO cainstbanc (ccodibanca, cnombbanca) VALUES ('BN', 'Banco Nacional')");
        exec("UPDATE caformapag SET cdetacorto = 'CHQ' WHERE ccodformpa = '02'");
        // With N the run checks the voucher number and asks for another when it is refused. Tests
        // that set S instead expect the create procedure to receive an empty number.
        exec("UPDATE caparametr SET cuticotref = 'N'");
        lookup = std::make_unique<Routine>(kAccountLookup, [this](const ServerCall& call) {
            lookups << joined(call.args);
            Cursor answer({QStringLiteral("cctabancar"), QStringLiteral("ccuentacon"), QStringLiteral("ccodibanca")});
            if (!noAccountRow) answer.append({accountOfLookup, QStringLiteral("1-01"), QStringLiteral("BN")});
            // The answer is copied only when the caller passed somewhere to put it.
            if (call.out) *call.out = answer;
            return true;
        });
        // Stands in for the creation of the deposit. It stores real header and detail rows because
        // the voucher printed afterwards is expected to show them; a refusal stores nothing.
        create = std::make_unique<Routine>(kCreateDeposit, [this](const ServerCall& call) {
            creations << joined(call.args);
            Cursor answer({QStringLiteral("excepcion"), QStringLiteral("mensaje"), QStringLiteral("numdeposito")});
            if (!createRefusal.isEmpty()) {
                answer.append({1, createRefusal, QString()});
            } else {
                const QString voucher = call.args.at(0).toString();
                // An empty voucher means the procedure chooses the number, here 000000000000777;
                // otherwise the number sent is kept and answered back.
                const QString number = voucher.isEmpty() ? QStringLiteral("000000000000777") : voucher;
                // The rows go in through the caller's own connection. The arguments are not in
                // column order: 0 is the voucher, 1 the currency, 2 the desk, 3 the account, 4 the
                // bank, 5 the form of payment and 6 the user.
                call.conn.exec(QStringLiteral("INSERT INTO caencadepo (cnumdeposi, nconsdepos, dfechacrea, ccodigocaj, ccodibanca,"
                                              " cctabancar, ccodusuaca, cdescripci, ccodmoneda) VALUES (?, 1, ?, ?, ?, ?, ?,"
                                              " 'Depósito de caja', ?)"),
                               {number, QDateTime(today, QTime(11, 0)), call.args.at(2), call.args.at(4), call.args.at(3),
                                call.args.at(6), call.args.at(1)});
                // One debit line of 1234 and one credit line of 9999, with different document
                // names, so a voucher that let the credit side through would show CK-CR.
                for (const char* side : {"DB", "CR"})
                    call.conn.exec(QStringLiteral("INSERT INTO cadetadepo (cnumdeposi, ccodformpa, cdocumento, ccodibanca,"
                                                  " nmontomovi, ctipomovim, cnumrecibo, cdetalleli) VALUES (?, ?, ?, 'BN', ?, ?,"
                                                  " '41', ?)"),
                                   {number, call.args.at(5), QStringLiteral("CK-%1").arg(QString::fromLatin1(side)),
                                    Decimal(side == std::string_view("DB") ? 1234 : 9999), QString::fromLatin1(side),
                                    QStringLiteral("Línea ") + QString::fromLatin1(side)});
                answer.append({0, QString(), number});
            }
            if (call.out) *call.out = answer;
            return true;
        });
        documents = std::make_unique<Routine>(kApplyDocuments, [this](const ServerCall& call) {
            applications << joined(call.args);
            Cursor answer({QStringLiteral("excepcion"), QStringLiteral("mensaje"), QStringLiteral("cnumdeposi"),
                           QStringLiteral("cnumrecibo"), QStringLiteral("cdetformpa"), QStringLiteral("cdocumento"),
                           QStringLiteral("nmontomovi"), QStringLiteral("cdescripci"), QStringLiteral("ccodformpa"),
                           QStringLiteral("ccuentacon"), QStringLiteral("ccodibanca"), QStringLiteral("cstatusdoc"),
                           QStringLiteral("cidasociad"), QStringLiteral("ccodcentro"), QStringLiteral("asiento"),
                           QStringLiteral("tipo")});
            // The seventh argument is the deposit number, repeated in each accepted row so that
            // the list can be tied to its deposit.
            const QString number = call.args.at(6).toString();
            // The refusal row goes in front of the two good rows, which still follow. The refusal
            // test therefore also shows that a first row with excepcion 1 is enough to stop the
            // list from printing.
            if (!applyRefusal.isEmpty()) answer.append({1, applyRefusal});
            // Receipt 45 is answered before 41 on purpose: the test expects the list to show 41
            // first, so the order must come from the program and not from this answer. Two rows of
            // 500 give the 1,000.00 total.
            for (const char* receipt : {"45", "41"})
                answer.append({0, QString(), number, QString::fromLatin1(receipt), QStringLiteral("Cheque"),
                               QStringLiteral("CK-") + QString::fromLatin1(receipt), Decimal(500), QStringLiteral("Pago"),
                               QStringLiteral("02"), QStringLiteral("1-01"), QStringLiteral("BN"), QStringLiteral("D"), kMemberId,
                               QStringLiteral("01"), QStringLiteral("124"), QStringLiteral("CAJ")});
            if (call.out) *call.out = answer;
            return true;
        });
    }

    // Builds the cashier's answers: first is for the offer to make the deposit, second for
    // applying the documents. Further confirmations are answered no.
    apply::ApplyQuestions questions(bool first, bool second) {
        apply::ApplyQuestions q;
        // The queue is shared, so copies of the callback keep consuming the same answers. A queue
        // held by value would start again at the first answer in each copy.
        auto answers = std::make_shared<std::deque<bool>>(std::deque<bool>{first, second});
        q.confirm = [answers](const QString&) {
            const bool a = !answers->empty() && answers->front();
            if (!answers->empty()) answers->pop_front();
            return a;
        };
        // Each voucher question consumes one entry of typed. With nothing left it answers no
        // value, so a loop that keeps asking ends as a Cancel instead of running on.
        q.askText = [this](const QString&, const QString&) {
            if (typed.empty()) return std::optional<QString>();
            auto t = typed.front();
            typed.pop_front();
            return t;
        };
        return q;
    }
    window::PaymentLine cheque(const QString& document, const QString& amount = QStringLiteral("500")) {
        window::PaymentLine f = form(QStringLiteral("02"), amount, amount, document);
        // The blanks around the bank name are deliberate: the apply call is expected to receive it
        // trimmed.
        f.cnombbanca = QStringLiteral(" Banco Nacional ");
        return f;
    }
    // Clears the dialogs first, so that a test compares the messages of this run alone. The result
    // is not proof of a deposit: a refusal by a procedure also returns true, while declining,
    // cancelling or finding no account returns false.
    bool runDeposit(std::vector<window::PaymentLine> forms, bool first = true, bool second = true) {
        dialogs.clear();
        return BankDeposit(conn(), {QStringLiteral("001"), QStringLiteral("ANA")}, questions(first, second)).run(forms);
    }
    // Stores a bare header in the current table (caencadepo) or the history (cahencadep). Numbers
    // are given in the stored form of 15 digits with leading zeros, since the voucher check pads
    // what is typed before it compares.
    void addDeposit(const char* table, const QString& number, const QString& bank = QStringLiteral("BN")) {
        exec(QStringLiteral("INSERT INTO %1 (cnumdeposi, nconsdepos, ccodigocaj, ccodibanca, ccodmoneda)"
                            " VALUES (?, 1, '001', ?, '001')")
                 .arg(QString::fromLatin1(table)),
             {number, bank});
    }
    static Installation withDeposits(const QString& client = QStringLiteral("0094")) {
        return Installation::fixed(client, {},
                                   {QString::fromLatin1(kAccountLookup), QString::fromLatin1(kCreateDeposit),
                                    QString::fromLatin1(kApplyDocuments)});
    }
};

// Only the first form counts: 01, 02 or 08 there offers the deposit, while a card followed by cash
// does not. The client is accepted both as 0094 and as 009400.
TEST(BankDepositOffer, FollowsTheFirstFormOnlyWhereTheProceduresExist) {
    const auto forms = [](std::initializer_list<const char*> codes) {
        std::vector<window::PaymentLine> v;
        for (const char* c : codes) v.push_back(window::PaymentLine{QString(), QString::fromLatin1(c)});
        return v;
    };
    // Just the create and apply procedures are listed. The account look-up is left out and the
    // deposit is still offered, so its absence does not withdraw the offer.
    const QStringList both = {QString::fromLatin1(kCreateDeposit), QString::fromLatin1(kApplyDocuments)};
    struct Case {
        const char* name;
        Installation in;
        std::vector<window::PaymentLine> forms;
        bool offered;
    } cases[] = {
        {"cash first", Installation::fixed(QStringLiteral("009400"), {}, both), forms({"01", "05"}), true},
        {"cheque first", Installation::fixed(QStringLiteral("0094"), {}, both), forms({"02"}), true},
        {"transfer first", Installation::fixed(QStringLiteral("0094"), {}, both), forms({"08"}), true},
        {"card first, cash second", Installation::fixed(QStringLiteral("0094"), {}, both), forms({"03", "01"}), false},
        {"no forms", Installation::fixed(QStringLiteral("0094"), {}, both), forms({}), false},
        {"another client", Installation::fixed(QStringLiteral("0362"), {}, both), forms({"01"}), false},
        {"one procedure missing", Installation::fixed(QStringLiteral("0094"), {}, {both.first()}), forms({"01"}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(offersDeposit(c.in, c.forms), c.offered) << c.name;
}

// The voucher-number check, each rule in its order.
TEST_P(BankDepositTest, VoucherNumberChecks) {
    // One number in the current header, one in the history and one of another bank. The last must
    // not block the same number for BN.
    addDeposit("caencadepo", QStringLiteral("000000000000042"));
    addDeposit("cahencadep", QStringLiteral("000000000000077"));
    addDeposit("caencadepo", QStringLiteral("000000000000055"), QStringLiteral("BCR"));
    const QString tooLong = QStringLiteral("Número de comprobante no puede ser mayor a 15 caracteres, ya que lo permitido es"
                                           " solamente de 15 para el registro de este número en la base de datos,por favor"
                                           " verifique.");
    const QString notDigits = QStringLiteral("Número de comprobante debe ser numérico solamente, por favor verifique.");
    const QString empty = QStringLiteral("Número de comprobante no puede quedar vacío, por favor verifique.");
    const QString duplicate = QStringLiteral("Número de depósito duplicado");
    // The cases follow the order of the rules. Sixteen digits fail on length although they are all
    // digits, a minus sign is not a digit, and 000 counts as empty because its value is zero. Then
    // 42 and 0042 both become 000000000000042 and meet the stored one, while 999999999999999 is
    // the largest number accepted.
    struct Case {
        const char* voucher;
        QString message;    // empty: accepted
        // The accepted number as handed back, trimmed and padded to 15 digits: " 43 " gives
        // 000000000000043. It is compared only when the check passes.
        const char* number;
    } cases[] = {
        {"1234567890123456", tooLong, ""},
        {"12A4", notDigits, ""},
        {"-12", notDigits, ""},
        {"", empty, ""},
        {"000", empty, ""},
        {"42", duplicate, ""},
        {"0042", duplicate, ""},
        {"000000000000077", duplicate, ""},
        {"55", {}, "000000000000055"},   // another bank's number
        {" 43 ", {}, "000000000000043"},
        {"999999999999999", {}, "999999999999999"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        QString number;
        const bool ok = met_duplicado_comprobante(conn(), QString::fromLatin1(c.voucher), QStringLiteral("BN"), &number);
        EXPECT_EQ(ok, c.message.isEmpty()) << c.voucher;
        // The whole list is compared, so a voucher that breaks a rule must give exactly one
        // message and an accepted one none.
        EXPECT_EQ(dialogs.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.voucher;
        if (ok) EXPECT_EQ(number, QString::fromLatin1(c.number)) << c.voucher;
    }
}

// The capture's duplicate check compares values ("00042" is "42"), in both headers, and
// says each hit.
TEST_P(BankDepositTest, CaptureDuplicateCheckComparesValues) {
    // Number 42 is in both headers, so it must give two messages; 77 is only in the history and
    // gives one.
    addDeposit("caencadepo", QStringLiteral("000000000000042"));
    addDeposit("cahencadep", QStringLiteral("000000000000042"));
    addDeposit("cahencadep", QStringLiteral("000000000000077"));
    const QString current = QStringLiteral("Número de depósito duplicado, por favor digite otro.");
    // Differs from the current header's message only by the missing space after the comma, and
    // that is how the cases tell which header was hit. Keep the two texts apart.
    const QString history = QStringLiteral("Número de depósito duplicado,por favor digite otro.");
    struct Case {
        const char* typed;
        const char* bank;
        QStringList messages;
    } cases[] = {
        {"42", "BN", {current, history}},
        {"00042", "BN", {current, history}},
        {"77", "BN", {history}},
        {"42", "BCR", {}},
        {"43", "BN", {}},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        // The installation is given the history header's column, and the cases expect hits in that
        // table.
        const Installation in = Installation::fixed(QStringLiteral("0094"), {QStringLiteral("cahencadep.cnumdeposi")});
        EXPECT_EQ(cashdesk::payments::met_deposiduplicado(conn(), in, QString::fromLatin1(c.typed), QString::fromLatin1(c.bank)),
                  c.messages.isEmpty())
            << c.typed;
        EXPECT_EQ(dialogs.texts(), c.messages) << c.typed;
    }
}

// The capture's account look-up takes no row whose account is empty.
TEST_P(BankDepositTest, CaptureAccountLookUpNeedsAnAccount) {
    // The row exists in all three cases and only its account changes. A single blank must be
    // treated like an empty account.
    for (const char* account : {"100-200", "", " "}) {
        accountOfLookup = QString::fromLatin1(account);
        cashdesk::payments::DepositAccount data;
        const bool found = cashdesk::payments::met_datoscuenta(conn(), QStringLiteral("001"), QStringLiteral("001"),
                                                                QStringLiteral("ANA"), QStringLiteral("BN"),
                                                                QStringLiteral(" REF-9 "), &data);
        EXPECT_EQ(found, accountOfLookup.trimmed() == u"100-200") << account;
        // The reason for the failure comes back in the data's message, and it stays empty when an
        // account is found.
        EXPECT_EQ(data.message, found ? QString() : BankDeposit::accountMessage()) << account;
    }
}

// A duplicate voucher number of the form of payment asks for another until a free one is
// typed; the deposit, its voucher with the debit lines only, the documents applied with
// "NO APLICA" and their list.
TEST_P(BankDepositTest, DepositWithItsVoucherAndDocuments) {
    addDeposit("cahencadep", QStringLiteral("000000000000042"));
    // The cheque's own number, 42, is already in the history, so the box opens. 4X is refused as
    // not numeric, and 0043 is free and becomes 000000000000043.
    typed = {QStringLiteral("4X"), QStringLiteral("0043")};
    PdfRecorder reports;
    // Two cheques make a single deposit: the first supplies the voucher number and the form code,
    // and the amounts are added, 500 + 250.50 = 750.5, for the apply call.
    EXPECT_TRUE(runDeposit({cheque(QStringLiteral("42")), cheque(QStringLiteral("9"), QStringLiteral("250.50"))}));
    EXPECT_TRUE(typed.empty());
    // The order matters as well: both refusals of the voucher number come before anything is
    // created, then one success message for the deposit and one for its documents.
    EXPECT_EQ(dialogs.texts(), QStringList({"Número de depósito duplicado",
                                            "Número de comprobante debe ser numérico solamente, por favor verifique.",
                                            "Depósito generado satisfactoriamente", "Depósitos aplicados satisfactoriamente"}));
    EXPECT_EQ(creations, QStringList{QStringLiteral("000000000000043/001/001/100-200/BN/02/ANA/0//0")});
    ASSERT_EQ(applications.size(), 1);
    EXPECT_EQ(applications.first().toStdString(),
              "001/BN/Banco Nacional/100-200/ANA/001/000000000000043/750.5/0//NO APLICA");
    ASSERT_EQ(reports.layouts, QStringList({"careimdepo", "caredeposi"})) << reports.error.toStdString();
    const QString voucher = reports.texts.value(0).simplified();
    for (const char* part : {"000000000000043", "Caja Central", "Ana Rojas", "Banco Nacional", "100-200",
                             "Asociación Solidaria", "CK-DB", "1,234.00", "CHQ"})
        EXPECT_TRUE(voucher.contains(QString::fromUtf8(part))) << part << "\n" << voucher.toStdString();
    EXPECT_FALSE(voucher.contains(QStringLiteral("CK-CR"))) << voucher.toStdString();
    const QString list = reports.lastText();
    for (const char* part : {"BN- Banco Nacional", "CK-41", "CK-45", "1,000.00", "124"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(part))) << part << "\n" << list.toStdString();
    // The fake answered these two the other way round, so this checks that the list is sorted.
    EXPECT_LT(list.indexOf(QStringLiteral("CK-41")), list.indexOf(QStringLiteral("CK-45")));
    // The list's data carries the number without its leading zeros, unlike the 15 digits sent to
    // the procedures.
    EXPECT_EQ(reports.rows.value(0, QStringLiteral("deposito")).toString(), QStringLiteral("43"));
}

// What ends the deposit before anything is created, and what ends it after.
TEST_P(BankDepositTest, WhatEndsTheDeposit) {
    // Makes the cheque's number a duplicate, so each run that gets past the offer also goes
    // through the voucher box.
    addDeposit("caencadepo", QStringLiteral("000000000000042"));
    struct Case {
        const char* name;
        bool first = true;
        bool cancel = false;
        bool noRow = false;
        const char* account = "100-200";
        QString lastMessage;
        bool created = false;
    } cases[] = {
        {"declined", false, false, false, "100-200", {}, false},
        {"cancel in the voucher box", true, true, false, "100-200", QStringLiteral("Número de depósito duplicado"), false},
        {"no account row", true, false, true, "100-200", BankDeposit::accountMessage(), false},
        {"account row without an account", true, false, false, "", BankDeposit::accountMessage(), false},
    };
    for (const Case& c : cases) {
        creations.clear();
        // The fixture's fields keep their values between cases, so each one is set again here
        // before the run.
        noAccountRow = c.noRow;
        accountOfLookup = QString::fromLatin1(c.account);
        typed.clear();
        // Leaving the queue empty is the Cancel. The other cases can answer 43, which is free, and
        // so reach the account look-up.
        if (!c.cancel) typed.push_back(QStringLiteral("43"));
        PdfRecorder reports;
        EXPECT_FALSE(runDeposit({cheque(QStringLiteral("42"))}, c.first)) << c.name;
        // When there was no dialog the index is -1 and value() returns an empty string, which
        // matches the declined case.
        EXPECT_EQ(dialogs.texts().value(dialogs.count() - 1), c.lastMessage) << c.name;
        EXPECT_TRUE(creations.isEmpty()) << c.name;
        EXPECT_TRUE(reports.layouts.isEmpty()) << c.name;
    }
    // Still only the header seeded at the start.
    EXPECT_EQ(number("SELECT COUNT(*) FROM caencadepo"), 1);
}

TEST_P(BankDepositTest, RefusalsAndTheNumberFromTheProcedure) {
    exec("UPDATE caparametr SET cuticotref = 'S'");
    {
        // A refusal at creation ends the run with its message: nothing is printed and no document
        // is applied, yet run returns true.
        createRefusal = QStringLiteral("La cuenta está inactiva");
        PdfRecorder reports;
        EXPECT_TRUE(runDeposit({cheque(QStringLiteral("42"))}));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Inconsistencia presentada a la hora de generar el deposito en"
                                                              " bancos, detalle técnico de la inconsistenica: La cuenta está"
                                                              " inactiva")});
        EXPECT_TRUE(reports.layouts.isEmpty());
        EXPECT_TRUE(applications.isEmpty());
    }
    createRefusal.clear();
    creations.clear();
    {
        // No voucher asked: the procedure answers the number. Declining the documents
        // ends after the voucher.
        PdfRecorder reports;
        EXPECT_TRUE(runDeposit({cheque(QStringLiteral("42"))}, true, false));
        // The first argument is empty even though the cheque carries number 42: with cuticotref at
        // S the document is not sent as the voucher.
        EXPECT_EQ(creations, QStringList{QStringLiteral("/001/001/100-200/BN/02/ANA/0//0")});
        EXPECT_EQ(reports.layouts, QStringList{QStringLiteral("careimdepo")});
        EXPECT_TRUE(applications.isEmpty());
    }
    {
        applyRefusal = QStringLiteral("Documento ya depositado");
        // The fake answers the same number, 000000000000777, on every run without a voucher, so
        // the rows of the run before are removed before it stores that deposit again.
        exec("DELETE FROM caencadepo");
        exec("DELETE FROM cadetadepo");
        PdfRecorder reports;
        EXPECT_TRUE(runDeposit({cheque(QStringLiteral("42"))}));
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Inconsistencia presentada a la hora de generar el deposito de"
                                                         " documentos, detalle técnico de la inconsistenica: Documento ya"
                                                         " depositado"));
        // The deposit had already been created, so its voucher is printed; only the list of
        // documents is missing.
        EXPECT_EQ(reports.layouts, QStringList{QStringLiteral("careimdepo")});
    }
}

// The deposit is an outbox item of a committed receipt only, with the bank reference of
// the window where references are in use.
TEST_P(BankDepositTest, OnlyAfterACommittedReceipt) {
    exec("UPDATE caparametr SET cuticotref = 'S'");
    auto d = desk();
    d.installation = Installation::fixed(QStringLiteral("0094"), {QStringLiteral("bareferban.crefebanca")},
                                         {QString::fromLatin1(kAccountLookup), QString::fromLatin1(kCreateDeposit),
                                          QString::fromLatin1(kApplyDocuments)});
    // Refused: more paid than the lines, nothing committed, no deposit.
    deposit({conceptLine(QStringLiteral("C001"), QStringLiteral("100"))},
            {form(QStringLiteral("02"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("42"))});
    // An unknown concept code is what separates this capture from the one below that commits.
    capture.cur_catransacc.front().ccodconcep = QStringLiteral("NONE");
    apply::ApplyResult failed = run(d);
    ASSERT_FALSE(failed.ok);
    EXPECT_TRUE(failed.outbox.empty());

    clearReceipts();
    // Starts from an empty capture, so the refused line is not carried into the second receipt.
    capture = {};
    deposit({conceptLine(QStringLiteral("C001"), QStringLiteral("100"))},
            {form(QStringLiteral("02"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("42"))});
    // Given with blanks around it; the last argument of the apply call must be REF-1, in the place
    // where NO APLICA goes without a reference.
    header.bankReference = QStringLiteral(" REF-1 ");
    dialogs.clear();
    apply::CashTransactionApply a(conn(), d, questions(true, true));
    apply::ApplyResult r = a.run(capture, header);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.outbox.size(), 1u);
    // Committing only queues the deposit. No procedure may have been called until afterCommit runs
    // the item.
    EXPECT_TRUE(creations.isEmpty());
    // The recorder must exist before afterCommit, because both layouts are printed during that
    // call.
    PdfRecorder reports;
    a.afterCommit(r);
    EXPECT_EQ(creations.size(), 1);
    ASSERT_EQ(applications.size(), 1);
    EXPECT_TRUE(applications.first().endsWith(QStringLiteral("/100/0//REF-1"))) << applications.first().toStdString();
    EXPECT_EQ(reports.layouts, QStringList({"careimdepo", "caredeposi"}));
}

VELNOR_DB_TEST_SUITE(BankDepositTest);

}  // namespace
