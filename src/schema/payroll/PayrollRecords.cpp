/*
 * Holds the column lists of the payroll, draft and transfer tables and turns them into ordered
 * migration steps. Each list is built on its first call and handed out by reference from then on.
 * Several lists are derived from others: the draft history picks its columns from the drafts by
 * name, and the backups put a receipt key before the columns of the items and charges, so a change
 * to a base list spreads to them. Three step functions lay down the working tables, the draft
 * entries with their history, and the settlement backups.
 */
#include "PayrollRecords.h"

namespace schema::payroll {

namespace {
// One character per byte: names and SQL passed through here must stay plain ASCII.
QString s(const char* name) { return QString::fromLatin1(name); }
// Amounts of items and charges: two decimals, up to 999,999,999.99 and beyond.
ColumnDef money(const char* name) { return amount(s(name), 15, 2); }
ColumnDef chars(const char* name, int width) { return text(s(name), width); }
// Keeps the order given, which matters for keys and indexes: a search can use an index through its
// leading columns.
QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list) out << s(n);
    return out;
}
}  // namespace

// itemBackupColumns() derives from this list, so a column added here also enters the backup table
// casaldopla.
const std::vector<ColumnDef>& payrollItemColumns() {
    // Operation numbers are as wide as the loan's key (crprestamo.cnumoperac).
    static const std::vector<ColumnDef> columns = {
        chars("cidasociad", 20), chars("cinstuasoc", 10), chars("ctipoplani", 2), chars("ccodigener", 10),
        timestamp(s("dfechacort")), chars("ccoddeducc", 4), chars("cnumdeducc", 3), chars("cnumoperac", 20),
        chars("ccodigolin", 10), timestamp(s("dfechamovi")), timestamp(s("dfechaapli")), money("ncuotareal"),
        money("ncuotapaga"), money("npagosacum"), money("nsaldoactu"), chars("ctipomovim", 10),
        chars("casientoco", 30), chars("ctipasient", 3), chars("corigaplic", 1), chars("corigdeduc", 2),
        chars("cstatuspla", 1), chars("cidusuario", 20), chars("ccodigoges", 4), money("nmtocargos"),
        money("nmtomorato"), money("nmtointere"), money("nmtopoliza"), money("nmtoamorti"), chars("cnombalias", 20),
        chars("caplicareg", 1), chars("ciddeudorf", 20), chars("cnumrecibo", 10), chars("ccodtipabo", 4),
        flag(s("carregload")), money("nmtoarregl"), chars("cenviaplan", 1), money("nintnocobr"),
        money("ndiasnocob"), money("nmtointeto"), date(s("dfecinicor")), date(s("dfecultcal")),
        whole(s("nconsarreg")), amount(s("nintdeveng"), 18, 2),
    };
    return columns;
}

// The cut-off dfechacort is a date here but a timestamp in payrollItemColumns(), so a query that
// matches charges to items by cut-off has to bring both to the same form.
// itemChargeBackupColumns() takes over the whole list.
const std::vector<ColumnDef>& itemChargeColumns() {
    static const std::vector<ColumnDef> columns = {
        chars("cidasociad", 20), chars("cinstuasoc", 10), chars("ctipoplani", 2), date(s("dfechacort")),
        chars("ccodigocar", 4),  chars("corigdeduc", 2),  money("nmtocargos"),    money("nsaldocarg"),
        money("nultimpago"),     chars("cnumoperac", 20), chars("ccodigener", 10),
    };
    return columns;
}

// payrollRecordSteps() keys this table by loan and member, so a member stands at most once as
// guarantor of the same loan.
const std::vector<ColumnDef>& guarantorColumns() {
    static const std::vector<ColumnDef> columns = {
        chars("cnumoperac", 20), chars("cidasociad", 20), chars("ctipofiado", 1), money("ndeduccion"),
        flag(s("cdeduccred")),
        money("nmontcubre"), money("nmontcuota"), chars("cprioridad", 2), money("nsalfiador"), money("nsalprofia"),
        chars("cnombreaso", 42), chars("cnumtelhab", 8), chars("cnumteltra", 8), chars("cdireccasa", 150),
        chars("cdirectrab", 150), chars("clugartrab", 60), chars("ccodigogar", 4), timestamp(s("dfechacort")),
        chars("cnumedocum", 20), chars("cstatuscon", 1), chars("ccodentida", 4), chars("coperfinan", 20),
        chars("cpuestofia", 30), timestamp(s("dperiodedu")),
    };
    return columns;
}

