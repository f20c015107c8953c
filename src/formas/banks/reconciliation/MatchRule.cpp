/*
 * Builds SQL text only and runs nothing: small conditions take a table alias and are joined into
 * larger ones, up to the two subqueries openLines() and appliedDocuments(). Callers bind the
 * placeholders themselves, in the order they appear in the finished text.
 */
#include "MatchRule.h"

namespace reconciliation::match {

QString sameDocument(const QString& l, const QString& d) {
    return QStringLiteral("%2.cctabancar = %1.cctabancar AND %2.ctipodocum = %1.ctipodocum AND %2.nnumdocume = %1.nnumdocume")
        .arg(l, d);
}

QString sameAmount(const QString& l, const QString& d) {
    return QStringLiteral("ROUND(%2.nmontomovi, 2) = ROUND(%1.nmontomovi, 2)").arg(l, d);
}

QString notAnnulment(const QString& a) { return QStringLiteral("SUBSTR(%1.ctipodocum, 3, 1) <> 'A'").arg(a); }

QString lineOpen(const QString& l) { return QStringLiteral("%1.cstatusmov = 'N' AND ").arg(l) + notAnnulment(l); }

QString lineNotEqualised(const QString& l) { return QStringLiteral("%1.nigualadoc = 0").arg(l); }

QString documentApplied(const QString& d) {
    return QStringLiteral("%1.cstatusmov = 'A' AND ").arg(d) + notAnnulment(d) + QStringLiteral(" AND %1.cconcprevi <> 'S'").arg(d);
}

QString withinMonth(const QString& d) { return QStringLiteral("%1.dfechacrea < ?").arg(d); }

QString matchColumns(const QString& a) {
    return QStringLiteral("%1.ctipodocum, %1.nnumdocume, ROUND(%1.nmontomovi, 2)").arg(a);
}

QString openLines() {
    return QStringLiteral("SELECT ") + matchColumns(QStringLiteral("l")) + QStringLiteral(" FROM baestabanc l WHERE l.cctabancar = ? AND ") +
           lineOpen(QStringLiteral("l")) + QStringLiteral(" AND ") + lineNotEqualised(QStringLiteral("l"));
}

// Bind the account first and the month limit second, since withinMonth() comes last in the text.
QString appliedDocuments() {
    return QStringLiteral("SELECT ") + matchColumns(QStringLiteral("d")) + QStringLiteral(" FROM baencadocu d WHERE d.cctabancar = ? AND ") +
           documentApplied(QStringLiteral("d")) + QStringLiteral(" AND ") + withinMonth(QStringLiteral("d"));
}

// DEP needs its own case because the general rule would make it DEA; NCR gives NCA. The results
// all end in A, so notAnnulment() excludes them.
QString annulmentTypeOf(const QString& d) {
    return QStringLiteral("CASE WHEN %1.ctipodocum = 'DEP' THEN 'DPA' ELSE SUBSTR(%1.ctipodocum, 1, 2) || 'A' END").arg(d);
}

// The test is concatenated, not passed through arg(), so a percent sign in it stays as written.
// With no annulment row the subquery is NULL, and NULL = 1 does not hold.
QString annulmentPasses(const QString& d, const QString& test) {
    return QStringLiteral("(SELECT CASE WHEN ") + test +
           QStringLiteral(" THEN 1 ELSE 0 END FROM baencadocu n WHERE n.cctabancar = %1.cctabancar AND n.ctipodocum = ").arg(d) +
           annulmentTypeOf(d) + QStringLiteral(" AND n.nnumdocume = %1.nnumdocanu) = 1").arg(d);
}

}  // namespace reconciliation::match
