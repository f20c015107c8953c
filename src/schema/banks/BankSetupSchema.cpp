// The bank set-up beyond the first migration: the formats a bank names for its transfer
// and cheque-authorisation files, the rule of one default bank, counters wide enough for
// the numbers the screens accept, and the bank security parameters with their one row.
#include "BankFileFormats.h"
#include "BankRecords.h"

namespace schema {

namespace {

// Document, annulment, voucher, investment and batch counters of a bank account.
const char* const kCounters[] = {
    "nconseccks", "nconsecdep", "nconsecncd", "nconsecndb", "nconseorde", "nconsancks", "nconsandep",
    "nconsanncd", "nconsanndb", "nconsanord", "nconsncinv", "nconsndinv", "ncontranfe", "nconslotck",
    "nconsecomp", "nconsancom",
};

bool fail(Connection& c, QString* error) {
    if (error) *error = c.lastError();
    return false;
}

// The screens take counters of up to 16 digits and documents are numbered up to 14:
// PostgreSQL's INTEGER stops at ten digits (SQLite's is 64-bit already).
bool widenCounters(Connection& c, QString* error) {
    if (!c.isPostgres()) return true;
    for (const char* column : kCounters)
        if (!c.exec(QStringLiteral("ALTER TABLE bactasbanc ALTER COLUMN %1 TYPE BIGINT").arg(QLatin1String(column))))
            return fail(c, error);
    return true;
}

// The format tables of a new installation hold the formats of our own writers, and only
// those (a routine name elsewhere would name nothing the program runs).
bool seedFormats(Connection& c, QString* error) {
    for (const BankFileFormat& f : bankFileFormats()) {
        const QString table = f.kind == BankFileFormat::Kind::Transfer ? QStringLiteral("baformato") : QStringLiteral("baformatc");
        if (!c.exec(QStringLiteral("INSERT INTO %1 (ccodformba, cprocedi) VALUES (?, ?) ON CONFLICT (ccodformba) DO NOTHING")
                        .arg(table),
                    {f.code, f.routine}))
            return fail(c, error);
    }
    return true;
}

// The "no file" format in both tables, for new and existing databases alike; a row of that
// code already there is kept as it is.
bool layNoFileFormat(Connection& c, QString* error) {
    for (const char* table : {"baformato", "baformatc"})
        if (!c.exec(QStringLiteral("INSERT INTO %1 (ccodformba, cprocedi) VALUES (?, ?) ON CONFLICT (ccodformba) DO NOTHING")
                        .arg(QLatin1String(table)),
                    {kNoFileFormat, QString()}))
            return fail(c, error);
    return true;
}

// The security parameters are one row that every reader takes as it is.
bool seedSecurityRow(Connection& c, QString* error) {
    const Value rows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM gesegurban"));
    if (rows.isNull()) return fail(c, error);
    if (rows.toInt() == 0 && !c.exec(QStringLiteral("INSERT INTO gesegurban DEFAULT VALUES"))) return fail(c, error);
    return true;
}

const std::vector<ColumnDef> kFormatColumns = {text(QStringLiteral("ccodformba"), 10), text(QStringLiteral("cprocedi"), 60)};

}  // namespace

// Yes/no switches start off ("N"): what the bank screens let a user change stays locked
// until an administrator opens it. The bank closing keeps at least 180 days.
const std::vector<ColumnDef>& bankSecurityColumns() {
    static const std::vector<ColumnDef> columns = {
        flag(QStringLiteral("csegurbanc")),
        whole(QStringLiteral("nnumdiarei")),
        whole(QStringLiteral("nnumdiaren")),
        flag(QStringLiteral("cutifecliq")),
        flag(QStringLiteral("cocultsald")),
        flag(QStringLiteral("cligaasoci")),
        flag(QStringLiteral("cmodconcil")),
        flag(QStringLiteral("cmodsalcon")),
        whole(QStringLiteral("nnumdiaent")),
        flag(QStringLiteral("cmodicuent")),
        whole(QStringLiteral("nlongcuent")),
        text(QStringLiteral("crutatrans"), 250),
        whole(QStringLiteral("nmindiacie"), 180),
        text(QStringLiteral("ccartatran"), 14),
        text(QStringLiteral("crutadocum"), 60),
        flag(QStringLiteral("cordengene")),
        flag(QStringLiteral("cenviaword")),
        flag(QStringLiteral("cgenuniant")),
        flag(QStringLiteral("cuticonftr")),
        flag(QStringLiteral("cagrectaas")),
        flag(QStringLiteral("pergensoli")),
        flag(QStringLiteral("cnofechsup")),
        flag(QStringLiteral("cactimaest")),
        flag(QStringLiteral("cusaconh2h")),
        whole(QStringLiteral("nconsech2h")),
    };
    return columns;
}

std::vector<Step> noFileFormatSteps() { return {Step(layNoFileFormat)}; }

std::vector<Step> bankSetupSteps() {
    return {
        // Formats of transfer files and of cheque authorisations: a code and the name of
        // the routine that writes the file.
        ensureTable(QStringLiteral("baformato"), kFormatColumns, {QStringLiteral("ccodformba")}),
        ensureTable(QStringLiteral("baformatc"), kFormatColumns, {QStringLiteral("ccodformba")}),
        Step(seedFormats),
        // At most one bank is the default one, whoever saves it.
        ensureIndex(QStringLiteral("bainstbanc_predeterminado"), QStringLiteral("bainstbanc"),
                    {QStringLiteral("cescogeban")}, true, QStringLiteral("cescogeban = 'S'")),
        Step(widenCounters),
        // The bank security parameters: a table the member parameters also read, one row.
        ensureTable(QStringLiteral("gesegurban"), bankSecurityColumns()),
        Step(seedSecurityRow),
    };
}

}  // namespace schema
