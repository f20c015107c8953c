/*
 * Annuls a pending payment request by marking it "U" and writing a counter-document of type "ORA"
 * with the same amount and its lines on opposite sides. Everything after the input checks runs in
 * one transaction that starts by claiming the account's row, and the request is read again under
 * that claim, so the rules judge its stored state and not the one on screen. Each failure returns
 * before the commit with its step and a message. The caller's hook is the last thing to run before
 * the commit.
 */
#include "RequestAnnulment.h"

#include "PaymentRequestRules.h"

#include "core/Text.h"
#include "db/Connection.h"
#include "formas/banks/documents/RowInsert.h"
#include "services/AccountCode.h"
#include "services/BankBalance.h"
#include "services/BankCounters.h"
#include "services/SqlErrors.h"

namespace requests {

namespace {

using Step = RequestAnnulmentResult::Step;

const QString kSystem = QStringLiteral("Mensaje del sistema");
constexpr int kConceptLimit = 500;
constexpr int kPart = 250;

// Builds a fresh result, so a failure never carries an annulment number or ok.
RequestAnnulmentResult failed(Step step, const QString& text, const QString& title = kSystem,
                              Dialogs::Icon icon = Dialogs::Icon::Stop) {
    RequestAnnulmentResult r;
    r.step = step;
    r.message = {text, title, icon};
    return r;
}

// Trims so that codes stored with padding still compare equal to "S", "U" or "DB".
QString S(const Cursor& r, int row, const char* col) { return r.value(row, QString::fromLatin1(col)).toString().trimmed(); }

}  // namespace

// For client 0087 alone. While bactasusua has no rows the restriction is off; once it has some,
// the user needs a row in baautctaus for this account. With counts 3 and 0 the annulment is
// refused; with 0 and 0 it is allowed.
std::optional<bankdocs::Message> RequestAnnulment::permissionRefusal(Connection& c, const Installation& in, const QString& account,
                                                                     const QString& user) {
    if (!in.isClient({"0087"})) return std::nullopt;
    const Value perUser = c.scalar(QStringLiteral("SELECT COUNT(*) FROM bactasusua"));
    // A null first count skips the second query and is passed on, so one test below covers the
    // failure of either.
    const Value allowed = perUser.isNull() ? Value()
                                           : c.scalar(QStringLiteral("SELECT COUNT(*) FROM baautctaus WHERE cctabancar = ?"
                                                                     " AND ccodigousu = ?"),
                                                      {account.trimmed(), user.trimmed()});
    if (allowed.isNull())
        return bankdocs::Message{
            QStringLiteral("Se produjo una inconsistencia al seleccionar las derechos de anulación de movimientos bancarios"), kSystem,
            Dialogs::Icon::Stop};
    if (perUser.toInt() > 0 && allowed.toInt() == 0)
        return bankdocs::Message{QStringLiteral("Estimado usuario, no cuenta con permisos para realizar una anulación en esta cuenta."),
                                 kSystem, Dialogs::Icon::Stop};
    return std::nullopt;
}

// The order matters: claim, read, judge, number, mark, write. The rules would judge a state that
// may still change if the request were read before the claim, and the marking needs the number, so
// the number comes first.
RequestAnnulmentResult RequestAnnulment::annul(const RequestAnnulmentInput& a, const BeforeCommit& beforeCommit) {
    Connection& c = m_c;
    const QString account = a.cctabancar.trimmed();
    const qint64 request = a.nnumdocume;
    const QString reason = a.reason.trimmed();
    if (account.isEmpty() || request <= 0) return failed(Step::Check, QStringLiteral("No se indicó la solicitud de pago a anular."));
    if (reason.isEmpty())
        return failed(Step::Check, QStringLiteral("Debe Digitar algún Concepto al Anular un Documento"),
                      QStringLiteral("Mensaje de validación"), Dialogs::Icon::Information);
    // 500 is twice kPart: a longer concept would not fit the two description columns it is split
    // into below.
    if (text::characterCount(reason) > kConceptLimit)
        return failed(Step::Check, QStringLiteral("El concepto de la anulación admite a lo sumo %1 caracteres.").arg(kConceptLimit),
                      QStringLiteral("Mensaje de validación"), Dialogs::Icon::Information);
    // These three values identify the request in baencadocu, badetadocu and asbenehist alike, so
    // the statements that use them need the same placeholder order.
    const Params key{account, QStringLiteral("ORD"), request};

    Transaction t(c);
    if (!t.ok()) return failed(Step::Begin, QStringLiteral("No se pudo iniciar la transacción de la anulación.\n") + sqlErrorMessage(c));

    // The account's row first: annulments and saves of the account wait here.
    if (!bankbalance::claim(c, account))
        return failed(Step::Account, QStringLiteral("No fue posible leer la cuenta bancaria %1.\n").arg(account) + sqlErrorMessage(c));

    // The request as stored now, and the annul rules on it.
    Cursor h;
    // No row counts as a failure just like an error of the statement.
    if (!c.exec(QStringLiteral("SELECT cbenefbanc, nmontomovi, cidasociad, cstatusmov, cmovextern, cnumoperac, nnumdocanu, nnumeorden"
                               " FROM baencadocu WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                key, &h) ||
        h.isEmpty())
        return failed(Step::Request, QStringLiteral("No fue posible leer la solicitud de pago %1.\n").arg(request) + sqlErrorMessage(c));
    movements::DocumentState d;
    d.ctipodocum = QStringLiteral("ORD");
    d.cstatusmov = S(h, 0, "cstatusmov");
    d.cmovextern = S(h, 0, "cmovextern");
    d.cnumoperac = S(h, 0, "cnumoperac");
    d.nnumdocanu = h.value(0, QStringLiteral("nnumdocanu")).toInt();
    d.nnumeorden = h.value(0, QStringLiteral("nnumeorden")).toInt();
    // This case and the next would also be refused by annulAllowed, but with its general message;
    // testing them first tells the user the actual reason.
    if (d.cmovextern == u"S")
        return failed(Step::Request, QStringLiteral("El documento no fue generado en el módulo de bancos.  Debe anularlo en el"
                                                    " módulo que lo origino."));
    if (d.nnumdocanu != 0 || d.cstatusmov == u"U")
        return failed(Step::Request, QStringLiteral("La solicitud de pago %1 ya fue anulada; no se anula de nuevo.").arg(request));
    // A request with cnumoperac "R-123" gets past this only for client 0044 with "R" or "D" as the
    // chosen kind.
    if (!annulAllowed(d, operationWaived(m_in, a.chosenMasterKind)))
        return failed(Step::Request, QStringLiteral("La solicitud de pago %1 ya no puede anularse: fue aplicada o cambiada por otro"
                                                    " usuario.")
                                         .arg(request));

    if (const auto refusal = permissionRefusal(c, m_in, account, a.user)) {
        RequestAnnulmentResult r;
        r.step = Step::Permission;
        r.message = *refusal;
        return r;
    }

    // 1 and 7. The annulment number; the counter is left past it.
    QString problem;
    // A negative number signals failure, with the cause in problem. Drawn under the account's
    // claim, so two workstations annulling on one account do not draw at the same time.
    const qint64 number = bankcounters::claimNext(c, account, bankcounters::Counter::RequestAnnulments, &problem);
    if (number < 0)
        return failed(Step::Number, QStringLiteral("No fue posible leer el consecutivo de anulación de solicitudes de la cuenta"
                                                   " bancaria %1.\n")
                                            .arg(account) +
                                        problem);

    // 5. The request to "U", only while it is still pending and not annulled.
    if (!c.exec(QStringLiteral("UPDATE baencadocu SET nnumdocanu = ?, cstatusmov = 'U' WHERE cctabancar = ? AND ctipodocum = ?"
                               " AND nnumdocume = ? AND cstatusmov = 'O' AND nnumdocanu = 0"),
                {number, account, QStringLiteral("ORD"), request}))
        return failed(Step::Mark, QStringLiteral("Error al actualizar el movimiento bancario\n") + sqlErrorMessage(c));
    // An UPDATE that matches no row is not an error to exec, so the count has to be looked at as
    // well, and before another statement runs on the connection. The condition is narrower than
    // annulAllowed: it accepts status "O" alone.
    if (c.rowsAffected() != 1)
        return failed(Step::Mark, QStringLiteral("La solicitud de pago %1 ya no está pendiente: otro usuario la aplicó o la anuló.")
                                      .arg(request));

    // 2. The annulment's header.
    const QDateTime now = c.serverNow();
    // Without a valid server time the annulment stops here instead of storing a header with no
    // creation date.
    if (!now.isValid())
        return failed(Step::Header, QStringLiteral("Se produjo una inconsistencia al ingresar la anulación de la orden\n") +
                                        sqlErrorMessage(c));
    const QString member = S(h, 0, "cidasociad");
    // The amount keeps its sign; the reversal lies in the lines. The link between the documents is
    // the request's nnumdocanu, set above, while this header's own is 0. Type "ORA" keeps the new
    // document from being modified or annulled itself, as both rules reject annulment types. The
    // concept is split at character 250: one of 300 characters gives parts of 250 and 50.
    const bankdocs::Columns header = {
        {QStringLiteral("cctabancar"), account},
        {QStringLiteral("ctipodocum"), QStringLiteral("ORA")},
        {QStringLiteral("nnumdocume"), number},
        {QStringLiteral("nnumeorden"), 0},
        {QStringLiteral("cbenefbanc"), S(h, 0, "cbenefbanc")},
        {QStringLiteral("dfechaapli"), Value()},
        {QStringLiteral("dfechamodi"), Value()},
        {QStringLiteral("dfechacrea"), now},
        {QStringLiteral("nmontomovi"), h.value(0, QStringLiteral("nmontomovi")).toDecimal().rounded(2)},
        {QStringLiteral("cdescripc1"), text::leftCharacters(reason, kPart).trimmed()},
        {QStringLiteral("cdescripc2"), text::midCharacters(reason, kPart).trimmed()},
        {QStringLiteral("cstatusmov"), QStringLiteral("I")},
        {QStringLiteral("ctransitom"), QString()},
        {QStringLiteral("cusuariosi"), a.user.trimmed()},
        {QStringLiteral("cusuaplica"), QString()},
        {QStringLiteral("cusumodifi"), QString()},
        {QStringLiteral("nnumdocanu"), 0},
        {QStringLiteral("cnumasient"), QString()},
        {QStringLiteral("ccodprovee"), QString()},
        {QStringLiteral("ntipocamco"), 0},
        {QStringLiteral("ntipocamve"), 0},
        {QStringLiteral("dfechaconc"), Value()},
        {QStringLiteral("cusuaconci"), QString()},
        {QStringLiteral("cmovextern"), QStringLiteral("N")},
        {QStringLiteral("cautorizar"), QString()},
        {QStringLiteral("ctiposaldo"), QString()},
        {QStringLiteral("dfechaliqu"), Value()},
        {QStringLiteral("cidasociad"), member.isEmpty() ? Value() : Value(member)},
        {QStringLiteral("cnumoperac"), QString()},
        {QStringLiteral("cautoanula"), QString()},
        {QStringLiteral("ctiposolic"), QString()},
    };
    if (!bankdocs::insertRow(c, QStringLiteral("baencadocu"), header, &problem))
        return failed(Step::Header, QStringLiteral("Se produjo una inconsistencia al ingresar la anulación de la orden\n") + problem);

    // 3. The request's lines as stored, each on the other side.
    const QString linesFailed = QStringLiteral("Error al ingresar el detalle de la anulación\n");
    // Read once for all the lines, as it is the same for each.
    const QString mask = c.scalar(QStringLiteral("SELECT cmascaraco FROM coparametr")).toString().trimmed();
    Cursor lines;
    if (!c.exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi FROM badetadocu"
                               " WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                key, &lines))
        return failed(Step::Lines, linesFailed + sqlErrorMessage(c));
    // A line of DB 100 becomes CR 100 and the reverse, so lines that balanced before still
    // balance. A stored side other than "DB" is written as "DB". A request without lines gives an
    // annulment without lines and no error.
    for (int r = 0; r < lines.rowCount(); ++r) {
        const bankdocs::Columns row = {
            {QStringLiteral("nnumdocume"), number},
            {QStringLiteral("ccuentacon"), accountcode::masked(accountcode::unmasked(S(lines, r, "ccuentacon")), mask).left(35)},
            {QStringLiteral("ctipomovim"), S(lines, r, "ctipomovim") == u"DB" ? QStringLiteral("CR") : QStringLiteral("DB")},
            {QStringLiteral("nmontomovi"), lines.value(r, QStringLiteral("nmontomovi")).toDecimal().rounded(2)},
            {QStringLiteral("cdocurefer"), S(lines, r, "cdocurefer")},
            {QStringLiteral("cdetalleli"), S(lines, r, "cdetalleli")},
            {QStringLiteral("ctipodocum"), QStringLiteral("ORA")},
            {QStringLiteral("cctabancar"), account},
            {QStringLiteral("ntipocambi"), lines.value(r, QStringLiteral("ntipocambi")).toDecimal().rounded(2)},
            {QStringLiteral("ccodcentro"), QStringLiteral(" ")},
        };
        // Lines inserted before a failing one belong to the same uncommitted transaction, so no
        // partial detail is confirmed.
        if (!bankdocs::insertRow(c, QStringLiteral("badetadocu"), row, &problem)) return failed(Step::Lines, linesFailed + problem);
    }

    // 6. The benefit payments the request paid.
    if (!c.exec(QStringLiteral("UPDATE asbenehist SET cstatusben = 'U' WHERE cctabancar = ? AND ctipodocum = ? AND nnumdocume = ?"),
                key))
        return failed(Step::Benefits, QStringLiteral("Error al actualizar el estado del beneficio del asociado\n") + sqlErrorMessage(c));

    // The hook receives the number while ok is still false: at that moment the annulment is
    // written but not confirmed. ok turns true only after the commit.
    RequestAnnulmentResult done;
    done.nnumdocume = number;
    if (beforeCommit) {
        QString error;
        if (!beforeCommit(done, &error)) return failed(Step::Commit, error);
    }
    if (!t.commit()) return failed(Step::Commit, QStringLiteral("No fue posible confirmar la anulación.\n") + sqlErrorMessage(c));
    done.ok = true;
    return done;
}

}  // namespace requests
