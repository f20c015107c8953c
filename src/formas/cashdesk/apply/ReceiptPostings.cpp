/*
 * Reads a receipt's settings, extraordinary concepts and chart accounts up front, then turns its
 * captured lines into journal lines and payable rows held in memory. ReceiptContext::load has to
 * succeed first, since the builders look up accounts and concepts in it and refuse what they do
 * not find. cashLines and extraordinaryLines append to a vector of EntryLine, and balancingLine
 * comes last because it sums whatever that vector holds. Journal lines carry amounts converted at
 * the RateBook's rate, while payables keep the receipt's currency. A refusal comes back as a
 * Posted with its message, and the vectors may then be partly filled.
 */
#include "ReceiptPostings.h"

#include "db/Connection.h"

#include <QSet>

namespace cashdesk::apply {

using window::MovementKind;

namespace {

// The test is by exclusion, so an empty or unknown ctipotrans counts as extraordinary too. load
// then looks for its concept in caconcextr like any other.
bool isExtraordinary(const window::TransactionLine& l) {
    const QString kind = l.ctipotrans.trimmed();
    return kind != u"Créditos" && kind != u"Productos" && kind != u"Certificados";
}

// "?, ?, ?" for the values, which are appended to *params.
QString marks(const QSet<QString>& values, Params* params) {
    // Marks and values grow in the same pass because a QSet has no fixed order. The values go to
    // the end of *params, so these marks must follow every other placeholder of the statement.
    QStringList m;
    for (const QString& v : values) {
        m << QStringLiteral("?");
        params->push_back(v);
    }
    return m.join(u',');
}

// Rounds before and after the conversion, so the ledger amount derives from the two-decimal
// amount. With 33.333 at rate 2 the result is 33.33 * 2 = 66.66; converting first would give
// 66.67.
Decimal inLedger(const Decimal& amount, const Decimal& rate) { return (amount.rounded(2) * rate).rounded(2); }

// Shared by the two refusals of cashLines: the desk has no account in the currency, or the chart
// lacks it.
QString deskAccountMessage(const ApplyDesk& desk) {
    return QStringLiteral("No está definida la cuenta de la caja ") + desk.codcaja + QStringLiteral(" de la moneda ")
           + desk.currency;
}

}  // namespace

QString ReceiptContext::differenceCurrency(const ApplyDesk& desk) {
    return desk.installation.isClient({"0082", "0044"}) ? QStringLiteral("002") : desk.currency.trimmed();
}

// Works in two reads: the settings and concepts first, then the chart for the accounts they named.
// The maps are added to and not cleared, so each receipt needs a fresh context. After a false
// return some fields may already be filled and the context is not usable.
bool ReceiptContext::load(Connection& c, const ApplyDesk& desk, const window::ReceiptCapture& capture, QString* error,
                          const QSet<QString>& moreAccounts) {
    QSet<QString> accounts = moreAccounts;
    QSet<QString> codes;
    for (const auto& l : capture.cur_catransacc) {
        // Only extraordinary lines have a concept row to fetch; codes and accounts are sets, so
        // repeated concepts cost one mark each.
        if (!isExtraordinary(l)) continue;
        codes << l.ccodconcep.trimmed();
        accounts << l.ccuentacon.trimmed();
    }
    // The order follows the question marks in the statement's text: apply key, desk and currency
    // of the last closing, desk of the entry type, desk and currency of camonecaja, currency of
    // coparamdif. The concept codes are appended after these seven because their join closes the
    // statement.
    Params params{capture.applyKey, desk.codcaja, desk.currency.trimmed(), desk.codcaja, desk.codcaja,
                  desk.currency.trimmed(), differenceCurrency(desk)};
    // The receipt's extraordinary concepts, each with its supplier's account where it
    // makes a payable: one row each (one row without them).
    const QString conceptJoins =
        codes.isEmpty() ? QString()
                        : QStringLiteral(" LEFT JOIN caconcextr x ON x.ccodconcep IN (%1)"
                                         " LEFT JOIN cpprovedor v ON x.cgeneracxp = 'S' AND v.ccodprovee = x.ccodprovee")
                              .arg(marks(codes, &params));
    // These columns exist only together with the joins that define x and v, so both pieces hang on
    // the same test of codes.
    const QString conceptColumns =
        codes.isEmpty() ? QString()
                        : QStringLiteral(", x.ccodconcep, x.cgeneracxp, x.ccodprovee, x.cusaimpues, x.nimpuestos, x.ccuentaimp,"
                                         " x.cfactoreos, v.ccodprovee AS supplier, v.ccuentacon AS supplieraccount");
    // Everything is left-joined to the one-row table k, so a missing setting shows up as a null
    // column and not as a missing row.
    Cursor r;
    // The desk's accounts in the currency, the differences' accounts, whether the lines'
    // cost centres count (some codistcdep1 row marked cmodifcajc "S"), the local currency
    // and the guards: one row, each part empty when it has none, repeated on each
    // concept's row. The condition on the empty key lets the engines read the unique
    // index of the filled keys.
    if (!c.exec(QStringLiteral("SELECT m.ccodigocaj AS deskrow, m.ccuentacon, m.ccuentaret, d.ccuengasto, d.ccueningre,"
                               " CASE WHEN EXISTS (SELECT 1 FROM codistcdep1 WHERE cmodifcajc = 'S') THEN 1 ELSE 0 END"
                               " AS costcentres, (SELECT cmonelocal FROM coparametr LIMIT 1) AS cmonelocal,"
                               " (SELECT cnumrecibo FROM caenctrans WHERE capplykey = ? AND capplykey <> '' LIMIT 1) AS held,"
                               " (SELECT MAX(dfeccierre) FROM cahsaldoca WHERE ccodigocaj = ? AND ccodmoneda = ?) AS ultimo,"
                               " (SELECT e.ctipasient FROM cadefcajas e JOIN cotipasien t ON t.ctipasient = e.ctipasient"
                               " WHERE e.ccodigocaj = ? LIMIT 1) AS tipasient%1"
                               " FROM (SELECT 1 AS one) k"
                               " LEFT JOIN camonecaja m ON m.ccodigocaj = ? AND m.ccodmoneda = ?"
                               " LEFT JOIN coparamdif d ON d.ccodmoneda = ?%2")
                    .arg(conceptColumns, conceptJoins),
                params, &r)
        || r.isEmpty()) {
        *error = c.lastError();
        return false;
    }
    heldBy = r.value(0, "held").toString();
    lastClosing = r.value(0, "ultimo").toDateTime();
    entryType = r.value(0, "tipasient").toString().trimmed();
    // A null key from the left join means camonecaja has no row for this desk and currency.
    // cashLines tells that apart from a row whose account is blank, though it refuses both with
    // the same text.
    deskRow = !r.value(0, "deskrow").isNull();
    if (deskRow) {
        ccuentacon = r.value(0, "ccuentacon").toString().trimmed();
        ccuentaret = r.value(0, "ccuentaret").toString().trimmed();
        accounts << ccuentacon << ccuentaret;
    }
    differenceExpense = r.value(0, "ccuengasto").toString().trimmed();
    differenceIncome = r.value(0, "ccueningre").toString().trimmed();
    // Either may be empty here. The book ignores blanks, and balancingLine refuses only when it
    // needs the account.
    accounts << differenceExpense << differenceIncome;
    localCurrency = r.value(0, "cmonelocal").toString().trimmed();
    // Without codes the statement has no concept columns to read, and costCentres keeps its
    // default of false.
    if (!codes.isEmpty()) {
        for (int i = 0; i < r.rowCount(); ++i) {
            // When no code matches, the join still returns its single settings row with a null
            // concept. Skipping it leaves the concept absent, which extraordinaryLines reports by
            // its code.
            if (r.value(i, "ccodconcep").isNull()) continue;
            ConceptRow row{r.value(i, "cgeneracxp").toString(), r.value(i, "ccodprovee").toString().trimmed(),
                           r.value(i, "cusaimpues").toString(), r.value(i, "ccuentaimp").toString().trimmed(),
                           r.value(i, "cfactoreos").toString(), r.value(i, "nimpuestos").toDecimal()};
            if (row.cusaimpues == u"S") accounts << row.ccuentaimp;
            // A concept flagged "S" whose supplier does not exist gets no entry in
            // supplierAccounts; that absence is how extraordinaryLines recognises it. A supplier
            // that exists with a blank account is entered and fails later at the chart check.
            if (row.cgeneracxp == u"S" && !r.value(i, "supplier").isNull()) {
                const QString account = r.value(i, "supplieraccount").toString().trimmed();
                supplierAccounts.insert(r.value(i, "supplier").toString().trimmed(), account);
                accounts << account;
            }
            // Keys are trimmed here and at the lookup, so padding in the stored code does not hide
            // a concept.
            concepts.insert(r.value(i, "ccodconcep").toString().trimmed(), row);
        }
        costCentres = r.value(0, "costcentres").toInt() > 0;
    }
    // The chart is read last because the tax and supplier accounts are known only from the rows
    // above.
    return this->accounts.load(c, accounts, error);
}

// The final trim drops the leading blank when there are no remarks: "Recibo de caja # (0000000012)
// de (...)". With remarks, they come first, closed by a full stop.
QString entryDescription(const ApplyDesk& desk, const ReceiptHeader& header, const QString& numerorecibo) {
    QString d;
    if (!header.observaciones.trimmed().isEmpty()) d = header.observaciones + QStringLiteral(". ");
    d += QStringLiteral(" Recibo de caja # (") + numerorecibo.trimmed() + QStringLiteral(") de (") + header.cnombre.trimmed()
         + QStringLiteral("). Caja # ") + desk.codcaja + QStringLiteral(" (") + desk.caja + QStringLiteral(") ");
    return d.trimmed();
}

// Only the day is replaced; the clock time stays. A receipt applied at 14:30 for the previous day
// is stamped the previous day at 14:30. Without the switch or the date, fecha_hora is returned as
// it is.
QDateTime entryDate(const ApplyDesk& desk, const ReceiptHeader& header, const QDateTime& fecha_hora) {
    if (desk.switches.prp_usar_fecha_inferior && header.transactionDate)
        return QDateTime(*header.transactionDate, fecha_hora.time());
    return fecha_hora;
}

// A deposit debits the desk's account once per form of payment for what was received, then credits
// the change given back: 100 received with 20 of change gives DB 100 and CR 20, a net of 80. A
// withdrawal makes a single credit for the line total.
Posted cashLines(const ApplyDesk& desk, const ReceiptHeader& header, const window::ReceiptCapture& capture,
                 const ReceiptContext& ctx, RateBook& rates, const QString& numerorecibo, std::vector<EntryLine>* lines) {
    QString mensaje;
    if (!ctx.deskRow || ctx.ccuentacon.isEmpty()) return Posted::failed(deskAccountMessage(desk));
    if (!ctx.accounts.valida_cuenta(ctx.ccuentacon, deskAccountMessage(desk), &mensaje)) return Posted::failed(mensaje);
    // This one rate, looked up for ccuentacon, converts every line built below. It must be known
    // before the lambda is used, which dereferences it.
    const auto rate = rates.rateOrMessage(desk.currency, ctx.ccuentacon, ctx.accounts, &mensaje);
    if (!rate) return Posted::failed(mensaje);
    const QString member = header.cidasociad.trimmed();
    const auto line = [&](const QString& account, const char* side, const Decimal& amount, const QString& detail) {
        EntryLine l;
        l.ccuentacon = account;
        l.ctipomovim = QString::fromLatin1(side);
        l.nmontomovi = inLedger(amount, *rate);
        l.cdocurefer = numerorecibo.trimmed();
        l.cdetalleli = detail.trimmed().left(120);
        l.ntipocambi = *rate;
        l.cidasociad = member;
        // The test is on the rounded ledger amount, so a value such as 0.004 leaves no line.
        if (!l.nmontomovi.isZero()) lines->push_back(l);
    };
    // This branch returns on its own; what follows it is the withdrawal's path.
    if (capture.movement == MovementKind::Deposit) {
        for (const auto& f : capture.cur_formapago) {
            QString detail = f.cdesformpa.trimmed() + QStringLiteral(" recibido");
            // Form "01" ends its text with a full stop; the others name their document number.
            detail += f.ccodformpa.trimmed() == u"01" ? QStringLiteral(".") : QStringLiteral(" Doc ") + f.cdocumento.trimmed();
            if (!member.isEmpty()) detail += u' ' + desk.memberWord + u' ' + member;
            detail += QStringLiteral(" Caja ") + desk.codcaja;
            line(ctx.ccuentacon, "DB", f.nmontoreci, detail);
        }
        // The debits above are for the full amounts received, so the change must be credited or
        // the desk's account would show more than it kept.
        const Decimal change = capture.change();
        if (change > Decimal(0))
            line(ctx.ccuentacon, "CR", change,
                 QStringLiteral("Caja ") + desk.codcaja + QStringLiteral(" Vuelto ") + desk.memberWord + u' ' + member);
        return {};
    }
    // A withdrawal (exchanges are refused before the transaction opens).
    const bool own = desk.switches.cutictadif;
    // The switch cutictadif moves the credit to the desk's withdrawal account; the message below
    // changes its wording with it.
    const QString account = own ? ctx.ccuentaret : ctx.ccuentacon;
    const QString message = QStringLiteral("No está definida la cuenta ") + (own ? QStringLiteral("para retiros") : QString())
                            + QStringLiteral(" de la caja ") + desk.codcaja + QStringLiteral(" de la moneda ")
                            + desk.currency;
    if (account.isEmpty()) return Posted::failed(message);
    if (!ctx.accounts.valida_cuenta(account, message, &mensaje)) return Posted::failed(mensaje);
    line(account, "CR", capture.lineTotal(), QStringLiteral("Monto Retirado por ") + header.cnombre.trimmed() + u'.');
    return {};
}

// The order must match the values generacxp lists, one for one. Two places also count on
// positions: kPayableEntryColumn (5, cnumasient) and the duplicate check in extraordinaryLines,
// which reads cllavedocu at 1.
const QStringList& payableColumns() {
    static const QStringList c = {
        QStringLiteral("ccodigousu"), QStringLiteral("cllavedocu"), QStringLiteral("ccodmoneda"), QStringLiteral("ccodprovee"),
        QStringLiteral("cnotadocum"), QStringLiteral("cnumasient"), QStringLiteral("ctipasient"), QStringLiteral("cnumdocume"),
        QStringLiteral("cstatdocum"), QStringLiteral("dfechacrea"), QStringLiteral("dfechainic"), QStringLiteral("dfechafina"),
        QStringLiteral("dfechapago"), QStringLiteral("nfrecupago"), QStringLiteral("ntotaldias"), QStringLiteral("nmontotota"),
        QStringLiteral("nsaldodocu"), QStringLiteral("nmontoimpu"), QStringLiteral("nmontoneto"), QStringLiteral("nporceimpu"),
        QStringLiteral("ntotapagos"), QStringLiteral("nnumepagos"), QStringLiteral("corigmovim"),
    };
    return c;
}

// Same order as the projected values in generacxp; cllavedocu ties the payment to its document.
const QStringList& projectedPaymentColumns() {
    static const QStringList c = {QStringLiteral("cllavedocu"), QStringLiteral("dfechaproj"), QStringLiteral("nmontofalt"),
                                  QStringLiteral("nmontoproj"), QStringLiteral("nmontoreal")};
    return c;
}

namespace {

// Builds a payable with one payment due 30 days after desk.today. The whole amount is still owed,
// so total and balance are equal, the projected payment matches them and the amount really paid
// starts at 0. Two payables of one receipt share the document number and differ by `key`.
Payable generacxp(const ApplyDesk& desk, const ReceiptKeys& keys, const Decimal& amount, const QString& supplier,
                  const QString& key) {
    const QString document = QStringLiteral("RE") + desk.codcaja.trimmed() + keys.numerorecibo.trimmed();
    const QDate due = desk.today.addDays(30);
    const Decimal money = amount.rounded(2);
    Payable p;
    p.document = {desk.user,
                  key,
                  desk.currency.trimmed(),
                  supplier,
                  QStringLiteral("Documento creado por recibo de cajas no. ") + keys.numerorecibo.trimmed()
                      + QStringLiteral(" de la caja ") + desk.codcaja.trimmed() + u'.',
                  keys.asiento,
                  keys.tipo_asiento,
                  document,
                  QStringLiteral("V"),
                  desk.today,
                  desk.today,
                  due,
                  due,
                  30,
                  30,
                  money,
                  money,
                  Decimal(0),
                  Decimal(0),
                  Decimal(0),
                  Decimal(0),
                  1,
                  QStringLiteral("05")};
    p.projected = {key, due, money, money, Decimal(0)};
    return p;
}

}  // namespace

// Resolves the concept, chooses the account, splits off the tax, then posts the net and the tax on
// the same side. The tax's rate is looked up after the net line and the payable are stored, so a
// refusal there leaves both in the vectors.
Posted extraordinaryLines(const ApplyDesk& desk, const ReceiptHeader& header, const window::ReceiptCapture& capture,
                          const window::TransactionLine& l, int position, const ReceiptContext& ctx, RateBook& rates,
                          const ReceiptKeys& keys, std::vector<EntryLine>* lines, std::vector<Payable>* payables) {
    const QString code = l.ccodconcep.trimmed();
    const auto found = ctx.concepts.constFind(code);
    if (found == ctx.concepts.constEnd())
        return Posted::failed(QStringLiteral("No existe el concepto extraordinario ") + code + u'.');
    const ConceptRow& cdef = *found;
    QString mensaje;
    const bool payable = cdef.cgeneracxp == u"S";
    QString account;
    // A concept with a payable posts against its supplier's account and the line's own ccuentacon
    // is not used; otherwise the line's account is taken. Either must be in the chart.
    if (payable) {
        const auto supplier = ctx.supplierAccounts.constFind(cdef.ccodprovee);
        if (cdef.ccodprovee.isEmpty() || supplier == ctx.supplierAccounts.constEnd())
            return Posted::failed(QStringLiteral("No fue posible encontrar el proveedor del concepto extraordinario"));
        account = *supplier;
        if (!ctx.accounts.valida_cuenta(account, QStringLiteral("La cuenta contable del proveedor es incorrecta") + cdef.ccodprovee,
                                        &mensaje))
            return Posted::failed(mensaje);
    } else {
        account = l.ccuentacon.trimmed();
        if (!ctx.accounts.valida_cuenta(
                account, QStringLiteral("La cuenta contable del concepto extraordinario es incorrecta") + code, &mensaje))
            return Posted::failed(mensaje);
    }
    // The tax is contained in the amount and not added to it: 1000.00 at 13 gives tax 130.00 and
    // net 870.00. Taking the net by subtraction keeps both parts adding up to the amount whatever
    // the rounding: 10.01 at 13 gives 1.30 and 8.71.
    const Decimal amount = l.nmontotran.rounded(2);
    Decimal tax, net = amount;
    if (cdef.cusaimpues == u"S") {
        tax = (amount * cdef.nimpuestos / Decimal(100)).rounded(2);
        net = amount - tax;
        if (!ctx.accounts.valida_cuenta(
                cdef.ccuentaimp,
                QStringLiteral("No está definida la cuenta contable del impuesto o comisión del concepto extraordinario ") + code,
                &mensaje))
            return Posted::failed(mensaje);
    }
    const auto rate = rates.rateOrMessage(desk.currency, account, ctx.accounts, &mensaje);
    if (!rate) return Posted::failed(mensaje);
    // The side is opposite to the desk's main cash line: a deposit debits cash and credits the
    // concept, a withdrawal does the reverse.
    const bool deposit = capture.movement == MovementKind::Deposit;
    const QString side = deposit ? QStringLiteral("CR") : QStringLiteral("DB");
    const QString word = deposit ? QStringLiteral("Ingreso") : QStringLiteral("Gasto");
    const QString centre = ctx.costCentres ? l.ccodcentro : QString();
    QString detail = word + QStringLiteral(": ") + header.observaciones.trimmed();
    if (!l.cdocumento.trimmed().isEmpty()) detail += QStringLiteral(". Doc. Referencia #:") + l.cdocumento;
    // The rate is a parameter because the net and the tax fall on different accounts, and
    // tipo_cambio may answer differently for each.
    const auto add = [&](const QString& on, const Decimal& value, const Decimal& r, const QString& text) {
        EntryLine e;
        e.ccuentacon = on;
        e.ctipomovim = side;
        e.nmontomovi = inLedger(value, r);
        e.cdocurefer = keys.numerorecibo.trimmed();
        e.cdetalleli = text.left(120);
        e.ntipocambi = r;
        e.ccodcentro = centre;
        if (!e.nmontomovi.isZero()) lines->push_back(e);
    };
    add(account, net, *rate, detail);
    if (payable) {
        QString key = QStringLiteral("FA") + QStringLiteral("RE") + desk.codcaja.trimmed() + keys.numerorecibo.trimmed()
                      + cdef.ccodprovee;
        // A second payable of the same supplier in this receipt takes its line's position.
        for (const Payable& earlier : *payables)
            if (earlier.document[1].toString() == key) {
                key += u'-' + QString::number(position);
                break;
            }
        // The payable takes the net in the receipt's currency, before any conversion: 870.00 in
        // the example above.
        payables->push_back(generacxp(desk, keys, net, cdef.ccodprovee, key));
    }
    // A rate of 0, or a tax that rounds to 0.00, skips the second line and its rate lookup.
    if (tax > Decimal(0)) {
        const auto taxRate = rates.rateOrMessage(desk.currency, cdef.ccuentaimp, ctx.accounts, &mensaje);
        if (!taxRate) return Posted::failed(mensaje);
        add(cdef.ccuentaimp, tax, *taxRate,
            cdef.nimpuestos.toString(2) + QStringLiteral("% ") + word + QStringLiteral(" Concepto Extr. ") + code);
    }
    return {};
}

QString noDifferenceAccountMessage() {
    return QStringLiteral("La cuenta correspondiente al diferencial cambiario no fué asignada.");
}

// Must run after every other line is in the vector. Rounding each line apart is enough to
// unbalance an entry: 10.00 at 1.1 debits 11.00, while 3.33, 3.33 and 3.34 credit 3.66, 3.66 and
// 3.67, or 10.99. The 0.01 missing is then credited to the income account.
Posted balancingLine(const ReceiptHeader& header, const ReceiptContext& ctx, std::vector<EntryLine>* lines) {
    Decimal debits, credits;
    // A line whose side is not "DB" is summed as a credit.
    for (const auto& l : *lines) (l.ctipomovim == u"DB" ? debits : credits) += l.nmontomovi.rounded(2);
    if (debits == credits) return {};
    const bool creditsAbove = credits > debits;
    const QString account = creditsAbove ? ctx.differenceExpense : ctx.differenceIncome;
    if (account.isEmpty() || !ctx.accounts.exists(account)) return Posted::failed(noDifferenceAccountMessage(), 64);
    EntryLine e;
    e.ccuentacon = account;
    e.ctipomovim = creditsAbove ? QStringLiteral("DB") : QStringLiteral("CR");
    e.nmontomovi = (creditsAbove ? credits - debits : debits - credits).rounded(2);
    e.cdocurefer = QStringLiteral(" ");
    e.cdetalleli = QStringLiteral("Ajuste por diferencial cambiario");
    // The difference is taken between amounts already converted, so its rate is 1.
    e.ntipocambi = Decimal(1);
    e.cidasociad = header.cidasociad.trimmed();
    lines->push_back(e);
    return {};
}

}  // namespace cashdesk::apply
