// "Detallado 5" (formats 7, 19, 40) and "Detallado 6" (format 11) over the whole member
// list: printed on the chosen printer or mailed per member, the not-sent list and its
// question only for e-mail runs (derenoenvi read back), format 7's printing-house file,
// "Detallado 6" printing whatever the delivery box says and stopping at its first failure.
#include "MailRunFixture.h"

using namespace statements;

namespace {

class DetailRunsTest : public MailRunTest {
protected:
    PdfRecorder reports;
    // A layout of the installation's folder that cannot be made: printing it fails.
    QString brokenLayout(const char* name) {
        // The layout written here takes the place of the one with the same name once a test points
        // a LayoutFolder at this folder; other layouts are not touched.
        const QString dir = folder("formatos");
        LocalSmtpServer::write(dir + s(name) + s(".json"), "{\"bandas\": 1}");
        return dir;
    }
    // The fixture's options deliver by mail, so both switches are turned off: the delivery choice
    // and the restriction to members with mail.
    StatementOptions printed(int format) {
        StatementOptions o = options(format);
        o.email = false;
        o.run.emailOnly = false;
        return o;
    }
};

TEST_P(DetailRunsTest, Detail5ByMailListsTheMembersNotSentAndPrintsTheirReport) {
    REQUIRE_SMTP();
    reports.recordPrints = true;
    // The address has no dot after the @ and is not accepted for sending, so B2 ends in the
    // not-sent list while A1 is mailed.
    ASSERT_TRUE(conn().exec(s("UPDATE asmaestras SET cemailasoc = 'beto@socios' WHERE cidasociad = 'B2'")));
    // Queued before the run, because the question comes up inside issue().
    dialogs.answer(Dialogs::Yes);   // print the report of the mail not sent
    issue(options(7));
    ASSERT_EQ(received().size(), 1) << dialogs.texts().join(s(" | ")).toStdString();
    EXPECT_EQ(recipients(mail(0)), QStringList{s("ana@socios.test")});
    const auto [file, text] = attachment(mail(0));
    EXPECT_EQ(file, s("EC_A1.PDF"));
    EXPECT_TRUE(text.contains(s("ESTADO DE CUENTA DETALLADO")) && text.contains(s("A1 SOLIS"))) << text.toStdString();
    ASSERT_TRUE(dialogs.anyContains(s("¿Desea Imprimir el Reporte de Correos no Enviados?")));
    ASSERT_EQ(reports.layouts, QStringList{s("derenoenvi")}) << reports.error.toStdString();
    const QString listed = reports.lastText();
    EXPECT_TRUE(listed.contains(s("B2 B2 SOLIS beto@socios E1 Ministerio"))) << listed.toStdString();
    // The member whose mail went out must not be in the report.
    EXPECT_FALSE(listed.contains(s("A1 SOLIS")));
}

TEST_P(DetailRunsTest, Detail5ByMailWithEveryMemberSentAsksNothing) {
    REQUIRE_SMTP();
    issue(options(19));
    EXPECT_EQ(received().size(), 2);
    EXPECT_FALSE(dialogs.anyContains(s("Correos no Enviados")));
    EXPECT_EQ(dialogs.last().text, s("Proceso finalizado satisfactoriamente"));
    // A run that sent every statement leaves no journal rows behind, so there is nothing to
    // resume.
    EXPECT_EQ(journalRows(), 0);
}

TEST_P(DetailRunsTest, Detail5PrintedOneJobPerMemberAndFailuresOfferNoReport) {
    reports.recordPrints = true;
    issue(printed(40));
    // Format 40 prints with the layout dereestd5m, once for each member, and each job goes to the
    // printer chosen at the start.
    EXPECT_EQ(reports.layouts, (QStringList{s("dereestd5m"), s("dereestd5m")})) << reports.error.toStdString();
    EXPECT_EQ(reports.printers, (QStringList{s("Laser"), s("Laser")}));
    ASSERT_EQ(reports.texts.size(), 2);
    EXPECT_TRUE(reports.texts[0].contains(s("A1 SOLIS")));
    EXPECT_TRUE(reports.texts[1].contains(s("B2 SOLIS")));

    // Printing fails for every member: they are listed, but a print run offers no report.
    reports.layouts.clear();
    dialogs.clear();
    {
        // The folder with the broken layout is in force only inside this block; the run after it
        // uses the usual layouts again.
        reporttest::LayoutFolder broken(brokenLayout("dereestd5"));
        issue(printed(7));
    }
    EXPECT_FALSE(dialogs.anyContains(s("Correos no Enviados")));
    EXPECT_TRUE(reports.layouts.isEmpty());
    EXPECT_EQ(received().size(), 0);

    // Cancelling the printer choice ends the run before any member.
    runQuestions.printerName.clear();
    runQuestions.asked.clear();
    issue(printed(7));
    // The printer question is the only one recorded, so the run stopped there without asking or
    // reporting more.
    EXPECT_EQ(runQuestions.asked, QStringList{s("printer 0")});
}

TEST_P(DetailRunsTest, Format7WritesItsPrintingHouseFile) {
    reports.recordPrints = true;
    // The setting is a prefix, not a whole path: the run adds "_Detallado5.txt" to it, which gives
    // estados_Detallado5.txt.
    const QString prefix = folder("imprenta") + s("estados");
    ASSERT_TRUE(conn().exec(s("UPDATE asparamete SET crutaenvmo = ?"), {prefix}));
    StatementOptions o = printed(7);
    o.printingHouse = true;
    QStringList statuses;
    // The hook is set on the gathering before the run starts, so the list holds the status of each
    // member from the first one on.
    issue(o, [&](IssueGathering& g) { g.setStatusHook([&](const QString& t) { statuses << t; }); });
    EXPECT_EQ(statuses, (QStringList{s("EMITIENDO ESTADO DE CUENTA DE A1. OPRIMA 'ESC' PARA CANCELAR."),
                                     s("EMITIENDO ESTADO DE CUENTA DE B2. OPRIMA 'ESC' PARA CANCELAR.")}));
    QFile file(prefix + s("_Detallado5.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString records = QString::fromUtf8(file.readAll());
    // Fields are separated by tabs and the amount has no decimals or separators, as in 1250 and
    // 3400.
    EXPECT_TRUE(records.contains(s("A1\tD\tAHORRO NAVIDENO\t1250")) && records.contains(s("B2\tD\tAHORRO NAVIDENO\t3400")))
        << records.toStdString();
    EXPECT_TRUE(dialogs.anyContains(s("ARCHIVO CREADO SATISFACTORIAMENTE, ") + prefix + s("_Detallado5.txt")))
        << dialogs.texts().join(s(" | ")).toStdString();
}

TEST_P(DetailRunsTest, Format7RefusesAPrefixWhoseFolderIsMissingBeforeAnyMember) {
    reports.recordPrints = true;
    // The subfolder "falta" is never made, so the file cannot be created there.
    const QString prefix = folder("imprenta") + s("falta/estados");
    ASSERT_TRUE(conn().exec(s("UPDATE asparamete SET crutaenvmo = ?"), {prefix}));
    StatementOptions o = printed(7);
    o.printingHouse = true;
    issue(o);
    EXPECT_TRUE(dialogs.anyContains(s("EL ARCHIVO NO PUDO SER CREADO"))) << dialogs.texts().join(s(" | ")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(prefix + s("_Detallado5.txt")));
    // No layout was printed, which shows that the refusal came before the first member and not
    // after some were on paper.
    EXPECT_TRUE(reports.layouts.isEmpty());
}

TEST_P(DetailRunsTest, Detail6PrintsEvenWhenMailIsTickedAndStopsAtItsFirstFailure) {
    REQUIRE_SMTP();
    reports.recordPrints = true;
    // The options still have mail ticked, yet the printer is asked for, both members are printed
    // and the server receives nothing.
    issue(options(11));
    EXPECT_TRUE(runQuestions.asked.contains(s("printer 0")));
    EXPECT_EQ(reports.layouts, (QStringList{s("dereestd6"), s("dereestd6")})) << reports.error.toStdString();
    EXPECT_EQ(received().size(), 0);

    reports.layouts.clear();
    dialogs.clear();
    reporttest::LayoutFolder broken(brokenLayout("dereestd6"));
    issue(printed(11));
    // There are two members and both would fail, so exactly one message proves that the run ended
    // at the first.
    ASSERT_EQ(dialogs.texts().filter(s("No fue posible emitir el estado de cuenta.")).size(), 1)
        << dialogs.texts().join(s(" | ")).toStdString();
    EXPECT_TRUE(dialogs.anyContains(s("No fue posible emitir el estado de cuenta.\rNo se pudo imprimir el formato dereestd6.")));
    EXPECT_TRUE(reports.layouts.isEmpty());
}

TEST_P(DetailRunsTest, UnknownStatementClassesRefuseTheHalfPageRunWithoutItsSuccessMessage) {
    // The setting names a class file that does not exist; the run must quote that name in its
    // message and print nothing.
    ASSERT_TRUE(conn().exec(s("UPDATE asparamete SET crepcorreo = 'prgotro'")));
    issue(printed(19));
    EXPECT_TRUE(dialogs.anyContains(s("Inconsistencia cargando objeto de impresión.\rEl archivo de clases de estado de cuenta "
                                      "\"prgotro\"")))
        << dialogs.texts().join(s(" | ")).toStdString();
    // The usual closing message would tell the user that statements were issued when none were.
    EXPECT_FALSE(dialogs.anyContains(s("Proceso finalizado satisfactoriamente")));
    EXPECT_TRUE(reports.layouts.isEmpty());
}

}  // namespace

VELNOR_DB_TEST_SUITE(DetailRunsTest);
