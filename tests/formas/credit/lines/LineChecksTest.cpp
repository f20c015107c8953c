// The checks of a credit line against what names it (delete, the payment-day option), the
// inheritance of a new line, and the compatibility checks after a save on fake server
// procedures.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/credit/lines/LineChecks.h"
#include "formas/credit/lines/LineOptions.h"
#include "schema/ServerCatalog.h"

#include <gtest/gtest.h>

namespace {

// The ten-character form as the tables store it. Some tests pass "15" instead, and the results
// show that the checks widen it to this form before they compare it or hand it to a procedure.
const QString kLine = QStringLiteral("0000000015");

// Registers a fake server procedure for the test's life, and removes it afterwards.
struct FakeProcedure {
    // Kept because the destructor must remove the procedure under the name it was registered with.
    // A fake declared inside a loop body is gone before the next round registers its own.
    QString name;
    FakeProcedure(const QString& n, ServerRoutine r) : name(n) { ServerCatalog::instance().addProcedure(n, std::move(r)); }
    ~FakeProcedure() { ServerCatalog::instance().remove(name); }
};

// A check procedure answering the given descriptions; the calls are kept.
ServerRoutine answering(const QStringList& descriptions, std::vector<Params>* calls = nullptr) {
    // The descriptions are copied into the routine, so a temporary list is fine. The calls vector
    // is held only by pointer and must outlive the registration, so declare it before the
    // FakeProcedure that uses it.
    return [descriptions, calls](const ServerCall& call) {
        if (calls) calls->push_back(call.args);
        // Rows are written only when the caller supplies a place for them. An empty description
        // list still gives the cdescparam column with no rows and reports success, which differs
        // from a failing procedure.
        if (call.out) {
            call.out->reset({QStringLiteral("cdescparam")});
            for (const QString& d : descriptions) call.out->append({Value(d)});
        }
        return true;
    };
}
ServerRoutine failing(std::vector<Params>* calls = nullptr) {
    return [calls](const ServerCall& call) {
        // The call is recorded before the failure is returned, so a test can count failed calls as
        // well as successful ones.
        if (calls) calls->push_back(call.args);
        return false;
    };
}

// Each test starts with two lines, 15 and 16: the first is the one under test, the second shows
// what must stay untouched or serves as the other end of a reference.
class LineChecksTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        for (const char* code : {"0000000015", "0000000016"})
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES (?, 'L')"),
                                    {QString::fromLatin1(code)}));
    }
    // Builds one placeholder per column, so two columns give "VALUES (?,?)" and values must hold
    // exactly as many entries in the same order. Table and column names are pasted in as text;
    // only the values are bound. A failed assertion here leaves this helper but not the test that
    // called it.
    void insert(const QString& table, const QStringList& columns, const Params& values) {
        QStringList q;
        for (int i = 0; i < columns.size(); ++i) q << QStringLiteral("?");
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), q.join(u',')),
                                values))
            << conn().lastError().toStdString();
    }
    // One row naming the line in ccodigolin, with the table's other key columns filled.
    void nameLineIn(const QString& table) {
        if (table == u"crsolicred" || table == u"crhsolicre")
            insert(table, {"cnumsolici", "ccodigolin"}, {"S1", kLine});
        else if (table == u"crprestamo" || table == u"crhprestam") {
            if (table == u"crhprestam")
                insert(table, {"cnumoperac", "ccodigolin", "dpercierre"}, {"VIVI1", kLine, QDateTime(QDate(2025, 12, 31), QTime())});
            else
                insert(table, {"cnumoperac", "ccodigolin"}, {"VIVI1", kLine});
        } else if (table == u"crtipotasa")
            insert(table, {"ccodigolin", "ccoditaint"}, {kLine, "0001"});
        else if (table == u"crtiemincr")
            insert(table, {"ccodigolin", "cconsecuti"}, {kLine, "0001"});
        else if (table == u"crdispxlin")
            insert(table, {"ccodigolin", "cproductos"}, {kLine, "0001"});
        else if (table == u"crdisexced")   // the surplus row of the line: every other column may stay empty
            insert(table, {"ccodigolin"}, {kLine});
        else if (table == u"crrefexlin")
            insert(table, {"ccodigolin", "ccodlinref"}, {kLine, "0000000016"});
        else {
            // Any table without a branch above is read from the schema. The loop keeps the last
            // column other than ccodigolin and fills it with "01", which is enough only where no
            // further column is required; a table that needs more must get its own branch.
            const QStringList cols = conn().tableColumns(table);
            QString item;
            for (const QString& c : cols)
                if (c != u"ccodigolin") item = c;
            if (item.isEmpty()) insert(table, {"ccodigolin"}, {kLine});
            else insert(table, {"ccodigolin", item}, {kLine, "01"});
        }
    }
    Value count(const QString& sql) { return conn().scalar(sql); }
};

