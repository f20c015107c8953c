// The product record through the real maintenance group on both engines: a new product's
// insert and its reading with the installation's column list, every column written and
// read back unchanged, texts stored verbatim, and the dates of the record.
#include "ProductHarness.h"

#include <QStringList>

namespace sp = schema::product;

namespace {

// A value as the column keeps it, as text: what the two engines must agree on.
QString kept(const schema::ColumnDef& def, const Value& v) {
    const Value c = schema::toColumn(def, v);
    if (c.isNull()) return QStringLiteral("<null>");
    if (def.kind == schema::ColumnKind::Timestamp) return c.toDateTime().toString(Qt::ISODate);
    return c.toString();
}

}  // namespace

class ProductRecordTest : public ProductTest {
protected:
    Cursor stored(const QString& code) {
        Cursor c;
        EXPECT_TRUE(conn().exec("SELECT * FROM decdeducci WHERE ccoddeducc = ?", {code}, &c)) << conn().lastError().toStdString();
        return c;
    }

    // Every control of the list holding a value of its kind that a user could have given
    // (boxes ticked so that their companions keep their values).
    static ProductControls filled(const ProductColumnList& list, qint64 code) {
        ProductControls c;
        int n = 0;
        for (const sp::ProductColumn* col : list.listed()) {
            ++n;
            if (col->control.isEmpty()) continue;
            if (col->isOption()) {
                c.set(col->control, int(col->options.size()));
            } else if (col->isCheck()) {
                c.tick(col->control, true);
            } else {
                switch (col->def.kind) {
                case schema::ColumnKind::Numeric: c.set(col->control, Decimal::fromString(QStringLiteral("%1.25").arg(100 + n))); break;
                case schema::ColumnKind::Whole: c.set(col->control, 7 + n % 20); break;
                case schema::ColumnKind::BigWhole: c.set(col->control, qint64(9999999999)); break;
                case schema::ColumnKind::Timestamp: c.set(col->control, QDate(2024, 3, 31)); break;
                default: c.set(col->control, (QStringLiteral("ñ") + col->def.name).left(col->def.width)); break;
                }
            }
        }
        c.set("txtcoddedu", code);
        c.set("cmbprioridad", "12");
        c.set("txtprioridad", 12);
        c.set("cmbtipcapt", "C");                  // the cut-off day is kept
        c.tick("chkutilizaporcentaje", false);     // by quota: the limits are kept
        c.tick("chkahorroplazo", false);
        c.tick("chkpermitretiropar", false);       // the destination is kept
        c.set("cmbdeducdestino", "0001");
        c.tick("chkcaplicpoli", list.isClient({"0191"}));
        c.tick("chkcalcintva", list.isClient({"0362"}));
        return c;
    }
};

// A new product carries one value per listed column, in list order, and is read back
// with the same list; the values of a new product are those of its record.
TEST_P(ProductRecordTest, NewProductInsertedAndReadWithTheList) {
    for (const char* client : {"000100", "000800", "004500", "036200"}) {
        SCOPED_TRACE(client);
        const ProductColumnList list = listFor(client);
        ProductHarness h(list);
        ASSERT_TRUE(h.start());
        ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::New));
        h.controls.set("txtcoddedu", 7);
        h.controls.set("txtcoddescr", "Ahorro navideño");
        h.controls.set("txtprioridad", 3);
        ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('\n').toStdString();

        QStringList inserted;
        for (const auto& [column, value] : h.last.vpbc_insertabla) inserted << column;
        EXPECT_EQ(inserted, list.columns());
        const Cursor& row = h.grp->row();
        ASSERT_FALSE(row.eof());
        for (const QString& c : list.columns()) EXPECT_TRUE(row.hasColumn(c)) << c.toStdString();

        const Cursor r = stored("0007");
        ASSERT_EQ(r.rowCount(), 1);
        EXPECT_EQ(r.value("cactivoaso").toString(), "S");
        EXPECT_EQ(r.value("cdiasbases").toString(), "360");
        EXPECT_EQ(r.value("caplicacuo").toString(), "C");
        EXPECT_EQ(r.value("ctipoahorr").toString(), "N");
        EXPECT_EQ(r.value("caplicpoli").toString(), "N");
        EXPECT_EQ(r.value("ccalcintva").toString(), "N");
        EXPECT_EQ(r.value("caplicasco").toString(), "N");
        EXPECT_EQ(r.value("cascotrans").toString(), "S");
        EXPECT_EQ(r.value("cEstadoACT").toString() + r.value("cEstadoREN").toString() + r.value("cEstadoLIQ").toString(), "SNN");
        EXPECT_EQ(r.value("cacumcuota").toString(), "S");
        EXPECT_EQ(r.value("nmaxinumer").toInt(), 1);
        EXPECT_EQ(r.value("cprioridad").toString(), "3");
        EXPECT_TRUE(r.value("dultcalint").isNull());
        EXPECT_EQ(r.value("dfechaaper").toDateTime(), QDateTime(QDate(2024, 5, 2), QTime(10, 20, 30)));
        EXPECT_EQ(r.value("cnombusuar").toString(), "ANA");
        EXPECT_EQ(r.value("cnombalias").toString(), "") << "the alias takes its default";
        EXPECT_EQ(h.view.controls.value("txtcoddedu").toInt(), 7);
        EXPECT_EQ(h.view.header, "0007: Ahorro navideño");
        ASSERT_TRUE(conn().exec("DELETE FROM decdeducci"));
    }
}

