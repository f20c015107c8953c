#include "ItemRows.h"

#include <array>
#include <iterator>
#include <utility>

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

namespace {

// True when `name` is the ASCII literal `col` character for character. A cursor's column
// names are lower case, as the item steps' literals are; a literal written otherwise never
// matches here and is looked up by name (Cursor::columnIndex), which finds it all the same.
// A plain loop: the item steps ask for about twenty cells of every instance and loan, and
// the library's comparison cost more than the rest of the look-up.
bool sameName(const QString& name, const char* col) {
    const QChar* at = name.constData();
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i)
        if (col[i] == 0 || at[i].unicode() != char16_t(static_cast<unsigned char>(col[i]))) return false;
    return col[n] == 0;
}

}  // namespace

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
        sameName(names[k.index], col))
        return k.index;
    k = {&c, col, c.columnIndex(QString::fromLatin1(col))};
    return k.index;
}

}  // namespace cells

namespace {

// Where each column of a kind of row takes its value from: the values the run's rows
// share (the n-th of sharedValues()) or the row's own (the n-th appended).
struct Slot {
    const char* column;
    bool shared;
    int at;
};

constexpr Slot kItemSlots[] = {
    {"cidasociad", false, 0}, {"cinstuasoc", true, 0},  {"ctipoplani", true, 1},  {"ccodigener", false, 1},
    {"dfechacort", true, 2},  {"ccoddeducc", false, 2}, {"cnumdeducc", false, 3}, {"cnumoperac", false, 4},
    {"ccodigolin", false, 5}, {"dfechamovi", true, 3},  {"ncuotareal", false, 6}, {"ncuotapaga", true, 4},
    {"nsaldoactu", false, 6}, {"ctipomovim", false, 7}, {"casientoco", true, 5},  {"corigaplic", true, 6},
    {"corigdeduc", false, 8}, {"cstatuspla", false, 9}, {"cidusuario", true, 7},  {"ccodigoges", false, 10},
    {"nmtocargos", false, 11}, {"nmtomorato", true, 4}, {"nmtointere", false, 12}, {"nmtopoliza", false, 13},
    {"nmtoamorti", false, 14}, {"caplicareg", false, 15}, {"ciddeudorf", false, 16}, {"cenviaplan", false, 17},
    {"nmtointeto", false, 18}, {"dfecinicor", false, 19}, {"dfecultcal", false, 20}, {"carregload", false, 21},
};
constexpr int kItemOwn = 21;  // without carregload
constexpr int kItemShared = 8;

constexpr Slot kChargeSlots[] = {
    {"cidasociad", false, 0}, {"cinstuasoc", true, 0},  {"ctipoplani", true, 1},  {"dfechacort", true, 2},
    {"ccodigocar", false, 1}, {"corigdeduc", false, 2}, {"nmtocargos", false, 3}, {"nsaldocarg", false, 3},
    {"cnumoperac", false, 4}, {"ccodigener", false, 5},
};
constexpr int kChargeOwn = 6;
constexpr int kChargeShared = 3;

std::pair<const Slot*, int> slotsOf(RowKind kind) {
    switch (kind) {
    case RowKind::Item: return {kItemSlots, int(std::size(kItemSlots)) - 1};
    case RowKind::ItemWithArrangement: return {kItemSlots, int(std::size(kItemSlots))};
    case RowKind::Charge: break;
    }
    return {kChargeSlots, int(std::size(kChargeSlots))};
}

}  // namespace

const QString& rowTable(RowKind kind) {
    static const QString items = QStringLiteral("plenvitran"), charges = QStringLiteral("plcargospc");
    return kind == RowKind::Charge ? charges : items;
}

QStringList rowColumns(RowKind kind) {
    const auto [slot, n] = slotsOf(kind);
    QStringList columns;
    columns.reserve(n);
    for (int k = 0; k < n; ++k) columns << QString::fromLatin1(slot[k].column);
    return columns;
}

int ownWidth(RowKind kind) {
    switch (kind) {
    case RowKind::Item: return kItemOwn;
    case RowKind::ItemWithArrangement: return kItemOwn + 1;
    case RowKind::Charge: break;
    }
    return kChargeOwn;
}

int sharedWidth(RowKind kind) { return kind == RowKind::Charge ? kChargeShared : kItemShared; }

Params sharedValues(const PayrollRunState& s, RowKind kind) {
    if (kind == RowKind::Charge) return {s.vlocinsti, s.vloccodplanilla, s.vlodfecha_corte};
    return {s.vlocinsti,  s.vloccodplanilla,       midnight(s.vlodfecha_corte), midnight(s.today), Decimal(0),
            QStringLiteral(" "), QStringLiteral("T"), s.user};
}

bool appendItem(const NewItem& i, Params* into, QString* error) {
    const Decimal total = i.total.rounded(2);
    if (tooLarge({i.amortisation, i.interest, i.policy, i.charges, i.total, i.interestTotal}, error)) return false;
    // Built in place (an initializer list would copy every value).
    const QString blank = QStringLiteral(" ");
    auto orBlank = [&blank](const QString& v) -> const QString& { return v.isEmpty() ? blank : v; };
    Params& r = *into;
    r.emplace_back(i.member);
    r.emplace_back(i.generic);
    r.emplace_back(orBlank(i.product));
    r.emplace_back(orBlank(i.instance));
    r.emplace_back(orBlank(i.operation));
    r.emplace_back(orBlank(i.line));
    r.emplace_back(total);
    r.emplace_back(i.movement);
    r.emplace_back(i.kind);
    r.emplace_back(i.status);
    r.emplace_back(orBlank(i.action));
    r.emplace_back(i.charges.rounded(2));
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

bool appendCharge(const QString& member, const QString& kind, const QString& generic, const QString& operation,
                  const QString& code, const Decimal& amount, Params* into, QString* error) {
    if (tooLarge({amount}, error)) return false;
    Params& r = *into;
    r.emplace_back(member);
    r.emplace_back(code);
    r.emplace_back(kind);
    r.emplace_back(amount.rounded(2));
    r.emplace_back(operation);
    r.emplace_back(generic);
    return true;
}

void wholeRow(RowKind kind, const Params& shared, const Value* own, Params* row) {
    const auto [slot, n] = slotsOf(kind);
    row->clear();
    row->reserve(size_t(n));
    for (int k = 0; k < n; ++k) row->push_back(slot[k].shared ? shared[size_t(slot[k].at)] : own[slot[k].at]);
}

QString sharedValuesInsert(RowKind kind, int rows) {
    const auto [slot, n] = slotsOf(kind);
    const int shared = sharedWidth(kind), own = ownWidth(kind);
    QString sql = QStringLiteral("INSERT INTO ") + rowTable(kind) + QStringLiteral(" (") +
                  rowColumns(kind).join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
    sql.reserve(sql.size() + rows * n * 7);
    for (int r = 0; r < rows; ++r) {
        sql += r ? QStringLiteral(", (") : QStringLiteral("(");
        for (int k = 0; k < n; ++k) {
            if (k) sql += u',';
            sql += u'?' + QString::number(slot[k].shared ? slot[k].at + 1 : shared + r * own + slot[k].at + 1);
        }
        sql += u')';
    }
    return sql;
}

}  // namespace payroll::run
