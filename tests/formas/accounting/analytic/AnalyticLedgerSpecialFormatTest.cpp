// Client 0032's special format on both engines: the question that chooses its form, the
// same rows in both forms but for the record kind, the record without balance fields and
// gathered from the start itself, the accumulations before the start, and the failed
// statement under each form's title.
#include "AnalyticLedgerFixture.h"

#include "formas/accounting/analytic/AnalyticLedgerRun.h"
#include "services/ErrorLog.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace analytictest;
using analyticledger::AnalyticLedgerRun;
using analyticledger::SpecialForm;
using Outcome = analyticledger::AnalyticLedgerGatherer::Outcome;

// Sets up client 0032 with March 2024 as the current month and gives each debit and credit of the
// cash account a different amount, so a wrong sum shows which line was taken or missed. The tests
// run the ledger directly, without a screen, and read the cursors it returns as well as the
// dialogs it raised.
class AnalyticLedgerSpecialFormatTest : public AnalyticLedgerFixture {
protected:
    void SetUp() override {
        AnalyticLedgerFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped()) return;
        globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0032");
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '03'"));
        // February in history; March posted up to the 18th, then lines not yet posted.
        history("0000000001", QDate(2024, 2, 3), {{kCash, "DB", "25.00"}, {kSavings, "CR", "25.00"}});
        // The 5th lies before the 10th of February and the 12th after it, so a start on the 10th
        // splits the history: 25.00 and 5.00 come before it, 7.00 does not.
        history("0000000002", QDate(2024, 2, 5), {{kCash, "CR", "5.00"}, {kSavings, "DB", "5.00"}});
        history("0000000003", QDate(2024, 2, 12), {{kCash, "DB", "7.00"}, {kSavings, "CR", "7.00"}});
        write("001", QDate(2024, 3, 5), {{kCash, "DB", "100.00"}, {kSavings, "CR", "100.00"}});
        write("001", QDate(2024, 3, 6), {{kCash, "CR", "30.00"}, {kSavings, "DB", "30.00"}});
        write("001", QDate(2024, 3, 18), {{kCash, "DB", "1.00"}, {kSavings, "CR", "1.00"}});
        // Has to stand between the two groups of writes: the entries written so far become posted,
        // and the three that follow stay in transit.
        post();
        write("001", QDate(2024, 3, 8), {{kCash, "DB", "40.00"}, {kSavings, "CR", "40.00"}});
        write("001", QDate(2024, 3, 9), {{kCash, "CR", "3.00"}, {kSavings, "DB", "3.00"}});
        write("001", QDate(2024, 3, 20), {{kCash, "CR", "2.00"}, {kSavings, "DB", "2.00"}});
    }
    void TearDown() override {
        // The log path set by a test lies in a temporary folder that is gone by now, so it is
        // reset before the next test can log anything.
        errorlog::setPath({});
        AnalyticLedgerFixture::TearDown();
    }
    // Ticks the special format but does not decide that it is used: under client 0001 the same
    // request takes the standard road.
    analyticledger::Request special(const QDate& start, const QDate& end) {
        auto r = request(start, end);
        r.specialFormat = true;
        return r;
    }
    // Every field of every row but the record kind, as text.
    static QStringList withoutKind(const Cursor& rows) {
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i) {
            QStringList fields;
            // The kind is left out by its name in whatever case the engine returns it; the other
            // fields keep their column order, so two results compare as plain lists of text.
            for (const QString& column : rows.columns())
                if (column.compare(u"TipoReporte", Qt::CaseInsensitive) != 0) fields << rows.value(i, column).toString();
            out << fields.join(u'|');
        }
        return out;
    }
};