// Every listed column of several installations is written, read back unchanged and
// written again as stored: hidden pass-through columns (ccontrldis, nporcecont,
// cutilorige), 64-bit numbers, the day-end date and the multi-quota group of "0013".
TEST_P(ProductRecordTest, EveryColumnRoundTrips) {
    ASSERT_TRUE(conn().exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES ('0001', 'Destino')"));
    const struct {
        const char* client;
        bool sinpe;
        qint64 code;
    } installations[] = {{"000100", true, 7},   {"000800", false, 13}, {"004500", false, 7}, {"015600", false, 7},
                         {"036200", false, 7},  {"046200", false, 7},  {"047400", false, 7}, {"002600", false, 7},
                         {"009400", false, 7},  {"043500", false, 7},  {"012600", false, 7}, {"023300", false, 7}};
    for (const auto& inst : installations) {
        SCOPED_TRACE(inst.client);
        const ProductColumnList list = listFor(inst.client, inst.sinpe);
        ProductHarness h(list);
        ASSERT_TRUE(h.start());
        ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::New));
        const ProductControls typed = filled(list, inst.code);
        h.controls = typed;
        ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('\n').toStdString();
        const QString code = ProductWriter::code(typed);

        // The row holds what the insert wrote.
        const Cursor row = stored(code);
        ASSERT_EQ(row.rowCount(), 1);
        for (const auto& [column, value] : h.last.vpbc_insertabla) {
            const schema::ColumnDef& def = sp::column(column)->def;
            EXPECT_EQ(kept(def, row.value(column)), kept(def, value)) << column.toStdString();
        }
        EXPECT_EQ(row.value("nnumconesp").toInt(), qint64(9999999999));
        EXPECT_EQ(row.value("dultcalint").toDateTime(), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));

        // The controls show what was stored, which for a value written as the control
        // holds it is what was typed.
        for (const sp::ProductColumn* c : list.listed()) {
            if (c->control.isEmpty() || c->read == sp::ReadRule::OwnStep || c->read == sp::ReadRule::Cleared
                || c->read == sp::ReadRule::Ticked)
                continue;
            const Value shown = h.view.controls.value(c->control);
            const Value written = row.value(c->def.name);
            if (c->isCheck()) {
                EXPECT_EQ(shown.toInt(), written.toString() == "S" ? 1 : 0) << c->control.toStdString();
            } else if (c->isOption()) {
                EXPECT_EQ(shown.toInt(), c->options.indexOf(written.toString()) + 1) << c->control.toStdString();
            } else if (c->read == sp::ReadRule::CodeNumber) {
                EXPECT_EQ(shown.toInt(), inst.code);
            } else if (c->read == sp::ReadRule::DatePart) {
                EXPECT_EQ(shown.toDate(), written.toDateTime().date()) << c->control.toStdString();
            } else {
                EXPECT_EQ(kept(c->def, shown), kept(c->def, written)) << c->control.toStdString();
            }
            if (c->write == sp::WriteRule::Control && !c->isCheck() && !c->isOption()) {
                EXPECT_EQ(kept(c->def, shown), kept(c->def, typed.value(c->control))) << c->control.toStdString();
            }
        }
        for (const char* hidden : {"chk_condicionado", "txtporcen", "chkcutilorige"})
            EXPECT_TRUE(h.view.controls.has(hidden)) << hidden;

        // Saving the product as read writes back what is stored.
        const SaveStatement again = h.writer.statement(h.view.controls, MaintenanceAction::Update, h.context);
        for (const auto& [column, value] : again.vpbc_updattabla) {
            const schema::ColumnDef& def = sp::column(column)->def;
            EXPECT_EQ(kept(def, value), kept(def, row.value(column))) << column.toStdString();
        }
        ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Modify));
        ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('\n').toStdString();
        const Cursor after = stored(code);
        for (const QString& column : list.columns()) {
            const schema::ColumnDef& def = sp::column(column)->def;
            EXPECT_EQ(kept(def, after.value(column)), kept(def, row.value(column))) << column.toStdString();
        }
        ASSERT_TRUE(conn().exec("DELETE FROM decdeducci WHERE ccoddeducc <> '0001'"));
    }
}

