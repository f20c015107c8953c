/*
 * Turns the rows answered by the report query into what a layout prints, or into a failure
 * carrying its message. The detailed rows are asked for first; a comparison or an ungrouped report
 * passes them on unchanged, a grouping folds them in memory, and a file validation swaps them for
 * amounts read per budget item. Grouped rows have the same eleven columns whichever way they were
 * made, so the join with files and counts and the text of the instalment parts work on both.
 * Between runs just the connection and the screen name for the error log are kept.
 */
#include "SentReportRun.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <algorithm>
#include <map>

namespace payroll::sentreport {

namespace sr = schema::payroll::sentreport;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The order matters: regroup() and the validation branch of run() append their values by position,
// so a column added or moved here has to change in both.
const QStringList kGroupColumns = {s("codigo"), s("detalle"), s("total"), s("porcentaje"), s("conteo"), s("conteoarchivo"),
                                   s("ncargos"), s("nmora"), s("ninteres"), s("npoliza"), s("amortizacion")};

struct Group {
    QString code, detail, origin, order;
    // origin is filled for products and order for members; they serve the sorting and are not
    // written to the result.
    Decimal total = 0, percent = 0, interest = 0;
    int count = 0;
};

// Trimming here lets padded codes from different queries match as map keys.
QString text(const Cursor& c, int row, const char* column) { return c.value(row, s(column)).toString().trimmed(); }

}  // namespace

CodeFilter marksFilter(const Cursor& catalogue, const QString& codeColumn, const QString& markColumn) {
    CodeFilter f;
    // Falls at the first unmarked row. With A and C marked and B not, the filter holds A and C;
    // with no mark in a filled catalogue it holds no code and is not the everything filter, which
    // is how the screen recognises an empty selection.
    bool every = true;
    for (int row = 0; row < catalogue.rowCount(); ++row) {
        if (catalogue.value(row, markColumn).toInt() == 1) f.codes << catalogue.value(row, codeColumn).toString().trimmed();
        else every = false;
    }
    if (every) return CodeFilter::everything();
    std::sort(f.codes.begin(), f.codes.end());
    return f;
}

// Groups stay in the order they first appear, and a map leads from key to position, so one pass
// over the rows is enough. Totals by origin keep that first-seen order, since no sort below
// applies to them.
Cursor regroup(const Cursor& detailed, int grouping, bool byName) {
    std::vector<Group> groups;
    std::map<QString, size_t> index;
    for (int row = 0; row < detailed.rowCount(); ++row) {
        QString key;
        Group g;
        switch (grouping) {
        case kOrigin:
            key = g.code = text(detailed, row, "corigdeduc");
            g.detail = key == u"CR" ? s("TOTAL EN CREDITOS") : s("TOTAL EN PRODUCTOS");
            break;
        case kProduct:
            key = g.code = text(detailed, row, "codded");
            g.detail = text(detailed, row, "coddet");
            g.origin = text(detailed, row, "corigdeduc");
            // The origin is part of the key, so the same code under two origins gives two groups
            // instead of one sum.
            key = g.origin + u'|' + g.code;
            break;
        case kBudgetItem:
            // The detail stays empty here; joinFiles() later puts the file's name in it.
            key = g.code = text(detailed, row, "ccodpresup");
            break;
        default:
            key = g.code = text(detailed, row, "cidasociad");
            g.detail = text(detailed, row, "cnombreaso");
            g.order = byName ? g.detail : g.code;
            break;
        }
        // The position offered is used just for a new key, and equals the index that push_back()
        // then gives the group. It must therefore be taken before the push.
        auto [it, added] = index.emplace(key, groups.size());
        if (added) groups.push_back(g);
        Group& into = groups[it->second];
        into.total += detailed.value(row, s("monto")).toDecimal();
        // Percentages are added up for members alone; the other groupings print 0.
        if (grouping == kMember) into.percent += detailed.value(row, s("porce")).toDecimal();
        into.interest += detailed.value(row, s("intereses")).toDecimal();
        ++into.count;
    }
    if (grouping == kProduct)
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            return a.origin != b.origin ? a.origin < b.origin : a.detail < b.detail;
        });
    else if (grouping == kBudgetItem)
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.code < b.code; });
    else if (grouping == kMember)
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            // The code breaks ties, so two members with the same name keep a fixed order.
            return a.order != b.order ? a.order < b.order : a.code < b.code;
        });
    Cursor out(kGroupColumns);
    // Rounding waits until the sums are complete: three amounts of 1.004 give 3.012 and print as
    // 3.01, while rounding each one first would give 3.00. The -999 holds the place of the file's
    // count until joinFiles() replaces it.
    for (const Group& g : groups)
        out.append({g.code, g.detail, g.total.rounded(2), g.percent.rounded(2), g.count, -999, Decimal(0), Decimal(0),
                    g.interest.rounded(2), Decimal(0), Decimal(0)});
    out.first();
    return out;
}

Cursor joinFiles(const Cursor& grouped, const Cursor& files, const Cursor& counts) {
    std::map<QString, QString> names;
    std::map<QString, Value> records;
    // A code that appears twice keeps the name from its last row; the counts below behave the same
    // way.
    for (int row = 0; row < files.rowCount(); ++row) names[text(files, row, "ccodpresup")] = text(files, row, "cnombarchi");
    for (int row = 0; row < counts.rowCount(); ++row)
        records[text(counts, row, "ccodpresup")] = counts.value(row, s("conteoarchivo"));
    Cursor out(grouped.columns());
    for (int row = 0; row < grouped.rowCount(); ++row) {
        const QString code = grouped.value(row, s("codigo")).toString().trimmed();
        auto name = names.find(code);
        auto count = records.find(code);
        // A row needs both matches: a budget item with a file but no count is left out, as is one
        // with a count but no file.
        if (name == names.end() || count == records.end()) continue;
        Cursor::Row r = grouped.row(row);
        r[size_t(out.columnIndex(s("detalle")))] = name->second;
        r[size_t(out.columnIndex(s("conteoarchivo")))] = count->second;
        out.append(std::move(r));
    }
    out.sort({s("codigo")});
    out.first();
    return out;
}

