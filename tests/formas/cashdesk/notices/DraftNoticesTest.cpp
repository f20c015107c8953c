// The electronic receipt of a loan paid through a draft (client 0186), on both engines:
// the question asked before the transaction and only when a notice is due, the draft
// and member it names, the record written inside the loan's posting (its failure rolls
// the line back), the e-mail and the SMS only after the commit with each outcome
// recorded and a failed one never left as "C", and a real local SMTP server receiving
// the e-mail over STARTTLS.
#include "NoticeFakes.h"
#include "formas/cashdesk/apply/loans/LoanPostingFixture.h"

#include "formas/cashdesk/apply/loans/DeskLoanSteps.h"

#include "LocalSmtpServer.h"
#include "formas/cashdesk/notices/DraftNotices.h"
#include "formas/cashdesk/notices/NoticeSwitch.h"
#include "formas/cashdesk/notices/ReceiptNotices.h"

#include "office/MailQueue.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QTimer>

#include <atomic>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace cashdesk;
using namespace cashdesk::notices;
using loanpostingtest::kOp;

const QStringList kDataColumns{"cemailasoc", "ctelecelul", "cnombrecom", "cemailcomp", "csubjcorre", "cmensacorr",
                               "cmensafina", "curlfileco", "cdireccipc", "ntipopuert", "cmensajsms", "ctitulosms",
                               "crespautom"};

class DraftNoticeTest : public loanpostingtest::LoanPostingTest {
protected:
    FakeProcedure due{kNoticeDue, {QStringLiteral("cnumoperac")}, {{kOp}}};
    FakeProcedure data{kNoticeData, kDataColumns};
    FakeProcedure record{kNoticeRecord, {QStringLiteral("resultado")}, {{QStringLiteral("S")}}};
    FakeProcedure sms{kSendSms, {QStringLiteral("resultado")}, {{QStringLiteral("S")}}};
    QDateTime stamp;   // the apply's time stamp, as the posting's is

    void SetUp() override {
        LoanPostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        stamp = QDateTime(today, QTime(10, 15, 30));
        memberData(QStringLiteral(" ana@socios.test "), QStringLiteral(" 8888-0000 "));
        capture.cur_catransacc = {draftLoanLine()};
        capture.cur_girotran = {markedDraft(7, kOp)};
    }
    // The member's notice row; the server, port and sender of the row are ones the mail
    // never uses.
    void memberData(const QString& email, const QString& mobile, const QString& attachment = QString()) {
        data.rows = {{email, mobile, QStringLiteral("Luis Mora"), QStringLiteral("otro@remitente.test"),
                      QStringLiteral("Comprobante electrónico"), QStringLiteral("Su pago fue aplicado."),
                      QStringLiteral("Gracias."), attachment, QStringLiteral("smtp.desconocido.test"), 25,
                      QStringLiteral("Pago aplicado"), QStringLiteral("Cooperativa"), QStringLiteral("No responder")}};
    }
    static drafts::DraftRow markedDraft(qint64 number, const QString& operation, const char* line = "L01",
                                        const char* amount = "150") {
        drafts::DraftRow d;
        d.nconstrans = number;
        d.cnumoperac = operation;
        d.ccodigolin = QString::fromLatin1(line);
        d.nmontotran = Decimal::fromString(QString::fromLatin1(amount));
        d.marcado = 1;
        return d;
    }
    DraftNotices prepared(int answer = Dialogs::Yes) {
        dialogs.answer(answer);
        DraftNotices n;
        n.prepare(conn(), capture, kMemberId, stamp, QStringLiteral("ANA"));
        return n;
    }
    QStringList outcomes() { return rows("SELECT ctiponotif, cidasociad, cdestinat, cestado FROM canotienvi ORDER BY ctiponotif"); }
};

const QString kQuestion = QStringLiteral("¿Desea hacer envío del comprobante vía correo y por medio de SMS? ");
const QString kNoMail = QStringLiteral("El asociado no tiene configurado el correo. No se puede enviar el comprobante electrónico.");
const QString kNoMobile = QStringLiteral("El asociado no tiene configurado el número celular. No se puede enviar el mensaje SMS.");

