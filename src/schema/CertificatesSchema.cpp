// The deposit-certificates area, as far as the accounting closings read it: the general
// parameters with the date of the last certificates closing (IVParaGene), the certificate
// movement types (IVTipMovim), the certificates (ivcerdeppl) and their interest coupons
// (ivcupcerdp). The certificates screens add their own columns in later versions.
#include "SchemaAreas.h"

namespace schema {

Area certificatesArea() {
    Area a;
    a.name = QStringLiteral("certificates");
    a.migrations.push_back({1, {
        QStringLiteral("CREATE TABLE ivparagene ("
                       " nidparamet INTEGER PRIMARY KEY,"
                       " dultciemen TIMESTAMP)"),
        // cOperadora "+" adds to the certificate, "-" subtracts.
        QStringLiteral("CREATE TABLE ivtipmovim ("
                       " ccodmovimi VARCHAR(4) PRIMARY KEY,"
                       " cdesmovimi VARCHAR(60) NOT NULL DEFAULT '',"
                       " coperadora VARCHAR(1) NOT NULL DEFAULT '+')"),
        // cEstInvers "P" and "C" are live certificates.
        QStringLiteral("CREATE TABLE ivcerdeppl ("
                       " ccuepuesto VARCHAR(20) NOT NULL,"
                       " ccodmoneda VARCHAR(3) NOT NULL,"
                       " cnuminvers VARCHAR(20) NOT NULL,"
                       " cestinvers VARCHAR(1) NOT NULL DEFAULT 'P',"
                       " dfechinver TIMESTAMP NOT NULL,"
                       " PRIMARY KEY (ccuepuesto, ccodmoneda, cnuminvers))"),
        QStringLiteral("CREATE TABLE ivcupcerdp ("
                       " ccuepuesto VARCHAR(20) NOT NULL,"
                       " ccodmoneda VARCHAR(3) NOT NULL,"
                       " cnuminvers VARCHAR(20) NOT NULL,"
                       " nnumcupon INTEGER NOT NULL,"
                       " dfechavenc TIMESTAMP NOT NULL,"
                       " PRIMARY KEY (ccuepuesto, ccodmoneda, cnuminvers, nnumcupon))"),
    }});
    return a;
}

}  // namespace schema
