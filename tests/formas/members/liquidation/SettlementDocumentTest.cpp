// The settlement document, the product check and the parameter reload on both engines:
// the helpers' words and cuts as tables, the document's row and its PDF read back, each
// read failing with its message, the check's null principal, the reload's two messages.
#include "ClosingFixture.h"

#include "ForwardingConnection.h"
#include "PdfRecorder.h"
#include "TestDb.h"

#include "formas/members/liquidation/settlement/ParameterReload.h"
#include "formas/members/liquidation/settlement/ProductCheck.h"
#include "formas/members/liquidation/settlement/SettlementDocument.h"

#include "services/ErrorLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace members::liquidation;

// The helpers read the document either as the cursor curFiniquito fills or as one column of it, so
// the cuts can be checked without printing.
class SettlementDocumentTest : public ClosingTest {
protected:
    // Replaces whatever company is stored, leaving exactly one row for the document to read. The
    // default address has blanks at both ends, to show that they are trimmed.
    void company(const QString& name, const QString& legalId, const QString& address = QStringLiteral("  Avenida 2, San José  ")) {
        execAll("DELETE FROM gecompania");
        insert(QStringLiteral("gecompania"), {{"cnombrecom", name}, {"cdireccion", address}, {"ccedjurid", legalId}});
    }
    // Built anew at each call, after the test has set today and the tables.
    SettlementDocument document(Connection& c) { return SettlementDocument(c, ctx, questions(), Installation::fixed(QString()), today); }
    // The document's row as "column=value" lines.
    QString row(const QString& member) {
        Cursor c;
        SettlementDocument d = document(conn());
        // A refused read gives a word no column can be mistaken for, so the comparison fails with
        // a readable text instead of reading an empty cursor.
        if (!d.curFiniquito(member, &c)) return QStringLiteral("refused");
        QStringList out;
        // Goes by position, so the expected text also fixes the order of the columns.
        for (int k = 0; k < c.columns().size(); ++k) out << c.columns()[k] + u'=' + c.value(0, k).toString();
        return out.join(u'\n');
    }
    QString column(const QString& member, const char* name) {
        Cursor c;
        SettlementDocument d = document(conn());
        return d.curFiniquito(member, &c) ? c.value(0, QString::fromLatin1(name)).toString() : QStringLiteral("refused");
    }
};