// payrollRecordSteps() creates the first row naming ndias_mora alone. A column added here must
// therefore have a default or accept null, or that insert fails on a new database.
const std::vector<ColumnDef>& payrollParameterColumns() {
    // A new installation keeps its stored cut-off dates ahead (the stored date is the
    // next one to process), as the payroll window assumes before it reads the row.
    static const std::vector<ColumnDef> columns = {
        whole(s("ndias_mora")),  flag(s("cfcorteade"), u'S'), chars("cmodfeasdv", 1),  timestamp(s("dfechadeve")),
        flag(s("caplicintt")),   flag(s("caplicintp")),       flag(s("credoninte")),   flag(s("cutilconla")),
        chars("ccondlabor", 2),  flag(s("cutilstatu")),       chars("ccondasoci", 2),  chars("cctasobran", 4),
        flag(s("ccobrofijo")),   flag(s("callcredit")),
    };
    return columns;
}

// draftHistoryColumns() looks these columns up by name and takes their types and widths from here.
// A new or renamed column has to be entered in its order list too, or it stays out of the history
// without an error.
const std::vector<ColumnDef>& draftColumns() {
    // The first stub's columns (nidgirotra, cmovianula, corigenmov, corigdeduc,
    // ccodconcep, nmontogiro) lead; nidgirotra and nmontogiro are read by nothing. The
    // draft number is null on rows of an older database that had none.
    static const std::vector<ColumnDef> columns = {
        flag(s("cmovianula")), chars("corigenmov", 1), chars("corigdeduc", 2), chars("ccodconcep", 4),
        amount(s("nmontogiro"), 18, 2),
        nullable(bigWhole(s("nconstrans"))), chars("ccodigousu", 10), chars("cdeptousua", 10), chars("ccompania", 6),
        chars("csubcompa", 6), chars("cidasociad", 20), chars("ccodtipabo", 4), chars("ccodigolin", 10),
        chars("cnumoperac", 20), chars("ccoddeducc", 4), chars("cnumdeducc", 10), money("nmontotran"),
        money("namorprinc"), money("ninteresco"), money("ninteresmo"), money("nintcormor"), money("nmonpoliza"),
        money("nmontcargo"), money("nmontotros"), money("ncuotadmin"), whole(s("nnumecuota")), whole(s("ncuotcance")),
        money("ncuotapres"), money("ninterevol"), whole(s("npagosadel")), money("nsaldoactu"), money("nsaldinter"),
        money("ncomisinte"), money("nmtocargan"), chars("ccuentacon", 35), chars("ccodmoneda", 3),
        chars("cnumasient", 10), timestamp(s("dfechacrea")), timestamp(s("dfechaapli")), timestamp(s("dfepagreal")),
        chars("cobservaci", 250), chars("cidfiadore", 20), chars("cplanitran", 1), chars("ccreaplani", 1),
        chars("cConPlaTra", 1), chars("cnumtransf", 20), chars("ccodibanca", 4), chars("cstatustra", 1),
    };
    return columns;
}

const std::vector<ColumnDef>& draftHistoryColumns() {
    // The lambda runs once, on the first call, and its result stays for the life of the program.
    static const std::vector<ColumnDef> columns = [] {
        // The history has its own column order, different from that of the drafts, so a copy
        // between the two must name its columns. nmontogiro is the one draft column left out.
        // Names are compared with case, which matters for cConPlaTra.
        static const char* const order[] = {
            "nconstrans", "ccodigousu", "cdeptousua", "ccompania",  "csubcompa",  "cidasociad", "corigenmov",
            "ccodconcep", "nmontotran", "ccodigolin", "ccoddeducc", "cnumdeducc", "cnumoperac", "ccodtipabo",
            "ccuentacon", "cmovianula", "nsaldoactu", "namorprinc", "ninteresco", "ninteresmo", "nnumecuota",
            "nmontotros", "nmonpoliza", "nsaldinter", "ncomisinte", "dfechacrea", "dfechaapli", "nmontcargo",
            "nintcormor", "cstatustra", "corigdeduc", "cnumtransf", "ccodibanca", "ccodmoneda", "cnumasient",
            "ncuotadmin", "dfepagreal", "ncuotcance", "cobservaci", "cidfiadore", "cplanitran", "ccreaplani",
            "ncuotapres", "ninterevol", "npagosadel", "cConPlaTra", "nmtocargan",
        };
        std::vector<ColumnDef> out;
        // The outer loop runs over the names, so the result follows the order list and not the
        // drafts' own order. A name that matches no draft column simply adds nothing.
        for (const char* name : order)
            for (const ColumnDef& c : draftColumns())
                if (c.name == QLatin1String(name)) out.push_back(c);
        return out;
    }();
    return columns;
}

