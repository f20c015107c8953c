// A transaction another workstation made fail, on both engines: the busy kind told apart
// from the engines' other refusals, the run made again once when no transaction of the
// caller's is open, and a second such failure told with the layer's line first.
#include "TestDb.h"

#include "services/BusyRetry.h"
#include "services/SqlErrors.h"

#include <optional>
#include <string>

namespace {

const char* const kBusy = "La base de datos está ocupada por otra estación; intente de nuevo.";

class BusyRetryTest : public DbTest {};

struct Outcome {
    bool ok = false;
    QString message;
};

// The engines' texts of a row or file another session held: busy; their other refusals,
// and a message of ours that only names the database, not.
TEST(BusyKind, TheEnginesBusyTextsAndNoOthers) {
    const struct {
        const char* text;
        bool busy;
    } cases[] = {
        {"ERROR:  deadlock detected\nDETAIL:  Process 4242 waits for ShareLock on transaction 77", true},
        {"ERROR:  could not serialize access due to concurrent update", true},
        {"ERROR:  canceling statement due to lock timeout", true},
        {"ERROR:  could not obtain lock on row in relation \"bactasbanc\"", true},
        {"database is locked", true},
        {"database table is locked: bactasbanc", true},
        {"No se pudieron actualizar los saldos de la cuenta bancaria 1.\nLa base de datos está ocupada por otra estación; intente de nuevo."
         "\n\nERROR:  deadlock detected",
         true},
        {"ERROR:  duplicate key value violates unique constraint \"coasientos_pkey\"", false},
        {"server closed the connection unexpectedly", false},
        {"La base de datos no aceptó la operación.", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(sqlErrorIsBusy(text), c.busy) << c.text;
        if (c.busy) {
            EXPECT_EQ(sqlErrorLine(text), QString::fromUtf8(kBusy)) << c.text;
        }
    }
}

// Outside a transaction a busy failure is run again once; a second one is told with the
// line first; any other failure, a success, or a transaction of the caller's around the
// run is left as the first run gave it.
TEST_P(BusyRetryTest, ABusyFailureIsRunOnceMoreOnlyOutsideTheCallersTransaction) {
    const QString deadlock = QStringLiteral("No fue posible guardar.\nERROR:  deadlock detected");
    const struct {
        const char* name;
        std::vector<Outcome> runs;   // what each run answers, in turn
        bool inCallers;              // a transaction of the caller's is open around it
        int made;                    // the runs made
        bool ok;
        const char* startsWith;      // the message told
    } cases[] = {
        {"works at once", {{true, {}}}, false, 1, true, ""},
        {"busy, then works", {{false, deadlock}, {true, {}}}, false, 2, true, ""},
        {"busy twice", {{false, deadlock}, {false, deadlock}}, false, 2, false, kBusy},
        {"busy twice, the line told already",
         {{false, deadlock}, {false, QStringLiteral("No fue posible guardar.\n") + QString::fromUtf8(kBusy) + QStringLiteral("\n\nERROR:  deadlock detected")}},
         false, 2, false, "No fue posible guardar.\nLa base de datos está ocupada"},
        {"another failure", {{false, QStringLiteral("ERROR:  duplicate key value")}}, false, 1, false, "ERROR:  duplicate"},
        {"busy inside the caller's transaction", {{false, deadlock}}, true, 1, false, "No fue posible guardar."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Transaction> callers;
        if (c.inCallers) callers.emplace(conn());
        int made = 0;
        const Outcome r = busyretry::onceMoreWhenBusy(conn(), [&] { return c.runs.at(size_t(made++)); },
                                                      [](Outcome& o) { return o.ok ? nullptr : &o.message; });
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(r.ok, c.ok);
        if (*c.startsWith) {
            EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.startsWith))) << r.message.toStdString();
        } else {
            EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        }
        if (!c.ok && std::string(c.startsWith) == kBusy) {
            EXPECT_TRUE(r.message.endsWith(deadlock)) << "the run's own message kept";
        }
        EXPECT_LE(r.message.count(QString::fromUtf8(kBusy)), 1) << "the line told once";
    }
}

VELNOR_DB_TEST_SUITE(BusyRetryTest);

}  // namespace
