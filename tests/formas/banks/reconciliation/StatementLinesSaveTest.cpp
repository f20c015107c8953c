// The save and delete of bank-statement lines on both engines: inserts with their stamps
// and updates of the changed lines only, the duplicate probe on and off (earlier months,
// any status) and the modify snapshot's rule, a line without number or amount refused by
// its position with nothing written, a failure at each statement leaving nothing, the
// delete by registration number, and two workstations saving one document at once.
#include "ReconciliationFixture.h"

#include "ForwardingConnection.h"

#include <QFile>
#include <thread>

namespace {

using namespace reconciliation;
using Outcome = SaveResult::Outcome;

class StatementLinesSaveTest : public ReconciliationTest {
protected:
    SaveResult save(const SaveInput& in) { return StatementLinesSave(conn()).save(in); }
    QString lines() {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT ctipodocum, nnumdocume, nmontomovi, cstatusmov, nmesconcil, nanoconcil, cdescripci"
                                " FROM baestabanc ORDER BY nconseregi",
                                {}, &r));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringLiteral("%1 %2 %3 %4 %5/%6 %7")
                       .arg(r.value(i, 0).toString(), QString::number(r.value(i, 1).toInt()), r.value(i, 2).toDecimal().toString(2),
                            r.value(i, 3).toString(), QString::number(r.value(i, 4).toInt()), QString::number(r.value(i, 5).toInt()),
                            r.value(i, 6).toString());
        return out.join(u'|');
    }
};

// Include: the new lines inserted with the month shown, status "N", the document date at
// midnight, the entry stamp of the working date and time, the description without its
// trailing blanks; saved lines skipped, an untouched new line dropped without a word.
TEST_P(StatementLinesSaveTest, IncludeInsertsTheNewLines) {
    const qint64 saved = storedLine("DEP", 5, "10.00");
    StatementLine old = newLine("DEP", 5, "10.00");
    old.nconseregi = saved;
    old.amount = Decimal(999);   // a saved line is not written in include mode
    StatementLine untouched = newLine("CKS", 0, "0", {2025, 3, 14}, "");   // only the proposed date and type
    SaveInput in = input(Mode::Include, {old, newLine("CKS", 101, "250.50", {2025, 3, 14}, "Cheque pagado   "), untouched,
                                         newLine("NCR", 7, "0.01", {2025, 3, 31}, "")});
    const SaveResult r = save(in);
    ASSERT_TRUE(r.ok()) << (r.messages.empty() ? "" : r.messages.front().text.toStdString());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Los datos han sido guardados satisfactoriamente");
    EXPECT_EQ(r.messages[0].title, "Informando...");
    EXPECT_EQ(r.dropped, std::vector<int>{2});
    ASSERT_EQ(r.registrations.size(), 4u);
    EXPECT_EQ(r.registrations[0], saved);
    EXPECT_GT(r.registrations[1], saved);
    EXPECT_EQ(r.registrations[2], 0);
    EXPECT_GT(r.registrations[3], r.registrations[1]);
    EXPECT_EQ(lines(), "DEP 5 10.00 N 3/2025 guardada|CKS 101 250.50 N 3/2025 Cheque pagado|NCR 7 0.01 N 3/2025 ");
    Cursor row;
    ASSERT_TRUE(conn().exec("SELECT dfechacrea, dfechaincl, nigualadoc, ccontadorr FROM baestabanc WHERE nconseregi = ?",
                            {r.registrations[1]}, &row));
    EXPECT_EQ(row.value(0, 0).toDateTime(), QDateTime(QDate(2025, 3, 14), QTime(0, 0)));
    EXPECT_EQ(row.value(0, 1).toDateTime(), QDateTime(QDate(2025, 4, 2), QTime(9, 30, 15)));
    EXPECT_EQ(row.value(0, 2).toInt(), 0);
    EXPECT_EQ(row.value(0, 3).toString(), "");
}

