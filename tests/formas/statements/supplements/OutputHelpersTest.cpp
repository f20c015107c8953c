// The outputs' helpers: the page picker and the starting member, the member's photo and
// a product's balance charges.
#include "../StatementsTestSupport.h"

#include "Screenshots.h"
#include "clases/controls/clspagina.h"
#include "formas/statements/supplements/OutputHelpers.h"

#include <QSpinBox>
#include <QTest>

using namespace statements;

namespace {

// Drives a real picker widget with key events and checks met_numeropagina through plain callbacks,
// so that choosing a number and turning it into a row are tested apart. The two database tests
// insert their own rows, read them through the helpers and end by renaming a table so that the
// next read fails. That rename has to stay last, since later reads in the same test would miss the
// table.
QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// The picker driven by keys: the number typed over the proposed one, then Enter or Escape.
int typed(const char* keys, Qt::Key last, int highest = 5) {
    clspagina picker(highest, 1, s("pagina"), s("F"));
    picker.show();
    QSpinBox* box = picker.number();
    box->setFocus();
    // Ctrl+A selects the proposed number so that the first key replaces it; without it a typed 3
    // would join the digit already there.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromLatin1(keys));
    QTest::keyClick(box, last);
    return picker.prp_nnumpagina;
}

TEST(StatementPagePicker, KeysChooseTheNumber) {
    EXPECT_EQ(typed("3", Qt::Key_Return), 3);
    EXPECT_EQ(typed("5", Qt::Key_Enter), 5);
    EXPECT_EQ(typed("3", Qt::Key_Escape), 1);    // closed without choosing: the lowest
    EXPECT_EQ(typed("9", Qt::Key_Return), 1);    // out of range is not taken
    clspagina picker(120, 1, s("pagina"), s("F"));
    picker.show();
    saveScreenshot(&picker, s("clspagina"));
}

TEST(StatementPagePicker, StartingMember) {
    struct Case {
        int members, chosen, row;
    };
    // Members, number chosen, row expected: the row is the number less one, kept between 0 and the
    // last row. So 4 of 10 gives 3, 0 gives 0 and 11 gives 9; with no members it is still 0, not
    // -1.
    const Case cases[] = {{10, 1, 0}, {10, 10, 9}, {10, 4, 3}, {10, 0, 0}, {10, 11, 9}, {0, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(met_numeropagina(c.members, [&](int) { return c.chosen; }), c.row) << c.members << " " << c.chosen;
    int asked = 0;
    // The callback is handed the member count as the highest number.
    met_numeropagina(7, [&](int highest) { return asked = highest; });
    EXPECT_EQ(asked, 7);
}

class OutputHelpersTest : public StatementsTest {};

TEST_P(OutputHelpersTest, PhotoOfEachMember) {
    QTemporaryDir dir;
    const QString photo = dir.filePath(s("ana.jpg"));
    QFile f(photo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty file is enough: the path comes back for a file that exists, whatever it holds.
    f.close();
    insert(s("asmaestras"), {{s("cidasociad"), s("1")}, {s("crutafotoa"), s(" ") + photo + s(" ")}});
    insert(s("asmaestras"), {{s("cidasociad"), s("2")}, {s("crutafotoa"), dir.filePath(s("falta.jpg"))}});
    insert(s("asmaestras"), {{s("cidasociad"), s("3")}});
    // Member 1's path comes back without the blanks stored around it. Member 2's file is missing,
    // member 3 has no path and member 4 no row: each gives an empty path and no message.
    EXPECT_EQ(met_rutafotoasoc(conn(), s("1")), photo);
    EXPECT_EQ(met_rutafotoasoc(conn(), s("2")), QString());
    EXPECT_EQ(met_rutafotoasoc(conn(), s("3")), QString());
    EXPECT_EQ(met_rutafotoasoc(conn(), s("4")), QString());
    EXPECT_TRUE(dialogs.empty());
    ASSERT_TRUE(conn().exec(s("ALTER TABLE asmaestras RENAME TO asmaestras_x")));
    EXPECT_EQ(met_rutafotoasoc(conn(), s("1")), QString());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text, s("No se pudo obtener la ruta de la foto"));
    EXPECT_EQ(dialogs.shown()[0].message.icon, Dialogs::Icon::Exclamation);
}

TEST_P(OutputHelpersTest, BalanceChargesOfAProduct) {
    const auto charge = [&](const char* code, const char* pct, const char* usePct, const char* fixed, const char* useFixed,
                            const char* op, const char* onBalance) {
        insert(s("decargosdec"), {{s("ccodcargos"), s(code)}, {s("cutilporce"), s(usePct)}, {s("nmtoporcen"), d(pct)},
                                  {s("cutilmonto"), s(useFixed)}, {s("nmontomtos"), d(fixed)}, {s("coperadore"), s(op)},
                                  {s("caplisaldo"), s(onBalance)}});
    };
    const auto allow = [&](const char* product, const char* code) {
        insert(s("dederecarg"), {{s("ccoddeducc"), s(product)}, {s("ccodcargos"), s(code)}});
    };
    charge("C1", "2", "S", "0", "N", "+", "S");
    charge("C2", "0", "N", "100", "S", "-", "S");
    charge("C3", "5", "S", "0", "N", "+", "N");   // not on the balance
    allow("0001", "C1");
    allow("0001", "C2");
    allow("0002", "C3");
    // C1 adds 2% of 500, which is 10, and C2 takes off a fixed 100: 10 - 100 = -90.
    EXPECT_EQ(met_apliccargo(conn(), s("0001"), d("500")), d("-90"));
    // The balance is rounded to four decimals before the percentage is taken; unrounded, 2% would
    // give 2.46913578.
    EXPECT_EQ(met_apliccargo(conn(), s("0001"), d("123.456789")), d("2.469136") - d("100"));   // 123.4568 x 2%
    EXPECT_EQ(met_apliccargo(conn(), s("0002"), d("500")), Decimal());
    EXPECT_EQ(met_apliccargo(conn(), s("0003"), d("500")), Decimal());
    ASSERT_TRUE(conn().exec(s("ALTER TABLE decargosdec RENAME TO decargosdec_x")));
    // A failed read gives zero and a log entry but no dialog, so the result alone does not tell it
    // from a product without charges.
    EXPECT_EQ(met_apliccargo(conn(), s("0001"), d("500")), Decimal());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(logText().isEmpty());
}

}  // namespace

VELNOR_DB_TEST_SUITE(OutputHelpersTest);
