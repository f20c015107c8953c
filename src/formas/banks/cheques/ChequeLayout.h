#pragma once
// A bank account's cheque layout (baencachek) with its fields (baformacks), as the print
// reads it: the account's own layout, or the default one offered when the account has
// none. The fields are those with a row above 0 (all of them for a report layout), by
// row and then column.
#include <QString>
#include <vector>

class Connection;

namespace cheques {

struct LayoutField {
    QString code;             // cparametro, "01" to "31"
    int row = 0, column = 0;  // nrowparame, ncolparame
    bool bold = false, condensed = false;
};

struct ChequeLayout {
    QString ccodibanca, cctabancar, cconsforma;
    int ntotalines = 0, ndetalines = 0, nleftmargi = 0, nrightmarg = 0;
    bool caplforgra = false;  // printed through the graphic copy (bareforcks)
    int nlineafirm = 0;       // the graphic copy's signature line, 0 none
    QString cubicfirm1, cubicfirm2;
    int ncararelle = 0;
    bool cfechcorta = false, cutigrafic = false;
    QString cformgrafi;       // the report layout when cutigrafic
    bool cpredeterm = false;
    std::vector<LayoutField> fields;
    bool found() const { return !cconsforma.isEmpty(); }
};

// The account's layout; found() false when it has none. False when the read fails.
bool readAccountLayout(Connection& c, const QString& bank, const QString& account, ChequeLayout* out);
// The default layout: cpredeterm "S", of the chosen bank or without a report layout (the
// bank's own first). False when the read fails.
bool readDefaultLayout(Connection& c, const QString& bank, ChequeLayout* out);

}  // namespace cheques
