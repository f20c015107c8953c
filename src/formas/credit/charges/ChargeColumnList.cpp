/*
 * Settles once which charge columns and switches an installation has. build() tests the condition
 * of every column the schema lists, keeps the names that hold, and then draws the switches from
 * those names, the cost-centre flag and a procedure probe.
 */
#include "ChargeColumnList.h"

namespace sc = schema::credit;

ChargeColumnList ChargeColumnList::build(const Installation& in, bool costCentres) {
    ChargeColumnList list;
    list.m_installation = in;
    const auto holds = [&](const sc::ChargeColumn& c) {
        switch (c.condition) {
        case sc::ChargeCondition::Always: return true;
        case sc::ChargeCondition::Client: return in.isClient(QStringList{c.client});
        case sc::ChargeCondition::ClientWithColumn:
            return in.isClient(QStringList{c.client}) && in.hasColumn(sc::kChargeTable, c.def.name);
        case sc::ChargeCondition::WithColumn: return in.hasColumn(sc::kChargeTable, c.def.name);
        case sc::ChargeCondition::CostCentres: return costCentres;
        }
        return false;
    };
    for (const sc::ChargeColumn& c : sc::chargeColumns())
        if (holds(c)) list.m_columns << c.def.name;
    ChargeSwitches& s = list.m_switches;
    // Asked of the finished list, not of the database, so a switch carries whatever condition its
    // column had.
    s.prp_exreinfutu = list.has(QStringLiteral("cusacrefut"));
    s.prp_exocobcero = list.has(QStringLiteral("cnocobcero"));
    s.prp_cusacreter = list.has(QStringLiteral("cusacreter"));
    s.prp_cactinvcre = costCentres;
    s.prp_cargpercap = in.isClient({"0295"}) && in.hasProcedure(charge::kPeriodCapitalisationProcedure);
    return list;
}
