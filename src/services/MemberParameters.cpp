/*
 * Loads two settings tables, one row each, into typed structs. Both readers reset the result,
 * fetch the row through readRow and convert only when it answers Found, so Missing and Failed come
 * back with plain defaults. The member reader walks three tables that tie column names to struct
 * fields, one table for each conversion, and then treats separately the fields whose empty or
 * malformed values need their own rule. The general reader names its columns directly. Nothing is
 * cached here: each call queries the database again.
 */
#include "MemberParameters.h"

#include "GlobalState.h"

#include "db/Connection.h"
#include "db/Cursor.h"

namespace {

// Ties a column name to the field that receives its value. T is the field's type, so a table
// accepts fields of one type only: a bool listed among the texts does not compile.
template <class T>
struct Column {
    const char* name;
    T MemberParameters::*member;
};

// Fields converted with isYes. A new flag needs both a field in the struct and an entry here; with
// the field alone the code compiles, but the flag stays at its default, false.
const Column<bool> kFlags[] = {
    {"cuticedul", &MemberParameters::cuticedul},
    {"cconentrde", &MemberParameters::cconentrde},
    {"cconsalide", &MemberParameters::cconsalide},
    {"cingfesal", &MemberParameters::cingfesal},
    {"caplantran", &MemberParameters::caplantran},
    {"cpermfecpl", &MemberParameters::cpermfecpl},
    {"cesasociad", &MemberParameters::cesasociad},
    {"cIgnoraVal", &MemberParameters::cIgnoraVal},
    {"cescentrab", &MemberParameters::cescentrab},
    {"cmuestfian", &MemberParameters::cmuestfian},
    {"cfiadxoper", &MemberParameters::cfiadxoper},
    {"cmuesdispo", &MemberParameters::cmuesdispo},
    {"caplfecren", &MemberParameters::caplfecren},
    {"cutiempres", &MemberParameters::cutiempres},
    {"cutidatcre", &MemberParameters::cutidatcre},
    {"cvacaminst", &MemberParameters::cvacaminst},
    {"cgendosche", &MemberParameters::cgendosche},
    {"ccambliqut", &MemberParameters::ccambliqut},
    {"cutfeliqin", &MemberParameters::cutfeliqin},
    {"cusactains", &MemberParameters::cusactains},
    {"cencripcla", &MemberParameters::cencripcla},
    {"cbloqtrans", &MemberParameters::cbloqtrans},
    {"cusafepare", &MemberParameters::cusafepare},
    {"cImpTabPag", &MemberParameters::cImpTabPag},
    {"cUsaUltDia", &MemberParameters::cUsaUltDia},
    {"permodfech", &MemberParameters::permodfech},
    {"cmuestfoto", &MemberParameters::cmuestfoto},
    {"cusamaspcu", &MemberParameters::cusamaspcu},
    {"cajuplazca", &MemberParameters::cajuplazca},
    {"cliqcuentr", &MemberParameters::cliqcuentr},
    {"crecaintcr", &MemberParameters::crecaintcr},
    {"chabcampca", &MemberParameters::chabcampca},
    {"ccleyusura", &MemberParameters::ccleyusura},
    {"cpermeneda", &MemberParameters::cpermeneda},
    {"chabautliq", &MemberParameters::chabautliq},
    {"cajusplazo", &MemberParameters::cajusplazo},
    {"creingcust", &MemberParameters::creingcust},
    {"cusapriori", &MemberParameters::cusapriori},
    {"cnocusrenu", &MemberParameters::cnocusrenu},
    {"cUsaCorPen", &MemberParameters::cUsaCorPen},
    {"cManTraLiq", &MemberParameters::cManTraLiq},
    {"cIntCorLiq", &MemberParameters::cIntCorLiq},
    {"cbloqueinf", &MemberParameters::cbloqueinf},
    {"ccapacespe", &MemberParameters::ccapacespe}
};

// Fields converted to int. cconsliqui is not listed because it is a qint64 parsed from text in
// readMemberParameters.
const Column<int> kNumbers[] = {
    {"crepestcta", &MemberParameters::crepestcta},
    {"nidempresa", &MemberParameters::nidempresa},
    {"nnumcclave", &MemberParameters::nnumcclave},
    {"ntimertime", &MemberParameters::ntimertime},
    {"nbloquemai", &MemberParameters::nbloquemai},
    {"ncantreing", &MemberParameters::ncantreing}
};

// Fields copied as text. ctipasiben is not listed: it is a std::optional, which a pointer to a
// QString member cannot address.
const Column<QString> kTexts[] = {
    {"ctipocedul", &MemberParameters::ctipocedul},
    {"ctipopagod", &MemberParameters::ctipopagod},
    {"ctipodedud", &MemberParameters::ctipodedud},
    {"cinstidefa", &MemberParameters::cinstidefa},
    {"cdivisidef", &MemberParameters::cdivisidef},
    {"cconstatde", &MemberParameters::cconstatde},
    {"ccodpredef", &MemberParameters::ccodpredef},
    {"cforenvdef", &MemberParameters::cforenvdef},
    {"cconafidef", &MemberParameters::cconafidef},
    {"cnomentdef", &MemberParameters::cnomentdef},
    {"cnaciodefa", &MemberParameters::cnaciodefa},
    {"ccodrenunc", &MemberParameters::ccodrenunc},
    {"ccodtramit", &MemberParameters::ccodtramit},
    {"ccodcondle", &MemberParameters::ccodcondle},
    {"ccodcondls", &MemberParameters::ccodcondls},
    {"ccodstaliq", &MemberParameters::ccodstaliq},
    {"ccodliqint", &MemberParameters::ccodliqint},
    {"cmoviliqui", &MemberParameters::cmoviliqui},
    {"cconcepliq", &MemberParameters::cconcepliq},
    {"cmovicusor", &MemberParameters::cmovicusor},
    {"cmovicusde", &MemberParameters::cmovicusde},
    {"cprocusori", &MemberParameters::cprocusori},
    {"cprocusdes", &MemberParameters::cprocusdes},
    {"cprosalsob", &MemberParameters::cprosalsob},
    {"ctipasient", &MemberParameters::ctipasient},
    {"ccomenliq1", &MemberParameters::ccomenliq1},
    {"ccomenliq2", &MemberParameters::ccomenliq2},
    {"ctipobusca", &MemberParameters::ctipobusca},
    {"cRepCorreo", &MemberParameters::cRepCorreo},
    {"cRepoClave", &MemberParameters::cRepoClave},
    {"cmensajead", &MemberParameters::cmensajead},
    {"cprocusoEX", &MemberParameters::cprocusoEX},
    {"cprocusdEX", &MemberParameters::cprocusdEX},
    {"crutasalid", &MemberParameters::crutasalid},
    {"ccommemail", &MemberParameters::ccommemail},
    {"cnombmail1", &MemberParameters::cnombmail1},
    {"cpuesmail1", &MemberParameters::cpuesmail1},
    {"cnombmail2", &MemberParameters::cnombmail2},
    {"cpuesmail2", &MemberParameters::cpuesmail2},
    {"ccomentari", &MemberParameters::ccomentari},
    {"crutaenvmo", &MemberParameters::crutaenvmo},
    {"ccuentacon", &MemberParameters::ccuentacon},
    {"ccodbanche", &MemberParameters::ccodbanche},
    {"cctabanche", &MemberParameters::cctabanche},
    {"ccomentar2", &MemberParameters::ccomentar2},
    {"ccuentaliq", &MemberParameters::ccuentaliq},
    {"cemailcome", &MemberParameters::cemailcome},
    {"crutaimage", &MemberParameters::crutaimage},
    {"ccuentadon", &MemberParameters::ccuentadon},
    {"ctitubolet", &MemberParameters::ctitubolet},
    {"crutaadici", &MemberParameters::crutaadici},
    {"ccorreoliq", &MemberParameters::ccorreoliq},
    {"cprocusor1", &MemberParameters::cprocusor1},
    {"cprocusor2", &MemberParameters::cprocusor2},
    {"cprocusor3", &MemberParameters::cprocusor3},
    {"cprocusor4", &MemberParameters::cprocusor4},
    {"cprocusde1", &MemberParameters::cprocusde1},
    {"cprocusde2", &MemberParameters::cprocusde2},
    {"cprocusde3", &MemberParameters::cprocusde3},
    {"cprocusde4", &MemberParameters::cprocusde4},
    {"ctipaccemb", &MemberParameters::ctipaccemb},
    {"ctipaccsob", &MemberParameters::ctipaccsob}
};

// Trims first, so "S " from a padded column still counts as yes. Empty text, "N" and a lower-case
// "s" give false.
bool isYes(const Value& v) { return v.toString().trimmed() == QLatin1String("S"); }

// The one row of `table`: Found with it in `row`, Missing, or Failed.
ParameterRow readRow(Connection* conn, const QString& table, Cursor& row) {
    // A connection passed in takes precedence, which lets a caller read inside its own
    // transaction. With no connection at all the answer is Failed, not Missing, because nothing is
    // known about the row.
    Connection* c = conn ? conn : dbOrNull();
    if (!c) return ParameterRow::Failed;
    // Selecting * keeps the statement valid where a database lacks some of the columns; the
    // readers then look each one up by name. The table name is put into the text because a
    // placeholder cannot stand for an identifier, and both callers pass a literal.
    if (!c->execTolerant(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table), {}, &row)) return ParameterRow::Failed;
    if (row.isEmpty()) return ParameterRow::Missing;
    // Places the cursor on the row, since the readers ask for values by column name without giving
    // a row index.
    row.first();
    return ParameterRow::Found;
}

}  // namespace

