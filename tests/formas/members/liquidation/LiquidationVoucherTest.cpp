// The liquidation voucher: the layout by client, the account of the remainder, the lines,
// the failures that end it unshown, and the vouchers rendered to PDF and read back (client
// 0272's copy in its folder, client 0004's settlement question).
#include "ClosingFixture.h"

#include "ForwardingConnection.h"
#include "HostilePaths.h"
#include "PdfRecorder.h"

#include "clases/print/DigitalArchive.h"
#include "formas/members/liquidation/voucher/LiquidationVoucher.h"

#include <QDir>
#include <QFile>

using namespace members::liquidation;

// Runs the liquidation voucher of a test member against a database and checks what it returns,
// shows and prints. SetUp seeds the banks, the member's accounts and the inputs; a test then
// changes the context, the switches, the inputs or the rows, and print() builds a new voucher for
// a client code and runs met_generacomprovante. What happened is read from the VoucherResult and
// from the lists shown, asked and reports, which grow from one print to the next, so tests that
// loop clear them or compare counts. Changes have to be in place before print() is called.
class LiquidationVoucherTest : public ClosingTest {
protected:
    // Handed to each voucher when it is built, so a test that changes a field here sees the effect
    // at its next print().
    VoucherInputs inputs;
    // The lists layouts, documents and texts run side by side: entry k of each belongs to print
    // number k, which is how the tests pair a layout with its text.
    PdfRecorder reports;

    // A fatal assertion or a skip inside ClosingTest::SetUp only leaves that function, not this
    // one. Without the check that follows it, the inserts would still run after a failed or
    // skipped preparation.
    void SetUp() override {
        ClosingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The association's own accounts. The row 100-2 belongs to the account chosen in cmbcuenta
        // below, and its name "Banco Central" is the one the account test expects for clients
        // 0114, 0070 and 0044, not the "Banco Uno" of the asinstbanc row.
        ctx.curctasbanc = Cursor({QStringLiteral("cctabancar"), QStringLiteral("ccodibanca"), QStringLiteral("cnombbanca")});
        ctx.curctasbanc.append({QStringLiteral("100-2"), QStringLiteral("01"), QStringLiteral("Banco Central")});
        insert(QStringLiteral("asinstbanc"), {{"ccodbanca", "B1"}, {"cnombinstb", "Banco Uno"}, {"ccodinstit", "01"}});
        insert(QStringLiteral("asinstbanc"), {{"ccodbanca", "B2"}, {"cnombinstb", "Banco Dos"}, {"ccodinstit", "02"}});
        // The two accounts of the member differ in every way that matters to the choice: 111 has
        // no IBAN and is not the default, 222 has the IBAN CR22 and is. A voucher that names 111
        // therefore took another road than one that names CR22.
        insert(QStringLiteral("asctasbanc"), {{"cidasociad", "100"}, {"ccodbanca", "B1"}, {"ctipoctaba", "01"},
                                              {"cctabancas", "111"}, {"ccuentiban", ""}, {"ccuentadef", "N"}});
        insert(QStringLiteral("asctasbanc"), {{"cidasociad", "100"}, {"ccodbanca", "B2"}, {"ctipoctaba", "01"},
                                              {"cctabancas", "222"}, {"ccuentiban", "CR22"}, {"ccuentadef", "S"}});
        inputs.payout.cmbcuenta = QStringLiteral("100-2");
        // The blanks around the name and, below, around the action are deliberate:
        // TheValuesByClient expects both values printed without them.
        inputs.memberName = QStringLiteral(" Ana Mora Solis ");
        inputs.txtaccion = QStringLiteral(" Renuncia voluntaria ");
        // Printed behind the working date as the exit stamp, "30/12/2026 10:20:30".
        inputs.time = QStringLiteral("10:20:30");
        // Also the title of one failure message: the failed read of the whole asparamete row is
        // shown under this caption and not under "Comprobante".
        inputs.mainCaption = QStringLiteral("Liquidación de Asociados");
        ctx.values.vpbc_tipoproyec = QStringLiteral("preliminar");
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE gecompania SET cdetalle = 'Asociación Uno'")));
    }