// Each table gets a row on its own, so the refusal has to name exactly that table. The equal
// snapshots show that a refused delete has written nothing.
TEST_P(LineChecksTest, DeleteRefusedByEachTableThatNamesTheLine) {
    QStringList tables = line::dependantTables();
    tables << QStringLiteral("crdisexced");
    for (const QString& t : tables) {
        SCOPED_TRACE(t.toStdString());
        nameLineIn(t);
        const QString before = testdb::snapshot(conn());
        const line::CheckResult r = line::deleteLine(conn(), QStringLiteral("15"));
        EXPECT_EQ(r.outcome, line::CheckOutcome::Refused);
        EXPECT_EQ(r.table, t);
        EXPECT_EQ(r.message, line::kDeleteRefused);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // Empties the table before the next round; a leftover row could cause the next refusal and
        // put the wrong name in r.table.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(t)));
    }
}

TEST_P(LineChecksTest, AnotherLinesLiquidationLineRefusesTheDelete) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET clineliqui = ? WHERE ccodigolin = '0000000016'"), {kLine}));
    EXPECT_EQ(line::canDelete(conn(), kLine).outcome, line::CheckOutcome::Refused);
    // Its own liquidation line naming itself does not.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crcodlinea SET clineliqui = ccodigolin")));
    EXPECT_TRUE(line::canDelete(conn(), kLine).allowed());
}

TEST_P(LineChecksTest, OwnedRowsGoWithTheLine) {
    insert(QStringLiteral("crrecuxlin"), {"ccodigolin", "ccodifuent"}, {kLine, "001"});
    insert(QStringLiteral("crrefexlin"), {"ccodigolin", "ccodlinref"}, {"0000000016", kLine});
    insert(QStringLiteral("crrecuxlin"), {"ccodigolin", "ccodifuent"}, {"0000000016", "001"});
    const line::CheckResult r = line::deleteLine(conn(), QStringLiteral("15"));
    ASSERT_TRUE(r.allowed()) << r.message.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crcodlinea WHERE ccodigolin = '0000000015'")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crrecuxlin WHERE ccodigolin = '0000000015'")).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crrefexlin")).toInt(), 0);
    // The other line keeps its own.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM crrecuxlin")).toInt(), 1);
}

TEST_P(LineChecksTest, FailedCheckReadRefusesAndLeavesEverythingAsBefore) {
    // With the table gone one of the reads behind the check fails. That must come back as Failed,
    // neither as permission nor as a refusal.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE crgaraxlin")));
    // This row would go with the line in a successful delete, so a delete that began before the
    // checks had finished would show up in the snapshot comparison.
    insert(QStringLiteral("crrecuxlin"), {"ccodigolin", "ccodifuent"}, {kLine, "001"});
    const QString before = testdb::snapshot(conn());
    const line::CheckResult r = line::deleteLine(conn(), kLine);
    EXPECT_EQ(r.outcome, line::CheckOutcome::Failed);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

TEST_P(LineChecksTest, OptionUseCheckPerTableAndOnAFailedRead) {
    // The starting point: with no row naming the line the option may be cleared, so each refusal
    // below comes from the row just added.
    EXPECT_TRUE(line::canClearOption(conn(), kLine).allowed());
    for (const char* t : {"crhprestam", "crprestamo", "crsolicred"}) {
        SCOPED_TRACE(t);
        nameLineIn(QString::fromLatin1(t));
        const line::CheckResult r = line::canClearOption(conn(), kLine);
        EXPECT_EQ(r.outcome, line::CheckOutcome::Refused);
        EXPECT_EQ(r.table, QString::fromLatin1(t));
        EXPECT_EQ(r.message, line::kInUse);
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))));
    }
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE crhprestam")));
    const line::CheckResult r = line::canClearOption(conn(), kLine);
    EXPECT_EQ(r.outcome, line::CheckOutcome::Failed);
    EXPECT_FALSE(r.message.isEmpty());
}

