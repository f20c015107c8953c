#include "EmployersSchema.h"

namespace schema {

namespace {

// A step that gives a one-row table its row when it has none (the row comes with the
// database; every reader takes the row there is).
Step ensureOneRow(const QString& table) {
    return Step([table](Connection& c, QString* error) {
        const Value rows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        bool ok = !rows.isNull();
        if (ok && rows.toInt() == 0) ok = c.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        if (!ok && error) *error = c.lastError();
        return ok;
    });
}

// One row per labour condition; the employer columns are empty unless their flag is "S".
const std::vector<ColumnDef>& labourConditionColumns() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccondlabor"), 2),    text(QStringLiteral("cnombcondl"), 30),
        text(QStringLiteral("centrasale"), 1),    flag(QStringLiteral("cmodificar")),
        text(QStringLiteral("ccondasoci"), 2),    text(QStringLiteral("cformapago"), 2),
        text(QStringLiteral("ccustofirme"), 1),   text(QStringLiteral("cperdesliq"), 4),
        flag(QStringLiteral("cmodfecins")),       flag(QStringLiteral("cmodfecent")),
        flag(QStringLiteral("cpermmodif")),       text(QStringLiteral("ccuenconta"), 35),
        flag(QStringLiteral("cvalcamint")),       text(QStringLiteral("cinstudest"), 10),
        flag(QStringLiteral("cvalinstor")),       text(QStringLiteral("cinstuorig"), 10),
        flag(QStringLiteral("cvalfecing")),       flag(QStringLiteral("cprasigaut")),
        text(QStringLiteral("clistaprec"), 4),
    };
    return columns;
}

}  // namespace

const std::vector<ColumnDef>& employerColumns() {
    static const std::vector<ColumnDef> columns = [] {
        std::vector<ColumnDef> c = {
            text(QStringLiteral("cinstasoc"), 10),
            text(QStringLiteral("cnombinsti"), 80),
        };
        for (int slot = 1; slot <= 4; ++slot) c.push_back(text(QStringLiteral("ccodplani%1").arg(slot), 2));
        c.push_back(text(QStringLiteral("ctipasient"), 3));
        for (int slot = 1; slot <= 4; ++slot) c.push_back(timestamp(QStringLiteral("dFecCorte%1").arg(slot)));
        c.push_back(text(QStringLiteral("ctipoplani"), 1, QStringLiteral("A")));
        c.push_back(timestamp(QStringLiteral("dfeccalint")));
        c.push_back(text(QStringLiteral("cformatenv"), 1, QStringLiteral("A")));
        c.push_back(text(QStringLiteral("cformatrec"), 1, QStringLiteral("A")));
        c.push_back(flag(QStringLiteral("ctrantrape")));
        c.push_back(flag(QStringLiteral("cconsitran")));
        c.push_back(flag(QStringLiteral("cobligacob")));
        c.push_back(text(QStringLiteral("csiglasins"), 10));
        c.push_back(text(QStringLiteral("ccuentacon"), 35));
        c.push_back(flag(QStringLiteral("cenviddcon")));
        c.push_back(text(QStringLiteral("ccodcretxt"), 4));
        c.push_back(flag(QStringLiteral("cactuespec")));
        c.push_back(flag(QStringLiteral("cenvsocioR")));
        c.push_back(flag(QStringLiteral("cproysamen")));
        c.push_back(whole(QStringLiteral("nlongidaso")));
        // The payroll consecutives stay null outside the one installation that keeps them.
        for (int slot = 1; slot <= 4; ++slot) c.push_back(nullable(text(QStringLiteral("cconsplan%1").arg(slot), 4)));
        c.push_back(flag(QStringLiteral("cHistorDvg")));
        c.push_back(text(QStringLiteral("ccodcooper"), 4));
        c.push_back(flag(QStringLiteral("ctrasautom")));
        // A schema and a view of the payroll's source: plain identifiers only.
        c.push_back(text(QStringLiteral("cesquemaco"), 63));
        c.push_back(text(QStringLiteral("cvistacone"), 63));
        c.push_back(text(QStringLiteral("cprefijoin"), 1));
        // Columns that only some installations use.
        c.push_back(flag(QStringLiteral("copermordi")));
        c.push_back(whole(QStringLiteral("noperdiave")));
        c.push_back(flag(QStringLiteral("cusafecliq")));
        c.push_back(text(QStringLiteral("cprefiinst"), 4));
        c.push_back(flag(QStringLiteral("cactivpref")));
        c.push_back(flag(QStringLiteral("ccambiofec")));
        c.push_back(timestamp(QStringLiteral("dfeincamfe")));
        return c;
    }();
    return columns;
}

