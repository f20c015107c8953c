// The exchange-rate screen cofpticamb and its writer: the currencies offered, the refusals
// with their exact texts, storing a day's rates, the duplicate day and other failures,
// and the keyboard.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/cmdsalirforma.h"
#include "clases/controls/grabar.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/grid/CursorGrid.h"
#include "formas/accounting/reference/ExchangeRateWriter.h"
#include "formas/accounting/reference/cofpticamb.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <memory>

namespace {

const QDate kWorkingDate(2024, 3, 1);

Decimal dec(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class CofpTicambTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};

    void SetUp() override {
        DbTest::SetUp();
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = "0101003    ";
        g.vpbcnomfor = "cofpticamb";
        g.vpbc_detaaplica = "Tipos de Cambio";
        g.vpbdfechahoy = kWorkingDate;
        // "001" is the local currency laid down with the database; "003" the reference.
        for (auto [code, name, sign] : {std::tuple{"003", "Dólar", "$"}, {"002", "Euro", "€"}})
            ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES (?, ?, ?)",
                                    {code, name, sign}));
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmonerefer = '003'"));
    }

    std::unique_ptr<cofpticamb> open() {
        auto s = std::make_unique<cofpticamb>();
        EXPECT_TRUE(s->start());
        return s;
    }

    template <class T>
    static T* child(cofpticamb& s, const char* name) {
        auto* w = s.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static cmbingrsql* combo(cofpticamb& s) { return child<cmbingrsql>(s, "cmbmoneda2"); }
    static txtfechas* date(cofpticamb& s) { return child<txtfechas>(s, "txtfecha"); }
    static txtdetalle* selling(cofpticamb& s) { return child<txtdetalle>(s, "txtventa"); }
    static txtdetalle* buying(cofpticamb& s) { return child<txtdetalle>(s, "txtcompra"); }
    static CursorGrid* history(cofpticamb& s) { return child<CursorGrid>(s, "grdtipocambio"); }

    static void enter(cofpticamb& s, const QDate& day, const char* sell, const char* buy) {
        date(s)->setDate(day);
        selling(s)->setText(QString::fromLatin1(sell));
        buying(s)->setText(QString::fromLatin1(buy));
    }

    // The history as shown: "day|selling|buying" per row.
    static QStringList shownHistory(cofpticamb& s) {
        CursorGrid* g = history(s);
        QStringList out;
        for (int r = 0; r < g->rows()->rowCount(); ++r)
            out << QStringList{g->rows()->displayText(r, 0), g->rows()->displayText(r, 1), g->rows()->displayText(r, 2)}
                       .join(u'|');
        return out;
    }

    qint64 rateRows(const QString& currency) {
        return conn().scalar("SELECT COUNT(*) FROM cotipocambio WHERE ccodmoneda = ?", {currency}).toInt();
    }
};

// The screen offers every currency but the local one (the reference currency included),
// three columns bound to the code; the first is chosen with its history, the date is the
// working date and both rates are 0.
TEST_P(CofpTicambTest, OpensWithTheForeignCurrencies) {
    ASSERT_TRUE(conn().exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES (?, ?, ?, ?)",
                            {"002", QDateTime(QDate(2024, 2, 28), QTime(0, 0)), dec("700.25"), dec("690.5")}));
    auto s = open();
    EXPECT_EQ(s->windowTitle(), "Tipos de Cambio");
    EXPECT_FALSE(s->windowFlags() & Qt::WindowCloseButtonHint);
    cmbingrsql* c = combo(*s);
    ASSERT_EQ(c->count(), 2);
    EXPECT_EQ(c->model()->columnCount(), 3);
    const QStringList expected[] = {{"Euro", "002", "€"}, {"Dólar", "003", "$"}};
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(c->model()->index(r, k).data().toString(), expected[r][k]);
    EXPECT_EQ(c->value().toString(), "002");
    EXPECT_EQ(c->currentText(), "Euro");

    EXPECT_EQ(date(*s)->date(), kWorkingDate);
    EXPECT_TRUE(date(*s)->promodifecha());
    for (txtdetalle* rate : {selling(*s), buying(*s)}) {
        EXPECT_EQ(rate->entryMask(), "9,999.99");
        EXPECT_EQ(rate->text(), "0.00");
        EXPECT_EQ(rate->maximum(), dec("9999.99"));
        EXPECT_TRUE(rate->isEnabled());
    }
    EXPECT_TRUE(child<grabar>(*s, "grabar1")->isEnabled());
    EXPECT_NE(child<cmdsalirforma>(*s, "cmdsalirforma1"), nullptr);

    CursorGrid* g = history(*s);
    const QStringList headers{"Fecha", "Precio Venta", "Precio Compra"};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g->model()->headerData(k, Qt::Horizontal).toString(), headers[k]);
    EXPECT_EQ(g->toolTip(), "Datos solo de Lectura");
    EXPECT_TRUE(g->alternatingRowColors());
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(g->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_EQ(g->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignHCenter));   // the day centred
    EXPECT_EQ(shownHistory(*s), QStringList{"28/02/2024|700.25|690.50"});
    EXPECT_TRUE(dialogs.empty());

    // Closing releases the result sets it opened.
    s->show();
    s->close();
    EXPECT_TRUE(s->session().names().isEmpty());
}

