// The records of what was liquidated, inside the firm run's transaction: the member id
// change of client 1531, the items liquidated, the printable liquidation's procedures
// and the log of loans left with a balance.
#include "ClosingFixture.h"

#include "ForwardingConnection.h"

using namespace members::liquidation;

// Checks what the firm run leaves on record, working on the closing records directly and without
// screens. Each test fills the shared context with lines, loans or values, opens a transaction,
// calls one or more methods of the closing records on it and compares the resulting rows, recorded
// procedure arguments or notices with expected text. The tests separate two kinds of trouble: a
// refusal or failed write that comes back as a failed answer, and a server notice that is kept
// aside while the answer stays ok. Several of them run a further statement and commit afterwards,
// to show that the caller's transaction survived.
class LiquidatedItemsTest : public ClosingTest {
protected:
    // The member's rows in tables the change must carry, and another member's.
    void memberRows() {
        // The same rows go in for both ids, so an update that forgot to filter by member would
        // show in the counts of 200. The asmaestras rows are not made here: the tests call
        // member() for 200 before this.
        for (const char* id : {"100", "200"}) {
            insert(QStringLiteral("fadocument"), {{"cidasociad", id}, {"cnumdocume", "F1"}});
            insert(QStringLiteral("fahdocumen"), {{"cidasociad", id}, {"cnumdocume", "H1"}});
            insert(QStringLiteral("crbitsegge"), {{"cidasociad", id}, {"cnumoperac", "OP"}, {"cconsegges", "001"}});
            insert(QStringLiteral("ivhistcert"), {{"cidasociad", id}, {"ccuepuesto", "C1"}});
            insert(QStringLiteral("dededucaso"), {{"cidasociad", id}, {"ccoddeducc", "0001"}, {"cnumdeducc", "001"}});
            insert(QStringLiteral("ascopaliqu"), {{"cidasociad", id}, {"cconsectut", 1}, {"cstaliquid", "RE"}});
        }
    }
    // Every table that holds the member id, with the rows of each id.
    QString holders(const char* id) {
        // Gives one "table:count" pair per table, in a fixed order, so a single comparison shows
        // which table was missed. The table name is put into the text because an identifier cannot
        // be a bound parameter; the id is bound.
        QStringList out;
        for (const char* t : {"asmaestras", "fadocument", "fahdocumen", "crbitsegge", "ivhistcert", "dededucaso", "ascopaliqu"})
            out << QString::fromLatin1(t) + u':' +
                       conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cidasociad = ?").arg(QString::fromLatin1(t)),
                                     {QString::fromLatin1(id)})
                           .toString();
        return out.join(u' ');
    }
    // Reads the recorded items back as text, fields joined by a slash and rows by a space. Sorting
    // by ctipotranc first puts the CRE rows before the PRO rows whatever the order of writing.
    QString items() {
        return rows(QStringLiteral("crcredliqu"),
                    QStringLiteral("cidasociad, cconsectut, cnumoperac, dfechainic, nmtoprinci, nmtointere, nsaldocred,"
                                   " nmtocancel, ccodigousu, ctipotranc"),
                    QStringLiteral("ctipotranc, cnumoperac"));
    }
};

TEST_P(LiquidatedItemsTest, TheMemberIdChangeReachesEveryTableHoldingIt) {
    member("200", "R", "Otro");
    memberRows();
    // The blanks around the number are deliberate: the new id has to be 1-0100-0200 without them,
    // or holders() would find nothing under it.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ccedulasoc = ' 1-0100-0200 ' WHERE cidasociad = '100'")));
    Transaction tx(conn());
    const ClosingAnswer a = records(conn(), tx, "1531").met_cambioid();
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    ASSERT_TRUE(tx.commit());
    EXPECT_EQ(holders("1-0100-0200"),
              QStringLiteral("asmaestras:1 fadocument:1 fahdocumen:1 crbitsegge:1 ivhistcert:1 dededucaso:1 ascopaliqu:1"));
    EXPECT_EQ(holders("100"),
              QStringLiteral("asmaestras:0 fadocument:0 fahdocumen:0 crbitsegge:0 ivhistcert:0 dededucaso:0 ascopaliqu:0"));
    EXPECT_EQ(holders("200"),
              QStringLiteral("asmaestras:1 fadocument:1 fahdocumen:1 crbitsegge:1 ivhistcert:1 dededucaso:1 ascopaliqu:1"));
    EXPECT_EQ(rows(QStringLiteral("asmaestras WHERE cidasociad = '1-0100-0200'"), QStringLiteral("ccedulasoc")),
              QStringLiteral("1-0100-0200"));
    // The id held in the context must move with the tables, since a later step that used the old
    // one would find no rows for the member.
    EXPECT_EQ(ctx.values.vpbc_cidasociad, QStringLiteral("1-0100-0200"));
}

