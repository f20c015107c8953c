/*
 * Lists what keeps an account's books and bank statement apart and asks the user whether to see
 * the differing amounts. run first passes the checks it borrows from ReconciliationClose, then
 * calls read, which gathers four selects in one UNION ALL, and lets the rows of kind DIF decide
 * between question and notice. The result tells the caller whether printing was requested and
 * whether to close the screen.
 */
#include "ReconciliationReview.h"

#include "MatchRule.h"

#include "db/Connection.h"
#include "db/KeyTests.h"
#include "services/ErrorLog.h"

namespace reconciliation {

namespace {

const QString kScreen = QStringLiteral("bafpconcil");

QString reconcilable(const QString& alias) { return alias + QStringLiteral(".ctipodocum <> 'ORD' AND ") + match::notAnnulment(alias); }

// Ends with a comma, so another column has to follow. UNION ALL pairs columns by position: a
// column added here needs its NULL at the same place in noDocumentColumns, and the same holds for
// the two line helpers.
QString documentColumns() {
    return QStringLiteral("d.cctabancar AS ctaempre, d.ctipodocum AS tipoempre, d.nnumdocume AS numempre, d.nmontomovi AS mtoempre,"
                          " d.cbenefbanc AS benefici, d.cdescripc1 AS descripc, ");
}
QString noDocumentColumns() {
    return QStringLiteral("NULL AS ctaempre, NULL AS tipoempre, NULL AS numempre, NULL AS mtoempre, NULL AS benefici, NULL AS descripc, ");
}
QString lineColumns() {
    return QStringLiteral("l.cctabancar AS ctabanc, l.ctipodocum AS tipobanc, l.nnumdocume AS numbanc, l.nmontomovi AS mtobanc, ");
}
QString noLineColumns() { return QStringLiteral("NULL AS ctabanc, NULL AS tipobanc, NULL AS numbanc, NULL AS mtobanc, "); }
// No line of the document's type and number in any status: looked up in the account's
// lines gathered once (one placeholder: the account).
QString noLineOf(const QString& d) {
    return keytest::notInSet(QStringLiteral("%1.ctipodocum, %1.nnumdocume").arg(d),
                             QStringLiteral("SELECT l.ctipodocum, l.nnumdocume FROM baestabanc l WHERE l.cctabancar = ?"));
}

}  // namespace

// The month only sets the limit for later annulments; the other three selects take documents and
// lines whatever their date.
bool ReconciliationReview::read(const QString& account, const Month& m, Cursor* out) {
    // In each select mtodif is books minus bank, a missing side counting as zero: a document of
    // 150 with a line of 100 gives 50, a document of 150 alone gives 150, a line of 100 alone
    // gives -100.
    const QString differing = QStringLiteral("SELECT ") + documentColumns() + lineColumns() +
                              QStringLiteral("d.nmontomovi - l.nmontomovi AS mtodif, 'DIF' AS tipo FROM baencadocu d JOIN baestabanc l ON ") +
                              match::sameDocument(QStringLiteral("l"), QStringLiteral("d")) +
                              QStringLiteral(" WHERE d.cctabancar = ? AND d.cstatusmov = 'A' AND l.cstatusmov = 'N' AND ") +
                              reconcilable(QStringLiteral("d")) + QStringLiteral(" AND NOT (") +
                              match::sameAmount(QStringLiteral("l"), QStringLiteral("d")) + u')';
    const QString booksOnly = QStringLiteral(" UNION ALL SELECT ") + documentColumns() + noLineColumns() +
                              QStringLiteral("d.nmontomovi AS mtodif, 'EMP' AS tipo FROM baencadocu d WHERE d.cctabancar = ? AND"
                                             " d.cstatusmov = 'A' AND ") +
                              reconcilable(QStringLiteral("d")) + QStringLiteral(" AND ") + noLineOf(QStringLiteral("d"));
    // The lookup takes the account's documents in any status, so a line whose document is no
    // longer in status 'A' is still not listed as BAN.
    const QString bankOnly = QStringLiteral(" UNION ALL SELECT ") + noDocumentColumns() + lineColumns() +
                             QStringLiteral("0 - l.nmontomovi AS mtodif, 'BAN' AS tipo FROM baestabanc l WHERE l.cctabancar = ? AND"
                                            " l.cstatusmov = 'N' AND ") +
                             reconcilable(QStringLiteral("l")) +
                             QStringLiteral(" AND ") +
                             keytest::notInSet(QStringLiteral("l.ctipodocum, l.nnumdocume"),
                                               QStringLiteral("SELECT d.ctipodocum, d.nnumdocume FROM baencadocu d WHERE d.cctabancar = ?"));
    // Annulled after the month: the annulment's own date against the month's end.
    const QString annulledLater = QStringLiteral(" UNION ALL SELECT ") + documentColumns() + noLineColumns() +
                                  QStringLiteral("d.nmontomovi AS mtodif, 'EMP' AS tipo FROM baencadocu d WHERE d.cctabancar = ? AND"
                                                 " d.cstatusmov = 'U' AND ") +
                                  reconcilable(QStringLiteral("d")) +
                                  QStringLiteral(" AND ") + match::annulmentPasses(QStringLiteral("d"), QStringLiteral("n.dfechacrea >= ?")) +
                                  QStringLiteral(" AND ") + noLineOf(QStringLiteral("d"));
    // The values below follow the placeholders in text order: one account for the pairs, two for
    // books only, two for bank only, then account, date and account for the later annulments. For
    // March 2024 the date is 1 April 2024 00:00:00, so an annulment dated 31 March is left out.
    const QString a = account.trimmed();
    // By account descending (a bank row has no document account: its line's account
    // stands in, so both engines order alike), then by kind and key.
    if (m_c.exec(QStringLiteral("SELECT * FROM (") + differing + booksOnly + bankOnly + annulledLater +
                     QStringLiteral(") u ORDER BY COALESCE(u.ctaempre, u.ctabanc) DESC, u.tipo, u.tipoempre, u.numempre, u.tipobanc, u.numbanc"),
                 {a, a, a, a, a, a, firstInstant(next(m)), a}, out))
        return true;
    errorlog::recordLast(kScreen, m_c);
    return false;
}

ReviewResult ReconciliationReview::run(const CloseInput& in) {
    ReviewResult r;
    if (!ReconciliationClose(m_c, m_q).checkBoth(in)) return r;
    r.read = true;
    // r.read was set before the query: it tells that the checks passed, not that rows came back.
    if (!read(in.account, in.month, &r.Cur_Documento) || r.Cur_Documento.isEmpty()) return r;
    r.Cur_Documentos = r.Cur_Documento.filtered(
        [](const Cursor& c, int i) { return c.value(i, QStringLiteral("tipo")).toString() == u"DIF"; });
    using Icon = Dialogs::Icon;
    // Only DIF rows count here. A month with nothing but EMP and BAN rows takes the else branch,
    // though Cur_Documento still carries them.
    if (!r.Cur_Documentos.isEmpty()) {
        r.printRequested = m_q.ask({QStringLiteral("Datos Procesados correctamente\n\n  Desea ver las  inconsistencias "), QString(),
                                    Icon::Exclamation, Dialogs::YesNo, Dialogs::Yes});
        // On Yes the screen stays open for the print; on No it closes, as it does when no amounts
        // differ.
        r.closeScreen = !r.printRequested;
    } else {
        m_q.tell({QStringLiteral("Datos Procesados correctamente\n No existen inconsistencias "), QString(), Icon::Exclamation, Dialogs::Ok,
                  Dialogs::Ok});
        r.closeScreen = true;
    }
    return r;
}

}  // namespace reconciliation
