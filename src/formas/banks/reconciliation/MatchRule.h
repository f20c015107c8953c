#pragma once
// The rule that matches a statement line with a bank document, written once as SQL
// conditions over a line alias and a document alias, each of its five conditions a named
// part: every read and mark of the reconciliation composes these parts, so the items,
// the marks and the close cannot disagree on what matched.
//
// Only withinMonth() holds a placeholder: the first instant of the month after the
// reconciliation month (documents dated before it, a fraction of the last second
// included).
#include <QString>

namespace reconciliation::match {

// 1. Same account, type and number.
QString sameDocument(const QString& line, const QString& document);
// 2. The same amount, both rounded to two decimals.
QString sameAmount(const QString& line, const QString& document);
// 3. The line is open: status "N", no annulment type ...
QString lineOpen(const QString& line);
//    ... and not equalised (nigualadoc 0).
QString lineNotEqualised(const QString& line);
// 4. The document is applied ("A"), of no annulment type, and not marked matched yet.
QString documentApplied(const QString& document);
// 5. The document is dated within the month or before it (one placeholder).
QString withinMonth(const QString& document);
// Rules 1 and 2 beside the account, as the list of columns a set test compares: the type,
// the number and the amount rounded to two decimals.
QString matchColumns(const QString& alias);
// The matchColumns of the account's lines that are open (rule 3, not equalised), as a
// subquery for a set test (one placeholder: the account).
QString openLines();
// The matchColumns of the account's documents that are applied and dated within the month
// (rules 4 and 5), as a subquery for a set test (placeholders: the account, withinMonth's).
QString appliedDocuments();
// The annulment type of the document's type, as SQL ("DPA" for "DEP", else the first two
// letters and "A").
QString annulmentTypeOf(const QString& document);
// No annulment type (third letter "A").
QString notAnnulment(const QString& alias);
// True when the document's annulment (same account, number `nnumdocanu`, the annulment
// type) exists and passes `test`, a condition over the annulment's alias `n` with its
// placeholders in order. The annulment is read by its key alone and the test made on the
// row found: in the select list no index on the date can take the key's place, which on
// statistics older than the rows reads every document of the month under each one.
QString annulmentPasses(const QString& document, const QString& test);

}  // namespace reconciliation::match