// Refused before anything changes, or undone as a whole when one table refuses the new
// id (here a row of the new id already in the table keyed by member and document).
TEST_P(LiquidatedItemsTest, TheMemberIdChangeIsAllOrNone) {
    member("200", "R", "Otro");
    memberRows();
    struct Case {
        const char* what;
        const char* identity;
        const char* detail;
    } cases[] = {
        {"no identity number", "  ", "no tiene número de identificación"},
        {"another member's id", "200", "Otro asociado ya tiene el código 200"},
        {"a table refusing the new id", "C-9", ""},
    };
    // This row shares its operation 'OP' and sequence '001' with the one memberRows() gave member
    // 100, so changing 100 to C-9 would produce (C-9, OP, 001) twice. The other two cases never
    // reach this clash.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crbitsegge (cidasociad, cnumoperac, cconsegges) VALUES ('C-9', 'OP', '001')")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ccedulasoc = ? WHERE cidasociad = '100'"),
                                {QString::fromLatin1(c.identity)}));
        // Taken after the identity number is set, so the comparison below sees only what
        // met_cambioid did.
        const QString before = testdb::snapshot(conn());
        Transaction tx(conn());
        const ClosingAnswer a = records(conn(), tx, "1531").met_cambioid();
        EXPECT_FALSE(a.ok);
        EXPECT_TRUE(a.message.startsWith(QStringLiteral("El Proceso no se pudo Completar"))) << a.message.toStdString();
        EXPECT_TRUE(a.message.contains(QString::fromUtf8(c.detail))) << a.message.toStdString();
        EXPECT_EQ(a.title, QStringLiteral("Mensaje del Sistema"));
        // The firm run's transaction is still usable and commits the rest.
        EXPECT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cconsliqui = cconsliqui")));
        // Committing, not rolling back, is what gives the comparison its meaning: a rollback would
        // restore the data anyway, while here the refused change must already have undone its own
        // writes. The update above sets a column to itself, so it leaves the snapshot equal.
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(ctx.values.vpbc_cidasociad, QStringLiteral("100"));
    }
}

