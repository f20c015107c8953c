// The writer of product movements: the columns a writer names and nothing else, amounts
// that are magnitudes, the status and entry set on the rows a run wrote, the re-pointing
// to a cheque, and a failed writer that leaves the counters and rows as they were.
#include "DbPrinters.h"
#include "TestDb.h"

#include "services/Helpers.h"
#include "services/ProductMovementWriter.h"

namespace {

const QDateTime kWhen(QDate(2024, 5, 20), QTime(9, 30, 0));
Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

class ProductMovementWriterTest : public DbTest {
protected:
    // A movement of the change of product, as its writer names it.
    static ProductMovementWriter::Named transfer(const char* number, qint64 consecutive, const char* amount,
                                                 const char* origin = "14") {
        return {{"cidasociad", "1-0234"},    {"ccoddeducc", "0005"},    {"cnumdeducc", number},
                {"nmontomovi", d(amount)},   {"nintermovi", d("0.25")}, {"nnumconsec", consecutive},
                {"dfechamovi", kWhen},       {"ctipomovim", "0101"},    {"cstatusmov", "P"},
                {"cusuarmovi", "ANA"},       {"nsaldprinc", d("50.00")}, {"nsaldinter", d("0.12345")},
                {"corigmovim", origin}};
    }
    bool write(const ProductMovementWriter::Named& v, QString* message = nullptr) {
        QString m;
        const bool ok = ProductMovementWriter::writeOne(conn(), v, &m);
        if (message) *message = m;
        return ok;
    }
    Cursor rows(const char* columns) {
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT %1 FROM dehistosoc ORDER BY cnumdeducc, nnumconsec").arg(columns), {}, &c));
        return c;
    }
};
VELNOR_DB_TEST_SUITE(ProductMovementWriterTest);

// The named columns are written, typed by the record; every other one stays null.
TEST_P(ProductMovementWriterTest, NamedColumnsOnly) {
    Transaction tx(conn());
    ASSERT_TRUE(write(transfer("001", 7, "12.345")));
    Cursor c = rows("nmontomovi, nsaldinter, cstatusmov, nmtocargos, ctipasient, cnumasient, nnumdocume, dfechaasie, casientafe");
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 0).toDecimal(), d("12.35"));
    EXPECT_EQ(c.value(0, 1).toDecimal(), d("0.12345"));
    EXPECT_EQ(c.value(0, 2).toString(), "P");
    for (int k = 3; k < c.columnCount(); ++k) EXPECT_TRUE(c.value(0, k).isNull()) << c.columns()[k].toStdString();
}

// What the writer refuses before anything is sent, as a table.
TEST_P(ProductMovementWriterTest, RefusedMovements) {
    auto without = [](ProductMovementWriter::Named v, const char* column) {
        std::erase_if(v, [&](const auto& p) { return p.first == QLatin1String(column); });
        return v;
    };
    auto with = [](ProductMovementWriter::Named v, const char* column, Value value) {
        v.emplace_back(QString::fromLatin1(column), value);
        return v;
    };
    const struct { const char* what; ProductMovementWriter::Named values; QString message; } cases[] = {
        {"negative principal", transfer("001", 1, "-0.01"), ProductMovementWriter::negativeMessage("nmontomovi")},
        {"negative charges", with(transfer("001", 1, "1"), "nmtocargos", d("-2")),
         ProductMovementWriter::negativeMessage("nmtocargos")},
        {"no consecutive", without(transfer("001", 1, "1"), "nnumconsec"), "El movimiento de productos requiere el campo nnumconsec"},
        {"unknown column", with(transfer("001", 1, "1"), "nsaldoactu", d("1")), "El movimiento de productos no tiene el campo nsaldoactu"},
        {"named twice", with(transfer("001", 1, "1"), "NMONTOMOVI", d("1")), "El campo nmontomovi del movimiento se indicó dos veces"},
        {"too wide", with(transfer("001", 1, "1"), "cnumrecibo", "123456789012345"), ""},
    };
    Transaction tx(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        EXPECT_FALSE(write(c.values, &message));
        if (!c.message.isEmpty()) EXPECT_EQ(message, c.message);
        else EXPECT_TRUE(message.contains("cnumrecibo")) << message.toStdString();
    }
    EXPECT_EQ(rows("nnumconsec").rowCount(), 0);
    tx.rollback();
    QString message;
    EXPECT_FALSE(write(transfer("001", 1, "1"), &message));
    EXPECT_EQ(message, ProductMovementWriter::outsideTransactionMessage());
}