// Runs one request twice, first answering No and then Yes. The rows of the first run are kept
// without their kind, and those of the second must equal them.
TEST_P(AnalyticLedgerSpecialFormatTest, BothFormsGiveTheSameRowsButForTheRecordKind) {
    struct Form {
        int answer;
        const char* kind;
        const char* description;
    };
    // No gives kind "D" and joins the dates with "al"; Yes gives "R" and joins them with "hasta
    // el". The trailing blank belongs to the expected description.
    const Form forms[] = {{Dialogs::No, "D", "10/02/2024 al 31/03/2024 "}, {Dialogs::Yes, "R", "10/02/2024 hasta el 31/03/2024 "}};
    QStringList first;
    for (const Form& f : forms) {
        SCOPED_TRACE(f.kind);
        // Cleared before the answer is set, so that the count of one below speaks of this pass
        // alone.
        dialogs.clear();
        dialogs.answer(f.answer);
        auto r = special(QDate(2024, 2, 10), QDate(2024, 3, 31));
        r.withoutMovement = true;
        r.cvalsalini = true;   // the opening-balance procedure plays no part here
        const auto run = AnalyticLedgerRun(conn()).run(r);
        ASSERT_TRUE(run.ok()) << dialogs.texts().join('|').toStdString();
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(analyticledger::kSummaryQuestion));
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Reporte Analítico Contable"));
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Question);
        EXPECT_EQ(dialogs.last().buttons, int(Dialogs::YesNo));

        const QStringList columns = run.curmovactu.columns();
        EXPECT_EQ(columns.first().toLower(), "tiporeporte");
        // The record's fields end with signo; the running balance follows on the same rows.
        EXPECT_EQ(columns.mid(columns.indexOf("signo")),
                  QStringList({"signo", "nsaldoinicial", "nsaldofinal", "iniciosal", "finalsal"}));
        // The list is searched for whole names, so "nsaldoinicial", which is expected above, does
        // not count as "nsaldoinic".
        for (const char* absent : {"nsaldoinic", "nsaldofina", "cvalsalini"}) EXPECT_FALSE(columns.contains(absent)) << absent;
        // Keeps the loop below from passing over an empty result, and makes sure the first pass
        // leaves rows for the second to be compared with.
        EXPECT_GT(run.curmovactu.rowCount(), 2);
        for (int i = 0; i < run.curmovactu.rowCount(); ++i) {
            EXPECT_EQ(run.curmovactu.value(i, "TipoReporte").toString(), f.kind);
            // A row may carry no day, as accounts without movement were asked for; a row that has
            // one must not lie before the 10th of February.
            const QDate day = run.curmovactu.value(i, "dfechaasie").toDate();
            EXPECT_TRUE(!day.isValid() || day >= QDate(2024, 2, 10)) << "gathered from the start itself";
        }
        EXPECT_EQ(run.curFinal.value(0, "TipoReporte").toString(), f.kind);
        EXPECT_EQ(run.values.description, QString::fromLatin1(f.description));
        EXPECT_EQ(run.values.cfechainic, "10/02/2024");
        if (first.isEmpty()) first = withoutKind(run.curmovactu);
        else EXPECT_EQ(withoutKind(run.curmovactu), first);
    }

    // Another installation with the box ticked takes the standard road: no question.
    globalsForUpdate().velnor.pcodigocliente = QStringLiteral("0001");
    dialogs.clear();
    const auto standard = AnalyticLedgerRun(conn()).run(special(QDate(2024, 2, 10), QDate(2024, 3, 31)));
    ASSERT_TRUE(standard.ok());
    // No answer was set for this run either: client 0001 must not reach the question at all.
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(standard.curmovactu.hasColumn("nsaldoinic"));
    EXPECT_EQ(standard.request.special, SpecialForm::None);
}

// Runs the detailed form for the cash account alone and reads four sums from its first row: the
// first pair comes from history or posted lines, the second from lines in transit.
TEST_P(AnalyticLedgerSpecialFormatTest, AccumulationsBeforeTheStart) {
    const struct {
        const char* name;
        QDate start;
        const char* movement;
        const char* sums;   // ndebacumes ncreacumes ndebacume2 ncreacume2 of the cash account
    } cases[] = {
        {"within an earlier month: history days 1 to 9", {2024, 2, 10}, "Historicos", "25.00 5.00 0.00 0.00"},
        {"the first of an earlier month", {2024, 2, 1}, "Historicos", "0.00 0.00 0.00 0.00"},
        {"the first of the current month", {2024, 3, 1}, "Todos", "0.00 0.00 0.00 0.00"},
        {"within the current month", {2024, 3, 15}, "Todos", "100.00 30.00 40.00 3.00"},
        {"within the current month, in transit", {2024, 3, 15}, "Transitos", "0.00 0.00 40.00 3.00"},
        {"within the current month, posted", {2024, 3, 15}, "Aplicados del Mes", "100.00 30.00 0.00 0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.answer(Dialogs::No);
        auto r = special(c.start, QDate(2024, 3, 31));
        r.movement = QString::fromUtf8(c.movement);
        // With one account as both bounds, row 0 belongs to the cash account.
        r.firstAccount = r.lastAccount = kCash;
        const auto run = AnalyticLedgerRun(conn()).run(r);
        ASSERT_TRUE(run.ok()) << dialogs.texts().join('|').toStdString();
        QStringList sums;
        for (const char* column : {"ndebacumes", "ncreacumes", "ndebacume2", "ncreacume2"})
            sums << run.curmovactu.value(0, column).toDecimal().toString(2);
        EXPECT_EQ(sums.join(' '), QString::fromLatin1(c.sums));
    }
}

TEST_P(AnalyticLedgerSpecialFormatTest, AFailedStatementUnderEachFormsTitle) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    errorlog::setPath(dir.filePath("errores.log"));
    const struct { int answer; const char* title; } forms[] = {
        {Dialogs::No, "Inconsistencia ejecutando la sentencia"},
        {Dialogs::Yes, "Inconsistencia ejecutando sentencia SQL"},
    };
    // Renamed rather than dropped, so that the table comes back with its rows after both runs have
    // failed on it.
    ASSERT_TRUE(conn().exec("ALTER TABLE asmaestras RENAME TO asmaestras_aparte"));
    for (const auto& f : forms) {
        SCOPED_TRACE(f.title);
        dialogs.clear();
        dialogs.answer(f.answer);
        const auto run = AnalyticLedgerRun(conn()).run(special(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        EXPECT_EQ(run.outcome, Outcome::StatementFailed);
        // The question that chooses the form comes first, the failure second; the checks on the
        // last dialog below therefore look at the failure.
        ASSERT_EQ(dialogs.count(), 2);
        EXPECT_EQ(dialogs.last().title, QString::fromLatin1(f.title));
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        EXPECT_TRUE(dialogs.last().text.startsWith(QString::fromLatin1(f.title) + u'\n'));
    }
    ASSERT_TRUE(conn().exec("ALTER TABLE asmaestras_aparte RENAME TO asmaestras"));
    QFile log(dir.filePath("errores.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One statement for each of the two answers: a form that showed its message without logging
    // would leave the count at 1.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("WITH hdr AS")), 2) << "each statement in the log";
}

}  // namespace

VELNOR_DB_TEST_SUITE(AnalyticLedgerSpecialFormatTest);
