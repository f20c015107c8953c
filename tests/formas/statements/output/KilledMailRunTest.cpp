// A mailing run killed with SIGKILL at seeded random moments (the seed printed), then
// resumed in the same way a user would: the same run again, "resume" answered Yes, and a
// member left in doubt ("sending" when the run died) answered from the mailbox, as after
// looking at what was sent (a run that reached its end before the kill is left as it
// is). Whatever the moment, each member's PDF is made once and the
// mailbox holds each member's statement exactly once. "Cancelar" in mid-run, then the
// resume, alike.
#include "KilledChild.h"
#include "MailRunFixture.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <iostream>


using namespace statements;

namespace {

class KilledMailRunTest : public MailRunTest {
protected:
    QStringList members;

    void SetUp() override {
        MailRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        members = {s("A1"), s("B2")};
        for (int n = 3; n <= 10; ++n) {
            const QByteArray id = QStringLiteral("M%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1();
            addMember(id.constData(), "100", QByteArray("socio" + id.toLower() + "@socios.test").constData());
            members << QString::fromLatin1(id);
        }
    }
    QString madeLog() const { return work.filePath(s("hechos.log")); }
    // Appends "member" to the log of PDFs made (each line written at once, so a killed
    // run leaves what it made).
    std::function<void(const QString&)> logMade() const {
        const QString log = madeLog();
        return [log](const QString& member) {
            QFile f(log);
            if (f.open(QIODevice::Append)) f.write(member.toUtf8() + '\n');
        };
    }
    std::map<QString, int> madeCounts() const {
        std::map<QString, int> counts;
        QFile f(madeLog());
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty()) ++counts[QString::fromUtf8(line)];
        return counts;
    }
    std::map<QString, int> mailbox() const {
        std::map<QString, int> counts;
        for (const QString& name : smtp.received()) {
            const QJsonObject m = smtp.mail(name);
            static const QRegularExpression named(s("filename=\"EC_([^.]+)\\.PDF\""));
            const auto found = named.match(m.value(s("content")).toString());
            ++counts[found.hasMatch() ? found.captured(1) : s("?")];
        }
        return counts;
    }
    QString addressOf(const QString& member) {
        return conn().scalar(s("SELECT cemailasoc FROM asmaestras WHERE cidasociad = ?"), {member}).toString().trimmed();
    }
    // How a user answers the same run issued again: resume it, and send a member in doubt
    // again only when the mailbox does not hold it. False when the run had got to its end
    // (it is not issued again).
    bool answerAsAUser(ScriptedDialogs& d, Connection& c) {
        const int rows = c.scalar(s("SELECT COUNT(*) FROM deestcenvi")).toInt();
        const std::map<QString, int> box = mailbox();
        if (rows == 0 && int(box.size()) == members.size()) return false;
        if (rows > 0) {
            d.answer(Dialogs::Yes);
            Cursor doubt;
            c.exec(s("SELECT cidasociad FROM deestcenvi WHERE cestado = 'E' ORDER BY cidasociad"), {}, &doubt);
            for (int r = 0; r < doubt.rowCount(); ++r)
                d.answer(box.count(doubt.value(r, 0).toString().trimmed()) ? Dialogs::No : Dialogs::Yes);
        }
        return true;
    }
    // The run (or its resumption) in a child on its own connection, killed after `delayMs`.
    void runKilledAfter(int delayMs) {
        ASSERT_TRUE(::runKilledAfter(delayMs, [this] {
            auto own = scratch().openAnother();
            if (!own) return 2;
            globalsForUpdate().vpbn_conexionqx = own.get();
            ScriptedDialogs d;
            Dialogs::install(&d);
            if (answerAsAUser(d, *own)) issue(options(1), [this](IssueGathering& g) { g.setMadeHook(logMade()); }, own.get());
            return 0;
        }));
        QThread::msleep(300);   // a message the server took as the child died is written
    }
    // The last resumption, here.
    void resume() {
        dialogs.clear();
        if (answerAsAUser(dialogs, conn())) issue(options(1), [this](IssueGathering& g) { g.setMadeHook(logMade()); });
    }
    void expectEachStatementOnce(const char* when) {
        const std::map<QString, int> box = mailbox(), made = madeCounts();
        for (const QString& m : members) {
            EXPECT_EQ(box.count(m) ? box.at(m) : 0, 1) << when << ": " << m.toStdString();
            EXPECT_LE(made.count(m) ? made.at(m) : 0, 1) << when << ": PDF of " << m.toStdString() << " made twice";
        }
        EXPECT_EQ(int(box.size()), members.size()) << when;
        EXPECT_EQ(journalRows(), 0) << when;
        EXPECT_TRUE(runFiles().isEmpty()) << when << ": " << runFiles().join(u',').toStdString();
    }

