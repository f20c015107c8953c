// The charge record: which columns an installation reads and writes (a pure function of
// the client code and the probes), the table the migration makes (every column, an older
// database lacking one), and the reading and writing of a row through the view-model,
// round trips on both engines.
#include "formas/credit/CreditFixture.h"

#include "formas/credit/charges/ChargeColumnList.h"
#include "formas/credit/charges/ChargeRecord.h"
#include "schema/credit/ChargeColumns.h"
#include "services/Probes.h"

#include <gtest/gtest.h>

namespace sc = schema::credit;
using namespace charge;

namespace {

// Prefixes each column with its table, the form in which the tests hand probed columns to
// Installation::fixed: "cusacreter" becomes "crcodcargo.cusacreter". An empty list stays empty and
// stands for a database with none of the optional columns.
QStringList optionalColumns(const QStringList& probed) {
    QStringList out;
    for (const QString& c : probed) out << QStringLiteral("crcodcargo.") + c;
    return out;
}

// Goes through text because a value such as 33.335 has no exact binary form; as a double it could
// land on the wrong side of the rounding the tests check.
Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// The fixed columns take positions 0 to 36, so 37 is the first optional one. With exactly 37
// columns mid() returns an empty list, which is what the cases without optional columns expect. A
// change in the number of fixed columns must be made here and in the checks on 37 and 36 below.
QStringList tailOf(const ChargeColumnList& list) { return list.columns().mid(37); }

}  // namespace