void addInstalmentDetails(Cursor& grouped, bool show) {
    // The column is added even when the details are off, so the rows have the same shape in both
    // cases.
    if (!grouped.hasColumn(s("detallecuota"))) grouped.addColumn(s("detallecuota"), QString());
    if (!show) return;
    grouped.scan([](Cursor& c, int row) {
        auto part = [&](const char* label, const char* column) {
            return s(label) + c.value(row, s(column)).toDecimal().toString(2);
        };
        c.replace(row, s("detallecuota"),
                  part("Cargos: ", "ncargos") + s("   ") + part("Mora: ", "nmora") + s("   ") + part("Intereses: ", "ninteres") +
                      s("   ") + part("Póliza: ", "npoliza") + s("   ") + part("Amortización: ", "amortizacion"));
    });
}

Outcome SentReportRun::failure(const QString& text, const QString& title, Dialogs::Icon icon) {
    Outcome o;
    o.message = {text, title, icon, Dialogs::Ok, Dialogs::Ok};
    return o;
}

Outcome SentReportRun::run(Request request, int grouping, bool client0343) {
    // Validation overrides the caller's grouping, because its amounts come per budget item and
    // need the join with the files below.
    if (request.validate) grouping = kBudgetItem;
    Cursor rows;
    QString why;
    if (!sr::reportRows(m_c, request, &rows, &why)) {
        errorlog::recordLast(m_screen, m_c);
        return failure(sqlErrorMessage(why) + s("\nSe produjo una inconsistencia al seleccionar los datos."), s("Mensaje"),
                       Dialogs::Icon::Stop);
    }
    if (rows.isEmpty())
        return failure(s("No se procesaron datos para la consulta"), s("Mensaje"), Dialogs::Icon::Information);
    Outcome o;
    o.grouping = grouping;
    if (!request.compare && grouping != kNone) {
        // Reads row 0 of the main call's rows, so the headings must be taken before rows is
        // replaced by the grouped ones, which lack these columns.
        const auto first = [&](const char* code, const char* name) {
            return text(rows, 0, code) + u'-' + text(rows, 0, name);
        };
        o.cutOff = rows.value(0, s("dfechacort")).toDate().toString(s("dd/MM/yyyy"));
        o.employer = first("cinstasoc", "cnombinsti");
        o.payrollType = first("ctipoplani", "cnombtipop");
        if (request.validate) {
            Cursor amounts;
            if (!sr::fileValidationRows(m_c, request.selection, &amounts, &why)) {
                errorlog::recordLast(m_screen, m_c);
                return failure(s("Hubo problemas para determinar el número de Registros y los Montos por Partida "
                                 "Presupuestaria desde la Base de Datos\nPor favor consulte con su proveedor"),
                               s("Archivo de Envío"), Dialogs::Icon::Stop);
            }
            // Rebuilt in the columns of regroup(), so that the steps after this branch need not
            // know where the amounts came from. Here the parts of the instalments carry real
            // values, where regroup() leaves all but the interest at 0.
            Cursor grouped(kGroupColumns);
            for (int row = 0; row < amounts.rowCount(); ++row)
                grouped.append({amounts.value(row, s("codigo")), QString(), amounts.value(row, s("total")),
                                amounts.value(row, s("porcentaje")), amounts.value(row, s("conteo")), -999,
                                amounts.value(row, s("ncargos")), amounts.value(row, s("nmora")),
                                amounts.value(row, s("ninteres")), amounts.value(row, s("npoliza")),
                                amounts.value(row, s("amortizacion"))});
            rows = std::move(grouped);
        } else {
            rows = regroup(rows, grouping, request.byName);
        }
        if (grouping == kBudgetItem) {
            Cursor files, counts;
            if (!sr::budgetFiles(m_c, request.selection.employer, &files, &why)) {
                errorlog::recordLast(m_screen, m_c);
                return failure(s("Hubo problemas para recuperar las descripciones de las partidas presupuestarias desde la "
                                 "Base de Datos\nPor favor revise las descripciones de las Partidas Presupuestarias en el "
                                 "Mantenimiento de Insticiones \n e intente de nuevo \nSi el problema persiste, consulte con "
                                 "su proveedor"),
                               s("Generando Reporte"), Dialogs::Icon::Stop);
            }
            if (!sr::fileRecordCounts(m_c, request.selection, &counts, &why)) {
                errorlog::recordLast(m_screen, m_c);
                return failure(s("Hubo problemas para determinar el número de Registros en el Archivo de Envío desde la "
                                 "Base de Datos\nPor favor consulte con su proveedor"),
                               s("Generando Reporte"), Dialogs::Icon::Stop);
            }
            rows = joinFiles(rows, files, counts);
        }
    }
    // The comparison wins over a grouping, just as it skipped the regrouping above; the client's
    // own layout counts for ungrouped rows alone.
    o.layout = request.compare ? kLayoutComparison
               : grouping == kNone ? (client0343 ? kLayoutDetailed0343 : kLayoutDetailed)
                                   : kLayoutGrouped;
    o.rows = std::move(rows);
    o.rows.first();
    o.ok = true;
    return o;
}

}  // namespace payroll::sentreport
