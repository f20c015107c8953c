// met_repcorreo: the default format is read afresh each time e-mail delivery is ticked;
// a failed read says so and sets nothing.
#include "../StatementsTestSupport.h"

#include "formas/statements/output/DefaultFormat.h"

namespace {

class DefaultFormatTest : public StatementsTest {};

TEST_P(DefaultFormatTest, ReadEachTimeAndAFailedReadSetsNothing) {
    // An UPDATE on an empty table succeeds without changing anything, so a row is made first or
    // the reads below would find none.
    if (conn().scalar(QStringLiteral("SELECT COUNT(*) FROM asparamete")).toInt() == 0)
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO asparamete (crepestcta) VALUES (3)")));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET crepestcta = 3")));
    EXPECT_EQ(statements::met_repcorreo(conn()), 3);
    // The value changes on the same connection between two calls; a value kept from the first read
    // would still give 3.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET crepestcta = 16")));
    EXPECT_EQ(statements::met_repcorreo(conn()), 16);
    EXPECT_TRUE(dialogs.empty());

    ASSERT_TRUE(conn().begin());
    // Renaming the table makes the read fail, and the rollback gives the name back for whatever
    // runs next.
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE asparamete RENAME TO asparamete_fuera")));
    EXPECT_EQ(statements::met_repcorreo(conn()), std::nullopt);
    conn().rollback();
    // The two good reads showed nothing, so this one message is the failed read's.
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Inconsistencia al consultar parámetro de reporte"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del Sistema"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

}  // namespace

VELNOR_DB_TEST_SUITE(DefaultFormatTest);
