// The firm close of a reconciliation month on both engines: a committed close with its
// statuses, archives and the account at the next month, twice in a row; December to
// January and the entry's date rule afterwards; every refusal before the transaction;
// a failure at each statement of the close (the commit included) leaving every table as
// it was; the pairs through adjustments with year and month compared together; two
// workstations closing one month; a generated year closed month after month; a month of
// 1,500 documents loaded after the server's statistics; the prints after the close. The
// close's invariants hold after every committed close.
#include "ReconciliationFixture.h"
#include "ReconciliationInvariants.h"

#include "BrokenDatabase.h"
#include "CuttingProxy.h"
#include "ForwardingConnection.h"
#include "FreshStatistics.h"
#include "SessionEnd.h"
#include "formas/banks/movements/HeaderChecks.h"
#include "formas/banks/reconciliation/ReconciliationClose.h"
#include "services/GlobalState.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

#include <deque>
#include <mutex>
#include <thread>

namespace {

using namespace reconciliation;

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }
QDateTime at(int y, int m, int d, int h = 10) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// The questions answered from a script (Yes once the script is empty), every message kept.
class ScriptedQuestions final : public CloseQuestions {
public:
    std::deque<bool> answers;
    QStringList texts, titles;
    std::vector<Dialogs::Message> asked;
    bool ask(const Dialogs::Message& m) override {
        record(m);
        asked.push_back(m);
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void tell(const Dialogs::Message& m) override { record(m); }

private:
    void record(const Dialogs::Message& m) {
        std::lock_guard<std::mutex> lock(m_mutex);
        texts << m.text;
        titles << m.title;
    }
    std::mutex m_mutex;
};

class ReconciliationCloseTest : public ReconciliationTest {
protected:
    void SetUp() override {
        ReconciliationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES ('ANA', 'Ana Mora')"));
        signIn(QStringLiteral("ANA"));
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = QStringLiteral("1303004    ");
        g.vpbcnomfor = QStringLiteral("bafpconcil");
        grantRights(QStringLiteral("ANA"), QStringLiteral("1303004"), {5, 6});
        ASSERT_TRUE(conn().exec("UPDATE bactasbanc SET nsaldante = 1000 WHERE cctabancar = 'CTA-01'"));
    }