TEST_P(LineChecksTest, NewLineInheritsTheParameters) {
    // The parameter column ntasapiso arrives in the line as ntasapisol, so the names do not match
    // one for one. The empty cajustarev is deliberate: the line must then get "P".
    ASSERT_TRUE(conn().exec(QStringLiteral(
        "UPDATE crparametr SET ntasapiso = 4.5, cdiscreglo = 'S', ccrerevolu = 'N', cmodcalcin = 'CD', cajustarev = '',"
        " nconsecope = 77, nconsecsol = 12, ccuentinte = '1101', ctipasient = '005', ctransagir = 'S'")));
    LineView v;
    // A value already in the view, to show that inheriting clears ccuentpoli instead of leaving
    // the old account behind.
    v.setByProgram(QStringLiteral("ccuentpoli"), QStringLiteral("9"));
    QString why;
    ASSERT_TRUE(line::inherit(conn(), v, &why)) << why.toStdString();
    EXPECT_EQ(v.value(QStringLiteral("ntasapisol")).toDecimal(), Decimal::fromString(u"4.5"));
    EXPECT_TRUE(v.ticked(QStringLiteral("cdiscreglo")));
    EXPECT_FALSE(v.ticked(QStringLiteral("ccrerevolu")));
    EXPECT_EQ(v.text(QStringLiteral("cmodcalcin")), QStringLiteral("CD"));
    EXPECT_EQ(v.text(QStringLiteral("cajustarev")), QStringLiteral("P"));
    EXPECT_EQ(v.value(QStringLiteral("nconsecope")).toInt(), 77);
    EXPECT_EQ(v.value(QStringLiteral("nconsecsol")).toInt(), 12);
    EXPECT_EQ(v.text(QStringLiteral("ccuentinte")), QStringLiteral("1101"));
    EXPECT_EQ(v.text(QStringLiteral("ctipasient")), QStringLiteral("005"));
    EXPECT_TRUE(v.ticked(QStringLiteral("ctransagir")));
    EXPECT_TRUE(v.ticked(QStringLiteral("ccapacpago")));
    EXPECT_EQ(v.value(QStringLiteral("nvigensoli")).toInt(), 1);
    EXPECT_EQ(v.value(QStringLiteral("nmontomaxi")).toInt(), 0);
    EXPECT_EQ(v.text(QStringLiteral("ccuentpoli")), QString());
    // A mode outside the four leaves none; a revolving line takes the level instalment.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET cmodcalcin = 'XX'")));
    // The same view is used again and still holds "CD" from the first call, so the empty result
    // shows that an unknown mode removes the old one.
    ASSERT_TRUE(line::inherit(conn(), v, &why));
    EXPECT_EQ(v.text(QStringLiteral("cmodcalcin")), QString());
    // cmodcalcin is still "XX" in the table, so the "CN" below can only come from the revolving
    // flag.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET ccrerevolu = 'S'")));
    ASSERT_TRUE(line::inherit(conn(), v, &why));
    EXPECT_EQ(v.text(QStringLiteral("cmodcalcin")), QStringLiteral("CN"));
}

// An empty parameter table and an unreadable one give different messages. The 3 set beforehand
// must survive both, so a refusal does not reset the counter in the view.
TEST_P(LineChecksTest, InheritanceRefusals) {
    LineView v;
    v.setByProgram(QStringLiteral("nconsecope"), qint64(3));
    QString why;
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crparametr")));
    EXPECT_FALSE(line::inherit(conn(), v, &why));
    EXPECT_EQ(why, line::kNoParameters);
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE crparametr")));
    EXPECT_FALSE(line::inherit(conn(), v, &why));
    EXPECT_EQ(why, line::kInheritFailed);
    EXPECT_EQ(v.value(QStringLiteral("nconsecope")).toInt(), 3);
}

