// Identity types: the tax authority's type by the two probes (stored when astipocedu has
// the column, offered when cctipoiden has it) as a table of four cases, the fixed list of
// document kinds, what a new type starts with, the member word after the identification
// mask's caption, and a list of the tax authority that cannot be read.
#include "formas/members/MembersTestSupport.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/lbtasociado.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/MaintenanceGroup.h"
#include "formas/members/catalogues/asfptipced.h"
#include "services/GlobalState.h"

#include <QTest>

namespace {

using G = MaintenanceGroup;

class IdentityTypesTest : public MembersTest {
protected:
    void withoutStoredType() { ASSERT_TRUE(conn().exec("ALTER TABLE astipocedu DROP COLUMN ccodtident")); }
    void withoutTaxList() {
        ASSERT_TRUE(conn().exec("DROP TABLE cctipoiden"));
        ASSERT_TRUE(conn().exec("CREATE TABLE cctipoiden (cdescritip VARCHAR(40))"));
    }
};

TEST_P(IdentityTypesTest, TheTaxAuthoritysTypeFollowsTheTwoProbes) {
    const struct {
        bool stored;
        bool offered;
        const char* columns;
        const char* saved;   // the new row's tax type as stored ("-": no such column)
    } cases[] = {
        {true, true, "ctipocedul,cdescrcedu,cmascarace,cmascaraid,ctipodoc,ccodtident", "02"},
        {true, false, "ctipocedul,cdescrcedu,cmascarace,cmascaraid,ctipodoc,ccodtident", ""},
        {false, true, "ctipocedul,cdescrcedu,cmascarace,cmascaraid,ctipodoc", "-"},
        {false, false, "ctipocedul,cdescrcedu,cmascarace,cmascaraid,ctipodoc", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", offered " << c.offered);
        m_db = testdb::make(GetParam());
        globalsForUpdate().vpbn_conexionqx = m_db->conn.get();
        if (!c.stored) withoutStoredType();
        if (!c.offered) withoutTaxList();
        if (c.offered) {
            insert("cctipoiden", {{"ccodtident", "01"}, {"cdescritip", "Persona física"}});
            insert("cctipoiden", {{"ccodtident", "02"}, {"cdescritip", "Persona jurídica"}});
        }
        std::vector<std::pair<QString, Value>> row{{"ctipocedul", "001"}, {"cdescrcedu", "Fisica"}, {"ctipodoc", "9"}};
        if (c.stored) row.push_back({"ccodtident", "02"});
        insert("astipocedu", row);

        Screen s = open("asfptipced");
        ASSERT_TRUE(s.started) << dialogs.texts().join(" / ").toStdString();
        auto* screen = s.as<asfptipced>();
        EXPECT_EQ(screen->setup().columns.join(u','), QString::fromLatin1(c.columns));
        auto* taxTypes = s.child<cmbingrsql>("cmbccodtident");
        auto* kinds = s.child<cmbingrsql>("cmbctipodoc");
        EXPECT_EQ(!taxTypes->isHidden(), c.offered);
        EXPECT_EQ(!s.child<lbtetiquet>("lbtccodtident")->isHidden(), c.offered);
        EXPECT_EQ(kinds->currentText(), "Pasaporte");
        // The row's own type is shown when it is stored; else the list keeps its first.
        if (c.offered) {
            EXPECT_EQ(taxTypes->currentText(), c.stored ? "Persona jurídica" : "Persona física");
        }

        // A new type starts as "Nacional" and with the tax type shown before; its masks
        // may stay empty.
        auto* grp = s.child<G>("cmgmantenimie1");
        const QString shownTax = taxTypes->currentText();
        ASSERT_TRUE(grp->runButton(G::New));
        EXPECT_EQ(kinds->currentText(), "Nacional");
        EXPECT_EQ(kinds->value().toString(), "0");
        EXPECT_EQ(taxTypes->currentText(), shownTax);
        type(s.child<txttexcarc>("txtctipocedul"), "2");
        auto* description = s.child<txttexcarc>("txtcdescrcedu");
        type(description, "Juridica", false);
        if (c.offered) {
            taxTypes->setFocus();
            QTest::keyClick(taxTypes, Qt::Key_End);   // the last type of the list
        }
        QTest::keyClick(description, Qt::Key_Return);
        EXPECT_EQ(grp->mode(), G::Mode::Browse) << dialogs.texts().join(" / ").toStdString();
        EXPECT_EQ(rows("astipocedu WHERE ctipocedul = '002'", "cdescrcedu,cmascarace,cmascaraid,ctipodoc"),
                  "Juridica///0");
        if (c.stored) {
            EXPECT_EQ(rows("astipocedu WHERE ctipocedul = '002'", "ccodtident"), QString::fromLatin1(c.saved));
        }
        s.widget.reset();
    }
}

// The fixed kinds, shown by name and standing for their code; the identification mask's
// caption followed by the installation's word for member alone.
TEST_P(IdentityTypesTest, KindsAndTheMemberWord) {
    globalsForUpdate().vpbc_asociado = "Cliente";
    Screen s = open("asfptipced");
    ASSERT_TRUE(s.started);
    auto* kinds = s.child<cmbingrsql>("cmbctipodoc");
    QStringList items;
    for (int i = 0; i < kinds->count(); ++i) {
        kinds->setCurrentIndex(i);
        items << kinds->currentText() + "=" + kinds->value().toString();
    }
    EXPECT_EQ(items, QStringList({"Nacional=0", "Residencia=1", "Documento único=6", "Pasaporte=9"}));
    EXPECT_EQ(s.child<lbtetiquet>("lbtcmascaraid")->text(), "Máscara Identificación ");
    auto* word = s.child<lbtasociado>("lbtasociado1");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->numtitulo(), 3);
    EXPECT_EQ(word->text(), "Cliente");
}

// A list of the tax authority that the probe finds but that cannot be read keeps the
// screen closed, after a line of ours and the server's text.
TEST_P(IdentityTypesTest, AnUnreadableTaxListKeepsTheScreenClosed) {
    ASSERT_TRUE(conn().exec("DROP TABLE cctipoiden"));
    ASSERT_TRUE(conn().exec("CREATE TABLE cctipoiden (ccodtident VARCHAR(2))"));
    Screen s = open("asfptipced");
    EXPECT_FALSE(s.started);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith("No fue posible leer los tipos de cédula de Hacienda.\n"));
    EXPECT_TRUE(dialogs.last().text.contains("cdescritip")) << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

VELNOR_DB_TEST_SUITE(IdentityTypesTest);

}  // namespace
