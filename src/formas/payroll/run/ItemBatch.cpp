#include "ItemBatch.h"

#include "MemberReads.h"
#include "db/Connection.h"

namespace payroll::run {

bool ItemBatch::addItem(const PayrollRunState& s, const NewItem& item, QString* error) {
    Params row;
    if (!itemRow(s, item, nullptr, &row, error)) return false;
    m_items.push_back({bool(item.arrangement), std::move(row)});
    return true;
}

bool ItemBatch::addCharge(const PayrollRunState& s, const QString& member, const QString& kind, const QString& generic,
                          const QString& operation, const QString& code, const Decimal& amount, QString* error) {
    Params row;
    if (!chargeRow(s, member, kind, generic, operation, code, amount, &row, error)) return false;
    m_charges.push_back(std::move(row));
    return true;
}

bool ItemBatch::flush(Connection& c, QString* error) {
    // Items with and without the arrangement's column go in runs of one kind, in order.
    std::vector<Params> run;
    for (size_t k = 0; k < m_items.size();) {
        const bool arrangement = m_items[k].arrangement;
        run.clear();
        for (; k < m_items.size() && m_items[k].arrangement == arrangement; ++k) run.push_back(std::move(m_items[k].row));
        if (!c.insertRows(QStringLiteral("plenvitran"), itemColumns(arrangement), run, error)) return false;
    }
    m_items.clear();
    if (!m_charges.empty() && !c.insertRows(QStringLiteral("plcargospc"), chargeColumns(), m_charges, error)) return false;
    m_charges.clear();
    return true;
}

bool visitWithBatch(Connection& c, PayrollRunState& s, const QString& member, const std::function<bool()>& visit,
                    QString* error) {
    if (s.itemBatch) return visit();
    s.itemBatch = std::make_shared<ItemBatch>();
    s.memberReads = std::make_shared<MemberReads>(MemberReads::ofMember(member));
    const bool ok = visit() && s.itemBatch->flush(c, error);
    s.itemBatch.reset();
    s.memberReads.reset();
    return ok;
}

}  // namespace payroll::run