    // Takes the connection as an argument so that the failure test can pass one that refuses
    // chosen statements, and returns the voucher unprinted so that a test can replace
    // insuranceNote or met_finiquito before running it.
    LiquidationVoucher voucher(Connection& c, const char* client = "") {
        return LiquidationVoucher(c, ctx, questions(), Installation::fixed(QString::fromLatin1(client)), today, inputs);
    }
    // Each call works on a new voucher, so two prints in one test share just what lies outside it:
    // the context, the inputs, the database and the recorder.
    VoucherResult print(const char* client = "") { return voucher(conn(), client).met_generacomprovante(); }

    // The lines as "kind number principal approved".
    static QStringList shownLines(const Cursor& lines) {
        // The rows are kept in the order of the cursor, so a comparison with the expected list
        // checks the order of the lines as well as their content.
        QStringList out;
        for (int r = 0; r < lines.rowCount(); ++r)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(lines.value(r, QStringLiteral("ctipo")).toString(), lines.value(r, QStringLiteral("cnumoperac")).toString(),
                            lines.value(r, QStringLiteral("nmtoprinci")).toDecimal().toString(),
                            lines.value(r, QStringLiteral("nprincapro")).toDecimal().toString());
        return out;
    }
    // The lines are added out of print order on purpose, and take the places 0 to 4. C0 and
    // product 0002-001 both stand at zero, which shows that the voucher drops a charge of 0.00 but
    // keeps a product of 0.00.
    void someLines() {
        add(line("CRE", "OP-1", 300, 12, 40));
        add(line("CRG", "C0", 0));
        add(line("PRO", "0001-001", 100, 5));
        add(line("CRG", "C1", 3));
        add(line("PRO", "0002-001", 0));
    }
};

TEST(LiquidationVoucherLayout, ByClientAndCustodySetUp) {
    // The choice depends on the client and on two switches. Client 0094 gets asreliqdem with
    // cmensajliq at "S" and asreliqas1 at "N"; client 0044 gets asreliqa93 with several custodies
    // and falls back to asreliqaso without them, the layout of the last row too.
    struct Case {
        const char* client;
        const char* cmensajliq;
        const char* multiCustody;
        const char* layout;
    } cases[] = {
        {"009400", "S", "N", "asreliqdem"}, {"009400", "N", "N", "asreliqas1"}, {"011400", "N", "S", "asreliqas2"},
        {"018600", "N", "N", "asreliqas3"}, {"020800", "N", "N", "asreliqas9"}, {"002700", "N", "N", "asreliqasa"},
        {"010800", "N", "N", "asreliqa92"}, {"000800", "N", "N", "asreliqas4"}, {"027200", "N", "N", "asreliqaen"},
        {"004400", "N", "S", "asreliqa93"}, {"004400", "N", "N", "asreliqaso"}, {"", "N", "N", "asreliqaso"},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so a switch set for one client does not reach the next;
        // switches other than the two below keep their defaults.
        LiquidationSwitches s;
        s.prp_cmensajliq = QString::fromLatin1(c.cmensajliq);
        s.prp_cusamaspcu = QString::fromLatin1(c.multiCustody);
        EXPECT_EQ(voucherLayout(Installation::fixed(QString::fromLatin1(c.client)), s), QString::fromLatin1(c.layout))
            << c.client << ' ' << c.cmensajliq << ' ' << c.multiCustody;
    }
}

// Every layout parses and prints the voucher's lines and values.
TEST_P(LiquidationVoucherTest, EveryLayoutPrintsTheVoucher) {
    someLines();
    // The layouts are named here directly and not reached through their clients, so each has to
    // cope with the same lines and values, those of a voucher for the default client code.
    for (const char* layout : {"asreliqaso", "asreliqa93", "asreliqdem", "asreliqas1", "asreliqas2", "asreliqas3", "asreliqas9",
                               "asreliqasa", "asreliqa92", "asreliqas4", "asreliqaen"}) {
        SCOPED_TRACE(layout);
        const VoucherResult r = print();
        QString error;
        // A new directory for each layout, removed at the end of the turn: the text read back
        // cannot come from the PDF of the layout before.
        QTemporaryDir dir;
        ASSERT_TRUE(renderToPdf(QString::fromLatin1(layout), r.lines, r.values, dir.filePath(QStringLiteral("v.pdf")), &error))
            << error.toStdString();
        // Text taken from a PDF may break a name across lines or widen its gaps. Collapsing the
        // white space lets "Ana Mora Solis" match however the layout sets it.
        const QString text = reporttest::pdfText(dir.filePath(QStringLiteral("v.pdf"))).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Ana Mora Solis"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("OP-1"))) << text.toStdString();
    }
}

