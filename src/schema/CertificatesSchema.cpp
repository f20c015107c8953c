// The deposit-certificates area, as far as the accounting closings read it: the general
// parameters with the date of the last certificates closing (IVParaGene), the certificate
// movement types (IVTipMovim), the certificates (ivcerdeppl) and their interest coupons
// (ivcupcerdp). The second version adds what the cash desk reads and writes: the movement
// type's name, the certificate's member, amounts, maturity and the draft that pays it at the
// desk, and the coupon's number, consecutive, interest and status.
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
    a.migrations.push_back({2, {
        QStringLiteral("ALTER TABLE ivtipmovim ADD COLUMN cnombremov VARCHAR(60) NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE ivcerdeppl ADD COLUMN cidasociad VARCHAR(20) NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE ivcerdeppl ADD COLUMN dfechvenci TIMESTAMP"),
        QStringLiteral("ALTER TABLE ivcerdeppl ADD COLUMN nmontoinve NUMERIC(18,2) NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE ivcerdeppl ADD COLUMN ntasainter NUMERIC(9,4) NOT NULL DEFAULT 0"),
        // The draft in transit (cagirotran.nconstrans) that pays the certificate at the desk.
        QStringLiteral("ALTER TABLE ivcerdeppl ADD COLUMN nnumergiro INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("CREATE INDEX ivcerdeppl_giro ON ivcerdeppl (nnumergiro)"),
        QStringLiteral("CREATE INDEX ivcerdeppl_socio ON ivcerdeppl (cidasociad)"),
        QStringLiteral("ALTER TABLE ivcupcerdp ADD COLUMN cnumecupon VARCHAR(20) NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE ivcupcerdp ADD COLUMN cconseccup VARCHAR(4) NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE ivcupcerdp ADD COLUMN nmontinter NUMERIC(18,2) NOT NULL DEFAULT 0"),
        // "N" not printed, "I" printed, "P" applied at the desk.
        QStringLiteral("ALTER TABLE ivcupcerdp ADD COLUMN cestacupon VARCHAR(1) NOT NULL DEFAULT 'N'"),
    }});
    return a;
}

}  // namespace schema
