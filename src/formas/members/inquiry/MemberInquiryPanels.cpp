// The products and credits panels of the member inquiry and their totals, without
// widgets. Each panel is one statement for its rows plus one per kind of row it adds
// (never one per row), so a member with many products and loans costs what a member with
// few does.
#include "MemberInquiryLoad.h"

#include "db/Connection.h"
#include "db/KeyTests.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"
#include "services/loans/DayExchangeRate.h"
#include "services/loans/LoanCharges.h"
#include "services/loans/LoanInterest.h"
#include "services/loans/LoanMath.h"

#include <QHash>

#include <unordered_map>

namespace inquiry {

namespace {

const QString kSystem = QStringLiteral("Mensaje del sistema");
const QString kAttention = QStringLiteral("Atención:");

QString trimmed(const Cursor& c, int r, const char* column) { return c.value(r, QString::fromLatin1(column)).toString().trimmed(); }

// A cursor's columns by name, each name looked up once rather than once per row: a panel
// reads some thirty columns of each of hundreds of rows.
class ByName {
public:
    explicit ByName(const Cursor& c) : m_c(c) {}
    Value operator()(int r, const char* column) { return m_c.value(r, index(column)); }
    QString trimmed(int r, const char* column) { return (*this)(r, column).toString().trimmed(); }

private:
    int index(const char* column) {
        const auto it = m_index.find(column);
        if (it != m_index.end()) return it->second;
        return m_index.emplace(column, m_c.columnIndex(QString::fromLatin1(column))).first->second;
    }
    const Cursor& m_c;
    std::unordered_map<const char*, int> m_index;
};
Value dateOf(const Value& v) { return v.isNull() ? Value() : Value(v.toDate()); }

// Instances with their product and collection procedure; an instance whose procedure
// has no plgestione row keeps its balance in the list, black and unnamed. Each row
// carries the server's date (%2), which an instance without a limit date shows.
const QString kProductsSql = QStringLiteral(
    "SELECT d.cprodconge, d.ccoddeducc, d.cnumdeducc, d.nmtoprinci, d.nmtointere, d.nmtocuotas, d.nmtoporcen,"
    " d.cnumepagos, d.dfechainic, d.nultsalcal, d.dfecactman, d.dfecactpla, d.dfecultcap, d.dfechafina, d.nplazodedu,"
    " d.dfechconge, d.dfechlimit, d.cnombusuar, d.cdescripci, d.cidasociad, d.ccodigoges,"
    " COALESCE(c.cdesdeducc, '') AS cdesdeducc, COALESCE(c.ccodmoneda, '') AS ccodmoneda,"
    " COALESCE(g.ccolorgest, '0') AS ccolorgest, COALESCE(g.cdetagesti, '') AS cdetagesti, %2 AS vp_hoy"
    " FROM dededucaso d JOIN decdeducci c ON c.ccoddeducc = d.ccoddeducc"
    " LEFT JOIN plgestione g ON g.ccodigoges = d.ccodigoges"
    " WHERE d.cidasociad = ?%1"
    " ORDER BY CASE WHEN d.dfecactpla IS NULL THEN 1 ELSE 0 END, d.dfecactpla DESC, d.ccoddeducc, d.cnumdeducc");

// The loans with their line, member and catalogues; a payroll type without its
// astipoplan row leaves the name empty (and the day base at 360) and lists the loans.
// A loan under arrangement by deduction carries the first guarantor who pays it. The
// payroll type's, the collection action's and the fund source's columns are subqueries on
// their catalogue's key (each keyed by that code: one row or none, as a left join found)
// rather than joins: PostgreSQL then plans three tables instead of six, the plan of an
// opening's first reads (custom plans) about half as long to make.
const QString kCreditsSql = QStringLiteral(
    "SELECT p.cbloqplani, p.cnumoperac, p.ccodigolin, COALESCE(l.cdetalleli, '') AS cdetalleli, p.ncuotapres,"
    " p.nporcdescu, p.ccontrolcc, l.nporcdescu AS nporclinea, l.ccuotacrec, l.ccuotaprog, p.nmontoapro, p.nsaldocred,"
    " p.ntasainter, p.nnumcuotas, p.npagosefec, p.nfrecupago, p.dfepagreal, p.dfechaform, p.dfeprimabo, p.dfeculabon,"
    " p.dfeproxabo, p.dfecalcint, p.dfechavenc, p.dfechconge, p.dfechdesco, p.ccodigousu, p.ccomentari, p.ccodigoges,"
    " COALESCE((SELECT g.cdetagesti FROM crcodgesti g WHERE g.ccodigoges = p.ccodigoges), '') AS cdetagesti,"
    " COALESCE((SELECT g.ccolorgest FROM crcodgesti g WHERE g.ccodigoges = p.ccodigoges), '0') AS ccolorgest, p.ccodifuent,"
    " (SELECT f.cdetafuent FROM crfuenrecu f WHERE f.ccodifuent = p.ccodifuent) AS cdetafuent, p.carregload, p.csolicrefu,"
    " p.coperarefu, p.nmontrefun, p.cstaturefu,"
    " COALESCE((SELECT t.cnombtipop FROM astipoplan t WHERE t.ctipoplani = m.ctipoplani), '') AS cnombtipop,"
    " COALESCE((SELECT t.ndiasxano FROM astipoplan t WHERE t.ctipoplani = m.ctipoplani), 0) AS ndiasxano, p.cidasociad,"
    " m.cinstuasoc, m.ctipoplani, l.ccrerevolu, l.ccodmoneda, l.cmodcalcin, p.cnumfactur,"
    " CASE WHEN p.carregload = 'S' THEN (SELECT g.cidasociad FROM crgarafidu g WHERE g.cnumoperac = p.cnumoperac"
    " AND g.cdeduccred = 'S' ORDER BY g.cidasociad LIMIT 1) END AS vp_fiador,"
    " CASE WHEN p.carregload = 'S' THEN (SELECT g.cnombreaso FROM crgarafidu g WHERE g.cnumoperac = p.cnumoperac"
    " AND g.cdeduccred = 'S' ORDER BY g.cidasociad LIMIT 1) END AS vp_nomfiad"
    " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
    " JOIN asmaestras m ON m.cidasociad = p.cidasociad"
    " WHERE p.cidasociad = ?%1 ORDER BY p.nsaldocred, p.cnumoperac");

// The per-period charges of every line the member's loans are on.
const QString kChargesSql = QStringLiteral(
    "SELECT x.ccodigolin, c.caplicable, c.ccuotsobre, c.nvalorporc, c.nmontocarg"
    " FROM crcarapxli x JOIN crcodcargo c ON c.ccodigocar = x.ccodigocar"
    " WHERE c.caplisobre = 'P' AND x.ccodigolin IN (SELECT ccodigolin FROM crprestamo WHERE cidasociad = ?)"
    " ORDER BY x.ccodigolin, c.ccodigocar");

// The latest payroll item of each loan, for the member's employer and payroll type (an
// item without a cut-off date counts as latest too). The latest date is found per loan
// among the member's own items, so the read stays on the member's rows however many
// items the employer's other members hold. The employer and type are tested on each item
// found by the member (keytest::onRow): as join conditions beside the member's row they
// lead the items' cut-off index, which on the empty tables' statistics promises as few rows
// as the member's and then reads every item of the employer's members.
const QString kPersonChargedSql = QStringLiteral(
    "SELECT t.cnumoperac, t.ciddeudorf FROM plenvitran t"
    " JOIN asmaestras m ON m.cidasociad = t.cidasociad AND ") +
    keytest::onRow(QStringLiteral("m.cinstuasoc = t.cinstuasoc AND m.ctipoplani = t.ctipoplani")) + QStringLiteral(
    " LEFT JOIN (SELECT cnumoperac, cinstuasoc, ctipoplani, MAX(dfechacort) AS corte FROM plenvitran"
    " WHERE cidasociad = ? AND cnumoperac <> '' GROUP BY cnumoperac, cinstuasoc, ctipoplani) x"
    " ON x.cnumoperac = t.cnumoperac AND x.cinstuasoc = t.cinstuasoc AND x.ctipoplani = t.ctipoplani"
    " WHERE t.cidasociad = ? AND t.cnumoperac <> '' AND (t.dfechacort IS NULL OR t.dfechacort = x.corte)"
    " ORDER BY t.cnumoperac");

// The loans' invoice documents whose journal entry is no loan transaction's yet.
const QString kOpenDocumentsSql = QStringLiteral(
    "SELECT d.cnumoperac, d.cnumdocume FROM fadocument d JOIN crprestamo p ON p.cnumoperac = d.cnumoperac"
    " WHERE p.cidasociad = ? AND NOT EXISTS (SELECT 1 FROM crregitran r WHERE r.cnumasient <> ''"
    " AND r.ctipasient = d.ctipasient AND r.cnumasient = d.cnumasient)"
    " ORDER BY d.cnumoperac, d.cnumdocume");

}  // namespace

Connection::Statement personChargedRead(const QString& memberId, Cursor* out) {
    return {kPersonChargedSql, {memberId, memberId}, out};
}

namespace {

Decimal times(const Value& v, const Decimal& factor) { return (v.toDecimal() * factor).rounded(2); }

// The factor a row's amounts are multiplied by, and the currency they are then in.
struct Conversion {
    Decimal factor{1};
    QString shownIn;
};
Conversion conversionOf(loans::DayExchangeRate& rates, const QString& currency, bool converted, bool buying) {
    const loans::DayRate rate = rates.met_tipocambio(currency);
    Conversion c;
    c.shownIn = currency.trimmed();
    if (!converted || rate.failed()) return c;
    c.factor = buying ? rate.buying : rate.selling;
    if (!rate.local) c.shownIn = rates.localCode();
    return c;
}

bool singleCurrency(const Cursor& rows) {
    for (int r = 1; r < rows.rowCount(); ++r)
        if (trimmed(rows, r, "cmonedamos") != trimmed(rows, 0, "cmonedamos")) return false;
    return true;
}

QString refinancingStatus(const QString& stored) {
    if (stored == QLatin1String("A")) return QStringLiteral("Aprobada");
    if (stored == QLatin1String("E")) return QStringLiteral("En Estudio");
    return QStringLiteral(" ");
}

}  // namespace

const QStringList& productColumns() {
    static const QStringList columns = {
        "cprodconge", "codigo",     "dfechainic02", "cdesdeducc", "nmtoprinci", "nmtocuotas", "nmtointere", "total",
        "cnumepagos", "cnumdeducc", "dfechainic",   "totcalcint", "cidasociad", "ccoddeducc", "dfecactpla02", "dfecactpla",
        "dfecactman", "dfecultcap", "dfechafina",   "dfechconge", "dfechdesco", "nplazodedu", "cnombusuar", "cdescripci",
        "ccodigoges", "ccolorgest", "cdetagesti",   "nmtocuotar", "ccodmoneda", "cmonedamos"};
    return columns;
}

const QStringList& creditColumns() {
    static const QStringList columns = {
        "cbloqplani", "cnumoperac", "ccodigolin", "cdetalleli", "ncuotapres", "nmontoapro", "nsaldocred", "nmtointere",
        "ntasainter", "nnumcuotas", "npagosefec", "nfrecupago", "dfepagreal", "dfechaform02", "dfechaform", "dfeprimabo",
        "dfeculabon02", "dfeculabon", "dfeproxabo", "dfecalcint", "dfechavenc", "dfechconge", "dfechdesco", "ccodigousu",
        "ccomentari", "ccodigoges", "cdetagesti", "ccodifuent", "cdetafuent", "carregload", "csolicrefu", "coperarefu",
        "nmontrefun", "cstaturefu", "cnombtipop", "cidasociad", "cinstuasoc", "ctipoplani", "ciddeudorf", "ccolorgest",
        "ccodmoneda", "ccrerevolu", "cnumdocume", "cmonedamos"};
    return columns;
}

bool MemberInquiryLoad::met_cuadragridproductos(const QString& memberId, PanelFilter filter,
                                                loans::DayExchangeRate& rates, Cursor& out) {
    out.reset(productColumns());
    QString conditions;
    if (filter.withBalance) conditions += QStringLiteral(" AND d.nmtoprinci + d.nmtointere <> 0");
    // Client 0008 hides the products its catalogue marks.
    if (m_ctx.installation.isClient({"0008"})) conditions += QStringLiteral(" AND c.cconsultus = 'N'");
    // The instances, and the local currency when the rates have not read it yet, in one
    // round trip; then the day's rates of the foreign currencies the rows hold, in one more.
    Cursor rows, local;
    const QString serverDate = m_conn.isSqlite() ? QStringLiteral("date('now','localtime')") : QStringLiteral("CURRENT_DATE");
    std::vector<Connection::Statement> reads{{kProductsSql.arg(conditions, serverDate), {memberId.trimmed()}, &rows}};
    if (rates.needsLocal()) {
        reads.push_back(loans::DayExchangeRate::localRead(&local));
        reads.back().needsRowsOf = 0;
    }
    m_conn.readTogether(reads);
    if (reads.size() > 1 && !reads[1].skipped) rates.takeLocal(reads[1]);
    if (!reads[0].ok) {
        m_conn.setLastError(reads[0].error, reads[0].errorIsOurs);
        return false;
    }
    QStringList currencies;
    for (int r = 0; r < rows.rowCount(); ++r) currencies << trimmed(rows, r, "ccodmoneda");
    if (!rows.isEmpty()) rates.preload(currencies);
    const bool selling = m_ctx.installation.isClient({"0082", "0044"});
    ByName row(rows);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QDate today = row(r, "vp_hoy").toDate();
        const Conversion k = conversionOf(rates, row.trimmed(r, "ccodmoneda"), filter.converted, !selling);
        const Decimal principal = times(row(r, "nmtoprinci"), k.factor);
        const Decimal interest = times(row(r, "nmtointere"), k.factor);
        const Value limit = row(r, "dfechlimit");
        out.append({row(r, "cprodconge"),
                    row.trimmed(r, "ccoddeducc") + u'-' + row.trimmed(r, "cnumdeducc"),
                    dateOf(row(r, "dfechainic")),
                    row(r, "cdesdeducc"),
                    principal,
                    ((row(r, "nmtocuotas").toDecimal() + row(r, "nmtoporcen").toDecimal()) * k.factor).rounded(2),
                    interest,
                    ((row(r, "nmtoprinci").toDecimal() + row(r, "nmtointere").toDecimal()) * k.factor).rounded(2),
                    row(r, "cnumepagos"),
                    row(r, "cnumdeducc"),
                    row(r, "dfechainic"),
                    times(row(r, "nultsalcal"), k.factor),
                    row(r, "cidasociad"),
                    row(r, "ccoddeducc"),
                    dateOf(row(r, "dfecactpla")),
                    row(r, "dfecactpla"),
                    dateOf(row(r, "dfecactman")),
                    dateOf(row(r, "dfecultcap")),
                    dateOf(row(r, "dfechafina")),
                    dateOf(row(r, "dfechconge")),
                    limit.isNull() ? Value(today) : dateOf(limit),
                    row(r, "nplazodedu"),
                    row(r, "cnombusuar"),
                    row(r, "cdescripci"),
                    row(r, "ccodigoges"),
                    row.trimmed(r, "ccolorgest"),
                    row(r, "cdetagesti"),
                    times(row(r, "nmtocuotas"), k.factor),
                    row.trimmed(r, "ccodmoneda"),
                    k.shownIn});
    }
    out.first();
    return true;
}

