// The banks area: the banks, the organisation's bank accounts with their balances,
// document counters and options, the restriction of accounts to users and the list of
// sending formats; from the second migration on, the formats of bank files, the bank
// security parameters and the bank documents (src/schema/banks/).
#include "ColumnUpgrade.h"
#include "SchemaAreas.h"
#include "banks/BankRecords.h"

namespace schema {

namespace {

// One row per financial institution, keyed by its four-digit code.
const char* const kBainstbanc =
    "CREATE TABLE bainstbanc ("
    " ccodibanca VARCHAR(4) PRIMARY KEY,"
    " cnombbanca VARCHAR(35) NOT NULL DEFAULT '',"
    " cdirebanca VARCHAR(35) NOT NULL DEFAULT '',"
    " ctelebanca VARCHAR(10) NOT NULL DEFAULT '',"
    " ctfaxbanca VARCHAR(10) NOT NULL DEFAULT '',"
    " caparbanca VARCHAR(10) NOT NULL DEFAULT '',"
    " cemailbanc VARCHAR(30) NOT NULL DEFAULT '',"
    " ccontaban1 VARCHAR(30) NOT NULL DEFAULT '',"
    " ccontaban2 VARCHAR(30) NOT NULL DEFAULT '',"
    " ccontaban3 VARCHAR(30) NOT NULL DEFAULT '',"
    " nlongcuent INTEGER NOT NULL DEFAULT 0,"
    " cnumclient VARCHAR(6) NOT NULL DEFAULT '',"
    " cescogeban VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cctabancar VARCHAR(20) NOT NULL DEFAULT '',"
    " cnombcorto VARCHAR(10) NOT NULL DEFAULT '',"
    " ccodformba VARCHAR(10) NOT NULL DEFAULT '',"
    " ccodcheque VARCHAR(10) NOT NULL DEFAULT '',"
    " cidswiftaba VARCHAR(30) NOT NULL DEFAULT '',"
    " cletrasecb VARCHAR(1) NOT NULL DEFAULT 'N')";

// One row per bank account, keyed by the account number alone across all banks. The
// columns keep the order in which the bank-account screen writes them; the defaults are
// those of a new account: balances 0, document, annulment and batch counters 1,
// investment counters 0, payment requests and entries per transaction on ("S"), every
// other option "N", reconciliation from January 1994 when no year is given.
const char* const kBactasbanc =
    "CREATE TABLE bactasbanc ("
    " ccodibanca VARCHAR(4) NOT NULL DEFAULT '',"
    " cctabancar VARCHAR(20) PRIMARY KEY,"
    " ccuentacon VARCHAR(35) NOT NULL DEFAULT '',"
    " ccodmoneda VARCHAR(3) NOT NULL DEFAULT '',"
    " cbenefbanc VARCHAR(50) NOT NULL DEFAULT '',"
    " nsaldactu NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " nsaldante NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " nsaldtran NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " nsaldlibro NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " nconseccks INTEGER NOT NULL DEFAULT 1,"
    " nconsecdep INTEGER NOT NULL DEFAULT 1,"
    " nconsecncd INTEGER NOT NULL DEFAULT 1,"
    " nconsecndb INTEGER NOT NULL DEFAULT 1,"
    " nconseorde INTEGER NOT NULL DEFAULT 1,"
    " nconsancks INTEGER NOT NULL DEFAULT 1,"
    " nconsandep INTEGER NOT NULL DEFAULT 1,"
    " nconsanncd INTEGER NOT NULL DEFAULT 1,"
    " nconsanndb INTEGER NOT NULL DEFAULT 1,"
    " nconsanord INTEGER NOT NULL DEFAULT 1,"
    " dfechacier TIMESTAMP,"
    " cformconti VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ccontorden VARCHAR(1) NOT NULL DEFAULT 'S',"
    " cemicomdep VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cemicomncr VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cemicomndb VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodcondep VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodconncr VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodconndb VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cincfeccks VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cincfecdep VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cincfecncr VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cincfecndb VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cincfecord VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodfeccks VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodfecdep VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodfecncr VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodfecndb VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodfecord VARCHAR(1) NOT NULL DEFAULT 'N',"
    " csobregira VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cautorizar VARCHAR(1) NOT NULL DEFAULT 'N',"
    " nmontosobr NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " ccuentatra VARCHAR(35) NOT NULL DEFAULT '',"
    " ccuentasob VARCHAR(35) NOT NULL DEFAULT '',"
    " nmontotran NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " nconsncinv INTEGER NOT NULL DEFAULT 0,"
    " nconsndinv INTEGER NOT NULL DEFAULT 0,"
    " cincinvtem VARCHAR(1) NOT NULL DEFAULT 'N',"
    " caplasiban VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ctipasient VARCHAR(3) NOT NULL DEFAULT '',"
    " nmesconcil INTEGER NOT NULL DEFAULT 1,"
    " nanoconcil INTEGER NOT NULL DEFAULT 1994,"
    " cgenasicon VARCHAR(1) NOT NULL DEFAULT 'S',"
    " cfechaliqu VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cdepocajas VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cctabcacom VARCHAR(40) NOT NULL DEFAULT '',"
    " ctransnocu VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ncontranfe INTEGER NOT NULL DEFAULT 1,"
    // A new bank document starts as a debit note ("T") unless the screen chose "C".
    " ctipmovdef VARCHAR(1) NOT NULL DEFAULT 'T',"
    " cnumclient VARCHAR(6) NOT NULL DEFAULT '',"
    " nconslotck INTEGER NOT NULL DEFAULT 1,"
    " nconsecomp INTEGER NOT NULL DEFAULT 1,"
    " nconsancom INTEGER NOT NULL DEFAULT 1,"
    " cmodconcom VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cincfeccom VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cmodfeccom VARCHAR(1) NOT NULL DEFAULT 'N',"
    " ccuentarev VARCHAR(35) NOT NULL DEFAULT '',"
    " cconsmantr VARCHAR(1) NOT NULL DEFAULT 'N',"
    " comitecons VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cupdatcons VARCHAR(1) NOT NULL DEFAULT 'N',"
    // Up to ten digits, only for accounts of bank "0001"; null (empty) otherwise.
    " nnumeroiuc BIGINT,"
    " cusaformat VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cformalote VARCHAR(10) NOT NULL DEFAULT '',"
    // Not written by the bank-account screen.
    " cverifpres VARCHAR(1) NOT NULL DEFAULT 'N',"
    " nbancosbak NUMERIC(14,2) NOT NULL DEFAULT 0,"
    " nlibrosbak NUMERIC(14,2) NOT NULL DEFAULT 0)";

// The accounts each user may work with; any row at all turns the restriction on.
const char* const kBactasusua =
    "CREATE TABLE bactasusua ("
    " ccodigousu VARCHAR(10) NOT NULL,"
    " cctabancar VARCHAR(20) NOT NULL,"
    " cpermitcks VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cpermitdep VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cpermitncr VARCHAR(1) NOT NULL DEFAULT 'N',"
    " cpermitndb VARCHAR(1) NOT NULL DEFAULT 'N',"
    " PRIMARY KEY (ccodigousu, cctabancar))";

// One budget commitment per ledger line on a budget account of a new payment order or
// payment request, written inside the document's save. Its columns are inserted in table
// order; ccodcentro (the cost centre, written empty) comes last because older databases
// lack it and the writers probe for it. A database that has the table already keeps it.
Step budgetCommitmentsTable() {
    return Step([](Connection& c, QString* error) {
        if (c.tableExists(QStringLiteral("cocompromi"))) return true;
        const std::vector<ColumnDef> columns = {
            date(QStringLiteral("dfechamovi")),           amount(QStringLiteral("nmontocomp")),
            text(QStringLiteral("cdetalleco"), 120),      text(QStringLiteral("cnumdocume"), 20),
            text(QStringLiteral("ccuentacon"), 35),       text(QStringLiteral("ccodcentro"), 10),
        };
        for (const QString& sql : {createTableDdl(QStringLiteral("cocompromi"), columns),
                                   QStringLiteral("CREATE INDEX cocompromi_fecha ON cocompromi (dfechamovi)")}) {
            if (c.exec(sql)) continue;
            if (error) *error = c.lastError() + u'\n' + sql;
            return false;
        }
        return true;
    });
}

// Sending formats for debit-note batches (read only by the screens).
const char* const kBaformaenv =
    "CREATE TABLE baformaenv ("
    " ccodformat VARCHAR(10) PRIMARY KEY,"
    " cnomformat VARCHAR(60) NOT NULL DEFAULT '')";

}  // namespace

Area banksArea() {
    Area a;
    a.name = QStringLiteral("banks");
    a.migrations.push_back({1, {
        QString::fromUtf8(kBainstbanc),
        QString::fromUtf8(kBactasbanc),
        // The accounts of a bank: the bank screen's lists and its delete check.
        QStringLiteral("CREATE INDEX bactasbanc_banco ON bactasbanc (ccodibanca)"),
        QString::fromUtf8(kBactasusua),
        QString::fromUtf8(kBaformaenv),
    }});
    // The balances carry the ledger's figures and sums of the bank documents: the
    // ledger's amount type.
    a.migrations.push_back({2, {}, columnTypesStep(QStringLiteral("bactasbanc"),
                                                   {QStringLiteral("nsaldactu"), QStringLiteral("nsaldante"),
                                                    QStringLiteral("nsaldtran"), QStringLiteral("nsaldlibro"),
                                                    QStringLiteral("nmontotran"), QStringLiteral("nbancosbak"),
                                                    QStringLiteral("nlibrosbak")},
                                                   QStringLiteral("NUMERIC(18,2)"))});
    Migration documents{3, bankSetupSteps()};
    for (Step& s : bankDocumentSteps()) documents.statements.push_back(std::move(s));
    a.migrations.push_back(std::move(documents));
    // A bank names a transfer format: every database has the one meaning "no file".
    a.migrations.push_back({4, noFileFormatSteps()});
    // The other applications' records a payment request may be linked to.
    a.migrations.push_back({5, requestMasterSteps()});
    // The reconciliation's records and the header's reconciliation columns.
    a.migrations.push_back({6, reconciliationSteps()});
    // The budget commitments of the bank documents; the commitments report reads them by date.
    a.migrations.push_back({7, {budgetCommitmentsTable()}});
    // Other modules' records that follow a cheque request to its cheque.
    a.migrations.push_back({8, operationRecordSteps()});
    // The cheque layouts, their fields and the signature ranges.
    a.migrations.push_back({9, chequeLayoutSteps()});
    // The history copy of the bank-document headers (the analytic ledger's document numbers).
    a.migrations.push_back({10, bankDocumentHistorySteps()});
    return a;
}

}  // namespace schema
