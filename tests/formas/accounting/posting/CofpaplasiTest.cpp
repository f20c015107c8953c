// The posting screen cofpaplasi driven as the user drives it: the list of the period's
// unposted entries, marks stored at once, "Marcar" with its question, the run in firm and
// preliminary mode with its messages, and the refusals before the run.
#include "PostingFixture.h"
#include "ScriptedDialogs.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/checkboxqx.h"
#include "formas/accounting/posting/cofpaplasi.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

using namespace postingtest;

namespace {

class CofpaplasiTest : public PostingFixture {
protected:
    void SetUp() override {
        PostingFixture::SetUp();
        if (IsSkipped()) return;
        globalsForUpdate().velnor.ntipoperio = 1;
        globalsForUpdate().vpbc_detaaplica = QStringLiteral("Aplicación de Asientos");
    }
    // Opens the screen in a mode ("1" preliminary, "2" firm); the run asks no right here.
    std::unique_ptr<cofpaplasi> open(const QString& mode = QStringLiteral("2")) {
        auto w = std::make_unique<cofpaplasi>();
        if (!w->start({mode})) return nullptr;
        w->findChild<botonprocesa*>(QStringLiteral("botonprocesa"))->setRightLevel(0);
        return w;
    }
    QString label(cofpaplasi& w, const char* name) {
        auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        return l && !l->isHidden() ? l->text() : QString();
    }
    QAbstractItemModel* list(cofpaplasi& w) { return w.findChild<QTableView*>(QStringLiteral("grdaplicar"))->model(); }
    int rowOf(cofpaplasi& w, const EntryKey& k) {
        for (int r = 0; r < w.curdetasie.rowCount(); ++r)
            if (w.curdetasie.value(r, QStringLiteral("cnumasient")).toString() == k.cnumasient
                && w.curdetasie.value(r, QStringLiteral("ctipasient")).toString() == k.ctipasient)
                return r;
        return -1;
    }
    void tick(cofpaplasi& w, const EntryKey& k, bool on) {
        QAbstractItemModel* m = list(w);
        ASSERT_GE(rowOf(w, k), 0);
        ASSERT_TRUE(m->setData(m->index(rowOf(w, k), 4), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    void run(cofpaplasi& w) { w.findChild<botonprocesa*>(QStringLiteral("botonprocesa"))->click(); }

    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};

}  // namespace

// The list shows the unposted entries of the month with their marks, counts them and the
// unbalanced ones; a tick is stored at once; the firm run posts the marked balanced
// entries, says so, and the reloaded list keeps only what was left.
TEST_P(CofpaplasiTest, FirmRunPostsTheMarkedEntries) {
    const EntryKey a = balanced("10.00");
    const EntryKey b = balanced("2.00", "002", kInMarch, "N");
    const EntryKey off = unbalanced();
    balanced("4.00", "001", kInApril);
    auto w = open();
    ASSERT_TRUE(w) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(w->windowTitle(), "Aplicación de Asientos");
    EXPECT_EQ(w->curdetasie.rowCount(), 3);
    EXPECT_EQ(label(*w, "lbtnumasientos"), "Número de Asientos 3");
    EXPECT_EQ(label(*w, "lbtdesbalanceados"), "Asientos sin cuadrar: 1");
    EXPECT_EQ(list(*w)->data(list(*w)->index(rowOf(*w, a), 4), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(list(*w)->data(list(*w)->index(rowOf(*w, b), 4), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    tick(*w, b, true);
    EXPECT_EQ(header(b, "cmarcadoas"), "S");
    run(*w);
    EXPECT_EQ(dialogs.last().text, "Proceso realizado satisfactoriamente");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Información");
    EXPECT_EQ(header(a, "cstatusasi"), "A");
    EXPECT_EQ(header(b, "cstatusasi"), "A");
    EXPECT_EQ(header(off, "cstatusasi"), "N");
    EXPECT_EQ(header(off, "cmarcadoas"), "N");
    ASSERT_EQ(w->curdetasie.rowCount(), 1);
    EXPECT_EQ(rowOf(*w, off), 0);
    EXPECT_EQ(figures().at("1-   -  -"), (Figures{Decimal(12), Decimal()}));
    EXPECT_EQ(dfechpreli().toDateTime().date(), QDate(2024, 3, 31));
}

// The preliminary mode raises copreliminar and posts nothing.
TEST_P(CofpaplasiTest, PreliminaryRunFillsThePreliminaryChart) {
    const EntryKey a = balanced("10.00");
    auto w = open(QStringLiteral("1"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->vpbn_opmayoriza, 1);
    run(*w);
    EXPECT_EQ(dialogs.last().text, "Proceso realizado satisfactoriamente");
    EXPECT_EQ(header(a, "cstatusasi"), "N");
    EXPECT_EQ(figures("copreliminar").at("2-201-  -"), (Figures{Decimal(), Decimal(10)}));
    EXPECT_EQ(figures().at("2-201-  -"), Figures{});
}

// The refusals of the run, each with its message and nothing changed: nothing marked,
// every marked entry unbalanced (the unmarking rolled back with the rest), a line on a
// redistributed account anywhere. A run that reached the posting stores its date all the
// same; the checks before it store nothing.
TEST_P(CofpaplasiTest, RunRefusals) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* text;
        const char* title;
        bool dated = false;
    };
    const Case cases[] = {
        {"nothing marked", [this] { balanced("1.00", "001", kInMarch, "N"); },
         "No seleccionó asientos para aplicar", "Mensaje del sistema"},
        {"only unbalanced", [this] { unbalanced(); },
         "No existen asientos correctos para aplicar (los asientos seleccionados podrian estar descuadrados).Gracias",
         "Mensaje de Información", true},
        {"redistribution",
         [this] {
             balanced("1.00");
             balanced("1.00", "002", kInApril);
             ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET cutidispor = 'S' WHERE ccuentacon = '2-201-01-01'"));
         },
         "Existen asientos en cuentas de orden y que usan redistribución. Primero deberá ejecutar el proceso de prorrateo "
         "de costos.",
         "Control"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(conn().exec("DELETE FROM codesgnoapli"));
        ASSERT_TRUE(conn().exec("DELETE FROM coasientos"));
        ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET cutidispor = 'N'"));
        c.prepare();
        auto w = open();
        ASSERT_TRUE(w) << c.name;
        const QString before = testdb::snapshot(conn());
        dialogs.clear();
        run(*w);
        ASSERT_FALSE(dialogs.empty()) << c.name;
        EXPECT_EQ(dialogs.shown().front().message.text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(dialogs.shown().front().message.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(dfechpreli().isNull(), !c.dated) << c.name;
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET dfechpreli = NULL"));
        EXPECT_EQ(testdb::snapshot(conn()), before) << c.name;
    }
}

// "Marcar": answered No, nothing changes, neither the box nor the list nor the database;
// answered Yes, every entry of the period is marked.
TEST_P(CofpaplasiTest, MarkEverythingAsksFirst) {
    const EntryKey a = balanced("1.00", "001", kInMarch, "N");
    const EntryKey b = balanced("1.00", "002", kInMarch, "N");
    const EntryKey april = balanced("1.00", "001", kInApril, "N");
    auto w = open();
    ASSERT_TRUE(w);
    auto* box = w->findChild<checkboxqx*>(QStringLiteral("chkmarcar"));
    const QString before = testdb::snapshot(conn());
    dialogs.answer(Dialogs::No);
    box->click();
    EXPECT_EQ(dialogs.last().text, "ESTE PROCESO PUEDE DURAR VARIOS MINUTOS, DESEA CONTINUAR ?");
    EXPECT_EQ(dialogs.last().defaultButton, int(Dialogs::No));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(w->curdetasie.value(0, QStringLiteral("lmarcadoas")).toInt(), 0);

    dialogs.answer(Dialogs::Yes);
    box->click();
    EXPECT_EQ(header(a, "cmarcadoas"), "S");
    EXPECT_EQ(header(b, "cmarcadoas"), "S");
    EXPECT_EQ(header(april, "cmarcadoas"), "N");
    EXPECT_EQ(w->curdetasie.value(1, QStringLiteral("lmarcadoas")).toInt(), 1);
}

// A line on a header or inactive account in an unposted entry dated in the period keeps
// the screen from opening, after offering the report.
TEST_P(CofpaplasiTest, HeaderAccountLineKeepsTheScreenClosed) {
    write({line("1-101-05-", "DB", "1.00"), line("2-201-01-01", "CR", "1.00")});
    dialogs.answer(Dialogs::No);
    EXPECT_FALSE(open());
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Existen Asientos Contables con Cuentas de Mayor ó Inactivas en el Detalle, \n"
                                   "por lo No se puede realizar la aplicación de Asientos.  ¿Desea emitir el reporte?");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Sistema");
}

VELNOR_DB_TEST_SUITE(CofpaplasiTest);