// The after-save checks on fake procedures: message, question, arguments, and a failed
// disabling call skipping the checks after it.
TEST_P(LineChecksTest, AfterSaveChecks) {
    using line::Compatibility;
    LineProbes p;
    // The flags go on before the column list is built from them.
    p.ccreinfutu = p.ccuoperdevActive = p.ccuoperdevProcedures = p.ccuodevdesActive = true;
    const LineColumnList list = LineColumnList::build(Installation::fixed(QStringLiteral("002000")), p);
    LineView v;
    v.setByUser(QStringLiteral("ccodigolin"), QStringLiteral("15"));
    for (const char* tick : {"ccreinfutu", "ccuoperdev", "ccuodevdes"}) v.setByUser(QString::fromLatin1(tick), qint64(1));
    // Looks in the same catalog the fakes register with, so a procedure exists for afterSave just
    // as long as its fake does.
    auto exists = [](const QString& n) { return ServerCatalog::instance().hasProcedure(n); };

    // One run of afterSave and what it must leave behind. A check that finds something shows two
    // dialogs, the message and then the question, so three checks give six titles. When the first
    // disabling call fails, its error is the third and last title.
    struct Case {
        const char* what;
        bool disableFutureFails;
        int answer;
        QStringList titles;
        int disableCalls;
        // Set only for the answer No; after Yes, or after a failed call, the future income tick
        // stays.
        bool untick;
    } cases[] = {
        {"answered No", false, Dialogs::No,
         {"Mensaje de validación", "Mensaje del Sistema", "Mensaje de validación", "Mensaje del Sistema",
          "Mensaje de validación", "Mensaje del Sistema"},
         3, true},
        {"answered Yes", false, Dialogs::Yes,
         {"Mensaje de validación", "Mensaje del Sistema", "Mensaje de validación", "Mensaje del Sistema",
          "Mensaje de validación", "Mensaje del Sistema"},
         3, false},
        {"first disabling call fails", true, Dialogs::Yes,
         {"Mensaje de validación", "Mensaje del Sistema", "Mensaje inconsistencia"}, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Shared by the three disabling fakes, so its size is the total number of disabling calls
        // in the round.
        std::vector<Params> disable;
        FakeProcedure c1(line::checkProcedure(Compatibility::FutureIncome), answering({"Tasa revisable", "Cuota creciente"}));
        FakeProcedure c2(line::checkProcedure(Compatibility::LevelInstalment), answering({"Flat"}));
        FakeProcedure c3(line::checkProcedure(Compatibility::DecliningInstalment), answering({"Sin tasa"}));
        FakeProcedure u1(line::disableProcedure(Compatibility::FutureIncome),
                         k.disableFutureFails ? failing(&disable) : answering({}, &disable));
        FakeProcedure u2(line::disableProcedure(Compatibility::LevelInstalment), answering({}, &disable));
        FakeProcedure u3(line::disableProcedure(Compatibility::DecliningInstalment), answering({}, &disable));
        ScriptedDialogs d;
        // One answer for each possible question; the failing case uses just the first.
        for (int i = 0; i < 3; ++i) d.answer(k.answer);
        const line::AfterSave r = line::afterSave(conn(), d, list, v, exists);
        EXPECT_EQ(d.titles(), k.titles);
        // Fatal on purpose, because the next line reads the first element.
        ASSERT_EQ(int(disable.size()), k.disableCalls);
        // The disabling procedure is called for either answer, with "S" for Yes and "N" for No,
        // and gets the code in ten characters although the user typed "15".
        EXPECT_EQ(disable[0], (Params{kLine, k.answer == Dialogs::Yes ? "S" : "N"}));
        EXPECT_EQ(r.untickFutureIncome, k.untick);
        EXPECT_EQ(r.reread, !k.disableFutureFails);
        // Index 0 is the list of incompatible parameters, index 1 the question that follows it.
        EXPECT_EQ(d.shown()[1].message.text, line::disableQuestion(Compatibility::FutureIncome));
        if (k.disableFutureFails)
            EXPECT_EQ(d.last().text, line::procedureFailure(line::disableProcedure(Compatibility::FutureIncome)));
    }
}

TEST_P(LineChecksTest, FailingCheckProcedureIsReportedByName) {
    FakeProcedure c(line::checkProcedure(line::Compatibility::LevelInstalment), failing());
    ScriptedDialogs d;
    EXPECT_FALSE(line::checkCompatibility(conn(), d, line::Compatibility::LevelInstalment, kLine));
    EXPECT_EQ(d.last().text, QStringLiteral("Se produjo una inconsistencia ejecutando el procedimiento almacenado: "
                                            "USP_Sel_Creditos_ValParLinCuoDev_Filter. Por favor verifique."));
    EXPECT_EQ(d.last().title, QStringLiteral("Mensaje inconsistencia"));
    // An empty answer: no message, compatible; an empty code is not checked.
    FakeProcedure e(line::checkProcedure(line::Compatibility::FutureIncome), answering({}));
    // Drops the failure message, so the final check on an empty dialog list covers only the two
    // calls below.
    d.clear();
    EXPECT_TRUE(line::checkCompatibility(conn(), d, line::Compatibility::FutureIncome, kLine));
    // The failing LevelInstalment fake is still registered here, so a true result without any
    // dialog shows that an empty code returns before the procedure is called.
    EXPECT_TRUE(line::checkCompatibility(conn(), d, line::Compatibility::LevelInstalment, QString()));
    EXPECT_TRUE(d.empty());
}

VELNOR_DB_TEST_SUITE(LineChecksTest);

TEST(LineCompatibilityMessage, NumberedListInFiveParts) {
    using line::Compatibility;
    EXPECT_EQ(line::compatibilityMessage(Compatibility::FutureIncome, {"Uno", "Dos", "Tres"}),
              QStringLiteral("Los siguientes parámetros no son compatibles con el concepto de créditos sobre ingresos "
                             "futuros: \r") + QString(47, u'=') + QStringLiteral("\r1. Uno\r2. Dos\r3. Tres\r")
                  + QString(47, u'=') + QStringLiteral("\rPor favor verifique."));
    // This kind of message has no rule of equals signs, and the item is not trimmed: " A " after
    // "1. " gives two spaces before the letter.
    EXPECT_EQ(line::compatibilityMessage(Compatibility::LevelInstalment, {" A "}),
              QStringLiteral("Estimado usuario: \r\rLos siguientes parámetros no son compatibles con el parámetro cuota "
                             "de crédito nivelada por periodo e interés devengado: \r\r1.  A \r\r\rPor favor verifique."));
    // An item that falls between the second part (already 250 long) and the third (the
    // running total not yet above 498) is missing while the numbering goes on.
    const QString gap = line::compatibilityMessage(
        Compatibility::LevelInstalment, {QString(10, u'a'), QString(300, u'b'), QString(10, u'c'), QString(200, u'd')});
    EXPECT_TRUE(gap.contains(QStringLiteral("2. b")));
    EXPECT_FALSE(gap.contains(QStringLiteral("3. c")));
    EXPECT_TRUE(gap.contains(QStringLiteral("4. d")));
    // Far more than five parts hold: the items beyond them are left out.
    QStringList items;
    // Each item takes 100 characters with its number and line end, or 101 from the tenth on, so
    // the first fourteen come to 1405.
    for (int i = 0; i < 30; ++i) items << QString(96, QChar(u'a' + i % 26));
    const QString m = line::compatibilityMessage(Compatibility::LevelInstalment, items);
    EXPECT_TRUE(m.contains(QStringLiteral("14. ")));
    EXPECT_FALSE(m.contains(QStringLiteral("15. ")));
}

TEST(LineHelp, Texts) {
    // A number with no help text gives a pair of empty strings, not an error.
    EXPECT_EQ(line::ayuda(13), (std::pair<QString, QString>{}));
    EXPECT_EQ(line::ayuda(99), (std::pair<QString, QString>{}));
    EXPECT_EQ(line::ayuda(17).second, QStringLiteral("accesar el control de este parámetro"));
    EXPECT_TRUE(line::ayuda(14).second.isEmpty());
}

}  // namespace
