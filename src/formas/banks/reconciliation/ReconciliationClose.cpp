/*
 * Closes an account's month in one transaction, so its changes are stored together or not at all.
 * run() puts the checks and questions first, claims the account's row, and compares its month with
 * the screen's. printoutStep then calculates and archives the outstanding documents, and
 * closeStatements changes the statuses, archives the outstanding lines and moves the account to
 * the next month. That order matters, because the conditions that pick outstanding items test the
 * very statuses being changed. A failed statement leaves its cause in m_cause for the message, and
 * closePrintRuns later splits the work set for printing.
 */
#include "ReconciliationClose.h"

#include "MatchRule.h"

#include "db/Connection.h"
#include "db/KeyTests.h"
#include "db/RowClaim.h"
#include "schema/ServerCatalog.h"
#include "schema/banks/BankRecords.h"
#include "services/CommitOutcome.h"
#include "services/Audit.h"
#include "services/ErrorLog.h"
#include "services/Probes.h"
#include "services/SqlErrors.h"

namespace reconciliation {

namespace {

using Icon = Dialogs::Icon;
using Msg = Dialogs::Message;
const QString kScreen = QStringLiteral("bafpconcil");
const QString kInforming = QStringLiteral("Informando...");

Msg info(const QString& text, const QString& title) { return {text, title, Icon::Information, Dialogs::Ok, Dialogs::Ok}; }
// The close's failure, with what the engine answered (our sentence and its text) when a
// statement failed: a full disk or a server gone is told, not only that it failed.
Msg failedClose(const QString& cause) {
    QString text = QStringLiteral("El Proceso No Pudo Completarse Satisfactoriamente");
    if (!cause.isEmpty()) text += QStringLiteral("\n\n") + cause;
    return {text, kInforming, Icon::Stop, Dialogs::Ok, Dialogs::Ok};
}

// A line of the account (under `l`) of a type neither "ORD" nor an annulment.
QString reconcilable(const QString& alias) {
    // Adds no placeholder, so it can stand anywhere in a statement without moving the value list.
    // It also takes a table's own name, which the UPDATEs below use for want of an alias.
    return alias + QStringLiteral(".ctipodocum <> 'ORD' AND ") + match::notAnnulment(alias);
}
// Month and year at most M and Y, compared together (placeholders Y, Y, M).
QString upToMonth(const QString& alias) {
    // For March 2024 the values are 2024, 2024, 3: a line of 11/2023 passes by its year and one of
    // 2/2024 by its month, while 4/2024 fails. Comparing the months alone would refuse 11/2023.
    return QStringLiteral("(%1.nanoconcil < ? OR (%1.nanoconcil = ? AND %1.nmesconcil <= ?))").arg(alias);
}

// A statement line and an adjusted document of type `type` and number `number` (column
// expressions of the statement being run) whose line amount equals the document's
// amount plus its adjustment's; placeholders Y, Y, M (the lines) and M (the adjustment).
// Run per row of the statement: the three tables are read by the row's document key.
QString adjustedPairOf(const QString& account, const QString& type, const QString& number) {
    // The three arguments become part of the SQL text, so they must be column names and not
    // values. A document of 95.00 with an adjustment of 5.00 pairs with a line of 100.00, provided
    // document and adjustment carry the same nigualadoc. NULLIF turns a blank adjustment month
    // into NULL, which spares the cast an empty text and lets the comparison fail, so that
    // adjustment makes no pair.
    return keytest::perRow(QStringLiteral("SELECT 1 FROM baestabanc pl JOIN baencadocu pd ON pd.cctabancar = pl.cctabancar AND"
                                         " pd.ctipodocum = pl.ctipodocum AND pd.nnumdocume = pl.nnumdocume"
                                         " JOIN baajustban pj ON pj.cctabancar = pd.cctabancar AND pj.ctipodocum = pd.ctipodocum"
                                         " AND pj.nnumdocume = pd.nnumdocume AND pj.nigualadoc = pd.nigualadoc"
                                         " WHERE pl.cctabancar = %1 AND pl.ctipodocum = %2 AND pl.nnumdocume = %3 AND ")
                              .arg(account, type, number) +
                          reconcilable(QStringLiteral("pl")) + QStringLiteral(" AND ") + upToMonth(QStringLiteral("pl")) +
                          QStringLiteral(" AND pd.cstatusmov = 'A' AND ") + reconcilable(QStringLiteral("pd")) +
                          QStringLiteral(" AND pd.nigualadoc <> 0 AND ") + reconcilable(QStringLiteral("pj")) +
                          QStringLiteral(" AND CAST(NULLIF(TRIM(pj.cmesconcil), '') AS INTEGER) <= ?"
                                         " AND ROUND(pd.nmontomovi + pj.nmontodoc, 2) = ROUND(pl.nmontomovi, 2)"));
}


// `first` followed by `more`.
Params joined(Params first, const Params& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The same names serve the INSERT list bare and the SELECT list with an alias, which keeps the two
// in step: a and b with alias l give "l.a, l.b".
QString columnList(const QStringList& names, const QString& alias = {}) {
    QStringList out;
    for (const QString& n : names) out << (alias.isEmpty() ? n : alias + u'.' + n);
    return out.join(QStringLiteral(", "));
}

// The two columns left out are added by the archiving INSERT itself with the month being closed;
// kept here, they would be named twice in its column list.
QStringList lineArchiveNames() {
    QStringList names;
    for (const schema::ColumnDef& c : schema::outstandingLineColumns())
        if (c.name != u"nmesconcil" && c.name != u"nanoconcil") names << c.name;
    return names;
}

QString monthZeroText() {
    return QStringLiteral("  El mes de conciliación esta en cero   \n\nFavor de revisar esté dato en la opción \n\n"
                          " de mantenimiento de cuentas bancarias, \n\n         No se Puede continuar.         ");
}

}  // namespace

const QString ReconciliationClose::kProcedure = QStringLiteral("USP_UPD_ACTUALIZA_LIBROS_BANCOS_FILTER");

// Yes and Ok both count as consent, whichever buttons the message had; any other answer is a
// refusal.
bool DialogCloseQuestions::ask(const Dialogs::Message& m) {
    const int a = Dialogs::current().show(m);
    return a == Dialogs::Yes || a == Dialogs::Ok;
}
void DialogCloseQuestions::tell(const Dialogs::Message& m) { Dialogs::current().show(m); }

// Without a progress callback this does nothing, so a close can run with nobody listening.
void ReconciliationClose::say(const QString& status) {
    if (m_progress) m_progress(status);
}

// The text is kept in the result as well as shown. A second call replaces it, so the result holds
// the last message told.
void ReconciliationClose::tell(CloseResult& r, const Dialogs::Message& m) {
    r.message = m.text;
    m_q.tell(m);
}

// Does not stop at the first failure: each check that fails shows its own message, and one is
// enough to return false.
bool ReconciliationClose::met_validar(const CloseInput& in) {
    bool ok = true;
    auto check = [&](bool holds, const char* text) {
        if (holds) return;
        m_q.tell(info(QString::fromUtf8(text), QStringLiteral("Validando...")));
        ok = false;
    };
    // Both ends are allowed: 1 and 10 copies pass, 0 and 11 do not.
    check(in.copies >= 1 && in.copies <= 10, "La cantidad de copias a imprimir debe estar entre los rangos 1 y 10 unicamente, Favor Verificar");
    check(!in.bank.trimmed().isEmpty(), "No exiten bancos, Favor Verificar");
    check(!in.account.trimmed().isEmpty(), "El banco no posee cuentas bancarias, Favor Verificar");
    return ok;
}

// The checks run from the right to the account to the difference, and the first that fails ends
// them. A right that could not be read is told apart from a right not held, and only the latter is
// logged as a denial.
bool ReconciliationClose::checkBoth(const CloseInput& in) {
    const RightCheck right = checkRight(in.user, in.option, rights::kProcess);
    if (right.readFailed()) {
        m_q.tell({right.failure, QStringLiteral("Mensaje del sistema"), Icon::Stop, Dialogs::Ok, Dialogs::Ok});
        return false;
    }
    if (!right.held) {
        logRightDenied(kScreen, rights::kProcess);
        m_q.tell({QStringLiteral("No posee derecho de procesar"), QStringLiteral("Mensaje de Derechos de Usuario"), Icon::Stop, Dialogs::Ok,
                  Dialogs::Ok});
        return false;
    }
    if (in.account.trimmed().isEmpty()) {
        m_q.tell(info(QStringLiteral("Debe seleccionar una Cuenta Bancaria"), QStringLiteral("Control")));
        return false;
    }
    // Tested at two decimals, so 0.004 counts as reconciled while 0.01 stops the close. Only a
    // zero difference reaches the question.
    if (in.difference.rounded(2).isZero()) {
        if (!m_q.ask({QStringLiteral("Realmente desea realizar el proceso ?"), QStringLiteral("Mensaje del sistema"), Icon::Question,
                      Dialogs::YesNo, Dialogs::Yes}))
            return false;
    } else {
        m_q.tell({QStringLiteral("ERROR...No puede continuar porque existe una diferencia de ") + in.difference.toString(2) +
                      QStringLiteral(" entre el Saldo Conciliado en libros y Saldo Conciliado en Bancos"),
                  QStringLiteral("Validando..."), Icon::Stop, Dialogs::Ok, Dialogs::Ok});
        return false;
    }
    return met_validar(in);
}

// The working date must have reached the month's last day: for March, the 30th is refused and the
// 31st passes.
bool ReconciliationClose::checkClose(const CloseInput& in) {
    // A month not set up goes on to the printout step, which refuses it.
    if (in.month.isSetUp() && in.workingDate < lastInstant(in.month).date()) {
        m_q.tell(info(QStringLiteral(" No se puede realizar el cierre \n\n  no se encuentra en fin de mes "), kInforming));
        return false;
    }
    // The last question before anything is written, so its default button is No, where the first
    // question's is Yes.
    if (!m_q.ask({QStringLiteral("Esta completamente seguro de ejecutar el proceso de conciliación en firme ?"), kInforming, Icon::Question,
                  Dialogs::YesNo, Dialogs::No})) {
        m_q.tell(info(QStringLiteral("El Proceso ha Sido Abortado"), kInforming));
        return false;
    }
    m_q.tell(info(QStringLiteral("Favor de preparar su impresora..."), QStringLiteral("Imprimir Reporte de Conciliación...")));
    return true;
}

// To be called straight after the failing statement: it reads the connection's last error, which a
// rollback or another statement could replace.
void ReconciliationClose::noteFailure() {
    errorlog::recordLast(kScreen, m_c);
    m_cause = sqlErrorMessage(m_c);
}

// `began` stays false when a check or a question stops the close, and nothing was written then.
// After the claim succeeds, each failure up to the commit rolls back, and `committed` becomes true
// only once the commit has worked.
CloseResult ReconciliationClose::run(const CloseInput& in) {
    CloseResult r;
    // A cause left by an earlier run of the same object would otherwise appear in this run's
    // failure message.
    m_cause.clear();
    r.cuent_0191.reset(ReconciliationCalculation::itemColumns());
    if (!checkBoth(in) || !checkClose(in)) return r;
    r.began = true;

    const QString account = in.account.trimmed();
    Cursor row;
    // Opens the transaction that the rest of run() has to end. The month and year come from the
    // claimed row, so nobody can move them between the test below and the commit.
    const rowclaim::Result claim = rowclaim::beginClaimed(m_c, QStringLiteral("bactasbanc"), QStringLiteral("cctabancar"), account,
                                                          {QStringLiteral("nmesconcil"), QStringLiteral("nanoconcil")}, &row);
    // One message serves both a row held elsewhere and a month already closed, as in either case
    // nothing was changed here.
    auto refusedClaim = [&] {
        tell(r, info(QStringLiteral("La cuenta ya fue conciliada para ese mes o se está conciliando en otra estación; no se realizó ningún cambio."),
                     kInforming));
        return r;
    };
    if (claim.outcome == rowclaim::Outcome::Held) return refusedClaim();
    if (claim.outcome != rowclaim::Outcome::Claimed) {
        if (!claim.error.isEmpty()) errorlog::record(kScreen, QStringLiteral("bactasbanc"), claim.error);
        tell(r, failedClose(claim.error.isEmpty() ? QString() : sqlErrorMessage(claim.error)));
        return r;
    }
    const Month current{int(row.value(0, 0).toInt()), int(row.value(0, 1).toInt())};
    // The screen may have been filled before another station closed the month. With 3/2024 on the
    // screen and 4/2024 in the row, going on would close March a second time.
    if (current != in.month) {
        m_c.rollback();
        return refusedClaim();
    }
    // printoutStep has already shown its own message, so only the rollback is left to do.
    if (!printoutStep(in, r)) {
        m_c.rollback();
        return r;
    }
    // The rollback comes before the message, so the account's row is not held while the dialog
    // waits for an answer. m_cause already holds the text by then.
    if (!closeStatements(in, r)) {
        m_c.rollback();
        say(QString());
        tell(r, failedClose(m_cause));
        return r;
    }
    say(QString());
    if (!m_c.commit()) {
        noteFailure();
        // Asked before the rollback, while the connection's state is still that of the commit.
        // When the answer is unknown the close may have been stored, so the user is told to look
        // at the account's month rather than that it failed.
        const bool unknown = m_c.commitOutcomeUnknown();
        if (m_c.inTransaction()) m_c.rollback();
        if (unknown) {
            tell(r, {unknownCommitMessage(m_c, QStringLiteral("el cierre de la conciliación"),
                                          QStringLiteral("si el mes de la cuenta figura como cerrado en la conciliación")),
                     kInforming, Icon::Stop, Dialogs::Ok, Dialogs::Ok});
            return r;
        }
        tell(r, failedClose(m_cause));
        return r;
    }
    r.committed = true;
    r.message.clear();
    // The close is already stored at this point; answering No leaves out the printing and undoes
    // nothing.
    r.printRequested = m_q.ask({QStringLiteral("El Proceso Ha Finalizado Satisfactoriamente, Esta seguro que desea Imprimir?"), kInforming,
                                Icon::Question, Dialogs::YesNo, Dialogs::Yes});
    return r;
}

// Runs inside the transaction of run(), so calculate() opens none and leaves the rollback to
// run(). It must come before closeStatements: bookItems looks for documents still at 'A' and for
// lines still open, and would pick other rows afterwards.
bool ReconciliationClose::printoutStep(const CloseInput& in, CloseResult& r) {
    say(QStringLiteral("Procesando..."));
    if (!in.month.isSetUp()) {
        tell(r, {monthZeroText(), QStringLiteral("** Error **"), Icon::Exclamation, Dialogs::Ok, Dialogs::Ok});
        return false;
    }
    CalculationInput calc;
    calc.bank = in.bank;
    calc.account = in.account;
    calc.month = in.month;
    calc.title = in.title;
    calc.workingDate = in.workingDate;
    calc.proceso = 1;
    // The beneficiary has at most 40 characters on either side: readItems cuts the lines'
    // descriptions there, and the width below does the same for the documents.
    calc.describeBankItems = true;
    calc.beneficiaryWidth = 40;
    calc.trimDescriptionBlanks = fnc_eselcliente(QStringLiteral("0220"));
    ReconciliationCalculation calculation(m_c);
    say(QStringLiteral("Histórico de bancos"));
    ReconciliationResult result = calculation.calculate(calc);
    // These two outcomes bring their own message and were logged by calculate(), so they are only
    // shown. The incomplete outcome below was not logged there, hence its noteFailure.
    if (result.outcome == ReconciliationResult::Outcome::MarksFailed || result.outcome == ReconciliationResult::Outcome::ReadFailed) {
        tell(r, {result.message.text, result.message.title, result.message.icon, Dialogs::Ok, Dialogs::Ok});
        return false;
    }
    if (!result.complete()) {
        // A month-end balance that cannot be read fails the close: it is what the close stores.
        noteFailure();
        tell(r, failedClose(m_cause));
        return false;
    }
    say(QStringLiteral("Histórico de libros"));
    const QDateTime after = firstInstant(next(in.month));
    const QStringList names = schema::outstandingDocumentColumnNames();
    QStringList selected;
    // Walks `names` in order so that each selected expression stands under its column in the
    // INSERT. Only cnumoperac is cut, to its first 10 characters.
    for (const QString& n : names) selected << (n == u"cnumoperac" ? QStringLiteral("SUBSTR(d.cnumoperac, 1, 10)") : QStringLiteral("d.") + n);
    const SqlFilter books = ReconciliationCalculation::bookItems(in.account.trimmed(), after);
    // The month and year placeholders stand in the SELECT list, before the WHERE, so their values
    // go ahead of those of bookItems. The casts give them a type, which a bare placeholder in a
    // SELECT list does not have.
    if (!step(QStringLiteral("INSERT INTO bahencdocu (") + columnList(names) + QStringLiteral(", nmesconcil, nanoconcil) SELECT ") +
                  selected.join(QStringLiteral(", ")) + QStringLiteral(", CAST(? AS INTEGER), CAST(? AS INTEGER) FROM baencadocu d WHERE ") +
                  books.sql,
              joined({in.month.month, in.month.year}, books.params))) {
        tell(r, failedClose(m_cause));
        return false;
    }
    r.cuent_0191 = result.cuent_0191;
    r.vars = result.vars;
    // Stays true for an empty set as well as for one with differences alone, and the loop stops at
    // the first real item. The marker row has a blank origin, so closePrintRuns puts it among the
    // items and their run is never empty.
    bool onlyDifferences = true;
    for (int i = 0; i < r.cuent_0191.rowCount() && onlyDifferences; ++i)
        onlyDifferences = r.cuent_0191.value(i, QStringLiteral("origen")).toString() == differenceOrigin().code;
    // The marker row: an empty reconciliation, printed as a blank line.
    if (onlyDifferences) r.cuent_0191.append({Value(), QString(), Value(), Value(), QString(), QString(), QStringLiteral("S"), 0});
    // Sorted after the marker is added, so that its order of 0 decides its place too.
    r.cuent_0191.sort({QStringLiteral("orden"), QStringLiteral("ctipodocum"), QStringLiteral("dfechacrea")});
    return true;
}

// Takes down the cause at once, while it is still the connection's last error; callers only have
// to return false.
bool ReconciliationClose::step(const QString& sql, const Params& params) {
    if (m_c.exec(sql, params)) return true;
    noteFailure();
    return false;
}

// Needs the values printoutStep put into `r`. The balances are read before the statuses change,
// because the book sum tests the status. Any false makes run() roll back all of it.
bool ReconciliationClose::closeStatements(const CloseInput& in, CloseResult& r) {
    const QString account = in.account.trimmed();
    const int M = in.month.month, Y = in.month.year;
    const QDateTime after = firstInstant(next(in.month));

    say(QStringLiteral("Calculando Saldo en Libros"));
    CalculationInput calc;
    calc.bank = in.bank;
    calc.account = in.account;
    calc.month = in.month;
    ReportVariables fresh;
    if (!ReconciliationCalculation(m_c).monthEndBalances(calc, fresh)) {
        noteFailure();
        return false;
    }
    // The book balance is read again within the transaction, while the bank balance below is the
    // one the printout's calculation found. Both are rounded to the two decimals they are stored
    // with.
    r.closingBooks = fresh.vpbc_libros.rounded(2);
    say(QStringLiteral("Calculando Saldo en Bancos"));
    r.closingBank = r.vars.vpbc_saldo.rounded(2);

    // In the first statement the first Y, Y, M limits the line being updated, the second the
    // pair's line, and the last M the adjustment. Lines go before documents throughout: a pair is
    // found only while its document is at 'A', and the last of the four statements finds its
    // documents through lines already at 'C'.
    say(QStringLiteral("Conciliando Documentos en Firme"));
    // Pairs through adjustments: the lines of the pair's type and number first, then the
    // document (the pair reads the lines in any status, so the order does not change it).
    if (!step(QStringLiteral("UPDATE baestabanc SET cstatusmov = 'C' WHERE cctabancar = ? AND ") + reconcilable(QStringLiteral("baestabanc")) +
                  QStringLiteral(" AND ") + upToMonth(QStringLiteral("baestabanc")) + QStringLiteral(" AND ") +
                  adjustedPairOf(QStringLiteral("baestabanc.cctabancar"), QStringLiteral("baestabanc.ctipodocum"),
                                 QStringLiteral("baestabanc.nnumdocume")),
              {account, Y, Y, M, Y, Y, M, M}))
        return false;
    // The pair's document is the row itself (its key is the table's): the row's own status
    // and equalising number are tested before the pair is looked for.
    if (!step(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'C', nmesconcil = ?, nanoconcil = ? WHERE cctabancar = ? AND"
                             " cstatusmov = 'A' AND nigualadoc <> 0 AND ") +
                  adjustedPairOf(QStringLiteral("baencadocu.cctabancar"), QStringLiteral("baencadocu.ctipodocum"),
                                 QStringLiteral("baencadocu.nnumdocume")),
              {M, Y, account, Y, Y, M, M}))
        return false;
    // Matched pairs: the lines, then the documents whose line is now reconciled; each side
    // looked up in the other's rows of the account gathered once by type, number and amount.
    if (!step(QStringLiteral("UPDATE baestabanc SET cstatusmov = 'C' WHERE cctabancar = ? AND cstatusmov = 'N' AND ") +
                  reconcilable(QStringLiteral("baestabanc")) + QStringLiteral(" AND ") +
                  keytest::inSet(match::matchColumns(QStringLiteral("baestabanc")),
                                 QStringLiteral("SELECT ") + match::matchColumns(QStringLiteral("d")) +
                                     QStringLiteral(" FROM baencadocu d WHERE d.cctabancar = ? AND d.cstatusmov = 'A' AND ") +
                                     reconcilable(QStringLiteral("d")) + QStringLiteral(" AND ") + match::withinMonth(QStringLiteral("d"))),
              {account, account, after}))
        return false;
    // A document dated in the next month or later stays at 'A' even when its line is already
    // reconciled, since `after` bounds the documents and not the lines.
    if (!step(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'C' WHERE cctabancar = ? AND cstatusmov = 'A' AND ") +
                  reconcilable(QStringLiteral("baencadocu")) + QStringLiteral(" AND ") + match::withinMonth(QStringLiteral("baencadocu")) +
                  QStringLiteral(" AND ") +
                  keytest::inSet(match::matchColumns(QStringLiteral("baencadocu")),
                                 QStringLiteral("SELECT ") + match::matchColumns(QStringLiteral("l")) +
                                     QStringLiteral(" FROM baestabanc l WHERE l.cctabancar = ? AND l.cstatusmov = 'C' AND ") +
                                     reconcilable(QStringLiteral("l"))),
              {account, after, account}))
        return false;
    // Equalised items: the server procedure when the database has one, else its effect.
    if (fnc_existeusp(kProcedure) == u"S") {
        // The procedure's error arrives in `why` and not through step(), so it is logged here
        // under the procedure's name.
        QString why;
        if (!ServerCatalog::instance().call(m_c, kProcedure, {account, QString::number(M), QString::number(Y)}, nullptr, &why)) {
            errorlog::record(kScreen, kProcedure, why);
            return false;
        }
    } else if (!step(QStringLiteral("UPDATE baestabanc SET cstatusmov = 'C' WHERE cctabancar = ? AND nigualadoc <> 0"), {account}) ||
               !step(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'C', nmesconcil = ?, nanoconcil = ? WHERE cctabancar = ?"
                                    " AND nigualadoc <> 0"),
                     {M, Y, account})) {
        return false;
    }
    // The lines still outstanding, archived with the month closed.
    const QStringList lineNames = lineArchiveNames();
    // Read after the updates above, so lines they reconciled are no longer open and stay out of
    // the archive. As with the documents, the month and year go ahead of the filter's own values.
    const SqlFilter bank = ReconciliationCalculation::bankItems(account, after);
    if (!step(QStringLiteral("INSERT INTO baesthisba (") + columnList(lineNames) + QStringLiteral(", nmesconcil, nanoconcil) SELECT ") +
                  columnList(lineNames, QStringLiteral("l")) + QStringLiteral(", CAST(? AS INTEGER), CAST(? AS INTEGER) FROM baestabanc l WHERE ") +
                  bank.sql,
              joined({M, Y}, bank.params)))
        return false;
    say(QStringLiteral("Actualizando el Histórico de Saldos"));
    // A failure here shows this message first and then the general one from run(), whose text is
    // the one that stays in the result.
    if (!step(QStringLiteral("INSERT INTO bahctasban (ccodibanca, cctabancar, nsaldbanco, nsaldlibro, nmescierre, nanocierre) VALUES (?, ?, ?, ?, ?, ?)"),
              {in.bank.trimmed(), account, r.closingBank, r.closingBooks, M, Y})) {
        tell(r, info(QStringLiteral("Error al incluir datos en el histórico de conciliaciones."), QStringLiteral("Conciliación en Firme")));
        return false;
    }
    say(QStringLiteral("Cambiando al mes siguiente"));
    const Month following = next(in.month);
    // The closing balances become the opening ones that readBalances starts from next time.
    // Closing 12/2024 with 1,200.00 in the bank leaves the account at 1/2025 with nsaldante at
    // 1,200.00.
    say(QStringLiteral("Actualizando Saldos"));
    // Names the month it expects: a row moved meanwhile touches nothing and fails the close.
    if (!step(QStringLiteral("UPDATE bactasbanc SET dfechacier = ?, nsaldante = ?, nbancosbak = ?, nsaldlibro = ?, nlibrosbak = ?,"
                             " nmesconcil = ?, nanoconcil = ? WHERE cctabancar = ? AND nmesconcil = ? AND nanoconcil = ?"),
              {QDateTime(in.workingDate, QTime(0, 0)), r.closingBank, r.closingBank, r.closingBooks, r.closingBooks, following.month,
               following.year, account, M, Y}))
        return false;
    // An UPDATE that finds no row is no error to the database, so only the count shows that the
    // account was not in the expected month.
    if (m_c.rowsAffected() != 1) {
        errorlog::record(kScreen, QStringLiteral("UPDATE bactasbanc"), QStringLiteral("la cuenta no estaba en el mes que se cierra"));
        return false;
    }
    return true;
}

// Works on a copy, so the caller's rows keep their order. Two copies with differences give items,
// differences, items, differences; without differences they give two runs of items. Zero copies
// give an empty list.
std::vector<Cursor> closePrintRuns(const Cursor& rows, int copies) {
    Cursor ordered = rows;
    // Within one order key and type the print goes by document number, whereas printoutStep left
    // the rows by date.
    ordered.sort({QStringLiteral("orden"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume")});
    const QString fdif = differenceOrigin().code;
    const Cursor items = ordered.filtered([&](const Cursor& c, int i) { return c.value(i, QStringLiteral("origen")).toString() != fdif; });
    const Cursor differences = ordered.filtered([&](const Cursor& c, int i) { return c.value(i, QStringLiteral("origen")).toString() == fdif; });
    std::vector<Cursor> runs;
    for (int copy = 0; copy < copies; ++copy) {
        runs.push_back(items);
        if (!differences.isEmpty()) runs.push_back(differences);
    }
    return runs;
}

}  // namespace reconciliation