TEST_P(SettlementDocumentTest, TheWordsAndTheBlanks) {
    EXPECT_EQ(met_mes(9), QStringLiteral("septiembre"));
    EXPECT_EQ(met_mes(1), QStringLiteral("enero"));
    EXPECT_EQ(met_mes(12), QStringLiteral("diciembre"));
    struct Case {
        const char* text;
        const char* words;
    };
    // Each character between the outer blanks is spelled with a blank before its word, and a
    // hyphen is copied as it is. Anything that is not a digit or a hyphen becomes cero: in "1 A.9"
    // the blank, the letter and the point give three of them.
    for (const Case& c : {Case{"3-101", " tres- uno cero uno"}, Case{"-7", "- siete"}, Case{"  45  ", " cuatro cinco"},
                          Case{"1 A.9", " uno cero cero cero nueve"}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(met_numeroletra(QString::fromLatin1(c.text)), QString::fromLatin1(c.words));
    }
    // The ends are trimmed and runs of blanks shrink to one.
    EXPECT_EQ(met_quitaespacios(QStringLiteral("  Ana   Mora  Solis ")), QStringLiteral("Ana Mora Solis"));
    EXPECT_EQ(met_quitaespacios(QStringLiteral("Ana\t\tMora")), QStringLiteral("Ana\t\tMora")) << "only the blank counts";
}

// Checks the whole row once with ordinary values, then each cut at its exact limit, where one more
// character changes the result.
TEST_P(SettlementDocumentTest, TheRowAndItsCuts) {
    execAll("UPDATE asmaestras SET cnombreaso = 'Ana   Mora  Solis', ccedulasoc = '1-0234-0567' WHERE cidasociad = '100'");
    // A one-digit day, so that the padding to 04 is visible.
    today = QDate(2026, 9, 4);
    company(QStringLiteral("  asociación solidaria  "), QStringLiteral("3-002-045"));
    // The member's name is squeezed and the company's is trimmed and put in capitals, accents
    // included. The heading carries the member id 100, not the identity number 1-0234-0567. The
    // spelled legal number has 39 characters with its leading blank and so still fits on the first
    // line.
    EXPECT_EQ(row(QStringLiteral("100")),
              QString::fromUtf8("cnombreaso=Ana Mora Solis\nccedulasoc=1-0234-0567\ncidasociad=100\ndia=04\nmes=septiembre\nanno=2026\n"
                                "empresa=ASOCIACIÓN SOLIDARIA\nempres2=\ndirecci=Avenida 2, San José\n"
                                "juridic= tres- cero cero dos- cero cuatro cinco\njuridi2=\n"
                                "encabez=Ana Mora Solis cédula de identidad número 100 mayor\n"
                                "fechemi= a 04 días del mes de septiembre del 2026"));

    // The company's name: 23 characters stay whole, the 24th goes to the second line.
    struct Name {
        QString name, first, second;
    };
    for (const Name& n : {Name{QString(23, u'A'), QString(23, u'A'), QString()},
                          Name{QString(23, u'A') + u'Z', QString(23, u'A'), QStringLiteral("Z")}}) {
        SCOPED_TRACE(n.name.size());
        company(n.name, QStringLiteral("1"));
        EXPECT_EQ(column(QStringLiteral("100"), "empresa"), n.first);
        EXPECT_EQ(column(QStringLiteral("100"), "empres2"), n.second);
    }
    // The spelled number: 40 characters stay whole, 41 are cut into 38 and 3, inside a word
    // (" cero" is 5 characters, " siete" 6).
    struct Words {
        const char* legalId;
        QString first, second;
    };
    for (const Words& w : {Words{"00000000", QString::fromLatin1(" cero").repeated(8), QString()},
                           Words{"00000007", QString::fromLatin1(" cero").repeated(7) + QStringLiteral(" si"), QStringLiteral("ete")}}) {
        SCOPED_TRACE(w.legalId);
        company(QStringLiteral("Asociación"), QString::fromLatin1(w.legalId));
        EXPECT_EQ(column(QStringLiteral("100"), "juridic"), w.first);
        EXPECT_EQ(column(QStringLiteral("100"), "juridi2"), w.second);
    }
    // The heading is cut at 100 characters: a name of 60 and an id of 20 make 114.
    const QString id = QStringLiteral("12345678901234567890");
    insert(QStringLiteral("asmaestras"), {{"cidasociad", id}, {"cnombreaso", QString(60, u'N')}, {"cestasocio", "R"}});
    // The name and the fixed words take 60 and 28 characters, 88 together. That leaves room for 12
    // of the id's 20, and the closing word is lost.
    EXPECT_EQ(column(id, "encabez"),
              QString(60, u'N') + QString::fromUtf8(" cédula de identidad número ") + id.left(12));
}

// Follows the same values through to the text of the PDF, so a column the layout does not print
// would show up here.
TEST_P(SettlementDocumentTest, ThePrintedDocument) {
    execAll("UPDATE asmaestras SET cnombreaso = 'Ana   Mora  Solis', ccedulasoc = '1-0234-0567' WHERE cidasociad = '100'");
    today = QDate(2026, 9, 4);
    // In capitals the company's first 23 characters end exactly after DE, which puts EMPLEADOS on
    // the second line. The legal number spells to 55 characters and is cut after 38, in the middle
    // of cinco.
    company(QString::fromUtf8("Asociación Solidaria de Empleados"), QStringLiteral("3-002-045678"));
    // Has to exist before the document is printed, since it records the layouts sent to print from
    // then on.
    PdfRecorder reports;
    SettlementDocument d = document(conn());
    ASSERT_TRUE(d.met_finiquito(QStringLiteral("100"))) << shown.join(u'\n').toStdString();
    ASSERT_EQ(reports.layouts, QStringList{QStringLiteral("asreliqfin")}) << reports.error.toStdString();
    const QString text = reports.lastText();
    for (const QString& part :
         {QStringLiteral("FINIQUITO"), QString::fromUtf8("ASOCIACIÓN SOLIDARIA DE"), QStringLiteral("EMPLEADOS"),
          QString::fromUtf8("Avenida 2, San José"), QStringLiteral("tres- cero cero dos- cero cuatro cinc"), QStringLiteral("o seis siete ocho"),
          QString::fromUtf8("Ana Mora Solis cédula de identidad número 100 mayor"),
          QString::fromUtf8("a 04 días del mes de septiembre del 2026"), QStringLiteral("1-0234-0567")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
}

// The document needs two reads, the member and the company. Whichever fails, there must be one
// message and no printed layout.
TEST_P(SettlementDocumentTest, AFailedReadStopsTheDocument) {
    // A valid company, so that in each case the chosen statement is the only one to fail.
    company(QStringLiteral("Asociación"), QStringLiteral("1"));
    // The failed statement goes to the error log with its values bound, not to the clipboard.
    QTemporaryDir folder;
    // The path belongs to the whole process and not to this test. It is set back further down,
    // before the temporary folder goes away.
    errorlog::setPath(folder.filePath(QStringLiteral("errores.log")));
    struct Case {
        const char* failing;
        QString message;
    };
    for (const Case& c : {Case{"FROM asmaestras", "Se produjo una inconsistencia al generar la informacion del documento de finiquito"},
                          Case{"FROM gecompania", QString::fromUtf8("Se produjo una inconsistencia al querer cargar los datos de la Compañía")}}) {
        SCOPED_TRACE(c.failing);
        shown.clear();
        PdfRecorder reports;
        ForwardingConnection failing(conn());
        // Escaped, so the text is matched literally and not as a pattern.
        failing.failing = QRegularExpression(QRegularExpression::escape(QString::fromLatin1(c.failing)));
        SettlementDocument d = document(failing);
        EXPECT_FALSE(d.met_finiquito(QStringLiteral("100")));
        ASSERT_EQ(shown.size(), 1);
        // Only the first line is compared; what follows describes the failure and may differ
        // between engines.
        EXPECT_EQ(shown[0].section(u'\n', 0, 0), QStringLiteral("Mensaje del sistema|") + c.message);
        EXPECT_TRUE(reports.layouts.isEmpty());
    }
    QFile log(folder.filePath(QStringLiteral("errores.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The logged statement keeps its question mark, and the member id does not appear in it as a
    // quoted value.
    EXPECT_TRUE(logged.contains(QStringLiteral("FROM asmaestras WHERE cidasociad = ?"))) << logged.toStdString();
    EXPECT_FALSE(logged.contains(QStringLiteral("'100'")));
    errorlog::setPath({});
    // No member of that id: no document for nobody.
    shown.clear();
    PdfRecorder reports;
    EXPECT_FALSE(document(conn()).met_finiquito(QStringLiteral("999")));
    // A member that is not found gets the same message as a failed read. The whole text is
    // compared here, as no statement failed and no detail follows.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje del sistema|Se produjo una inconsistencia al generar la informacion del documento"
                                                " de finiquito")});
    EXPECT_TRUE(reports.layouts.isEmpty());
}

// The check reads the listed products first and then the member's principal in them. The note
// depends on that sum, and none of the three normal outcomes shows a message.
TEST_P(SettlementDocumentTest, TheProductCheck) {
    struct Case {
        const char* name;
        QStringList listed;
        bool holds;
        int rows;
        QString principal;
        bool note;
    };
    // A sum over no rows is null and not zero, which is how a member holding none of the listed
    // products is told apart. In the last case 20 and 5 make 25.
    for (const Case& c : {Case{"no product listed", {}, false, 0, "", false},
                          Case{"listed, none held: a null principal", {QStringLiteral("0007")}, false, 1, "null", false},
                          Case{"listed and held", {QStringLiteral("0007"), QStringLiteral("0008")}, true, 2, "25", true}}) {
        SCOPED_TRACE(c.name);
        // Both tables are cleared first, so that the rows of one case do not reach the next.
        execAll("DELETE FROM asprodliq; DELETE FROM dededucaso WHERE ccoddeducc IN ('0007', '0008')");
        for (const QString& code : c.listed) insert(QStringLiteral("asprodliq"), {{"ccoddeducc", code}});
        if (c.holds) {
            insert(QStringLiteral("dededucaso"), {{"cidasociad", "100"}, {"ccoddeducc", "0007"}, {"cnumdeducc", "001"}, {"nmtocuotas", 20}});
            insert(QStringLiteral("dededucaso"), {{"cidasociad", "100"}, {"ccoddeducc", "0008"}, {"cnumdeducc", "001"}, {"nmtocuotas", 5}});
            // Another member's holding of a listed product. If the sum were not limited to the
            // member, it would be 124.
            insert(QStringLiteral("dededucaso"), {{"cidasociad", "200"}, {"ccoddeducc", "0007"}, {"cnumdeducc", "001"}, {"nmtocuotas", 99}});
        }
        ProductCheck check(conn(), ctx, questions(), Installation::fixed(QStringLiteral("009400")), today);
        // The blanks around the id must not stop the member from being found.
        check.met_validprodparametrizados(QStringLiteral(" 100 "));
        EXPECT_EQ(check.Cur_traeprod.rowCount(), c.rows);
        // Without listed products the second cursor stays empty, which is different from a row
        // with a null principal.
        if (c.rows == 0) EXPECT_TRUE(check.Cur_Validproductos.isEmpty()) << "no sum is read without listed products";
        else EXPECT_EQ(check.Cur_Validproductos.value(0, QStringLiteral("principal")).isNull() ? QStringLiteral("null")
                                                                                             : check.Cur_Validproductos.value(0, 0).toDecimal().toPlainString(),
                       c.principal);
        EXPECT_EQ(check.notePrinted(), c.note);
        EXPECT_TRUE(shown.isEmpty());
    }
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("FROM asprodliq"));
    ProductCheck check(failing, ctx, questions(), Installation::fixed(QStringLiteral("009400")), today);
    check.met_validprodparametrizados(QStringLiteral("100"));
    // The text before the bar is the title, which is empty for this message.
    EXPECT_EQ(shown, QStringList{QStringLiteral("|Se produjo una inconsistencia en la conexion a la base de datos")});
    EXPECT_FALSE(check.notePrinted());
}

// Separates three outcomes of the reload: a row read, a failed statement, and a statement that
// works but finds the table empty.
TEST_P(SettlementDocumentTest, TheParameterReload) {
    // Emptied first, so that the row counted afterwards can only come from the reload.
    ctx.cur_paramsocios = Cursor();
    EXPECT_TRUE(ParameterReload(conn(), ctx, questions(), Installation::fixed(QString()), today).actualizar_cursor_parametros());
    EXPECT_EQ(ctx.cur_paramsocios.rowCount(), 1);
    EXPECT_TRUE(shown.isEmpty());

    // Inside a transaction the failed read leaves it usable.
    {
        Transaction tx(conn());
        ForwardingConnection failing(conn());
        failing.failing = QRegularExpression(QStringLiteral("FROM asparamete"));
        EXPECT_FALSE(ParameterReload(failing, ctx, questions(), Installation::fixed(QString()), today).actualizar_cursor_parametros());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].section(u'\n', 0, 0), QStringLiteral("Control|No se pudo leer la tabla de parámetros generales de clientes/asociados"));
        // Some engines refuse every further statement in a transaction after one has failed. A
        // count that is not null shows that this transaction still answers.
        EXPECT_FALSE(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM asparamete")).isNull()) << conn().lastError().toStdString();
        tx.rollback();
    }
    shown.clear();
    // Taken before the parameters are deleted and compared at the end, to make sure that the
    // rollback restored them.
    const QString kept = testdb::snapshot(conn());
    {
        Transaction tx(conn());
        execAll("DELETE FROM asparamete");
        // An empty table still returns true: the result says that the read worked, not that
        // parameters exist. The caller learns about the missing row from the message and the empty
        // cursor.
        EXPECT_TRUE(ParameterReload(conn(), ctx, questions(), Installation::fixed(QString()), today).actualizar_cursor_parametros());
        EXPECT_EQ(shown, QStringList{QStringLiteral("Control|No estan definidos los parámetros generales de clientes/asociados")});
        EXPECT_TRUE(ctx.cur_paramsocios.isEmpty());
        tx.rollback();
    }
    EXPECT_EQ(testdb::snapshot(conn()), kept);
}

// Runs the TEST_P cases of the fixture; they have no engine to run on without it.
VELNOR_DB_TEST_SUITE(SettlementDocumentTest);
