// The credit area: the loan (crprestamo) and the snapshot of every loan that the credit
// closing takes (crhprestam), as far as the accounting closings read them; then the credit
// catalogues with the records that name them (credit/CreditCatalogues.cpp). The credit
// screens add their own columns to these tables in later versions of the area.
#include "SchemaAreas.h"
#include "credit/CreditCatalogues.h"

namespace schema {

namespace {
// The loan's columns; the snapshot carries them all and its closing date.
QString loanColumns() {
    return QStringLiteral(
        " cnumoperac VARCHAR(20) NOT NULL,"
        " cidasociad VARCHAR(20) NOT NULL DEFAULT '',"
        " ccodmoneda VARCHAR(3) NOT NULL DEFAULT '001',"
        " nsaldoactu NUMERIC(18,2) NOT NULL DEFAULT 0,"
        " cestadoope VARCHAR(1) NOT NULL DEFAULT 'A'");
}
}  // namespace

Area creditArea() {
    Area a;
    a.name = QStringLiteral("credit");
    a.migrations.push_back({1, {
        QStringLiteral("CREATE TABLE crprestamo (") + loanColumns() + QStringLiteral(", PRIMARY KEY (cnumoperac))"),
        QStringLiteral("CREATE TABLE crhprestam (") + loanColumns() +
            QStringLiteral(", dpercierre TIMESTAMP NOT NULL, PRIMARY KEY (cnumoperac, dpercierre))"),
    }});
    a.migrations.push_back({2, credit::catalogueSteps()});
    return a;
}

}  // namespace schema
