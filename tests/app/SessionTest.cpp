// The global state of a signed-in user.
#include "support/TestDb.h"
#include "app/Session.h"
#include "services/GlobalState.h"

namespace {

class SessionTest : public DbTest {
protected:
    // ASSERT_TRUE needs a void function and leaves only this helper; after a failed insert the
    // calling test still goes on.
    void option(const QString& code, const QString& parent, const QString& screen, const QString& caption, int order) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geopciones (ccodopcion, ccodpadre, cformasist, cdetallesi, norden)"
                                               " VALUES (?, ?, ?, ?, ?)"),
                                {code, parent, screen, caption, order}));
    }
    void give(const QString& user, const QString& code) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geopcusuar (ccodigousu, ccodopcion) VALUES (?, ?)"), {user, code}));
    }
    // Returns a value, so it can't use ASSERT itself: it reports the error text with EXPECT and
    // hands the result back, and callers wrap it in ASSERT_TRUE to stop the test.
    bool start() {
        QString error;
        const bool ok = Session::start(conn(), QStringLiteral("JPEREZ"), QStringLiteral("Juan Pérez"), &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }
};

TEST_P(SessionTest, SetsTheUserCompanyAndSettings) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE gecompania SET cnombrecom = ?, ccodiclien = ?, ctipversio = ?"),
                            {QStringLiteral("Cooperativa Ñandú"), QStringLiteral("036200"), QStringLiteral("02")}));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET ntipoperio = 2")));
    // A stale date, so the check against the server's date below passes only if start() really
    // sets it.
    globalsForUpdate().vpbdfechahoy = QDate(2001, 1, 1);
    ASSERT_TRUE(start());
    const GlobalState& g = globals();
    EXPECT_EQ(g.vpbn_conexionqx, &conn());
    EXPECT_EQ(g.vpbc_codusuario, "JPEREZ");
    EXPECT_EQ(g.vpbc_nomusuario, "Juan Pérez");
    EXPECT_EQ(g.vpbc_nomempresa, "Cooperativa Ñandú");
    EXPECT_EQ(g.vgec_tipversio, "02");
    EXPECT_EQ(g.velnor.pcodigocliente, "036200");
    EXPECT_EQ(g.velnor.ntipoperio, 2);
    EXPECT_EQ(g.vpbdfechahoy, conn().serverNow().date());
    EXPECT_EQ(g.vpbc_imputmasca, "9-999-99-99");
    // The length counts the separators: "9-999-99-99" has eight digits and three hyphens, eleven
    // in all.
    EXPECT_EQ(g.vpbn_lenmascara, 11);
}

// Older databases: no edition in the company row and no period kind in the parameters.
TEST_P(SessionTest, MissingSettingColumnsGiveTheDefaults) {
    // Each column is dropped separately, and start() must still succeed. The edition then falls
    // back to "01", the client code to an empty text and the period kind to 1.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE gecompania DROP COLUMN ctipversio")));
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE gecompania DROP COLUMN ccodiclien")));
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE coparametr DROP COLUMN ntipoperio")));
    ASSERT_TRUE(start());
    EXPECT_EQ(globals().vgec_tipversio, "01");
    EXPECT_EQ(globals().velnor.pcodigocliente, "");
    EXPECT_EQ(globals().velnor.ntipoperio, 1);
}

// The menu tree holds the user's own options only, in menu order, keyed by "A" and the
// eleven-character option code.
TEST_P(SessionTest, TheMenuTreeIsTheUsersOwn) {
    option(QStringLiteral("0100000"), QString(), QString(), QStringLiteral("Contabilidad"), 1);
    // Inserted before 0101002 but given the higher order number, 3 against 2. The expected rows
    // therefore match neither insertion order nor code order, only the menu order.
    option(QStringLiteral("0101001"), QStringLiteral("0100000"), QStringLiteral("cofptipasi 1 X"), QStringLiteral("Tipos"), 3);
    option(QStringLiteral("0101002"), QStringLiteral("0100000"), QStringLiteral("cofpmoneda"), QStringLiteral("Monedas"), 2);
    give(QStringLiteral("JPEREZ"), QStringLiteral("0100000"));
    give(QStringLiteral("JPEREZ"), QStringLiteral("0101001"));
    give(QStringLiteral("JPEREZ"), QStringLiteral("0101002"));
    give(QStringLiteral("OTRO"), QStringLiteral("0101003"));
    ASSERT_TRUE(start());
    const Cursor& a = globals().arbol;
    // Fatal on purpose: the loop below reads rows 0 to 2 and has no use without them.
    ASSERT_EQ(a.rowCount(), 3);
    // Keys keep the option code's eleven characters; texts read back without trailing
    // blanks, as every text of the system compares.
    const char* expected[][4] = {
        {"A0100000", "", "Contabilidad", ""},
        {"A0101002", "cofpmoneda", "Monedas", "A0100000"},
        {"A0101001", "cofptipasi 1 X", "Tipos", "A0100000"},
    };
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(a.value(r, "clave").toString(), expected[r][0]);
        // The screen text keeps its arguments, as in "cofptipasi 1 X"; they are not split off when
        // the tree is loaded.
        EXPECT_EQ(a.value(r, "cformasist").toString(), expected[r][1]);
        EXPECT_EQ(a.value(r, "cdetallesi").toString(), expected[r][2]);
        // The parent key is built like the option's own, so a child's "A0100000" equals the key of
        // its menu. A top-level entry has an empty parent key, not a lone "A".
        EXPECT_EQ(a.value(r, "clavepadre").toString(), expected[r][3]);
    }
}

VELNOR_DB_TEST_SUITE(SessionTest);

}  // namespace