ParameterRow readMemberParameters(MemberParameters& out, Connection* conn) {
    // Reset before the query, so a struct that is used again does not keep values of an earlier
    // read when this one ends in Missing or Failed.
    out = MemberParameters{};
    Cursor row;
    const ParameterRow r = readRow(conn, QStringLiteral("asparamete"), row);
    if (r != ParameterRow::Found) return r;
    // The entry's name picks the column and its member pointer picks the field, so the order of
    // entries does not matter. The compiler cannot notice a name paired with the wrong field of
    // the same type.
    for (const auto& f : kFlags) out.*f.member = isYes(row.value(QString::fromLatin1(f.name)));
    for (const auto& n : kNumbers) out.*n.member = int(row.value(QString::fromLatin1(n.name)).toInt());
    for (const auto& t : kTexts) out.*t.member = row.value(QString::fromLatin1(t.name)).toString();
    bool ok = false;
    // The whole trimmed text has to be a number: " 125 " gives 125, while "12A" or empty text
    // clears ok and gives 0.
    const qint64 number = row.value(QStringLiteral("cconsliqui")).toString().trimmed().toLongLong(&ok);
    out.cconsliqui = ok ? number : 0;
    const QString benefits = row.value(QStringLiteral("ctipasiben")).toString().trimmed();
    // Assigned only when something is left after trimming, so an optional that has a value never
    // holds an empty string.
    if (!benefits.isEmpty()) out.ctipasiben = benefits;
    const QDate reentry = row.value(QStringLiteral("dfecreingr")).toDate();
    if (reentry.isValid()) out.dfecreingr = reentry;
    return r;
}