// Serves both cagirocarg and its history cahgirocar, so a charge row fits either table unchanged.
// The draft number has the same type as in draftColumns().
const std::vector<ColumnDef>& draftChargeColumns() {
    static const std::vector<ColumnDef> columns = {bigWhole(s("nconstrans")), chars("ccodigocar", 4), money("nmontocarg")};
    return columns;
}

// Ties an entry number to a draft number; the lines of the entry carry only the entry number, so
// the way from a draft to its lines leads through this table.
const std::vector<ColumnDef>& draftEntryColumns() {
    static const std::vector<ColumnDef> columns = {chars("cnumasient", 10), bigWhole(s("nconstrans"))};
    return columns;
}

// The lines belong to an entry through cnumasient, declared ten wide as in draftEntryColumns().
// ntipocambi is declared with six decimals against the two of nmontomovi: 1.234567 fits the first,
// while the second has room for 1.23.
const std::vector<ColumnDef>& draftEntryLineColumns() {
    static const std::vector<ColumnDef> columns = {
        chars("cnumasient", 10), chars("ccuentacon", 35),  chars("ctipomovim", 2),  money("nmontomovi"),
        chars("cdocurefer", 20), chars("cdetalleli", 250), amount(s("ntipocambi"), 18, 6), chars("cidasociad", 20),
    };
    return columns;
}

// The three key columns cidasociad, cnumtransf and ccodibanca have the same widths here as in
// draftColumns(), so a draft can hold the full key of a transfer without cutting it.
const std::vector<ColumnDef>& transferColumns() {
    static const std::vector<ColumnDef> columns = {
        chars("cnumtransf", 20), chars("cidasociad", 20), chars("ccodibanca", 4),  chars("cctabancar", 20),
        money("nmontotran"),     money("nmontoapli"),     timestamp(s("dfechatran")), chars("ccodigousu", 10),
        chars("cstatustra", 1),  chars("ccodmoneda", 3),
    };
    return columns;
}

// The item columns in their own order, with cllavereci put first and cnombalias left out. Because
// of both differences a copy from plenvitran has to name its columns instead of relying on their
// position.
const std::vector<ColumnDef>& itemBackupColumns() {
    static const std::vector<ColumnDef> columns = [] {
        std::vector<ColumnDef> out = {chars("cllavereci", 10)};
        for (const ColumnDef& c : payrollItemColumns())
            if (c.name != QLatin1String("cnombalias")) out.push_back(c);
        return out;
    }();
    return columns;
}

// Unlike the item backup this leaves nothing out: cllavereci comes first and every charge column
// follows in its order.
const std::vector<ColumnDef>& itemChargeBackupColumns() {
    static const std::vector<ColumnDef> columns = [] {
        std::vector<ColumnDef> out = {chars("cllavereci", 10)};
        for (const ColumnDef& c : itemChargeColumns()) out.push_back(c);
        return out;
    }();
    return columns;
}

// The table made from this list has no key, so a loan can have several rows, even on the same
// date.
const std::vector<ColumnDef>& accruedCollectedColumns() {
    static const std::vector<ColumnDef> columns = {
        timestamp(s("dfetransac")), chars("cidasociad", 20), chars("cnumoperac", 20), money("nmtodeveng"),
        chars("cdetalle", 20),      chars("cnumrecibo", 10),
    };
    return columns;
}