    CloseInput input(Month m = {3, 2025}, QDate working = {}) {
        CloseInput in;
        in.bank = QStringLiteral("01");
        in.account = QString::fromLatin1(kAccount);
        in.bankDetail = QStringLiteral("Banco Nacional");
        in.accountDetail = QStringLiteral("Asociación");
        in.month = m;
        in.copies = 1;
        in.workingDate = working.isValid() ? working : lastInstant(m).date();
        in.title = QStringLiteral("Conciliación en firme");
        in.user = QStringLiteral("ANA");
        in.option = globals().vpbc_codiopcion;
        return in;
    }
    // The calculation the screen shows before the close: its difference goes into the input.
    Decimal shownDifference(Connection& c, const Month& m) {
        CalculationInput in;
        in.bank = QStringLiteral("01");
        in.account = QString::fromLatin1(kAccount);
        in.month = m;
        in.workingDate = lastInstant(m).date();
        const ReconciliationResult r = ReconciliationCalculation(c).calculate(in);
        EXPECT_TRUE(r.complete()) << r.message.text.toStdString();
        return r.difference;
    }
    CloseResult close(Connection& c, CloseInput in, ScriptedQuestions& q, QStringList* statuses = nullptr) {
        ReconciliationClose closing(c, q, [&](const QString& s) {
            if (statuses) *statuses << s;
        });
        const CloseResult r = closing.run(in);
        if (r.committed) {
            reconciliationinvariants::Closed k{in.account, in.month.month, in.month.year, &r.cuent_0191, r.closingBooks, r.closingBank};
            EXPECT_CLOSE_INVARIANTS(c, k);
        }
        return r;
    }
    CloseResult closeMonth(const Month& m, ScriptedQuestions& q, QStringList* statuses = nullptr) {
        CloseInput in = input(m);
        in.difference = shownDifference(conn(), m);
        return close(conn(), in, q, statuses);
    }
    // Every table the close writes, as text.
    QString snapshot() {
        QStringList out;
        for (const char* sql : {"SELECT ctipodocum, nnumdocume, cstatusmov, cconcprevi, nmesconcil, nanoconcil FROM baencadocu"
                                " ORDER BY ctipodocum, nnumdocume",
                                "SELECT nconseregi, cstatusmov FROM baestabanc ORDER BY nconseregi",
                                "SELECT ctipodocum, nnumdocume, nmesconcil FROM bahencdocu ORDER BY 1, 2, 3",
                                "SELECT ctipodocum, nnumdocume, nmesconcil FROM baesthisba ORDER BY 1, 2, 3",
                                "SELECT nsaldbanco, nsaldlibro, nmescierre FROM bahctasban ORDER BY nmescierre",
                                "SELECT cctabancar, nmesconcil, nanoconcil, nsaldante, nsaldlibro, nbancosbak, nlibrosbak, dfechacier FROM bactasbanc"
                                " ORDER BY cctabancar"}) {
            Cursor rows;
            EXPECT_TRUE(conn().exec(QString::fromLatin1(sql), {}, &rows)) << sql;
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (int col = 0; col < rows.columnCount(); ++col) cells << rows.value(r, col).toString();
                out << cells.join(u',');
            }
            out << QStringLiteral("--");
        }
        return out.join(u'\n');
    }
    QString status(const char* table, const char* type, qint64 number) {
        return conn().scalar(QStringLiteral("SELECT MIN(cstatusmov) FROM %1 WHERE ctipodocum = ? AND nnumdocume = ?").arg(QString::fromLatin1(table)),
                             {type, number}).toString();
    }
    void setAccount(int month, int year, const char* books, const char* bank) {
        ASSERT_TRUE(conn().exec("UPDATE bactasbanc SET nmesconcil = ?, nanoconcil = ?, nsaldlibro = ?, nsaldante = ? WHERE cctabancar = 'CTA-01'",
                                {month, year, dec(books), dec(bank)}));
    }
    // March: a matched cheque, an outstanding cheque, a deposit in transit, a debit note
    // that differs from its line (adjusted), the bank's credit note, a cheque annulled in April.
    void marchFixture() {
        document("CKS", 1, "100.00", at(2025, 3, 2));
        storedLine("CKS", 1, "100.00");
        document("CKS", 2, "250.00", at(2025, 3, 3));
        document("DEP", 3, "400.00", at(2025, 3, 4));
        document("NDB", 4, "30.00", at(2025, 3, 5));
        storedLine("NDB", 4, "35.00");
        ASSERT_TRUE(conn().exec("INSERT INTO baajustban (cctabancar, ctipodocum, nnumdocume, nmontlibro, nmontbanco, nmontodoc, ctipodestin,"
                                " cmesconcil) VALUES ('CTA-01', 'NDB', 4, 30, 35, 5, 'NCR', '3')"));
        storedLine("NCR", 5, "12.50");
        document("CKS", 6, "70.00", at(2025, 3, 20), "U", 71);
        document("CKA", 71, "70.00", at(2025, 4, 3));
    }
};