// The account of the remainder per client and pay-out.
TEST_P(LiquidationVoucherTest, TheRemaindersAccount) {
    // Three sources of the account meet here: client 0114 prints the chosen 100-2, clients 0070
    // and 0044 the member's 111, and the general case the member's default CR22. Client 0044
    // prints it without a request and for a cheque too, while client 0070 leaves it blank for a
    // cheque. The expected text begins with a blank, which is part of the value.
    struct Case {
        const char* client;
        // Goes to chkcheque. With it false, the transfer of the seventh row prints neither account
        // nor legend.
        bool request;
        int kind;   // 1 cheque, 2 transfer
        bool newAccounts;
        const char* nombanco;
        bool legend;
        const char* comment;
    } cases[] = {
        {"011400", true, 2, false, " nº 100-2 del Banco Central", false, "S"},
        {"007000", true, 2, false, " nº 111 del Banco Central", false, "S"},
        {"007000", true, 1, false, "", false, "N"},
        {"004400", false, 1, false, " nº 111 del Banco Central", true, "S"},
        {"", true, 2, false, " CR22 del Banco Dos", true, "N"},
        {"", true, 1, false, "", false, "N"},
        {"", false, 2, false, "", false, "N"},
        {"002000", true, 2, true, " 333 del Banco Tres", true, "N"},
    };
    // Answers for the procedure that looks up the new bank accounts. Its account 333 is in no
    // table, so " 333 del Banco Tres" in the last row can only come from here, and the arguments
    // it received are checked after the loop.
    recording(QStringLiteral("Usp_Sel_Asoc_ValidCuentasBancaSelecDefin_Filter"),
              {{"cctabancas", "333"}, {"cnombinstb", "Banco Tres"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + std::to_string(c.kind));
        inputs.payout.chkcheque = c.request;
        inputs.payout.opgtipsolic = c.kind;
        ctx.switches.prp_nuevascuentasbancarias = c.newAccounts;
        // A leftover value, put back before each print: the check at the end of the turn proves
        // that the voucher empties the property even where it prints no account.
        ctx.properties.prp_ctasociado = QStringLiteral("x");
        const VoucherResult r = print(c.client);
        EXPECT_TRUE(r.shown) << r.problem.toStdString();
        // The expected text holds "º", two bytes in UTF-8. Read with fromLatin1 it would become
        // two characters and the comparison would fail.
        EXPECT_EQ(r.values.value(QStringLiteral("vpbc_nombanco")).toString(), QString::fromUtf8(c.nombanco));
        EXPECT_EQ(r.values.value(QStringLiteral("vpbc_emiteleyenda")).toInt(), c.legend ? 1 : 0);
        EXPECT_EQ(r.values.value(QStringLiteral("vlcc_muestracoment")).toString(), QString::fromLatin1(c.comment));
        EXPECT_EQ(ctx.properties.prp_ctasociado, QString());
    }
    EXPECT_EQ(args(QStringLiteral("Usp_Sel_Asoc_ValidCuentasBancaSelecDefin_Filter")), QStringLiteral("100|01"));
}

// The voucher's lines: charges of 0.00 out, products, charges, loans in that order,
// destinations at 0.00 without re-entry, empty dates read the working date; the client
// edits; the line list is left as it was.
TEST_P(LiquidationVoucherTest, TheVoucherLines) {
    someLines();
    // The custody destination, which lands at place 5 of the line list, after the five lines of
    // someLines(). Its 80 is printed as 0.00 unless re-entry is on.
    SettlementLine destination = line("PRO", "0020-001", 80);
    destination.ccustodia = QStringLiteral("D");
    // 1 January 1900 plays the empty date here: the printed line has to show the working date,
    // while the line in the context keeps 1900.
    destination.dfechainic = QDate(1900, 1, 1);
    add(destination);
    SettlementLine origin = line("PRO", "0017-001", 25);
    origin.ccustodia = QStringLiteral("O");
    add(origin);
    add(line("CRE", "OP-1", 300, 12, 40));   // a second, equal settlement of the loan
    // The approved amount of 900 reaches the lines of client 0343 alone, where both settlements of
    // OP-1 end in 900.00; for the others the last figure stays 0.00.
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"nmontoapro", 900}});
    const std::vector<SettlementLine> before = ctx.curliquidacion.allRows();
    // Within a kind the lines keep the order in which they were added: 0020-001 stands before
    // 0017-001, so the products are not sorted by code. C0 is missing, and the equal settlements
    // of OP-1 are neither merged nor dropped.
    const QStringList standard = {"PRO 0001-001 100.00 0.00", "PRO 0002-001 0.00 0.00", "PRO 0020-001 0.00 0.00",
                                  "PRO 0017-001 25.00 0.00", "CRG C1 3.00 0.00", "CRE OP-1 300.00 0.00", "CRE OP-1 300.00 0.00"};
    // Read against the standard list: re-entry "S" restores the destination's 80.00, client 0108
    // loses both custody lines, client 0343 gains the approved amount, and client 0272 loses the
    // origin 0017-001 but keeps the destination at 0.00.
    struct Case {
        const char* client;
        const char* reentry;
        QStringList lines;
    } cases[] = {
        {"", "N", standard},
        {"037900", "N", standard},
        {"", "S", {"PRO 0001-001 100.00 0.00", "PRO 0002-001 0.00 0.00", "PRO 0020-001 80.00 0.00", "PRO 0017-001 25.00 0.00",
                   "CRG C1 3.00 0.00", "CRE OP-1 300.00 0.00", "CRE OP-1 300.00 0.00"}},
        {"010800", "N", {"PRO 0001-001 100.00 0.00", "PRO 0002-001 0.00 0.00", "CRG C1 3.00 0.00", "CRE OP-1 300.00 0.00",
                         "CRE OP-1 300.00 0.00"}},
        {"034300", "N", {"PRO 0001-001 100.00 0.00", "PRO 0002-001 0.00 0.00", "PRO 0020-001 0.00 0.00", "PRO 0017-001 25.00 0.00",
                         "CRG C1 3.00 0.00", "CRE OP-1 300.00 900.00", "CRE OP-1 300.00 900.00"}},
        {"027200", "N", {"PRO 0001-001 100.00 0.00", "PRO 0002-001 0.00 0.00", "PRO 0020-001 0.00 0.00", "CRG C1 3.00 0.00",
                         "CRE OP-1 300.00 0.00", "CRE OP-1 300.00 0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        ctx.switches.prp_creingcust = QString::fromLatin1(c.reentry);
        const VoucherResult r = print(c.client);
        EXPECT_EQ(shownLines(r.lines), c.lines);
        // Row 2 is the custody destination, with its empty date replaced by the working date,
        // except for client 0108: without the custody lines its row 2 is the charge C1, which
        // keeps its own date of 1 May 2020.
        EXPECT_EQ(r.lines.value(2, QStringLiteral("dfechainic")).toDate(), c.client == QLatin1String("010800") ? QDate(2020, 5, 1) : today);
        // Fatal because the next checks read place 5, which a shortened list would not have.
        ASSERT_EQ(ctx.curliquidacion.size(), int(before.size()));
        EXPECT_EQ(ctx.curliquidacion.at(5).nmtoprinci, Decimal(80));
        EXPECT_EQ(ctx.curliquidacion.at(5).dfechainic, QDate(1900, 1, 1));
    }
    // The sum takes the products as client 0272 prints them: 100 + 0 + 0, re-entry being "N" since
    // the last case. The origin's 25, the destination's 80, the charge and the loans are not in
    // it.
    EXPECT_EQ(print("027200").values.value(QStringLiteral("vlcn_sumatoria")).toDecimal(), Decimal(100));
}

// The values by client: the additional message, the working place, the custody product,
// the client code, 0094's note, the reason, the entry date and the exit stamp.
TEST_P(LiquidationVoucherTest, TheValuesByClient) {
    insert(QStringLiteral("asmotivliq"), {{"ccodigomot", "M1"}, {"cdescripli", "Traslado"}});
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ccodigomot = 'M1', dfechainga = ? WHERE cidasociad = '100'"),
                            {QDateTime(QDate(2010, 3, 4), QTime(0, 0))}));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cmensajead = ' Gracias-S-por todo '")));
    // Loaded after the updates, so that what the context holds of the member includes the new
    // reason and entry date.
    ASSERT_TRUE(load("100").loaded);
    ctx.values.vpbc_cprocusdes = QStringLiteral("0020");
    // The note belongs to client 0094 whatever the switch says; client 007002 gets none, although
    // the same note function is set for it. The longer codes also show that the printed client
    // code is cut to four characters, 0070 for 007002.
    struct Case {
        const char* client;
        const char* cmensajliq;
        const char* message;
        const char* note;
    } cases[] = {
        {"009400", "S", " Gracias\r\npor todo", "*Atención!!: Para continuar con sus trámites de seguros comunicarse"
                                                 " directamente con la Comercializadora al Tél 2222-0000.*"},
        {"009400", "N", "Gracias-S-por todo", "*Atención!!: Para continuar con sus trámites de seguros comunicarse"
                                              " directamente con la Comercializadora al Tél 2222-0000.*"},
        {"007002", "N", "Gracias-S-por todo", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        ctx.switches.prp_cmensajliq = QString::fromLatin1(c.cmensajliq);
        LiquidationVoucher v = voucher(conn(), c.client);
        // Replaces the source of the note with a fixed telephone number, so the expected text does
        // not depend on stored data. It has to be set before met_generacomprovante runs.
        v.insuranceNote = [] { return insuranceNoteText(QStringLiteral("2222-0000")); };
        const VoucherResult r = v.met_generacomprovante();
        ASSERT_TRUE(r.shown) << r.problem.toStdString();
        auto value = [&r](const char* name) { return r.values.value(QString::fromLatin1(name)).toString(); };
        EXPECT_EQ(value("lcmensajead"), QString::fromUtf8(c.message));
        EXPECT_EQ(value("vlcc_comeasadem"), QString::fromUtf8(c.note));
        EXPECT_EQ(value("vlcc_codcliente"), QString::fromLatin1(c.client).left(4));
        EXPECT_EQ(value("vlcc_prodcust"), QStringLiteral("0020"));
        EXPECT_EQ(value("vpbc_motivo"), QStringLiteral("Traslado"));
        EXPECT_EQ(value("vpbc_codmotivo"), QStringLiteral("M1"));
        EXPECT_EQ(value("vpbd_dfechainga"), QStringLiteral("04/03/2010"));
        EXPECT_EQ(value("vpbd_dfechasali"), QStringLiteral("30/12/2026 10:20:30"));
        EXPECT_EQ(value("vpbc_cnombreaso"), QStringLiteral("Ana Mora Solis"));
        EXPECT_EQ(value("vpbc_accionpers"), QStringLiteral("Renuncia voluntaria"));
    }
    // With several custodies the single custody product is left blank, although vpbc_cprocusdes
    // still holds 0020.
    ctx.switches.prp_cusamaspcu = QStringLiteral("S");
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET dfechainga = NULL WHERE cidasociad = '100'")));
    ASSERT_TRUE(load("100").loaded);
    const VoucherResult r = print();
    EXPECT_EQ(r.values.value(QStringLiteral("vlcc_prodcust")).toString(), QString());
    // A missing entry date is printed as the word "null", not as an empty text.
    EXPECT_EQ(r.values.value(QStringLiteral("vpbd_dfechainga")).toString(), QStringLiteral("null"));
    EXPECT_EQ(r.values.value(QStringLiteral("vlcc_comeasadem")).toString(), QString());
}

