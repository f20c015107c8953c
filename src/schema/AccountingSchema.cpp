// The accounting area: the one row of accounting parameters, the company row's columns,
// the base-salary log, the closing snapshots of the chart, account ranges and currency
// denominations; and the rows a new installation needs (the parameters row and its local
// currency).
#include "ColumnUpgrade.h"
#include "SnapshotDates.h"
#include "SchemaAreas.h"

#include <QDate>

namespace schema {

namespace {

// The accounting parameters, one row. Each default is what a new installation starts
// with; the parameters screen changes them while the books are still empty.
const char* const kCoparametr =
    "CREATE TABLE coparametr ("
    // Masks. The usual four-level chart ("1-111-55-11"): one digit, three, two and two.
    " cmascaraco VARCHAR(35) NOT NULL DEFAULT '9-999-99-99',"
    // Amounts up to tens of millions with two decimals, as the balance boxes show them.
    " cmascaramo VARCHAR(30) NOT NULL DEFAULT '99,999,999.99',"
    // Percentages up to 999.99.
    " cmascarapo VARCHAR(20) NOT NULL DEFAULT '999.99',"
    // Currencies: the local currency is the first code the currency screen proposes,
    // and it is laid down with the database. The reference currency starts as the local
    // one (rate 1) because no foreign currency exists yet; the screen changes it once one
    // is registered.
    " cmonelocal VARCHAR(3) NOT NULL DEFAULT '001',"
    " cmonerefer VARCHAR(3) NOT NULL DEFAULT '001',"
    // Period: monthly periods, a calendar fiscal year closing in December. The seed sets
    // the months and years from the working date (an empty year would leave the calendar
    // undefined).
    " ntipoperio INTEGER NOT NULL DEFAULT 1,"
    " ciniperiod VARCHAR(4) NOT NULL DEFAULT '',"
    " cfinperiod VARCHAR(4) NOT NULL DEFAULT '',"
    " cmescierre VARCHAR(2) NOT NULL DEFAULT '12',"
    " cmesconact VARCHAR(2) NOT NULL DEFAULT '01',"
    " cmespresup VARCHAR(2) NOT NULL DEFAULT '01',"
    " ciniperpre VARCHAR(4) NOT NULL DEFAULT '',"
    " cfinperpre VARCHAR(4) NOT NULL DEFAULT '',"
    // Closings: accounts, range and entry type are chosen once the chart exists, so they
    // start empty; no closing has run yet (null dates, flag "N" so the first monthly
    // closing runs the month-closing routine); no foreign-currency twin steps.
    " crangopyga VARCHAR(3) NOT NULL DEFAULT '',"
    " ccuentapyg VARCHAR(35) NOT NULL DEFAULT '',"
    " ccuentauti VARCHAR(35) NOT NULL DEFAULT '',"
    " ctipasient VARCHAR(3) NOT NULL DEFAULT '',"
    " cctadisexc VARCHAR(35) NOT NULL DEFAULT '',"
    " cciemonext VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cbanmescie VARCHAR(1) NOT NULL DEFAULT 'N',"
    " dultcierre TIMESTAMP,"
    " dfechpreli TIMESTAMP,"
    " cAplCiePre VARCHAR(1) NOT NULL DEFAULT 'N',"
    // Budget: no monthly budget closing, no projected budget, no firm control. The lock
    // is stored inverted and starts "S" (editable): a locked empty budget could never be
    // entered, since a locked budget changes only through transfers between items.
    " cciepremes VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ctraprepro VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cblockpres VARCHAR(1) NOT NULL DEFAULT 'S',"
    " cactrlpres VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodipresu VARCHAR(1) NOT NULL DEFAULT 'N',"
    // Entry editor: entry dates locked, own entry types only, debits first, dates after
    // the working date allowed, import offered. The foreign-amount switch must not be
    // empty: the editor refuses to open while it is.
    " cactivafec VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cutiasifor VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cordpartac VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cnofechsup VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cimportasi VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cactivartc VARCHAR(1) NOT NULL DEFAULT 'N',"
    // Chart: ledger fields kept by accounting only, header descriptions locked, no
    // statement groups offered, no parallel database, codes printed with their dashes.
    " cmodctacon VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmoddescta VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cvalinclct VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cusaconpar VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cnomdbparl VARCHAR(20) NOT NULL DEFAULT '',"
    " caltercuen VARCHAR(1) NOT NULL DEFAULT 'N',"
    // Deferred expenses (null: the sub-module is not used), summaries, signatures and
    // online transactions: nothing set.
    " ctipasigas VARCHAR(3),"
    " dfecciegas TIMESTAMP,"
    " ctipresumen VARCHAR(3) NOT NULL DEFAULT '',"
    " coencabez1 VARCHAR(30) NOT NULL DEFAULT '',"
    " coencabez2 VARCHAR(30) NOT NULL DEFAULT '',"
    " coencabez3 VARCHAR(30) NOT NULL DEFAULT '',"
    " coencabez4 VARCHAR(30) NOT NULL DEFAULT '',"
    " codetalle1 VARCHAR(30) NOT NULL DEFAULT '',"
    " codetalle2 VARCHAR(30) NOT NULL DEFAULT '',"
    " codetalle3 VARCHAR(30) NOT NULL DEFAULT '',"
    " codetalle4 VARCHAR(30) NOT NULL DEFAULT '',"
    " dfechatran TIMESTAMP,"
    " ctipasietr VARCHAR(3) NOT NULL DEFAULT '',"
    // Liquidity reserve: the first kind (monthly percentage), working days only, one
    // currency, accounts chosen later.
    " ntiporeser INTEGER NOT NULL DEFAULT 1,"
    " cctaresliq VARCHAR(35) NOT NULL DEFAULT '',"
    " cincsabres VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cincdomres VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cincfonres VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cincferres VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cresliqmul VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cctaincobr VARCHAR(35) NOT NULL DEFAULT '',"
    // Taxes and salaries: no amounts until the organisation enters them; the
    // exchange-difference tax logic off.
    " nSalBaseRF NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " nSalMiniLU NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " cIsrDifCam VARCHAR(1) NOT NULL DEFAULT 'N',"
    // Accounting estimation: no accounts, no percentage (at most 99.99).
    " cctagasest VARCHAR(35) NOT NULL DEFAULT '',"
    " cctaestima VARCHAR(35) NOT NULL DEFAULT '',"
    " nporceesti NUMERIC(4,2) NOT NULL DEFAULT 0)";

// The company row's columns as the screens read them, each added on its own. Texts start
// empty (the organisation fills them in); the area code is empty rather than a country's
// code, because a country code switches on that country's tax settings.
const char* const kGecompaniaColumns[] = {
    "ALTER TABLE gecompania ADD COLUMN cdetalle VARCHAR(100) NOT NULL DEFAULT ''",
    "ALTER TABLE gecompania ADD COLUMN cslogancom VARCHAR(100) NOT NULL DEFAULT ''",
    "ALTER TABLE gecompania ADD COLUMN cdireccion VARCHAR(200) NOT NULL DEFAULT ''",
    "ALTER TABLE gecompania ADD COLUMN ccedjurid VARCHAR(20) NOT NULL DEFAULT ''",
    "ALTER TABLE gecompania ADD COLUMN ctelefono1 VARCHAR(20) NOT NULL DEFAULT ''",
    "ALTER TABLE gecompania ADD COLUMN cnumerofax VARCHAR(20) NOT NULL DEFAULT ''",
    "ALTER TABLE gecompania ADD COLUMN cemail VARCHAR(100) NOT NULL DEFAULT ''",
    "ALTER TABLE gecompania ADD COLUMN crutalogo VARCHAR(250) NOT NULL DEFAULT ''",
    "ALTER TABLE gecompania ADD COLUMN ccodareate VARCHAR(5) NOT NULL DEFAULT ''",
    // Credits, products and cash desks are kept here unless the organisation says not.
    "ALTER TABLE gecompania ADD COLUMN cesdolvami VARCHAR(1) NOT NULL DEFAULT 'N'",
};

// The base-salary log: one row per period in which a base salary was in force; the end
// stays null while it is in force.
const char* const kCobitasalb =
    "CREATE TABLE cobitasalb ("
    " nidbitsal {{ID}},"
    " dfechinici TIMESTAMP NOT NULL,"
    " dfechfinal TIMESTAMP,"
    " nsalbaserf NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " ccodigousu VARCHAR(10) NOT NULL DEFAULT '')";

// The chart as it stood at each closing: the account's columns and balances, the closing
// time stamp and the month closed ("13" for the fiscal closing).
const char* const kCocatahist =
    "CREATE TABLE cocatahist ("
    " ccuentacon VARCHAR(35) NOT NULL,"
    " dfechacata TIMESTAMP NOT NULL,"
    " cmescierre VARCHAR(2) NOT NULL DEFAULT '',"
    " nsaldoinic NUMERIC(14,2) DEFAULT 0,"
    " crangocont VARCHAR(3) NOT NULL DEFAULT '',"
    " cdescripci VARCHAR(150) NOT NULL DEFAULT '',"
    " nmtodebito NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " nmtocredit NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " cpresupue VARCHAR(1) NOT NULL DEFAULT 'N',"
    " nnivelcont INTEGER NOT NULL DEFAULT 0,"
    " ndebmesant NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " ncremesant NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " cauxiliarc VARCHAR(1) NOT NULL DEFAULT 'S',"
    " cdescringl VARCHAR(50) NOT NULL DEFAULT '',"
    " crevaluaco VARCHAR(1) NOT NULL DEFAULT '',"
    " ccodmoneda VARCHAR(3) NOT NULL DEFAULT '',"
    " ccodsucurs VARCHAR(10) NOT NULL DEFAULT '',"
    " cutiliagef VARCHAR(10) NOT NULL DEFAULT '',"
    " ndebmonext NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " ncremonext NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " chistorica VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cctaactiva VARCHAR(1) NOT NULL DEFAULT 'S',"
    " cutidispor VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cctaconref VARCHAR(35) NOT NULL DEFAULT '',"
    " ccentrocos VARCHAR(1) NOT NULL DEFAULT 'N',"
    " PRIMARY KEY (ccuentacon, dfechacata))";

// Account ranges, keyed by the type letter and its number ("A1", "G12").
const char* const kCorangos =
    "CREATE TABLE corangos ("
    " ctiporango VARCHAR(3) PRIMARY KEY,"
    " cdescripci VARCHAR(120) NOT NULL DEFAULT '',"
    " cctainicia VARCHAR(35) NOT NULL DEFAULT '',"
    " cctafinal VARCHAR(35) NOT NULL DEFAULT '',"
    " corderango VARCHAR(2) NOT NULL DEFAULT '')";

// Notes and coins of each currency; currency and face value identify a denomination.
// The columns keep their table order: the screen inserts without a column list.
const char* const kGemonedas =
    "CREATE TABLE gemonedas ("
    " cdenominac VARCHAR(30) NOT NULL DEFAULT '',"
    " ncifradeno NUMERIC(15,2) NOT NULL,"
    " ccodmoneda VARCHAR(3) NOT NULL,"
    " PRIMARY KEY (ccodmoneda, ncifradeno))";

bool fail(Connection& c, QString* error) {
    if (error) *error = c.lastError();
    return false;
}

// The rows of a new installation: the parameters row, the local currency it names (the
// currency and rate screens, the chart's default currency and every converting reader
// expect it to be a registered currency) and the company row's name and client code in
// the columns the screens read.
bool seedAccounting(Connection& c, QString* error) {
    const Value rows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM coparametr"));
    if (rows.isNull()) return fail(c, error);
    if (rows.toInt() == 0) {
        // The books start in the working date's month (the server's clock), so that the
        // first entry, dated today, falls in the accounting period and can be posted.
        const QDateTime now = c.serverNow();
        const QDate today = now.isValid() ? now.date() : QDate::currentDate();
        if (!c.exec(QStringLiteral("INSERT INTO coparametr (ciniperiod, cfinperiod) VALUES (?, ?)"),
                    {QString::number(today.year()), QString::number(today.year())}))
            return fail(c, error);
        const Value closingMonth = c.scalar(QStringLiteral("SELECT cmescierre FROM coparametr"));
        if (closingMonth.isNull()) return fail(c, error);
        const FirstPeriod p = firstPeriod(today, closingMonth.toString());
        if (!c.exec(QStringLiteral("UPDATE coparametr SET cmesconact = ?, cmespresup = ?, ciniperiod = ?, cfinperiod = ?,"
                                   " ciniperpre = ?, cfinperpre = ?"),
                    {p.cmesconact, p.cmesconact, p.ciniperiod, p.cfinperiod, p.ciniperiod, p.cfinperiod}))
            return fail(c, error);
    }
    if (!c.exec(QStringLiteral("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES (?, ?, ?) "
                               "ON CONFLICT (ccodmoneda) DO NOTHING"),
                {QStringLiteral("001"), QStringLiteral("Moneda local"), QStringLiteral("$")}))
        return fail(c, error);
    if (!c.exec(QStringLiteral("UPDATE gecompania SET cdetalle = cnombrecom WHERE cdetalle = ?"), {QString()}))
        return fail(c, error);
    return true;
}

}  // namespace