Migration employersMigration(int version) {
    Migration m{version, {}};
    m.statements.push_back(ensureTable(QStringLiteral("asinttrab"), employerColumns(), {QStringLiteral("cinstasoc")}));
    // The payroll program of an employer, one row per company (the installation's client
    // code) and employer. The name is a plain upper-case word that the payroll maps onto
    // one of its own routines; it never names code to load.
    m.statements.push_back(ensureTable(QStringLiteral("plformatos"),
                                       {text(QStringLiteral("ccompania"), 6), text(QStringLiteral("cinstasoc"), 10),
                                        text(QStringLiteral("cprograma"), 12)},
                                       {QStringLiteral("ccompania"), QStringLiteral("cinstasoc")}));
    // Employers assigned to other employers: read here only to protect an employer.
    m.statements.push_back(ensureTable(QStringLiteral("asotrasins"), {text(QStringLiteral("cinstuasoc"), 10)}));
    m.statements.push_back(ensureTable(QStringLiteral("ascondlabo"), labourConditionColumns(), {QStringLiteral("ccondlabor")}));
    // What the employer and labour-condition screens read of the member catalogues and of
    // the price lists kept by another area.
    m.statements.push_back(ensureTable(QStringLiteral("astipoplan"),
                                       {text(QStringLiteral("ctipoplani"), 2), text(QStringLiteral("cnombtipop"), 30),
                                        amount(QStringLiteral("nnumerdias"), 5, 1)},
                                       {QStringLiteral("ctipoplani")}));
    m.statements.push_back(ensureTable(QStringLiteral("ascondasoc"),
                                       {text(QStringLiteral("ccondasoci"), 2), text(QStringLiteral("cnombconda"), 30)},
                                       {QStringLiteral("ccondasoci")}));
    m.statements.push_back(ensureTable(QStringLiteral("asformpago"),
                                       {text(QStringLiteral("cformapago"), 2), text(QStringLiteral("cnombforma"), 30)},
                                       {QStringLiteral("cformapago")}));
    m.statements.push_back(ensureTable(QStringLiteral("intipclien"),
                                       {text(QStringLiteral("ccodtipcli"), 4), text(QStringLiteral("cnomtipcli"), 40)},
                                       {QStringLiteral("ccodtipcli")}));
    return m;
}

Migration generalParametersMigration(int version) {
    Migration m{version, {}};
    // One row, no key. A new installation names its statement files ".PDF", sends mail
    // through the SMTP server, exports with the spreadsheet application and runs on its
    // own premises; the folders are set by the installation.
    m.statements.push_back(ensureTable(QStringLiteral("geparamgen"),
                                       {text(QStringLiteral("cextencion"), 3, QStringLiteral("PDF")),
                                        text(QStringLiteral("crutaimpre"), 250), text(QStringLiteral("crutarctem"), 250),
                                        flag(QStringLiteral("cusamapi")), text(QStringLiteral("cDireccIP"), 100),
                                        flag(QStringLiteral("cutiopeofi")), flag(QStringLiteral("ceslanubec"))}));
    m.statements.push_back(ensureOneRow(QStringLiteral("geparamgen")));
    m.statements.push_back(ensureTable(QStringLiteral("asdivision"),
                                       {text(QStringLiteral("cidivision"), 10), text(QStringLiteral("cnombdivis"), 60)},
                                       {QStringLiteral("cidivision")}));
    m.statements.push_back(ensureTable(QStringLiteral("ascondeleg"),
                                       {text(QStringLiteral("ccondelega"), 10), text(QStringLiteral("cnombconde"), 30)},
                                       {QStringLiteral("ccondelega")}));
    return m;
}

}  // namespace schema
