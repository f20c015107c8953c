// The general area: users, the menu options and rights, the audit log, the counters of
// fnc_getconsec, the company row, tip texts, currencies and exchange rates.
#include "ColumnDef.h"
#include "Schema.h"
#include "SchemaAreas.h"
#include "ServerCatalog.h"

namespace schema {

Area generalArea() {
    Area a;
    a.name = QStringLiteral("general");
    a.migrations.push_back({1, {
        // Users of the application. Passwords are kept only as salted PBKDF2 hashes.
        QStringLiteral("CREATE TABLE geadminusu ("
                       " ccodigousu VARCHAR(10) PRIMARY KEY,"
                       " cnomusuari VARCHAR(60) NOT NULL DEFAULT '',"
                       " cstatususu VARCHAR(1) NOT NULL DEFAULT 'A',"
                       " cconfirmas VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " nnumregcon INTEGER NOT NULL DEFAULT 0,"
                       " cesungrupo VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cvalidafec VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " dvalfecini DATE,"
                       " dvalfecfin DATE,"
                       " cprestdese VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cclavehash VARCHAR(128) NOT NULL DEFAULT '',"
                       " cclavesalt VARCHAR(64) NOT NULL DEFAULT '',"
                       " nclaveiter INTEGER NOT NULL DEFAULT 0)"),
        // Menu options: an option code of seven digits (shown padded to eleven), its
        // parent menu, the screen it opens (arguments after a blank) and its caption.
        QStringLiteral("CREATE TABLE geopciones ("
                       " ccodopcion VARCHAR(11) PRIMARY KEY,"
                       " ccodpadre VARCHAR(11) NOT NULL DEFAULT '',"
                       " cformasist VARCHAR(100) NOT NULL DEFAULT '',"
                       " cdetallesi VARCHAR(100) NOT NULL DEFAULT '',"
                       " norden INTEGER NOT NULL DEFAULT 0)"),
        // The options of each user's menu tree.
        QStringLiteral("CREATE TABLE geopcusuar ("
                       " ccodigousu VARCHAR(10) NOT NULL,"
                       " ccodopcion VARCHAR(11) NOT NULL,"
                       " PRIMARY KEY (ccodigousu, ccodopcion))"),
        // Right levels per user and option: 1 include, 2 delete, 3 modify, 4 search,
        // 5 print, 6 run a process.
        QStringLiteral("CREATE TABLE gederechos ("
                       " ccodigousu VARCHAR(10) NOT NULL,"
                       " ccodopcion VARCHAR(11) NOT NULL,"
                       " nnivelder INTEGER NOT NULL,"
                       " PRIMARY KEY (ccodigousu, ccodopcion, nnivelder))"),
        // The audit log.
        QStringLiteral("CREATE TABLE gebitacora ("
                       " nidbitaco {{ID}},"
                       " ccodusuari VARCHAR(10) NOT NULL DEFAULT '',"
                       " cvaloranter TEXT NOT NULL DEFAULT '',"
                       " cdetallesi TEXT NOT NULL DEFAULT '',"
                       " dfechaapli TIMESTAMP NOT NULL,"
                       " cidasociad VARCHAR(20) NOT NULL DEFAULT '',"
                       " caccioneje VARCHAR(3) NOT NULL,"
                       " cformasist VARCHAR(60) NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX gebitacora_fecha ON gebitacora (dfechaapli)"),
        // Counters behind fnc_getconsec, per code and kind.
        QStringLiteral("CREATE TABLE geconsecut ("
                       " ccodconsec VARCHAR(4) NOT NULL,"
                       " ntipconsec INTEGER NOT NULL,"
                       " nconsecuti BIGINT NOT NULL DEFAULT 0,"
                       " PRIMARY KEY (ccodconsec, ntipconsec))"),
        // Help texts shown in the screens' tip labels.
        QStringLiteral("CREATE TABLE getextayud ("
                       " ccodtexto VARCHAR(13) PRIMARY KEY,"
                       " ctextoayu VARCHAR(250) NOT NULL DEFAULT '')"),
        // The company row, with the installation's client code and edition code.
        QStringLiteral("CREATE TABLE gecompania ("
                       " cnombrecom VARCHAR(100) NOT NULL DEFAULT '',"
                       " ccodiclien VARCHAR(6) NOT NULL DEFAULT '',"
                       " ctipversio VARCHAR(2) NOT NULL DEFAULT '01',"
                       " carchidigi VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cbasehisto VARCHAR(60) NOT NULL DEFAULT '')"),
        // Currencies and exchange rates.
        QStringLiteral("CREATE TABLE comoneda ("
                       " ccodmoneda VARCHAR(3) PRIMARY KEY,"
                       " cdescmoned VARCHAR(40) NOT NULL DEFAULT '',"
                       " csigmoneda VARCHAR(1) NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE cotipocambio ("
                       " ccodmoneda VARCHAR(3) NOT NULL,"
                       " dfechatipo TIMESTAMP NOT NULL,"
                       " ntipocamve NUMERIC(12,2) NOT NULL DEFAULT 0,"
                       " ntipocamco NUMERIC(12,2) NOT NULL DEFAULT 0,"
                       " PRIMARY KEY (ccodmoneda, dfechatipo))"),
    }});
    a.seed = [](Connection& c, QString* error) {
        bool ok = c.exec(QStringLiteral("INSERT INTO gecompania (cnombrecom) VALUES (?)"),
                         {QStringLiteral("Asociación Solidaria")});
        if (!ok && error) *error = c.lastError();
        return ok;
    };
    // Branches, and the branch each user works at: the product movements report filters a
    // movement by the branch of the user who recorded it.
    a.migrations.push_back({2, {
        ensureTable(QStringLiteral("gesucursal"), {text(QStringLiteral("ccodsucurs"), 3), text(QStringLiteral("cdetalle"), 60)},
                    {QStringLiteral("ccodsucurs")}),
        addColumns(QStringLiteral("geadminusu"), {text(QStringLiteral("ccodsucurs"), 3)}),
    }});
    return a;
}

void registerGeneralRoutines(ServerCatalog&) {}

}  // namespace schema