// The order of the steps counts: each table comes before its indexes, the parameter table before
// its first row, and the new columns of crregitran before the index over one of them. asmaestras
// and crregitran are only given columns here, not created.
std::vector<Step> payrollRecordSteps() {
    std::vector<Step> st;
    // The items, grown from the columns the products area laid down; looked up by the
    // cut-off of an employer and type, by loan and status, by member and loan in the
    // order written, and by product instance.
    st.push_back(ensureTable(s("plenvitran"), payrollItemColumns()));
    st.push_back(ensureIndex(s("plenvitran_corte"), s("plenvitran"), names({"cinstuasoc", "ctipoplani", "dfechacort"})));
    st.push_back(ensureIndex(s("plenvitran_operacion"), s("plenvitran"), names({"cnumoperac", "cstatuspla"})));
    // With the date last, the rows of one member and loan can be read from the index already in
    // date order.
    st.push_back(
        ensureIndex(s("plenvitran_asociado"), s("plenvitran"), names({"cidasociad", "cnumoperac", "dfechamovi"})));
    st.push_back(ensureIndex(s("plenvitran_instancia"), s("plenvitran"), names({"cidasociad", "ccoddeducc", "cnumdeducc"})));
    st.push_back(ensureTable(s("plcargospc"), itemChargeColumns()));
    // The member comes last so that one index serves both a whole cut-off and the charges of a
    // single member in it.
    st.push_back(ensureIndex(s("plcargospc_corte"), s("plcargospc"),
                             names({"cinstuasoc", "ctipoplani", "dfechacort", "cidasociad"})));
    // The loan leads the key, so the guarantors of a loan are found through it; a search by member
    // alone cannot use its order.
    st.push_back(ensureTable(s("crgarafidu"), guarantorColumns(), names({"cnumoperac", "cidasociad"})));
    st.push_back(ensureTable(s("plparametr"), payrollParameterColumns()));
    // The table has no key, so this condition is what keeps a repeated run from adding a second
    // row.
    st.push_back(s("INSERT INTO plparametr (ndias_mora) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM plparametr)"));

    // The employer's credit concept and product movement per payroll type.
    st.push_back(ensureTable(s("ASInstiMov"),
                             {chars("cInstAsoc", 10), chars("ctipoplani", 2), chars("cCodConcep", 4), chars("cCodMovimi", 4)},
                             names({"cInstAsoc", "ctipoplani"})));
    // The budget items of an employer: one row per product, or per credit line.
    st.push_back(ensureTable(s("plcodpresu"), {chars("cinstuasoc", 10), chars("ccoddeducc", 4), chars("ccodigolin", 10),
                                               chars("cCodPresup", 10), chars("cNombArchi", 10)}));
    // The condition limits the index to rows with a product code. Credit-line rows leave
    // ccoddeducc empty, and without the condition the second such row of an employer would be
    // refused as a duplicate.
    st.push_back(ensureIndex(s("plcodpresu_producto"), s("plcodpresu"), names({"cinstuasoc", "ccoddeducc"}), true,
                             s("ccoddeducc <> ''")));
    // The mirror of the index above: an employer may have one row for line '010' and one for
    // '020', but not two for '010', while its product rows stay outside. A row with both codes
    // filled would have to satisfy both indexes.
    st.push_back(ensureIndex(s("plcodpresu_linea"), s("plcodpresu"), names({"cinstuasoc", "ccodigolin"}), true,
                             s("ccodigolin <> ''")));
    // The summary sent: no two rows with the same nine identifying values.
    st.push_back(ensureTable(s("plenviados"),
                             {chars("cinstuasoc", 10), chars("ctipoplani", 2), timestamp(s("dfechacort")),
                              chars("cidasociad", 20), chars("cdeduccion", 10), chars("cCodPresup", 10),
                              money("ncuotareal"), chars("corigdeduc", 2), chars("ctipoprodu", 1), chars("cNombArchi", 10)}));
    // ncuotareal is the one column left out. A row that differs from an existing one in its amount
    // alone is therefore refused, and a changed amount has to be an update.
    st.push_back(ensureIndex(s("plenviados_clave"), s("plenviados"),
                             names({"cinstuasoc", "ctipoplani", "dfechacort", "cidasociad", "cdeduccion", "cCodPresup",
                                    "corigdeduc", "ctipoprodu", "cNombArchi"}),
                             true));
    // The cut-off header of each run.
    st.push_back(ensureTable(s("PLPlaniApl"),
                             {chars("cinstuasoc", 10), chars("ctipoplani", 2), timestamp(s("dfechacort")),
                              chars("cEstadoPla", 2), timestamp(s("dFeCorOrig")), whole(s("nDiasPlani")),
                              flag(s("cPendiente"))},
                             names({"cinstuasoc", "ctipoplani", "dfechacort"})));
    // Sending frequencies of loans and of items, divisions of pending payments.
    st.push_back(ensureTable(s("PLFrecEnvi"),
                             {chars("cidasociad", 20), chars("cnumoperac", 20), whole(s("nPeriodici")), whole(s("nEstatus"))},
                             names({"cidasociad", "cnumoperac"})));
    // The same shape as PLFrecEnvi, except that the status column is called nEstatusen here and
    // nEstatus there, so a statement written for one table does not fit the other.
    st.push_back(ensureTable(s("plfrecdedu"), {chars("cidasociad", 20), chars("cnumoperac", 20), whole(s("nPeriodici")),
                                               whole(s("nEstatusen"))},
                             names({"cidasociad", "cnumoperac"})));
    // One division per nconsarreg; the items have a whole-number column of the same name.
    st.push_back(ensureTable(s("PLDivPagos"), {whole(s("nconsarreg")), money("nMontoInic"), whole(s("nPlazoMaxi"))},
                             names({"nconsarreg"})));
    // A member's own amount for a product's charge.
    st.push_back(ensureTable(s("deexceppro"),
                             {chars("cidasociad", 20), chars("ccoddeducc", 4), chars("ccodcargos", 4), money("nmontocarg")},
                             names({"cidasociad", "ccoddeducc", "ccodcargos"})));
    // What came back applied from the employers, the items of closed and of annulled
    // payrolls.
    st.push_back(ensureTable(s("plreciplan"),
                             {chars("cidasociad", 20), chars("ccoddeducc", 4), timestamp(s("dfechacorte")),
                              money("ncuotapaga"), timestamp(s("dfechaapli")), chars("corigdeduc", 2), chars("cstatuspla", 1)}));
    // The cut-off of this table is spelled dfechacorte, with a final e, unlike the dfechacort of
    // the other payroll tables.
    st.push_back(ensureIndex(s("plreciplan_producto"), s("plreciplan"), names({"cidasociad", "ccoddeducc", "dfechacorte"})));
    // The columns common to the items of closed and annulled payrolls, kept in one list so that
    // the two tables cannot drift apart.
    const std::vector<ColumnDef> closedItem = {chars("cidasociad", 20), chars("cinstuasoc", 10), chars("ctipoplani", 2),
                                               timestamp(s("dfechacort")), chars("cnumoperac", 20), money("nmtointeto"),
                                               chars("cenviaplan", 1)};
    // Extends a copy, so cstatuspla goes to plcierrepl and not to plplanianu.
    std::vector<ColumnDef> closed = closedItem;
    closed.push_back(chars("cstatuspla", 1));
    st.push_back(ensureTable(s("plcierrepl"), closed));
    // The loan leads and the cut-off follows: this finds one loan's closed items, in cut-off
    // order, or the one at a given cut-off.
    st.push_back(ensureIndex(s("plcierrepl_operacion"), s("plcierrepl"), names({"cnumoperac", "dfechacort"})));
    st.push_back(ensureTable(s("plplanianu"), closedItem));
    st.push_back(ensureIndex(s("plplanianu_operacion"), s("plplanianu"), names({"cnumoperac", "dfechacort"})));
    // Priorities of application per employer, per member, and of guarantee kinds.
    st.push_back(ensureTable(s("plpriorida"), {chars("cinstuasoc", 10), chars("cordenprio", 3), chars("ccodigoori", 10),
                                               chars("cidentiori", 2)},
                             names({"cinstuasoc", "ccodigoori"})));
    // The key holds the code and not the priority, so two codes of a member may share a priority.
    // cordenprio is text and sorts as text: "10" comes before "2", but "002" before "010", so
    // values need the same width to sort by number.
    st.push_back(ensureTable(s("plprioraso"), {chars("cidasociad", 20), chars("cordenprio", 3), chars("ccodigoori", 10),
                                               chars("cidentiori", 2)},
                             names({"cidasociad", "ccodigoori"})));
    // Here the priority is a whole number, so it sorts by value, unlike the text priorities of the
    // two tables above. It is not part of the key, so guarantee kinds of the same line may share
    // one.
    st.push_back(ensureTable(s("plpriorgar"), {whole(s("nprioridad")), chars("cinstuasoc", 10), chars("ccodigolin", 10),
                                               chars("ctipogaran", 3)},
                             names({"cinstuasoc", "ccodigolin", "ctipogaran"})));
    // Members' bank transfers, one per member, number and bank.
    st.push_back(ensureTable(s("catransfer"), transferColumns(), names({"cidasociad", "cnumtransf", "ccodibanca"})));
    // The drafts in transit, grown from the cash area's stub; one draft per number.
    st.push_back(ensureTable(s("cagirotran"), draftColumns()));
    // Unique although nconstrans can be null: both SQLite and PostgreSQL treat nulls as distinct
    // in a unique index, so any number of old rows without a number can stay, while a number that
    // is given cannot repeat.
    st.push_back(ensureIndex(s("cagirotran_numero"), s("cagirotran"), names({"nconstrans"}), true));

    // What the payroll reads of other areas' records where an older record lacks it.
    st.push_back(addColumns(s("asmaestras"), {chars("cconoccomo", 60)}));
    // A loan's transactions as the advanced-instalment check counts them.
    st.push_back(addColumns(s("crregitran"), {chars("cnumoperac", 20), chars("ccodigolin", 10), chars("corigmovim", 2)}));
    // cnumoperac may have been added by the step just above, so this index cannot come earlier.
    st.push_back(ensureIndex(s("crregitran_operacion"), s("crregitran"), names({"cnumoperac"})));
    return st;
}

