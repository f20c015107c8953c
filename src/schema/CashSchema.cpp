// The cash-desk area, as far as the accounting closings read it: the one row of cash-desk
// parameters (caparametr) with the next day of the general closing, and the drafts in
// transit (cagirotran). From the second migration on, the cash-desk set-up's records
// (src/schema/cash/).
#include "SchemaAreas.h"
#include "cash/CashRecords.h"

namespace schema {

Area cashArea() {
    Area a;
    a.name = QStringLiteral("cash");
    a.migrations.push_back({1, {
        // Null, or a day of 1900: the general closing has never run.
        QStringLiteral("CREATE TABLE caparametr ("
                       " nidparamet INTEGER PRIMARY KEY,"
                       " dproxcierr TIMESTAMP)"),
        QStringLiteral("CREATE TABLE cagirotran ("
                       " nidgirotra {{ID}},"
                       " cmovianula VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " corigenmov VARCHAR(1) NOT NULL DEFAULT '',"
                       " corigdeduc VARCHAR(2) NOT NULL DEFAULT '',"
                       " ccodconcep VARCHAR(4) NOT NULL DEFAULT '',"
                       " nmontogiro NUMERIC(18,2) NOT NULL DEFAULT 0)"),
    }});
    a.migrations.push_back({2, cash::cashSetupSteps()});
    // The cost centres each module may use, as the cash-desk screens read them (the mark
    // of the cash desk named cmodifcaja); defined here only where no other area has.
    a.migrations.push_back({3, {Step([](Connection& c, QString* error) {
        if (c.tableExists(QStringLiteral("VR_modulos_ccostoxdepto"))) return true;
        if (c.exec(QStringLiteral("CREATE VIEW VR_modulos_ccostoxdepto AS"
                                  " SELECT c.ccodcentro, c.cdescentro, d.cmodifcont, d.cmodifbanc,"
                                  " d.cmodifcajc AS cmodifcaja, d.cmodifpres"
                                  " FROM cocentcdep c JOIN codistcdep1 d ON d.ccodcentro = c.ccodcentro")))
            return true;
        if (error) *error = c.lastError();
        return false;
    })}});
    return a;
}

}  // namespace schema