// Two closes in a row: statuses, archives (the cheque outstanding through both archived at
// each), the account at the next month with balances, backups and the close's date.
TEST_P(ReconciliationCloseTest, CommittedClosesMonthAfterMonth) {
    marchFixture();
    ScriptedQuestions q;
    QStringList statuses;
    const CloseResult march = closeMonth({3, 2025}, q, &statuses);
    ASSERT_TRUE(march.committed) << q.texts.join(u'|').toStdString();
    EXPECT_EQ(statuses, (QStringList{"Procesando...", "Histórico de bancos", "Histórico de libros", "Calculando Saldo en Libros", "Calculando Saldo en Bancos",
                                     "Conciliando Documentos en Firme", "Actualizando el Histórico de Saldos", "Cambiando al mes siguiente",
                                     "Actualizando Saldos", ""}));
    EXPECT_EQ(q.texts, (QStringList{"Realmente desea realizar el proceso ?",
                                    "Esta completamente seguro de ejecutar el proceso de conciliación en firme ?",
                                    "Favor de preparar su impresora...",
                                    "El Proceso Ha Finalizado Satisfactoriamente, Esta seguro que desea Imprimir?"}));
    EXPECT_EQ(q.asked.at(1).defaultButton, Dialogs::No) << "the firm close defaults to No";
    EXPECT_TRUE(march.printRequested);
    EXPECT_EQ(march.closingBooks, dec("950.00"));   // 1000 - 100 - 250 + 400 - 30 - 70
    EXPECT_EQ(march.closingBank, dec("877.50"));    // 1000 - 100 + 12.50 - 35
    EXPECT_EQ(status("baestabanc", "CKS", 1), "C");
    EXPECT_EQ(status("baencadocu", "CKS", 1), "C");
    EXPECT_EQ(status("baestabanc", "NDB", 4), "N");
    EXPECT_EQ(status("baencadocu", "NDB", 4), "A");
    EXPECT_EQ(status("baestabanc", "NCR", 5), "N");
    EXPECT_EQ(conn().scalar("SELECT nmesconcil FROM baencadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 1").toInt(), 0)
        << "matched pairs leave the documents' month alone";
    EXPECT_EQ(march.cuent_0191.value(0, QStringLiteral("origen")).toString(), "EMADEP") << "ordered by order key";
    const QDate closedOn = conn().scalar("SELECT dfechacier FROM bactasbanc WHERE cctabancar = 'CTA-01'").toDate();
    EXPECT_EQ(closedOn, QDate(2025, 3, 31));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bahencdocu WHERE cnumoperac IS NOT NULL OR cnumoperac IS NULL"), 4);

    // April: the deposit arrives; the cheque stays outstanding and is archived again.
    storedLine("DEP", 3, "400.00", 4);
    ScriptedQuestions q4;
    const CloseResult april = closeMonth({4, 2025}, q4);
    ASSERT_TRUE(april.committed) << q4.texts.join(u'|').toStdString();
    EXPECT_EQ(april.closingBooks, dec("1020.00"));
    EXPECT_EQ(april.closingBank, dec("1277.50"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bahencdocu WHERE ctipodocum = 'CKS' AND nnumdocume = 2"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bahencdocu WHERE ctipodocum = 'CKS' AND nnumdocume = 2 AND nmesconcil = 4 AND nanoconcil = 2025"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bahencdocu WHERE ctipodocum = 'CKS' AND nnumdocume = 6"), 1) << "annulled in April: March only";
    EXPECT_EQ(status("baencadocu", "DEP", 3), "C");
}

// December closes into January of the next year; the entry then refuses a date in the
// closed month; a second close of the same month is refused and writes nothing.
TEST_P(ReconciliationCloseTest, DecemberIntoJanuaryThenTheClosedMonthIsShut) {
    setAccount(12, 2025, "500", "500");
    document("DEP", 1, "80.00", at(2025, 12, 30));
    storedLine("DEP", 1, "80.00", 12, 2025);
    ScriptedQuestions q;
    const CloseInput december = [&] {
        CloseInput in = input({12, 2025});
        in.difference = shownDifference(conn(), {12, 2025});
        return in;
    }();
    ASSERT_TRUE(close(conn(), december, q).committed);
    EXPECT_EQ(count("SELECT nmesconcil * 10000 + nanoconcil FROM bactasbanc WHERE cctabancar = 'CTA-01'"), 12026);
    const movements::DateCheck closed = movements::checkDate(conn(), {}, QString::fromLatin1(kAccount), QDate(2025, 12, 31), QDate(2026, 1, 5));
    EXPECT_EQ(closed.message.text, "La fecha del movimiento debe ser mayor ó igual al Periodo de Conciliación Actual");
    EXPECT_TRUE(closed.resetToWorkingDate);
    EXPECT_NE(movements::checkDate(conn(), {}, QString::fromLatin1(kAccount), QDate(2026, 1, 2), QDate(2026, 1, 5)).message.text,
              closed.message.text);

    const QString before = snapshot();
    ScriptedQuestions again;
    const CloseResult twice = close(conn(), december, again);
    EXPECT_FALSE(twice.committed);
    EXPECT_EQ(twice.message, "La cuenta ya fue conciliada para ese mes o se está conciliando en otra estación; no se realizó ningún cambio.");
    EXPECT_EQ(snapshot(), before);
}

// A rights read that fails (the database gone from under the workstation) is told as that
// failure with its cause, not as a right refused: no refusal logged, nothing written.
TEST_P(ReconciliationCloseTest, AFailedRightsReadIsNoRefusal) {
    marchFixture();
    grantRights(QStringLiteral("ANA"), QStringLiteral("1303004"), {5, 6});
    const QString before = snapshot();
    auto broken = brokendb::make(scratch());
    ASSERT_TRUE(broken->problem.isEmpty()) << broken->problem.toStdString();
    globalsForUpdate().vpbn_conexionqx = broken->conn.get();
    ScriptedQuestions q;
    const CloseResult r = close(conn(), input(), q);
    globalsForUpdate().vpbn_conexionqx = &conn();
    EXPECT_FALSE(r.committed);
    ASSERT_EQ(q.texts.size(), 1) << q.texts.join(u'|').toStdString();
    EXPECT_TRUE(q.texts[0].startsWith(QStringLiteral("No se pudieron leer los derechos del usuario.\n"))) << q.texts[0].toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 0);
}

// After the server ended the workstation's session, the close works on a new one. When
// the answer to its commit is lost, it says the outcome is unknown and where to look; the
// month did close, and closing it again is refused with nothing written.
TEST_P(ReconciliationCloseTest, ASessionEndedAndACommitWhoseAnswerWasLost) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    marchFixture();
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    ScriptedQuestions q;
    ASSERT_TRUE(closeMonth({3, 2025}, q).committed) << q.texts.join(u'|').toStdString();

    CuttingProxy proxy(QUrl(scratch().spec).port());
    // A connection through the proxy and a month's close as the screen shows it.
    const auto throughProxy = [&] {
        QString error;
        std::unique_ptr<Connection> c = Connection::open(proxy.through(scratch().spec), &error);
        EXPECT_TRUE(c) << error.toStdString();
        return c;
    };
    const auto monthInput = [&](const Month& month) {
        CloseInput in = input(month);
        in.difference = shownDifference(conn(), month);
        return in;
    };
    std::unique_ptr<Connection> far = throughProxy();
    ASSERT_TRUE(far);
    const CloseInput april = monthInput({4, 2025});
    proxy.cutAfter("COMMIT");
    ScriptedQuestions cut;
    const CloseResult lost = close(*far, april, cut);
    EXPECT_FALSE(lost.committed);
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(cut.texts.join(u'|').contains(QStringLiteral("No se sabe si la base de datos guardó el cierre de la conciliación")))
        << cut.texts.join(u'|').toStdString();
    for (const QString& text : cut.texts)
        EXPECT_FALSE(text.startsWith(QStringLiteral("El Proceso No Pudo Completarse Satisfactoriamente"))) << text.toStdString();
    QElapsedTimer landed;
    landed.start();
    while (count("SELECT nmesconcil FROM bactasbanc WHERE cctabancar = 'CTA-01'") != 5 && landed.elapsed() < 3000)
        QThread::msleep(20);
    EXPECT_EQ(count("SELECT nmesconcil FROM bactasbanc WHERE cctabancar = 'CTA-01'"), 5) << "April did close";
    proxy.cutAfter({});
    const QString before = snapshot();
    ScriptedQuestions again;
    const CloseResult twice = close(*far, april, again);
    EXPECT_FALSE(twice.committed);
    EXPECT_EQ(twice.message, "La cuenta ya fue conciliada para ese mes o se está conciliando en otra estación; no se realizó ningún cambio.");
    EXPECT_EQ(snapshot(), before);

    // A session cut in the middle of May's close: the failure names the lost connection.
    std::unique_ptr<Connection> cutMidway = throughProxy();
    ASSERT_TRUE(cutMidway);
    const CloseInput may = monthInput({5, 2025});
    proxy.cutAfter("INSERT INTO bahencdocu");
    ScriptedQuestions midway;
    EXPECT_FALSE(close(*cutMidway, may, midway).committed);
    EXPECT_TRUE(std::any_of(midway.texts.begin(), midway.texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("El Proceso No Pudo Completarse Satisfactoriamente\n\nSe perdió la conexión con la base de datos"));
    }))
        << midway.texts.join(u'|').toStdString();
    EXPECT_EQ(snapshot(), before);
}