// Each failed read shows its message under its title and ends the voucher unshown.
TEST_P(LiquidationVoucherTest, EachFailureEndsTheVoucherUnshown) {
    someLines();
    // A transfer request, so that client 0070 reads the member's account at all: for a cheque it
    // prints none, and its failing read might not be reached.
    inputs.payout.chkcheque = true;
    inputs.payout.opgtipsolic = 2;
    // The member failing is a regular expression looked for in the SQL text, hence the escaped
    // asterisk in the last row. The member shown is the message as the fixture records it, title
    // and text parted by a bar.
    struct Case {
        const char* client;
        const char* failing;
        const char* shown;
    } cases[] = {
        {"", "SELECT cmensajead", "Comprobante|Se produjo una inconsistencia al cargar el Mensaje Adicional del Comprobante."},
        {"007000", "FROM asctasbanc a JOIN", "Comprobante|Se produjo una inconsistencia al cargar la cuenta bancaria del asociado."},
        {"004400", "FROM asctasbanc a JOIN", "Comprobante|Se produjo una inconsistencia al cargar la cuenta bancaria del asociado."},
        {"027200", "SELECT cdetalle FROM gecompania", "Mensaje del sistema|no se pudo acceder a la tabla gecompania"},
        {"027200", "SELECT ccorreoliq", "Mensaje del sistema|no se pudo acceder a los parámetros de los asociados"},
        {"027200", "SELECT \\* FROM asparamete",
         "Liquidación de Asociados|Problemas al verificar información en los Parámetros de Asociados"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        shown.clear();
        // Passes statements on to the real connection except those that match the pattern, so the
        // voucher runs normally up to the read under test.
        ForwardingConnection failing(conn());
        failing.failing = QRegularExpression(QString::fromLatin1(c.failing));
        const VoucherResult r = voucher(failing, c.client).met_generacomprovante();
        EXPECT_FALSE(r.shown);
        // Comparing the whole list also proves that a single message appears: no second one
        // follows from the steps after the failed read.
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.shown)});
        EXPECT_TRUE(reports.layouts.isEmpty());
    }
}