// Modify: only the changed lines are updated (type, number, amount, date, description;
// status, month and entry stamp kept); no changed line writes nothing and succeeds.
TEST_P(StatementLinesSaveTest, ModifyUpdatesTheChangedLines) {
    const qint64 a = storedLine("CKS", 10, "100.00", 3, 2025, "C");
    const qint64 b = storedLine("CKS", 11, "200.00");
    auto stored = [&](qint64 reg, const char* type, qint64 number, const char* amount) {
        StatementLine l = newLine(type, number, amount);
        l.nconseregi = reg;
        return l;
    };
    SaveInput none = input(Mode::Modify, {stored(a, "CKS", 10, "100.00"), stored(b, "CKS", 11, "200.00")});
    none.snapshot = {{10, "CKS", 0}, {11, "CKS", 1}};
    const QString before = testdb::snapshot(conn());
    EXPECT_TRUE(save(none).ok());
    EXPECT_EQ(testdb::snapshot(conn()), before);

    StatementLine changed = stored(a, "NDB", 12, "150.25");
    changed.description = "Nota de débito";
    changed.date = {2025, 3, 20};
    changed.changed = true;
    SaveInput in = input(Mode::Modify, {changed, stored(b, "DEP", 99, "1.00")});   // the second is not marked
    in.snapshot = none.snapshot;
    ASSERT_TRUE(save(in).ok());
    EXPECT_EQ(lines(), "NDB 12 150.25 C 3/2025 Nota de débito|CKS 11 200.00 N 3/2025 guardada");
    EXPECT_EQ(conn().scalar("SELECT dfechacrea FROM baestabanc WHERE nconseregi = ?", {a}).toDateTime(),
              QDateTime(QDate(2025, 3, 20), QTime(0, 0)));
}

// The duplicate probe: with "Validar Documentos" a new line whose type and number the
// account already has, in any month, year or status, is refused and nothing stays; with
// the box unticked it is saved. Another account's line or another type is no duplicate.
TEST_P(StatementLinesSaveTest, DuplicateProbeOnAndOff) {
    storedLine("CKS", 500, "10.00", 11, 2024, "C");
    storedLine("DEP", 600, "10.00", 3, 2025, "N", "CTA-02");
    const struct { const char* type; qint64 number; bool validate; bool saved; } cases[] = {
        {"CKS", 500, true, false}, {"CKS", 500, false, true}, {"NDB", 500, true, true}, {"DEP", 600, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.type).arg(c.number).arg(c.validate).toStdString());
        const QString before = testdb::snapshot(conn());
        SaveInput in = input(Mode::Include, {newLine("NCR", 1, "5.00"), newLine(c.type, c.number, "20.00")});
        in.validateDocuments = c.validate;
        const SaveResult r = save(in);
        if (c.saved) {
            EXPECT_TRUE(r.ok());
            ASSERT_TRUE(conn().exec("DELETE FROM baestabanc WHERE nnumdocume = 1 OR (nnumdocume = ? AND nmontomovi = 20)", {c.number}));
            continue;
        }
        EXPECT_EQ(r.outcome, Outcome::Duplicate);
        EXPECT_EQ(r.line, 1);
        ASSERT_EQ(r.messages.size(), 2u);
        EXPECT_EQ(r.messages[0].text, QStringLiteral("El documento %1 %2 está duplicado").arg(c.type).arg(c.number));
        EXPECT_EQ(r.messages[0].title, "Validando");
        EXPECT_EQ(r.messages[0].icon, Dialogs::Icon::Exclamation);
        EXPECT_EQ(r.messages[1].text, "Los datos no pudieron ser salvados.Existen Datos Duplicados ");
        EXPECT_EQ(testdb::snapshot(conn()), before) << "the first line is rolled back too";
    }
    // Two new lines of one type and number: the second meets the first inside the save.
    const SaveResult twice = save(input(Mode::Include, {newLine("DEP", 8, "1.00"), newLine("DEP", 8, "2.00")}));
    EXPECT_EQ(twice.outcome, Outcome::Duplicate);
    EXPECT_EQ(count("SELECT COUNT(*) FROM baestabanc WHERE nnumdocume = 8"), 0);
}

