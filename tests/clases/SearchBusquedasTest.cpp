// The modal search window BUSQUEDAS: what the user types is matched literally (quotes,
// % and _ included) and case-insensitively; an accepted row hands back its key and the
// whole row.
#include "ScriptedDialogs.h"
#include "TestDb.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

namespace {

void typeInto(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

QStringList column(const Cursor& c, const QString& name) {
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, name).toString();
    return out;
}

}  // namespace

class SearchBusquedas : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE zzbusqueda (ccodigo VARCHAR(10) PRIMARY KEY,"
                                               " cdetalle VARCHAR(40) NOT NULL, nmonto NUMERIC(12,2) NOT NULL,"
                                               " cactivo VARCHAR(1) NOT NULL)")));
        const char* rows[][4] = {
            {"01", "50% off", "10.50", "S"}, {"02", "50 off", "20.00", "S"}, {"03", "a_b", "70.00", "S"},
            {"04", "aXb", "40.00", "S"},     {"05", "O'Brien", "50.00", "S"}, {"06", "obrien", "60.00", "S"},
            {"07", "abc", "30.00", "S"},     {"08", "ab", "80.00", "N"},      {"09", "c\\d", "90.00", "S"},
        };
        for (const auto& r : rows)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO zzbusqueda VALUES (?, ?, ?, ?)"),
                                    {r[0], r[1], *Decimal::parse(QString::fromLatin1(r[2])), r[3]}));
    }
    void configure(BUSQUEDAS& s) {
        s.prp_nombtabla = QStringLiteral("zzbusqueda");
        s.prp_tiposbusq = QStringLiteral("ccodigo, upper(cdetalle) AS cmayuscul, nmonto");
        s.prp_encabezados = QStringLiteral("Código,Detalle,Monto");
        s.prp_anchos = QStringLiteral("80,200,90");
        s.prp_columnas = 3;
        s.prp_campollave = QStringLiteral("ccodigo");
        s.prp_titbusqueda = QStringLiteral("Búsqueda de Pruebas");
        s.prp_ordeninicial = 2;
    }
    txttexcarc* searchBox(BUSQUEDAS& s) { return s.findChild<txttexcarc*>(QStringLiteral("txtbuscar")); }
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};

// Quotes, % and _ and the escape character are matched as typed, never as patterns or
// statement text, in either case.
TEST_P(SearchBusquedas, TypedTextMatchesLiterally) {
    BUSQUEDAS s;
    configure(s);
    ASSERT_TRUE(s.init());
    EXPECT_EQ(s.rows().rowCount(), 9);
    struct Case { const char* typed; QStringList codes; };
    const Case cases[] = {
        {"%", {"01"}},
        {"50%", {"01"}},
        {"_", {"03"}},
        {"a_b", {"03"}},
        {"O'Brien", {"05"}},
        {"o'BRIEN", {"05"}},
        {"'", {"05"}},
        {"\\", {"09"}},
        {"AB", {"07", "08"}},   // "A_B" holds no "ab"
        {"zz", {}},
    };
    for (const Case& c : cases) {
        auto* box = searchBox(s);
        box->clear();
        typeInto(box, QString::fromLatin1(c.typed));
        QStringList codes = column(s.rows(), QStringLiteral("ccodigo"));
        codes.sort();
        EXPECT_EQ(codes, c.codes) << c.typed;
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'\n').toStdString();
}