// The 37 columns in binding order, then the optional ones whose condition holds, in their
// fixed order; the switches follow the list.
TEST(ChargeColumnList, OptionalColumnsByClientAndProbe) {
    // The tail columns that depend on a probe. The others expected below appear with nothing
    // probed: caplporesc, cranedades, capliqrenu and cvarpercan by client code, ccodcentro by the
    // cost centre flag.
    const QStringList all = {"cnocobcero", "cusacrefut", "cusacreter"};
    struct Case {
        const char* what;
        // Given with four or six characters; "0462" and "046200" must both select cvarpercan.
        QString client;
        QStringList columns;   // probed columns the database has
        // Empty in every case here; the switch that needs a procedure has its own test below.
        QStringList procedures;
        bool costCentres;
        // Compared as a list, so order counts as well as content: cvarpercan, cnocobcero,
        // cusacreter, ccodcentro when all four apply.
        QStringList tail;
    } cases[] = {
        {"no client, older database", "", {}, {}, false, {}},
        {"no client, every column", "", all, {}, false, {"cusacreter"}},
        {"0386", "038600", {}, {}, false, {"caplporesc"}},
        {"0335", "0335", {}, {}, false, {"cranedades"}},
        {"0414", "041400", {}, {}, false, {"capliqrenu"}},
        {"0462 without the zero-disbursement column", "046200", {}, {}, false, {"cvarpercan"}},
        {"0462 with every column", "046200", all, {}, false, {"cvarpercan", "cnocobcero", "cusacreter"}},
        {"0020 with the future-income column", "002000", all, {}, false, {"cusacrefut", "cusacreter"}},
        {"0020 without it", "002000", {}, {}, false, {}},
        {"another client with cnocobcero and cusacrefut", "009400", {"cnocobcero", "cusacrefut"}, {}, false, {}},
        {"cost centres", "", {}, {}, true, {"ccodcentro"}},
        {"0462, every column and cost centres", "0462", all, {}, true,
         {"cvarpercan", "cnocobcero", "cusacreter", "ccodcentro"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChargeColumnList list =
            ChargeColumnList::build(Installation::fixed(c.client, optionalColumns(c.columns), c.procedures), c.costCentres);
        // Fatal, because at(36) further down needs the list to reach that far. The upper size is
        // left open for the optional tail, which is compared separately.
        ASSERT_GE(list.columns().size(), 37);
        EXPECT_EQ(list.columns().mid(0, 3), QStringList({"ccodigocar", "cdetacargo", "caplisobre"}));
        EXPECT_EQ(list.columns().at(36), "csobinteres");
        EXPECT_EQ(tailOf(list), c.tail);
        const ChargeSwitches& s = list.switches();
        // Each switch has to agree with the presence of its column, not with the probe alone: with
        // every column probed, cnocobcero turns this one on for client 0462 and leaves it off when
        // there is no client.
        EXPECT_EQ(s.prp_exocobcero, c.tail.contains("cnocobcero"));
        EXPECT_EQ(s.prp_exreinfutu, c.tail.contains("cusacrefut"));
        EXPECT_EQ(s.prp_cusacreter, c.tail.contains("cusacreter"));
        // Checked against the flag passed to build(), since neither the client nor a probe takes
        // part in it.
        EXPECT_EQ(s.prp_cactinvcre, c.costCentres);
    }
}

// Capitalised period charges: client 0295 with the procedure only.
TEST(ChargeColumnList, PeriodCapitalisationNeedsClientAndProcedure) {
    const QString procedure = kPeriodCapitalisationProcedure;
    // The three calls vary one input at a time: both conditions met, then the procedure absent,
    // then the procedure present for client 0296.
    EXPECT_TRUE(ChargeColumnList::build(Installation::fixed("029500", {}, {procedure}), false).switches().prp_cargpercap);
    EXPECT_FALSE(ChargeColumnList::build(Installation::fixed("029500", {}, {}), false).switches().prp_cargpercap);
    EXPECT_FALSE(ChargeColumnList::build(Installation::fixed("029600", {}, {procedure}), false).switches().prp_cargpercap);
}

TEST(ChargeRecord, CodesArePaddedToFour) {
    EXPECT_EQ(paddedCode("7"), "0007");
    // Spaces must go before the zeros are added: " 12 " is already four characters long and would
    // otherwise pass through unpadded.
    EXPECT_EQ(paddedCode(" 12 "), "0012");
    // An empty code does not stay empty, so after padding it can't be told from a typed "0".
    EXPECT_EQ(paddedCode(""), "0000");
    EXPECT_EQ(paddedCode("1234"), "1234");
}

namespace {

// Runs the view-model's save statements as real SQL and reads the rows back, so that the tests
// compare what the engine holds and not only what the statement contains.
class ChargeRecordTest : public credittest::CreditScreenTest {
protected:
    // A fixed day, distinct from every date the tests store or type, so a date taken from the
    // wrong source shows up.
    const QDate kWorkingDay{2024, 5, 20};

    // A charge as a new row shows it before the user types: the values of the 37 columns.
    ChargeForm blank() {
        ChargeForm f;
        // Clearing every column first gives those not set below the form's own cleared value.
        for (const QString& c : controlColumns()) f.clear(c);
        // The code is left unpadded and the description keeps its outer spaces on purpose: the
        // first round trip expects "0007" and "Comisión" in the row.
        f.set(kCode, "7");
        f.set(kDescription, "  Comisión  ");
        f.set(kBase, kApproved);
        f.set(kOperator, kPlus);
        f.set(kMethod, kPercentageMethod);
        f.set(kCapitalise, kNo);
        f.set(kUsesNumerator, kNo);
        return f;
    }
    // Builds a parameterised statement from the pairs of the matching set. Names and parameters
    // are collected in one pass, so the n-th "?" belongs to the n-th column. The ASSERT needs a
    // void function, and its failure leaves only this helper; the calling test carries on.
    void write(const SaveStatement& s, MaintenanceAction a) {
        QStringList names, marks;
        Params params;
        const ColumnValues& values = a == MaintenanceAction::Insert ? s.vpbc_insertabla : s.vpbc_updattabla;
        for (const auto& [c, v] : values) {
            // An insert lists bare names and puts its marks in VALUES; an update carries the mark
            // with the name, as in "cdetacargo = ?", and has no use for marks.
            names << (a == MaintenanceAction::Insert ? c : c + " = ?");
            marks << "?";
            params.push_back(v);
        }
        QString sql = a == MaintenanceAction::Insert
                          ? QString("INSERT INTO crcodcargo (%1) VALUES (%2)").arg(names.join(", "), marks.join(", "))
                          : QString("UPDATE crcodcargo SET %1 WHERE ccodigocar = ?").arg(names.join(", "));
        // The key has to be pushed last, because the WHERE placeholder comes after all those of
        // SET.
        if (a == MaintenanceAction::Update) params.push_back(s.vpbc_llaveactua.at(0));
        ASSERT_TRUE(conn().exec(sql, params)) << conn().lastError().toStdString();
    }
    std::pair<QDate, QDate> dates(const QString& code) {
        Cursor c;
        // EXPECT and not ASSERT, as a fatal assertion can't be used in a function that returns a
        // value.
        EXPECT_TRUE(conn().exec("SELECT dfechacrea, dfechamodi FROM crcodcargo WHERE ccodigocar = ?", {code}, &c));
        // With no row both dates are invalid, which matches none of the expected pairs.
        if (c.isEmpty()) return {};
        // Drops the time of day: a stored 2020-01-02 09:30 compares equal to 2020-01-02.
        return {c.value(0, 0).toDate(), c.value(0, 1).toDate()};
    }
    // Selects just the listed columns, in list order. The code must be given as stored, "0007" and
    // not "7".
    Cursor stored(const ChargeColumnList& list, const QString& code) {
        Cursor c;
        EXPECT_TRUE(conn().exec(QString("SELECT %1 FROM crcodcargo WHERE ccodigocar = ?").arg(list.columns().join(", ")),
                                {code}, &c))
            << conn().lastError().toStdString();
        // Callers read values straight away, so the cursor is placed on the row before it is
        // returned.
        c.first();
        return c;
    }
};

}  // namespace

// The migration makes every column of the record, the side tables and the credit
// parameters' row; a database without an optional column leaves it out of the list the
// real probes give.
TEST_P(ChargeRecordTest, TableAndOlderDatabase) {
    for (const schema::ColumnDef& d : sc::chargeColumnDefs())
        EXPECT_EQ(fnc_existecampotabla("crcodcargo", d.name), "S") << d.name.toStdString();
    // The last table is probed by ccodigoges, the other three by ccodigocar.
    for (const char* table : {"crcargperi", "crrangdese", "crcarapxli", "crgestxlin"})
        EXPECT_EQ(fnc_existecampotabla(table, table == QString("crgestxlin") ? "ccodigoges" : "ccodigocar"), "S") << table;
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM crparametr").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT cgestixlin FROM crparametr").toString(), "N");
    EXPECT_EQ(fnc_existecampotabla("crprestamo", "ccodigoges"), "S");
    EXPECT_EQ(fnc_existecampotabla("crhprestam", "ccodigoges"), "S");

    EXPECT_TRUE(ChargeColumnList::build(Installation::current(), false).has("cusacreter"));
    // Fatal, since the next check would say nothing about an older database if the column were
    // still there.
    ASSERT_TRUE(conn().exec("ALTER TABLE crcodcargo DROP COLUMN cusacreter")) << conn().lastError().toStdString();
    // Installation::current() is asked again after the drop; an answer remembered from the first
    // call would fail here.
    EXPECT_FALSE(ChargeColumnList::build(Installation::current(), false).has("cusacreter"));
}

