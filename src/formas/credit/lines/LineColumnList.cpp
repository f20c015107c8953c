/*
 * Finds out which optional credit-line columns this database offers and settles the column list
 * from that. The answers travel one way: LineProbes::current() asks the server, build() joins the
 * answers with the client code into flags, and the flags then decide which appended entries of the
 * schema table are kept. Only the probing half reaches the database; build() works from its two
 * arguments and the schema table.
 */
#include "LineColumnList.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/GlobalState.h"
#include "services/Probes.h"

using schema::credit::LineColumn;
using schema::credit::kLineTable;

namespace {

const QString kYes = QStringLiteral("S");

// USP_Sel_General_ValidaCampoTabla_Filter (table, column): a row whose cexistecam is "S".
// No row, another answer or a failure counts as "N".
bool columnValidated(const QString& column) {
    Connection* c = globals().vpbn_conexionqx;
    if (!c) return false;
    Cursor out;
    if (!ServerCatalog::instance().call(*c, QStringLiteral("USP_Sel_General_ValidaCampoTabla_Filter"),
                                        {kLineTable, column}, &out))
        return false;
    return !out.isEmpty() && out.value(0, QStringLiteral("cexistecam")).toString().trimmed() == kYes;
}

// USP_Sel_General_CargCampoActivo_Filter (table, column): a row when the feature is active.
bool featureActive(const QString& column) {
    Connection* c = globals().vpbn_conexionqx;
    if (!c) return false;
    Cursor out;
    return ServerCatalog::instance().call(*c, QStringLiteral("USP_Sel_General_CargCampoActivo_Filter"),
                                          {kLineTable, column}, &out)
           && !out.isEmpty();
}

}  // namespace

LineProbes LineProbes::current() {
    LineProbes p;
    p.comimoragl = columnValidated(QStringLiteral("comimoragl"));
    p.ccreinfutu = columnValidated(QStringLiteral("ccreinfutu"));
    // The existence test comes first and && stops there, so a database without this procedure is
    // never asked to run it.
    p.cpercondisActive = fnc_existeusp(QStringLiteral("USP_Sel_General_CargCampoActivo_Filter")) == kYes
                         && featureActive(QStringLiteral("cpercondis"));
    p.ccuoperdevActive = fnc_activocampotabla(kLineTable, QStringLiteral("ccuoperdev")) == kYes;
    p.ccuodevdesActive = fnc_activocampotabla(kLineTable, QStringLiteral("ccuodevdes")) == kYes;
    p.ccuoperdevProcedures = fnc_existenusps(QStringLiteral("USP_Upd_Creditos_SalParLinCuoDev_Filter"),
                                             QStringLiteral("USP_Sel_Creditos_ValParLinCuoDev_Filter"));
    p.ndiasntins = fnc_existecampotabla(kLineTable, QStringLiteral("ndiasntins")) == kYes;
    p.ccapacfiad = fnc_existecampotabla(kLineTable, QStringLiteral("ccapacfiad")) == kYes;
    return p;
}

// An unknown name answers false, so a table entry whose flag is missing from this chain is dropped
// by build() without a message. A new flag needs a member, an assignment in build() and a branch
// here.
bool LineFlags::on(const QString& flag) const {
    const QString f = flag.toLower();
    if (f == QLatin1String("prp_comimoragl")) return prp_comimoragl;
    if (f == QLatin1String("prp_exreinfutu")) return prp_exreinfutu;
    if (f == QLatin1String("prp_cpercondis")) return prp_cpercondis;
    if (f == QLatin1String("prp_ccuoperdev")) return prp_ccuoperdev;
    if (f == QLatin1String("prp_ccuodevdes")) return prp_ccuodevdes;
    if (f == QLatin1String("prp_ndiasinst")) return prp_ndiasinst;
    if (f == QLatin1String("prp_ccapacfiad")) return prp_ccapacfiad;
    return false;
}

LineColumnList LineColumnList::build(const Installation& in, const LineProbes& p) {
    LineColumnList l;
    l.m_installation = in;
    LineFlags& f = l.m_flags;
    f.prp_comimoragl = p.comimoragl;
    // Flag and column are not always spelt alike: prp_exreinfutu follows ccreinfutu, as
    // prp_ndiasinst follows ndiasntins.
    f.prp_exreinfutu = in.isClient({"0020"}) && p.ccreinfutu;
    f.prp_cpercondis = in.isClient({"0040"}) && p.cpercondisActive;
    f.prp_ccuoperdev = p.ccuoperdevActive && p.ccuoperdevProcedures;
    f.prp_ccuodevdes = p.ccuodevdesActive;
    f.prp_ndiasinst = in.isClient({"0040"}) && p.ndiasntins;
    f.prp_ccapacfiad = in.isClient({"0143"}) && p.ccapacfiad;
    for (const LineColumn& c : schema::credit::lineColumns()) {
        if (c.number == 0) continue;
        if (c.appended()) {
            // An empty client or flag sets no condition; when both are given, both must hold.
            if (!c.condition.client.isEmpty() && !in.isClient(QStringList{c.condition.client})) continue;
            if (!c.condition.flag.isEmpty() && !f.on(c.condition.flag)) continue;
        }
        l.m_columns << c.def.name;
        // Points at the table's own entry, not at a copy. Both lists grow together, so the same
        // index means the same column in columns() and listed().
        l.m_listed.push_back(&c);
    }
    return l;
}