// Every refusal before the transaction: its message, and nothing written.
TEST_P(ReconciliationCloseTest, RefusalsBeforeTheTransaction) {
    marchFixture();
    const QString before = snapshot();
    struct Case {
        const char* what;
        std::function<void(CloseInput&)> change;
        std::deque<bool> answers;
        QStringList texts;
    };
    const QString validating = QStringLiteral("Validando...");
    const Case cases[] = {
        {"no right to process", [&](CloseInput&) { grantRights(QStringLiteral("ANA"), QStringLiteral("1303004"), {5}); }, {},
         {"No posee derecho de procesar"}},
        {"no account", [](CloseInput& in) { in.account.clear(); }, {}, {"Debe seleccionar una Cuenta Bancaria"}},
        {"a difference of a cent", [](CloseInput& in) { in.difference = dec("0.01"); }, {},
         {"ERROR...No puede continuar porque existe una diferencia de 0.01 entre el Saldo Conciliado en libros y Saldo Conciliado en Bancos"}},
        {"no to the process", [](CloseInput&) {}, {false}, {"Realmente desea realizar el proceso ?"}},
        {"copies and bank, both told", [](CloseInput& in) { in.copies = 11; in.bank.clear(); }, {},
         {"Realmente desea realizar el proceso ?",
          "La cantidad de copias a imprimir debe estar entre los rangos 1 y 10 unicamente, Favor Verificar", "No exiten bancos, Favor Verificar"}},
        {"before the month's last day", [](CloseInput& in) { in.workingDate = QDate(2025, 3, 30); }, {},
         {"Realmente desea realizar el proceso ?", " No se puede realizar el cierre \n\n  no se encuentra en fin de mes "}},
        {"no to the firm close", [](CloseInput&) {}, {true, false},
         {"Realmente desea realizar el proceso ?", "Esta completamente seguro de ejecutar el proceso de conciliación en firme ?",
          "El Proceso ha Sido Abortado"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grantRights(QStringLiteral("ANA"), QStringLiteral("1303004"), {5, 6});
        CloseInput in = input();
        c.change(in);
        ScriptedQuestions q;
        q.answers = c.answers;
        EXPECT_FALSE(close(conn(), in, q).committed);
        EXPECT_EQ(q.texts, c.texts);
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 1) << "the refused right logged";
    // A leap February closes from the 29th on.
    setAccount(2, 2024, "1000", "1000");
    CloseInput february = input({2, 2024}, QDate(2024, 2, 28));
    ScriptedQuestions q;
    EXPECT_FALSE(close(conn(), february, q).committed);
    EXPECT_TRUE(q.texts.contains(" No se puede realizar el cierre \n\n  no se encuentra en fin de mes "));
    february.workingDate = QDate(2024, 2, 29);
    ScriptedQuestions leap;
    EXPECT_TRUE(close(conn(), february, leap).committed) << leap.texts.join(u'|').toStdString();
}

// A failure at each statement of the close rolls everything back, with its messages and
// the statement in the error log; the account stays at its month.
TEST_P(ReconciliationCloseTest, AFailureAtEachStatementLeavesEveryTableAsItWas) {
    marchFixture();
    const Decimal difference = shownDifference(conn(), {3, 2025});
    const QString before = snapshot();
    // The close's failure tells what the engine answered, under our sentence.
    const QString failed = QStringLiteral("El Proceso No Pudo Completarse Satisfactoriamente\n\n") +
                           sqlErrorMessage(QStringLiteral("no such table: simulated"));
    struct Case {
        const char* pattern;
        int passFirst;
        QStringList last;   // the messages after "Favor de preparar su impresora..."
    };
    const Case cases[] = {
        {"SELECT nmesconcil, nanoconcil FROM bactasbanc", 0, {failed}},
        {"SET cconcprevi = ''", 0,
         {"Ocurrió un error al intentar desmarcar los registros conciliados en forma preliminar, el proceso será cancelado."}},
        {"FROM baestabanc l WHERE l.cctabancar", 0, {"La operación no se puede ejectutar"}},
        {"SELECT a.nsaldlibro", 0, {failed}},
        {"INSERT INTO bahencdocu", 0, {failed}},
        {"SELECT a.nsaldlibro", 1, {failed}},
        {"UPDATE baestabanc SET cstatusmov = 'C' WHERE cctabancar = \\? AND baestabanc.ctipodocum", 0, {failed}},
        {"UPDATE baencadocu SET cstatusmov = 'C', nmesconcil = \\?, nanoconcil = \\? WHERE cctabancar = \\? AND cstatusmov = 'A' AND nigualadoc <> 0 AND EXISTS", 0, {failed}},
        {"UPDATE baestabanc SET cstatusmov = 'C' WHERE cctabancar = \\? AND cstatusmov = 'N'", 0, {failed}},
        {"UPDATE baencadocu SET cstatusmov = 'C' WHERE cctabancar = \\? AND cstatusmov = 'A'", 0, {failed}},
        {"^UPDATE baestabanc .* AND nigualadoc <> 0$", 0, {failed}},
        {"^UPDATE baencadocu .* AND nigualadoc <> 0$", 0, {failed}},
        {"INSERT INTO baesthisba", 0, {failed}},
        {"INSERT INTO bahctasban", 0, {"Error al incluir datos en el histórico de conciliaciones.", failed}},
        {"UPDATE bactasbanc", 0, {failed}},
        {"^COMMIT$", 0, {failed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " after " + std::to_string(c.passFirst));
        QFile::remove(errorlog::path());
        ForwardingConnection failing(conn());
        failing.failing.setPattern(QString::fromLatin1(c.pattern));
        failing.passFirst = c.passFirst;
        CloseInput in = input();
        in.difference = difference;
        ScriptedQuestions q;
        const CloseResult r = close(failing, in, q);
        EXPECT_FALSE(r.committed);
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_EQ(q.texts.mid(3), c.last) << q.texts.join(u'|').toStdString();
        EXPECT_EQ(snapshot(), before);
        if (c.last.constLast() == failed && QString::fromLatin1(c.pattern) != u"^COMMIT$") {
            QFile log(errorlog::path());
            EXPECT_TRUE(log.open(QIODevice::ReadOnly)) << "the failed statement is logged";
        }
    }
}

// Pairs through adjustments carry a non-zero equalising number on the document and its
// adjustment: the lines of the pair up to the month (a November line in a February close,
// year and month compared together) and the document are reconciled, the document with
// the close's month and year; equalised lines and documents go through the fallback.
TEST_P(ReconciliationCloseTest, PairsThroughAdjustmentsAndEqualisedItems) {
    setAccount(2, 2026, "1000", "1000");
    ASSERT_TRUE(fnc_existeusp(ReconciliationClose::kProcedure) == u"N");
    ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, nigualadoc)"
                            " VALUES ('CTA-01', 'NDB', 4, 30, ?, 'A', 77)",
                            {at(2025, 11, 5)}));
    ASSERT_TRUE(conn().exec("INSERT INTO baajustban (cctabancar, ctipodocum, nnumdocume, nmontlibro, nmontbanco, nmontodoc, ctipodestin,"
                            " cmesconcil, nigualadoc) VALUES ('CTA-01', 'NDB', 4, 30, 35, 5, 'NCR', '2', 77)"));
    storedLine("NDB", 4, "35.00", 11, 2025);
    storedLine("NDB", 4, "99.00", 3, 2026);   // a later month's line of the same document stays open
    document("CKS", 8, "10.00", at(2026, 2, 3));
    const qint64 equalisedLine = storedLine("NCR", 9, "5.00", 2, 2026);
    ASSERT_TRUE(conn().exec("UPDATE baestabanc SET nigualadoc = 3 WHERE nconseregi = ?", {equalisedLine}));
    ASSERT_TRUE(conn().exec("UPDATE baencadocu SET nigualadoc = 3 WHERE ctipodocum = 'CKS' AND nnumdocume = 8"));
    ScriptedQuestions q;
    const CloseResult r = close(conn(), input({2, 2026}), q);
    ASSERT_TRUE(r.committed) << q.texts.join(u'|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM baestabanc WHERE ctipodocum = 'NDB' AND cstatusmov = 'C' AND nmesconcil = 11"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM baestabanc WHERE ctipodocum = 'NDB' AND cstatusmov = 'N' AND nmesconcil = 3"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'NDB' AND cstatusmov = 'C' AND nmesconcil = 2 AND nanoconcil = 2026"), 1);
    EXPECT_EQ(status("baestabanc", "NCR", 9), "C");
    EXPECT_EQ(count("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKS' AND cstatusmov = 'C' AND nmesconcil = 2 AND nanoconcil = 2026"), 1);
}

// Two workstations close one account and month at once: one commits, the other is
// refused at once and writes nothing.
TEST_P(ReconciliationCloseTest, TwoWorkstationsCloseOneMonth) {
    if (!isPg()) GTEST_SKIP() << "two connections need the server";
    marchFixture();
    const Decimal difference = shownDifference(conn(), {3, 2025});
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    ForwardingConnection first(conn());
    CloseResult second;
    ScriptedQuestions secondQuestions;
    bool started = false;
    first.afterStatement = [&](const QString& sql) {
        if (started || !sql.startsWith(QLatin1String("INSERT INTO bahencdocu"))) return;
        started = true;
        std::thread([&] {
            CloseInput in = input();
            in.difference = difference;
            second = ReconciliationClose(*other, secondQuestions).run(in);
        }).join();
    };
    CloseInput in = input();
    in.difference = difference;
    ScriptedQuestions q;
    const CloseResult r = close(first, in, q);
    ASSERT_TRUE(started);
    EXPECT_TRUE(r.committed);
    EXPECT_FALSE(second.committed);
    EXPECT_EQ(second.message, "La cuenta ya fue conciliada para ese mes o se está conciliando en otra estación; no se realizó ningún cambio.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bahctasban"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bahencdocu"), 4);
    EXPECT_EQ(count("SELECT nmesconcil FROM bactasbanc WHERE cctabancar = 'CTA-01'"), 4);
}

// A generated year: each document shown by the bank in its month or the next, a few bank
// charges never in the books; every month closes with a difference of 0.00.
TEST_P(ReconciliationCloseTest, AGeneratedYearClosedMonthAfterMonth) {
    setAccount(1, 2025, "5000", "5000");
    QRandomGenerator random(105);
    struct Pending {
        QString type;
        qint64 number;
        Decimal amount;
    };
    std::vector<Pending> late;
    qint64 number = 1;
    const QStringList types = {QStringLiteral("CKS"), QStringLiteral("DEP"), QStringLiteral("NCR"), QStringLiteral("NDB")};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        for (const Pending& p : late)
            storedLine(p.type.toLatin1().constData(), p.number, p.amount.toString(2).toLatin1().constData(), month, 2025);
        late.clear();
        for (int i = 0; i < 6; ++i, ++number) {
            const QString type = types.at(int(random.bounded(4)));
            const Decimal amount = Decimal::fromString(QString::number(10 + random.bounded(500)) + QStringLiteral(".25"));
            document(type.toLatin1().constData(), number, amount.toString(2).toLatin1().constData(), at(2025, month, 1 + int(random.bounded(27))));
            if (random.bounded(3) == 0) late.push_back({type, number, amount});
            else storedLine(type.toLatin1().constData(), number, amount.toString(2).toLatin1().constData(), month, 2025);
        }
        if (month % 4 == 0) storedLine("NDB", 9000 + month, "3.10", month, 2025);
        ScriptedQuestions q;
        EXPECT_TRUE(shownDifference(conn(), {month, 2025}).isZero());
        ASSERT_TRUE(closeMonth({month, 2025}, q).committed) << q.texts.join(u'|').toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM bahctasban"), 12);
    EXPECT_EQ(count("SELECT nanoconcil FROM bactasbanc WHERE cctabancar = 'CTA-01'"), 2026);
}

// A month of 1,500 documents and 1,425 statement lines loaded after the server took its
// statistics on the empty tables (autovacuum off for them): each statement of the close
// finds its rows by their document key and ends within the statement timeout; matched
// pairs, pairs through adjustments, outstanding documents and lines come out as in a small
// month.
TEST_P(ReconciliationCloseTest, AMonthLoadedAfterTheStatisticsClosesByKey) {
    QString error;
    ASSERT_TRUE(freshstats::takeOnEmpty(conn(), {"baencadocu", "baestabanc", "baajustban", "bahencdocu", "baesthisba"}, 2, &error))
        << error.toStdString();
    const QStringList types = {QStringLiteral("CKS"), QStringLiteral("DEP"), QStringLiteral("NCR"), QStringLiteral("NDB")};
    std::vector<Params> documents, lines, adjustments;
    for (qint64 n = 1; n <= 1500; ++n) {
        const QString type = types.at(int(n % 4));
        const Decimal amount = Decimal(10 + n % 700) + dec("0.25");
        // 1-700 matched, 701-775 outstanding in the books, 776-1425 adjusted (the line one
        // unit above the document, the adjustment carrying the unit and the document's
        // equalising number), 1426-1500 outstanding in the bank.
        const bool adjusted = n > 775 && n <= 1425;
        if (n <= 1425) documents.push_back({kAccount, type, n, amount, at(2025, 3, 1 + int(n % 28)), "A", adjusted ? n : 0});
        if (adjusted) adjustments.push_back({kAccount, type, n, amount, amount + Decimal(1), Decimal(1), "NCR", "3", n});
        if (n <= 700 || n > 775)
            lines.push_back({kAccount, type, n, adjusted ? amount + Decimal(1) : amount, QDate(2025, 3, 20), "N", 3, 2025, "linea"});
    }
    ASSERT_TRUE(conn().insertRows("baencadocu", {"cctabancar", "ctipodocum", "nnumdocume", "nmontomovi", "dfechacrea", "cstatusmov", "nigualadoc"},
                                  documents, &error) &&
                conn().insertRows("baajustban", {"cctabancar", "ctipodocum", "nnumdocume", "nmontlibro", "nmontbanco", "nmontodoc", "ctipodestin",
                                                 "cmesconcil", "nigualadoc"},
                                  adjustments, &error) &&
                conn().insertRows("baestabanc", {"cctabancar", "ctipodocum", "nnumdocume", "nmontomovi", "dfechacrea", "cstatusmov", "nmesconcil",
                                                 "nanoconcil", "cdescripci"},
                                  lines, &error))
        << error.toStdString();
    ASSERT_EQ(count("SELECT COUNT(*) FROM baestabanc"), 1425);

    ScriptedQuestions q;
    const CloseResult r = close(conn(), input(), q);
    ASSERT_TRUE(r.committed) << q.texts.join(u'|').toStdString() << conn().lastError().toStdString();
    const char* by = " WHERE nnumdocume BETWEEN ? AND ? GROUP BY cstatusmov, nmesconcil, nanoconcil ORDER BY 1";
    struct Range {
        qint64 from, to;
        const char* documents;   // status month year count, per group
        const char* lines;
    };
    const Range ranges[] = {
        {1, 700, "C 0 0 700", "C 3 2025 700"},
        {701, 775, "A 0 0 75", ""},
        {776, 1425, "C 3 2025 650", "C 3 2025 650"},
        {1426, 1500, "", "N 3 2025 75"},
    };
    auto groups = [&](const char* table, const Range& range) {
        Cursor rows;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT cstatusmov, nmesconcil, nanoconcil, COUNT(*) FROM %1").arg(QLatin1String(table)) +
                                    QLatin1String(by),
                                {range.from, range.to}, &rows));
        QStringList out;
        for (int i = 0; i < rows.rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3 %4").arg(rows.value(i, 0).toString(), rows.value(i, 1).toString(), rows.value(i, 2).toString(),
                                                     rows.value(i, 3).toString());
        return out.join(u'|');
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(range.from);
        EXPECT_EQ(groups("baencadocu", range), range.documents);
        EXPECT_EQ(groups("baestabanc", range), range.lines);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM bahencdocu WHERE nnumdocume BETWEEN 701 AND 775 AND nmesconcil = 3"), 75);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bahencdocu"), 75);
    EXPECT_EQ(count("SELECT COUNT(*) FROM baesthisba WHERE nnumdocume BETWEEN 1426 AND 1500 AND nmesconcil = 3"), 75);
    EXPECT_EQ(count("SELECT COUNT(*) FROM baesthisba"), 75);
}

