/*
 * Turns a finished run into a printed report, a spreadsheet, or both. The request is matched
 * against an ordered table, whose first fitting row gives the layout, the kind of rows to prepare
 * and the export number. The rows then come from the run as they are, from a running-balance pass
 * or from a grouping pass. When exporting, the sheet is written first and the user is asked
 * whether to print as well; a failed export or a No ends there with an empty layout. Otherwise the
 * overrides may replace the layout, the report values are filled in and the callback receives it
 * all.
 */
#include "AnalyticLedgerOutput.h"

#include "LedgerBalances.h"
#include "clases/print/Prints_Reportes.h"
#include "services/Dialogs.h"

#include <QHash>

namespace analyticledger {

namespace {

using periodfacts::isClient;

// The conditions overlap, so their order in a table, not their order here, decides which one wins.
enum class When {
    OriginCurrency, Format2, Format3, ObservationsFor0054, Observations, ByEntryType, ByDate, ByAccount,
    OpeningBalance, Vertical, Always,
};

// A row of the layout tables: when it applies, its layout (another one for a client), what
// it prepares and its export number.
struct Row {
    When when;
    const char* layout;
    const char* client = nullptr;
    const char* clientLayout = nullptr;
    Prepared prepared = Prepared::Nothing;
    int exportNumber = 0;
};

// Order is priority: with both originCurrency and format 2 set, the first row wins and sheet 9 is
// exported from coreanali5. There is no Format3 row, so an export in format 3 is decided by the
// options further down, ending at the Always row.
const Row kExportTable[] = {
    {When::OriginCurrency, "coreanali5", nullptr, nullptr, Prepared::Nothing, 9},
    {When::Format2, "coreanalf2", "E048", "coreanalf5", Prepared::Balances, 1},
    {When::Observations, "coreanal1a", nullptr, nullptr, Prepared::Nothing, 2},
    {When::ByEntryType, "coreanata1", nullptr, nullptr, Prepared::ByEntryType, 4},
    {When::ByDate, "coreanafe1", nullptr, nullptr, Prepared::ByDate, 5},
    {When::ByAccount, "coreanacue", nullptr, nullptr, Prepared::ByAccount, 6},
    {When::OpeningBalance, "coreanali4", nullptr, nullptr, Prepared::OpeningBalance, 7},
    {When::Vertical, "coreanali1", "0003", "coreanali8", Prepared::Nothing, 2},
    {When::Always, "coreanali3", "0054", "coreanal33", Prepared::Nothing, 3},
};

// ObservationsFor0054 has to stay ahead of Observations, which would also hold for that client and
// hide it. The grouping rows prepare nothing here because their printed layouts read the ungrouped
// lines.
const Row kPrintTable[] = {
    {When::OriginCurrency, "coreanali5"},
    {When::Format2, "coreanalf2", "E048", "coreanalf5", Prepared::Balances},
    {When::Format3, "coreanali6"},
    {When::ObservationsFor0054, "coreanal1B"},
    {When::Observations, "coreanal1a"},
    {When::ByEntryType, "coreanata1"},
    {When::ByDate, "coreanafe1"},
    {When::ByAccount, "coreanacue"},
    {When::OpeningBalance, "coreanali4", nullptr, nullptr, Prepared::OpeningBalance},
    {When::Vertical, "coreanali1", "0003", "coreanali8"},
    {When::Always, "coreanali3", "0054", "coreanal33"},
};

// Client 0032's special format: the print table without the installations' layouts, and
// coreanali9 for the vertical page.
const Row kSpecialTable[] = {
    {When::OriginCurrency, "coreanali5"},
    {When::Format2, "coreanalf2", nullptr, nullptr, Prepared::Balances},
    {When::Format3, "coreanali6"},
    {When::Observations, "coreanal1a"},
    {When::ByEntryType, "coreanata1"},
    {When::ByDate, "coreanafe1"},
    {When::ByAccount, "coreanacue"},
    {When::OpeningBalance, "coreanali4", nullptr, nullptr, Prepared::OpeningBalance},
    {When::Vertical, "coreanali9"},
    {When::Always, "coreanali3"},
};

// The switch has no default, so a compiler can warn when a new condition is left out; the return
// after it covers a value outside the enum.
bool holds(When when, const Request& r) {
    switch (when) {
    case When::OriginCurrency: return r.originCurrency;
    case When::Format2: return r.format == 2;
    case When::Format3: return r.format == 3;
    case When::ObservationsFor0054: return r.observations && isClient(r.client, "0054");
    case When::Observations: return r.observations;
    case When::ByEntryType: return r.groupByEntryType;
    case When::ByDate: return r.groupByDate;
    case When::ByAccount: return r.groupByAccount;
    case When::OpeningBalance: return r.openingBalance;
    case When::Vertical: return r.form == 1;
    case When::Always: return true;
    }
    return false;
}

// The fields of each grouped set after debitos and creditos, and how many lead as its key.
struct Grouping {
    QStringList fields;
    // Counts csigmoneda among the leading fields although keyOf skips it: 4 leading fields make a
    // key of three parts, 2 make a key of two.
    int keys;
};
Grouping groupingOf(Prepared p) {
    const QStringList opening{"ndebmesant", "ncremesant", "ndebacumes", "ncreacumes", "ndebacume2", "ncreacume2", "crangocont"};
    switch (p) {
    case Prepared::ByEntryType:
        return {QStringList{"ccuentacon", "cdescripci", "csigmoneda", "ctipasient", "cdesasien"} + opening, 4};
    case Prepared::ByDate: return {QStringList{"ccuentacon", "cdescripci", "csigmoneda", "dfechaasie"} + opening, 4};
    default: return {QStringList{"ccuentacon", "cdescripci", "csigmoneda"} + opening, 2};
    }
}

// The group's key: its account, description and (but for curcuentas) type or date.
QString keyOf(const Cursor& rows, int r, const Grouping& g) {
    QStringList parts;
    // Lines that differ only in csigmoneda therefore fall in one group, which shows the value of
    // its first line.
    for (int k = 0; k < g.keys; ++k)
        if (g.fields[k] != QLatin1String("csigmoneda")) parts << rows.value(r, g.fields[k]).toString().trimmed();
    // The separator keeps neighbouring parts apart: without it "1" with "23" and "12" with "3"
    // would give the same key.
    return parts.join(QChar(0x1f));
}

void presentWithReportOutput(const QString& layout, const Cursor& rows, const ReportVariables& values) {
    if (auto report = Prints_Reportes::create(layout, QString::fromLatin1(kScreen), QStringLiteral("S"), rows, values))
        report->show();
}

}  // namespace

LayoutChoice tableChoice(const Request& r, bool exporting) {
    // Generic because the tables are arrays of different lengths, each taken by reference.
    auto pick = [&](const auto& table) {
        for (const Row& row : table) {
            if (!holds(row.when, r)) continue;
            const bool forClient = row.client && isClient(r.client, row.client);
            return LayoutChoice{QString::fromLatin1(forClient ? row.clientLayout : row.layout), row.prepared,
                                exporting ? row.exportNumber : 0};
        }
        // Each table ends in an Always row, so this is reached only if a table loses it.
        return LayoutChoice{};
    };
    // Tested before exporting, so a special form uses its own table in both cases; its rows carry
    // export number 0.
    if (r.special != SpecialForm::None) return pick(kSpecialTable);
    return exporting ? pick(kExportTable) : pick(kPrintTable);
}

// Works in one pass without needing sorted input: groups come out in the order their first line
// appears, and the hash maps a key to its output row. Lines of DB 100, DB 50 and CR 30 under one
// key give debitos 150 and creditos 30.
Cursor groupedSet(const Cursor& curmovactu, Prepared grouping) {
    const Grouping g = groupingOf(grouping);
    Cursor out(QStringList{"debitos", "creditos"} + g.fields);
    QHash<QString, int> groups;
    for (int r = 0; r < curmovactu.rowCount(); ++r) {
        const QString key = keyOf(curmovactu, r, g);
        auto found = groups.constFind(key);
        int row;
        if (found == groups.constEnd()) {
            Cursor::Row values{Decimal(), Decimal()};
            // Taken from the group's first line only; the opening accumulations are carried over,
            // not summed.
            for (const QString& field : g.fields) values.push_back(curmovactu.value(r, field));
            row = out.append(std::move(values));
            groups.insert(key, row);
        } else {
            row = found.value();
        }
        const QString kind = curmovactu.value(r, "ctipomovim").toString().trimmed();
        const Decimal amount = curmovactu.value(r, "nmontomovi").toDecimal();
        // Columns 0 and 1 are debitos and creditos, as laid out above. A line of another kind
        // still creates its group but adds no amount.
        if (kind == u"DB") out.replace(row, QStringLiteral("debitos"), out.value(row, 0).toDecimal() + amount);
        else if (kind == u"CR") out.replace(row, QStringLiteral("creditos"), out.value(row, 1).toDecimal() + amount);
    }
    out.first();
    return out;
}

// For example, a DB line of 100 with "+" and a CR line of 40 with "-" total 60. Lines of other
// kinds are skipped whatever their sign, and no lines give zero.
Decimal signedTotal(const Cursor& curmovactu) {
    Decimal total;
    for (int r = 0; r < curmovactu.rowCount(); ++r) {
        const QString kind = curmovactu.value(r, "ctipomovim").toString().trimmed();
        if (kind != u"DB" && kind != u"CR") continue;
        const Decimal amount = curmovactu.value(r, "nmontomovi").toDecimal();
        total = curmovactu.value(r, "signo").toString() == u"+" ? total + amount : total - amount;
    }
    return total;
}

QString AnalyticLedgerOutput::exportedQuestion() {
    return QStringLiteral("Los datos del Reporte fueron exportados Exitosamente\n"
                          "¿Desea imprimir o ver el Reporte además de exportarlo?");
}

QString AnalyticLedgerOutput::descriptionQuestion() {
    return QStringLiteral("El nuevo formato solicitado con la descripción y la cuenta contable "
                          "solo se puede emitir con la orientación horizontal de la página.\n\n"
                          "¿Desea imprimir el nuevo formato con la descripción? "
                          "Si da clic en No se emitirá el formato anterior con la orientación vertical sin los cambios solicitados.");
}

// The exporter is borrowed, not owned: it may be null, but otherwise must outlive this object. An
// empty callback is replaced by the default report output, so output can call it unchecked.
AnalyticLedgerOutput::AnalyticLedgerOutput(AnalyticLedgerExport* exporter, Present present)
    : m_exporter(exporter), m_present(present ? std::move(present) : Present(presentWithReportOutput)) {}

AnalyticLedgerOutput::Result AnalyticLedgerOutput::output(const Request& r, const AnalyticLedgerRun::Result& run) const {
    Result out;
    // The special format never writes a spreadsheet.
    const bool exporting = r.exportToSheet && r.special == SpecialForm::None;
    const LayoutChoice choice = tableChoice(r, exporting);
    switch (choice.prepared) {
    case Prepared::Nothing: out.rows = run.curmovactu; break;
    case Prepared::OpeningBalance: out.rows = run.curFinal; break;
    case Prepared::Balances: out.rows = ledgerbalances::runningBalances(run.curmovactu, false); break;
    // Grouped sets are built only for the spreadsheet; when printing, the same choice would read
    // the plain lines.
    default: out.rows = exporting ? groupedSet(run.curmovactu, choice.prepared) : run.curmovactu; break;
    }
    if (exporting) {
        // Without a spreadsheet writer there is nothing to export, and so nothing to ask.
        if (!m_exporter || !m_exporter->exportSheet(choice.exportNumber, out.rows)) return out;
        // Set only after a successful write, so a caller can tell an export without printing
        // (number set, layout empty) from a failed one (number 0).
        out.exportNumber = choice.exportNumber;
        // The printed grouping layouts read the lines, so the grouped set is dropped once
        // exported. Balance rows stay, as their layouts read them in print too.
        if (choice.prepared == Prepared::ByEntryType || choice.prepared == Prepared::ByDate || choice.prepared == Prepared::ByAccount)
            out.rows = run.curmovactu;
        if (!Dialogs::current().question(exportedQuestion(), kTitle, Dialogs::YesNo, Dialogs::Yes)) return out;
    }

    // From here only the layout name changes; the rows stay as the table choice prepared them.
    // Later overrides win over earlier ones.
    QString layout = choice.layout;
    if (isClient(r.client, "0165") && r.format == 1) layout = QStringLiteral("coreanali7");
    // Compares the current layout, so a client or special-format layout such as coreanali7,
    // coreanali8 or coreanali9 is left alone. On a vertical page a No keeps coreanali1.
    if (r.cmostcolad) {
        if (r.form == 1 && layout == u"coreanali1") {
            if (Dialogs::current().question(descriptionQuestion(), kTitle, Dialogs::YesNo, Dialogs::Yes))
                layout = QStringLiteral("coreanal1c");
        } else if (r.form == 2 && layout == u"coreanali3") {
            layout = QStringLiteral("coreanal1c");
        }
    }
    // Applied last, so these replace whatever was chosen above, and the detailed form wins when
    // both are set.
    if (r.detailedSpecial) layout = QStringLiteral("coreanalf3");
    else if (r.summarised) layout = QStringLiteral("coreanalf4");

    // The total is taken from the run's lines, not from out.rows, which may hold balance rows
    // instead.
    out.values = ReportVariables{
        {QStringLiteral("vlcc_montot"), signedTotal(run.curmovactu)},
        {QStringLiteral("vlcc_fechainici"), r.start.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("vlcc_fechafinal"), r.end.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("cdesmovimi"), run.values.cdesmovimi},
        {QStringLiteral("cfechainic"), run.values.cfechainic},
        {QStringLiteral("cfechafina"), run.values.cfechafina},
        {QStringLiteral("vlcc_logo"), run.values.logo},
        {QStringLiteral("vpbc_cdescrepor"), run.values.description},
        {QStringLiteral("vpbc_cemisaldos"), QStringLiteral("S")},
    };
    for (const QString& column : run.curlogo.columns()) out.values.set(column, run.curlogo.value(0, column));
    out.layout = layout;
    // Puts the cursor back on its first row before the report reads it.
    out.rows.first();
    m_present(layout, out.rows, out.values);
    return out;
}

}  // namespace analyticledger