// The question comes only when the server says a notice is due; the answer and the
// member's data make the notice, with at most one warning.
TEST_P(DraftNoticeTest, AskedBeforeTheTransactionOnlyWhenDue) {
    struct Case {
        const char* name;
        bool dueRow;
        const char* email;
        const char* mobile;
        bool dataFails;
        int answer;
        int notices;
        const char* state;
        QStringList shown;
    } cases[] = {
        {"not due: nothing asked", false, "ana@socios.test", "8888", false, Dialogs::Yes, 0, "", {}},
        {"yes, both", true, "ana@socios.test", "8888", false, Dialogs::Yes, 1, "C", {kQuestion}},
        {"no", true, "ana@socios.test", "8888", false, Dialogs::No, 1, "U", {kQuestion}},
        {"yes, no e-mail: the SMS only", true, "", "8888", false, Dialogs::Yes, 1, "C", {kQuestion, kNoMail}},
        {"yes, no mobile", true, "ana@socios.test", "", false, Dialogs::Yes, 1, "C", {kQuestion, kNoMobile}},
        {"no for a member without either: no warning", true, "", "", false, Dialogs::No, 1, "U", {kQuestion}},
        {"the data cannot be read", true, "ana@socios.test", "8888", true, Dialogs::Yes, 1, "C",
         {QStringLiteral("El procedimiento falló."), kQuestion, kNoMail}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        due.rows = c.dueRow ? std::vector<Cursor::Row>{{kOp}} : std::vector<Cursor::Row>{};
        memberData(QString::fromLatin1(c.email), QString::fromLatin1(c.mobile));
        data.fails = c.dataFails;
        const DraftNotices n = prepared(c.answer);
        EXPECT_EQ(dialogs.texts(), c.shown);
        ASSERT_EQ(int(n.notices().size()), c.notices);
        if (!c.notices) continue;
        const DraftNotice& notice = n.notices().front();
        EXPECT_EQ(notice.state, QString::fromLatin1(c.state));
        EXPECT_EQ(notice.email, c.dataFails ? QString() : QString::fromLatin1(c.email));
        EXPECT_EQ(notice.mobile, c.dataFails ? QString() : QString::fromLatin1(c.mobile));
        EXPECT_EQ(n.forLine(7), &notice);
    }
    EXPECT_EQ(data.calls.front(), stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QStringLiteral("/1-0101-0101/OP1/ANA"));
}

// The draft notified is the line's loan's marked draft in the member's list, else the
// first marked one there, else the first marked one of the desk's list; a guarantor on
// the line is the one notified, except for a disbursement.
TEST_P(DraftNoticeTest, TheDraftAndTheMemberItNames) {
    const QString guarantor = loanpostingtest::kGuarantor;
    struct Case {
        const char* name;
        drafts::DraftRows member, desk;
        const char* type;
        QString lineGuarantor;
        const char* dueCall;   // empty: nothing due
    } cases[] = {
        {"the loan's marked draft", {markedDraft(5, QStringLiteral("OP9"), "L09"), markedDraft(7, kOp)}, {}, "0001", {},
         "1-0101-0101/OP1/L01/7/9001"},
        {"another loan's, first marked", {markedDraft(5, QStringLiteral("OP9"), "L09")}, {}, "0001", {},
         "1-0101-0101/OP9/L09/5/9001"},
        {"the desk's list", {}, {markedDraft(9, QStringLiteral("OP8"), "L08")}, "0001", {}, "1-0101-0101/OP8/L08/9/9001"},
        {"none marked", {}, {}, "0001", {}, ""},
        {"a guarantor pays", {markedDraft(7, kOp)}, {}, "0001", guarantor, "2-0202-0202/OP1/L01/7/9001"},
        {"a disbursement names the member", {markedDraft(7, kOp)}, {}, "0010", guarantor, "1-0101-0101/OP1/L01/7/9001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        due.calls.clear();
        capture.cur_girotran = c.member;
        capture.cur_todosgirotran = c.desk;
        capture.cur_catransacc.front().ccodtipabo = QString::fromLatin1(c.type);
        capture.cur_catransacc.front().cidfiadore = c.lineGuarantor;
        const DraftNotices n = prepared();
        EXPECT_EQ(due.calls.join(u'|'), QString::fromLatin1(c.dueCall));
    }
}

// Inside the loan's posting the notice is recorded with the cashier's state; a refused
// record fails the line and leaves nothing; with nothing due nothing is recorded; without
// prepared notices the step keeps refusing.
TEST_P(DraftNoticeTest, RecordedInsideThePostingAndARefusedRecordRollsBack) {
    d->desk.switches.prp_cusanotica = QStringLiteral("S");
    const auto plan = std::make_shared<DraftNotices>(prepared());
    struct Case {
        const char* name;
        std::shared_ptr<const DraftNotices> notices;
        bool refused;
        bool posted;
        QString message;
        int recorded;
    } cases[] = {
        {"recorded", plan, false, true, {}, 1},
        {"the record refused", plan, true, false, QStringLiteral("El procedimiento falló."), 1},
        {"nothing due", std::make_shared<DraftNotices>(), false, true, {}, 0},
        {"no notices prepared", nullptr, false, false, apply::loans::LoanPostingSteps::notJoinedMessage("met_carga_cabitanoti"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction each(conn());   // rolled back: the next case starts from the fixture's rows
        record.calls.clear();
        record.fails = c.refused;
        d->steps.memberNotices = apply::loans::deskLoanSteps(c.notices).memberNotices;   // as the apply joins it
        const QString before = testdb::snapshot(conn());
        EXPECT_EQ(d->post(draftLoanLine()), c.posted) << d->mensaje.toStdString();
        EXPECT_EQ(d->mensaje, c.message);
        ASSERT_EQ(record.calls.size(), c.recorded);
        if (c.recorded) {
            const QString at = stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
            EXPECT_EQ(record.calls.front(), QStringLiteral("1-0101-0101/OP1/L01/7/150/ana@socios.test/8888-0000/%1/%1/%1/ANA/ANA/"
                                                           "9001/C").arg(at));
        }
        if (!c.posted) {
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
    }
}

// After the commit: the e-mail (from the mail settings, never the row's server) and the
// SMS of a "C" notice, each outcome recorded; a failure warns and the notice is recorded
// again as "F"; a declined notice sends nothing.
TEST_P(DraftNoticeTest, SentAfterTheCommitEachOutcomeRecorded) {
    struct Case {
        const char* name;
        const char* email;
        const char* mobile;
        int answer;
        bool mailFails, smsFails;
        int mailed;
        QStringList outcomes;
        const char* warningStart;
        bool recordedFailed;
    } cases[] = {
        {"both sent", "ana@socios.test", "8888", Dialogs::Yes, false, false, 1,
         {"CORREO/1-0101-0101/ana@socios.test/E", "SMS/1-0101-0101/8888/E"}, "", false},
        {"the mail server refuses", "ana@socios.test", "8888", Dialogs::Yes, true, false, 1,
         {"CORREO/1-0101-0101/ana@socios.test/F", "SMS/1-0101-0101/8888/E"},
         "Se produjo una inconsistencia al ejecutar el envio del comprobante por correo.\nNo se pudo enviar el correo: 550",
         true},
        {"the SMS fails", "ana@socios.test", "8888", Dialogs::Yes, false, true, 1,
         {"CORREO/1-0101-0101/ana@socios.test/E", "SMS/1-0101-0101/8888/F"},
         "No se pudo enviar el mensaje SMS al asociado.\nEl procedimiento falló.", true},
        {"no e-mail: the SMS only", "", "8888", Dialogs::Yes, false, false, 0, {"SMS/1-0101-0101/8888/E"}, "", false},
        {"an address that would split a header", "ana@socios.test\r\nBcc: otro@x.test", "", Dialogs::Yes, false, false, 0,
         {"CORREO/1-0101-0101/ana@socios.test\r\nBcc: otro@x.test/F"},
         "Se produjo una inconsistencia al ejecutar el envio del comprobante por correo.\nEl correo electrónico", true},
        {"an address ending in a bell", "ana@socios.test\a", "", Dialogs::Yes, false, false, 0,
         {"CORREO/1-0101-0101/ana@socios.test\a/F"},
         "Se produjo una inconsistencia al ejecutar el envio del comprobante por correo.\nEl correo electrónico", true},
        {"an address with a C1 character", "ana\u0085@socios.test", "", Dialogs::Yes, false, false, 0,
         {"CORREO/1-0101-0101/ana\u0085@socios.test/F"},
         "Se produjo una inconsistencia al ejecutar el envio del comprobante por correo.\nEl correo electrónico", true},
        {"letters beyond ASCII", "maría@socios.test", "", Dialogs::Yes, false, false, 1,
         {"CORREO/1-0101-0101/maría@socios.test/E"}, "", false},
        {"declined", "ana@socios.test", "8888", Dialogs::No, false, false, 0, {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM canotienvi");
        record.calls.clear();
        sms.calls.clear();
        sms.fails = c.smsFails;
        memberData(QString::fromUtf8(c.email), QString::fromLatin1(c.mobile), QStringLiteral("recibo.pdf"));
        const DraftNotices n = prepared(c.answer);
        ASSERT_EQ(n.notices().size(), 1u);
        std::vector<office::MailMessage> mailed;
        const Mailer mailer = [&](const office::MailMessage& m) {
            mailed.push_back(m);
            office::MailResult r;
            r.sent = !c.mailFails;
            if (c.mailFails) r.answer = QStringLiteral("No se pudo enviar el correo: 550");
            return r;
        };
        const QStringList warnings =
            sendDraftNotice(conn(), n.notices().front(), stamp, {QStringLiteral("0000000041"), QStringLiteral("001"),
                                                                  QStringLiteral("ANA")}, mailer);
        ASSERT_EQ(int(mailed.size()), c.mailed);
        if (c.mailed) {
            EXPECT_EQ(mailed[0].to, QStringList{QString::fromUtf8(c.email)});
            EXPECT_EQ(mailed[0].subject, "Comprobante electrónico");
            EXPECT_EQ(mailed[0].body, "Su pago fue aplicado.\nGracias.");
            EXPECT_EQ(mailed[0].attachments, QStringList{QStringLiteral("recibo.pdf")});
        }
        const QStringList smsCalls = QString::fromLatin1(c.mobile).isEmpty() || c.answer == Dialogs::No
                                         ? QStringList()
                                         : QStringList{"8888/Pago aplicado/1-0101-0101/Cooperativa/No responder"};
        EXPECT_EQ(sms.calls, smsCalls);
        EXPECT_EQ(outcomes(), c.outcomes);
        EXPECT_TRUE(warnings.join(u'\n').startsWith(QString::fromUtf8(c.warningStart)) || !*c.warningStart)
            << warnings.join(u'|').toStdString();
        EXPECT_EQ(warnings.isEmpty(), QString::fromLatin1(c.warningStart).isEmpty());
        EXPECT_EQ(record.calls.size(), c.recordedFailed ? 1 : 0);
        if (c.recordedFailed) {
            EXPECT_TRUE(record.calls.front().endsWith(QStringLiteral("/F")));
        }
    }
}

// The whole road for client 0186: the switch asked at the apply, the question before
// the transaction, the record inside the committed posting, and the e-mail received by a
// real SMTP server over STARTTLS with its attachment only when the outbox runs.
TEST_P(DraftNoticeTest, RealSmtpServerReceivesTheReceiptAfterTheCommit) {
    LocalSmtpServer smtp;
    QString why;
    if (!smtp.start("tls", &why)) GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(QDir(smtp.dir.path()).mkpath(QStringLiteral("adjuntos")));
    ASSERT_TRUE(LocalSmtpServer::write(smtp.path(QStringLiteral("adjuntos/recibo.pdf")), "%PDF-1.4 recibo"));
    memberData(QStringLiteral("ana@socios.test"), QString(), QStringLiteral("recibo.pdf"));
    FakeProcedure parameters{kNoticeParameters, {QStringLiteral("cusanotica")}, {{QStringLiteral("S")}}};
    d->desk.installation = Installation::fixed(QStringLiteral("018600"), {QStringLiteral("caparametr.cusanotica")});

    ReceiptNotices notices;
    const office::MailSettings settings = smtp.settings();
    notices.setMailer([settings](const office::MailMessage& m) { return office::MailSender(settings).send(m); });
    dialogs.answer(Dialogs::Yes);
    notices.prepare(conn(), d->desk, capture, kMemberId, stamp);
    EXPECT_EQ(d->desk.switches.prp_cusanotica, "S");
    d->steps.memberNotices = recordingStep(notices.draftNotices());
    ASSERT_TRUE(d->post(draftLoanLine())) << d->mensaje.toStdString();
    EXPECT_EQ(record.calls.size(), 1);

    apply::ApplyResult r;
    notices.queue(conn(), d->desk, {loanpostingtest::kReceipt, loanpostingtest::kEntry, QStringLiteral("CAJ"), stamp, {}}, r);
    ASSERT_EQ(r.outbox.size(), 1u);
    EXPECT_TRUE(smtp.received().isEmpty()) << "nothing is sent before the outbox runs";
    EXPECT_EQ(r.outbox.front()(), QString());
    ASSERT_EQ(smtp.received(), QStringList{QStringLiteral("mail1.json")});
    const QJsonObject m = smtp.mail(QStringLiteral("mail1.json"));
    EXPECT_TRUE(m.value(QStringLiteral("tls")).toBool());
    EXPECT_TRUE(m.value(QStringLiteral("auth")).toBool());
    EXPECT_EQ(m.value(QStringLiteral("from")).toString(), "caja@cooperativa.test") << "the sender of the settings";
    EXPECT_EQ(m.value(QStringLiteral("to")).toArray().toVariantList(), QVariantList{QStringLiteral("ana@socios.test")});
    const QString content = m.value(QStringLiteral("content")).toString();
    EXPECT_TRUE(content.contains(QStringLiteral("filename=\"recibo.pdf\""))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("Gracias.")));
    EXPECT_EQ(outcomes(), QStringList{"CORREO/1-0101-0101/ana@socios.test/E"});
}

// A port of the loopback that nothing listens on: a mail server that is down.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        if (fd >= 0) ::close(fd);
        return 0;
    }
    ::close(fd);
    return ntohs(a.sin_port);
}

// The e-mail of a draft notice sent through the window's mail queue: the outbox answers
// at once, the window's event loop keeps running while the server takes its time, and
// the outcome is recorded when the sending ends.
class MailOffTheWindowTest : public DraftNoticeTest {
protected:
    // The notice prepared as the apply does it (its record inside the posting is shown
    // above), queued after the commit and its outbox run.
    void queueOneNotice(office::MailQueue& queue, const office::MailSettings& settings) {
        memberData(QStringLiteral("ana@socios.test"), QString());
        FakeProcedure parameters{kNoticeParameters, {QStringLiteral("cusanotica")}, {{QStringLiteral("S")}}};
        d->desk.installation = Installation::fixed(QStringLiteral("018600"), {QStringLiteral("caparametr.cusanotica")});
        ReceiptNotices notices;
        notices.setMailer([settings](const office::MailMessage& m) { return office::MailSender(settings).send(m); });
        notices.setMailQueue(&queue);
        dialogs.answer(Dialogs::Yes);
        notices.prepare(conn(), d->desk, capture, kMemberId, stamp);
        apply::ApplyResult r;
        notices.queue(conn(), d->desk, {loanpostingtest::kReceipt, loanpostingtest::kEntry, QStringLiteral("CAJ"), stamp, {}}, r);
        ASSERT_EQ(r.outbox.size(), 1u);
        dialogs.clear();
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(r.outbox.front()(), QString());
        EXPECT_LT(t.elapsed(), 1000) << "the outbox does not wait for the mail server";
    }
    // Runs the event loop until the e-mail's outcome is recorded or `ms` pass; the ticks of
    // a 50 ms timer meanwhile go to `ticks`.
    bool loopUntilRecorded(int ms, int* ticks) {
        QEventLoop loop;
        QTimer tick, check, deadline;
        *ticks = 0;
        QObject::connect(&tick, &QTimer::timeout, [ticks] { ++*ticks; });
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (mailOutcome().size() == 2) loop.quit();
        });
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        tick.start(50);
        check.start(20);
        deadline.setSingleShot(true);
        deadline.start(ms);
        loop.exec();
        return mailOutcome().size() == 2;
    }
    // The e-mail's recorded state and reason.
    QStringList mailOutcome() {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT cestado, cmensaje FROM canotienvi WHERE ctiponotif = 'CORREO'", {}, &r));
        return r.isEmpty() ? QStringList() : QStringList{r.value(0, 0).toString(), r.value(0, 1).toString()};
    }
};

TEST_P(MailOffTheWindowTest, AStalledRefusingOrDownServerEndsFailedWhileTheWindowAnswers) {
    struct Case {
        const char* name;
        const char* mode;        // the local server's, "" for none
        bool wrongPassword;
        int atLeastMs;           // the sending takes at least this long
        const char* reasonPart;
    } cases[] = {
        {"a server that stalls after DATA", "stall", false, 1900, "No se pudo enviar el correo"},
        {"a server that refuses the login", "tls", true, 0, "No se pudo enviar el correo"},
        {"a server that is down", "", false, 0, "No se pudo enviar el correo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM canotienvi");
        record.calls.clear();
        LocalSmtpServer smtp;
        office::MailSettings settings;
        if (*c.mode) {
            QString why;
            if (!smtp.start(c.mode, &why)) GTEST_SKIP() << why.toStdString();
            settings = smtp.settings();
        } else {
            settings = LocalSmtpServer().settings();
            settings.port = closedPort();
            ASSERT_GT(settings.port, 0);
        }
        if (c.wrongPassword) settings.password = QStringLiteral("otra-clave");
        // Short timeouts, so the stalled server is given up in seconds.
        settings.responseTimeout = 2;
        settings.totalTimeout = 10;
        office::MailQueue queue;
        QElapsedTimer sending;
        sending.start();
        queueOneNotice(queue, settings);
        if (HasFatalFailure()) return;
        int ticks = 0;
        ASSERT_TRUE(loopUntilRecorded(15000, &ticks)) << "no outcome within the timeouts";
        const qint64 took = sending.elapsed();
        EXPECT_GE(took, c.atLeastMs);
        EXPECT_LT(took, 12000);
        // The window's loop ran all along: a 50 ms timer kept firing while the mail waited.
        EXPECT_GE(ticks, int(took / 50) / 2) << ticks << " ticks in " << took << " ms";
        const QStringList outcome = mailOutcome();
        EXPECT_EQ(outcome.value(0), "F");
        EXPECT_TRUE(outcome.value(1).startsWith(QString::fromUtf8(c.reasonPart))) << outcome.value(1).toStdString();
        // As before: the failure is shown, and the notice log says "F", never "C".
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_TRUE(dialogs.last().text.startsWith(mailFailedMessage())) << dialogs.last().text.toStdString();
        ASSERT_EQ(record.calls.size(), 1);
        EXPECT_TRUE(record.calls.back().endsWith(QStringLiteral("/F")));
        EXPECT_TRUE(queue.idle());
    }
}

// The window closing while a server stalls: the sending is stopped soon after the grace,
// and the notice is recorded as failed with the reason, not lost; nothing is shown.
TEST_P(MailOffTheWindowTest, ClosingTheWindowStopsTheSendingAndRecordsIt) {
    LocalSmtpServer smtp;
    QString why;
    if (!smtp.start("stall", &why)) GTEST_SKIP() << why.toStdString();
    office::MailQueue queue;
    queueOneNotice(queue, smtp.settings());   // the window's own timeouts: 30 s and 120 s
    if (HasFatalFailure()) return;
    QElapsedTimer closing;
    closing.start();
    queue.close(std::chrono::milliseconds(300));
    EXPECT_LT(closing.elapsed(), 3000);
    EXPECT_EQ(mailOutcome(), QStringList({"F", office::MailQueue::cancelledMessage()}));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    ASSERT_EQ(record.calls.size(), 1);
    EXPECT_TRUE(record.calls.back().endsWith(QStringLiteral("/F")));
}

// What the queue holds when it closes is handed back in order: what went within the grace
// as it went, the rest as not sent; a message posted after the close is refused at once.
TEST(MailQueueTest, CloseHandsBackEveryMessageInOrder) {
    office::MailQueue queue;
    std::atomic<bool> release{false};
    QStringList handed;
    const auto quick = [](const office::MailMessage&) {
        office::MailResult r;
        r.sent = true;
        return r;
    };
    // A sending that ends only when the queue stops it.
    const auto stuck = [&release](const office::MailMessage&) {
        while (!release && !office::MailStop::current()->requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return office::MailResult{};
    };
    const auto note = [&handed](const char* name) {
        return [&handed, name](const office::MailResult& r) {
            handed << QString::fromLatin1(name) + u'/' + (r.sent ? QStringLiteral("E") : r.answer);
        };
    };
    queue.post({}, quick, note("uno"));
    queue.post({}, stuck, note("dos"));
    queue.post({}, quick, note("tres"));
    queue.close(std::chrono::milliseconds(200));
    const QString cancelled = office::MailQueue::cancelledMessage();
    EXPECT_EQ(handed, QStringList({"uno/E", "dos/" + cancelled, "tres/" + cancelled}));
    queue.post({}, quick, note("cuatro"));
    EXPECT_EQ(handed.last(), "cuatro/" + cancelled);
}

VELNOR_DB_TEST_SUITE(MailOffTheWindowTest);

VELNOR_DB_TEST_SUITE(DraftNoticeTest);

}  // namespace
