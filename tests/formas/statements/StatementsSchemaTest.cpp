// What the statement reads of the member record is laid down on both engines, the
// member's history copy included.
#include "StatementsTestSupport.h"

namespace {

class StatementsSchemaTest : public StatementsTest {};

TEST_P(StatementsSchemaTest, MemberColumnsCataloguesAndTheHistoryCopy) {
    const QStringList added = {QStringLiteral("ccodsubdep"), QStringLiteral("ccodgrupos"), QStringLiteral("csexoasoci"),
                               QStringLiteral("cemailasoc"), QStringLiteral("cemisiones"), QStringLiteral("cteletraba"),
                               QStringLiteral("cextentrab"), QStringLiteral("ctelecelul"), QStringLiteral("cteledomic"),
                               QStringLiteral("cmuestclav")};
    for (const QString& column : added) {
        EXPECT_TRUE(conn().columnExists(QStringLiteral("asmaestras"), column)) << column.toStdString();
        EXPECT_TRUE(conn().columnExists(QStringLiteral("ashmaestra"), column)) << column.toStdString();
    }
    EXPECT_EQ(conn().tableColumns(QStringLiteral("assubdepar")), (QStringList{QStringLiteral("ccodsubdep"), QStringLiteral("cnombsubde")}));
    EXPECT_EQ(conn().tableColumns(QStringLiteral("asgrupinte")), (QStringList{QStringLiteral("ccodgrupos"), QStringLiteral("cnombgrupo")}));
    // A member written without them holds empty texts.
    insert(QStringLiteral("asmaestras"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")}});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cemailasoc FROM asmaestras WHERE cidasociad = 'A1'")).type(), Value::Type::Text);
}

VELNOR_DB_TEST_SUITE(StatementsSchemaTest);

}  // namespace
