#include "ItemRows.h"

#include "db/Connection.h"

namespace payroll::run {

namespace {

bool tooLarge(const std::initializer_list<Decimal>& amounts, QString* error) {
    for (const Decimal& a : amounts)
        if (a.rounded(2).abs() > kLargestAmount) {
            *error = QStringLiteral("El monto %1 excede el máximo que admite la planilla (999,999,999.99).")
                         .arg(a.rounded(2).toString(2));
            return true;
        }
    return false;
}

}  // namespace

bool insertItem(Connection& c, const PayrollRunState& s, const NewItem& i, QString* error) {
    const Decimal total = i.total.rounded(2);
    if (tooLarge({i.amortisation, i.interest, i.policy, i.charges, i.total, i.interestTotal}, error)) return false;
    QString columns = QStringLiteral(
        "cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, ccoddeducc, cnumdeducc, cnumoperac, ccodigolin,"
        " dfechamovi, ncuotareal, ncuotapaga, nsaldoactu, ctipomovim, casientoco, corigaplic, corigdeduc, cstatuspla,"
        " cidusuario, ccodigoges, nmtocargos, nmtomorato, nmtointere, nmtopoliza, nmtoamorti, caplicareg, ciddeudorf,"
        " cenviaplan, nmtointeto, dfecinicor, dfecultcal");
    Params p{i.member,
             s.vlocinsti,
             s.vloccodplanilla,
             i.generic,
             QDateTime(s.vlodfecha_corte, QTime(0, 0)),
             i.product.isEmpty() ? QStringLiteral(" ") : i.product,
             i.instance.isEmpty() ? QStringLiteral(" ") : i.instance,
             i.operation.isEmpty() ? QStringLiteral(" ") : i.operation,
             i.line.isEmpty() ? QStringLiteral(" ") : i.line,
             QDateTime(s.today, QTime(0, 0)),
             total,
             Decimal(0),
             total,
             i.movement,
             QStringLiteral(" "),
             QStringLiteral("T"),
             i.kind,
             i.status,
             s.user,
             i.action.isEmpty() ? QStringLiteral(" ") : i.action,
             i.charges.rounded(2),
             Decimal(0),
             i.interest.rounded(2),
             i.policy.rounded(2),
             i.amortisation.rounded(2),
             i.applies,
             i.debtor.isEmpty() ? i.member : i.debtor,
             i.sent,
             i.interestTotal.rounded(2),
             i.periodStart,
             i.periodEnd};
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    if (i.arrangement) {
        columns += QStringLiteral(", carregload");
        marks += QStringLiteral(", ?");
        p.push_back(*i.arrangement);
    }
    if (!c.exec(QStringLiteral("INSERT INTO plenvitran (%1) VALUES (%2)").arg(columns, marks), p)) {
        *error = c.lastError();
        return false;
    }
    return true;
}

bool insertCharge(Connection& c, const PayrollRunState& s, const QString& member, const QString& kind,
                  const QString& generic, const QString& operation, const QString& code, const Decimal& amount,
                  QString* error) {
    if (tooLarge({amount}, error)) return false;
    const Decimal a = amount.rounded(2);
    if (!c.exec(QStringLiteral("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar,"
                               " corigdeduc, nmtocargos, nsaldocarg, cnumoperac, ccodigener) VALUES (?, ?, ?, ?, ?, ?, ?, ?,"
                               " ?, ?)"),
                {member, s.vlocinsti, s.vloccodplanilla, s.vlodfecha_corte, code, kind, a, a,
                 operation, generic})) {
        *error = c.lastError();
        return false;
    }
    return true;
}

}  // namespace payroll::run
