/*
 * Reads every credit line, ordered by line code, with the texts of its entry type, group and
 * currency. listingColumns() is the one place that names the line's own columns, and readListing()
 * turns it into the select list, adding the three looked-up texts at the end.
 */
#include "LineListing.h"

namespace line {

const QStringList& listingColumns() {
    static const QStringList c = {
        "ccodigolin", "cdetalleli", "nprioridad", "ccodmoneda", "ccodiclasi", "ctipasient", "nmontomini", "nmontomaxi",
        "ccomentali", "ccuentinte", "ccuentmora", "ccuentacxc", "ccuentadxc", "ccuentacxp", "cintereflu", "cdiscreglo",
        "ccapacpago", "cmodalidad", "cdistiempo", "ctasarevis", "ccrerevolu", "ccuotacrec", "cdesemprog", "ctasarefer",
        "cdesactlin", "caplasiban", "cgenasicon", "cbloqueoli", "cmodcalcin", "cformapago", "cprefijoli", "cpermliqui",
        "clineliqui", "nfiadorlin", "nperiorevi", "nconsecope", "nconsecsol", "nnumcreaut", "nnumsolaut", "nvigensoli",
        "nddiasbase", "naplicance", "nplamaxfin", "nporccapag", "nretiroefe", "nincreliqu", "nintermora"};
    return c;
}

bool readListing(Connection& c, Cursor* out) {
    QStringList select;
    // The alias is needed: ctipasient, ccodiclasi and ccodmoneda also exist in the joined tables,
    // and a bare name would be ambiguous.
    for (const QString& col : listingColumns()) select << QStringLiteral("l.") + col;
    const QString sql = QStringLiteral(
                            "SELECT %1, COALESCE(t.cdesasien, '') AS cdesasien, COALESCE(g.cdetaclasi, '') AS cdetaclasi,"
                            " COALESCE(m.cdescmoned, '') AS cdescmoned"
                            " FROM crcodlinea l"
                            " LEFT JOIN cotipasien t ON t.ctipasient = l.ctipasient"
                            " LEFT JOIN crclasilin g ON g.ccodiclasi = l.ccodiclasi"
                            " LEFT JOIN comoneda m ON m.ccodmoneda = l.ccodmoneda"
                            " ORDER BY l.ccodigolin")
                            .arg(select.join(QStringLiteral(", ")));
    // The statement has no placeholders, so the parameter list is empty.
    return c.exec(sql, {}, out);
}

}  // namespace line