ParameterRow readGeneralParameters(GeneralParameters& out, Connection* conn) {
    out = GeneralParameters{};
    Cursor row;
    const ParameterRow r = readRow(conn, QStringLiteral("geparamgen"), row);
    if (r != ParameterRow::Found) return r;
    // Normalised for comparison: " pdf " becomes "PDF". The two folder paths below are taken as
    // stored.
    out.cextencion = row.value(QStringLiteral("cextencion")).toString().trimmed().toUpper();
    out.crutaimpre = row.value(QStringLiteral("crutaimpre")).toString();
    out.crutarctem = row.value(QStringLiteral("crutarctem")).toString();
    out.cusamapi = isYes(row.value(QStringLiteral("cusamapi")));
    out.cDireccIP = row.value(QStringLiteral("cDireccIP")).toString().trimmed();
    // hasColumn is asked first because an absent column would read as empty text, which differs
    // from "N" and would turn the flag on. With the column present, "" and "S" give true, "N" and
    // "N " give false.
    out.cutiopeofi = row.hasColumn(QStringLiteral("cutiopeofi"))
                     && row.value(QStringLiteral("cutiopeofi")).toString().trimmed() != QLatin1String("N");
    out.ceslanubec = isYes(row.value(QStringLiteral("ceslanubec")));
    return r;
}