    // Rounds of a run killed at a random moment, its resumption killed too, then resumed
    // to its end.
    void killAtRandomMomentsAndResume() {
        const quint32 seed = QRandomGenerator::global()->generate();
        std::cout << "KilledMailRunTest seed " << seed << std::endl;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        QRandomGenerator random(seed);
        // How long a whole run takes here, so the moments fall inside it.
        QElapsedTimer timer;
        timer.start();
        issue(options(1), [this](IssueGathering& g) { g.setMadeHook(logMade()); });
        const int whole = int(timer.elapsed());
        expectEachStatementOnce("uninterrupted");
        for (int round = 0; round < 4; ++round) {
            // Back to an empty mailbox and log for the next round.
            for (const QString& f : smtp.received()) QFile::remove(smtp.path(f));
            QFile::remove(madeLog());
            const int delay = int(random.bounded(quint32(std::max(whole, 50))));
            SCOPED_TRACE(testing::Message() << "killed after " << delay << " ms of " << whole);
            runKilledAfter(delay);
            std::cout << "killed after " << delay << " ms of " << whole << ": " << mailbox().size() << " in the mailbox, "
                      << journalRows() << " journalled, " << journalRows("E") << " in doubt" << std::endl;
            // The resumption killed too, then resumed to its end.
            runKilledAfter(int(random.bounded(quint32(std::max(whole / 2, 20)))));
            resume();
            expectEachStatementOnce("resumed");
            ASSERT_FALSE(HasFailure());
        }
    }
};

// With the settings' four sessions at once: up to four members in doubt after a kill.
TEST_P(KilledMailRunTest, KilledAtRandomMomentsThenResumedMailsEachMemberOnce) {
    REQUIRE_SMTP();
    killAtRandomMomentsAndResume();
}

TEST_P(KilledMailRunTest, OverOneSessionKilledAtRandomMomentsThenResumedMailsEachMemberOnce) {
    REQUIRE_SMTP();
    QSettings(settingsFile(), QSettings::IniFormat).setValue(s("correo/sesiones"), 1);
    killAtRandomMomentsAndResume();
}

// The PDFs drawn one by one on the run's thread (hilos_pdf 1): the member in course
// finishes, then the run ends.
TEST_P(KilledMailRunTest, CancelledInMidRunThenResumed) {
    REQUIRE_SMTP();
    QSettings(settingsFile(), QSettings::IniFormat).setValue(s("correo/hilos_pdf"), 1);
    int made = 0;
    runQuestions.abortAnswer = true;
    issue(options(1), [&](IssueGathering& g) {
        g.setMadeHook([&, log = logMade()](const QString& m) {
            log(m);
            ++made;
        });
        g.setConfigure([&](StatementRun& run) { run.setCancelRequested([&] { return made == 4; }); });
    });
    EXPECT_TRUE(runQuestions.asked.contains(s("abort")));
    EXPECT_EQ(smtp.received().size(), 4) << "the member in course finished, then the run ended";
    EXPECT_EQ(journalRows("S"), 4);
    resume();
    EXPECT_TRUE(dialogs.texts().value(0).contains(s("4 de 10 enviados"))) << dialogs.texts().join(s(" | ")).toStdString();
    expectEachStatementOnce("cancelled");
}

// Two workers drawing the PDFs: "Cancelar" stops them. The members whose PDF was drawn
// before it (and those the workers were drawing, which it waits for) are sent, the others
// are neither sent nor claimed, and the run's folder holds only whole PDFs (each reads
// back); the resume sends each member once.
TEST_P(KilledMailRunTest, CancelledWhileWorkersDrawThenResumed) {
    REQUIRE_SMTP();
    QSettings(settingsFile(), QSettings::IniFormat).setValue(s("correo/hilos_pdf"), 2);
    int made = 0, madeWhenCancelled = -1;
    runQuestions.abortAnswer = true;
    issue(options(1), [&](IssueGathering& g) {
        g.setMadeHook([&, log = logMade()](const QString& m) {
            log(m);
            ++made;
        });
        g.setConfigure([&](StatementRun& run) {
            run.setCancelRequested([&] {
                if (made < 4 || madeWhenCancelled >= 0) return false;
                madeWhenCancelled = made;
                return true;
            });
        });
    });
    ASSERT_TRUE(runQuestions.asked.contains(s("abort")));
    ASSERT_GE(madeWhenCancelled, 4);
    ASSERT_LT(madeWhenCancelled, members.size()) << "cancelled before the last member";
    const int sent = int(smtp.received().size());
    EXPECT_GE(sent, madeWhenCancelled);
    EXPECT_LE(sent, madeWhenCancelled + 2 * 2) << "no more than the workers' window after the cancel";
    EXPECT_LT(sent, int(members.size()));
    EXPECT_EQ(journalRows("S"), sent);
    EXPECT_EQ(journalRows("E"), 0) << "no member claimed after the cancel";
    for (const QString& f : runFiles())
        EXPECT_FALSE(reporttest::pdfText(QDir(attachments()).filePath(f)).simplified().isEmpty()) << f.toStdString();
    resume();
    EXPECT_TRUE(dialogs.texts().value(0).contains(QStringLiteral("%1 de 10 enviados").arg(sent)))
        << dialogs.texts().join(s(" | ")).toStdString();
    expectEachStatementOnce("cancelled while drawing");
}

}  // namespace

VELNOR_DB_TEST_SUITE(KilledMailRunTest);
