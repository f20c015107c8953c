// The PDFs of a run drawn by several workers against the same run drawn one by one on the
// run's thread (hilos_pdf 1): over several members and formats, the mailed attachments and
// the files of the PDF file destination have the same names and read back (pdftotext) to
// the same text, the print time aside. The progress counts members finished.
#include "MailRunFixture.h"

#include "clases/print/Printers.h"

#include <map>

using namespace statements;

namespace {

class PooledPdfsTest : public MailRunTest {
protected:
    void SetUp() override {
        MailRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int n = 3; n <= 9; ++n) {
            const QByteArray id = QStringLiteral("M%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1();
            addMember(id.constData(), QByteArray::number(100 * n).constData(),
                      QByteArray("socio" + id.toLower() + "@socios.test").constData());
        }
    }
    void setWorkers(int workers) { QSettings(settingsFile(), QSettings::IniFormat).setValue(s("correo/hilos_pdf"), workers); }
    // A PDF's text with the time it was drawn at masked: two runs print different times.
    static QString comparable(QString text) {
        static const QRegularExpression time(s("\\b\\d\\d:\\d\\d:\\d\\d\\b"));
        return text.replace(time, s("hh:mm:ss"));
    }
    // Each message's attachment, by recipient: its file name and its text.
    std::map<QString, std::pair<QString, QString>> attachments() {
        std::map<QString, std::pair<QString, QString>> out;
        for (int n = 0; n < received().size(); ++n) {
            auto [name, text] = attachment(mail(n));
            out[recipients(mail(n)).join(u',')] = {name, comparable(text)};
        }
        return out;
    }
    std::map<QString, QString> folderTexts(const QString& folder) {
        std::map<QString, QString> out;
        for (const QString& f : QDir(folder).entryList(QDir::Files, QDir::Name))
            out[f] = comparable(reporttest::pdfText(QDir(folder).filePath(f)).simplified());
        return out;
    }
};

TEST_P(PooledPdfsTest, MailedPdfsDrawnByWorkersAreThoseDrawnOneByOne) {
    REQUIRE_SMTP();
    for (int format : {1, 15}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        std::map<QString, std::pair<QString, QString>> byWorkers[2];
        const int workers[2] = {1, 4};
        for (int k = 0; k < 2; ++k) {
            for (const QString& f : received()) QFile::remove(smtp.path(f));
            setWorkers(workers[k]);
            dialogs.clear();
            std::vector<std::pair<int, double>> shown;
            int made = 0;
            bool behind = false;
            const RunOutcome outcome = issue(options(format), [&](IssueGathering& g) {
                g.setMadeHook([&](const QString&) { ++made; });
                g.setProgress([&](const RunProgress& p) {
                    shown.push_back({p.position, p.percent});
                    // Shown finished, or about to start with every member before it finished.
                    if (made < p.position - 1) behind = true;
                });
            });
            EXPECT_EQ(outcome.end, RunOutcome::End::Finished);
            EXPECT_EQ(dialogs.last().text, s("Proceso Finalizado satisfactoriamente")) << dialogs.texts().join(s(" | ")).toStdString();
            byWorkers[k] = attachments();
            EXPECT_EQ(byWorkers[k].size(), 9u);
            EXPECT_FALSE(behind) << "the bar ran ahead of the PDFs drawn";
            ASSERT_FALSE(shown.empty());
            EXPECT_DOUBLE_EQ(shown.back().second, 100.0);
            for (size_t n = 1; n < shown.size(); ++n) EXPECT_LE(shown[n - 1].first, shown[n].first);
            EXPECT_EQ(journalRows(), 0);
            EXPECT_TRUE(runFiles().isEmpty());
        }
        EXPECT_EQ(byWorkers[0], byWorkers[1]);
        const auto a1 = byWorkers[1][s("ana@socios.test")];
        EXPECT_EQ(a1.first, s("EC_A1.PDF"));
        EXPECT_TRUE(a1.second.contains(s("A1 SOLIS"))) << a1.second.toStdString();
        EXPECT_TRUE(byWorkers[1][s("sociom07@socios.test")].second.contains(s("M07 SOLIS")));
    }
}

TEST_P(PooledPdfsTest, PdfFilesOfAPrintRunDrawnByWorkersAreThoseDrawnOneByOne) {
    for (int format : {1, 15}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        std::map<QString, QString> files[2];
        const int workers[2] = {1, 4};
        for (int k = 0; k < 2; ++k) {
            setWorkers(workers[k]);
            const QString out = folder(QStringLiteral("pdf_%1_%2").arg(format).arg(k).toLatin1().constData());
            ASSERT_TRUE(conn().exec(s("UPDATE geparamgen SET crutaimpre = ?"), {out}));
            // An earlier statement of A1 in the folder: the run's takes the next free name.
            QFile(QDir(out).filePath(s("EC_A1.pdf"))).open(QIODevice::WriteOnly);
            StatementOptions o = options(format);
            o.email = false;
            o.run.emailOnly = false;
            runQuestions.printerName = printers::pdfFile();
            dialogs.clear();
            EXPECT_EQ(issue(o).end, RunOutcome::End::Finished);
            EXPECT_EQ(dialogs.last().text, s("Proceso Finalizado satisfactoriamente")) << dialogs.texts().join(s(" | ")).toStdString();
            files[k] = folderTexts(out);
        }
        EXPECT_EQ(files[0], files[1]);
        EXPECT_EQ(files[1].size(), 10u);
        EXPECT_TRUE(files[1][s("EC_A1 (2).pdf")].contains(s("A1 SOLIS")));
        EXPECT_TRUE(files[1][s("EC_M09.pdf")].contains(s("M09 SOLIS")));
    }
}

// The print folder goes away half way through a run to "Archivo PDF" (a share unplugged),
// one by one and with workers: every member either has his file or is named at the
// closing as not issued, and the folder's cause, which stops every member after it, is
// told once, not once a member.
TEST_P(PooledPdfsTest, APrintFolderGoneHalfWayNamesEveryMemberNotIssued) {
    const QStringList members{s("A1"), s("B2"), s("M03"), s("M04"), s("M05"), s("M06"), s("M07"), s("M08"), s("M09")};
    for (int workers : {1, 4}) {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        setWorkers(workers);
        const QString out = folder(QStringLiteral("pdf_%1").arg(workers).toLatin1().constData());
        const QString gone = QDir::cleanPath(out) + s("-desconectada");
        ASSERT_TRUE(conn().exec(s("UPDATE geparamgen SET crutaimpre = ?"), {out}));
        StatementOptions o = options(1);
        o.email = false;
        o.run.emailOnly = false;
        runQuestions.printerName = printers::pdfFile();
        dialogs.clear();
        int reached = 0;   // the run asks whether to stop before each member: the fifth's
        const RunOutcome outcome = issue(o, [&](IssueGathering& g) {
            g.setConfigure([&](StatementRun& run) {
                run.setCancelRequested([&] {
                    if (++reached == 5) EXPECT_TRUE(QDir().rename(QDir::cleanPath(out), gone));
                    return false;
                });
            });
        });
        EXPECT_EQ(outcome.end, RunOutcome::End::Finished);
        const QStringList texts = dialogs.texts();
        EXPECT_EQ(texts.filter(s("No se puede escribir en la carpeta de impresión")).size(), 1) << texts.join(s(" | ")).toStdString();
        const QString closing = dialogs.last().text;
        ASSERT_TRUE(closing.startsWith(s("No se pudo emitir el estado de cuenta de: "))) << texts.join(s(" | ")).toStdString();
        const QStringList files = QDir(gone).entryList({s("*.pdf")}, QDir::Files);
        int issued = 0;
        for (const QString& m : members) {
            const bool hasFile = files.contains(s("EC_") + m + s(".pdf"));
            const bool named = closing.contains(QRegularExpression(s("\\b%1\\b").arg(m)));
            EXPECT_NE(hasFile, named) << m.toStdString() << ": " << closing.toStdString();
            issued += hasFile;
        }
        // One by one the four before it are written; with workers, those drawn in time.
        if (workers == 1) EXPECT_EQ(issued, 4);
        else EXPECT_LE(issued, 4);
        EXPECT_FALSE(texts.contains(s("Proceso Finalizado satisfactoriamente")));
    }
}

// A value of hilos_pdf that is not a number from 1 refuses the run before its first member.
TEST_P(PooledPdfsTest, AWrongWorkersSettingStopsTheRun) {
    REQUIRE_SMTP();
    for (const char* value : {"0", "muchos", "-2"}) {
        SCOPED_TRACE(value);
        QSettings(settingsFile(), QSettings::IniFormat).setValue(s("correo/hilos_pdf"), s(value));
        dialogs.clear();
        EXPECT_EQ(issue(options(1)).end, RunOutcome::End::Stopped);
        EXPECT_TRUE(dialogs.texts().join(u' ').contains(s("hilos_pdf debe ser un número de 1 en adelante")))
            << dialogs.texts().join(s(" | ")).toStdString();
        EXPECT_TRUE(received().isEmpty());
        EXPECT_EQ(journalRows(), 0);
    }
}

}  // namespace

VELNOR_DB_TEST_SUITE(PooledPdfsTest);
