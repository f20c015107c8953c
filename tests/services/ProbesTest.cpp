// Feature probes answer from the engine's catalogue and the server catalogue, and the
// client switch compares installation codes by prefix.
#include "support/TestDb.h"
#include "schema/ServerCatalog.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

namespace {

// Asks the probes about a real schema, the server catalogue and the global state, changing each
// and asking again, so that a stale answer would show. Some probes answer with the text "S" or
// "N", compared here with kS and kN, while others answer with a bool. The catalogue and the
// globals outlive a test, so TemporaryRoutine and a saved GlobalState put them back.
const QString kS = QStringLiteral("S");
const QString kN = QStringLiteral("N");

// Registers a routine for the scope of a test and always takes it away again.
struct TemporaryRoutine {
    QString name;
    // The flag decides whether the name is registered as a function or as a procedure. The handler
    // does nothing but return true, since the probes only ask whether the name exists.
    TemporaryRoutine(const QString& n, bool function) : name(n) {
        auto r = [](const ServerCall&) { return true; };
        if (function) ServerCatalog::instance().addFunction(n, r);
        else ServerCatalog::instance().addProcedure(n, r);
    }
    ~TemporaryRoutine() { ServerCatalog::instance().remove(name); }
};

}  // namespace

class ProbesTest : public DbTest {};
VELNOR_DB_TEST_SUITE(ProbesTest);

TEST_P(ProbesTest, ColumnProbesFollowTheCatalogueAndSeeADroppedColumn) {
    EXPECT_EQ(fnc_existecampotabla(QStringLiteral("geadminusu"), QStringLiteral("cconfirmas")), kS);
    EXPECT_EQ(fnc_existecampotabla(QStringLiteral("GEADMINUSU"), QStringLiteral("CConfirmas")), kS);
    EXPECT_EQ(fnc_existecampotabla(QStringLiteral("geadminusu"), QStringLiteral("cnoexiste")), kN);
    EXPECT_EQ(fnc_existecampotabla(QStringLiteral("tablainexistente"), QStringLiteral("cconfirmas")), kN);
    // An empty column name answers "N" rather than matching the table alone.
    EXPECT_EQ(fnc_existecampotabla(QStringLiteral("geadminusu"), QString()), kN);
    EXPECT_TRUE(fnc_existecampostabla(QStringLiteral("geadminusu"), QStringLiteral("cconfirmas"), QStringLiteral("cnomusuari")));
    // The second column is optional; when given, both must exist.
    EXPECT_TRUE(fnc_existecampostabla(QStringLiteral("geadminusu"), QStringLiteral("cconfirmas")));
    EXPECT_FALSE(fnc_existecampostabla(QStringLiteral("geadminusu"), QStringLiteral("cconfirmas"), QStringLiteral("cnoexiste")));

    // The same column answered "S" above, so an answer remembered from before the drop would fail
    // the next check.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE geadminusu DROP COLUMN cconfirmas"))) << conn().lastError().toStdString();
    EXPECT_EQ(fnc_existecampotabla(QStringLiteral("geadminusu"), QStringLiteral("cconfirmas")), kN);
    // The missing column is now the second argument, so checking the first alone would not be
    // enough.
    EXPECT_FALSE(fnc_existecampostabla(QStringLiteral("geadminusu"), QStringLiteral("cnomusuari"), QStringLiteral("cconfirmas")));
    EXPECT_TRUE(fnc_existecampostabla(QStringLiteral("geadminusu"), QStringLiteral("cnomusuari")));
}

// The switch is on only when the column exists and the table's row holds "S".
TEST_P(ProbesTest, ActivoCampoTablaNeedsTheColumnAndAnS) {
    const QString table = QStringLiteral("gecompania"), column = QStringLiteral("carchidigi");
    EXPECT_EQ(fnc_activocampotabla(table, column), kN) << "seed row holds the default N";
    // No WHERE clause is needed, as the seed gives this table a single row.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE gecompania SET carchidigi = ?"), {kS}));
    EXPECT_EQ(fnc_activocampotabla(table, column), kS);
    EXPECT_EQ(fnc_activocampotabla(QStringLiteral("GECOMPANIA"), QStringLiteral("CARCHIDIGI")), kS);
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM gecompania")));
    EXPECT_EQ(fnc_activocampotabla(table, column), kN) << "no row, no switch";
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO gecompania (cnombrecom, carchidigi) VALUES (?, ?)"),
                            {QStringLiteral("X"), kS}));
    EXPECT_EQ(fnc_activocampotabla(table, column), kS);
    // The row holding "S" is still there; only the column goes, and that alone must turn the
    // switch off.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE gecompania DROP COLUMN carchidigi"))) << conn().lastError().toStdString();
    EXPECT_EQ(fnc_activocampotabla(table, column), kN);
    EXPECT_EQ(fnc_activocampotabla(QStringLiteral("tablainexistente"), column), kN);
    // Text that is not a table's name answers "N" like any unknown table.
    EXPECT_EQ(fnc_activocampotabla(QStringLiteral("gecompania; DROP TABLE gecompania"), column), kN);
}