bool MemberInquiryLoad::met_cuadragridcreditos(const QString& memberId, PanelFilter filter,
                                               loans::DayExchangeRate& rates, Cursor& out) {
    out.reset(creditColumns());
    const QString id = memberId.trimmed();
    const Installation& in = m_ctx.installation;
    // The payroll parameters, the loans and what every loan needs (the charges of the
    // lines, the latest payroll item of each loan and, by client, the documents) in one
    // round trip; the last ones only when there are loans.
    // Client 0020's credits on future income need ccreinfutu on the lines, which this
    // schema does not carry: its loans are read and shown like everyone else's.
    Cursor parameters, loans, charges, items, docs;
    std::vector<Connection::Statement> reads{
        {QStringLiteral("SELECT * FROM plparametr"), {}, &parameters},
        {kCreditsSql.arg(filter.withBalance ? QStringLiteral(" AND p.nsaldocred > 0") : QString()), {id}, &loans},
        {kChargesSql, {id}, &charges, 1},
        personChargedRead(id, &items)};
    reads.back().needsRowsOf = 1;
    const bool withDocuments = in.isClient({"0244", "0251"});
    if (withDocuments) reads.push_back({kOpenDocumentsSql, {id}, &docs, 1});
    m_conn.readTogether(reads);
    if (!reads[0].ok || parameters.isEmpty()) {
        Dialogs::current().message(texts::kNoPayrollParameters, kSystem, Dialogs::Icon::Stop);
        return false;
    }
    const auto failure = [&](const Connection::Statement& read) {
        m_conn.setLastError(read.error, read.errorIsOurs);
        Dialogs::current().message(sqlErrorMessage(m_conn), kSystem, Dialogs::Icon::Stop);
    };
    if (!reads[1].ok) {
        failure(reads[1]);
        return false;
    }
    if (loans.isEmpty()) return true;

    QHash<QString, std::vector<int>> chargesOfLine;
    for (int r = 0; r < charges.rowCount(); ++r) chargesOfLine[trimmed(charges, r, "ccodigolin")].push_back(r);

    QHash<QString, QString> personCharged;   // operation -> "D" / "F"
    if (reads[3].ok) {
        for (int r = 0; r < items.rowCount(); ++r) {
            const QString operation = trimmed(items, r, "cnumoperac");
            if (personCharged.contains(operation)) continue;
            const Value debtor = items.value(r, "ciddeudorf");
            personCharged.insert(operation, !debtor.isNull() && debtor.toString().trimmed() == id ? QStringLiteral("D")
                                                                                                 : QStringLiteral("F"));
        }
    } else {
        failure(reads[3]);
    }

    // One row per loan: several open documents are joined into its document column.
    QHash<QString, QStringList> documents;
    if (withDocuments && reads[4].ok)
        for (int r = 0; r < docs.rowCount(); ++r)
            documents[trimmed(docs, r, "cnumoperac")] << trimmed(docs, r, "cnumdocume").left(15);

    const bool buying = in.isClient({"0010", "0307", "0387"});
    ByName loan(loans), charge(charges);
    const bool client0035 = in.isClient({"0035"});
    const bool client0374 = in.isClient({"0374"});
    const Decimal hundred(100);
    for (int r = 0; r < loans.rowCount(); ++r) {
        const QString operation = loan.trimmed(r, "cnumoperac");
        const QString line = loan.trimmed(r, "ccodigolin");
        const Decimal stored = loan(r, "ncuotapres").toDecimal();
        const Decimal approved = loan(r, "nmontoapro").toDecimal();
        const Decimal balance = loan(r, "nsaldocred").toDecimal();

        // The base instalment of a rising, not programmed line. A loan percentage of -1
        // means none, for client 0035 too (its own percentage would make the instalment
        // negative).
        Decimal base = stored;
        if (loan.trimmed(r, "ccuotacrec") == QLatin1String("S") && loan.trimmed(r, "ccuotaprog") == QLatin1String("N")) {
            const Decimal own = loan(r, "nporcdescu").toDecimal();
            if (client0035) {
                if (loan.trimmed(r, "ccontrolcc") == QLatin1String("S") && own != Decimal(-1))
                    base = (stored * own / hundred).rounded(2);
            } else if (own != Decimal(-1)) {
                base = (stored * loan(r, "nporclinea").toDecimal() / hundred).rounded(2);
            }
        }
        Decimal instalment = base;
        const loans::ChargeBases bases{approved, balance, approved, base};
        for (int c : chargesOfLine.value(line))
            instalment += loans::periodChargeAmount(charge.trimmed(c, "caplicable"), charge.trimmed(c, "ccuotsobre"),
                                                    charge(c, "nvalorporc").toDecimal(),
                                                    charge(c, "nmontocarg").toDecimal(), bases);

        const qint64 dayBase = loan(r, "ndiasxano").toInt();
        const Decimal interest = loans::currentInterest(loan.trimmed(r, "cmodcalcin"), balance, approved,
                                                        loan(r, "ntasainter").toDecimal(),
                                                        loan(r, "dfepagreal").toDate(), m_ctx.workingDate,
                                                        dayBase > 0 ? int(dayBase) : 360);
        const Conversion k = conversionOf(rates, loan.trimmed(r, "ccodmoneda"), filter.converted, buying);

        QString document;
        if (client0374) document = loan.trimmed(r, "cnumfactur");
        else if (!documents.isEmpty()) document = documents.value(operation).join(u',');
        const Value formalised = loan(r, "dfechaform");
        const Value lastPaid = loan(r, "dfeculabon").isNull() ? formalised : loan(r, "dfeculabon");
        out.append({loan(r, "cbloqplani"),
                     loan(r, "cnumoperac"),
                     loan(r, "ccodigolin"),
                     loan(r, "cdetalleli").toString().left(20),
                     (instalment * k.factor).rounded(2),
                     (approved * k.factor).rounded(2),
                     (balance * k.factor).rounded(2),
                     // An interest that cannot be computed shows blank, not the service's -1.
                     interest.isNegative() ? Value() : Value((interest * k.factor).rounded(2)),
                     loan(r, "ntasainter"),
                     loan(r, "nnumcuotas"),
                     loan(r, "npagosefec"),
                     loan(r, "nfrecupago"),
                     dateOf(loan(r, "dfepagreal")),
                     dateOf(formalised),
                     formalised,
                     dateOf(loan(r, "dfeprimabo")),
                     dateOf(lastPaid),
                     lastPaid,
                     dateOf(loan(r, "dfeproxabo")),
                     dateOf(loan(r, "dfecalcint")),
                     dateOf(loan(r, "dfechavenc")),
                     dateOf(loan(r, "dfechconge")),
                     dateOf(loan(r, "dfechdesco")),
                     loan(r, "ccodigousu"),
                     loan(r, "ccomentari"),
                     loan(r, "ccodigoges"),
                     loan(r, "cdetagesti"),
                     loan(r, "ccodifuent"),
                     loan(r, "cdetafuent"),
                     loan(r, "carregload"),
                     loan(r, "csolicrefu"),
                     loan(r, "coperarefu"),
                     loan(r, "nmontrefun"),
                     refinancingStatus(loan.trimmed(r, "cstaturefu")),
                     loan(r, "cnombtipop"),
                     loan(r, "cidasociad"),
                     loan(r, "cinstuasoc"),
                     loan(r, "ctipoplani"),
                     personCharged.value(operation, QStringLiteral("D")),
                     loan.trimmed(r, "ccolorgest"),
                     loan.trimmed(r, "ccodmoneda"),
                     loan.trimmed(r, "ccrerevolu"),
                     document,
                     k.shownIn});
    }
    out.first();

    // The arrangement warnings, in the grid's order, with the paying guarantors the loans
    // were read with.
    QStringList arranged;
    QHash<QString, QString> payer;
    for (int r = 0; r < loans.rowCount(); ++r) {
        if (loan.trimmed(r, "carregload") != QLatin1String("S")) continue;
        const QString operation = loan.trimmed(r, "cnumoperac");
        if (!loan(r, "vp_fiador").isNull())
            payer.insert(operation, loan.trimmed(r, "vp_fiador") + u'-' + loan.trimmed(r, "vp_nomfiad"));
    }
    for (int r = 0; r < out.rowCount(); ++r)
        if (trimmed(out, r, "carregload") == QLatin1String("S")) arranged << trimmed(out, r, "cnumoperac");
    if (arranged.isEmpty()) return true;
    for (const QString& operation : arranged)
        if (payer.contains(operation))
            Dialogs::current().message(QStringLiteral("La Operación ") + operation + QStringLiteral(" esta siendo cancelada por el Fiador: ")
                                           + payer.value(operation),
                                       kAttention, Dialogs::Icon::Information);
    const QString summary =
        arranged.size() == 1
            ? QStringLiteral("El ") + m_ctx.memberWord + QStringLiteral(" tiene la Operación ") + arranged.first()
                  + QStringLiteral(" en arreglo administrativo.")
            : QStringLiteral("El ") + m_ctx.memberWord + QStringLiteral(" tiene las siguientes operaciones en arreglo administrativo: ")
                  + arranged.join(u',') + u'.';
    Dialogs::current().message(summary, kAttention, Dialogs::Icon::Information);
    return true;
}

