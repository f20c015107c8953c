#include "ItemRows.h"

#include "db/Connection.h"

#include <array>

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

QDateTime midnight(const QDate& day) {
    struct Kept {
        QDate day;
        QDateTime at;
    };
    thread_local Kept kept[4];
    thread_local int next = 0;
    for (const Kept& k : kept)
        if (k.day == day && k.at.isValid()) return k.at;
    Kept& k = kept[next];
    next = (next + 1) % 4;
    k = {day, QDateTime(day, QTime(0, 0))};
    return k.at;
}

namespace cells {

int column(const Cursor& c, const char* col) {
    // The positions found last, by cursor and name literal; one found is used again only
    // while that cursor's column there still has the name (a cursor filled again may have
    // other columns).
    struct Kept {
        const Cursor* cursor = nullptr;
        const char* name = nullptr;
        int index = -1;
    };
    thread_local std::array<Kept, 256> kept;
    const auto slot = (reinterpret_cast<quintptr>(col) * 31u + (reinterpret_cast<quintptr>(&c) >> 4)) % kept.size();
    Kept& k = kept[slot];
    const QStringList& names = c.columns();
    if (k.cursor == &c && k.name == col && k.index >= 0 && k.index < names.size() &&
        names[k.index].compare(QLatin1StringView(col), Qt::CaseInsensitive) == 0)
        return k.index;
    k = {&c, col, c.columnIndex(QString::fromLatin1(col))};
    return k.index;
}

}  // namespace cells

bool itemRow(const PayrollRunState& s, const NewItem& i, QStringList* columns, Params* row, QString* error) {
    const Decimal total = i.total.rounded(2);
    if (tooLarge({i.amortisation, i.interest, i.policy, i.charges, i.total, i.interestTotal}, error)) return false;
    if (columns) *columns = itemColumns(bool(i.arrangement));
    // Built in place (an initializer list would copy every value) with room for all columns.
    const QString blank = QStringLiteral(" ");
    auto orBlank = [&blank](const QString& v) -> const QString& { return v.isEmpty() ? blank : v; };
    Params& r = *row;
    r.clear();
    r.reserve(32);
    r.emplace_back(i.member);
    r.emplace_back(s.vlocinsti);
    r.emplace_back(s.vloccodplanilla);
    r.emplace_back(i.generic);
    r.emplace_back(midnight(s.vlodfecha_corte));
    r.emplace_back(orBlank(i.product));
    r.emplace_back(orBlank(i.instance));
    r.emplace_back(orBlank(i.operation));
    r.emplace_back(orBlank(i.line));
    r.emplace_back(midnight(s.today));
    r.emplace_back(total);
    r.emplace_back(Decimal(0));
    r.emplace_back(total);
    r.emplace_back(i.movement);
    r.emplace_back(blank);
    r.emplace_back(QStringLiteral("T"));
    r.emplace_back(i.kind);
    r.emplace_back(i.status);
    r.emplace_back(s.user);
    r.emplace_back(orBlank(i.action));
    r.emplace_back(i.charges.rounded(2));
    r.emplace_back(Decimal(0));
    r.emplace_back(i.interest.rounded(2));
    r.emplace_back(i.policy.rounded(2));
    r.emplace_back(i.amortisation.rounded(2));
    r.emplace_back(i.applies);
    r.emplace_back(i.debtor.isEmpty() ? i.member : i.debtor);
    r.emplace_back(i.sent);
    r.emplace_back(i.interestTotal.rounded(2));
    r.emplace_back(i.periodStart);
    r.emplace_back(i.periodEnd);
    if (i.arrangement) r.emplace_back(*i.arrangement);
    return true;
}

QStringList itemColumns(bool arrangement) {
    QStringList columns{QStringLiteral("cidasociad"), QStringLiteral("cinstuasoc"), QStringLiteral("ctipoplani"),
                        QStringLiteral("ccodigener"), QStringLiteral("dfechacort"), QStringLiteral("ccoddeducc"),
                        QStringLiteral("cnumdeducc"), QStringLiteral("cnumoperac"), QStringLiteral("ccodigolin"),
                        QStringLiteral("dfechamovi"), QStringLiteral("ncuotareal"), QStringLiteral("ncuotapaga"),
                        QStringLiteral("nsaldoactu"), QStringLiteral("ctipomovim"), QStringLiteral("casientoco"),
                        QStringLiteral("corigaplic"), QStringLiteral("corigdeduc"), QStringLiteral("cstatuspla"),
                        QStringLiteral("cidusuario"), QStringLiteral("ccodigoges"), QStringLiteral("nmtocargos"),
                        QStringLiteral("nmtomorato"), QStringLiteral("nmtointere"), QStringLiteral("nmtopoliza"),
                        QStringLiteral("nmtoamorti"), QStringLiteral("caplicareg"), QStringLiteral("ciddeudorf"),
                        QStringLiteral("cenviaplan"), QStringLiteral("nmtointeto"), QStringLiteral("dfecinicor"),
                        QStringLiteral("dfecultcal")};
    if (arrangement) columns << QStringLiteral("carregload");
    return columns;
}

QStringList chargeColumns() {
    return {QStringLiteral("cidasociad"), QStringLiteral("cinstuasoc"), QStringLiteral("ctipoplani"),
            QStringLiteral("dfechacort"), QStringLiteral("ccodigocar"), QStringLiteral("corigdeduc"),
            QStringLiteral("nmtocargos"), QStringLiteral("nsaldocarg"), QStringLiteral("cnumoperac"),
            QStringLiteral("ccodigener")};
}

bool chargeRow(const PayrollRunState& s, const QString& member, const QString& kind, const QString& generic,
               const QString& operation, const QString& code, const Decimal& amount, Params* row, QString* error) {
    if (tooLarge({amount}, error)) return false;
    const Decimal a = amount.rounded(2);
    *row = Params{member, s.vlocinsti, s.vloccodplanilla, s.vlodfecha_corte, code, kind, a, a, operation, generic};
    return true;
}

namespace {

bool insertOne(Connection& c, const QStringList& columns, const Params& row, const QString& table, QString* error) {
    QStringList marks;
    for (qsizetype k = 0; k < columns.size(); ++k) marks << QStringLiteral("?");
    if (!c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                       marks.join(QStringLiteral(", "))),
                row)) {
        *error = c.lastError();
        return false;
    }
    return true;
}

}  // namespace

bool insertItem(Connection& c, const PayrollRunState& s, const NewItem& i, QString* error) {
    QStringList columns;
    Params row;
    return itemRow(s, i, &columns, &row, error) && insertOne(c, columns, row, QStringLiteral("plenvitran"), error);
}

bool insertCharge(Connection& c, const PayrollRunState& s, const QString& member, const QString& kind,
                  const QString& generic, const QString& operation, const QString& code, const Decimal& amount,
                  QString* error) {
    Params row;
    return chargeRow(s, member, kind, generic, operation, code, amount, &row, error) &&
           insertOne(c, chargeColumns(), row, QStringLiteral("plcargospc"), error);
}

}  // namespace payroll::run