// The rows are ordered by the column searched; the fixed condition takes bound values.
TEST_P(SearchBusquedas, OrderedByTheChosenColumnUnderTheFixedCondition) {
    BUSQUEDAS s;
    configure(s);
    s.prp_filtrardatos = QStringLiteral("cactivo = ? AND nmonto >= ?");
    s.prp_filtrarparams = {QStringLiteral("S"), Decimal(30)};
    ASSERT_TRUE(s.init());
    // Text order follows the server's collation; the order itself is checked on amounts.
    QStringList details = column(s.rows(), QStringLiteral("cmayuscul"));
    QStringList expected{"A_B", "ABC", "AXB", "C\\D", "O'BRIEN", "OBRIEN"};
    details.sort();
    expected.sort();
    EXPECT_EQ(details, expected);

    auto* columns = s.findChild<QComboBox*>(QStringLiteral("cmbcampos"));
    ASSERT_EQ(columns->count(), 3);
    EXPECT_EQ(columns->itemText(2), "Monto");
    columns->setCurrentIndex(2);
    emit columns->activated(2);
    EXPECT_EQ(column(s.rows(), QStringLiteral("ccodigo")), (QStringList{"07", "04", "05", "06", "03", "09"}));
    typeInto(searchBox(s), "5");   // amounts are searched as their text
    EXPECT_EQ(column(s.rows(), QStringLiteral("ccodigo")), QStringList{"05"});

    auto* grid = s.findChild<QTableView*>(QStringLiteral("grdbusqueda"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Detalle");
    EXPECT_EQ(grid->model()->columnCount(), 3);
}

// Enter accepts the current row: its key and the whole row come back. Arrow keys in the
// search box move through the rows.
TEST_P(SearchBusquedas, AcceptingGivesTheKeyAndTheRow) {
    BUSQUEDAS s;
    configure(s);
    s.prp_columnas = 2;   // the amount is selected with the row but not shown
    s.prp_ordeninicial = 1;
    ASSERT_TRUE(s.init());
    QTimer::singleShot(0, &s, [&] {
        auto* box = searchBox(s);
        typeInto(box, "0");
        pressKey(box, Qt::Key_Down);
        pressKey(box, Qt::Key_Return);
    });
    QTimer::singleShot(5000, &s, [&] { s.reject(); });
    ASSERT_EQ(s.show(), 1);
    EXPECT_EQ(s.botonbuscar->value, 1);
    EXPECT_EQ(s.prp_valorllave.toString(), "02");
    ASSERT_EQ(s.curbusqueda.rowCount(), 1);
    EXPECT_EQ(s.curbusqueda.value(QStringLiteral("cmayuscul")).toString(), "50 OFF");
    EXPECT_EQ(s.curbusqueda.value(QStringLiteral("nmonto")).toDecimal(), Decimal(20));
}

TEST_P(SearchBusquedas, EscapeCancels) {
    BUSQUEDAS s;
    configure(s);
    QTimer::singleShot(0, &s, [&] { pressKey(searchBox(s), Qt::Key_Escape); });
    QTimer::singleShot(5000, &s, [&] { s.reject(); });
    EXPECT_EQ(s.show(), 0);   // init() runs when the screen did not call it
    EXPECT_EQ(s.botonbuscar->value, 0);
    EXPECT_TRUE(s.prp_valorllave.isNull());
    EXPECT_TRUE(s.curbusqueda.isEmpty());
}

// The key need not be among the columns shown; a key that is not a column, or a table
// text with a statement separator, is refused before anything is read.
TEST_P(SearchBusquedas, KeyOutsideTheColumnsAndRefusedSettings) {
    BUSQUEDAS s;
    configure(s);
    s.prp_tiposbusq = QStringLiteral("cdetalle");
    s.prp_columnas = 1;
    ASSERT_TRUE(s.init());
    typeInto(searchBox(s), "abc");
    ASSERT_EQ(s.rows().rowCount(), 1);
    s.aceptar();
    EXPECT_EQ(s.prp_valorllave.toString(), "07");

    // Over a join whose tables share the key's name, with the key qualified and not shown.
    BUSQUEDAS joined;
    configure(joined);
    joined.prp_nombtabla = QStringLiteral("zzbusqueda a JOIN zzbusqueda b ON b.ccodigo = a.ccodigo");
    joined.prp_tiposbusq = QStringLiteral("a.cdetalle, b.nmonto");
    joined.prp_columnas = 2;
    joined.prp_campollave = QStringLiteral("a.ccodigo");
    joined.prp_ordeninicial = 2;
    ASSERT_TRUE(joined.init());
    ASSERT_EQ(joined.rows().rowCount(), 9);
    EXPECT_EQ(joined.rows().value(0, QStringLiteral("cdetalle")).toString(), "50% off");   // 10.50, the least
    joined.aceptar();
    EXPECT_EQ(joined.prp_valorllave.toString(), "01");

    struct Case { const char* table; const char* key; };
    const Case refused[] = {
        {"zzbusqueda; DELETE FROM zzbusqueda", "ccodigo"},
        {"zzbusqueda", "ccodigo; DROP TABLE zzbusqueda"},
        {"zzbusqueda", "lower(ccodigo)"},
        {"", "ccodigo"},
    };
    for (const Case& c : refused) {
        BUSQUEDAS bad;
        configure(bad);
        bad.prp_nombtabla = QString::fromLatin1(c.table);
        bad.prp_campollave = QString::fromLatin1(c.key);
        dialogs.clear();
        EXPECT_FALSE(bad.init()) << c.table << " / " << c.key;
        EXPECT_EQ(dialogs.count(), 1);
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM zzbusqueda")).toInt(), 9);
}

// A read that fails (a column that does not exist) shows the server's error.
TEST_P(SearchBusquedas, FailedReadIsShown) {
    BUSQUEDAS s;
    configure(s);
    s.prp_tiposbusq = QStringLiteral("ccodigo, cnoexiste");
    EXPECT_FALSE(s.init());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
}

VELNOR_DB_TEST_SUITE(SearchBusquedas);
