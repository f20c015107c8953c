/*
 * Works out which member parameter columns apply to an installation. MemberParamSwitches::of()
 * first turns the schema's switch definitions into flags, and build() then filters the schema's
 * columns by client and by those flags, so the switches must be ready before the column loop.
 */
#include "MemberParamColumnList.h"

namespace mp = schema::memberparams;

// None shares the last return with CMensajLiq, which is why on() answers None before calling this.
bool& MemberParamSwitches::flag(mp::Switch s) {
    switch (s) {
    case mp::Switch::ExDonacion: return prp_exdonacion;
    case mp::Switch::TitBoleta: return prp_titboleta;
    case mp::Switch::ClienteCampo: return prp_clientecampo;
    case mp::Switch::CajusPlazo: return prp_cajusplazo;
    case mp::Switch::CorreoLiqui: return prp_correoliqui;
    case mp::Switch::ActuSalario: return prp_actusalario;
    case mp::Switch::AfiliadosMenores: return prp_afiliadosmenores;
    case mp::Switch::Habilita4294: return prp_habilita4294;
    case mp::Switch::CBloqueInf: return prp_cbloqueinf;
    case mp::Switch::CapacidadEspecial: return prp_capacidadespecial;
    case mp::Switch::CReingCust: return prp_creingcust;
    case mp::Switch::CusaPriori: return prp_cusapriori;
    case mp::Switch::CusaCorPen: return prp_cusacorpen;
    case mp::Switch::Cactu13404: return prp_cactu13404;
    case mp::Switch::CMensajLiq: break;
    case mp::Switch::None: break;
    }
    return prp_cmensajliq;
}

bool MemberParamSwitches::on(mp::Switch s) const {
    if (s == mp::Switch::None) return false;
    // The cast only lets the const method reuse the mapping in flag(); nothing is written through
    // it.
    return const_cast<MemberParamSwitches*>(this)->flag(s);
}

MemberParamSwitches MemberParamSwitches::of(const Installation& in, const QString& areaCode) {
    MemberParamSwitches s;
    for (const mp::SwitchDef& d : mp::switches()) {
        // Every condition must hold, and an empty client list means all clients. Columns are
        // written "table.column" and split at the first dot: "asparamete.cencripcla" gives
        // asparamete and cencripcla.
        bool on = d.clients.isEmpty() || in.isClient(d.clients);
        for (const QString& qualified : d.columns) {
            const QString table = qualified.section(u'.', 0, 0), column = qualified.section(u'.', 1);
            on = on && in.hasColumn(table, column);
        }
        for (const QString& procedure : d.procedures) on = on && in.hasProcedure(procedure);
        if (d.areaCode506) on = on && areaCode.trimmed() == QLatin1String("506");
        s.flag(d.sw) = on;
    }
    return s;
}

MemberParamColumnList MemberParamColumnList::build(const Installation& in, const QString& areaCode) {
    MemberParamColumnList list;
    list.m_installation = in;
    list.m_switches = MemberParamSwitches::of(in, areaCode);
    list.m_messageProcedure = in.hasProcedure(QStringLiteral("USP_Sel_Asociados_GetMensaLiquAso_Filter"));
    for (const mp::MemberParamColumn& c : mp::columns()) {
        if (!c.clients.isEmpty() && !in.isClient(c.clients)) continue;
        if (c.sw != mp::Switch::None && !list.m_switches.on(c.sw)) continue;
        // Names and definitions are added together, so both lists share the same index. m_listed
        // points into the schema's table, which has to outlive this object.
        list.m_columns << c.def.name;
        list.m_listed.push_back(&c);
    }
    return list;
}

bool MemberParamColumnList::has(const QString& column) const { return m_columns.contains(column, Qt::CaseInsensitive); }