// Texts reach the table as typed: quotes and SQL words are values, never statement text.
TEST_P(ProductRecordTest, TextsStoredVerbatim) {
    const ProductColumnList list = listFor("002600");
    ProductHarness h(list);
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::New));
    const QString name = QStringLiteral("Ahorro 'A'; DROP TABLE x--");
    const QString comment = QStringLiteral("x' OR '1'='1\"; DELETE FROM decdeducci; /* ñ */");
    const QString path = QStringLiteral("C:\\Plantillas\\\"contrato\" 'v2'.dot");
    h.controls.set("txtcoddedu", 5);
    h.controls.set("txtcoddescr", name);
    h.controls.set("edtcomentario", comment);
    h.controls.set("txtcrutadocum", "  " + path + "  ");
    h.controls.set("txtncontrato", "O'Hara");
    h.controls.set("txtcprefijopr", "Q'1;");
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('\n').toStdString();
    const Cursor r = stored("0005");
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value("cdesdeducc").toString(), name);
    EXPECT_EQ(r.value("ccomentapr").toString(), comment);
    EXPECT_EQ(r.value("crutadocum").toString(), path) << "the path is trimmed, not changed";
    EXPECT_EQ(r.value("nocontrato").toString(), "O'Hara");
    EXPECT_EQ(r.value("cprefijopr").toString(), "Q'1;");
    EXPECT_EQ(h.view.controls.value("edtcomentario").toString(), comment);
}

// The day of the last interest calculation: null stays null, a day is kept at 23:59:59,
// and reading shows the day alone.
TEST_P(ProductRecordTest, LastInterestDay) {
    const ProductColumnList list = listFor("000100");
    ProductHarness h(list);
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::New));
    h.controls.set("txtcoddedu", 1);
    h.controls.set("txtcoddescr", "Ahorro");
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save));
    EXPECT_TRUE(stored("0001").value("dultcalint").isNull());
    EXPECT_TRUE(h.view.controls.value("txtultcali").isNull());

    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Modify));
    h.controls.set("txtultcali", QDate(2024, 3, 31));
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save));
    EXPECT_EQ(stored("0001").value("dultcalint").toDateTime(), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59)));
    EXPECT_EQ(h.view.controls.value("txtultcali").toDate(), QDate(2024, 3, 31));

    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Modify));
    h.controls.set("txtultcali", Value());
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save));
    EXPECT_TRUE(stored("0001").value("dultcalint").isNull());
}

// A database that lost a column of a group: the group is neither read nor written, and
// products are still saved and read.
TEST_P(ProductRecordTest, DroppedColumnLeavesItsGroupOut) {
    EXPECT_TRUE(listFor("004500").has("crangdesem"));
    ASSERT_TRUE(conn().exec("ALTER TABLE decdeducci DROP COLUMN nMesFinRet")) << conn().lastError().toStdString();
    const ProductColumnList list = listFor("004500");
    for (const char* c : {"crangdesem", "nDiaIniRet", "nMesIniRet", "nDiaFinRet", "nMesFinRet"})
        EXPECT_FALSE(list.has(c)) << c;
    ProductHarness h(list);
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::New));
    h.controls.set("txtcoddedu", 3);
    h.controls.set("txtcoddescr", "Ahorro escolar");
    h.controls.tick("chkdesemb", true);
    h.controls.set("cmbmesfinal", 10);
    ASSERT_TRUE(h.grp->runButton(MaintenanceGroup::Save)) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(stored("0003").value("crangdesem").toString(), "N") << "the column the screen no longer writes keeps its default";
    EXPECT_EQ(h.view.controls.value("txtcoddescr").toString(), "Ahorro escolar");
    EXPECT_FALSE(h.view.controls.has("chkdesemb"));
}

// The identification prefix is unique among the products that have one.
TEST_P(ProductRecordTest, PrefixUniqueWhenGiven) {
    EXPECT_TRUE(conn().exec("INSERT INTO decdeducci (ccoddeducc, cprefijopr) VALUES ('0001', ''), ('0002', '')"));
    EXPECT_TRUE(conn().exec("INSERT INTO decdeducci (ccoddeducc, cprefijopr) VALUES ('0003', 'AHOR')"));
    EXPECT_FALSE(conn().exec("INSERT INTO decdeducci (ccoddeducc, cprefijopr) VALUES ('0004', 'AHOR')"));
}

VELNOR_DB_TEST_SUITE(ProductRecordTest);