// The screen does not open without readable parameters or without a foreign currency.
TEST_P(CofpTicambTest, RefusesToOpenWithoutALocalOrForeignCurrency) {
    const struct { const char* breaking; const char* text; } cases[] = {
        {"DROP TABLE coparametr", "No hay moneda local registrada..."},
        {"DELETE FROM coparametr", "No hay moneda local registrada..."},
        {"DELETE FROM comoneda WHERE ccodmoneda <> '001'", "No hay Moneda Local registrada..."},
        {"DROP TABLE comoneda", "No hay Moneda Local registrada..."},
    };
    for (const auto& c : cases) {
        auto db = testdb::make(GetParam());
        globalsForUpdate().vpbn_conexionqx = db->conn.get();
        db->conn->exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Euro', 'E')");
        ASSERT_TRUE(db->conn->exec(c.breaking)) << c.breaking;
        dialogs.clear();
        cofpticamb s;
        EXPECT_FALSE(s.start()) << c.breaking;
        ASSERT_EQ(dialogs.count(), 1) << c.breaking;
        EXPECT_EQ(dialogs.last().text, c.text) << c.breaking;
        EXPECT_EQ(dialogs.last().title, "Error...");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        globalsForUpdate().vpbn_conexionqx = m_db->conn.get();
    }
}

// A day's rates are stored at 00:00 of the day with two decimals, exactly; the rates stay
// in their boxes and the history shows the new day in date order. A buying rate above the
// selling rate is stored without remark.
TEST_P(CofpTicambTest, StoresTheRatesOfADay) {
    auto s = open();
    enter(*s, QDate(2024, 3, 1), "512.40", "505.10");
    ASSERT_TRUE(s->grabarTipoCambio());
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
    Cursor row;
    conn().exec("SELECT dfechatipo, ntipocamve, ntipocamco FROM cotipocambio WHERE ccodmoneda = '002'", {}, &row);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(row.value(0, 1).toDecimal(), dec("512.40"));
    EXPECT_EQ(row.value(0, 2).toDecimal(), dec("505.10"));
    EXPECT_EQ(selling(*s)->text(), "512.40");
    EXPECT_EQ(buying(*s)->text(), "505.10");

    enter(*s, QDate(2024, 3, 3), "1,234.56", "1,300.01");
    ASSERT_TRUE(s->grabarTipoCambio());
    enter(*s, QDate(2024, 3, 2), "512.40", "505.10");
    ASSERT_TRUE(s->grabarTipoCambio());
    EXPECT_EQ(shownHistory(*s),
              QStringList({"03/03/2024|1,234.56|1,300.01", "02/03/2024|512.40|505.10", "01/03/2024|512.40|505.10"}));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(rateRows("003"), 0);
}

// A second rate for the same currency and day is refused with "Datos de Fecha ya
// Registrada" and both rates go back to 0; the history still has one row for the day.
// The same day of another currency is stored.
TEST_P(CofpTicambTest, SecondRateForTheSameDayIsRefused) {
    auto s = open();
    enter(*s, QDate(2024, 3, 1), "512.40", "505.10");
    ASSERT_TRUE(s->grabarTipoCambio());
    const QString before = testdb::snapshot(conn());
    enter(*s, QDate(2024, 3, 1), "515.00", "507.00");
    EXPECT_FALSE(s->grabarTipoCambio());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Datos de Fecha ya Registrada");
    EXPECT_EQ(dialogs.last().title, "Error...");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(selling(*s)->text(), "0.00");
    EXPECT_EQ(buying(*s)->text(), "0.00");
    EXPECT_EQ(date(*s)->date(), QDate(2024, 3, 1));
    EXPECT_EQ(shownHistory(*s), QStringList{"01/03/2024|512.40|505.10"});
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // The other currency, chosen by the user: its own (empty) history; date and rates
    // typed stay.
    enter(*s, QDate(2024, 3, 1), "600.00", "590.00");
    pressKey(combo(*s), Qt::Key_Down);
    EXPECT_EQ(combo(*s)->value().toString(), "003");
    EXPECT_TRUE(shownHistory(*s).isEmpty());
    EXPECT_EQ(selling(*s)->text(), "600.00");
    ASSERT_TRUE(s->grabarTipoCambio());
    EXPECT_EQ(rateRows("003"), 1);
    pressKey(combo(*s), Qt::Key_Up);
    EXPECT_EQ(shownHistory(*s), QStringList{"01/03/2024|512.40|505.10"});
}

