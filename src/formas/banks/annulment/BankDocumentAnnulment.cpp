/*
 * Annuls a stored bank document by issuing a second, annulling document and undoing the effects of
 * the first. annul() checks the request, then works in one transaction: it claims the account,
 * reads account and document through Run, takes a number, marks the document "U", writes the
 * annulment's header and lines, moves the balances back and, where the settings allow it, writes a
 * reversing ledger entry. A failed step returns a result with its step and message before the
 * commit. The claim must precede the reads, and the header must exist before the entry can be
 * linked to it.
 */
#include "BankDocumentAnnulment.h"

#include "core/Text.h"
#include "db/Connection.h"
#include "formas/accounting/entries/ExchangeDifference.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/documents/BankDocumentRules.h"
#include "formas/banks/documents/RowInsert.h"
#include "formas/banks/movements/MovementRules.h"
#include "services/AccountCode.h"
#include "services/BankBalance.h"
#include "services/BankCounters.h"
#include "services/Helpers.h"
#include "services/SqlErrors.h"

#include <QTime>
#include <algorithm>
#include <optional>

namespace bankdocs {

namespace {

using Step = AnnulmentResult::Step;

const QString kAnnulTitle = QStringLiteral("ANULACIÓN");
const QString kRateTitle = QStringLiteral("Tipo de Cambio");
const QString kRateMissing = QStringLiteral("Existe un problema para consultar el Tipo de Cambio ó el mismo no esta"
                                            "definido para el día de hoy, por favor revisar.");
const QString kExchangeAdjustment = QStringLiteral("AJUSTE POR DIFERENCIAL CAMBIARIO");
// Equals the two description columns together, 250 characters each. Raised alone, it would let
// through text whose part past the 500th character is not stored. AnnulReasonDialog holds its own
// limit of 500.
constexpr int kReasonLimit = 500;
constexpr int kDescriptionPart = 250;
constexpr int kLineDetail = 120;

// Trims, so that the equality tests below on codes such as "A", "S" or "CKS" hold when a column
// comes back padded with blanks.
QString S(const Cursor& r, int row, const char* col) { return r.value(row, QString::fromLatin1(col)).toString().trimmed(); }
Decimal D(const Cursor& r, int row, const char* col) { return r.value(row, QString::fromLatin1(col)).toDecimal(); }

// Only "CR" turns into "DB"; "DB", an empty side or any other text turns into "CR".
QString opposite(const QString& side) { return side.trimmed() == u"CR" ? QStringLiteral("DB") : QStringLiteral("CR"); }

// The document as stored, with what its account says about it.
struct Document {
    // `state` repeats some of these columns in the form movements::annulAllowed takes;
    // readDocument fills both from the same row.
    QString cbenefbanc, description, cstatusmov, ctransitom, creimprime, cidasociad, ctipasient, cnumasient;
    Decimal nmontomovi;
    movements::DocumentState state;
};

struct Account {
    // ccuentacon is the ledger account of the bank account itself; ccuentarev is the one credited
    // when the annulment goes against revenue.
    QString ccuentacon, ccuentarev, ccodmoneda, cnombbanca, csigmoneda, cdescmoned;
    AccountSettings settings;
};

// Holds references to the connection, the installation and the input and copies none of them, so a
// Run must not outlive them. annul() keeps it on its stack.
class Run {
public:
    Run(Connection& c, const Installation& in, const AnnulmentInput& a) : c(c), in(in), a(a) {}

    // Only builds the refusal: the caller must return it at once for the later steps not to run.
    AnnulmentResult fail(Step step, const QString& text, const QString& title = kAnnulTitle,
                         Dialogs::Icon icon = Dialogs::Icon::Stop) {
        AnnulmentResult r;
        r.step = step;
        r.message = {text, title, icon};
        return r;
    }
    // Adds the connection's error below our text. Call it right after the failed statement, before
    // another one can replace that error.
    AnnulmentResult failSql(Step step, const QString& ours, const QString& title = kAnnulTitle) {
        return fail(step, ours + u'\n' + sqlErrorMessage(c), title);
    }

    bool insert(const QString& table, const Columns& values, QString* problem) { return insertRow(c, table, values, problem); }