// Amounts held to their columns before anything is sent: the principal beyond its
// NUMERIC(15,2) refused with the same message on both engines; the interest of five
// decimals beyond SQLite's exact range for its scale (10^10) refused on SQLite, where it
// came back a digit off, and written exactly on PostgreSQL.
TEST_P(ProductMovementWriterTest, AmountsHeldToTheirColumns) {
    auto replaced = [](ProductMovementWriter::Named v, const char* column, Value value) {
        for (auto& p : v)
            if (p.first == QLatin1String(column)) p.second = value;
        return v;
    };
    Transaction tx(conn());
    QString message;
    EXPECT_FALSE(write(replaced(transfer("001", 1, "1"), "nmontomovi", d("9999999999999.995")), &message));
    EXPECT_EQ(message, "El campo nmontomovi admite a lo sumo 9,999,999,999,999.99 y el valor es 10,000,000,000,000.00.");
    ASSERT_TRUE(write(replaced(transfer("001", 2, "1"), "nmontomovi", d("9999999999999.99")), &message)) << message.toStdString();
    const Decimal interest = d("12345678901.12345");
    const bool written = write(replaced(transfer("001", 3, "1"), "nsaldinter", interest), &message);
    if (isPg()) {
        ASSERT_TRUE(written) << message.toStdString();
        EXPECT_EQ(conn().scalar("SELECT nsaldinter FROM dehistosoc WHERE nnumconsec = 3").toDecimal(), interest);
    } else {
        EXPECT_FALSE(written);
        EXPECT_EQ(message, "El monto de nsaldinter excede el máximo que la base de datos SQLite guarda con exactitud "
                           "(9,999,999,999.99999).");
    }
    EXPECT_EQ(conn().scalar("SELECT nmontomovi FROM dehistosoc WHERE nnumconsec = 2").toDecimal(), d("9999999999999.99"));
    EXPECT_EQ(rows("nnumconsec").rowCount(), isPg() ? 2 : 1);
}

// One prepared statement for a bulk run; the run's rows then marked applied with their
// entry, found by instance, consecutive and origin; a row the run did not write fails.
TEST_P(ProductMovementWriterTest, BulkRunMarkedApplied) {
    Transaction tx(conn());
    QStringList columns;
    for (const auto& [name, value] : transfer("001", 1, "1", "09")) columns << name;
    ProductMovementWriter w(conn(), columns);
    ASSERT_TRUE(w.isReady()) << w.problem().toStdString();
    for (int i = 1; i <= 3; ++i) {
        Params values;
        for (const auto& [name, value] : transfer(i == 3 ? "002" : "001", i, "5", "09")) values.push_back(value);
        QString message;
        ASSERT_TRUE(w.write(values, &message)) << message.toStdString();
    }
    ASSERT_TRUE(write(transfer("001", 1, "5", "06")));   // same consecutive, another origin
    QString message;
    const InstanceKey first{"1-0234", "0005", "001"}, second{"1-0234", "0005", "002"};
    ASSERT_TRUE(w.markApplied({{first, 1, "09"}, {first, 2, "09"}, {second, 3, "09"}},
                              std::make_pair(QString("010"), QString("0000000042")), &message))
        << message.toStdString();
    Cursor c = rows("cnumdeducc, nnumconsec, corigmovim, cstatusmov, ctipasient, cnumasient");
    ASSERT_EQ(c.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        const bool applied = c.value(r, 2).toString() == "09";
        EXPECT_EQ(c.value(r, 3).toString(), applied ? "A" : "P") << r;
        EXPECT_EQ(c.value(r, 5).toString(), applied ? "0000000042" : "") << r;
    }
    // The status alone (the bulk application of an amount writes no entry link).
    ASSERT_TRUE(w.markApplied({{first, 1, "06"}}, std::nullopt, &message));
    EXPECT_EQ(conn().scalar("SELECT cstatusmov FROM dehistosoc WHERE corigmovim = '06'").toString(), "A");
    EXPECT_TRUE(conn().scalar("SELECT cnumasient FROM dehistosoc WHERE corigmovim = '06'").isNull());
    EXPECT_FALSE(w.markApplied({{first, 9, ""}}, std::nullopt, &message));
    EXPECT_EQ(message, "No se encontró el movimiento 9 del producto 0005-001 del asociado 1-0234");
}

