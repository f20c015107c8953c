/*
 * Moves a member's principal and interest from one product instance to another as a single
 * database transaction. The run claims both balance rows, checks the balances, draws the two
 * movement numbers, writes the journal entry, changes the balances, records the movements and the
 * change itself, and last sets the term savings status. The steps form one chain in which the
 * first failure stops the rest, supplies the message and leads to a rollback. The balance check
 * also produces a second request with amounts at the cent, and the later steps work from that
 * copy. Movement numbers and the balances after the move are kept in members, so the steps depend
 * on their order. The voucher query stands apart and reads a recorded change back by its entry
 * key.
 */
#include "ProductChangeRun.h"

#include "core/Text.h"
#include "db/Connection.h"
#include "db/RowClaim.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "services/InstanceBalances.h"
#include "services/SqlErrors.h"
#include "services/Helpers.h"
#include "services/ProductExchangeRate.h"
#include "services/ProductMovementWriter.h"
#include "services/SqlErrors.h"

#include <QDateTime>

namespace savings::productchange {

namespace {
// These two values are stored in the entry lines, and voucherRows relies on their alphabetical
// order: sorting the kind descending puts DB before CR.
const QString kDebit = QStringLiteral("DB");
const QString kCredit = QStringLiteral("CR");
}  // namespace

QString ProductChangeRun::successMessage() {
    return QStringLiteral("El cambio de productos se realizó satisfactoriamente.");
}
// This text also works as a marker. actualizar_saldos hands it to the balance service and compares
// the answer with it to tell a short balance from another failure, so both places must use this
// one function.
QString ProductChangeRun::shortBalanceMessage() {
    return QStringLiteral("El saldo del producto es menor al que desea aplicar en esta transacción.");
}

// A failed query and a missing instance both give false, and the two outputs are then left
// untouched. With round set, the interest alone is rounded to two decimals; the principal is
// returned as stored.
bool ProductChangeRun::readBalances(const QString& member, const InstanceChoice& i, bool round, Decimal* p, Decimal* in) {
    Cursor row;
    if (!m_c.exec(QStringLiteral("SELECT nmtoprinci, nmtointere FROM dededucaso WHERE cidasociad = ? AND ccoddeducc = ?"
                                 " AND cnumdeducc = ?"),
                  {member, i.product, i.number}, &row) ||
        row.isEmpty())
        return false;
    *p = row.value(QStringLiteral("nmtoprinci")).toDecimal();
    *in = row.value(QStringLiteral("nmtointere")).toDecimal();
    if (round) *in = in->rounded(2);
    return true;
}

// Compares the requested amounts with the balances held and, when they fit, fills moved with the
// amounts the remaining steps use. It reads the balances itself instead of relying on what the
// screen showed, because they may have changed since.
bool ProductChangeRun::validar_saldo(const ChangeRequest& r, QString* m, ChangeRequest* moved) {
    Decimal p, i;
    if (!readBalances(r.memberId, r.origin, r.roundsInterest, &p, &i)) {
        *m = QStringLiteral("No fue posible obtener el saldo del producto origen.");
        return false;
    }
    // An amount equal to the balance passes, so an instance can be emptied. Where interest is
    // rounded, the comparison uses the rounded figure: a stored 10.006 counts as 10.01, so a
    // request for 10.01 is accepted and actualizar_saldos settles the difference.
    if (p < r.principal) {
        *m = shortBalanceMessage();
        return false;
    }
    if (i < r.interest) {
        *m = QStringLiteral("El saldo de intereses del producto es menor al que desea aplicar en esta transacción.");
        return false;
    }
    *moved = atTheCent(r, p, i);
    // The test looks at the amounts after atTheCent, since those are what would be posted. One of
    // the two may be zero, but not both.
    if (moved->principal.isZero() && moved->interest.isZero()) {
        *m = QStringLiteral("Debe seleccionar el principal o interés a liquidar del producto origen.");
        return false;
    }
    return true;
}

// Works on a copy, so fields it does not set, such as the charges, the comment and the movement
// types, pass through unchanged. The destination amounts are calculated again here and replace
// those the request brought.
ChangeRequest ProductChangeRun::atTheCent(const ChangeRequest& r, const Decimal& heldP, const Decimal& heldI) {
    ChangeRequest m = r;
    m.principal = InstanceBalances::movedAtTheCent(r.principal, heldP);
    m.interest = InstanceBalances::movedAtTheCent(r.interest, heldI);
    // The destination receives what leaves the origin, carried into its currency and kept
    // to the cent as its movement records it.
    auto carry = [&](const Decimal& amount) {
        return carriedAmount(amount, r.origin.currency, r.destination.currency, r.rate, r.rateKind)
            .rounded(InstanceBalances::kMovementDecimals);
    };
    const Decimal principal = carry(m.principal);
    const Decimal interest = carry(m.interest);
    m.principalCarried = principal;
    // Principal and interest are each rounded before they are added, so the total matches its
    // parts. Carried amounts of 10.004 and 5.004 give 10.00 + 5.00 = 15.00, while rounding their
    // sum would give 15.01. With capitalise the interest joins the principal and the interest
    // amount becomes zero, so it is not counted twice.
    m.destinationPrincipal = r.capitalise ? principal + interest : principal;
    m.destinationInterest = r.capitalise ? Decimal(0) : interest;
    return m;
}

// True when the account is in the catalogue with both flags at S. The message is filled only when
// the query itself fails; an unknown or inactive account gives false with the message untouched,
// and the caller adds its own text.
bool ProductChangeRun::existe_cuenta(const QString& account, QString* message) {
    Cursor row;
    if (!m_c.exec(QStringLiteral("SELECT cauxiliarc, cctaactiva FROM cocatalogo WHERE ccuentacon = ?"), {account.trimmed()},
                  &row)) {
        *message = QStringLiteral("Se produjo una inconsistencia al consultar el catalogo contable.");
        return false;
    }
    return !row.isEmpty() && row.value(QStringLiteral("cauxiliarc")).toString().trimmed() == QLatin1String("S") &&
           row.value(QStringLiteral("cctaactiva")).toString().trimmed() == QLatin1String("S");
}

// Decides which credit of the entry is reduced by the charges. It is the principal's when the
// origin is one of the two surplus products and principal is being moved; otherwise
// generar_asiento looks at the capitalised interest.
bool ProductChangeRun::chargesOffPrincipal(const ChangeRequest& r) const {
    const QString o = r.origin.product;
    // An unset surplus code is excluded first, since an empty code would otherwise match an origin
    // whose product is also empty.
    const bool surplus = (!r.surplusProduct.isEmpty() && o == r.surplusProduct) ||
                         (!r.capitalisedSurplusProduct.isEmpty() && o == r.capitalisedSurplusProduct);
    return surplus && r.principal > Decimal(0);
}

// The one rule for the charges that count: zero when the switch is off or the total is not
// positive. The entry, the balances and the movements all ask here, so they agree on the amount.
Decimal ProductChangeRun::chargesTaken(const ChangeRequest& r) const {
    return r.chargesOn && r.charges > Decimal(0) ? r.charges : Decimal(0);
}

// Builds the entry in local currency: debits on the origin's accounts, credits on the
// destination's and on the accounts of the charges. The entry key is set as soon as the number is
// drawn, before the lines, because each line carries that number as its reference.
bool ProductChangeRun::generar_asiento(const ChangeRequest& r, EntryKey* entry, QString* m) {
    Cursor o;
    if (!m_c.exec(QStringLiteral("SELECT p.ctipasient, p.ccuentacon, p.ccuentacoi, p.ccodmoneda, t.nconsecuti"
                                 " FROM decdeducci p JOIN cotipasien t ON t.ctipasient = p.ctipasient WHERE p.ccoddeducc = ?"),
                  {r.origin.product}, &o)) {
        *m = QStringLiteral("No fue posible cargar los parámetros del producto origen.");
        return false;
    }
    // The join with the entry types means that a product whose type is not registered gives no row
    // either, hence a message about the type and not about the query.
    if (o.isEmpty()) {
        *m = QStringLiteral("No fue posible obtener el tipo de asiento para el producto origen.");
        return false;
    }
    const QString type = o.value(QStringLiteral("ctipasient")).toString().trimmed();
    const QString oPrincipal = o.value(QStringLiteral("ccuentacon")).toString().trimmed();
    const QString oInterest = o.value(QStringLiteral("ccuentacoi")).toString().trimmed();
    const QString oCurrency = o.value(QStringLiteral("ccodmoneda")).toString().trimmed();

    JournalEntryWriter writer(m_c);
    const auto drawn = writer.claimNumber(type);
    if (!drawn.ok) {
        *m = QStringLiteral("No fue posible actualizar el consecutivo de asientos contables.");
        return false;
    }
    *entry = {type, drawn.number};

    Cursor d;
    if (!m_c.exec(QStringLiteral("SELECT ccuentacon, ccuentacoi, ccodmoneda FROM decdeducci WHERE ccoddeducc = ?"),
                  {r.destination.product}, &d) ||
        d.isEmpty()) {
        *m = QStringLiteral("No fue posible cargar los parámetros del producto destino.");
        return false;
    }
    const QString dPrincipal = d.value(QStringLiteral("ccuentacon")).toString().trimmed();
    const QString dInterest = d.value(QStringLiteral("ccuentacoi")).toString().trimmed();
    const QString dCurrency = d.value(QStringLiteral("ccodmoneda")).toString().trimmed();

    // Each side's factor into local currency: 1 for a product the rate service answers 1
    // for, the screen's rate otherwise.
    const bool oLocal = prgtipocamb(m_c, oCurrency, oPrincipal) == Decimal(1);
    const bool dLocal = prgtipocamb(m_c, dCurrency, dPrincipal) == Decimal(1);
    const Decimal oFactor = oLocal ? Decimal(1) : r.rate;
    const Decimal dFactor = dLocal ? Decimal(1) : r.rate;
    // The amounts are multiplied by the full rate, while the line records it at two decimals. With
    // a rate of 512.347 an amount of 100 is posted as 51234.70 and the line shows 512.35.
    const Decimal oRate = oLocal ? Decimal(1) : r.rate.rounded(2);
    const Decimal dRate = dLocal ? Decimal(1) : r.rate.rounded(2);

    const QString accountOrigin = QStringLiteral("La cuenta contable del producto origen es incorrecta o está inactiva.");
    const QString accountDestination = QStringLiteral("La cuenta contable del producto destino es incorrecta o está inactiva.");
    auto check = [&](const QString& account, const QString& text) {
        QString read;
        if (existe_cuenta(account, &read)) return true;
        *m = read + u'\n' + text;
        return false;
    };

    const Decimal charges = chargesTaken(r);
    const bool offPrincipal = charges > Decimal(0) && chargesOffPrincipal(r);
    // Charges come off the interest credit only when they do not come off the principal and the
    // interest is being capitalised. At most one of the two flags is true, so the charges are not
    // subtracted twice.
    const bool offInterest = charges > Decimal(0) && !offPrincipal && r.capitalise && r.interest > Decimal(0);
    const QString codes = r.origin.product + u'-' + r.origin.number + QStringLiteral(" A PRODUCTO ") + r.destination.product +
                          u'-' + r.destination.number + QStringLiteral(" ID ") + r.memberId;

    std::vector<EntryLine> lines;
    auto add = [&](const QString& account, const QString& kind, const Decimal& amount, const QString& detail,
                   const Decimal& rate) {
        // Lines hold amounts without sign, so the kind alone gives the direction. An amount that
        // rounds to zero, such as 0.004, adds no line.
        const Decimal a = amount.rounded(2).abs();
        if (a.isZero()) return;
        EntryLine l;
        l.ccuentacon = account;
        l.ctipomovim = kind;
        l.nmontomovi = a;
        l.cdocurefer = entry->cnumasient;
        l.cdetalleli = text::leftCharacters(detail, 120);
        l.ntipocambi = rate;
        l.cidasociad = r.memberId;
        lines.push_back(l);
    };
    // The principal carried, without the capitalised interest.
    const Decimal carriedP = r.capitalise ? r.principalCarried : r.destinationPrincipal;

    if (r.principal > Decimal(0)) {
        // Accounts are checked only for the parts that move, so a change of interest alone does
        // not fail over the origin's principal account.
        if (!check(oPrincipal, accountOrigin) || !check(dPrincipal, accountDestination)) return false;
        const QString detail = QStringLiteral("TRASLADO DE SALDO DE PRODUCTO ") + codes;
        // With both factors at 1, a principal of 1000 and charges of 10 off the principal, this
        // debits 1000 and credits 990; the charge lines below credit the other 10.
        add(oPrincipal, kDebit, r.principal * oFactor, detail, oRate);
        add(dPrincipal, kCredit, carriedP * dFactor - (offPrincipal ? charges * dFactor : Decimal(0)), detail, dRate);
    }
    if (charges > Decimal(0)) {
        // The factor must be the one used where the charges are subtracted: the destination's for
        // the principal credit, the origin's for the capitalised interest credit. A different
        // factor would leave the debits and credits apart.
        const Decimal factor = offPrincipal ? dFactor : oFactor;
        const Decimal rate = offPrincipal ? dRate : oRate;
        const Cursor& rows = r.chargeRows;
        for (int i = 0; i < rows.rowCount(); ++i) {
            const Decimal amount = rows.value(i, QStringLiteral("nmtocargos")).toDecimal();
            if (amount < Decimal::fromString(u"0.01")) continue;
            // The interest account is taken when capliinter is S, but cvariaxaho at S then puts
            // the ordinary account back. A row with both at S therefore posts to ccuentacon.
            QString account = rows.value(i, QStringLiteral("capliinter")).toString().trimmed() == QLatin1String("S")
                                  ? rows.value(i, QStringLiteral("ccuentaint")).toString().trimmed()
                                  : rows.value(i, QStringLiteral("ccuentacon")).toString().trimmed();
            if (rows.value(i, QStringLiteral("cvariaxaho")).toString().trimmed() == QLatin1String("S"))
                account = rows.value(i, QStringLiteral("ccuentacon")).toString().trimmed();
            QString read;
            if (!existe_cuenta(account, &read)) {
                *m = QStringLiteral("La cuenta contable del cargo aplicado al producto destino es incorrecta o está inactiva.") +
                     u'\n' + read;
                return false;
            }
            add(account, kCredit, amount * factor, rows.value(i, QStringLiteral("cdescripci")).toString(), rate);
        }
    }
    if (r.interest > Decimal(0)) {
        if (!check(oInterest, accountOrigin)) return false;
        const QString credit = r.capitalise ? dPrincipal : dInterest;
        if (!check(credit, accountDestination)) return false;
        const QString detail = QStringLiteral("TRASLADO DE INTERESES DE PRODUCTO ") + codes;
        add(oInterest, kDebit, r.interest * oFactor, detail, oRate);
        // The capitalised interest is credited from the origin's amount and factor, the same
        // product as the debit, so converting it adds no cent of difference. For interest of 50
        // with 10 of charges off it, at a factor of 1, the debit is 50 and the credits are 40 here
        // and 10 in the charge lines.
        if (r.capitalise)
            add(credit, kCredit, r.interest * oFactor - (offInterest ? charges * oFactor : Decimal(0)), detail, oRate);
        else
            add(credit, kCredit, r.destinationInterest * dFactor, detail, dRate);
    }

    NewEntry e;
    e.ctipasient = type;
    e.description = QStringLiteral("Traspaso del Producto ") + r.origin.display + QStringLiteral(" al producto ") +
                    r.destination.display + QStringLiteral(" del Asociado ") + r.memberId + u'-' + r.memberName +
                    QStringLiteral(". Nota: ") + r.comment;
    const QDateTime now = m_c.serverNow();
    e.dfechaasie = now;
    e.dfechacrea = now;
    e.cusuariosi = r.user;
    e.lines = lines;
    // The entry is written under the number drawn earlier, which the lines already carry; drawing
    // another here would break that reference.
    const auto written = writer.writeUnder(e, drawn.number);
    if (!written.ok) {
        *m = written.step == JournalEntryWriter::Step::Lines
                 ? QStringLiteral("No fue posible guardar el detalle contable del producto origen.")
                 : QStringLiteral("No fue posible guardar el encabezado del asiento contable.");
        return false;
    }
    return true;
}

// Takes the amounts from the origin and adds the carried ones to the destination. It must run
// before crear_movimientos, which reads the resulting balances back.
bool ProductChangeRun::actualizar_saldos(const ChangeRequest& r, QString* m) {
    InstanceBalances balances(m_c);
    const InstanceKey origin{r.memberId, r.origin.product, r.origin.number};
    // Where the stored interest counts rounded to two decimals (client 0362), the part the
    // rounding drops goes with the interest taken, so the interest left is the rounded
    // balance less I; a rounding up is added back after.
    Decimal interest = r.interest;
    Decimal roundedUp;
    if (r.roundsInterest) {
        Decimal p, stored;
        if (!readBalances(r.memberId, r.origin, false, &p, &stored)) {
            *m = QStringLiteral("Se produjo una inconsistencia actualizando del saldo del producto origen.");
            return false;
        }
        // With 10.004 stored and 10.00 requested, 10.004 is taken and nothing is left. With 10.006
        // stored and 10.01 requested, 10.006 is taken. With 10.006 stored and no interest
        // requested the result is -0.004, so nothing is taken and 0.004 is added, leaving 10.01.
        interest = r.interest + (stored - stored.rounded(2));
        if (interest.isNegative()) {
            roundedUp = -interest;
            interest = Decimal(0);
        }
    }
    const auto taken = balances.take(origin, r.principal, interest, shortBalanceMessage());
    if (taken.ok && !roundedUp.isZero() && !balances.add(origin, Decimal(0), roundedUp).ok) {
        *m = QStringLiteral("Se produjo una inconsistencia actualizando del saldo del producto origen.");
        return false;
    }
    if (!taken.ok) {
        *m = taken.message == shortBalanceMessage()
                 ? taken.message
                 : QStringLiteral("Se produjo una inconsistencia actualizando del saldo del producto origen.");
        return false;
    }
    const InstanceKey destination{r.memberId, r.destination.product, r.destination.number};
    // crear_movimientos calculates the same figure, with the same floor at zero, for the
    // destination's movement and the change record. The calculations must stay alike or the
    // movement would differ from the balance.
    const Decimal p = r.destinationPrincipal - chargesTaken(r);
    const Decimal i = r.capitalise ? Decimal(0) : r.destinationInterest;
    const auto added = balances.add(destination, p.isNegative() ? Decimal(0) : p, i);
    if (!added.ok) {
        *m = QStringLiteral("No fue posible actualizar el saldo del producto destino.");
        return false;
    }
    return true;
}

// Claims the origin and destination rows before validar_saldo reads the origin, so the check is
// made on rows this transaction already holds.
bool ProductChangeRun::claimInstances(const ChangeRequest& r, QString* m) {
    QString why;
    if (rowclaim::claimInKeyOrder(m_c, QStringLiteral("dededucaso"),
                                  {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc")},
                                  {{r.memberId, r.origin.product, r.origin.number},
                                   {r.memberId, r.destination.product, r.destination.number}},
                                  &why))
        return true;
    *m = QStringLiteral("No fue posible obtener el saldo del producto origen.") + u'\n' + sqlErrorMessage(why);
    return false;
}

// Draws one number for each movement type, with a negative answer meaning failure. The numbers
// stay in members until crear_movimientos uses them.
bool ProductChangeRun::drawMovementNumbers(const ChangeRequest& r, QString* m) {
    m_withdrawalNumber = fnc_getconsec(m_c, r.withdrawalType, 1);
    if (m_withdrawalNumber < 0) {
        *m = QStringLiteral("No fue posible obtener el consecutivo de la transacción de retiro.");
        return false;
    }
    m_depositNumber = fnc_getconsec(m_c, r.depositType, 1);
    if (m_depositNumber < 0) {
        *m = QStringLiteral("No fue posible obtener el consecutivo de la transacción de deposito en el producto de destino.");
        return false;
    }
    return true;
}

// Writes the withdrawal, the deposit and the record that links them. The balances read at the
// start are those after the move, because actualizar_saldos has already run in the same
// transaction.
bool ProductChangeRun::crear_movimientos(const ChangeRequest& r, const EntryKey& entry, QString* m) {
    if (!readBalances(r.memberId, r.origin, r.roundsInterest, &m_originP, &m_originI)) {
        *m = QStringLiteral("No fue posible obtener el saldo del producto origen.");
        return false;
    }
    if (!readBalances(r.memberId, r.destination, r.roundsInterest, &m_destP, &m_destI)) {
        *m = QStringLiteral("No fue posible obtener el saldo del producto destino.");
        return false;
    }
    const QDateTime now = m_c.serverNow();
    // The movements carry the working date with the workstation's time of day, while the entry
    // date and the change record take the server's clock.
    const QDateTime moved(r.workingDate, QTime::currentTime());
    const Decimal charges = chargesTaken(r);
    const Decimal destinationP = r.destinationPrincipal - charges;
    const Decimal destinationI = r.capitalise ? Decimal(0) : r.destinationInterest;
    auto movement = [&](const InstanceChoice& i, const Decimal& p, const Decimal& in, qint64 number, const QString& type,
                        const Decimal& balanceP, const Decimal& balanceI, const Decimal& movementCharges) {
        ProductMovementWriter::Named v{
            {QStringLiteral("cidasociad"), r.memberId},   {QStringLiteral("ccoddeducc"), i.product},
            {QStringLiteral("cnumdeducc"), i.number},     {QStringLiteral("nmontomovi"), p},
            {QStringLiteral("nintermovi"), in},           {QStringLiteral("nnumconsec"), number},
            {QStringLiteral("dfechamovi"), moved},        {QStringLiteral("ctipomovim"), type},
            {QStringLiteral("cstatusmov"), QStringLiteral("A")}, {QStringLiteral("casientafe"), QStringLiteral(" ")},
            {QStringLiteral("dfechaasie"), now},          {QStringLiteral("cusuarmovi"), r.user},
            {QStringLiteral("cnumpagos"), QStringLiteral(" ")}, {QStringLiteral("nsaldprinc"), balanceP},
            {QStringLiteral("nsaldinter"), balanceI},     {QStringLiteral("corigmovim"), QStringLiteral("14")},
            {QStringLiteral("ctipasient"), entry.ctipasient}, {QStringLiteral("cnumasient"), entry.cnumasient},
        };
        // The charges column is named only when there are charges. The withdrawal then carries the
        // total and the deposit carries zero.
        if (charges > Decimal(0)) v.push_back({QStringLiteral("nmtocargos"), movementCharges});
        QString why;
        return ProductMovementWriter::writeOne(m_c, v, &why);
    };
    if (!movement(r.origin, r.principal, r.interest, m_withdrawalNumber, r.withdrawalType, m_originP, m_originI, charges)) {
        *m = QStringLiteral("No fue posible crear el movimiento del producto origen.");
        return false;
    }
    if (!movement(r.destination, destinationP.isNegative() ? Decimal(0) : destinationP, destinationI, m_depositNumber,
                  r.depositType, m_destP, m_destI, Decimal(0))) {
        *m = QStringLiteral("No fue posible crear el movimiento del producto destino.");
        return false;
    }
    if (!m_c.exec(QStringLiteral(
                      "INSERT INTO decambprod (cidasociad, ccoddeduc1, cnumdeduc1, nnumconse1, ctipomovi1, dfechamovi,"
                      " ctipasient, cnumasient, cobsevaci, capitaliza, nsaldopri1, nsaldoint1, nmtoprinc1, nmtointer1,"
                      " ccoddeduc2, cnumdeduc2, nnumconse2, ctipomovi2, nsaldopri2, nsaldoint2, nmtoprinc2, nmtointer2)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {r.memberId, r.origin.product, r.origin.number, m_withdrawalNumber, r.withdrawalType, now,
                   entry.ctipasient, entry.cnumasient, r.comment.toUpper(),
                   r.capitalise ? QStringLiteral("S") : QStringLiteral("N"), m_originP, m_originI, r.principal, r.interest,
                   r.destination.product, r.destination.number, m_depositNumber, r.depositType, m_destP, m_destI,
                   destinationP.isNegative() ? Decimal(0) : destinationP, destinationI})) {
        *m = QStringLiteral("Se produjo una inconsistencia al crear el registro de cambio de producto.");
        return false;
    }
    return true;
}

// Does nothing, and succeeds, when the status procedure is not available. Otherwise the
// destination is updated first, and the origin's status depends on what the consult answers.
bool ProductChangeRun::termSavingsStatus(const ChangeRequest& r, QString* m) {
    if (!r.termStatusProcedure || !m_server.updateTermStatus) return true;
    auto update = [&](const InstanceChoice& i, const QString& status) {
        const QString error = m_server.updateTermStatus(i.product, i.number, r.memberId, status);
        if (error.isEmpty()) return true;
        *m = error;
        return false;
    };
    const bool destinationTerm = m_server.isTermSavings && m_server.isTermSavings(r.destination.product);
    const bool originTerm = m_server.isTermSavings && m_server.isTermSavings(r.origin.product);
    if (destinationTerm && !update(r.destination, QStringLiteral("D"))) return false;
    if (originTerm) {
        if (!m_server.termSavingsConsult) {
            *m = QStringLiteral("No existe el procedimiento %1").arg(QString::fromLatin1(kTermSavingsConsult));
            return false;
        }
        const Answer a = m_server.termSavingsConsult(r.origin.product, r.origin.number, r.memberId);
        if (!a.ok) {
            *m = a.error;
            return false;
        }
        const Decimal p = a.rows.isEmpty() ? Decimal(0) : a.rows.value(0, QStringLiteral("nmtoprinci")).toDecimal();
        const Decimal i = a.rows.isEmpty() ? Decimal(0) : a.rows.value(0, QStringLiteral("nmtointere")).toDecimal();
        // The principal must be exactly zero, but interest that rounds to zero whole units counts
        // as none: 0.40 left gives L, 0.60 gives Z. An answer without rows is read as zero
        // balances and gives L.
        const bool emptied = p.isZero() && i.rounded(0).isZero();
        if (!update(r.origin, emptied ? QStringLiteral("L") : QStringLiteral("Z"))) return false;
    }
    return true;
}

// Runs the whole change and reports the outcome with its message. On success the result also holds
// the entry key, which voucherRows needs.
ProductChangeRun::Result ProductChangeRun::run(const ChangeRequest& r) {
    Result out;
    QString m;
    Transaction tx(m_c);
    bool ok = tx.ok();
    if (!ok) m = QStringLiteral("No fue posible iniciar la transacción.") + u'\n' + sqlErrorMessage(m_c);
    // Every step after the check works with the amounts as the movements record them.
    ChangeRequest moved;
    // The rows many workstations write, in the one order of every writer: the member's two
    // instances (in the order of their keys, so a cash receipt's instances are met in
    // that order too), then the movement types' counters, then the entry type's.
    ok = ok && claimInstances(r, &m) && validar_saldo(r, &m, &moved) && drawMovementNumbers(moved, &m) &&
         generar_asiento(moved, &out.entry, &m) && actualizar_saldos(moved, &m) && crear_movimientos(moved, out.entry, &m) &&
         termSavingsStatus(moved, &m);
    if (ok && !tx.commit()) {
        ok = false;
        m = QStringLiteral("No fue posible confirmar la transacción.") + u'\n' + sqlErrorMessage(m_c);
    }
    if (!ok) {
        tx.rollback();
        out.message = m;
        // generar_asiento may have set the key before a later step failed. It is cleared because
        // the rollback leaves no entry under it.
        out.entry = {};
        return out;
    }
    out.ok = true;
    out.message = successMessage();
    return out;
}

// Returns one row for each line of the entry, with the columns of the change repeated on each. The
// catalogue is joined loosely, so a line stays even when its account has no description. Finding
// nothing still returns true, with an empty cursor.
bool ProductChangeRun::voucherRows(const QString& member, const EntryKey& entry, Cursor* out, QString* error) {
    const QString sql = QStringLiteral(
        "SELECT m.cidasociad, m.cnombrecom, m.ccedulasoc, c.ccoddeduc1, c.cnumdeduc1, c.nnumconse1, c.ctipomovi1,"
        " c.dfechamovi, c.ctipasient, c.cnumasient, c.cobsevaci, c.capitaliza, c.nsaldopri1, c.nsaldoint1, c.nmtoprinc1,"
        " c.nmtointer1, c.ccoddeduc2, c.cnumdeduc2, c.nnumconse2, c.ctipomovi2, c.nsaldopri2, c.nsaldoint2, c.nmtoprinc2,"
        " c.nmtointer2, p1.cdesdeducc AS cdesdeduc1, p2.cdesdeducc AS cdesdeduc2, l.ccuentacon, k.cdescripci,"
        " l.ctipomovim, l.nmontomovi, l.cdetalleli"
        " FROM decambprod c"
        " JOIN asmaestras m ON m.cidasociad = c.cidasociad"
        " JOIN decdeducci p1 ON p1.ccoddeducc = c.ccoddeduc1"
        " JOIN decdeducci p2 ON p2.ccoddeducc = c.ccoddeduc2"
        " JOIN codesgnoapli l ON l.ctipasient = c.ctipasient AND l.cnumasient = c.cnumasient"
        " LEFT JOIN cocatalogo k ON k.ccuentacon = l.ccuentacon"
        " WHERE c.cidasociad = ? AND c.ctipasient = ? AND c.cnumasient = ?"
        " ORDER BY l.ctipomovim DESC, l.nmontomovi ASC");
    if (!m_c.exec(sql, {member, entry.ctipasient, entry.cnumasient}, out)) {
        // The error text is optional, so a caller that passes null gets just the false result.
        if (error) *error = m_c.lastError();
        return false;
    }
    return true;
}

}  // namespace savings::productchange
