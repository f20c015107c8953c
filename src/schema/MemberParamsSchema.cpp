// The member-parameters area: the one row of member settings (asparamete), read by the
// member master, the member inquiry, the payroll, the resignation and liquidation, the
// account statement and, for its non-deductible salary, the accounting parameters.
#include "SchemaAreas.h"
#include "members/EmployersSchema.h"

namespace schema {

namespace {

// One row, no key. Switches hold "S" or "N"; code columns hold the trimmed code of a row
// of the table they name, in that table's width. A new installation starts with every
// switch off, no codes chosen, the installation's words "Asociado" and "Centro de
// Trabajo", statement format 1 and the e-mail statement variant "PRGESTCTA5"; the
// liquidation number is set by the user before the first liquidation.
const char* const kAsparamete =
    "CREATE TABLE asparamete ("
    // Defaults of a new member.
    " cuticedul VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ctipocedul VARCHAR(3) NOT NULL DEFAULT '',"
    " ctipopagod VARCHAR(2) NOT NULL DEFAULT '',"
    " ctipodedud VARCHAR(2) NOT NULL DEFAULT '',"
    " cinstidefa VARCHAR(10) NOT NULL DEFAULT '',"
    " cdivisidef VARCHAR(10) NOT NULL DEFAULT '',"
    " cconstatde VARCHAR(10) NOT NULL DEFAULT '',"
    " cconentrde VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cconsalide VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ccodpredef VARCHAR(10) NOT NULL DEFAULT '',"
    " cforenvdef VARCHAR(2) NOT NULL DEFAULT '',"
    " cconafidef VARCHAR(10) NOT NULL DEFAULT '',"
    " cnomentdef VARCHAR(30) NOT NULL DEFAULT '',"
    " cnaciodefa VARCHAR(3) NOT NULL DEFAULT '',"
    " cingfesal VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ccodrenunc VARCHAR(10) NOT NULL DEFAULT '',"
    " ccodtramit VARCHAR(10) NOT NULL DEFAULT '',"
    " ccodcondle VARCHAR(2) NOT NULL DEFAULT '',"
    " ccodcondls VARCHAR(2) NOT NULL DEFAULT '',"
    " ccodstaliq VARCHAR(10) NOT NULL DEFAULT '',"
    " ccodliqint VARCHAR(10) NOT NULL DEFAULT '',"
    // Liquidations: movement types, concept, custody products, entry types, texts.
    " caplantran VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cpermfecpl VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cconsliqui VARCHAR(10) NOT NULL DEFAULT '',"
    " cmoviliqui VARCHAR(4) NOT NULL DEFAULT '',"
    " cconcepliq VARCHAR(4) NOT NULL DEFAULT '',"
    " cmovicusor VARCHAR(4) NOT NULL DEFAULT '',"
    " cmovicusde VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusori VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusdes VARCHAR(4) NOT NULL DEFAULT '',"
    " cprosalsob VARCHAR(4) NOT NULL DEFAULT '',"
    " cesasociad VARCHAR(1) NOT NULL DEFAULT 'S',"
    " ctipasient VARCHAR(3) NOT NULL DEFAULT '',"
    " ccomenliq1 VARCHAR(250) NOT NULL DEFAULT '',"
    " ccomenliq2 VARCHAR(250) NOT NULL DEFAULT '',"
    " cIgnoraVal VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ctipasiben VARCHAR(3),"
    " ctipobusca VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cescentrab VARCHAR(1) NOT NULL DEFAULT 'S',"
    // Account statements.
    " crepestcta INTEGER NOT NULL DEFAULT 1,"
    " cmuestfian VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cfiadxoper VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmuesdispo VARCHAR(1) NOT NULL DEFAULT 'N',"
    " caplfecren VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cRepCorreo VARCHAR(10) NOT NULL DEFAULT 'PRGESTCTA5',"
    " cRepoClave VARCHAR(30) NOT NULL DEFAULT '',"
    " cutiempres VARCHAR(1) NOT NULL DEFAULT 'N',"
    " nidempresa INTEGER NOT NULL DEFAULT 0,"
    " cutidatcre VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmensajead VARCHAR(350) NOT NULL DEFAULT '',"
    " nnumcclave INTEGER NOT NULL DEFAULT 4,"
    " cvacaminst VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cprocusoEX VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusdEX VARCHAR(4) NOT NULL DEFAULT '',"
    " crutasalid VARCHAR(250) NOT NULL DEFAULT '',"
    // Members' e-mails.
    " ccommemail VARCHAR(1000) NOT NULL DEFAULT '',"
    " cnombmail1 VARCHAR(30) NOT NULL DEFAULT '',"
    " cpuesmail1 VARCHAR(30) NOT NULL DEFAULT '',"
    " cnombmail2 VARCHAR(30) NOT NULL DEFAULT '',"
    " cpuesmail2 VARCHAR(30) NOT NULL DEFAULT '',"
    " ccomentari VARCHAR(250) NOT NULL DEFAULT '',"
    " crutaenvmo VARCHAR(250) NOT NULL DEFAULT '',"
    // The second cheque and the liquidation's ledger accounts.
    " cgendosche VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ccuentacon VARCHAR(35) NOT NULL DEFAULT '',"
    " ccodbanche VARCHAR(4) NOT NULL DEFAULT '',"
    " cctabanche VARCHAR(35) NOT NULL DEFAULT '',"
    " ccomentar2 VARCHAR(250) NOT NULL DEFAULT '',"
    " ccambliqut VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ccuentaliq VARCHAR(35) NOT NULL DEFAULT '',"
    " cutfeliqin VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cusactains VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cencripcla VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cbloqtrans VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cusafepare VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cImpTabPag VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cUsaUltDia VARCHAR(1) NOT NULL DEFAULT 'N',"
    " permodfech VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmuestfoto VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cemailcome VARCHAR(1000) NOT NULL DEFAULT '',"
    " cusamaspcu VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ntimertime INTEGER NOT NULL DEFAULT 0,"
    " nbloquemai INTEGER NOT NULL DEFAULT 0,"
    " cajuplazca VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cliqcuentr VARCHAR(1) NOT NULL DEFAULT 'N',"
    " crecaintcr VARCHAR(1) NOT NULL DEFAULT 'N',"
    " chabcampca VARCHAR(1) NOT NULL DEFAULT 'N',"
    " crutaimage VARCHAR(255) NOT NULL DEFAULT '',"
    // Columns that older databases lack; the screens probe for them.
    " ccleyusura VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cpermeneda VARCHAR(1) NOT NULL DEFAULT 'N',"
    " chabautliq VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ccuentadon VARCHAR(35) NOT NULL DEFAULT '',"
    " ctitubolet VARCHAR(100) NOT NULL DEFAULT '',"
    " crutaadici VARCHAR(250) NOT NULL DEFAULT '',"
    " cajusplazo VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ccorreoliq VARCHAR(100) NOT NULL DEFAULT '',"
    " creingcust VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ncantreing INTEGER NOT NULL DEFAULT 0,"
    " dfecreingr DATE,"
    " cusapriori VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cnocusrenu VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cUsaCorPen VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cManTraLiq VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cIntCorLiq VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cbloqueinf VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ccapacespe VARCHAR(1) NOT NULL DEFAULT 'N',"
    // Further custody pairs (origin and destination product) and the kinds of member
    // note for garnishments and overdrafts; no screen of the member parameters shows them.
    " cprocusor1 VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusor2 VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusor3 VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusor4 VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusde1 VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusde2 VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusde3 VARCHAR(4) NOT NULL DEFAULT '',"
    " cprocusde4 VARCHAR(4) NOT NULL DEFAULT '',"
    " ctipaccemb VARCHAR(3) NOT NULL DEFAULT '',"
    " ctipaccsob VARCHAR(3) NOT NULL DEFAULT '')";

// The row comes with the database: every reader takes the row there is.
bool seedMemberParams(Connection& c, QString* error) {
    const Value rows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM asparamete"));
    bool ok = !rows.isNull();
    if (ok && rows.toInt() == 0) ok = c.exec(QStringLiteral("INSERT INTO asparamete DEFAULT VALUES"));
    if (!ok && error) *error = c.lastError();
    return ok;
}

}  // namespace

Area memberParamsArea() {
    Area a;
    a.name = QStringLiteral("memberparams");
    a.migrations.push_back({1, {QString::fromLatin1(kAsparamete)}});
    // The general-parameters row and the lists of divisions and affiliation conditions.
    a.migrations.push_back(generalParametersMigration(2));
    a.seed = seedMemberParams;
    return a;
}

}  // namespace schema