// Working and history tables for charges, entries and entry lines are built from the same lists,
// so their rows can be moved across without conversion. The drafts differ: cagirotran comes from
// payrollRecordSteps() and cahgirotra has its own column order.
std::vector<Step> draftHistorySteps() {
    std::vector<Step> st;
    st.push_back(ensureTable(s("cagirocarg"), draftChargeColumns()));
    // Not unique, since a draft can carry several charges.
    st.push_back(ensureIndex(s("cagirocarg_giro"), s("cagirocarg"), names({"nconstrans"})));
    st.push_back(ensureTable(s("caasientos"), draftEntryColumns()));
    st.push_back(ensureIndex(s("caasientos_giro"), s("caasientos"), names({"nconstrans"})));
    st.push_back(ensureTable(s("cadetasien"), draftEntryLineColumns()));
    st.push_back(ensureIndex(s("cadetasien_asiento"), s("cadetasien"), names({"cnumasient"})));
    st.push_back(ensureTable(s("cahgirotra"), draftHistoryColumns()));
    // Not unique, unlike the index over the number in cagirotran: the history accepts the same
    // draft number more than once and any check has to be made by the writer.
    st.push_back(ensureIndex(s("cahgirotra_giro"), s("cahgirotra"), names({"nconstrans"})));
    st.push_back(ensureTable(s("cahgirocar"), draftChargeColumns()));
    st.push_back(ensureTable(s("cahasiento"), draftEntryColumns()));
    st.push_back(ensureTable(s("cahdetasie"), draftEntryLineColumns()));
    return st;
}

// Both backup tables start with cllavereci, which tells apart the copies of the same item or
// charge made under different keys. Neither has a primary key, so the steps do not stop a second
// copy under the same cllavereci.
std::vector<Step> settlementBackupSteps() {
    std::vector<Step> st;
    st.push_back(ensureTable(s("casaldopla"), itemBackupColumns()));
    // With cllavereci leading, the index finds everything saved under one key, or the rows of a
    // single loan within it; a search by loan alone cannot use its order.
    st.push_back(ensureIndex(s("casaldopla_recibo"), s("casaldopla"), names({"cllavereci", "cnumoperac"})));
    st.push_back(ensureTable(s("cacargospc"), itemChargeBackupColumns()));
    st.push_back(ensureIndex(s("cacargospc_recibo"), s("cacargospc"), names({"cllavereci", "cnumoperac"})));
    st.push_back(ensureTable(s("crtransdvg"), accruedCollectedColumns()));
    // This table is searched by loan across all receipts, so cnumoperac stands alone in the index.
    st.push_back(ensureIndex(s("crtransdvg_operacion"), s("crtransdvg"), names({"cnumoperac"})));
    return st;
}

}  // namespace schema::payroll
