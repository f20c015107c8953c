/*
 * Reads one loan row and turns it into the texts and visibility flags of the detail's header, with
 * no widget involved. met_traepreslinea drives it: it reads the row into a local cursor, hands it
 * to the caller once a loan is found, asks shownInstalment which instalment applies, checks for an
 * arrangement in force and lets headerFromRow build the view. The IBAN comes last, because
 * headerFromRow starts that box at its empty value. headerFromRow queries no loan data of its own,
 * so whatever needs the connection has to be worked out before it and passed in.
 */
#include "LoanHeader.h"

#include "db/Connection.h"
#include "formas/members/inquiry/MemberInquiryLoad.h"
#include "schema/ServerCatalog.h"
#include "services/loans/LoanCharges.h"
#include "services/loans/LoanInterest.h"

#include <QLocale>
#include <cmath>

namespace inquiry::detail {

namespace {

// The four readers take the cursor's current row, not a row number, so the cursor has to be
// positioned before headerFromRow or shownInstalment gets it.
QString trimmed(const Cursor& row, const char* column) { return row.value(QString::fromLatin1(column)).toString().trimmed(); }
Decimal amountOf(const Cursor& row, const char* column) { return row.value(QString::fromLatin1(column)).toDecimal(); }
int wholeOf(const Cursor& row, const char* column) { return int(row.value(QString::fromLatin1(column)).toInt()); }
QDate dateOf(const Cursor& row, const char* column) { return row.value(QString::fromLatin1(column)).toDate(); }
// A missing date shows as an empty text. frmdetacredi::printPlan parses these texts back with the
// same dd/MM/yyyy pattern, so the two have to change together.
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// a / b x 100 with two decimals; 0 when b is 0.
Decimal percentage(const Decimal& a, const Decimal& b) {
    // Rounding comes last. For 1 of 8 the quotient 0.125 gives 12.5; rounding the quotient to two
    // decimals first would lose the half.
    return b.isZero() ? Decimal() : (a / b * Decimal::fromString(u"100")).rounded(2);
}

}  // namespace

// Works out the caption, the figure for one of the two "esperado" boxes and the date. The figure
// goes to byBalance or byTerm according to the basis and the other stays at its default, so
// headerFromRow can write both boxes without testing the basis again.
NextCredit nextCreditEstimate(const QString& basis, const Decimal& approved, const Decimal& balance,
                              const Decimal& instalment, int frequency, const Decimal& figure,
                              const QDate& formalised, const QDate& today) {
    NextCredit out;
    double offset = 0;
    if (basis.trimmed() == QLatin1String("S")) {
        out.caption = QStringLiteral("Fecha de próximo crédito por saldo:");
        out.byBalance = figure;
        // An instalment of zero would be a division by zero; the offset then stays 0 and the date
        // is today.
        if (!instalment.isZero())
            offset = ((approved * figure / Decimal::fromString(u"100") - balance) / instalment * Decimal::fromDouble(frequency))
                         .toDouble();
    } else {
        out.caption = QStringLiteral("Fecha de próximo crédito por plazo:");
        out.byTerm = figure;
        // The offset counts from today, so the formalisation date enters as a usually negative
        // distance. A loan formalised 100 days ago with a figure of 180 gives -100 + 180 = 80 days
        // from today. Without a formalisation date the figure counts from today.
        const QDate from = formalised.isValid() ? formalised : today;
        offset = double(today.daysTo(from)) + figure.toDouble();
    }
    // std::round takes halves away from zero.
    out.date = figure.signum() > 0 ? today.addDays(qint64(std::round(offset))) : today;
    return out;
}

// Fills each box of the view whatever the loan holds, with an empty text where a value doesn't
// apply. The form copies the texts over the boxes of the previous loan, so a key left out here
// would keep that loan's value on screen.
LoanHeaderView headerFromRow(const Cursor& loan, const HeaderContext& ctx, const Decimal& instalment, bool arrangement) {
    LoanHeaderView v;
    auto& t = v.text;
    const Decimal approved = amountOf(loan, "nmontoapro"), balance = amountOf(loan, "nsaldocred");
    const int paid = wholeOf(loan, "npagosefec"), term = wholeOf(loan, "nnumcuotas");
    t[QStringLiteral("Txtcomentario")] = trimmed(loan, "ccomentari");
    t[QStringLiteral("Txtcnumsesion")] = trimmed(loan, "cnumsesion");
    // The box names don't match their columns: txtcdetastatu carries the loan number and
    // txtcnumoperac the document number. frmdetacredi::operation() reads the loan number back from
    // txtcdetastatu, so swapping the two would send the document number to the queries of the
    // views.
    t[QStringLiteral("txtcdetastatu")] = trimmed(loan, "cnumoperac");
    t[QStringLiteral("txtcnumoperac")] = trimmed(loan, "cnumdocume");
    t[QStringLiteral("txtnmontoapro")] = approved.toGroupedString();
    t[QStringLiteral("txtporcecan")] = percentage(balance, approved).toGroupedString();
    t[QStringLiteral("txtporcepla")] = percentage(Decimal::fromDouble(paid), Decimal::fromDouble(term)).toGroupedString();
    // The IBAN is read only where the database keeps one; otherwise every loan shows the
    // starting value, never the previous loan's account.
    t[QStringLiteral("txtIBAN")] = kEmptyIban;

    // The estimate uses the stored ncuotapres, not the instalment parameter, so a client's variant
    // of the shown instalment doesn't move the next-credit date.
    const NextCredit next = nextCreditEstimate(trimmed(loan, "cbascancre"), approved, balance,
                                               amountOf(loan, "ncuotapres"), wholeOf(loan, "nfrecupago"),
                                               amountOf(loan, "naplcancre"), dateOf(loan, "dfechaform"), ctx.today);
    v.estimateCaption = next.caption;
    v.nextCredit = next.date;
    t[QStringLiteral("txtesperado")] = next.byBalance.toGroupedString();
    t[QStringLiteral("txtesperado2")] = next.byTerm.toGroupedString();
    t[QStringLiteral("txtproximo")] = dateText(next.date);

    const QString activity = trimmed(loan, "cdetactivi");
    t[QStringLiteral("txtccodactivi")] = activity.isEmpty() ? QStringLiteral("Sin Actividad Económica") : activity;
    t[QStringLiteral("txtdfechaform")] = dateText(dateOf(loan, "dfechaform"));
    t[QStringLiteral("txtdfeproxabo")] = dateText(dateOf(loan, "dfeproxabo"));
    // The day of payment comes from the first payment's date, dfeprimabo, not from the next
    // payment shown in the box beside it.
    const QDate first = dateOf(loan, "dfeprimabo");
    t[QStringLiteral("txtdfeproxaboDIA")] = first.isValid() ? QString::number(first.day()) : QString();
    // The day is padded to two characters, so day 5 reads " 5"; a loan without a first payment
    // date leaves two blanks.
    v.dayTip = QStringLiteral("Número de Día en el cual hace los pagos(Abonos): Día ")
               + (first.isValid() ? QString::number(first.day()) : QString()).rightJustified(2);
    t[QStringLiteral("txtdfepagreal")] = dateText(dateOf(loan, "dfepagreal"));
    t[QStringLiteral("txtnprincapro")] = amountOf(loan, "nprincapro").toGroupedString();
    t[QStringLiteral("txtntasainter")] = amountOf(loan, "ntasainter").toGroupedString();
    t[QStringLiteral("txtninteremor")] = amountOf(loan, "ninteremor").toGroupedString();
    t[QStringLiteral("txtnpagosefec")] = QString::number(paid);
    t[QStringLiteral("txtncuotapres")] = instalment.toGroupedString();
    t[QStringLiteral("txtnsaldocred")] = balance.toGroupedString();
    // "V" is the one code tested; every other value, an empty one included, shows as Planilla.
    t[QStringLiteral("txtcformapago")] =
        trimmed(loan, "cformapago") == QLatin1String("V") ? QStringLiteral("Ventanilla") : QStringLiteral("Planilla");
    t[QStringLiteral("txtnfrecupago")] = amountOf(loan, "nfrecupago").toGroupedString();
    t[QStringLiteral("Txtnnumcuotas")] = QLocale::c().toString(term);
    t[QStringLiteral("txtdfeculabon")] = dateText(dateOf(loan, "dfeculabon"));
    t[QStringLiteral("txtdfecalcint")] = dateText(dateOf(loan, "dfecalcint"));
    t[QStringLiteral("txtCTIPOTRANS")] = trimmed(loan, "ctipotrans");
    t[QStringLiteral("txtCCODIGOCAT")] = trimmed(loan, "ccodigocat");
    t[QStringLiteral("txtccodigousu")] = trimmed(loan, "ccodigousu");
    t[QStringLiteral("txtccodigousu2")] = trimmed(loan, "ccodigousu2");
    v.secondAnalystShown = ctx.installation.isClient({"0035"});
    t[QStringLiteral("txtcNumSolici")] = trimmed(loan, "cnumsolici");
    t[QStringLiteral("txtcibloquear")] = trimmed(loan, "cibloquear") == QLatin1String("S") ? QStringLiteral("Si") : QStringLiteral("No");
    t[QStringLiteral("TxtcNombreCred")] = trimmed(loan, "cdetalleli");
    t[QStringLiteral("txttipnumasie")] = trimmed(loan, "ctipasient") + u'-' + trimmed(loan, "cnumasient");
    // Payroll items in transit or pending count as if already paid. With a term of 60, 20 payments
    // made, 1 in transit and 2 pending, 37 remain; the next line shows 0 when the count goes below
    // zero.
    const int remaining = term - (paid + wholeOf(loan, "transito") + wholeOf(loan, "pendientes"));
    t[QStringLiteral("txtpagores")] = QLocale::c().toString(std::max(0, remaining));
    // The column has to exist in both the current and the historical loan table before the box is
    // shown, and nplazforma is read from the row only when this flag is true.
    v.formalisationTermShown = ctx.installation.isClient({"0444"})
                               && ctx.installation.hasColumn(QStringLiteral("crprestamo"), QStringLiteral("nplazforma"))
                               && ctx.installation.hasColumn(QStringLiteral("crhprestam"), QStringLiteral("nplazforma"));
    t[QStringLiteral("txtnplazforma")] = v.formalisationTermShown ? QLocale::c().toString(wholeOf(loan, "nplazforma")) : QString();
    // Only "S" marks a rising instalment. The percentage and the date of the last increase depend
    // on the same flag, so the texts are empty whenever their boxes are hidden.
    v.risingShown = trimmed(loan, "ccuotacrec") == QLatin1String("S");
    t[QStringLiteral("Txtcuotacrec")] = v.risingShown ? amountOf(loan, "nporcdescu").toGroupedString() : QString();
    t[QStringLiteral("Txtdfecultinc")] = v.risingShown ? dateText(dateOf(loan, "dfecultinc")) : QString();
    t[QStringLiteral("txtPerGracia")] = QString::number(wholeOf(loan, "npergracia"));
    v.arrangementShown = arrangement;
    return v;
}

// The client branches are tried in order and the 0354 one returns on every path, so a client
// reaches the later rule or the stored instalment only when it isn't 0354.
Decimal shownInstalment(Connection& c, const HeaderContext& ctx, const Cursor& loan) {
    const Decimal stored = amountOf(loan, "ncuotapres");
    const QString operation = trimmed(loan, "cnumoperac");
    if (ctx.installation.isClient({"0354"})) {
        const Value mode = c.scalar(QStringLiteral("SELECT l.cmodcalcin FROM crcodlinea l JOIN crprestamo p ON p.ccodigolin = l.ccodigolin"
                                                   " WHERE p.cnumoperac = ?"),
                                    {operation});
        // Any mode other than "CD", an empty one included, keeps the stored instalment.
        if (mode.toString().trimmed() != QLatin1String("CD")) return stored;
        Cursor latest;
        // The rows come newest first and just the first is used. A failed read and a loan without
        // transactions end the same way, with the stored instalment.
        if (!c.exec(QStringLiteral("SELECT namorprinc FROM crregitran WHERE cnumoperac = ? ORDER BY dfetransac DESC"),
                    {operation}, &latest) || latest.isEmpty())
            return stored;
        const Decimal amortisation = latest.value(0, 0).toDecimal();
        return amortisation.isZero() ? stored : amortisation;
    }
    // Both the installation's switch and the loan's own mark have to be "S"; one alone leaves the
    // stored instalment.
    if (ctx.installation.isClient({"0020"}) && ctx.futureIncome == QLatin1String("S")
        && trimmed(loan, "ccreinfutu") == QLatin1String("S")) {
        const QString member = trimmed(loan, "cidasociad"), day = ctx.today.toString(QStringLiteral("dd/MM/yyyy"));
        // The amount to cancel is the balance plus the interest and the charges that the two loan
        // services work out up to today, which they receive as dd/MM/yyyy text.
        return amountOf(loan, "nsaldocred") + loans::fnc_interefuturos(c, operation, member, QStringLiteral("N"), day)
               + loans::fnc_cargosfuturos(c, operation, member, QStringLiteral("0"), day);
    }
    return stored;
}

// Answers 1, 0 or -1 and changes the caller's cursor and view only on 1, so a failed or empty read
// leaves the loan on screen as it was.
int met_traepreslinea(Connection& c, const HeaderContext& ctx, const QString& operation, const QString& memberId,
                      Cursor& curprestamoasoc, LoanHeaderView& view) {
    const QString byMember = QStringLiteral("USP_Sel_Cobros_ConsUsuCredAsoc_Filter");
    const ServerCatalog& catalog = ServerCatalog::instance();
    // The read goes to a local cursor; reading straight into curprestamoasoc could disturb the
    // loan on display before the outcome is known.
    Cursor row;
    // The member's procedure is preferred when the server has it. The other one takes the loan
    // number alone, so memberId plays no part in that read.
    const bool read = catalog.hasProcedure(byMember)
                          ? catalog.call(c, byMember, {operation.trimmed(), memberId.trimmed()}, &row)
                          : catalog.call(c, QStringLiteral("USP_Sel_Cobros_ConsUsuCredCero_Filter"), {operation.trimmed()}, &row);
    // A number that no longer names a loan of the member changes nothing either.
    if (!read) return -1;
    if (row.isEmpty()) return 0;
    curprestamoasoc = row;
    // The readers above work on the current row, so the copy is placed on its first row before
    // shownInstalment and headerFromRow use it.
    curprestamoasoc.first();
    const Decimal instalment = shownInstalment(c, ctx, curprestamoasoc);
    // One row with state '1' is enough to show the arrangement button; the form's showArrangement
    // selects with the same condition.
    const Value inForce = c.scalar(QStringLiteral("SELECT COUNT(*) FROM crcuotadeu WHERE cnumoperac = ? AND cestadoact = '1'"),
                                   {trimmed(curprestamoasoc, "cnumoperac")});
    view = headerFromRow(curprestamoasoc, ctx, instalment, inForce.toInt() > 0);
    // The loan's IBAN where the database keeps them.
    const QString iban = QStringLiteral("USP_Sel_General_GetCtaIBANPrest_Filter");
    const QString loanNumber = trimmed(curprestamoasoc, "cnumoperac");
    // All four conditions have to hold before the procedure is called. When one doesn't, or the
    // call fails or brings no row, the box keeps the starting value and the answer is still 1.
    if (ctx.installation.hasColumn(QStringLiteral("crPresIban"), QStringLiteral("cnumoperac"))
        && ctx.installation.hasProcedure(iban) && !memberId.trimmed().isEmpty() && !loanNumber.isEmpty()) {
        Cursor account;
        // The account is cut to 22 characters, the length of kEmptyIban and the limit the form
        // sets on the box.
        if (catalog.call(c, iban, {loanNumber, memberId.trimmed()}, &account) && !account.isEmpty())
            view.text[QStringLiteral("txtIBAN")] = account.value(0, QStringLiteral("ccuentiban")).toString().trimmed().left(22);
    }
    return 1;
}

}  // namespace inquiry::detail