// The prints after the close: per copy the items (marker row included), then the
// differences when there are any.
TEST_P(ReconciliationCloseTest, PrintsAfterTheClose) {
    document("CKS", 1, "100.00", at(2025, 3, 2));
    storedLine("CKS", 1, "100.00");
    ScriptedQuestions q;
    const CloseResult onlyMarker = close(conn(), input(), q);
    ASSERT_TRUE(onlyMarker.committed);
    ASSERT_EQ(onlyMarker.cuent_0191.rowCount(), 1);
    EXPECT_EQ(onlyMarker.cuent_0191.value(0, QStringLiteral("cvacio")).toString(), "S");
    EXPECT_EQ(onlyMarker.cuent_0191.value(0, QStringLiteral("origen")).toString(), "");
    EXPECT_EQ(closePrintRuns(onlyMarker.cuent_0191, 2).size(), 2u);

    Cursor rows(ReconciliationCalculation::itemColumns());
    rows.append({5, QString(), dec("5"), Value(), QStringLiteral("NDB"), QStringLiteral("FDIF"), QString(), 0});
    rows.append({2, QString(), dec("250"), Value(), QStringLiteral("CKS"), QStringLiteral("EMECKS"), QString(), 4});
    rows.append({Value(), QString(), Value(), Value(), QString(), QString(), QStringLiteral("S"), 0});
    const std::vector<Cursor> runs = closePrintRuns(rows, 3);
    ASSERT_EQ(runs.size(), 6u);
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        const bool differences = i % 2 == 1;
        EXPECT_EQ(runs[i].rowCount(), differences ? 1 : 2);
        EXPECT_EQ(runs[i].value(0, QStringLiteral("origen")).toString(), differences ? "FDIF" : "");
    }
}

VELNOR_DB_TEST_SUITE(ReconciliationCloseTest);

}  // namespace