// What the form holds is what the row holds after a write and a read, for the rules of
// each column: the code, the operator, cmodicargo, the minimum by base, the period base.
TEST_P(ChargeRecordTest, RoundTrips) {
    // Where a column's rule overrides the form, the case shows both sides: kNo typed in
    // kModifiable on a fixed period charge is stored as "S", and a minimum of 10 on a disbursement
    // as 0.00, but as 10.00 for client 0071.
    struct Case {
        const char* what;
        QString client;
        // Applied on top of blank(); an empty list therefore tests the values blank() sets.
        std::vector<std::pair<QString, Value>> typed;
        std::vector<std::pair<QString, QString>> storedAs;   // column, stored text
        // Left empty where only the stored side is checked.
        std::vector<std::pair<QString, Value>> readAs;
    } cases[] = {
        {"the code is padded", "", {}, {{kCode, "0007"}, {kDescription, "Comisión"}}, {{kCode, "0007"}}},
        {"minus", "", {{kOperator, kMinus}}, {{kOperator, "-"}}, {{kOperator, kMinus}}},
        {"plus", "", {}, {{kOperator, "+"}}, {{kOperator, kPlus}}},
        {"a fixed period charge may always be changed", "",
         {{kBase, kPeriod}, {kPeriodBase, kFixed}, {kModifiable, kNo}, {kMethod, kAmountMethod}},
         {{kModifiable, "S"}, {kPeriodBase, "F"}, {kMethod, "M"}},
         {{kModifiable, kYes}, {kPeriodBase, kFixed}, {kMethod, kAmountMethod}}},
        {"an unticked box on the principal", "", {{kBase, kPeriod}, {kPeriodBase, kByPrincipal}, {kModifiable, kNo}},
         {{kModifiable, "N"}, {kPeriodBase, "P"}}, {{kModifiable, kNo}}},
        {"a period base outside a period charge", "", {{kBase, kApproved}, {kPeriodBase, kFixed}, {kModifiable, kNo}},
         {{kPeriodBase, ""}, {kModifiable, "N"}}, {{kPeriodBase, QString()}}},
        {"minimum on the approved amount", "", {{kMinimum, dec("25.50")}}, {{kMinimum, "25.50"}},
         {{kMinimum, dec("25.5")}}},
        {"minimum on the requested amount", "", {{kBase, kRequested}, {kMinimum, Decimal(10)}}, {{kMinimum, "10.00"}}, {}},
        {"no minimum on the period", "", {{kBase, kPeriod}, {kPeriodBase, kByBalance}, {kMinimum, Decimal(10)}},
         {{kMinimum, "0.00"}}, {{kMinimum, Decimal()}}},
        {"no minimum on the disbursement", "", {{kBase, kDisbursement}, {kMinimum, Decimal(10)}}, {{kMinimum, "0.00"}}, {}},
        {"client 0071 keeps it on the disbursement", "007100", {{kBase, kDisbursement}, {kMinimum, Decimal(10)}},
         {{kMinimum, "10.00"}}, {}},
        {"no minimum on a debit note", "", {{kBase, kDebitNote}, {kMinimum, Decimal(10)}}, {{kMinimum, "0.00"}}, {}},
        {"no minimum on the balance", "041400", {{kBase, kBalance}, {kMinimum, Decimal(10)}}, {{kMinimum, "0.00"}}, {}},
        {"numbers at their decimals", "",
         {{kPercentage, dec("12.3456789")}, {kDeferral, dec("33.335")},
          {kDeferralAccount, " 1-100 "}, {kDays, Decimal(7)}},
         {{kPercentage, "12.345679"}, {kDeferral, "33.34"}, {kDeferralAccount, "1-100"}, {kDays, "7"}},
         {{kDeferral, dec("33.34")}, {kDays, Decimal(7)}}},
        {"capitalised into a product", "",
         {{kCapitalise, kYes}, {kProduct, "0003"}, {kNumerator, "002"}, {kUsesNumerator, kYes}, {kMovementType, "0010"},
          {kMovementAccount, "2-100"}},
         {{kCapitalise, "S"}, {kProduct, "0003"}, {kNumerator, "002"}, {kUsesNumerator, "S"}, {kMovementType, "0010"}},
         {{kCapitalise, kYes}, {kUsesNumerator, kYes}, {kProduct, "0003"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes code 0007, so the row of the previous one must go first.
        exec("DELETE FROM crcodcargo");
        const ChargeColumnList list = ChargeColumnList::build(Installation::fixed(c.client), false);
        ChargeForm f = blank();
        for (const auto& [col, v] : c.typed) f.set(col, v);
        write(statement(f, list, MaintenanceAction::Insert, kWorkingDay), MaintenanceAction::Insert);
        Cursor row = stored(list, "0007");
        ASSERT_FALSE(row.eof());
        for (const auto& [col, text] : c.storedAs) {
            const Value v = row.value(col);
            // The expected text sets the precision: "12.345679" formats the number with six
            // decimals, "7" with none. Values that aren't decimals are compared as plain text.
            EXPECT_EQ(v.type() == Value::Type::Decimal ? v.toDecimal().toString(text.contains('.') ? text.section('.', 1).size() : 0)
                                                       : v.toString(),
                      text)
                << col.toStdString();
        }
        // A new form, so that the values compared can only come from the row and not from what was
        // typed.
        ChargeForm back;
        readRow(row, list, back);
        for (const auto& [col, v] : c.readAs) EXPECT_EQ(back.value(col), v) << col.toStdString();
    }
}

// The alternative engine's "~" reads as plus; a null deferral reads as 0 and empty and is
// written back as 0.00 and empty; a change keeps the creation date and dates the
// modification; a new row dates both.
TEST_P(ChargeRecordTest, StoredOddsAndDates) {
    const ChargeColumnList list = ChargeColumnList::build(Installation::fixed(""), false);
    // Inserted directly because write() goes through the statement, which stores a plus as "+" and
    // a missing deferral as 0.00; neither oddity could be set up that way.
    exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, ctipoperad, nporcdifer, cctadiferi, dfechacrea, dfechamodi)"
         " VALUES ('0001', 'Vieja', '~', NULL, NULL, ?, ?)",
         {QDateTime(QDate(2020, 1, 2), QTime(9, 30)), QDateTime(QDate(2021, 3, 4), QTime(10, 0))});
    ChargeForm f;
    readRow(stored(list, "0001"), list, f);
    EXPECT_EQ(f.text(kOperator), kPlus);
    EXPECT_EQ(f.number(kDeferral), Decimal());
    EXPECT_EQ(f.value(kDeferralAccount), Value(QString()));
    EXPECT_EQ(f.value(kCreated).toDate(), QDate(2020, 1, 2));
    write(statement(f, list, MaintenanceAction::Update, kWorkingDay), MaintenanceAction::Update);
    // The fields are joined with "|": a plus, 0.00 and an empty account after the last bar.
    EXPECT_EQ(rowsOf("SELECT ctipoperad, nporcdifer, cctadiferi FROM crcodcargo"), QStringList({"+|0.00|"}));
    EXPECT_EQ(dates("0001"), std::make_pair(QDate(2020, 1, 2), kWorkingDay));

    // A row without a creation date takes the working date on its change.
    exec("UPDATE crcodcargo SET dfechacrea = NULL");
    // Reads into the form that still holds 2020-01-02. The null must replace that date, or the
    // update would write it back and the check on kWorkingDay would fail.
    readRow(stored(list, "0001"), list, f);
    write(statement(f, list, MaintenanceAction::Update, kWorkingDay), MaintenanceAction::Update);
    EXPECT_EQ(dates("0001").first, kWorkingDay);

    ChargeForm fresh = blank();
    fresh.set(kCode, "2");
    // A creation date already in the form must not survive an insert.
    fresh.set(kCreated, QDate(1999, 1, 1));
    const SaveStatement s = statement(fresh, list, MaintenanceAction::Insert, kWorkingDay);
    write(s, MaintenanceAction::Insert);
    EXPECT_EQ(dates("0002"), std::make_pair(kWorkingDay, kWorkingDay));
    // The update never assigns the code; the insert writes every listed column.
    EXPECT_EQ(s.vpbc_insertabla.size(), size_t(list.columns().size()));
    // A statement made for an insert fills the update set too. With 37 listed columns the sets
    // hold 37 and 36 pairs.
    EXPECT_EQ(s.vpbc_updattabla.size(), size_t(list.columns().size() - 1));
    EXPECT_EQ(s.vpbc_updattabla.front().first, "cdetacargo");
}

// The optional columns are read only when listed; the client's minimum shows by base.
TEST_P(ChargeRecordTest, ReadsOnlyListedColumns) {
    // The three optional flags are all stored as "S", so a "no" in a form below comes from the
    // column list and not from the data. Base "D" is the disbursement, which decides whether the
    // minimum shows.
    exec("INSERT INTO crcodcargo (ccodigocar, caplisobre, cvarpercan, cusacreter, caplporesc) VALUES ('0001', 'D', 'S', 'S', 'S')");
    const ChargeColumnList plain = ChargeColumnList::build(Installation::fixed(""), false);
    const ChargeColumnList rich = ChargeColumnList::build(
        Installation::fixed("046200", optionalColumns({"cnocobcero", "cusacreter"})), false);
    Cursor all;
    // Takes every column, unlike stored(), so that the forms read the same row and differ only by
    // the list given to readRow.
    ASSERT_TRUE(conn().exec("SELECT * FROM crcodcargo", {}, &all));
    all.first();
    ChargeForm a, b;
    readRow(all, plain, a);
    readRow(all, rich, b);
    EXPECT_EQ(a.text(kPerPeriod), kNo);
    EXPECT_EQ(a.text(kThirdParties), kNo);
    EXPECT_EQ(b.text(kPerPeriod), kYes);
    EXPECT_EQ(b.text(kThirdParties), kYes);
    EXPECT_EQ(b.text(kStepped), kNo) << "0386 only";
    EXPECT_TRUE(b.isShown(kZeroDisbursement)) << "shown while the variable-per-period box is ticked";
    EXPECT_FALSE(a.isShown(kMinimum));
    ChargeForm c;
    // Same row and base as form a; only the client differs, and it brings the minimum back.
    readRow(all, ChargeColumnList::build(Installation::fixed("0071"), false), c);
    EXPECT_TRUE(c.isShown(kMinimum));
}

// The TEST_P cases above run only for the parameters a suite is instantiated with, which is this
// line's part.
VELNOR_DB_TEST_SUITE(ChargeRecordTest);
