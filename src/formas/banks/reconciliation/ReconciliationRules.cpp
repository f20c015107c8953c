/*
 * Answers questions about months and document type codes from the arguments alone, without a
 * database. The month bounds share Month::isSetUp as their guard, and origin builds on
 * isReconciliationType and raisesBalance. Type codes are trimmed before they are compared, so
 * padded values behave like bare ones.
 */
#include "ReconciliationRules.h"

#include "core/Dates.h"

namespace reconciliation {

QDateTime firstInstant(const Month& m) { return m.isSetUp() ? dates::monthFirstInstant(m.month, m.year) : QDateTime(); }
QDateTime lastInstant(const Month& m) { return m.isSetUp() ? dates::monthLastInstant(m.month, m.year) : QDateTime(); }

QString instantText(const QDateTime& instant) {
    if (!instant.isValid()) return {};
    return instant.toString(QStringLiteral("d/M/yyyy HH:mm:ss"));
}

Month next(const Month& m) { return m.month >= 12 ? Month{1, m.year + 1} : Month{m.month + 1, m.year}; }
Month previous(const Month& m) { return m.month <= 1 ? Month{12, m.year - 1} : Month{m.month - 1, m.year}; }

QString monthText(int month) { return QString::number(month); }

// March 2024 gives 29 February 2024, and January 2024 gives 31 December 2023 because previous
// crosses the year.
QDate lastReconciledDay(const Month& m) {
    if (!m.isSetUp()) return {};
    return lastInstant(previous(m)).date();
}

const QStringList& types() {
    static const QStringList list = {QStringLiteral("CKS"), QStringLiteral("DEP"), QStringLiteral("NCR"), QStringLiteral("NDB")};
    return list;
}

bool isReconciliationType(const QString& type) { return types().contains(type.trimmed()); }

// The length test comes first so that at(2) is not read on a shorter code.
bool isExcluded(const QString& type) {
    const QString t = type.trimmed();
    return t == u"ORD" || (t.size() >= 3 && t.at(2) == u'A');
}

bool raisesBalance(const QString& type) {
    const QString t = type.trimmed();
    return t == u"DEP" || t == u"NCR";
}

// CKS becomes CKA and NCR becomes NCA; DEP needs its own case because the general rule would give
// DEA.
QString annulmentType(const QString& type) {
    const QString t = type.trimmed();
    if (t == u"DEP") return QStringLiteral("DPA");
    return t.left(2) + u'A';
}

// An item outstanding on one side corrects the other side's balance: a books CKS gives EMECKS, key
// 4, subtracted from the bank; a bank DEP gives BMADEP, key 8, added to the books.
Origin origin(Side side, const QString& type) {
    const QString t = type.trimmed();
    if (!isReconciliationType(t)) return {(side == Side::Books ? QStringLiteral("E") : QStringLiteral("B")) + t, 0, Effect::None};
    const bool raises = raisesBalance(t);
    const QString movement = raises ? QStringLiteral("MA") : QStringLiteral("ME");
    if (side == Side::Books)
        return {QStringLiteral("E") + movement + t, raises ? 1 : 4, raises ? Effect::AddToBank : Effect::SubtractFromBank};
    return {QStringLiteral("B") + movement + t, raises ? 8 : 5, raises ? Effect::AddToBooks : Effect::SubtractFromBooks};
}

Origin differenceOrigin() { return {QStringLiteral("FDIF"), 0, Effect::None}; }

}  // namespace reconciliation