// Rows kept for one write: refused when kept as write() refuses them, nothing in the table
// before the flush, then the same rows write() gives.
TEST_P(ProductMovementWriterTest, KeptRowsWrittenTogether) {
    Transaction tx(conn());
    QStringList columns;
    for (const auto& [name, value] : transfer("001", 1, "1")) columns << name;
    ProductMovementWriter direct(conn(), columns), kept(conn(), columns);
    auto values = [](const char* number, qint64 consecutive, const char* amount) {
        Params out;
        for (const auto& [name, value] : transfer(number, consecutive, amount)) out.push_back(value);
        return out;
    };
    QString message;
    ASSERT_TRUE(direct.write(values("001", 1, "5"), &message)) << message.toStdString();
    for (qint64 n = 2; n <= 150; ++n) ASSERT_TRUE(kept.buffer(values("002", n, "5"), &message)) << message.toStdString();
    EXPECT_FALSE(kept.buffer(values("002", 999, "-1"), &message));
    EXPECT_EQ(message, ProductMovementWriter::negativeMessage("nmontomovi"));
    EXPECT_EQ(kept.bufferedRows(), 149u);
    EXPECT_EQ(rows("nnumconsec").rowCount(), 1);
    ASSERT_TRUE(kept.flush(&message)) << message.toStdString();
    EXPECT_EQ(kept.bufferedRows(), 0u);
    const Cursor c = rows("cnumdeducc, nnumconsec, nmontomovi, nintermovi, dfechamovi, cusuarmovi, nsaldinter, corigmovim");
    ASSERT_EQ(c.rowCount(), 150);
    for (int r = 1; r < 150; ++r) {
        EXPECT_EQ(c.value(r, 1).toInt(), r + 1);
        for (int k = 2; k < c.columnCount(); ++k) EXPECT_EQ(c.value(r, k), c.value(0, k)) << r << " " << k;
    }
    // A row the layer refuses fails the flush (the caller rolls back).
    Params hostile = values("002", 151, "5");
    hostile[9] = QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B");
    ASSERT_TRUE(kept.buffer(hostile, &message)) << message.toStdString();
    EXPECT_FALSE(kept.flush(&message));
    EXPECT_FALSE(message.isEmpty());
}

// A payment request turned into a cheque: its rows take the cheque and its entry; the
// rows of a liquidation waiting under its reference are found by that reference.
TEST_P(ProductMovementWriterTest, RepointedToTheCheque) {
    Transaction tx(conn());
    auto paid = [&](const char* number, qint64 consecutive, Value doc, const char* entry) {
        auto v = transfer(number, consecutive, "10");
        v.insert(v.end(), {{"cctabancar", "100-01"}, {"ctipodocum", "ORD"}, {"nnumdocume", doc}, {"cnumasient", entry}});
        ASSERT_TRUE(write(v));
    };
    paid("001", 1, qint64(55), "0000000001");
    paid("002", 2, qint64(55), "0000000001");
    paid("003", 3, qint64(56), "0000000001");
    paid("004", 4, qint64(0), "L-0000012");
    ProductMovementWriter w(conn(), ProductMovementWriter::requiredColumns());
    QString message;
    EXPECT_EQ(w.repoint({"100-01", "ORD", 55}, {"100-01", "CKS", 9001}, std::make_pair(QString("020"), QString("0000000077")),
                        &message),
              2)
        << message.toStdString();
    EXPECT_EQ(w.repointReference("L-0000012", {"100-01", "CKS", 9002}, std::make_pair(QString("020"), QString("0000000078")),
                                 &message),
              1);
    Cursor c = rows("ctipodocum, nnumdocume, ctipasient, cnumasient");
    const char* expected[][4] = {{"CKS", "9001", "020", "0000000077"}, {"CKS", "9001", "020", "0000000077"},
                                 {"ORD", "56", "", "0000000001"},     {"CKS", "9002", "020", "0000000078"}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.value(r, k).toString(), QString::fromLatin1(expected[r][k])) << r << k;
}

// A writer that fails after drawing its consecutive leaves the counters and the
// movements as they were once the caller rolls back.
TEST_P(ProductMovementWriterTest, FailedWriterLeavesNothing) {
    ASSERT_TRUE(conn().exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora, cutilconse, nnumconsec, cnumeconse)"
                            " VALUES ('0101', 'Retiro', '-', 'N', 0, 'nConsecu04'), ('0102', 'Depósito', '+', 'S', 30, '')"));
    const QString before = testdb::snapshot(conn());
    {
        Transaction tx(conn());
        const qint64 first = fnc_getconsec("0101", consec::kProductMovement);
        const qint64 second = fnc_getconsec("0102", consec::kProductMovement);
        ASSERT_EQ(first, 1);
        ASSERT_EQ(second, 30);
        ASSERT_TRUE(write(transfer("001", first, "10")));
        EXPECT_FALSE(write(transfer("002", second, "-10")));
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

}  // namespace