    // Account, type, number: the order must match the placeholders of the statements that use it,
    // which are the reads of baencadocu and badetadocu and the update of asbenehist.
    Params key() const { return {a.document.cctabancar.trimmed(), a.document.ctipodocum.trimmed(), a.document.nnumdocume}; }

    // False stands for a failed query and for a missing row alike. `d` is filled only when a row
    // was found.
    bool readDocument(Document* d) {
        Cursor r;
        if (!c.exec(QStringLiteral("SELECT cbenefbanc, cdescripc1, cdescripc2, cstatusmov, ctransitom, creimprime, cidasociad,"
                                   " ctipasient, cnumasient, nmontomovi, cmovextern, cnumoperac, cautoanula, nnumdocanu"
                                   " FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                    key(), &r)
            || r.isEmpty())
            return false;
        d->cbenefbanc = S(r, 0, "cbenefbanc");
        // The halves are joined before trimming, so a blank at the seam survives: "Pago de " and
        // "alquiler" give "Pago de alquiler".
        d->description = (r.value(0, QStringLiteral("cdescripc1")).toString() + r.value(0, QStringLiteral("cdescripc2")).toString()).trimmed();
        d->cstatusmov = S(r, 0, "cstatusmov");
        d->ctransitom = S(r, 0, "ctransitom");
        d->creimprime = S(r, 0, "creimprime");
        d->cidasociad = S(r, 0, "cidasociad");
        d->ctipasient = S(r, 0, "ctipasient");
        d->cnumasient = S(r, 0, "cnumasient");
        // Rounded once here, so the header, the lines against revenue and the balance moves start
        // from the same figure.
        d->nmontomovi = D(r, 0, "nmontomovi").rounded(2);
        d->state.ctipodocum = a.document.ctipodocum.trimmed();
        d->state.cstatusmov = d->cstatusmov;
        d->state.cmovextern = S(r, 0, "cmovextern");
        d->state.cnumoperac = S(r, 0, "cnumoperac");
        d->state.cautoanula = S(r, 0, "cautoanula");
        d->state.ctransitom = d->ctransitom;
        d->state.nnumdocanu = r.value(0, QStringLiteral("nnumdocanu")).toInt();
        return true;
    }

    bool readAccount(Account* acc) {
        Cursor r;
        // The LEFT JOINs keep the account's row when its entry type, bank or currency has no
        // record; inner joins would make such an account look missing. The fields taken from those
        // tables can therefore be blank.
        if (!c.exec(QStringLiteral("SELECT b.ccuentacon, b.ccuentarev, b.ccodmoneda, b.cformconti, b.caplasiban, b.cgenasicon,"
                                   " b.ctipasient, b.cemicomdep, b.cemicomncr, b.cemicomndb, t.cmanconsec, i.cnombbanca,"
                                   " m.csigmoneda, m.cdescmoned"
                                   " FROM bactasbanc b LEFT JOIN cotipasien t ON t.ctipasient = b.ctipasient"
                                   " LEFT JOIN bainstbanc i ON i.ccodibanca = b.ccodibanca"
                                   " LEFT JOIN comoneda m ON m.ccodmoneda = b.ccodmoneda"
                                   " WHERE b.cctabancar = ?"),
                    {a.document.cctabancar.trimmed()}, &r)
            || r.isEmpty())
            return false;
        acc->ccuentacon = S(r, 0, "ccuentacon");
        acc->ccuentarev = S(r, 0, "ccuentarev");
        acc->ccodmoneda = S(r, 0, "ccodmoneda");
        acc->cnombbanca = S(r, 0, "cnombbanca");
        acc->csigmoneda = S(r, 0, "csigmoneda");
        acc->cdescmoned = S(r, 0, "cdescmoned");
        AccountSettings& s = acc->settings;
        s.ccuentacon = acc->ccuentacon;
        s.ccodmoneda = acc->ccodmoneda;
        s.cformconti = S(r, 0, "cformconti");
        s.caplasiban = S(r, 0, "caplasiban");
        s.cgenasicon = S(r, 0, "cgenasicon");
        s.ctipasient = S(r, 0, "ctipasient");
        s.cemicomdep = S(r, 0, "cemicomdep");
        s.cemicomncr = S(r, 0, "cemicomncr");
        s.cemicomndb = S(r, 0, "cemicomndb");
        s.cmanconsec = S(r, 0, "cmanconsec");
        if (s.cmanconsec.isEmpty()) s.cmanconsec = QStringLiteral("N");   // no entry type: no entry
        return true;
    }

    // The day's rate of the document's currency for a ledger account; empty when none.
    std::optional<Decimal> dayRate(const QString& currency, const QString& ledger) const {
        // -1 and -2 are failure signals and must not reach a line as rates. Other values are
        // rounded to four decimals: 512.34567 becomes 512.3457.
        const double rate = fun_tipocambio(currency, ledger);
        if (rate == -1 || rate == -2) return std::nullopt;
        return Decimal::fromDouble(rate).rounded(4);
    }

    Connection& c;
    const Installation& in;
    const AnnulmentInput& a;
};

}  // namespace

// Cuts the key from the right, because the account in front has no fixed length: the last 15
// characters are the number, the 3 before them the type, the rest the account. "100-25", "CKS" and
// 250 padded to 15 give account 100-25, type CKS, number 250. A number that does not parse gives
// an empty reference.
DocumentRef DocumentRef::fromKey(const QString& key) {
    DocumentRef r;
    // 18 characters hold only the type and the number, so a key of that length or less has no
    // account and yields a default reference.
    if (key.size() <= 18) return r;
    bool ok = false;
    r.nnumdocume = key.right(15).trimmed().toLongLong(&ok);
    r.ctipodocum = key.mid(key.size() - 18, 3).trimmed();
    r.cctabancar = key.left(key.size() - 18).trimmed();
    if (!ok || !r.isValid()) return {};
    return r;
}

// The reason goes last, so a text over 120 characters loses the end of the reason first, and the
// bank, account, type and number are kept as far as they fit.
QString BankDocumentAnnulment::reversalDetail(const QString& bank, const QString& account, const QString& type,
                                              qint64 number, const QString& reason) {
    return text::leftCharacters(QStringLiteral("ANU: Institución: ") + bank + QStringLiteral(", Cuenta #. ") + account
                                    + QStringLiteral(", ") + type + u'(' + QString::number(number) + QStringLiteral("),")
                                    + QStringLiteral("Nota: ") + reason,
                                kLineDetail);
}

// Returns at the first step that fails. The original row is only marked as annulled; a new row of
// the annulment type carries the reason. `beforeCommit` lets the caller add work to the same
// transaction.
AnnulmentResult BankDocumentAnnulment::annul(const AnnulmentInput& a, const BeforeCommit& beforeCommit) {
    Run run(m_c, m_in, a);
    Connection& c = m_c;
    const QString account = a.document.cctabancar.trimmed();
    const QString type = a.document.ctipodocum.trimmed();
    const QString reason = a.reason.trimmed();
    // The annulment is a document of another type with its own counter, both derived from the
    // original type. If either is missing, the type is refused below, before the transaction
    // opens.
    const QString annulType = bankcounters::annulmentTypeOf(type);

    if (!a.document.isValid()) return run.fail(Step::Check, QStringLiteral("No se indicó el documento bancario a anular."));
    if (reason.isEmpty())
        return run.fail(Step::Check, QStringLiteral("Debe digitar algún concepto al anular un documento"),
                        QStringLiteral("Validando..."), Dialogs::Icon::Information);
    // Too long a reason is refused, not cut, so the two description columns hold all of it.
    if (text::characterCount(reason) > kReasonLimit)
        return run.fail(Step::Check, QStringLiteral("El concepto de la anulación admite a lo sumo %1 caracteres.").arg(kReasonLimit),
                        QStringLiteral("Validando..."), Dialogs::Icon::Information);
    const auto annulCounter = bankcounters::counterOfType(annulType);
    if (annulType.isEmpty() || !annulCounter)
        return run.fail(Step::Check, QStringLiteral("Los documentos de tipo %1 no se anulan.").arg(type));

    // Read once here and applied to each ledger account copied into the annulment's lines.
    const QString mask = c.scalar(QStringLiteral("SELECT cmascaraco FROM coparametr")).toString().trimmed();

    // From here on, a refusal returns without reaching t.commit(), so a half-done annulment is not
    // confirmed.
    Transaction t(c);
    if (!t.ok()) return run.failSql(Step::Begin, QStringLiteral("No se pudo iniciar la transacción de la anulación."));

    // The account's row first: every annulment or save of the account waits here, so what
    // is read below is what this annulment changes.
    if (!bankbalance::claim(c, account))
        return run.failSql(Step::Document, QStringLiteral("No fue posible leer la cuenta bancaria %1.").arg(account));
    Account acc;
    if (!run.readAccount(&acc)) return run.failSql(Step::Settings, QStringLiteral("No fue posible leer la cuenta bancaria %1.").arg(account));
    Document doc;
    if (!run.readDocument(&doc))
        return run.failSql(Step::Document, QStringLiteral("No fue posible leer el documento bancario %1 %2.").arg(type).arg(a.document.nnumdocume));
    // The annul button's rule, on the row as stored now; an annulled one is never annulled again.
    if (!movements::annulAllowed(doc.state) || doc.cstatusmov == u"U")
        return run.fail(Step::Document, QStringLiteral("El documento %1 %2 ya no puede anularse: fue anulado, conciliado, entregado"
                                                       " o cambiado por otro usuario.")
                                            .arg(type)
                                            .arg(a.document.nnumdocume));

    // Option 1 stands only for an applied cheque or debit note, against a reversal account.
    if (a.againstRevenue) {
        if (doc.cstatusmov != u"A" || (type != u"CKS" && type != u"NDB"))
            return run.fail(Step::Check, QStringLiteral("Solo un cheque o una nota de débito aplicados se reversan contra la cuenta de ingresos."));
        // ccuentarev is the credit side of both the lines and the entry; left blank, half of the
        // reversal would have no account.
        if (acc.ccuentarev.isEmpty())
            return run.fail(Step::Check, QStringLiteral("La cuenta bancaria %1 no tiene cuenta contable de reversión: no se puede"
                                                        " reversar contra la cuenta de ingresos.")
                                             .arg(account));
    }

    // The annulment number, the counter left past it.
    QString problem;
    // Taken after the claim on the account. The number goes into the original's nnumdocanu, the
    // new header, its lines and the entry's texts. A negative value means failure, explained in
    // `problem`.
    const qint64 number = bankcounters::claimNext(c, account, *annulCounter, &problem);
    if (number < 0)
        return run.fail(Step::Number, QStringLiteral("Ha ocurrido una inconsistencia al momento de actualizar"
                                                     "las CUENTAS BANCARIAS EN BANCOS, favor contactar a Tarvix Tecnología\n")
                                          + problem);

    // The document to "U", only while nothing has annulled it.
    if (!c.exec(QStringLiteral("UPDATE baencadocu SET nnumdocanu = ?, cstatusmov = 'U' WHERE cctabancar = ? AND ctipodocum = ?"
                               " AND nnumdocume = ? AND nnumdocanu = 0 AND cstatusmov <> 'U'"),
                {number, account, type, a.document.nnumdocume}))
        return run.failSql(Step::Mark, QStringLiteral("Ha ocurrido una inconsistencia al momento de actualizar el estado"
                                                      "del movimiento bancario, favor contactar a Tarvix Tecnología"));
    // The statement can succeed and change no row when its conditions on nnumdocanu and cstatusmov
    // are not met. Going on would write a second annulment and move the balances again.
    if (c.rowsAffected() != 1)
        return run.fail(Step::Mark, QStringLiteral("El documento %1 %2 ya fue anulado por otro usuario; no se anuló de nuevo.")
                                        .arg(type)
                                        .arg(a.document.nnumdocume));

    // The entry's description (also the headline of the reversing entry).
    const QString entryText = QStringLiteral("Institución: ") + acc.cnombbanca + QStringLiteral(", Cuenta #. ") + account
                              + QStringLiteral(", ") + annulType + u'(' + QString::number(number) + QStringLiteral("), Benef.: ")
                              + doc.cbenefbanc + QStringLiteral(", Moneda: ") + acc.csigmoneda + u' ' + acc.cdescmoned
                              + QStringLiteral(", Nota: ") + doc.description + QStringLiteral(" Referencia de cheque: ")
                              + QString::number(a.document.nnumdocume);

    // The annulment's header.
    const QDateTime now = c.serverNow();
    // The server's time stamps the new header and is also the fallback date of the entry, so an
    // invalid one stops the annulment.
    if (!now.isValid()) return run.failSql(Step::Header, QStringLiteral("No fue posible leer la fecha del servidor."));
    {
        const QString headerFailed = QStringLiteral("Ha ocurrido un problema al momento de guardar el ")
                                     + QStringLiteral("ENCABEZADO DE DOCUMENTOS BANCARIOS, contactar a Tarvix Tecnología");
        // The header starts as "I" without an entry and becomes "A" only when the reversing entry
        // is linked at the end. A reason of 300 characters puts 250 in cdescripc1 and 50 in
        // cdescripc2.
        Columns h = {
            {QStringLiteral("cctabancar"), account}, {QStringLiteral("ctipodocum"), annulType},
            {QStringLiteral("nnumdocume"), number}, {QStringLiteral("nnumeorden"), 0},
            {QStringLiteral("cbenefbanc"), doc.cbenefbanc}, {QStringLiteral("dfechaapli"), Value()},
            {QStringLiteral("dfechamodi"), Value()}, {QStringLiteral("dfechacrea"), now},
            {QStringLiteral("nmontomovi"), doc.nmontomovi},
            {QStringLiteral("cdescripc1"), text::leftCharacters(reason, kDescriptionPart)},
            {QStringLiteral("cdescripc2"), text::midCharacters(reason, kDescriptionPart, kDescriptionPart)},
            {QStringLiteral("cstatusmov"), "I"}, {QStringLiteral("ctransitom"), QString()},
            {QStringLiteral("cusuariosi"), a.user.trimmed()}, {QStringLiteral("cusuaplica"), QString()},
            {QStringLiteral("cusumodifi"), QString()}, {QStringLiteral("nnumdocanu"), 0},
            {QStringLiteral("cnumasient"), QString()}, {QStringLiteral("ccodprovee"), QString()},
            {QStringLiteral("ntipocamco"), 0}, {QStringLiteral("ntipocamve"), 0},
            {QStringLiteral("dfechaconc"), Value()}, {QStringLiteral("cusuaconci"), QString()},
            {QStringLiteral("cmovextern"), "N"}, {QStringLiteral("cautorizar"), QString()},
            {QStringLiteral("cnoautoriz"), QString()}, {QStringLiteral("ctiposaldo"), QString()},
            {QStringLiteral("cidasociad"), doc.cidasociad}, {QStringLiteral("creimprime"), QString()},
            {QStringLiteral("cautoanula"), "N"}, {QStringLiteral("cnumoperac"), QString()},
            {QStringLiteral("ctiposolic"), QString()}, {QStringLiteral("ctipasient"), QString()},
            {QStringLiteral("cstatusnde"), QString()}, {QStringLiteral("dfechaentr"), Value()},
        };
        // The column is not taken for granted in baencadocu: naming it where it does not exist
        // would make the insert fail.
        if (m_in.hasColumn(QStringLiteral("baencadocu"), QStringLiteral("cesnegocia")))
            h.emplace_back(QStringLiteral("cesnegocia"), a.noNegociable ? "S" : "N");
        if (!run.insert(QStringLiteral("baencadocu"), h, &problem)) return run.fail(Step::Header, headerFailed + u'\n' + problem, kRateTitle);
    }

    // The annulment's lines.
    const QString linesFailed = QStringLiteral("Ha ocurrido una inconsistencia al momento de ingresar el"
                                               "detalle de documentos bancarios, favor contactar a Tarvix Tecnología");
    // The field order matters, because the lines against revenue are filled by position.
    struct Line { QString account, side; Decimal amount; QString reference, detail; Decimal rate; QString centre; };
    std::vector<Line> lines;
    // The usual annulment mirrors the document's lines with the sides swapped: a bank line of CR
    // 100.00 comes back as DB 100.00 on the same account and centre.
    if (!a.againstRevenue) {
        Cursor r;
        if (!c.exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi, ccodcentro"
                                   " FROM badetadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                    run.key(), &r))
            return run.failSql(Step::Lines, linesFailed);
        const bool cheque = type == u"CKS" && !m_in.isClient({"0054"});
        for (int i = 0; i < r.rowCount(); ++i) {
            Line l;
            // Unmasking first keeps an account that is already masked from being masked twice.
            l.account = accountcode::masked(accountcode::unmasked(S(r, i, "ccuentacon")), mask);
            l.side = opposite(S(r, i, "ctipomovim"));
            l.amount = D(r, i, "nmontomovi").rounded(2);
            l.reference = S(r, i, "cdocurefer");
            // For cheque 250 the reference "F-12" becomes "F-12 CK-250". The cut to 25 characters
            // comes after this, so the suffix counts towards the limit.
            if (cheque) l.reference += QStringLiteral(" CK-") + QString::number(a.document.nnumdocume);
            l.reference = text::leftCharacters(l.reference, 25);
            l.detail = S(r, i, "cdetalleli");
            l.rate = D(r, i, "ntipocambi");
            l.centre = S(r, i, "ccodcentro");
            if (m_in.isClient({"0220"})) {
                // This client takes the day's rate for each line instead of the rate stored with
                // it. One account without a rate refuses the whole annulment.
                const auto rate = run.dayRate(acc.ccodmoneda, l.account);
                if (!rate) return run.fail(Step::Lines, kRateMissing, kRateTitle, Dialogs::Icon::Information);
                l.rate = *rate;
            }
            lines.push_back(l);
        }
        // The bank's own line first, the others in their order.
        std::stable_partition(lines.begin(), lines.end(), [&](const Line& l) {
            // Both accounts are compared unmasked, since the line's has just been masked and the
            // bank account's is as stored. The partition is stable, so each group keeps the order
            // in which it was read.
            return accountcode::unmasked(l.account) == accountcode::unmasked(acc.ccuentacon);
        });
    } else {
        const QString local = c.scalar(QStringLiteral("SELECT cmonelocal FROM coparametr")).toString().trimmed();
        // An empty answer alone is not taken as a failure; the connection must also report an
        // error.
        if (local.isEmpty() && !c.lastError().isEmpty())
            return run.failSql(Step::Lines, QStringLiteral("Se produjo una inconsistencia al consultar la Moneda Local."),
                               QStringLiteral("Moneda Local"));
        // Both rates stay 1 when the account is in the local currency. Otherwise each ledger
        // account needs its own, because dayRate depends on the ledger account as well as on the
        // currency.
        Decimal bankRate(1), revRate(1);
        if (acc.ccodmoneda != local) {
            const auto b = run.dayRate(acc.ccodmoneda, acc.ccuentacon);
            const auto v = run.dayRate(acc.ccodmoneda, acc.ccuentarev);
            if (!b || !v) return run.fail(Step::Lines, kRateMissing, kRateTitle, Dialogs::Icon::Information);
            bankRate = *b;
            revRate = *v;
        }
        const QString detail = QStringLiteral("Reversión Contra Cuenta Contable");
        // Against revenue the document's own lines are not read. Two lines of equal amount replace
        // them, so a cheque of 250.00 gives DB 250.00 on the bank's ledger account and CR 250.00
        // on the reversal account, with no centre.
        lines.push_back({acc.ccuentacon, QStringLiteral("DB"), doc.nmontomovi, QString::number(number), detail, bankRate, {}});
        lines.push_back({acc.ccuentarev, QStringLiteral("CR"), doc.nmontomovi, QString::number(number), detail, revRate, {}});
    }
    for (const Line& l : lines) {
        // annulType and number tie the row to the header written above. Rates are stored with two
        // decimals here, so 512.3457 goes in as 512.35.
        const Columns row = {
            {QStringLiteral("nnumdocume"), number},          {QStringLiteral("ccuentacon"), l.account},
            {QStringLiteral("ctipomovim"), l.side},          {QStringLiteral("nmontomovi"), l.amount},
            {QStringLiteral("cdocurefer"), l.reference},     {QStringLiteral("cdetalleli"), l.detail},
            {QStringLiteral("ctipodocum"), annulType},       {QStringLiteral("cctabancar"), account},
            {QStringLiteral("ntipocambi"), l.rate.rounded(2)}, {QStringLiteral("ccodcentro"), l.centre},
        };
        if (!run.insert(QStringLiteral("badetadocu"), row, &problem)) return run.fail(Step::Lines, linesFailed + u'\n' + problem);
    }

    // The balances as before the document.
    const bankbalance::Circumstances circ{acc.settings.cformconti == u"S", doc.ctransitom == u"S", doc.cstatusmov == u"A"};
    // The moves follow from the original type, not the annulment's, and from `doc`, which still
    // holds the status read before the update to "U". Rereading the row for `circ` would lose
    // whether the document had been applied.
    if (!bankbalance::apply(c, account, bankbalance::movesFor(type, bankbalance::Event::Annul, circ, doc.nmontomovi), &problem))
        return run.fail(Step::Balances, QStringLiteral("Ha ocurrido una inconsistencia al momento de actualizar"
                                                       "las cuentas bancarias, favor contactar a Tarvix Tecnología\n")
                                            + problem);

    // The benefit payments the document paid.
    if (!c.exec(QStringLiteral("UPDATE asbenehist SET cstatusben = 'U' WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                run.key()))
        return run.failSql(Step::Benefits, QStringLiteral("No fue posible anular los pagos de beneficios del documento."));

    // Describes an annulment without an entry, status "I"; the entry step raises it to "A" and
    // adds the entry's type and number.
    AnnulmentResult done;
    done.ctipodocum = annulType;
    done.nnumdocume = number;
    done.cstatusmov = QStringLiteral("I");

    // Whether a reversing entry is written.
    bool entry = true;
    for (const EntryBlocker& b : entryBlockers()) {
        // b.setting points to a member of AccountSettings, so each blocker says which field it
        // tests. The loop goes on after a match, so the user gets the notice of each setting that
        // blocks the entry.
        if (acc.settings.*b.setting == QLatin1String(b.value)) {
            done.notices << QString::fromUtf8(b.notice);
            entry = false;
        }
    }
    if (annulType == u"ORA") entry = false;
    // A cheque that was not applied gets no reversing entry unless creimprime is "R". This case
    // and the one above add no notice.
    if (type == u"CKS" && doc.cstatusmov != u"A" && doc.creimprime != u"R") entry = false;

    if (entry) {
        // The annulled entry's lines, from the table of its status.
        Cursor old;
        // When the document has no entry number, `old` stays empty. That ends in the notice
        // further down or, for the adjusting clients, in a refusal.
        if (!doc.cnumasient.isEmpty()) {
            const Value status = c.scalar(QStringLiteral("SELECT cstatusasi FROM coasientos WHERE ctipasient = ? AND cnumasient = ?"),
                                          {doc.ctipasient, doc.cnumasient});
            if (status.isNull() && !c.lastError().isEmpty())
                return run.failSql(Step::Entry, QStringLiteral("No fue posible leer el asiento del documento anulado."));
            // A query error was ruled out just above, so a null status means coasientos gave none,
            // and the lines are sought in codesghist. Otherwise the status decides the table.
            const QString table = status.isNull() ? QStringLiteral("codesghist") : JournalEntryWriter::lineTable(status.toString());
            if (!c.exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi, cidasociad,"
                                       " ccodcentro FROM %1 WHERE ctipasient = ? AND cnumasient = ?")
                            .arg(table),
                        {doc.ctipasient, doc.cnumasient}, &old))
                return run.failSql(Step::Entry, QStringLiteral("No fue posible leer las líneas del asiento del documento anulado."));
        }
        const QString detail = reversalDetail(acc.cnombbanca, account, annulType, number, reason);
        // For these clients the old exchange adjustment is left out of the reversal, and
        // prgasiecamb runs on the new entry once it is written. Reversals against revenue do not
        // take this path.
        const bool adjusting = m_in.isClient({"0021", "0220"}) && !a.againstRevenue;
        std::vector<EntryLine> entryLines;
        if (a.againstRevenue) {
            if (!old.isEmpty()) {
                // Only the first old line counts, for its rate, reference, cidasociad and centre.
                // The accounts and the amount come from the bank account and the document, and
                // both new lines carry the same local amount, so the entry balances.
                const Decimal rate = D(old, 0, "ntipocambi");
                const Decimal local = localAmount(doc.nmontomovi, rate);
                for (const auto& [ledger, side] : {std::pair{acc.ccuentacon, QStringLiteral("DB")}, std::pair{acc.ccuentarev, QStringLiteral("CR")}})
                    entryLines.push_back({ledger, side, local, S(old, 0, "cdocurefer"), detail, effectiveRate(rate),
                                          S(old, 0, "cidasociad"), S(old, 0, "ccodcentro")});
            }
        } else {
            for (int i = 0; i < old.rowCount(); ++i) {
                const QString lineDetail = S(old, i, "cdetalleli");
                // Mirroring this line would carry the old difference into the new entry, on which
                // prgasiecamb is run afterwards.
                if (adjusting && lineDetail.contains(kExchangeAdjustment)) continue;
                EntryLine l{S(old, i, "ccuentacon"), opposite(S(old, i, "ctipomovim")), D(old, i, "nmontomovi").rounded(2),
                            S(old, i, "cdocurefer"), detail, D(old, i, "ntipocambi"), S(old, i, "cidasociad"), S(old, i, "ccodcentro")};
                if (adjusting) {
                    // These clients keep each line's own text behind the prefix, in place of the
                    // common reversal detail, cut to 120 characters with the prefix included.
                    l.cdetalleli = text::leftCharacters(QStringLiteral("ANU.:") + lineDetail, kLineDetail);
                    l.ntipocambi = effectiveRate(l.ntipocambi);
                    // Only the existence of a rate for the day is tested; the line keeps the rate
                    // of the old entry. A missing one stops the annulment before the entry is
                    // written.
                    if (!run.dayRate(acc.ccodmoneda, l.ccuentacon))
                        return run.fail(Step::Entry, kRateMissing, kRateTitle, Dialogs::Icon::Information);
                }
                entryLines.push_back(l);
            }
            // For the adjusting clients an entry without lines to reverse is a refusal; for the
            // others it is only a notice, and the annulment goes on.
            if (adjusting && entryLines.empty())
                return run.fail(Step::Entry, QStringLiteral("El asiento del documento anulado no tiene líneas que reversar."));
        }
        // Without lines to reverse no entry is written: a header alone would stand in the
        // ledger as an entry of nothing.
        if (entryLines.empty()) {
            done.notices << QStringLiteral("El documento anulado no tiene asiento contable: no se generó el asiento de reversión.");
        } else {
            NewEntry e;
            e.ctipasient = acc.settings.ctipasient;
            e.description = entryText;
            // The date is the user's working date or, when that is invalid, the server's; the time
            // of day comes from this computer's clock.
            const QDateTime stamp(a.workingDate.isValid() ? a.workingDate : now.date(), QTime::currentTime());
            e.dfechaasie = stamp;
            e.dfechacrea = stamp;
            e.cusuariosi = a.user.trimmed();
            e.lines = entryLines;
            JournalEntryWriter writer(c);
            const JournalEntryWriter::Result w = writer.write(e);
            if (!w.ok) return run.fail(Step::Entry, QStringLiteral("No fue posible registrar el asiento de reversión.\n") + w.message);
            // Has to follow the write, because it needs the number the entry received. entryLines
            // is not empty in this branch, so back() is valid.
            if (adjusting) {
                QString error;
                if (!exchangedifference::prgasiecamb(c, {acc.ccodmoneda, e.ctipasient, w.number, entryLines.back().cdocurefer}, &error))
                    return run.fail(Step::ExchangeDifference, error);
            }
            // Links the entry and turns the header from "I" to "A" in one statement. The key is
            // the annulment's own type and number, so the original document stays "U". Anything
            // but one changed row is a failure, since the entry would be left without its
            // document.
            if (!c.exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'A', cusuaplica = ?, ctipasient = ?, cnumasient = ?"
                                       " WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                        {a.user.trimmed(), e.ctipasient, w.number, account, annulType, number})
                || c.rowsAffected() != 1)
                return run.failSql(Step::Entry, QStringLiteral("No fue posible ligar el asiento de reversión a la anulación."));
            done.cstatusmov = QStringLiteral("A");
            done.ctipasient = e.ctipasient;
            done.cnumasient = w.number;
        }
    }

    // Runs inside the transaction, when the annulment's number, status and entry are known but
    // done.ok is not yet set to true. A false return ends the annulment before the commit, with
    // the callback's text as the message.
    if (beforeCommit) {
        QString error;
        if (!beforeCommit(done, &error)) return run.fail(Step::Commit, error);
    }
    if (!t.commit()) return run.failSql(Step::Commit, QStringLiteral("No fue posible confirmar la anulación."));
    // Set after the commit, so a caller that sees ok can rely on the annulment being confirmed.
    done.ok = true;
    return done;
}

}  // namespace bankdocs