// A preliminary and a firm voucher, as printed: member, lines, totals, run type, the
// destination and client 0044's footnote; the preliminary one writes nothing.
TEST_P(LiquidationVoucherTest, PreliminaryAndFirmVouchersAsPrinted) {
    someLines();
    // The totals are set by hand and agree with the lines: 100 of products less 3 of charges and
    // 300 of loans leave -203, printed with its sign.
    ctx.values.vpbn_totalproducto = Decimal(100);
    ctx.values.vpbn_cargototal = Decimal(3);
    ctx.values.vpbn_totalcreditos = Decimal(300);
    ctx.values.vpbn_montodisponible = Decimal(-203);
    ctx.values.vpbc_destinoplata = QStringLiteral("Tipo: LIQ, Asiento: 0000000005.");
    // Taken after the test has made its own writes, so that a difference after the print can only
    // come from the voucher.
    const QString before = testdb::snapshot(conn());
    const std::vector<SettlementLine> lines = ctx.curliquidacion.allRows();
    ASSERT_TRUE(print().shown) << reports.error.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(ctx.curliquidacion.size(), int(lines.size()));
    ctx.values.vpbc_tipoproyec = QStringLiteral("En Firme.");
    ASSERT_TRUE(print("004400").shown) << reports.error.toStdString();
    // Client 0044 shares the general layout here because it has a single custody; its footnote
    // comes as a value and not through a layout of its own.
    ASSERT_EQ(reports.layouts, (QStringList{"asreliqaso", "asreliqaso"}));
    EXPECT_EQ(reports.documents, (QStringList{"Liquidación 100", "Liquidación 100"})) << "named by the document";
    for (int k = 0; k < 2; ++k) {
        const QString text = reports.texts.value(k).simplified();
        SCOPED_TRACE(text.toStdString());
        for (const char* expected : {"100 Ana Mora Solis", "0001-001", "C1", "OP-1", "100.00", "300.00", "-203.00",
                                     "Tipo: LIQ, Asiento: 0000000005.", "Renuncia voluntaria"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_FALSE(text.contains(QStringLiteral("C0")));
    }
    EXPECT_TRUE(reports.texts.value(0).contains(QStringLiteral("Liquidación preliminar")));
    EXPECT_TRUE(reports.texts.value(1).contains(QStringLiteral("Liquidación En Firme.")));
    EXPECT_TRUE(reports.texts.value(1).simplified().contains(
        QStringLiteral("Por este medio me permito autorizar a Asociación Uno para depositar en mi cuenta personal nº 111")));
    // The footnote was printed, yet the context no longer holds it, so it cannot turn up on the
    // next client's voucher.
    EXPECT_EQ(ctx.values.vpbc_notapie, QString());
}

// Client 0272: the copy LQ_<member>.pdf in the output folder, replaced by the next one;
// ids that are not file-name characters and folders that lead elsewhere are refused.
TEST_P(LiquidationVoucherTest, Client0272sPdfCopy) {
    someLines();
    HostilePaths paths(QStringLiteral(".pdf"));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET crutasalid = ?"), {paths.folder()}));
    const QString file = paths.folder() + QStringLiteral("/LQ_100.pdf");
    ASSERT_TRUE(print("027200").shown);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(reporttest::pdfText(file).contains(QStringLiteral("Ana Mora Solis")));
    ctx.curliquidacion.edit(0, [](SettlementLine& l) {
        l.cnumoperac = QStringLiteral("OP-77");
        l.cdetalle = QStringLiteral("Otro");
    });
    const VoucherResult second = print("027200");
    EXPECT_EQ(second.pdfPath, file);
    const QString text = reporttest::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("OP-77")));
    EXPECT_FALSE(text.contains(QStringLiteral("OP-1 ")));
    // No hidden .LQ_ file may remain beside the finished copy once it has been replaced.
    EXPECT_EQ(QDir(paths.folder()).entryList({QStringLiteral(".LQ_*")}, QDir::Files | QDir::Hidden), QStringList());

    // A refused id costs just the copy: the voucher is still shown, the path stays empty and one
    // message explains why. The list has separators, a blank, the parent folder and an empty id.
    for (const char* id : {"../outside/secret", "a/b", "x y", "..", ""}) {
        SCOPED_TRACE(id);
        shown.clear();
        ctx.values.vpbc_cidasociad = QString::fromLatin1(id);
        const VoucherResult r = print("027200");
        EXPECT_TRUE(r.shown);
        EXPECT_EQ(r.pdfPath, QString());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QStringLiteral("no puede formar parte del nombre de un archivo"))) << shown[0].toStdString();
    }
    // The id is put right again, so the folder is the one thing left that can stop the copy.
    ctx.values.vpbc_cidasociad = QStringLiteral("100");
    for (const QString& folder : {paths.folder() + QStringLiteral("/out.pdf"), paths.root() + QStringLiteral("/missing")}) {
        SCOPED_TRACE(folder.toStdString());
        shown.clear();
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET crutasalid = ?"), {folder}));
        const VoucherResult r = print("027200");
        EXPECT_EQ(r.pdfPath, QString());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QStringLiteral("No se puede escribir la copia PDF"))) << shown[0].toStdString();
    }
    // Asked at the end, so it covers the two good copies as well as the refused ids and folders.
    EXPECT_TRUE(paths.untouched());
}

