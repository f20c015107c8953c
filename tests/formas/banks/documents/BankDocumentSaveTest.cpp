// The save of a bank document: the entry decision over the account's settings, the
// overdraft and the bank line, the numbering, a failure at each step, the description
// and the cost-centre expansion; two workstations saving cheques at once.
#include "BankDocumentFixture.h"

#include "formas/accounting/entries/ExchangeDifference.h"

#include <thread>

namespace {

using bankdocs::SaveResult;
using Step = SaveResult::Step;

// Amounts are given as text so that the expected cents are exact, with no rounding through a
// double.
Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// These three are notices, not refusals: the document is saved with status 'I' and without an
// entry, and the result carries them in the order in which they are declared here.
const QString kNoEntries = QStringLiteral("ESTE TIPO DE CUENTA NO GENERA ASIENTOS !!!,\nNO SERA POSIBLE GENERAR LOS ASIENTOS CONTABLES RESPECTIVOS");
const QString kNoConsecutive = QStringLiteral("ESTE TIPO DE ASIENTO NO MANEJA CONSECUTIVOS !!!,\nNO SERA POSIBLE GENERAR LOS ASIENTOS CONTABLES RESPECTIVOS");
const QString kAtClosing = QStringLiteral("ESTE TIPO DE CUENTA GENERARA LOS ASIENTOS EN EL PROCESO DE CIERRE !!!,");

class BankDocumentSaveTest : public BankDocumentTest {};

// Whether the entry is written at save, the status and the balances, over the account's
// settings, the entry type's numbering, the type and client 0409.
TEST_P(BankDocumentSaveTest, EntryDecisionStatusAndBalances) {
    // The fields named after columns are written to the account or to the entry type before the
    // save, and voucher goes to the three cemicom columns at once. status, entry, notices, actual
    // and transit are what the save must leave.
    struct Case {
        const char* what; const char* type; const char* client;
        const char* cformconti; const char* cgenasicon; const char* caplasiban; const char* cmanconsec; const char* voucher;
        const char* status; bool entry; QStringList notices; const char* actual; const char* transit;
    };
    // Each case moves 100.00 from a balance of 1000: outgoing types leave 900.00, incoming ones
    // 1100.00. Only a cheque on an account with cformconti 'N' also raises the transit. Status 'A'
    // goes with a written entry, 'N' with one left for later, and 'I' with one the settings rule
    // out. The debit note without voucher has cformconti 'S' and still gets its entry: that column
    // decides for cheques only.
    const Case cases[] = {
        {"cheque, not continuous", "CKS", "", "N", "S", "N", "S", "N", "A", true, {}, "900.00", "100.00"},
        {"cheque, continuous forms", "CKS", "", "S", "S", "N", "S", "N", "N", false, {}, "900.00", "0.00"},
        {"cheque, continuous, client 0409", "CKS", "040901", "S", "S", "N", "S", "N", "A", true, {}, "900.00", "0.00"},
        {"account writes no entries", "CKS", "", "N", "N", "N", "S", "N", "I", false, {kNoEntries}, "900.00", "100.00"},
        {"type keeps no consecutive", "CKS", "", "N", "S", "N", "N", "N", "I", false, {kNoConsecutive}, "900.00", "100.00"},
        {"entries at the closing", "CKS", "", "N", "S", "S", "S", "N", "I", false, {kAtClosing}, "900.00", "100.00"},
        {"all three notices", "CKS", "", "N", "N", "S", "N", "N", "I", false, {kNoEntries, kNoConsecutive, kAtClosing}, "900.00", "100.00"},
        {"deposit without voucher", "DEP", "", "N", "S", "N", "S", "N", "A", true, {}, "1100.00", "0.00"},
        {"deposit with voucher", "DEP", "", "N", "S", "N", "S", "S", "N", false, {}, "1100.00", "0.00"},
        {"credit note without voucher", "NCR", "", "N", "S", "N", "S", "N", "A", true, {}, "1100.00", "0.00"},
        {"debit note with voucher", "NDB", "", "N", "S", "N", "S", "S", "N", false, {}, "900.00", "0.00"},
        {"debit note without voucher", "NDB", "", "S", "S", "N", "S", "N", "A", true, {}, "900.00", "0.00"},
        {"debit note, client 0409 changes nothing", "NDB", "040901", "S", "S", "N", "S", "S", "N", false, {}, "900.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tables are emptied for each case because the checks below count whole tables: one
        // entry or none, and two document lines.
        ASSERT_TRUE(conn().exec("DELETE FROM baencadocu"));
        ASSERT_TRUE(conn().exec("DELETE FROM badetadocu"));
        ASSERT_TRUE(conn().exec("DELETE FROM coasientos"));
        ASSERT_TRUE(conn().exec("DELETE FROM codesgnoapli"));
        setAccount(QStringLiteral("nsaldactu = 1000, nsaldtran = 0, cformconti = ?, cgenasicon = ?, caplasiban = ?,"
                                  " cemicomdep = ?, cemicomncr = ?, cemicomndb = ?"),
                   {c.cformconti, c.cgenasicon, c.caplasiban, c.voucher, c.voucher, c.voucher});
        // Back to 7 for each case, so that the entry is 0000000007 every time; this works only
        // because the earlier entry has been deleted.
        ASSERT_TRUE(conn().exec("UPDATE cotipasien SET cmanconsec = ?, nconsecuti = 7", {c.cmanconsec}));
        const QString type = QString::fromLatin1(c.type);
        const char* counterColumn = type == u"CKS" ? "nconseccks" : type == u"DEP" ? "nconsecdep" : type == u"NCR" ? "nconsecncd" : "nconsecndb";
        // The document counters are not reset between cases, so the expected number is read just
        // before the save: the seven cheque cases take 10 to 16.
        const qint64 before = counter(counterColumn);

        const SaveResult r = save(document(type, "100.00"), Installation::fixed(QString::fromLatin1(c.client)));
        ASSERT_TRUE(r.ok) << r.message.text.toStdString();
        EXPECT_EQ(r.nnumdocume, before);
        EXPECT_EQ(counter(counterColumn), before + 1);
        EXPECT_EQ(header("cstatusmov", type, r.nnumdocume), c.status);
        EXPECT_EQ(r.cstatusmov, c.status);
        EXPECT_EQ(r.notices, c.notices);
        EXPECT_EQ(balance(), dec(c.actual));
        EXPECT_EQ(balance("nsaldtran"), dec(c.transit));
        EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos"), c.entry ? 1 : 0);
        if (c.entry) {
            EXPECT_EQ(r.cnumasient, "0000000007");
            EXPECT_EQ(header("cnumasient", type, r.nnumdocume), "0000000007");
            EXPECT_EQ(header("ctipasient", type, r.nnumdocume), "BAN");
            EXPECT_EQ(header("cusuaplica", type, r.nnumdocume), "ANA");
            // Writing the entry moves the type's counter from 7 to 8, and the entry has two lines,
            // the bank's and the counter-account's.
            EXPECT_EQ(count("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'BAN'"), 8);
            EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient = '0000000007'"), 2);
        } else {
            EXPECT_TRUE(header("cnumasient", type, r.nnumdocume).isEmpty());
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM badetadocu"), 2);
        expectLedgerSound();
    }
}

// The overdraft: the whole amount against the balance plus the limit, ctiposaldo and the
// bank line's account decided from the balance inside the save.
TEST_P(BankDocumentSaveTest, OverdraftBoundaries) {
    // balance, limit, csobregira and ccuentasob set up the account; tiposaldo and bankLine are
    // expected when saved is true, refusal when it is false.
    struct Case {
        const char* what; const char* balance; const char* limit; const char* csobregira; const char* ccuentasob;
        const char* amount; bool saved; const char* tiposaldo; const char* bankLine; const char* refusal;
    };
    const QString noRoom = QStringLiteral("Saldo de la Cuenta no posee contenido para el monto ingresado");
    // With a balance of 40.00 and a limit of 60.00, amounts up to 40.00 keep 'P' and the ordinary
    // bank account. From 40.01 to 100.00 the document gets 'N' and its whole bank line goes to the
    // overdraft account, not just the part above the balance; 100.01 is refused. The last two
    // cases ask for 50.00, which the limit would cover, so the refusal comes from the switch or
    // from the empty overdraft account.
    const Case cases[] = {
        {"equal to the balance", "40.00", "60.00", "S", "2-201-01", "40.00", true, "P", "1-101-01", ""},
        {"a cent above the balance", "40.00", "60.00", "S", "2-201-01", "40.01", true, "N", "2-201-01", ""},
        {"equal to balance plus limit", "40.00", "60.00", "S", "2-201-01", "100.00", true, "N", "2-201-01", ""},
        {"a cent above balance plus limit", "40.00", "60.00", "S", "2-201-01", "100.01", false, "", "", "Saldo de la Cuenta no posee contenido para el monto ingresado"},
        {"the limit too small", "40.00", "50.00", "S", "2-201-01", "100.00", false, "", "", "Saldo de la Cuenta no posee contenido para el monto ingresado"},
        {"overdraft not allowed", "40.00", "60.00", "N", "2-201-01", "50.00", false, "", "", "No se permite sobregirar la cuenta de bancos"},
        {"no overdraft account", "40.00", "60.00", "S", "", "50.00", false, "", "",
         "Estimado usuario: no está parametrizada la cuenta contable de sobregiro para la cuenta de banco No: CTA-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case so that the query for the credit line finds one row for each type.
        ASSERT_TRUE(conn().exec("DELETE FROM baencadocu"));
        ASSERT_TRUE(conn().exec("DELETE FROM badetadocu"));
        setAccount(QStringLiteral("nsaldactu = ?, nmontosobr = ?, csobregira = ?, ccuentasob = ?, cformconti = 'S'"),
                   {dec(c.balance), dec(c.limit), c.csobregira, c.ccuentasob});
        for (const char* type : {"CKS", "NDB"}) {
            SCOPED_TRACE(type);
            // The snapshot covers more than the balance: a refused save must not use up a number
            // either.
            const QString before = testdb::snapshot(conn());
            const SaveResult r = save(document(QString::fromLatin1(type), c.amount));
            ASSERT_EQ(r.ok, c.saved) << r.message.text.toStdString();
            if (!c.saved) {
                EXPECT_EQ(r.message.text, c.refusal);
                EXPECT_EQ(testdb::snapshot(conn()), before);
                continue;
            }
            EXPECT_EQ(r.ctiposaldo, c.tiposaldo);
            EXPECT_EQ(header("ctiposaldo", QString::fromLatin1(type), r.nnumdocume), c.tiposaldo);
            EXPECT_EQ(text(QStringLiteral("SELECT ccuentacon FROM badetadocu WHERE ctipodocum = ? AND ctipomovim = 'CR'"), {type}), c.bankLine);
            // The cheque has just lowered the balance, so it is put back for the debit note to
            // meet the same boundary: after 40.01 out of 40.00 the account would stand at -0.01.
            setAccount(QStringLiteral("nsaldactu = ?"), {dec(c.balance)});
        }
    }
    // A deposit has no limit.
    EXPECT_TRUE(save(document(QStringLiteral("DEP"), "5000.00")).ok);
}

// A modification moves the balances by the difference and weighs the new amount against
// the balance with its old amount given back; it writes no entry and leaves the counter.
TEST_P(BankDocumentSaveTest, ModificationMovesByTheDifference) {
    // With no limit, the balance alone decides: the first cheque of 100.00 takes all of it.
    setAccount(QStringLiteral("nsaldactu = 100, nmontosobr = 0, cformconti = 'N'"));
    ASSERT_TRUE(conn().exec("UPDATE cotipasien SET cmanconsec = 'N'"));   // no entry, so the cheque stays modifiable
    const SaveResult first = save(document(QStringLiteral("CKS"), "100.00"));
    ASSERT_TRUE(first.ok) << first.message.text.toStdString();
    EXPECT_EQ(balance(), dec("0.00"));
    EXPECT_EQ(balance("nsaldtran"), dec("100.00"));
    // The account now has 50 and the stored cheque is of 100.00, so a modification can reach 50 +
    // 100 = 150.00.
    setAccount(QStringLiteral("nsaldactu = 50"));

    struct Case { const char* what; const char* from; const char* to; bool saved; const char* actual; const char* transit; const char* tiposaldo; };
    // The cases form a chain, each starting from the amount the one before left stored. From
    // 100.00 to 150.00 the balance goes from 50 to 0.00; down to 120.00 it returns to 30.00; then
    // 150.01 is a cent above 30 + 120 and is refused, so the last case still starts from 120.00.
    const Case cases[] = {
        {"raised within the balance given back", "100.00", "150.00", true, "0.00", "150.00", "P"},
        {"lowered", "150.00", "120.00", true, "30.00", "120.00", "P"},
        {"raised beyond the balance", "120.00", "150.01", false, "30.00", "120.00", ""},
        {"unchanged", "120.00", "120.00", true, "30.00", "120.00", "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bankdocs::DocumentInput d = document(QStringLiteral("CKS"), c.to);
        d.modification = true;
        d.nnumdocume = first.nnumdocume;
        // The amount the user saw when the modification began; the difference is measured from it,
        // and it must match the stored one.
        d.amountAtModifyStart = dec(c.from);
        const qint64 counterBefore = counter("nconseccks");
        const SaveResult r = save(d);
        EXPECT_EQ(r.ok, c.saved) << r.message.text.toStdString();
        EXPECT_EQ(balance(), dec(c.actual));
        EXPECT_EQ(balance("nsaldtran"), dec(c.transit));
        EXPECT_EQ(counter("nconseccks"), counterBefore);
        if (c.saved) {
            EXPECT_EQ(header("ctiposaldo", "CKS", first.nnumdocume), c.tiposaldo);
            // The table holds a single header, so the query needs no condition.
            EXPECT_EQ(conn().scalar("SELECT nmontomovi FROM baencadocu").toDecimal(), dec(c.to));
            EXPECT_EQ(header("cusumodifi", "CKS", first.nnumdocume), "ANA");
            EXPECT_EQ(count("SELECT COUNT(*) FROM badetadocu"), 2) << "the lines are replaced, not added";
        } else {
            EXPECT_EQ(r.message.text, "Saldo de la Cuenta no posee contenido para el monto ingresado");
        }
    }
    // With cmanconsec 'N' the type gives no numbers, so neither the first save nor the
    // modifications could write an entry.
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos"), 0);

    // A modification that starts from an amount no longer stored (another workstation
    // changed it) is refused, and nothing moves.
    bankdocs::DocumentInput stale = document(QStringLiteral("CKS"), "130.00");
    stale.modification = true;
    stale.nnumdocume = first.nnumdocume;
    // The stored amount is 120.00 by now. Were 100.00 accepted, the balance would move by 30
    // instead of 10.
    stale.amountAtModifyStart = dec("100.00");
    const QString before = testdb::snapshot(conn());
    const SaveResult r = save(stale);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.step, Step::Header);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Numbers: the counter's number skips every number a header holds; a typed number is
// raised past taken ones and never moves the counter back; the deposit answer, the
// account's switch and client E039 decide what a typed number does to the counter.
TEST_P(BankDocumentSaveTest, Numbering) {
    // The typed numbers leave 12 free between 11 and 13, the gap that the counter has to find.
    for (qint64 n : {10, 11, 13}) {
        bankdocs::DocumentInput d = document(QStringLiteral("CKS"), "1.00");
        d.nnumdocume = n;
        d.numberTyped = true;
        ASSERT_TRUE(save(d).ok);
    }
    // The typed cheques had moved the counter past 13; it is put back to 10 to make it walk over
    // the held numbers.
    setAccount(QStringLiteral("nconseccks = 10"));
    EXPECT_EQ(save(document(QStringLiteral("CKS"), "1.00")).nnumdocume, 12) << "10 and 11 are held";
    EXPECT_EQ(save(document(QStringLiteral("CKS"), "1.00")).nnumdocume, 14) << "13 is held";
    // The second cheque took 14, so the counter stands one past it.
    EXPECT_EQ(counter("nconseccks"), 15);

    // typed is the number in the box, saved the one the document must get, and counterAfter the
    // deposit counter once it is stored.
    struct Case {
        const char* what; const char* client; const char* comitecons; bool answer; qint64 typed;
        qint64 saved; qint64 counterAfter;
    };
    // The cases share one counter that starts at 20, so their order matters. 25 moves it to 26 and
    // 5 leaves it there. 25 again is held, so 26 is saved and the counter goes to 27. The answer
    // No and the account's switch both leave it at 27. Client E039 sets it to 60, the number
    // itself and not 61, and 55 does not bring it back.
    const Case cases[] = {
        {"typed above the counter", "", "N", true, 25, 25, 26},
        {"typed below the counter leaves it", "", "N", true, 5, 5, 26},
        {"typed and held: the next free", "", "N", true, 25, 26, 27},
        {"answer No", "", "N", false, 40, 40, 27},
        {"account skips the counter", "", "S", true, 50, 50, 27},
        {"client E039: the number itself", "E03901", "N", true, 60, 60, 60},
        {"client E039 below the counter", "E03901", "N", true, 55, 55, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setAccount(QStringLiteral("comitecons = ?"), {c.comitecons});
        bankdocs::DocumentInput d = document(QStringLiteral("DEP"), "1.00");
        d.nnumdocume = c.typed;
        d.numberTyped = QString::fromLatin1(c.client).isEmpty();   // E039 keeps the number in the box anyway
        d.updateDepositCounter = c.answer;
        const SaveResult r = save(d, Installation::fixed(QString::fromLatin1(c.client)));
        ASSERT_TRUE(r.ok) << r.message.text.toStdString();
        EXPECT_EQ(r.nnumdocume, c.saved);
        EXPECT_EQ(counter("nconsecdep"), c.counterAfter);
    }

    // Client 0094 refuses a held number for a new document.
    bankdocs::DocumentInput held = document(QStringLiteral("DEP"), "1.00");
    // The first case above stored deposit 25. Another client would get the next free number; this
    // one gets a refusal.
    held.nnumdocume = 25;
    held.numberTyped = true;
    const SaveResult r = save(held, Installation::fixed(QStringLiteral("009401")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.text, "El número de documento 25 ya fue ingresado.");
    EXPECT_EQ(r.message.title, "Mensaje");
    expectLedgerSound();
}

// The checks in their order, each with its message; nothing is written.
TEST_P(BankDocumentSaveTest, ChecksRefuseWithTheirMessages) {
    using Change = std::function<void(bankdocs::DocumentInput&)>;
    // change spoils one thing in a document that is otherwise valid, so the message can only come
    // from the rule under test.
    struct Case { const char* what; const char* client; Change change; const char* message; const char* title; };
    // Some values are chosen to pass the neighbouring checks. The description is two blanks, not
    // an empty text. The account 550102 exists in the chart and keeps the lines balanced, but it
    // is not the bank's. The centre C2 is offered in banks but has no row that allows it 5-501-01.
    const Case cases[] = {
        {"E039 debit total", "E03901", [](auto& d) { d.nmontomovi = dec("120.00"); },
         "El monto del Debe no puede ser diferente al del movimiento\nFavor validar", "Mensaje de Inconsistencia"},
        {"number 0", "", [](auto& d) { d.nnumdocume = 0; },
         "El numero de documento no puede ser 0.\nFavor ingresar un numero de documento válido.", "Mensaje de Inconsistencia"},
        {"no description", "", [](auto& d) { d.description = QStringLiteral("  "); }, "Debe ingresar la Descripción del Movimiento", "Mensaje de Inconsistencia"},
        {"amount zero", "", [](auto& d) { d.nmontomovi = Decimal(); }, "El monto del movimiento bancario debe ser mayor a cero", "Control del sistema."},
        {"no beneficiary", "", [](auto& d) { d.cbenefbanc.clear(); }, "Debe ingresar el nombre del beneficiario", "Mensaje de Inconsistencia"},
        {"unbalanced lines", "", [](auto& d) { d.lines[1].nmontodebe = dec("99.00"); }, "Diferencia en saldos de los movimientos", "Mensaje de Validación"},
        {"a header account", "", [](auto& d) { d.lines[1].ccuentacon = QStringLiteral("5"); }, "Inconsistencia al ingresar Detalles en el Movimiento", "Mensaje de Validación"},
        {"no bank line", "", [](auto& d) { d.lines[0].ccuentacon = QStringLiteral("550102"); },
         "El movimiento no tiene la línea de la cuenta bancaria: la cuenta contable 1-101-01 al haber por 100.00.", "Mensaje de Inconsistencia"},
        {"0475: an expense without centre", "047501", [](auto&) {},
         "Debe definir el centro de costo para continuar con el proceso.\n\nPor favor, verifique los datos e intente nuevamente.", "Mensaje del sistema"},
        {"0475: a centre that does not allow the account", "047501", [](auto& d) { d.lines[1].ccodcentro = QStringLiteral("C2"); },
         "La cuenta contable: 5-501-01 no corresponde a cuentas para centro de costo,\npor lo que no debe asignar centro costo para dicha cuenta.",
         "Mensaje del sistema"},
    };
    // Three centres for client 0475: C1 is offered in banks and allows 5-501-01, C2 is offered but
    // has no account allowed, and C3 has cmodifbanc 'N'.
    ASSERT_TRUE(conn().exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Central'), ('C2', 'Norte'), ('C3', 'Sur')"));
    ASSERT_TRUE(conn().exec("INSERT INTO codistcdep1 (ccodcentro, cmodifbanc) VALUES ('C1', 'S'), ('C2', 'S'), ('C3', 'N')"));
    ASSERT_TRUE(conn().exec("INSERT INTO codisdptcd (ccodcentro, ccuentadis) VALUES ('C1', '5-501-01')"));
    // Taken once for all the cases, since none of them may write: a row left by one would also
    // show in those after it.
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bankdocs::DocumentInput d = document(QStringLiteral("CKS"), "100.00");
        // The beginning of the label picks the document type, so renaming the case changes what it
        // tests. In a deposit the debit side is the bank line, 100.00 here against an amount
        // changed to 120.00.
        if (QByteArray(c.what).startsWith("E039")) d = document(QStringLiteral("DEP"), "100.00");
        c.change(d);
        const SaveResult r = save(d, Installation::fixed(QString::fromLatin1(c.client)));
        EXPECT_FALSE(r.ok);
        // The expected texts have accents, so they are read as UTF-8 and not as Latin-1 like the
        // codes.
        EXPECT_EQ(r.message.text, QString::fromUtf8(c.message));
        EXPECT_EQ(r.message.title, QString::fromUtf8(c.title));
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    // 0475 with the centre that allows the account, and a centre not offered in banks.
    bankdocs::DocumentInput d = document(QStringLiteral("CKS"), "100.00");
    d.lines[1].ccodcentro = QStringLiteral("C3");
    EXPECT_FALSE(save(d, Installation::fixed(QStringLiteral("047501"))).ok) << "C3 is not offered in banks";
    d.lines[1].ccodcentro = QStringLiteral("C1");
    const SaveResult ok = save(d, Installation::fixed(QStringLiteral("047501")));
    EXPECT_TRUE(ok.ok) << ok.message.text.toStdString();
    EXPECT_EQ(text("SELECT ccodcentro FROM badetadocu WHERE ctipomovim = 'DB'"), "C1");
}

// A failure at each step leaves every table as it was, with that step's message.
TEST_P(BankDocumentSaveTest, FailureAtEachStepLeavesNothing) {
    // Naming the reference column makes the save write to bareferban; without that write its
    // trigger would have nothing to refuse.
    const Installation in = Installation::fixed({}, {QStringLiteral("bareferban.crefebanca")});
    setAccount(QStringLiteral("cformconti = 'N'"));

    // trigger, when and table go to refuseOn(); step is where the save must say it stopped, and
    // message is only the beginning of its text, because the engine's error follows.
    struct Case { const char* what; const char* trigger; const char* when; const char* table; Step step; const char* message; };
    const Case cases[] = {
        {"balances", "f_balance", "UPDATE", "bactasbanc", Step::Balances, "No fue posible leer los saldos de la cuenta bancaria."},
        {"header", "f_header", "INSERT", "baencadocu", Step::Header, "No fue posible guardar el movimiento bancario."},
        {"entry", "f_entry", "INSERT", "codesgnoapli", Step::Entry, "No fue posible registrar el asiento contable del movimiento."},
        {"lines", "f_lines", "INSERT", "badetadocu", Step::Lines, "No fue posible guardar las líneas del movimiento bancario."},
        {"reference", "f_reference", "INSERT", "bareferban", Step::Reference, "Se produjo una inconsistencia al isnertar el numero de referencia bancaria."},
        {"unlinked beneficiary", "f_unlinked", "INSERT", "babesincta", Step::UnlinkedBeneficiary, "Problema al insertar los datos del beneficiario sin cuenta bancaria"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        refuseOn(QString::fromLatin1(c.trigger), QString::fromLatin1(c.when), QString::fromLatin1(c.table));
        const QString before = testdb::snapshot(conn());
        // One document that touches all six tables: a debit note with a reference and with typed
        // bank data for the beneficiary. Whichever table refuses, the save has a row for it.
        bankdocs::DocumentInput d = document(QStringLiteral("NDB"), "10.00");
        d.reference = QStringLiteral("REF-9");
        d.unlinked = bankdocs::UnlinkedBeneficiary{QStringLiteral("1-0101-0101"), QStringLiteral("CR0001"), QStringLiteral("AH"), QStringLiteral("02"), false};
        const SaveResult r = save(d, in);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.step, c.step);
        EXPECT_TRUE(r.message.text.startsWith(QString::fromUtf8(c.message))) << r.message.text.toStdString();
        EXPECT_TRUE(r.message.text.contains(QStringLiteral("refused"))) << "the engine's text follows ours";
        // The snapshot is compared with the trigger still in place, so what is seen is the save's
        // own rollback.
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // A transaction left open would take in the statements of the next case.
        EXPECT_FALSE(conn().inTransaction());
        // Left in place, the trigger would stop the next case at this table instead of at its own;
        // the one on bactasbanc would also refuse setAccount().
        dropTrigger(QString::fromLatin1(c.trigger), QString::fromLatin1(c.table));
    }

    // The exchange-difference routine refuses.
    exchangedifference::setRoutine([](Connection&, const exchangedifference::Call& call, QString* error) {
        *error = QStringLiteral("Sin tipo de cambio para ") + call.currency;
        return false;
    });
    QString before = testdb::snapshot(conn());
    SaveResult r = save(document(QStringLiteral("NDB"), "10.00"), in);
    // The routine is set outside this test's objects, so it is cleared right after the save,
    // before a check can fail and leave it for others.
    exchangedifference::setRoutine({});
    EXPECT_EQ(r.step, Step::ExchangeDifference);
    EXPECT_EQ(r.message.text, "Sin tipo de cambio para 001.\nPor favor verifique los parámetros de diferencial cambiario.");
    EXPECT_EQ(r.message.title, "Mensaje de Inconsistencia");
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // The commit itself fails: a constraint checked only at commit.
    if (isPg()) {
        // A deferred constraint trigger waits until COMMIT, so the steps before it succeed and
        // only the commit is refused.
        ASSERT_TRUE(conn().exec("CREATE FUNCTION f_commit() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused at commit'; END $$ LANGUAGE plpgsql"));
        ASSERT_TRUE(conn().exec("CREATE CONSTRAINT TRIGGER f_commit AFTER INSERT ON baencadocu DEFERRABLE INITIALLY DEFERRED"
                                " FOR EACH ROW EXECUTE FUNCTION f_commit()"));
    } else {
        // SQLite gets the same effect from a deferred foreign key: the trigger adds a child row
        // whose parent 1 does not exist, and that is examined only at the commit.
        ASSERT_TRUE(conn().exec("CREATE TABLE zz_parent (id INTEGER PRIMARY KEY)"));
        ASSERT_TRUE(conn().exec("CREATE TABLE zz_child (id INTEGER REFERENCES zz_parent (id) DEFERRABLE INITIALLY DEFERRED)"));
        ASSERT_TRUE(conn().exec("CREATE TRIGGER f_commit AFTER INSERT ON baencadocu BEGIN INSERT INTO zz_child VALUES (1); END"));
    }
    // Taken again, after the helper tables and the trigger are created, so that only what the save
    // leaves can differ.
    before = testdb::snapshot(conn());
    r = save(document(QStringLiteral("NDB"), "10.00"), in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.step, Step::Commit);
    EXPECT_TRUE(r.message.text.startsWith("No fue posible confirmar el movimiento bancario.")) << r.message.text.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // SQLite keeps the transaction open when a deferred key makes COMMIT fail, so the save has to
    // roll back after a failed commit too.
    EXPECT_FALSE(conn().inTransaction());
}

// The header's description and date, the entry's description and lines, and a line
// distributed three ways: one entry line, three document lines that balance.
TEST_P(BankDocumentSaveTest, DescriptionEntryAndDistribution) {
    setAccount(QStringLiteral("cformconti = 'N'"));
    bankdocs::DocumentInput d = document(QStringLiteral("CKS"), "100.00");
    QString description;
    // Each round adds ten characters, eight of text and the two of the line end, so the cut at 250
    // falls exactly after the 25th line.
    for (int i = 0; i < 30; ++i) description += QStringLiteral("linea %1\r\n").arg(i, 2, 10, QLatin1Char('0'));   // 300 characters
    d.description = description;
    // The shares add up to 100 with one of them at 0, which must leave no line: four shares, three
    // lines.
    d.lines[1].distribution = std::vector<DistributionShare>{
        {QStringLiteral("5-501-01"), QStringLiteral("Gastos"), dec("50"), 1},
        {QStringLiteral("5-501-02"), QStringLiteral("Gastos B"), dec("0"), 1},
        {QStringLiteral("5-501-03"), QStringLiteral("Gastos C"), dec("33.33"), 1},
        {QStringLiteral("5-501-02"), QStringLiteral("Gastos B"), dec("16.67"), 1},
    };
    // The centre goes to the entry's line only; the three document lines it is split into are
    // checked to have none.
    d.lines[1].ccodcentro = QStringLiteral("C1");
    d.lines[1].ntipocambi = Decimal();   // a rate of 0 counts as 1 in the entry
    d.lines[0].nmontohabe = dec("100.00");
    d.nmontomovi = dec("100.00");
    d.lines[1].nmontodebe = dec("100.00");
    const SaveResult r = save(d);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();

    // The expected first part: 250 characters hold 25 line ends, each carriage return becomes a
    // blank and each line feed goes, which leaves 225 and, without the last blank, 224.
    QString part1 = description.left(250);
    part1.replace(u'\r', u' ');
    part1.remove(u'\n');
    part1.chop(1);   // the blank of the last carriage return: texts are stored without trailing blanks
    // The other 50 characters are treated differently: the ends are trimmed and the line feeds
    // removed, but the carriage returns between lines stay.
    QString part2 = description.mid(250).trimmed();
    part2.remove(u'\n');
    part2 += QStringLiteral(" Beneficiaro: JUAN PEREZ");
    EXPECT_EQ(header("cdescripc1", "CKS", r.nnumdocume), part1);
    EXPECT_EQ(header("cdescripc2", "CKS", r.nnumdocume), part2);
    EXPECT_FALSE(header("cdescripc1", "CKS", r.nnumdocume).contains(u'\n'));
    // The document dated on its movement date (two days before the working date, neither
    // of them the server's day), the day its entry is booked on, at the server's time.
    EXPECT_EQ(conn().scalar("SELECT dfechacrea FROM baencadocu").toDateTime().date(), QDate(2026, 3, 10));

    // The 10 is the number drawn from the cheque counter. With the note the text has about 400
    // characters, so it fits in the two columns of 250, and here the line ends are kept.
    const QString entryDescription = QStringLiteral("Institucion: Banco Nacional, Cuenta #. CTA-01, CKS(10), Benef.: JUAN PEREZ,"
                                                    " Moneda: ¢ Colones, Nota: ") + description;
    EXPECT_EQ(text("SELECT cdescrip01 FROM coasientos"), entryDescription.left(250).trimmed());
    EXPECT_EQ(text("SELECT cdescrip02 FROM coasientos"), entryDescription.mid(250, 250).trimmed());
    EXPECT_EQ(conn().scalar("SELECT dfechaasie FROM coasientos").toDateTime().date(), QDate(2026, 3, 10));

    // The entry keeps the distributed line whole, with its cost centre.
    Cursor entry;
    ASSERT_TRUE(conn().exec("SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer, ntipocambi, ccodcentro FROM codesgnoapli"
                            " ORDER BY ctipomovim, ccuentacon", {}, &entry));
    // 'CR' sorts before 'DB', so row 0 is the bank line and row 1 the expense.
    ASSERT_EQ(entry.rowCount(), 2);
    EXPECT_EQ(entry.value(0, "ccuentacon").toString(), "1-101-01");
    EXPECT_EQ(entry.value(0, "cdocurefer").toString(), "CKS-10, Cta.: CTA-01");
    EXPECT_EQ(entry.value(1, "ccuentacon").toString(), "5-501-01");
    EXPECT_EQ(entry.value(1, "nmontomovi").toDecimal(), dec("100.00"));
    // The line was given a rate of 0.
    EXPECT_EQ(entry.value(1, "ntipocambi").toDecimal(), dec("1.00"));
    EXPECT_EQ(entry.value(1, "ccodcentro").toString(), "C1");

    // The document's lines: the bank line and the three shares without cost centre.
    Cursor lines;
    ASSERT_TRUE(conn().exec("SELECT ccuentacon, nmontomovi, ccodcentro, cdocurefer FROM badetadocu WHERE ctipomovim = 'DB'"
                            " ORDER BY nmontomovi DESC", {}, &lines));
    // The amounts are all different, so the descending order fixes which row is which share:
    // 50.00, 33.33 and 16.67, which is 100.00 - 50.00 - 33.33.
    ASSERT_EQ(lines.rowCount(), 3);
    EXPECT_EQ(lines.value(0, "ccuentacon").toString(), "5-501-01");
    EXPECT_EQ(lines.value(0, "nmontomovi").toDecimal(), dec("50.00"));
    EXPECT_EQ(lines.value(1, "nmontomovi").toDecimal(), dec("33.33"));
    EXPECT_EQ(lines.value(2, "ccuentacon").toString(), "5-501-02");
    EXPECT_EQ(lines.value(2, "nmontomovi").toDecimal(), dec("16.67")) << "the last share takes the remainder";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines.value(i, "ccodcentro").toString().isEmpty());
        EXPECT_EQ(lines.value(i, "cdocurefer").toString(), "FAC-1");
    }
    expectLedgerSound();

    // A distribution that does not make 100 % is refused, nothing written.
    d.lines[1].distribution = std::vector<DistributionShare>{{QStringLiteral("5-501-01"), {}, dec("33.33"), 1},
                                                             {QStringLiteral("5-501-02"), {}, dec("33.33"), 1},
                                                             {QStringLiteral("5-501-03"), {}, dec("33.33"), 1}};
    // The three shares of 33.33 make 99.99, and a cent short is enough to refuse. The first save's
    // rows are in this snapshot, so it also shows that they are left alone.
    const QString before = testdb::snapshot(conn());
    const SaveResult refused = save(d);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.step, Step::Lines);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The header's other values, a supplier client's empty member, the bank reference and the
// typed bank data of a beneficiary without a member record.
TEST_P(BankDocumentSaveTest, HeaderReferenceAndUnlinkedBeneficiary) {
    // Two optional columns are named here: the bank reference, and cesnegocia, which holds the
    // not-negotiable mark checked below as 'S'.
    const Installation refs = Installation::fixed({}, {QStringLiteral("bareferban.crefebanca"), QStringLiteral("baencadocu.cesnegocia")});
    setAccount(QStringLiteral("cemicomndb = 'S'"));   // no entry, so the debit note stays modifiable
    bankdocs::DocumentInput d = document(QStringLiteral("NDB"), "25.00");
    // The blanks around the reference are there to be trimmed: it is stored as REF-1, and the
    // later duplicate is typed without them.
    d.reference = QStringLiteral(" REF-1 ");
    d.noNegociable = true;
    d.unlinked = bankdocs::UnlinkedBeneficiary{QStringLiteral("1-0101-0101"), QStringLiteral("CR0001"), QStringLiteral("AH"), QStringLiteral("02"), true};
    const SaveResult r = save(d, refs);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    // The key is the account, the type and the number aligned to the right in 15 places, so 40 has
    // 13 blanks before it.
    EXPECT_EQ(r.key, QStringLiteral("CTA-01NDB") + QStringLiteral("40").rightJustified(15, u' '));
    // For an ordinary client the member is null, not empty; the suppliers at the end of this test
    // get the opposite.
    EXPECT_TRUE(conn().scalar("SELECT cidasociad FROM baencadocu").isNull());
    EXPECT_EQ(header("cesnegocia", "NDB", 40), "S");
    EXPECT_EQ(header("cstatusnde", "NDB", 40), "M");
    EXPECT_EQ(header("cmovextern", "NDB", 40), "N");
    EXPECT_EQ(header("cusuariosi", "NDB", 40), "ANA");
    EXPECT_EQ(text("SELECT crefebanca || '/' || ccodibanca || '/' || ctipodocum || '/' || nnumdocume FROM bareferban"), "REF-1/01/NDB/40");
    EXPECT_EQ(text("SELECT cidentific || '/' || ccodbancas || '/' || nnumdocume || '/' || cctabancos FROM babesincta"),
              "1-0101-0101/02/40/CTA-01");

    // The same reference for the same bank, account and type is refused before anything.
    bankdocs::DocumentInput again = document(QStringLiteral("NDB"), "5.00");
    again.reference = QStringLiteral("REF-1");
    const QString before = testdb::snapshot(conn());
    const SaveResult taken = save(again, refs);
    EXPECT_FALSE(taken.ok);
    EXPECT_TRUE(taken.referenceTaken);
    EXPECT_EQ(taken.message.text, "El número de referencia bancario digitado ya existe");
    EXPECT_EQ(taken.message.icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // The lines built for a debit note serve a cheque as well, since both credit the bank; a
    // deposit would need the sides exchanged.
    again.ctipodocum = QStringLiteral("CKS");
    EXPECT_TRUE(save(again, refs).ok) << "another type may use it";

    // A modification writes the typed bank data again, replacing the earlier row.
    bankdocs::DocumentInput modified = d;
    modified.modification = true;
    modified.nnumdocume = 40;
    modified.amountAtModifyStart = dec("25.00");
    modified.unlinked->cidentific = QStringLiteral("2-0202-0202");
    const SaveResult m = save(modified, refs);
    ASSERT_TRUE(m.ok) << m.message.text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM babesincta"), 1);
    EXPECT_EQ(text("SELECT cidentific FROM babesincta"), "2-0202-0202");
    // The two rows are REF-1 for the debit note and REF-1 for the cheque.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bareferban"), 2) << "a modification leaves the reference";

    // Clients 0272 and 0143 write an empty member instead of null.
    const SaveResult supplier = save(document(QStringLiteral("DEP"), "5.00"), Installation::fixed(QStringLiteral("027201")));
    ASSERT_TRUE(supplier.ok);
    const Value member = conn().scalar("SELECT cidasociad FROM baencadocu WHERE ctipodocum = 'DEP'");
    // Both checks are needed: a null value can also read as an empty text, so the second alone
    // would not tell them apart.
    EXPECT_FALSE(member.isNull());
    EXPECT_TRUE(member.toString().isEmpty());
}

// Two workstations saving cheques on one account at once draw different numbers and
// entries, and both amounts reach the balance.
TEST_P(BankDocumentSaveTest, TwoWorkstationsSaveChequesAtOnce) {
    // SQLite lets one connection write at a time, so the two saves could not overlap there.
    if (!isPg()) GTEST_SKIP() << "two writers need the server";
    setAccount(QStringLiteral("cformconti = 'N'"));
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    // Both are declared outside the callback because it fills them by reference and they are used
    // after the first save returns.
    SaveResult second;
    std::thread secondWriter;
    const SaveResult first = bankdocs::BankDocumentSave(conn(), Installation::fixed({}))
                                 .save(document(QStringLiteral("CKS"), "100.00"), [&](const SaveResult&, QString*) {
                                     // The second workstation starts while the first still holds its rows.
                                     secondWriter = std::thread([&] {
                                         // This save runs on its own connection; the first one is
                                         // in the middle of a transaction on conn().
                                         second = bankdocs::BankDocumentSave(*other, Installation::fixed({}))
                                                      .save(document(QStringLiteral("CKS"), "50.00"));
                                     });
                                     // Time for the second save to reach the rows the first one
                                     // holds. The checks below hold for either order of arrival,
                                     // so a slow start cannot make the test fail.
                                     std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                     // The callback answers true to let the first save go on; its
                                     // rows are released when that save ends, and the second can
                                     // then proceed.
                                     return true;
                                 });
    // Joined before second is read, because the other thread writes it until it finishes.
    secondWriter.join();
    ASSERT_TRUE(first.ok) << first.message.text.toStdString();
    ASSERT_TRUE(second.ok) << second.message.text.toStdString();
    EXPECT_NE(first.nnumdocume, second.nnumdocume);
    EXPECT_NE(first.cnumasient, second.cnumasient);
    // 1000 - 100 - 50. If one save had worked from a balance read before the other's change,
    // 900.00 or 950.00 would remain.
    EXPECT_EQ(balance(), dec("850.00"));
    EXPECT_EQ(balance("nsaldtran"), dec("150.00"));
    // Two cheques from a counter at 10 take 10 and 11, in whichever order, and leave it at 12.
    EXPECT_EQ(counter("nconseccks"), 12);
    expectLedgerSound();
}

VELNOR_DB_TEST_SUITE(BankDocumentSaveTest);

}  // namespace