// Modify: a changed line taking the type and number another line had when modify began is
// refused, even when that other line was changed in the same edit; its own old values
// are no duplicate.
TEST_P(StatementLinesSaveTest, ModifySnapshotRule) {
    const qint64 a = storedLine("CKS", 10, "100.00");
    const qint64 b = storedLine("CKS", 11, "200.00");
    StatementLine first = newLine("CKS", 11, "100.00");
    first.nconseregi = a;
    first.changed = true;
    StatementLine second = newLine("CKS", 12, "200.00");
    second.nconseregi = b;
    second.changed = true;
    SaveInput in = input(Mode::Modify, {first, second});
    in.snapshot = {{10, "CKS", 0}, {11, "CKS", 1}};
    const QString before = testdb::snapshot(conn());
    const SaveResult r = save(in);
    EXPECT_EQ(r.outcome, Outcome::Duplicate);
    EXPECT_EQ(r.line, 0);
    EXPECT_EQ(testdb::snapshot(conn()), before);

    first.number = 10;   // back to its own number
    in.lines = {first, second};
    EXPECT_TRUE(save(in).ok());
    in.validateDocuments = false;
    first.number = 12;
    second.number = 12;
    in.lines = {first, second};
    EXPECT_TRUE(save(in).ok()) << "the snapshot is not weighed without the check";
}

// A line without number, or with an amount of 0 or less, refuses the whole save by its
// position before anything is written, in both modes; an empty type comes first.
TEST_P(StatementLinesSaveTest, LineWithoutNumberOrAmountRefusesTheSave) {
    const qint64 saved = storedLine("CKS", 10, "100.00");
    StatementLine zeroAmount = newLine("CKS", 10, "0");
    zeroAmount.nconseregi = saved;
    zeroAmount.changed = true;
    StatementLine noType = newLine("", 4, "0");
    StatementLine typedDate = newLine("CKS", 0, "0", {2025, 3, 14}, "");
    typedDate.changed = true;
    const struct { const char* what; Mode mode; std::vector<StatementLine> lines; Outcome outcome; int line; const char* text; } cases[] = {
        {"number 0", Mode::Include, {newLine("DEP", 1, "5.00"), newLine("DEP", 0, "5.00")}, Outcome::BadLine, 1,
         "La línea 2 no tiene número de documento o su monto no es mayor a 0; corríjala antes de salvar."},
        {"amount 0", Mode::Include, {newLine("DEP", 3, "0"), newLine("DEP", 1, "5.00")}, Outcome::BadLine, 0,
         "La línea 1 no tiene número de documento o su monto no es mayor a 0; corríjala antes de salvar."},
        {"negative", Mode::Include, {StatementLine(), newLine("DEP", 1, "5.00"), newLine("NCR", 2, "-1.00")}, Outcome::BadLine, 2,
         "La línea 3 no tiene número de documento o su monto no es mayor a 0; corríjala antes de salvar."},
        {"modified to 0", Mode::Modify, {zeroAmount}, Outcome::BadLine, 0,
         "La línea 1 no tiene número de documento o su monto no es mayor a 0; corríjala antes de salvar."},
        {"a typed date alone", Mode::Include, {newLine("DEP", 1, "5.00"), typedDate}, Outcome::BadLine, 1,
         "La línea 2 no tiene número de documento o su monto no es mayor a 0; corríjala antes de salvar."},
        {"empty type", Mode::Include, {newLine("DEP", 0, "5.00"), noType}, Outcome::EmptyType, 1,
         "El tipo de documento no puede quedar vacio, favor verificar"},
    };
    const QString before = testdb::snapshot(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveResult r = save(input(c.mode, c.lines));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.line, c.line);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.messages[0].title, "Validando...");
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_FALSE(conn().inTransaction());
    }
}