// The product lines as recorded: the amount cancelled by custody destination and interest
// flag, the lines keeping a balance left out under change-at-liquidation, and the loan
// lines through the procedure with the loans list's amount cancelled.
TEST_P(LiquidatedItemsTest, TheItemsLiquidated) {
    // Cancelled amount with every part counted: 100 principal + 5 interest + 2 charges + 1 arrears
    // = 108.
    SettlementLine plain = line("PRO", "0001-001", 100, 5);
    plain.nmtocargos = Decimal(2);
    plain.nmtomorato = Decimal(1);
    // With cval 'S' the interest is recorded but not cancelled: the row shows interest 4 and a
    // cancelled amount of 50, not 54.
    SettlementLine keepsInterest = line("PRO", "0002-001", 50, 4);
    keepsInterest.cval = QStringLiteral("S");
    // A line with custody 'D' is still recorded, but with zeros: its 80 of principal appears in
    // none of the amounts.
    SettlementLine destination = line("PRO", "0020-001", 80);
    destination.ccustodia = QStringLiteral("D");
    // Keeps a balance of 10, so 30 - 10 = 20 is cancelled. Its 1900 date is replaced in the record
    // by the working date, 30/12/2026. With ccambliqut 'S' the line is not recorded at all.
    SettlementLine withBalance = line("PRO", "0003-001", 30, 0, 10);
    withBalance.dfechainic = QDate(1900, 1, 1);
    SettlementLine loan = line("CRE", "OP-1", 300, 12, 40);
    // Has no entry in the loans list, so its cancelled amount is recorded as 0 although its
    // principal is 20. OP-1 takes the 260 of its entry.
    SettlementLine unlisted = line("CRE", "OP-2", 20);
    // The insertion order fixes the indexes used at the end: the custody line is at 2 and the one
    // with a balance at 3. The CRG line must appear in neither expected result, as only products
    // and loans are recorded.
    for (const SettlementLine& l : {plain, keepsInterest, destination, withBalance, loan, unlisted, line("CRG", "C1", 3)}) add(l);
    LiquidationLoan listed;
    listed.cnumoperac = QStringLiteral("OP-1");
    listed.nmtocancel = Decimal(260);
    ctx.curcrprestamo01.append(listed);
    struct Case {
        const char* ccambliqut;
        const char* products;
    } cases[] = {
        {"N", "100/41/0001-001/01/05/2020 00:00:00/100/5/0/108/ANA/PRO "
              "100/41/0002-001/01/05/2020 00:00:00/50/4/0/50/ANA/PRO "
              "100/41/0003-001/30/12/2026 00:00:00/30/0/10/20/ANA/PRO "
              "100/41/0020-001/01/05/2020 00:00:00/0/0/0/0/ANA/PRO"},
        {"S", "100/41/0001-001/01/05/2020 00:00:00/100/5/0/108/ANA/PRO "
              "100/41/0002-001/01/05/2020 00:00:00/50/4/0/50/ANA/PRO "
              "100/41/0020-001/01/05/2020 00:00:00/0/0/0/0/ANA/PRO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ccambliqut);
        // Each case commits its rows, so the table is emptied first or the second case would also
        // read those of the first.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crcredliqu")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET ccambliqut = ?"), {QString::fromLatin1(c.ccambliqut)}));
        Transaction tx(conn());
        ClosingRecords r = records(conn(), tx);
        ClosingAnswer a = r.met_guardarproductos(QStringLiteral("41"));
        ASSERT_TRUE(a.ok) << a.message.toStdString();
        a = r.met_guardarcreditos(QStringLiteral("41"));
        ASSERT_TRUE(a.ok) << a.message.toStdString();
        ASSERT_TRUE(tx.commit());
        EXPECT_EQ(items(), QStringLiteral("100/41/OP-1/01/05/2020 00:00:00/300/12/40/260/ANA/CRE "
                                          "100/41/OP-2/01/05/2020 00:00:00/20/0/0/0/ANA/CRE ") +
                               QString::fromLatin1(c.products));
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM crcredliqu WHERE dfechaliqu IS NULL")).toInt(), 0);
    // The list itself is left as it was.
    EXPECT_EQ(ctx.curliquidacion.at(2).nmtoprinci, Decimal(80));
    // The record got the working date in place of this one, so the change must have been made on a
    // copy and not on the line in the context.
    EXPECT_EQ(ctx.curliquidacion.at(3).dfechainic, QDate(1900, 1, 1));
}

// A row that cannot be written fails the run with its message instead of being skipped;
// so does an unreadable parameter.
TEST_P(LiquidatedItemsTest, AnItemNotWrittenFailsTheRun) {
    add(line("PRO", "0001-001", 100));
    add(line("CRE", "OP-1", 300));
    struct Case {
        const char* failing;
        bool products;
        const char* message;
        const char* title;
    } cases[] = {
        {"FROM asparamete", true, "Se produjo una inconsistencia al consulta un parametros generales de asociados.", "Mensaje"},
        {"INSERT INTO crcredliqu", true, "No se pudo guardar el producto liquidado 0001-001.", "Mensaje del sistema"},
        {"INSERT INTO crcredliqu", false, "No se pudo guardar el crédito liquidado OP-1.", "Mensaje del sistema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Wraps the real connection and refuses the statements that match the pattern, so one
        // chosen step fails while the others still reach the database. The transaction and the
        // records must both use the wrapper for the failure to be seen.
        ForwardingConnection failing(conn());
        failing.failing = QRegularExpression(QString::fromLatin1(c.failing));
        Transaction tx(failing);
        ClosingRecords r = records(failing, tx);
        // The same insert pattern is tried through both methods, because each names its own item
        // in the message: the product 0001-001 or the loan OP-1.
        const ClosingAnswer a = c.products ? r.met_guardarproductos(QStringLiteral("41")) : r.met_guardarcreditos(QStringLiteral("41"));
        EXPECT_FALSE(a.ok);
        // Only the first line is compared; whatever follows a line break in the message is left
        // free.
        EXPECT_EQ(a.message.section(u'\n', 0, 0), QString::fromUtf8(c.message));
        EXPECT_EQ(a.title, QString::fromUtf8(c.title));
    }
}

// The printable liquidation: each line's 20 values and the header's 18 in order; a
// refusal of the server is kept for after the commit and the rest goes on.
TEST_P(LiquidatedItemsTest, ThePrintableLiquidationsValuesInOrder) {
    // The detail procedure answers 'N' in cprodujoin and the header procedure 'S' with a message,
    // so just the header's answer counts as a refusal.
    recording(QStringLiteral("Usp_Gen_Asociados_IngreDetaLiqAso_Filter"), {{"cprodujoin", "N"}});
    recording(QStringLiteral("Usp_Gen_Asociados_IngDatosEncaLiq_Filter"),
              {{"cprodujoin", "S"}, {"cmensajeus", "Encabezado ya registrado"}});
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asmaestras SET ccodigomot = 'M1' WHERE cidasociad = '100'")));
    SettlementLine product = line("PRO", "0001-001", 100, 5);
    product.ccustodia = QStringLiteral("D");
    product.cval = QStringLiteral("S");
    // A null date must reach the procedure as an empty value, as the fifth argument of the second
    // call shows.
    SettlementLine noDate = line("CRG", "C1", 3);
    noDate.dfechainic = QDate();
    // Lines are numbered as they are added, across all types: product 1, charge 2, loan 3.
    add(product);
    add(noDate);
    add(line("CRE", "OP-9", 300, 12, 40));
    LiquidationValues& v = ctx.values;
    v.vpbc_ccustofirme = QStringLiteral("C");
    v.vpbc_cprocusori = QStringLiteral("0002");
    v.vpbc_cprocusdes = QStringLiteral("0020");
    v.vpbn_nmtocusdesp = Decimal(80);
    v.vpbc_destinoplata = QStringLiteral("Tipo: LIQ, Asiento: 0000000005.");
    // Longer than the procedure is given: of these 600 characters the header call must carry the
    // first 500.
    v.vpbc_accionpers = QString(600, u'x');
    v.vpbc_cidivision = QStringLiteral("D1");
    v.vpbc_ccondasoci = QStringLiteral("A");
    v.vpbn_totalproducto = Decimal(100);
    v.vpbn_totalcreditos = Decimal(300);
    v.vpbn_cargototal = Decimal(3);
    ctx.chkccaplatran = true;
    Transaction tx(conn());
    ClosingRecords r = records(conn(), tx);
    // The answer is ok even though the header is refused; the refusal is looked for in
    // laterNotices() instead.
    ASSERT_TRUE(r.met_guardardetaliqui(QStringLiteral("41")).ok);
    EXPECT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cconsliqui = cconsliqui")));
    ASSERT_TRUE(tx.commit());
    const QString detail = QStringLiteral("Usp_Gen_Asociados_IngreDetaLiqAso_Filter");
    ASSERT_EQ(callCount(detail), 3u);
    // With custody 'D' the principal of 100 is sent as 0, while the interest of 5 is still sent as
    // the eighth value.
    EXPECT_EQ(args(detail, 0), QStringLiteral("100|41|0001-001|Detalle 0001-001|01/05/2020|0|0|5|0|0|0|0|"
                                              "0|0|ANA|PRO|1|D|S|1"));
    // The charge's 3 is sent twice, as the seventh value and again as the thirteenth; the product
    // and the loan have 0 in the thirteenth.
    EXPECT_EQ(args(detail, 1), QStringLiteral("100|41|C1|Detalle C1||0|3|0|0|0|0|0|3|0|ANA|CRG|2|"
                                              "|N|2"));
    // For a loan the remaining balance of 40 goes in the twelfth value, after 300 of principal and
    // 12 of interest.
    EXPECT_EQ(args(detail, 2), QStringLiteral("100|41|OP-9|Detalle OP-9|01/05/2020|0|300|12|0|0|0|40|"
                                              "0|0|ANA|CRE|3||N|3"));
    // Most values come from the context, but M1 is the ccodigomot written to the member's row at
    // the start, so it has to be read from the database.
    EXPECT_EQ(args(QStringLiteral("Usp_Gen_Asociados_IngDatosEncaLiq_Filter")),
              QStringLiteral("100|41|C|0002|0020|0|80|Tipo: LIQ, Asiento: 0000000005.|S|") + QString(500, u'x') +
                  QStringLiteral("|M1|D1|A|100|300|3||N"));
    // Three detail answers and one header answer give exactly one notice, so the 'N' answers leave
    // none.
    ASSERT_EQ(r.laterNotices().size(), 1u);
    EXPECT_EQ(r.laterNotices()[0].text, QStringLiteral("Encabezado ya registrado"));
    EXPECT_EQ(r.laterNotices()[0].icon, Dialogs::Icon::Exclamation);
}

// The log of loans left with a balance: nothing without such loans; the procedure with the
// member and the working date at midnight; its failure or empty answer kept as a notice,
// the transaction still usable.
TEST_P(LiquidatedItemsTest, TheLogOfLoansLeftWithABalance) {
    const QString name = QStringLiteral("USP_Gen_Maestro_SalvaCreditoDes_Filter");
    const QString notice = QStringLiteral("Se produjo una inconsistencia guardando en la bitacorá de control los créditos con saldo"
                                          " al descubierto. \nPor favor verifique el proceso.");
    struct Case {
        const char* what;
        int balance;
        int procedure;   // 0 none, 1 answers a row, 2 answers none
        size_t calls;
        const char* notice;
    } cases[] = {
        {"no loan with a balance", 0, 1, 0, ""},
        {"answered", 40, 1, 1, ""},
        {"no answer", 40, 2, 1, "x"},
        {"no procedure", 40, 0, 0, "x"},
    };
    // One loan serves all the cases; the loop only changes its balance.
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"nsaldocred", 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorded calls add up from case to case, so they are cleared to let callCount()
        // speak for this case alone.
        calls->clear();
        // The catalogue is a single shared instance, so a procedure registered by an earlier case
        // would still answer in the "no procedure" case.
        ServerCatalog::instance().remove(name);
        if (c.procedure == 1) recording(name, {{"cresultado", "1"}});
        if (c.procedure == 2) recording(name);
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = ?"), {c.balance}));
        Transaction tx(conn());
        ClosingRecords r = records(conn(), tx);
        // The answer is ok in all four cases: failing to write this log must not stop the
        // liquidation, only leave a notice.
        EXPECT_TRUE(r.met_salvarbita().ok);
        EXPECT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cconsliqui = cconsliqui")));
        EXPECT_TRUE(tx.commit());
        // A notice does not imply a call. Without the procedure there are 0 calls and still a
        // notice; with an empty answer there is 1 call and a notice.
        EXPECT_EQ(callCount(name), c.calls);
        if (c.calls) EXPECT_EQ(args(name), QStringLiteral("100|2026-12-30 00:00:00"));
        // The case's own notice field is only a mark that one is expected; the text compared is
        // the constant declared before the cases.
        EXPECT_EQ(r.laterNotices().size(), *c.notice ? 1u : 0u);
        if (!r.laterNotices().empty()) EXPECT_EQ(r.laterNotices()[0].text, notice);
    }
}

// The tests above take a parameter, so they run only through this instantiation.
VELNOR_DB_TEST_SUITE(LiquidatedItemsTest);