PanelTotals MemberInquiryLoad::met_presentatotales(Cursor& products, Cursor& credits, const Cursor& member) const {
    PanelTotals t;
    t.productsSingle = singleCurrency(products);
    t.productQuota = products.sum(QStringLiteral("nmtocuotar"));
    t.productBalance = products.sum(QStringLiteral("nmtoprinci"));
    t.productInterest = products.sum(QStringLiteral("nmtointere"));
    t.productTotal = t.productBalance + t.productInterest;
    products.first();
    t.creditsSingle = singleCurrency(credits);
    t.creditQuota = credits.sum(QStringLiteral("ncuotapres"));
    t.creditPrincipal = credits.sum(QStringLiteral("nmontoapro"));
    t.creditBalance = credits.sum(QStringLiteral("nsaldocred"));
    const Decimal salary = member.isEmpty() ? Decimal() : member.value(0, QStringLiteral("nsalarioas")).toDecimal();
    auto percent = [&](const Decimal& part) {
        if (salary.isZero()) return Decimal(0);
        return loans::ratio({loans::Exact::of(part), loans::Exact::of(Decimal(100))}, {loans::Exact::of(salary)}, 2)
            .value_or(Decimal(0));
    };
    if (m_ctx.installation.isClient({"0143"})) {
        t.indebtednessShown = true;
        t.indebtednessSingle = t.creditsSingle;
        Decimal smaller;
        for (int r = 0; r < credits.rowCount(); ++r) {
            const Decimal quota = credits.value(r, QStringLiteral("ncuotapres")).toDecimal();
            const Decimal balance = credits.value(r, QStringLiteral("nsaldocred")).toDecimal();
            smaller += quota < balance ? quota : balance;
        }
        t.indebtedness = percent(smaller);
    }
    if (m_ctx.installation.isClient({"0180"})) {
        t.liquidityShown = true;
        t.liquidity = percent(member.isEmpty() ? Decimal() : member.value(0, QStringLiteral("nsalarione")).toDecimal());
    }
    credits.first();
    return t;
}

}  // namespace inquiry