TEST_P(ProbesTest, RoutineProbesAnswerFromTheServerCatalogue) {
    const QString proc = QStringLiteral("USP_SelPruebaServicios_Key"), proc2 = QStringLiteral("USP_SelPruebaServicios_All");
    const QString fn = QStringLiteral("Fun_PruebaServicios");
    // These first answers also establish that the names are not registered before the test adds
    // them.
    EXPECT_EQ(fnc_existeusp(proc), kN) << "an unknown procedure";
    EXPECT_EQ(fnc_existefnc(fn), kN);
    EXPECT_EQ(fnc_existeusp(QString()), kN);
    {
        // Both routines live until the closing brace, where their destructors remove them; the
        // checks after the block rely on that.
        TemporaryRoutine p(proc, false);
        TemporaryRoutine f(fn, true);
        EXPECT_EQ(fnc_existeusp(proc), kS);
        EXPECT_EQ(fnc_existeusp(proc.toLower()), kS) << "names are not case-sensitive";
        EXPECT_EQ(fnc_existefnc(fn, QStringLiteral("FN")), kS);
        EXPECT_EQ(fnc_existefnc(proc), kN) << "a procedure is not a function";
        EXPECT_EQ(fnc_existeusp(fn), kN) << "a function is not a procedure";
        EXPECT_TRUE(fnc_existenusps(proc));
        // One registered name of two is not enough; the same call turns true once p2 is
        // registered.
        EXPECT_FALSE(fnc_existenusps(proc, proc2));
        TemporaryRoutine p2(proc2, false);
        EXPECT_TRUE(fnc_existenusps(proc, proc2));
    }
    EXPECT_EQ(fnc_existeusp(proc), kN) << "removed again";
    EXPECT_FALSE(fnc_existenusps(proc, proc2));
}

TEST(Probes, ExisteCampoCursor) {
    // The cursor has column names and no rows, so the probe has to answer from the columns alone.
    const Cursor c(QStringList{QStringLiteral("cidasociad"), QStringLiteral("nsaldocred")});
    EXPECT_TRUE(fnc_existecampocursor(c, QStringLiteral("cidasociad")));
    EXPECT_TRUE(fnc_existecampocursor(c, QStringLiteral("NSALDOCRED")));
    EXPECT_FALSE(fnc_existecampocursor(c, QStringLiteral("cnombreaso")));
    EXPECT_FALSE(fnc_existecampocursor(c, QString()));
    // A default cursor has no columns, so every name is absent.
    EXPECT_FALSE(fnc_existecampocursor(Cursor(), QStringLiteral("cidasociad")));
}

TEST(Probes, EsElClienteMatchesByPrefixOfTheInstallationCode) {
    // One call of the client switch: the two global values it may read, the codes asked about and
    // the answer. The variable counts only when the installation's code is empty.
    struct Case {
        const char* installation;   // velnor.pcodigocliente
        const char* clientVariable; // vpbc_codiclient
        QStringList codes;
        bool expected;
    };
    // The installation's code must begin with one of the codes: "036200" begins with "0362", but
    // "0362" does not begin with "036200". One match in the list is enough, as "0409" shows for
    // "040900", and spaces around a code are ignored.
    const Case cases[] = {
        {"036200", "", {"0362"}, true},
        {"036200", "", {"036200"}, true},
        {"0362", "", {"0362"}, true},
        {"036200", "", {"0363"}, false},
        {"036200", "", {"99999999"}, false},
        {"0362", "", {"036200"}, false},          // longer than the installation's code
        {"040900", "", {"0021", "0103", "0409"}, true},
        {"040900", "", {"0021", "0103"}, false},
        {"036200", "", {""}, false},               // an empty code never matches
        {"036200", "", {}, false},
        {"036200", "", {" 0362 "}, true},
        {"", "0220", {"0220"}, true},             // no application object: the variable
        {"0021", "0220", {"0220"}, false},        // the application object comes first
        {"", "", {"0362"}, false},
        {"", "", {""}, false},
    };
    // A full copy, taken before the loop overwrites the live globals.
    GlobalState saved = globals();
    for (const Case& k : cases) {
        auto& g = globalsForUpdate();
        // Both fields are set for every case, empty ones included, so nothing carries over from
        // the previous case.
        g.velnor.pcodigocliente = QString::fromUtf8(k.installation);
        g.vpbc_codiclient = QString::fromUtf8(k.clientVariable);
        // EXPECT rather than ASSERT, so a failing case does not leave the test before the globals
        // are restored below.
        EXPECT_EQ(fnc_eselcliente(k.codes), k.expected)
            << "installation '" << k.installation << "' / '" << k.clientVariable << "', codes "
            << k.codes.join(u',').toStdString();
    }
    globalsForUpdate() = saved;
}
