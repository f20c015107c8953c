// The desk's rules as data: the columns each installation reads and writes, what a new
// desk shows, the numbering boxes, the save checks in order, the delete check's order,
// and the currency rows' check.
#include "formas/cashdesk/setup/DeskCurrencyRules.h"
#include "formas/cashdesk/setup/DeskRules.h"

#include "core/Decimal.h"

#include <gtest/gtest.h>

namespace {

using namespace cashdesk;

// The expected list is the base list followed by the additions, so the comparison fixes the order
// of the columns as well as which ones are present.
TEST(DeskRules, ColumnsOfEachInstallation) {
    const QStringList base = desk::columnList(Installation::fixed(""));
    // This has to stop the test on a wrong size, because first() and last() need a list that is
    // not empty.
    ASSERT_EQ(base.size(), 19);
    EXPECT_EQ(base.first(), "ccodigocaj");
    EXPECT_EQ(base.last(), "cconsecman");
    // Client 008200 brings two columns of its own, and they come before the optional ones.
    // Optional columns are declared as table.column but are listed without the table, so
    // "cadefcajas.cusefechpr" adds "cusefechpr".
    const struct { const char* client; QStringList columns; QStringList added; } cases[] = {
        {"000100", {}, {}},
        {"008200", {}, {"cutilmoned", "ccodmoneda"}},
        {"000100", {"cadefcajas.cusefechpr"}, {"cusefechpr"}},
        {"008200", {"cadefcajas.cusefechas", "cadefcajas.cusefechpr"}, {"cutilmoned", "ccodmoneda", "cusefechas", "cusefechpr"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desk::columnList(Installation::fixed(c.client, c.columns)), base + c.added) << c.client;
}

TEST(DeskRules, ANewDesksValues) {
    QStringList shown;
    // Joining the pairs into one text makes a changed value, an extra column or a different order
    // fail alike. An empty value leaves nothing after its equals sign, as with cnombrepor.
    for (const auto& [column, value] : desk::newDeskValues()) shown << column + u'=' + value.toString();
    EXPECT_EQ(shown.join(u' '), "ccierredia=S cmanegiros=S cutilgloba=N cautocanje=N ccajaseca=N cretifondo=S cpermovext=S"
                                " ctiporepor=1 cnombrepor= carqueacaj=N cmuestprev=N cconsecman=N cusefechas=N cusefechpr=N");
}

TEST(DeskRules, Numbering) {
    // A ticked box stays open so that it can be unticked, while the other box closes. With global
    // ticked the result is global open, manual closed and counter closed.
    const struct { bool global, manual; bool globalOpen, manualOpen, counterOpen; } cases[] = {
        {false, false, true, true, true}, {true, false, true, false, false}, {false, true, false, true, false},
    };
    for (const auto& c : cases) {
        const desk::Numbering n{c.global, c.manual};
        EXPECT_EQ(n.globalOpen(), c.globalOpen);
        EXPECT_EQ(n.manualOpen(), c.manualOpen);
        EXPECT_EQ(n.counterOpen(), c.counterOpen);
    }
    // Both expectations start from this same constant state: ticking global clears manual, while
    // unticking global leaves manual as it was.
    const desk::Numbering manual{false, true};
    EXPECT_FALSE(manual.tickGlobal(true).manual) << "ticking one unticks the other";
    EXPECT_TRUE(manual.tickGlobal(false).manual);
}

TEST(DeskRules, SaveChecksInOrder) {
    // Rows with several faults show which check comes first: the first row lacks code, name and
    // file, yet gets the code message. A code of zeros counts as empty, and a blank file name is
    // refused for kind 2 only.
    const struct { const char* code; const char* name; int kind; const char* file; const char* message; } cases[] = {
        {"", "", 2, "", "El código de la caja está vacio"},
        {"000", "Caja", 1, "", "El código de la caja está vacio"},
        {"0", "Caja", 1, "", "El código de la caja está vacio"},
        {"7", "  ", 2, "", "La descripción de la caja está vacia"},
        {"7", "Caja", 2, " ", "Nombre del reporte grafico NO INGRESADO"},
        {"7", "Caja", 1, "", ""},
        {"7", "Caja", 2, "recibo.frx", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desk::saveRefusal(c.code, c.name, c.kind, c.file).message, QString::fromUtf8(c.message)) << c.code << c.name;
    EXPECT_EQ(desk::paddedCode(" 7 "), "007");
    EXPECT_EQ(desk::deleteCheckTables().join(u','),
              "camonecaja,causrxcaja,casaldocaj,cahenctran,cahsaldoca,caprodxcaj,calinxcaja,caenctrans,caencadepo");
}

TEST(DeskRules, TheCurrencyRowCheck) {
    // The maximum must exceed the minimum, so 0/0 is refused. The fund may equal the minimum but
    // not fall below it: with 100/500, 99 is refused and 100 passes. A fund of 900 passes too, as
    // the maximum does not limit it.
    const struct { const char* currency; const char* minimum; const char* maximum; const char* fund; const char* message; } cases[] = {
        {"", "0", "100", "0", "Debe seleccionar el tipo de moneda"},
        {"COL", "-1", "100", "0", "El mínimo de efectivo en caja no puede ser negativo"},
        {"COL", "0", "0", "0", "El máximo de efectivo en caja debe ser mayor al mínimo"},
        {"COL", "500", "100", "600", "El máximo de efectivo en caja debe ser mayor al mínimo"},
        {"COL", "100", "500", "99", "El monto ideal debe ser mayor al mínimo de efectivo en caja"},
        {"COL", "100", "500", "100", ""},
        {"COL", "100", "500", "900", ""},
    };
    for (const auto& c : cases) {
        Cursor rows = currency::emptyWorkSet();
        rows.appendNamed({{"ccodmoneda", QString::fromLatin1(c.currency)}, {"nminefecti", Decimal::fromString(QString::fromLatin1(c.minimum))},
                          {"nmaxefecti", Decimal::fromString(QString::fromLatin1(c.maximum))}, {"nmontoidea", Decimal::fromString(QString::fromLatin1(c.fund))}});
        EXPECT_EQ(currency::rowRefusal(rows, 0), QString::fromUtf8(c.message)) << c.minimum << "/" << c.maximum << "/" << c.fund;
    }
    Cursor twice = currency::emptyWorkSet();
    twice.appendNamed({{"ccodmoneda", QString("COL")}});
    twice.appendNamed({{"ccodmoneda", QString("USD")}});
    EXPECT_FALSE(currency::hasDuplicates(twice));
    // The trailing blank is deliberate: "COL " must count as the same currency as "COL".
    twice.appendNamed({{"ccodmoneda", QString("COL ")}});
    EXPECT_TRUE(currency::hasDuplicates(twice));
}

}  // namespace
