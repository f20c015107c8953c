/*
 * Turns the installation's columns, procedures and active features into switches, and those into
 * the columns the screen reads and writes. CreditParamSwitches::probe comes first, then
 * takeAccrualAnswer, then CreditParamColumnList::build. The list keeps its own copy of the
 * switches, so an accrual answer taken after build doesn't reach writes().
 */
#include "CreditParamColumnList.h"

#include "db/Cursor.h"

using namespace schema::credit;

namespace {
const QString kYes = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
QString yn(bool b) { return b ? kYes : kNo; }
}  // namespace

// Names are compared with their case, and an unknown one answers false, which keeps its column off
// the list. "accrual" answers the probe and not prp_cactdeveng, so the accrual columns can be
// listed without being written.
bool CreditParamSwitches::on(const QString& name) const {
    if (name == QLatin1String("cuotae")) return prp_cuotae == kYes;
    if (name == QLatin1String("fonlin")) return prp_fonlin == kYes;
    if (name == QLatin1String("interfech")) return prp_interfech;
    if (name == QLatin1String("ccamliauto")) return prp_ccamliauto == kYes;
    if (name == QLatin1String("comentariocr")) return prp_ccomentariocr;
    if (name == QLatin1String("correoadicio")) return prp_ccorreoadicio;
    if (name == QLatin1String("mensrefuauto")) return prp_mensrefuauto;
    if (name == QLatin1String("accrual")) return accrualProbe;
    if (name == QLatin1String("recdevpla")) return recDevPla;
    return false;
}

CreditParamSwitches CreditParamSwitches::probe(const Installation& in, const creditparam::ActiveProbe& active) {
    using namespace creditparam;
    const QString t = kParamTable;
    // An empty ActiveProbe counts as "not active"; calling it unchecked would throw.
    auto isActive = [&active](const QString& table, const QString& column) { return active && active(table, column); };
    CreditParamSwitches s;
    s.prp_interfech = in.hasColumn(t, QStringLiteral("cconcreddi")) && in.hasProcedure(kInterestToDateProcedure)
                      && in.hasProcedure(kInterestFunction);
    s.prp_ccamliauto = yn(isActive(t, QStringLiteral("ndiascamli")) && in.hasProcedure(kLineChangeProcedure));
    s.prp_ccomentariocr = in.isClient({"0044"}) && in.hasColumn(t, QStringLiteral("ccomenapro"));
    s.prp_ccorreoadicio = in.isClient({"0044"}) && in.hasColumn(t, QStringLiteral("ccorreoadi"));
    s.prp_mensrefuauto = in.isClient({"0200"}) && in.hasColumn(t, QStringLiteral("cmenrefaut"));
    s.prp_comitdeven = yn(isActive(QStringLiteral("crcodline2"), QStringLiteral("comitdeven"))
                          && in.hasProcedure(kAccrualFunction) && in.hasProcedure(kLineAccrualProcedure));
    s.prp_cuotae = yn(in.isClient({"0462", "0090"}) && in.hasColumn(t, QStringLiteral("cencocuota")));
    // Both conditions must hold: client 0233 with dfecinifon gives "S", so on("fonlin") is true
    // and build lists the columns of that switch; without the column it stays "N".
    s.prp_fonlin = yn(in.isClient({"0233"}) && in.hasColumn(t, QStringLiteral("dfecinifon")));
    s.accrualProbe = isActive(t, QStringLiteral("cstapladev")) && in.hasColumn(t, QStringLiteral("cstapladev"))
                     && in.hasProcedure(kAccrualProcedure);
    s.recDevPla = in.hasColumn(t, QStringLiteral("crecdevpla"));
    return s;
}

// `refused` is written at once and must not be null. Callers must test it and not the text
// returned, which is also empty when the refusal carries no cmensajeus.
QString CreditParamSwitches::takeAccrualAnswer(const Cursor* answer, bool* refused) {
    *refused = false;
    // Reset first, so a failed call, a refusal or a second answer keeps nothing from an earlier
    // one.
    prp_cactdeveng = kNo;
    prp_cbloqupara = kNo;
    arrearsDaysSwitch = kNo;
    if (!answer) return {};
    // The flag is false for a missing column, no rows or a value that isn't text; the switch then
    // stays "N".
    auto textOf = [answer](const char* column) -> std::pair<bool, QString> {
        const QString c = QString::fromLatin1(column);
        if (answer->isEmpty() || !answer->hasColumn(c)) return {false, {}};
        const Value v = answer->value(0, c);
        return {v.isText(), v.toString()};
    };
    const auto join = textOf("cprodujoin");
    if (join.first && join.second.trimmed() == kYes) {
        *refused = true;
        return textOf("cmensajeus").second;
    }
    const auto lock = textOf("cbloqupara");
    if (lock.first) prp_cbloqupara = lock.second.trimmed();
    const auto days = textOf("cdiaslinea");
    if (days.first) arrearsDaysSwitch = days.second.trimmed();
    // Reached by any answer that doesn't refuse, even one without rows.
    prp_cactdeveng = kYes;
    return {};
}

CreditParamColumnList CreditParamColumnList::build(const Installation& in, const CreditParamSwitches& sw) {
    CreditParamColumnList list;
    list.m_installation = in;
    list.m_switches = sw;
    for (const ParamColumn& c : paramColumns()) {
        // A column with neither condition stays listed.
        bool listed = true;
        if (c.condition == ParamCondition::Client) listed = in.isClient(c.clients);
        if (c.condition == ParamCondition::Switch) listed = sw.on(c.switchName);
        if (listed) list.m_columns << c.def.name;
    }
    return list;
}

// A column that is unknown, unlisted or read-only is refused before the accrual test. With
// accrualProbe true and prp_cactdeveng "N", an "accrual" column is listed, yet this answers false.
bool CreditParamColumnList::writes(const QString& column) const {
    const ParamColumn* c = paramColumn(column);
    if (!c || !has(column) || c->role == ParamRole::ReadOnly) return false;
    if (c->condition == ParamCondition::Switch
        && (c->switchName == QLatin1String("accrual") || c->switchName == QLatin1String("recdevpla")))
        return m_switches.prp_cactdeveng == kYes;
    return true;
}