// Client 0004: the settlement document on Yes, before the voucher; only the voucher on No.
TEST_P(LiquidationVoucherTest, Client0004sSettlementQuestion) {
    someLines();
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        asked.clear();
        answers = {yes};
        QStringList settled;
        LiquidationVoucher v = voucher(conn(), "000400");
        // Stands in for the settlement document and notes how many layouts had been printed when
        // it was called. On Yes the first turn gives "100 before 0", which proves that it ran
        // ahead of the voucher.
        v.met_finiquito = [&](const QString& member) {
            settled << member + QStringLiteral(" before ") + QString::number(reports.layouts.size());
            return true;
        };
        const int printed = reports.layouts.size();
        EXPECT_TRUE(v.met_generacomprovante().shown);
        EXPECT_EQ(asked, QStringList{QStringLiteral("¿Desea emitir el documento de FINIQUITO?")});
        EXPECT_EQ(settled, yes ? QStringList{QStringLiteral("100 before %1").arg(printed)} : QStringList());
        EXPECT_EQ(reports.layouts.size(), printed + 1);
    }
    // The voucher's own document: the settlement on its layout, then the voucher.
    shown.clear();
    // No replacement is set this time, so the voucher's own met_finiquito runs: two prints are
    // added, the settlement at place printed and the voucher behind it.
    answers = {true};
    const int printed = reports.layouts.size();
    EXPECT_TRUE(print("000400").shown);
    EXPECT_EQ(shown, QStringList());
    ASSERT_EQ(reports.layouts.size(), printed + 2) << reports.error.toStdString();
    EXPECT_EQ(reports.layouts[printed], QStringLiteral("asreliqfin"));
    EXPECT_TRUE(reports.texts[printed].contains(QStringLiteral("FINIQUITO")));
}

// The company files its reports: the voucher goes to the digital archive under the member.
TEST_P(LiquidationVoucherTest, TheDigitalArchiveUnderTheMember) {
    someLines();
    QTemporaryDir folder;
    DigitalArchive::setFolder(folder.path());
    // "N" comes first and prints without filing. One file at the end therefore means that "S"
    // filed its voucher and "N" did not.
    for (const char* archive : {"N", "S"}) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE gecompania SET carchidigi = ?"), {QString::fromLatin1(archive)}));
        EXPECT_TRUE(print().shown);
    }
    // The folder is set on the class and not on an object, so it would outlast this test and later
    // vouchers would be filed in a directory already removed.
    DigitalArchive::setFolder(QString());
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("100"))).entryList({QStringLiteral("asreliqaso*.pdf")}, QDir::Files).size(), 1);
}

// The TEST_P bodies run through this instantiation; LiquidationVoucherLayout is a plain TEST and
// does not depend on it.
VELNOR_DB_TEST_SUITE(LiquidationVoucherTest);