// A failure that is not a day already registered shows the server's error, not the
// duplicate text, and keeps the rates typed.
TEST_P(CofpTicambTest, OtherFailuresShowTheServersError) {
    // A rate table that refuses a buying rate above the selling rate.
    ASSERT_TRUE(conn().exec("DROP TABLE cotipocambio"));
    ASSERT_TRUE(conn().exec("CREATE TABLE cotipocambio (ccodmoneda VARCHAR(3) NOT NULL, dfechatipo TIMESTAMP NOT NULL,"
                            " ntipocamve NUMERIC(12,2) NOT NULL, ntipocamco NUMERIC(12,2) NOT NULL,"
                            " PRIMARY KEY (ccodmoneda, dfechatipo), CHECK (ntipocamco <= ntipocamve))"));
    auto s = open();
    const QString before = testdb::snapshot(conn());
    enter(*s, QDate(2024, 3, 1), "500.00", "510.00");
    EXPECT_FALSE(s->grabarTipoCambio());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().title, "Mensaje de error");
    EXPECT_NE(dialogs.last().text, "Datos de Fecha ya Registrada");
    EXPECT_FALSE(dialogs.last().text.trimmed().isEmpty());
    EXPECT_EQ(selling(*s)->text(), "500.00");
    EXPECT_EQ(buying(*s)->text(), "510.00");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Zero rates, a missing date and a rate out of the mask's bounds store nothing.
TEST_P(CofpTicambTest, EntryChecksStoreNothing) {
    const struct {
        const char* sell;
        const char* buy;
        bool withDate;
        const char* text;
        const char* title;
    } cases[] = {
        {"0", "505.10", true, "Recuerde Ingresar ambos Tipos de Cambio", "Validando..."},
        {"512.40", "0.00", true, "Recuerde Ingresar ambos Tipos de Cambio", "Validando..."},
        {"", "", false, "Recuerde Ingresar ambos Tipos de Cambio", "Validando..."},
        {"512.40", "505.10", false, "Debe Ingresar Fecha", "Validando..."},
        {"-5.00", "505.10", true, nullptr, "Atención"},
    };
    auto s = open();
    const QString before = testdb::snapshot(conn());
    for (const auto& c : cases) {
        dialogs.clear();
        enter(*s, c.withDate ? QDate(2024, 3, 1) : QDate(), c.sell, c.buy);
        EXPECT_FALSE(s->grabarTipoCambio()) << c.sell << " " << c.buy;
        ASSERT_EQ(dialogs.count(), 1) << c.sell << " " << c.buy;
        if (c.text) {
            EXPECT_EQ(dialogs.last().text, c.text);
        }
        EXPECT_EQ(dialogs.last().title, c.title);
    }
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // Leaving the date box empty is refused with the same text.
    dialogs.clear();
    date(*s)->clear();
    EXPECT_FALSE(date(*s)->interactiveValid());
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe Ingresar Fecha"});
}

