/*
 * Works out which optional features and columns of the product table an installation gets. The
 * build settles the switches first, because a column group may depend on one, then chooses the
 * groups, and last collects the columns of the chosen groups. The rest of the class answers from
 * that result.
 */
#include "ProductColumnList.h"

namespace sp = schema::product;

bool ProductSwitches::on(sp::Switch s) const {
    switch (s) {
    case sp::Switch::None: return false;
    case sp::Switch::ProductoConfidencial: return prp_productoconfidencial;
    case sp::Switch::CusaPorcGa: return prp_cusaporcga;
    case sp::Switch::AhorroAPlazos: return prp_ahorroaplazos;
    case sp::Switch::MostrarMontoMin: return prp_mostrarmontomin;
    case sp::Switch::ConectSinpe: return prp_conectsinpe;
    case sp::Switch::CtotProLiq: return prp_ctotproliq;
    case sp::Switch::ContolaMontoMin: return prp_contolamontomin;
    case sp::Switch::NoRetiMoro: return prp_noretimoro;
    }
    return false;
}

namespace {

// The writable counterpart of on(), used while building. NoRetiMoro leaves the switch and is
// answered by the final return.
bool& flagOf(ProductSwitches& s, sp::Switch sw) {
    switch (sw) {
    case sp::Switch::ProductoConfidencial: return s.prp_productoconfidencial;
    case sp::Switch::CusaPorcGa: return s.prp_cusaporcga;
    case sp::Switch::AhorroAPlazos: return s.prp_ahorroaplazos;
    case sp::Switch::MostrarMontoMin: return s.prp_mostrarmontomin;
    case sp::Switch::ConectSinpe: return s.prp_conectsinpe;
    case sp::Switch::CtotProLiq: return s.prp_ctotproliq;
    case sp::Switch::ContolaMontoMin: return s.prp_contolamontomin;
    case sp::Switch::NoRetiMoro: break;
    case sp::Switch::None: break;
    }
    return s.prp_noretimoro;
}

QStringList columnsOfGroup(int group) {
    QStringList names;
    for (const sp::ProductColumn& c : sp::columns())
        if (c.group == group) names << c.def.name;
    return names;
}

}  // namespace

ProductColumnList ProductColumnList::build(const Installation& in, bool sinpeEnabled) {
    ProductColumnList list;
    list.m_installation = in;

    for (const sp::SwitchDef& d : sp::switches()) {
        // An empty client list or procedure name counts as met: a switch with neither, and no need
        // of SINPE, depends on its columns alone.
        const bool on = (d.clients.isEmpty() || in.isClient(d.clients)) && in.hasColumns(sp::kTable, d.columns)
                        && (d.procedure.isEmpty() || in.hasProcedure(d.procedure)) && (!d.needsSinpe || sinpeEnabled);
        flagOf(list.m_switches, d.sw) = on;
    }

    // Group 0 is the base group and goes in without any probe of its columns.
    list.m_groups.insert(0);
    for (const sp::ProductGroup& g : sp::groups()) {
        bool present = g.always;
        if (!present && in.hasColumns(sp::kTable, columnsOfGroup(g.number))) {
            // With its columns present, a group that names no client and no switch is taken as it
            // is; one that names both needs just one of them to hold.
            const bool unconditional = g.clients.isEmpty() && g.sw == sp::Switch::None;
            present = unconditional || (!g.clients.isEmpty() && in.isClient(g.clients)) || list.m_switches.on(g.sw);
        }
        if (present) list.m_groups.insert(g.number);
    }

    // The base columns first, then the groups in their order (the table keeps both).
    for (const sp::ProductColumn& c : sp::columns()) {
        // Columns with a negative group number are never listed.
        if (c.group < 0 || !list.hasGroup(c.group)) continue;
        list.m_columns << c.def.name;
        // Keeps the address of the table's own entry, so that table must outlive this list.
        list.m_listed.push_back(&c);
    }
    return list;
}

bool ProductColumnList::restrictionTable() const {
    return m_installation.isClient({"041700"}) && m_installation.hasColumn(sp::kRestrictionTable, QStringLiteral("ccoddeducc"));
}

bool ProductColumnList::has(const QString& column) const { return m_columns.contains(column, Qt::CaseInsensitive); }