// A failure at each statement of the save, and of the delete, leaves every table as it
// was and answers the save's failure message; the failing statement goes to the log.
TEST_P(StatementLinesSaveTest, FailureAtEachStatementLeavesNothing) {
    const qint64 saved = storedLine("CKS", 10, "100.00");
    ForwardingConnection failing(conn());
    const struct { const char* what; const char* pattern; int passFirst; Mode mode; } cases[] = {
        {"begin", "^BEGIN", 0, Mode::Include},
        {"lock", "FROM bactasbanc", 0, Mode::Include},
        {"probe", "SELECT 1 FROM baestabanc", 0, Mode::Include},
        {"first insert", "INSERT INTO baestabanc", 0, Mode::Include},
        {"second insert", "INSERT INTO baestabanc", 1, Mode::Include},
        {"update", "UPDATE baestabanc", 0, Mode::Modify},
        {"commit", "^COMMIT", 0, Mode::Include},
    };
    const QString before = testdb::snapshot(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(errorlog::path());
        failing.failing.setPattern(QString::fromLatin1(c.pattern));
        failing.passFirst = c.passFirst;
        SaveInput in = input(c.mode, {newLine("DEP", 1, "5.00"), newLine("DEP", 2, "6.00")});
        if (c.mode == Mode::Modify) {
            StatementLine l = newLine("CKS", 10, "90.00");
            l.nconseregi = saved;
            l.changed = true;
            in.lines = {l};
            in.snapshot = {{10, "CKS", 0}};
        }
        const SaveResult r = StatementLinesSave(failing).save(in);
        EXPECT_EQ(r.outcome, Outcome::Failed);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text, "Los datos no pudieron ser salvados.");
        EXPECT_FALSE(failing.inTransaction());
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_TRUE(QFile::exists(errorlog::path())) << "the failure is logged";
    }
    failing.failing.setPattern(QStringLiteral("^DELETE"));
    failing.passFirst = 0;
    const DeleteResult d = StatementLinesSave(failing).remove(QString::fromLatin1(kAccount), saved);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.message.text, "Se produjo un error al intentar eliminar permanentemente el registro.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Delete by account and registration number, whatever the line's status; a line never
// saved (0) matches none and succeeds; another account's line of that number stays.
TEST_P(StatementLinesSaveTest, DeleteByRegistrationNumber) {
    const qint64 reconciled = storedLine("CKS", 10, "100.00", 3, 2025, "C");
    const qint64 other = storedLine("CKS", 10, "100.00", 3, 2025, "N", "CTA-02");
    StatementLinesSave s(conn());
    const DeleteResult never = s.remove(QString::fromLatin1(kAccount), 0);
    EXPECT_TRUE(never.ok);
    EXPECT_EQ(never.message.text, "El registro ha sido eliminado permanentemente.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM baestabanc"), 2);
    EXPECT_TRUE(s.remove(QString::fromLatin1(kAccount), reconciled).ok);
    EXPECT_TRUE(s.remove(QString::fromLatin1(kAccount), other).ok) << "not this account's line";
    EXPECT_EQ(count("SELECT COUNT(*) FROM baestabanc WHERE nconseregi = ?", {other}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM baestabanc WHERE nconseregi = ?", {reconciled}), 0);
}

// Two workstations save the same type and number for the account with the check ticked:
// the second waits on the account's row, then finds the first's line.
TEST_P(StatementLinesSaveTest, TwoWorkstationsSavingOneDocument) {
    if (!isPg()) GTEST_SKIP() << "two writers need the server";
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    ForwardingConnection first(conn());
    SaveResult second;
    std::thread secondWriter;
    first.afterStatement = [&](const QString& sql) {
        if (!sql.startsWith(QLatin1String("INSERT INTO baestabanc")) || secondWriter.joinable()) return;
        secondWriter = std::thread([&] { second = StatementLinesSave(*other).save(input(Mode::Include, {newLine("CKS", 77, "10.00")})); });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    };
    const SaveResult r = StatementLinesSave(first).save(input(Mode::Include, {newLine("CKS", 77, "10.00")}));
    ASSERT_TRUE(secondWriter.joinable());
    secondWriter.join();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(second.outcome, Outcome::Duplicate);
    EXPECT_EQ(count("SELECT COUNT(*) FROM baestabanc WHERE ctipodocum = 'CKS' AND nnumdocume = 77"), 1);
}

VELNOR_DB_TEST_SUITE(StatementLinesSaveTest);

}  // namespace