// The writer: a day that has a row at any time of it is a duplicate; a day stored by
// another workstation is a duplicate on this one; a failure inside a caller's
// transaction leaves that transaction usable on both engines.
TEST_P(CofpTicambTest, WriterTellsDuplicatesFromFailures) {
    ASSERT_TRUE(conn().exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES (?, ?, 1, 1)",
                            {"002", QDateTime(QDate(2024, 3, 1), QTime(10, 30))}));
    ExchangeRateWriter writer(conn());
    EXPECT_EQ(writer.store({"002", QDate(2024, 3, 1), dec("2"), dec("2")}).outcome,
              ExchangeRateWriter::Outcome::Duplicate);
    EXPECT_EQ(rateRows("002"), 1);

    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    ExchangeRateWriter first(*other);
    ASSERT_EQ(first.store({"003", QDate(2024, 3, 4), dec("512.4"), dec("505.1")}).outcome,
              ExchangeRateWriter::Outcome::Stored);
    EXPECT_EQ(writer.store({"003", QDate(2024, 3, 4), dec("515"), dec("507")}).outcome,
              ExchangeRateWriter::Outcome::Duplicate);
    EXPECT_EQ(rateRows("003"), 1);

    // Rates travel exactly and are rounded to two decimals.
    ASSERT_EQ(writer.store({"003", QDate(2024, 3, 5), dec("0.125"), dec("9999.994")}).outcome,
              ExchangeRateWriter::Outcome::Stored);
    Cursor row;
    conn().exec("SELECT ntipocamve, ntipocamco FROM cotipocambio WHERE ccodmoneda = '003' AND dfechatipo = ?",
                {QDateTime(QDate(2024, 3, 5), QTime(0, 0))}, &row);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toDecimal(), dec("0.13"));
    EXPECT_EQ(row.value(0, 1).toDecimal(), dec("9999.99"));

    // A refused insert inside a caller's transaction: the transaction goes on.
    ASSERT_TRUE(conn().exec("DROP TABLE cotipocambio"));
    ASSERT_TRUE(conn().exec("CREATE TABLE cotipocambio (ccodmoneda VARCHAR(3) NOT NULL, dfechatipo TIMESTAMP NOT NULL,"
                            " ntipocamve NUMERIC(12,2) NOT NULL, ntipocamco NUMERIC(12,2) NOT NULL,"
                            " PRIMARY KEY (ccodmoneda, dfechatipo), CHECK (ntipocamco <= ntipocamve))"));
    {
        Transaction t(conn());
        ASSERT_TRUE(t.ok());
        const auto failed = writer.store({"002", QDate(2024, 3, 1), dec("1"), dec("2")});
        EXPECT_EQ(failed.outcome, ExchangeRateWriter::Outcome::Failed);
        EXPECT_FALSE(failed.error.isEmpty());
        EXPECT_EQ(writer.store({"002", QDate(2024, 3, 1), dec("2"), dec("1")}).outcome,
                  ExchangeRateWriter::Outcome::Stored);
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(rateRows("002"), 1);
    EXPECT_EQ(writer.store({"002", QDate(), dec("2"), dec("1")}).outcome, ExchangeRateWriter::Outcome::Failed);
}

// Keyboard alone: Tab follows the layout; Enter in a box stores the rates.
TEST_P(CofpTicambTest, KeyboardAlone) {
    auto s = open();
    QStringList chain;
    QWidget* w = combo(*s);
    for (int i = 0; i < 7; ++i) {
        chain << w->objectName();
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
    }
    EXPECT_EQ(chain, QStringList({"cmbmoneda2", "txtfecha", "txtventa", "txtcompra", "grabar1", "grdtipocambio",
                                  "cmdsalirforma1"}));
    s->show();
    enter(*s, QDate(2024, 3, 1), "512.40", "505.10");
    pressKey(buying(*s), Qt::Key_Return);
    EXPECT_EQ(rateRows("002"), 1);
    pressKey(date(*s), Qt::Key_Enter);
    EXPECT_EQ(dialogs.texts(), QStringList{"Datos de Fecha ya Registrada"});
    EXPECT_TRUE(s->isVisible());

    // Where the platform gives the window focus: after storing, the focus is back on the
    // date with its text selected; Enter on the exit button closes the screen.
    s->activateWindow();
    QApplication::setActiveWindow(s.get());
    QApplication::processEvents();
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    enter(*s, QDate(2024, 3, 2), "512.40", "505.10");
    buying(*s)->setFocus();
    pressKey(buying(*s), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rateRows("002"), 2);
    EXPECT_TRUE(date(*s)->hasFocus());
    EXPECT_EQ(date(*s)->selectedText(), "02/03/2024");
    auto* exit = child<cmdsalirforma>(*s, "cmdsalirforma1");
    exit->setFocus();
    QApplication::processEvents();
    pressKey(exit, Qt::Key_Return);
    EXPECT_FALSE(s->isVisible());
}

// Resting the pointer on a label shows the screen's help text, on a frame the general one.
TEST_P(CofpTicambTest, TipsOfLabelsAndFrames) {
    ASSERT_TRUE(conn().exec("INSERT INTO getextayud (ccodtexto, ctextoayu) VALUES ('cofpticamb000', 'Tipos del día'),"
                            " ('00000', 'Ayuda general')"));
    auto s = open();
    auto* tip = child<QLabel>(*s, "lbtmensaje");
    const struct { const char* control; const char* text; } cases[] = {
        {"lbtventa", "Tipos del día"}, {"shacuadro32", "Ayuda general"}, {"lbtmoneda2", "Tipos del día"},
        {"shacuadro31", "Ayuda general"},
    };
    for (const auto& c : cases) {
        QEnterEvent enterEvent(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(child<QWidget>(*s, c.control), &enterEvent);
        EXPECT_EQ(tip->text(), QString::fromUtf8(c.text)) << c.control;
    }
}

VELNOR_DB_TEST_SUITE(CofpTicambTest);

}  // namespace