FirstPeriod firstPeriod(const QDate& workingDate, const QString& closingMonth) {
    bool ok = false;
    int last = closingMonth.trimmed().toInt(&ok);
    if (!ok || last < 1 || last > 12) last = 12;
    const int month = workingDate.month();
    const int year = workingDate.year();
    // A month after the closing month opens a fiscal year that ends the next calendar year.
    const int start = last == 12 || month > last ? year : year - 1;
    const int end = last == 12 ? year : start + 1;
    return {QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')), QString::number(start), QString::number(end)};
}

Area accountingArea() {
    Area a;
    a.name = QStringLiteral("accounting");
    Migration m{1, {}};
    m.statements.push_back(QString::fromUtf8(kCoparametr));
    for (const char* s : kGecompaniaColumns) m.statements.push_back(QString::fromUtf8(s));
    m.statements.push_back(QString::fromUtf8(kCobitasalb));
    m.statements.push_back(QString::fromUtf8(kCocatahist));
    // The closings and reports look snapshots up by their closing date.
    m.statements.push_back(QStringLiteral("CREATE INDEX cocatahist_fecha ON cocatahist (dfechacata)"));
    m.statements.push_back(QString::fromUtf8(kCorangos));
    m.statements.push_back(QString::fromUtf8(kGemonedas));
    a.migrations.push_back(std::move(m));
    // The snapshot keeps the chart's figures as they are: its amounts take the chart's type.
    a.migrations.push_back({2, {}, columnTypesStep(QStringLiteral("cocatahist"),
                                                   {QStringLiteral("nsaldoinic"), QStringLiteral("nmtodebito"),
                                                    QStringLiteral("nmtocredit"), QStringLiteral("ndebmesant"),
                                                    QStringLiteral("ncremesant"), QStringLiteral("ndebmonext"),
                                                    QStringLiteral("ncremonext")},
                                                   QStringLiteral("NUMERIC(18,2)"))});
    // Snapshots stamped with the moment their closing ran move to the last day of the
    // month they close, where the reports look a month's snapshot up.
    a.migrations.push_back({3, {Step(redateSnapshots)}});
    a.seed = seedAccounting;
    return a;
}

}  // namespace schema
