/*
 * Works out, from plain values, what a payment request stores and what may be done with it. A
 * request travels as a PaymentRequest: applyMasterLink puts a chosen master into it, then
 * headerValues turns it into typed columns, using descriptionParts for the two text columns and
 * the same HeaderSwitches as headerColumns. The date checks share inOpenPeriod and answer with a
 * message instead of showing it. Nothing is kept between calls, so results depend on the arguments
 * alone, the Installation among them.
 */
#include "PaymentRequestRules.h"

#include "core/Text.h"
#include "db/Cursor.h"

namespace requests {

namespace {

// A description is split into 250 characters for cdescripc1 and 200 for cdescripc2. The second
// part is shorter because the beneficiary text follows it in a column of 250: the 50 left over
// take the 14 characters of " Beneficiario " and 36 of the name.
constexpr int kPart = 250;
constexpr int kSecondPart = 200;
const QString kSuffix = QStringLiteral(" Beneficiario ");
const QString kValidation = QStringLiteral("Mensaje de Validación");
const QString kSystem = QStringLiteral("Mensaje del sistema");

// The line feed is dropped, not replaced by a blank, so "a\nb" becomes "ab".
QString withoutLineFeeds(QString s) { return s.remove(u'\n').trimmed(); }

// The comparison is exact: the type has to arrive trimmed and in upper case.
bool isAnnulmentType(const QString& type) {
    for (const char* t : {"CKA", "DPA", "NCA", "NDA", "ORA"})
        if (type == QLatin1String(t)) return true;
    return false;
}

}  // namespace

HeaderSwitches headerSwitches(const Installation& in, const QString& cactimaest) {
    HeaderSwitches s;
    s.coridocume = in.isClient({"0379"});
    // The installation's column list is consulted only for client 0044, as the client test comes
    // first and ends the condition.
    s.ctipomaest = in.isClient({"0044"}) && in.hasColumn(QStringLiteral("baencadocu"), QStringLiteral("ctipomaest")) &&
                   cactimaest.trimmed() == u"S";
    return s;
}

QStringList headerColumns(const HeaderSwitches& s) {
    QStringList c = {QStringLiteral("cctabancar"), QStringLiteral("ctipodocum"), QStringLiteral("nnumdocume"),
                     QStringLiteral("nnumeorden"), QStringLiteral("cbenefbanc"), QStringLiteral("dfechaapli"),
                     QStringLiteral("dfechamodi"), QStringLiteral("dfechacrea"), QStringLiteral("nmontomovi"),
                     QStringLiteral("cdescripc1"), QStringLiteral("cdescripc2"), QStringLiteral("cstatusmov"),
                     QStringLiteral("ctransitom"), QStringLiteral("cusuariosi"), QStringLiteral("cusuaplica"),
                     QStringLiteral("cusumodifi"), QStringLiteral("nnumdocanu"), QStringLiteral("cnumasient"),
                     QStringLiteral("ccodprovee"), QStringLiteral("ntipocamco"), QStringLiteral("ntipocamve"),
                     QStringLiteral("dfechaconc"), QStringLiteral("cusuaconci"), QStringLiteral("cmovextern"),
                     QStringLiteral("cautorizar"), QStringLiteral("ctiposaldo"), QStringLiteral("dfechaliqu"),
                     QStringLiteral("cidasociad"), QStringLiteral("cnumoperac"), QStringLiteral("cautoanula"),
                     QStringLiteral("ctiposolic")};
    // Both optional columns go at the end, coridocume before ctipomaest. headerValues appends in
    // the same order, and the two functions have to be changed together.
    if (s.coridocume) c << QStringLiteral("coridocume");
    if (s.ctipomaest) c << QStringLiteral("ctipomaest");
    return c;
}

// Value() writes a null and QString() an empty text, and the two are not interchangeable here:
// dates not yet known and a missing member are null, unused text columns are empty. Status "O",
// nnumdocanu 0, nnumeorden 0 and cmovextern "N" are the starting values that modifyAllowed and
// annulAllowed look for later. A ctiposolic other than "T" is stored as "C".
bankdocs::Columns headerValues(const PaymentRequest& r, const HeaderSwitches& s, const Installation& in) {
    const auto [first, second] = descriptionParts(r.description, r.cbenefbanc, in);
    const QString member = r.cidasociad.trimmed();
    bankdocs::Columns v = {
        {QStringLiteral("cctabancar"), r.cctabancar.trimmed()}, {QStringLiteral("ctipodocum"), QStringLiteral("ORD")},
        {QStringLiteral("nnumdocume"), r.nnumdocume},           {QStringLiteral("nnumeorden"), 0},
        {QStringLiteral("cbenefbanc"), r.cbenefbanc.trimmed()}, {QStringLiteral("dfechaapli"), Value()},
        {QStringLiteral("dfechamodi"), Value()},                {QStringLiteral("dfechacrea"), r.dfechacrea},
        {QStringLiteral("nmontomovi"), r.nmontomovi.rounded(2)}, {QStringLiteral("cdescripc1"), first},
        {QStringLiteral("cdescripc2"), second},                 {QStringLiteral("cstatusmov"), QStringLiteral("O")},
        {QStringLiteral("ctransitom"), QString()},              {QStringLiteral("cusuariosi"), r.user.trimmed()},
        {QStringLiteral("cusuaplica"), QString()},              {QStringLiteral("cusumodifi"), QString()},
        {QStringLiteral("nnumdocanu"), 0},                      {QStringLiteral("cnumasient"), QString()},
        {QStringLiteral("ccodprovee"), r.ccodprovee.trimmed()}, {QStringLiteral("ntipocamco"), 0},
        {QStringLiteral("ntipocamve"), 0},                      {QStringLiteral("dfechaconc"), Value()},
        {QStringLiteral("cusuaconci"), QString()},              {QStringLiteral("cmovextern"), QStringLiteral("N")},
        {QStringLiteral("cautorizar"), r.cautorizar.trimmed()}, {QStringLiteral("ctiposaldo"), r.ctiposaldo.trimmed()},
        {QStringLiteral("dfechaliqu"), r.dfechaliqu.isValid() ? Value(r.dfechaliqu) : Value()},
        {QStringLiteral("cidasociad"), member.isEmpty() ? Value() : Value(member)},
        {QStringLiteral("cnumoperac"), r.cnumoperac.trimmed()}, {QStringLiteral("cautoanula"), QStringLiteral("N")},
        {QStringLiteral("ctiposolic"), r.ctiposolic.trimmed() == u"T" ? QStringLiteral("T") : QStringLiteral("C")},
    };
    if (s.coridocume) v.emplace_back(QStringLiteral("coridocume"), QStringLiteral("BAN"));
    if (s.ctipomaest) v.emplace_back(QStringLiteral("ctipomaest"), r.ctipomaest.trimmed());
    return v;
}

// Works on the request in place, so the caller passes a copy when the typed values must survive.
// With code "123", "R" gives cnumoperac "R-123", while "D" gives "DESC-P123" and also ccodprovee
// "123". A filled cnumoperac later blocks the annulment unless operationWaived answers true, which
// it does for these same two kinds.
void applyMasterLink(PaymentRequest* r, bool linkActive, const QString& kind, const QString& code) {
    // Cleared before the link is tested, so a kind left from an earlier choice does not stay
    // behind when the link is off.
    r->ctipomaest.clear();
    if (!linkActive) return;
    const QString k = kind.trimmed(), id = code.trimmed();
    r->ctipomaest = k;
    if (k == u"R") {
        r->cidasociad.clear();
        r->cnumoperac = QStringLiteral("R-") + id;
        r->ccodprovee.clear();
    } else if (k == u"C") {
        r->cidasociad.clear();
        r->cnumoperac.clear();
        r->ccodprovee = id;
    } else if (k == u"D") {
        r->cidasociad.clear();
        r->cnumoperac = QStringLiteral("DESC-P") + id;
        r->ccodprovee = id;
    }
}

// Returns SQL text to be placed in a SELECT, built from constants alone. Separate name columns win
// over the client 0476 form.
QString memberNameColumn(bool separateNames, const Installation& in) {
    if (separateNames) return QStringLiteral("TRIM(capellido1) || ' ' || TRIM(capellido2) || ' ' || TRIM(cnombasoci)");
    if (in.isClient({"0476"}))
        return QStringLiteral("RTRIM(SUBSTR(cnombreaso, 1, 12)) || ' ' || RTRIM(SUBSTR(cnombreaso, 13, 12)) || ' ' ||"
                              " RTRIM(SUBSTR(cnombreaso, 25, 25))");
    return QStringLiteral("RTRIM(cnombrecom)");
}

std::pair<QString, QString> descriptionParts(const QString& description, const QString& beneficiary, const Installation& in) {
    // The cut comes before the line feeds are removed, so a line feed counts towards the 250
    // characters and the first part may end up shorter. Text never moves from the second part into
    // the first.
    const QString first = withoutLineFeeds(text::leftCharacters(description, kPart));
    QString second = withoutLineFeeds(text::midCharacters(description, kPart, kSecondPart));
    const QString suffix = kSuffix + beneficiary.trimmed();
    if (in.isClient({"0054"})) {
        // No suffix at all.
    } else if (in.isClient({"0415"})) {
        if (!second.contains(suffix, Qt::CaseInsensitive)) second += suffix;
    } else {
        // Added even when the second part is empty: "Pago" for Ana gives "Pago" and " Beneficiario
        // Ana", with the leading blank kept.
        second += suffix;
    }
    // Line feeds are removed once more because the beneficiary's name may have brought some in
    // after the first pass.
    return {first, text::leftCharacters(second.remove(u'\n'), kPart)};
}

// The two flags are trimmed here because fundingClass compares them with exactly "S".
Balances Balances::of(const Cursor& account, int row) {
    Balances b;
    b.nsaldactu = account.value(row, QStringLiteral("nsaldactu")).toDecimal();
    b.nmontotran = account.value(row, QStringLiteral("nmontotran")).toDecimal();
    b.nmontosobr = account.value(row, QStringLiteral("nmontosobr")).toDecimal();
    b.cincinvtem = account.value(row, QStringLiteral("cincinvtem")).toString().trimmed();
    b.csobregira = account.value(row, QStringLiteral("csobregira")).toString().trimmed();
    return b;
}

// The tests run from the best cover to the worst and the first match wins, so an amount equal to
// the book balance is still "P".
QString fundingClass(const Decimal& amount, const Balances& b) {
    if (amount <= b.nsaldactu) return QStringLiteral("P");
    if (amount <= b.nmontotran && b.cincinvtem == u"S") return QStringLiteral("T");
    // With a balance of -100 and nmontosobr 500 the limit is 400: an amount of 450 gives "N", one
    // of 300 gives an empty class. A balance of zero or more never reaches "N".
    if (amount > b.nmontosobr + b.nsaldactu && b.csobregira == u"S" && b.nsaldactu < Decimal()) return QStringLiteral("N");
    return QString();
}

QString statusLabel(const QString& code) {
    for (const auto& [label, c] : movements::mat_estado())
        if (c == code.trimmed()) return label;
    return QString();
}

// Example with a fiscal year over two calendar years, ciniperiod 2023, cfinperiod 2024, cmescierre
// 9. With current month 11, October 2023 is closed, November 2023 is open, and so is January 2024,
// because 11 > 9 places the current month in the first year. With current month 3, December 2023
// and February 2024 are closed and March 2024 is open.
bool inOpenPeriod(const QDate& date, const Period& p) {
    if (!date.isValid()) return false;
    const int y = date.year(), m = date.month();
    const int i = p.ciniperiod, f = p.cfinperiod, c = p.cmescierre, a = p.cmesconact;
    if (y < f && c == 12 && m < a) return false;
    if (y == i && a > c && m >= a) return true;
    // In a calendar-year period (2024 to 2024, closing month 12, current month 5) this test
    // decides alone: April is closed, May is open.
    if (y == f && (m >= a || a > c)) return true;
    return y > f;
}

// The first failing test gives the message. An invalid date already fails inOpenPeriod, so the
// comparisons below it see valid dates only. setBack is raised for a future date alone; the other
// refusals leave the box as typed.
DateCheck checkMovementDate(const QDate& date, const QDate& working, const Period& p, const DateSwitches& s) {
    DateCheck r;
    if (!inOpenPeriod(date, p)) {
        r.ok = false;
        r.message = {QStringLiteral("La fecha del movimiento bancario debe ser mayor ó igual al Periodo del mes Actual Contable"),
                     kValidation, Dialogs::Icon::Stop};
    } else if (!s.pastAllowed && date < working) {
        r.ok = false;
        r.message = {QStringLiteral("La Fecha del Movimiento debe ser Igual o Mayor a la Fecha de Hoy"), kValidation, Dialogs::Icon::Stop};
    } else if (s.noFuture && date > working) {
        r.ok = false;
        r.setBack = true;
        r.message = {QStringLiteral("La fecha del movimiento no puede ser mayor a la fecha del sistema."), kSystem, Dialogs::Icon::Stop};
    }
    return r;
}

// The lower limit is the movement's date, not the working date, so pastAllowed plays no part here.
DateCheck checkLiquidationDate(const QDate& date, const QDate& movement, const QDate& working, const Period& p,
                               const DateSwitches& s) {
    DateCheck r;
    if (!inOpenPeriod(date, p)) {
        r.ok = false;
        r.message = {QStringLiteral("La fecha del movimiento bancario debe ser mayor ó igual al Periodo del mes Actual Contable"),
                     kValidation, Dialogs::Icon::Stop};
    } else if (date < movement) {
        r.ok = false;
        r.message = {QStringLiteral("La fecha no puede menor  a la Fecha del movimiento bancario debe ser mayor ó igual"), kValidation,
                     Dialogs::Icon::Stop};
    } else if (s.noFuture && date > working) {
        r.ok = false;
        r.setBack = true;
        r.message = {QStringLiteral("La fecha de liquidación no puede ser mayor a la fecha del sistema."), kSystem, Dialogs::Icon::Stop};
    }
    return r;
}

// The codes are compared as they come, so the caller fills DocumentState with trimmed values.
// Unlike annulAllowed, this also needs nnumeorden to be 0 and names the statuses it accepts
// instead of those it rejects.
bool modifyAllowed(const movements::DocumentState& d) {
    return !isAnnulmentType(d.ctipodocum) && d.nnumdocanu == 0 && (d.cstatusmov == u"O" || d.cstatusmov == u"N") &&
           d.nnumeorden == 0 && d.cmovextern != u"S";
}

bool annulAllowed(const movements::DocumentState& d, bool waived) {
    return !d.ctipodocum.isEmpty() && !isAnnulmentType(d.ctipodocum) && d.nnumdocanu == 0 &&
           (waived || d.cnumoperac.trimmed().isEmpty()) && d.cstatusmov != u"I" && d.cstatusmov != u"A" &&
           d.cstatusmov != u"U" && d.cmovextern != u"S";
}

// Matches the kinds for which applyMasterLink fills cnumoperac; without the waiver that text alone
// would make annulAllowed refuse.
bool operationWaived(const Installation& in, const QString& chosenMasterKind) {
    const QString k = chosenMasterKind.trimmed();
    return in.isClient({"0044"}) && (k == u"R" || k == u"D");
}

QString annulmentBanner(qint64 nnumdocanu) {
    return QStringLiteral("DOC. ANULADO     REF.: ") + QStringLiteral(" ORA ") + QString::number(nnumdocanu);
}

}  // namespace requests
