/*
 * Builds the SELECT behind the products-per-member report, with its bound parameters, column
 * headers and print layout. getcampos settles detail or summary, picks a StatementShape, describes
 * the tables to read in a Source and hands both to build; gettcampos2 goes to build directly with
 * a fixed shape and layout. build adds up columns, conditions from getfiltro, joins from the
 * catalogue map and grouping, keeping each placeholder in step with its parameter. The instance is
 * aliased a, the product p, the currency m and the member source b throughout, so an expression
 * holds only where its alias is joined. The remaining methods run small reads for closings,
 * collection actions and the employer restriction.
 */
#include "ProductsPerMemberQuery.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/SqlErrors.h"

#include <array>

namespace savingsreports {

namespace {

// Decodes as UTF-8, which the accented and inverted marks in the dialog texts need in order to
// show correctly.
QString s(const char* t) { return QString::fromUtf8(t); }

// None leaves the catalogue out of the statement altogether, so no column or condition of that
// shape may name its alias.
enum class Join { None, Inner, Left };

// The catalogues joined by the member's codes (b: the member source).
enum Catalogue { Condition, Employer, Department, PayrollType, Division, SubDepartment, CatalogueCount };

// One catalogue: the table with its alias, and the condition that ties it to b. The text goes into
// the statement as it stands, so it has to stay a constant of the code.
struct CatalogueJoin {
    const char* table;
    const char* on;
};
// Indexed by Catalogue, so the entries must keep the order of that enum; joinsOf returns its joins
// by the same positions. A new catalogue needs a place in all three.
constexpr std::array<CatalogueJoin, CatalogueCount> kCatalogues{{
    {"ascondasoc c", "c.ccondasoci = b.ccondasoci"},
    {"asinttrab i", "i.cinstasoc = b.cinstuasoc"},
    {"asdepartam d", "d.cinstdepto = b.cinstdepto"},
    {"astipoplan t", "t.ctipoplani = b.ctipoplani"},
    {"asdivision v", "v.cidivision = b.cidivision"},
    {"assubdepar u", "u.ccodsubdep = b.ccodsubdep"},
}};

// Which catalogues each shape joins, and how: an inner join drops the instance whose
// member row or code is missing.
std::array<Join, CatalogueCount> joinsOf(StatementShape shape) {
    using J = Join;
    // The positions read Condition, Employer, Department, PayrollType, Division, SubDepartment.
    // InstitutionSummary, for instance, has Inner in second place: an instance whose member has no
    // matching asinttrab row is left out of the sums, while a missing division or subdepartment
    // leaves it in.
    switch (shape) {
    case StatementShape::Detailed: return {J::Inner, J::Inner, J::Left, J::Left, J::Left, J::Left};
    case StatementShape::ProductSummaryWithProduct: return {J::Inner, J::None, J::Left, J::None, J::Left, J::Left};
    case StatementShape::ProductSummary: return {J::None, J::None, J::None, J::None, J::Left, J::Left};
    case StatementShape::InstitutionSummary: return {J::None, J::Inner, J::None, J::None, J::Left, J::Left};
    case StatementShape::MemberList: return {J::Left, J::None, J::None, J::Left, J::Left, J::Left};
    case StatementShape::DepartmentList: return {J::Left, J::None, J::Left, J::Left, J::Inner, J::Left};
    }
    return {};
}

// Call it for Inner or Left alone: None would also come out as a left join, so build tests for
// None first.
QString joinWord(Join j) { return j == Join::Inner ? s(" INNER JOIN ") : s(" LEFT JOIN "); }

// The operator is pasted into the SQL text, since a placeholder can't stand for one. This fixed
// list is what keeps other text out; a condition with an unlisted operator is dropped by
// getfiltro.
bool validOperator(const QString& op) {
    static const QStringList ops{s(">"), s(">="), s("="), s("<"), s("<=")};
    return ops.contains(op);
}

// A column name can't be bound either, so it is matched against the list and anything else, an
// empty choice included, sorts by cidasociad.
QString orderColumnOf(const ProductsPerMemberOptions& o) {
    static const QStringList allowed{s("cidasociad"), s("ccedulasoc"), s("cnombreaso")};
    return allowed.contains(o.orderColumn) ? o.orderColumn : s("cidasociad");
}

// A day/month/year text of a stamp, on each engine.
QString dateText(const Connection& c, const QString& column) {
    // Both forms give the same text, such as 05/03/2024 for 5 March 2024. Being text with the day
    // first, it doesn't sort by date; order by the stamp itself.
    return c.isPostgres() ? s("to_char(") + column + s(", 'DD/MM/YYYY')") : s("strftime('%d/%m/%Y', ") + column + s(")");
}

// The spreadsheet titles of the detailed columns, in their order.
const QStringList& detailedTitles() {
    // Titles match columns by position alone: these 33 go with the 33 columns of the Detailed
    // shape in build. Adding, removing or moving a column there means doing the same here.
    static const QStringList t{
        s("Codigo"), s("Deduccion"), s("Numerador"), s("Descripcion"), s("Nombre"), s("ID"), s("Cedula"),
        s("Codigo Condicion"), s("Descripcion Condicion "), s("Fecha Inicio"), s("Ultimo Pago"), s("Monto Cuota"),
        s("Principal"), s("Intereses"), s("Codigo Gestion"), s("Fecha Ultima Actualizacion"), s("Codigo moneda"),
        s("Descripcion Moneda"), s("Numero de Cuotas"), s("Utiliza Cuota"), s("Centro de servicio"),
        s("Codigo Centro Servicio "), s("Sub Departamento"), s("grupo"), s("Porcentaje o Cuota"), s("Tipo Planilla "),
        s("Monto Porcentaje"), s("Cuota"), s("Nombre Institucion"), s("Numero Poliza"), s("Tasa Interes"),
        s("Correo Electronico "), s("TASA INTERES")};
    return t;
}
const QStringList& productSummaryTitles() {
    // Nine titles for the nine columns of the product summary, again by position. The extra
    // cinstuasoc column belongs to client 0355, which doesn't use these titles.
    static const QStringList t{s("Codigo"), s("Deduccion"), s("Principal"), s("Interes"), s("Conteo"),
                               s("Codigo_Moneda"), s("Descripcion_Moneda"), s("Numero_de_cuotas"), s("Monto_Cuotas")};
    return t;
}

// One selected expression and its alias. The alias serves as the default header and is the name by
// which the row functions of ProductsPerMemberRows.cpp find the column.
struct Column {
    QString expr;
    QString name;
};

}  // namespace

// Where the instances and the members of one statement come from.
struct ProductsPerMemberQuery::Source {
    // The default is the table for a report that isn't historic. Its name is joined into the SQL
    // text, so it may only be set from constants.
    QString instances = s("dededucaso");
    bool periodCondition = false;             // dehdeducas read for the period's day
    std::optional<QDateTime> memberSnapshot;  // ashmaestra at that closing, else asmaestras
};

// The connection and the dialogs are held by reference and must outlive this object; the
// installation is the object's own.
ProductsPerMemberQuery::ProductsPerMemberQuery(Connection& c, Installation in, Dialogs& dialogs)
    : m_conn(c), m_in(std::move(in)), m_dialogs(dialogs) {}

// Each condition is added together with its values in placeholder order, because build copies both
// lists one after the other. Options left blank add nothing. Conditions on b count on the member
// source being joined, which holds because a filter that isn't empty turns off the bare summary in
// build.
ProductsFilter ProductsPerMemberQuery::getfiltro(const ProductsPerMemberOptions& o) const {
    ProductsFilter f;
    auto add = [&](const QString& cond, const Params& p) {
        f.conditions << cond;
        f.params.insert(f.params.end(), p.begin(), p.end());
    };
    if (!o.product.trimmed().isEmpty()) add(s("a.ccoddeducc = ?"), {o.product.trimmed()});
    if (!o.productGroup.trimmed().isEmpty()) add(s("p.cgrupdeduc = ?"), {o.productGroup.trimmed()});
    // The switch decides here, not the text: with collectionOn set, an empty action is still
    // compared with ccodigoges.
    if (o.collectionOn) add(s("a.ccodigoges = ?"), {o.collectionAction.trimmed()});
    // An empty id is still a condition: it matches no instance.
    if (o.memberOn) add(s("a.cidasociad = ?"), {o.memberId.trimmed()});
    // Pairs each member column with a pointer to its option, so the options must stay alive during
    // the loop, as they do within this call. The column names are constants; the values are
    // trimmed and bound.
    const std::pair<const char*, const QString*> memberLists[] = {
        {"cinstuasoc", &o.institution},   {"cidivision", &o.division},      {"cinstdepto", &o.department},
        {"ccodsubdep", &o.subDepartment}, {"ccondlabor", &o.laborCondition}, {"ctipoplani", &o.payrollType},
        {"ccondasoci", &o.status},        {"cformapago", &o.paymentForm},   {"ccondelega", &o.affiliateCondition}};
    for (const auto& [column, value] : memberLists)
        if (!value->trimmed().isEmpty()) add(s("b.") + s(column) + s(" = ?"), {value->trimmed()});
    // The start date turns a range on; an end date alone adds no condition. With a start and no
    // end, the start serves as both bounds: 1 March without an end asks for >= 1 March AND <= 1
    // March. Both ends are included.
    const std::tuple<const char*, QDate, QDate> ranges[] = {{"dfechaingc", o.enteredCompanyFrom, o.enteredCompanyTo},
                                                            {"dfechainga", o.joinedFrom, o.joinedTo},
                                                            {"dfechasali", o.leftFrom, o.leftTo}};
    for (const auto& [column, from, to] : ranges)
        if (from.isValid())
            add(s("b.") + s(column) + s(" >= ? AND b.") + s(column) + s(" <= ?"), {from, to.isValid() ? to : from});
    // The test on the sum takes the place of the two separate ones: while it is on, the principal
    // and interest options are not looked at, even if its operator is refused.
    if (o.principalPlusInterest.on) {
        if (validOperator(o.principalPlusInterest.op))
            add(s("a.nmtoprinci + a.nmtointere ") + o.principalPlusInterest.op + s(" 0"), {});
    } else {
        if (o.principal.on && validOperator(o.principal.op)) add(s("a.nmtoprinci ") + o.principal.op + s(" 0"), {});
        if (o.interest.on && validOperator(o.interest.op)) add(s("a.nmtointere ") + o.interest.op + s(" 0"), {});
    }
    // No value to bind, as the compared letter is a constant; the empty list keeps the
    // placeholders and parameters equal in number.
    if (o.frozenOnly) add(s("a.cprodconge = 'S'"), {});
    return f;
}

QString ProductsPerMemberQuery::headingOf(const ProductsPerMemberOptions& o) {
    // A historic report is headed by the period asked for, not by the stamp of the member snapshot
    // that was found.
    if (o.historic) return s("Cierre al: ") + o.period.toString(s("dd/MM/yyyy"));
    return s(" Cierre al: ") + o.today.toString(s("dd/MM/yyyy"));
}

bool ProductsPerMemberQuery::servesOwnEmployersOnly() {
    // Leaves before any read for every other client, so the switch costs them no query.
    if (!m_in.isClient({"0355"})) return false;
    Cursor sw;
    // A switch that cannot be read keeps the restriction: the user then sees fewer
    // employers, never those of another cashier.
    if (!m_conn.exec(s("SELECT cformhabil FROM cabitacora WHERE cformopcio = ?"), {s("defrdecsoc")}, &sw)) return true;
    // The row count is tested before the value is read. With no row for this screen the
    // restriction is off; it is on for S, with or without padding spaces.
    return !sw.isEmpty() && sw.value(0, 0).toString().trimmed() == u"S";
}

std::optional<QDateTime> ProductsPerMemberQuery::memberSnapshotOf(const QDate& period) {
    if (!period.isValid()) return std::nullopt;
    // Client 0040 takes the snapshot of the period's month, the others that of its day.
    const bool byMonth = m_in.isClient({"0040"});
    // The range is half open, so a closing stamped at any hour of the last day is found. For the
    // period 31 March 2024, client 0040 searches from 1 March up to but not including 1 April, the
    // others from 31 March up to but not including 1 April.
    const QDate from = byMonth ? QDate(period.year(), period.month(), 1) : period;
    const QDate to = byMonth ? from.addMonths(1) : period.addDays(1);
    // If the range holds several closings, MAX takes the latest. With none it still returns a row,
    // holding null, which becomes nullopt below; build then joins asmaestras.
    const Value v = m_conn.scalar(s("SELECT MAX(dfeccierre) FROM ashmaestra WHERE dfeccierre >= ? AND dfeccierre < ?"),
                                  {from, to});
    if (v.isNull()) return std::nullopt;
    return v.toDateTime();
}

// Returns whether the report is detailed and notes in effects what the format controls should do.
// A question is asked only when grouping by product or employer with neither the special format
// nor the member detail chosen.
bool ProductsPerMemberQuery::decideDetailed(const ProductsPerMemberOptions& o, FormatEffects* effects) {
    const bool productOrEmployer = o.grouping == Grouping::Product || o.grouping == Grouping::Institution;
    // The special format settles it as detailed with no question, and leaves effects at its
    // defaults.
    if (o.specialFormat && productOrEmployer) return true;
    bool detailed;
    // The question is whether a summary is wanted, so Yes means not detailed, and any other answer
    // gives the detail.
    if (productOrEmployer && !o.specialFormat && !o.detailedMember)
        detailed = m_dialogs.show({s("¿Lo desea Resumido?"), s("Reporte"), Dialogs::Icon::Question, Dialogs::YesNo,
                                   Dialogs::Yes}) != Dialogs::Yes;
    else
        detailed = o.detailedMember;
    // The groupings by member and department come through here too: the result doesn't change
    // their shape in getcampos, but it does set these effects.
    if (detailed) {
        effects->specialFormatEnabled = true;
    } else {
        effects->specialFormatOff = true;
        effects->showFileBox = o.exportExcel;
    }
    return detailed;
}

// The questions come in a set order: detail or summary first, since it decides the shape, and the
// quota question last, once the statement is built, since it changes only the layout.
std::optional<ProductsStatement> ProductsPerMemberQuery::getcampos(const ProductsPerMemberOptions& o) {
    FormatEffects effects;
    const bool detailed = decideDetailed(o, &effects);
    const bool withProduct = !o.product.trimmed().isEmpty();
    StatementShape shape = StatementShape::MemberList;
    // Just the product and employer groupings depend on detailed. A chosen product splits the
    // product summary into two shapes because their joins differ; for the employer summary it only
    // changes the layout that build picks.
    switch (o.grouping) {
    case Grouping::Member: shape = StatementShape::MemberList; break;
    case Grouping::Department: shape = StatementShape::DepartmentList; break;
    case Grouping::Product:
        shape = detailed ? StatementShape::Detailed
                         : (withProduct ? StatementShape::ProductSummaryWithProduct : StatementShape::ProductSummary);
        break;
    case Grouping::Institution:
        shape = detailed ? StatementShape::Detailed : StatementShape::InstitutionSummary;
        break;
    }
    Source src;
    // Instances and members are dated separately. Instances come from dehdeducas, limited to the
    // period's day by periodCondition; members come from the snapshot if one is found, else from
    // asmaestras.
    if (o.historic) {
        src.memberSnapshot = memberSnapshotOf(o.period);
        // A closed period is read straight from dehdeducas, also for one product: through
        // the index on (dpercierre, ccoddeducc) that is faster than a copy of the period.
        src.instances = s("dehdeducas");
        src.periodCondition = true;
    }
    ProductsStatement st = build(o, shape, src, false);
    st.effects = effects;
    // build leaves the layout of these two shapes empty, so it has to be set here. The columns are
    // the same under either answer.
    if (shape == StatementShape::ProductSummary || shape == StatementShape::ProductSummaryWithProduct)
        st.layout = m_dialogs.show({s("Desea mostrar el monto de las cuotas por producto?"), s("Mensaje del Sistema"),
                                    Dialogs::Icon::Question, Dialogs::YesNo, Dialogs::Yes}) == Dialogs::Yes
                        ? s("deredecso9")
                        : s("deredecso2");
    return st;
}

// Uses the MemberList shape whatever the grouping, asks nothing and passes special as true, which
// switches off the client variants in build. No member snapshot is looked up, so members come from
// asmaestras for a historic period as well. The layout set here replaces the one build chose.
ProductsStatement ProductsPerMemberQuery::gettcampos2(const ProductsPerMemberOptions& o) {
    Source src;
    if (o.historic) {
        src.instances = s("dehdeducas");
        src.periodCondition = true;
    }
    ProductsStatement st = build(o, StatementShape::MemberList, src, true);
    st.layout = s("deredecs13");
    return st;
}

// Assembles the statement in a fixed sequence: columns, grouping and order by shape, then
// conditions, then joins, then the text. Conditions and their values are gathered side by side,
// since a placeholder without its value, or one out of order, would shift all those after it.
ProductsStatement ProductsPerMemberQuery::build(const ProductsPerMemberOptions& o, StatementShape shape,
                                                const Source& src, bool special) {
    ProductsStatement st;
    st.shape = shape;
    st.heading = headingOf(o);
    const bool clients = !special;   // the special format applies no client variant
    const bool withProduct = !o.product.trimmed().isEmpty();
    const bool byProduct = o.grouping == Grouping::Product;
    const ProductsFilter filter = getfiltro(o);

    // The member name and id, also for an instance without a member row.
    const QString name = o.lnombasoci == u"N"
                             ? s("COALESCE(b.cnombreaso, 'CAMBIO DE IDENTIFICACION')")
                             : s("TRIM(b.capellido1) || ' ' || TRIM(b.capellido2) || ' ' || TRIM(b.cnombasoci)");
    const QString id = s("COALESCE(b.cidasociad, 'CAMB IDENT')");
    // The quota shown is the sum of the two amounts: 0 in nmtoporcen and 50 in nmtocuotas give 50.
    const QString quota = s("a.nmtoporcen + a.nmtocuotas");
    const QString updated = dateText(m_conn, s("a.dfecactman"));
    // A constant that gives ncuotas and ntasa a column in the rows. met_cantcuotas and
    // fillProductRates write the real figures into those columns after loading, so the columns
    // must stay even though they read zero here.
    const QString zero = s("0");
    // Where this holds, the detail takes its last rate from detipotasa (r) instead of the
    // instance, with 0 where the product has no row there. The same flag adds the join for r
    // below, so the two must change together.
    const bool titled0156 = clients && m_in.isClient({"0156"}) && o.exportExcel && !o.detailedMember && byProduct;
    // Client 0355: the detail by product and the summary of every product (with
    // conditions) keep the members whose employer the signed-in user serves.
    // The summary of every product without any condition reads no member source at all.
    const bool bare = shape == StatementShape::ProductSummary && filter.empty() && !src.periodCondition &&
                      o.allCurrencies && !src.memberSnapshot;
    // servesOwnEmployersOnly comes last because it may query the database: it runs only if the
    // shape can be restricted. The restriction needs b, hence the test on bare.
    const bool ownEmployers = clients && !bare &&
                              ((shape == StatementShape::Detailed && byProduct) ||
                               shape == StatementShape::ProductSummary) &&
                              servesOwnEmployersOnly();

    std::vector<Column> cols;
    QString groupBy, orderBy;
    const QString order = s("b.") + orderColumnOf(o);
    switch (shape) {
    case StatementShape::Detailed: {
        // These clients get the instance's own rate in ntasa; for the others the column starts at
        // zero.
        const QString rate = clients && byProduct && m_in.isClient({"0478", "0241"}) ? s("a.ntasainter") : zero;
        // The first two columns carry the group the report breaks on: product code and name by
        // product, employer code and name by employer, under the same aliases either way. The
        // column grupo tells them apart with PR or IN. The order of this list is also that of the
        // titles in detailedTitles.
        cols = {{byProduct ? s("a.ccoddeducc") : s("i.cinstasoc"), s("ccoddeducc")},
                {byProduct ? s("p.cdesdeducc") : s("i.cnombinsti"), s("cdesdeducc")},
                {s("a.cnumdeducc"), s("cnumdeducc")},
                {s("p.cdesdeducc"), s("descprod")},
                {name, s("cnombreaso")},
                {id, s("cidasociad")},
                {s("b.ccedulasoc"), s("ccedulasoc")},
                {s("b.ccondasoci"), s("ccondasoci")},
                {s("c.cnombconda"), s("cnombconda")},
                {s("a.dfechainic"), s("dfechainic")},
                {s("a.dfecactman"), s("dultpago")},
                {quota, s("nmtocuotas")},
                {s("a.nmtoprinci"), s("nmtoprinci")},
                {s("a.nmtointere"), s("nmtointere")},
                {s("a.ccodigoges"), s("ccodigoges")},
                {updated, s("dfecactman")},
                {s("p.ccodmoneda"), s("ccodmoneda")},
                {s("m.cdescmoned"), s("cdescmoned")},
                {zero, s("ncuotas")},
                {s("p.cutilcuota"), s("cutilcuota")},
                {s("d.cnombdepto"), s("cnombdepto")},
                {s("b.cinstdepto"), s("cinstdepto")},
                {s("b.ccodsubdep"), s("ccodsubdep")},
                {byProduct ? s("'PR'") : s("'IN'"), s("grupo")},
                {s("CASE WHEN a.nmtoporcen = 0 THEN 'C' ELSE 'P' END"), s("porcenocuot")},
                {s("t.cnombtipop"), s("cnombtipop")},
                {s("a.nmtoporcen"), s("nmtoporcen")},
                {s("a.nmtocuotas"), s("ncuota")},
                {byProduct ? s("i.cnombinsti") : s("''"), s("cnombinsti")},
                {s("a.cnumpoliza"), s("cnumpoliza")},
                {rate, s("ntasa")},
                {byProduct && o.showEmail ? s("b.cemailasoc") : s("''"), s("cemailasoc")},
                {titled0156 ? s("COALESCE(r.nporcetasa, 0)") : s("a.ntasainter"), s("ntasainter")}};
        // The group's columns lead the order so that its rows stay together; the chosen member
        // column sorts within the group.
        orderBy = byProduct ? s("a.ccoddeducc, p.ccodmoneda, ") + order : s("i.cinstasoc, i.cnombinsti, ") + order;
        if (clients && byProduct && o.exportExcel && !o.detailedMember && m_in.isClient({"0478", "0241", "0156"}))
            st.headers = detailedTitles();
        // The first match wins. Member detail by product is tested first, so clients 0010 and 0020
        // get the common detail layouts there and their own only in the other cases.
        if (byProduct && o.detailedMember)
            st.layout = clients && m_in.isClient({"0220"}) && !o.showEmail ? s("deredecs10") : s("deredecs08");
        else if (clients && m_in.isClient({"0010"}))
            st.layout = s("deredecs41");
        else if (clients && byProduct && m_in.isClient({"0020"}))
            st.layout = s("deredecsoa");
        else
            st.layout = s("deredecso4");
        break;
    }
    case StatementShape::ProductSummaryWithProduct:
    case StatementShape::ProductSummary:
        // With a product chosen, nmtocuotas sums that column alone; without one it also includes
        // nmtoporcen. An instance with 5 in nmtoporcen and 100 in nmtocuotas adds 100 in the first
        // case and 105 in the second.
        cols = {{s("a.ccoddeducc"), s("ccoddeducc")},
                {s("p.cdesdeducc"), s("cdesdeducc")},
                {s("SUM(a.nmtoprinci)"), s("nmtoprinci")},
                {s("SUM(a.nmtointere)"), s("nmtointere")},
                {s("COUNT(*)"), s("conteo")},
                {s("p.ccodmoneda"), s("ccodmoneda")},
                {s("m.cdescmoned"), s("cdescmoned")},
                {zero, s("ncuotas")},
                {withProduct ? s("SUM(a.nmtocuotas)") : s("SUM(") + quota + s(")"), s("nmtocuotas")}};
        // Every selected column that isn't an aggregate or a constant must appear here, or
        // PostgreSQL rejects the statement.
        groupBy = s("a.ccoddeducc, p.cdesdeducc, p.ccodmoneda, m.cdescmoned");
        orderBy = s("p.ccodmoneda, p.cdesdeducc");
        if (ownEmployers) {
            // Goes in third place, after the product's code and name. Grouping by it too gives a
            // product one row per employer: a product held in two served employers makes two rows.
            cols.insert(cols.begin() + 2, {s("b.cinstuasoc"), s("cinstuasoc")});
            groupBy += s(", b.cinstuasoc");
            orderBy += s(", b.cinstuasoc");
        }
        if (clients && o.exportExcel && m_in.isClient({"0241", "0156"})) st.headers = productSummaryTitles();
        break;
    case StatementShape::InstitutionSummary:
        cols = {{s("a.ccoddeducc"), s("ccoddeducc")},     {s("p.cdesdeducc"), s("cdesdeducc")},
                {s("i.cnombinsti"), s("cnombinsti")},     {s("SUM(a.nmtoprinci)"), s("nmtoprinci")},
                {s("SUM(a.nmtointere)"), s("nmtointere")}, {s("COUNT(*)"), s("conteo")},
                {s("p.ccodmoneda"), s("ccodmoneda")},     {s("m.cdescmoned"), s("cdescmoned")},
                {updated, s("dfecactman")},               {zero, s("ncuotas")}};
        // dfecactman is grouped as the stored stamp though it is shown as a day, so instances with
        // different stamps fall into different rows of the same employer and product.
        groupBy = s("a.ccoddeducc, p.cdesdeducc, i.cnombinsti, p.ccodmoneda, m.cdescmoned, a.dfecactman");
        orderBy = s("p.ccodmoneda, i.cnombinsti, p.cdesdeducc");
        st.layout = withProduct ? s("deredecso7") : s("deredecso3");
        break;
    case StatementShape::MemberList:
    case StatementShape::DepartmentList: {
        const bool members = shape == StatementShape::MemberList;
        cols = {{s("a.ccoddeducc"), s("ccoddeducc")}, {s("p.cdesdeducc"), s("cdesdeducc")},
                {s("a.cnumdeducc"), s("cnumdeducc")}, {name, s("cnombreaso")},
                {id, s("cidasociad")},                {s("b.ccedulasoc"), s("ccedulasoc")},
                {s("b.ccondasoci"), s("ccondasoci")}, {s("c.cnombconda"), s("cnombconda")},
                {s("a.dfechainic"), s("dfechainic")}, {quota, s("nmtocuotas")},
                {s("a.nmtoprinci"), s("nmtoprinci")}, {s("a.nmtointere"), s("nmtointere")},
                {s("a.dfecultcap"), s("dfecultcap")}, {s("a.ccodigoges"), s("ccodigoges")}};
        // The department pair sits between the collection action and the currency. Headers follow
        // the order of cols, so its place decides where it appears in the output.
        if (!members) cols.insert(cols.end(), {{s("b.cinstdepto"), s("cinstdepto")}, {s("d.cnombdepto"), s("cnombdepto")}});
        cols.insert(cols.end(), {{s("p.ccodmoneda"), s("ccodmoneda")}, {s("m.cdescmoned"), s("cdescmoned")},
                                 {updated, s("dfecactman")},          {zero, s("ncuotas")},
                                 {s("p.cutilcuota"), s("cutilcuota")}, {s("t.cnombtipop"), s("cnombtipop")},
                                 {s("a.nmtoporcen"), s("nmtoporcen")}, {s("a.nmtocuotas"), s("ncuota")},
                                 {s("a.cnumpoliza"), s("cnumpoliza")}});
        // This flag adds the end date column and, further down, takes part in the choice of
        // layout. It has an effect in the member list only.
        const bool endDate = clients && m_in.isClient({"0444", "0233"});
        if (members) {
            // Reads alias k, which is joined for the MemberList shape alone; moving this column
            // out of the branch would break the department list.
            cols.push_back({s("k.cctabancas"), s("cctabancas")});
            if (o.showEmail) cols.push_back({s("b.cemailasoc"), s("cemailasoc")});
            if (endDate) cols.push_back({dateText(m_conn, s("a.dfechafina")), s("dfechafina")});
        }
        cols.push_back({s("a.ntasainter"), s("ntasainter")});
        orderBy = members ? s("p.ccodmoneda, ") + order : s("p.ccodmoneda, d.cnombdepto, b.cidasociad");
        // Tested in order: client 0010, then email, then end date. Client 0444 with email shown
        // prints with deredecs01, although dfechafina is still among the columns.
        if (members)
            st.layout = clients && m_in.isClient({"0010"}) ? s("deredec1so")
                        : o.showEmail                       ? s("deredecs01")
                        : endDate                           ? s("deredecsox")
                                                            : s("deredecsoc");
        else
            st.layout = clients && m_in.isClient({"0010"}) ? s("deredecs51") : s("deredecso5");
        break;
    }
    }

    // Conditions: the filter, the period, the currency and client 0233's end dates.
    QStringList where = filter.conditions;
    // From here on, each text added to where needs its values added to whereParams at the same
    // moment and in the same order.
    Params whereParams = filter.params;
    if (src.periodCondition) {
        where << s("a.dpercierre >= ? AND a.dpercierre < ?");
        // The upper bound is the following day and is excluded, so rows stamped at any hour of the
        // period's day are read.
        whereParams.insert(whereParams.end(), {o.period, o.period.isValid() ? o.period.addDays(1) : o.period});
    }
    if (!o.allCurrencies) {
        where << s("p.ccodmoneda = ?");
        whereParams.push_back(o.currency.trimmed());
    }
    if (ownEmployers) {
        where << s("b.cinstuasoc IN (SELECT cinstasoc FROM cainstxcaj WHERE ccodusuaca = ?)");
        // One value for the one placeholder inside the subquery. It takes its turn among the
        // others as if the condition were a plain comparison.
        whereParams.push_back(o.user);
    }
    if (shape == StatementShape::MemberList && clients && m_in.isClient({"0233"}) && o.maturityOn) {
        where << s("a.dfechafina >= ? AND a.dfechafina <= ?");
        whereParams.insert(whereParams.end(), {o.maturityFrom, o.maturityTo});
    }

    // Joins: product and currency always; the member source and its catalogues unless
    // the summary of every product has no condition at all.
    QString from = s(" FROM ") + src.instances + s(" a INNER JOIN decdeducci p ON p.ccoddeducc = a.ccoddeducc"
                                                     " LEFT JOIN comoneda m ON m.ccodmoneda = p.ccodmoneda");
    // Kept apart from whereParams because the FROM clause stands before WHERE in the text, while
    // the conditions have already been gathered by this point.
    Params joinParams;
    // A bare summary can do without b because its columns, grouping and order name only a, p and
    // m.
    if (!bare) {
        if (src.memberSnapshot) {
            // The snapshot's closing belongs to the join, so that an instance without a
            // member row at that closing is still read where the join is a left one.
            from += s(" LEFT JOIN ashmaestra b ON b.cidasociad = a.cidasociad AND b.dfeccierre = ?");
            joinParams.push_back(*src.memberSnapshot);
        } else {
            from += s(" LEFT JOIN asmaestras b ON b.cidasociad = a.cidasociad");
        }
        // The catalogues compare their codes with columns of b, so they must follow the member
        // join. They are added in enum order, and none refers to another.
        const auto joins = joinsOf(shape);
        for (int k = 0; k < CatalogueCount; ++k)
            if (joins[size_t(k)] != Join::None)
                from += joinWord(joins[size_t(k)]) + s(kCatalogues[size_t(k)].table) + s(" ON ") +
                        s(kCatalogues[size_t(k)].on);
        // The test on ccuentadef is in the join and not in WHERE, so a member without such an
        // account stays in the list with an empty cctabancas.
        if (shape == StatementShape::MemberList)
            from += s(" LEFT JOIN asctasbanc k ON k.cidasociad = a.cidasociad AND k.ccuentadef = 'S'");
        if (titled0156) from += s(" LEFT JOIN detipotasa r ON r.ccoddeducc = a.ccoddeducc");
    }

    QStringList select;
    for (const Column& c : cols) select << c.expr + s(" AS ") + c.name;
    st.sql = s("SELECT ") + select.join(s(", ")) + from;
    if (!where.isEmpty()) st.sql += s(" WHERE ") + where.join(s(" AND "));
    if (!groupBy.isEmpty()) st.sql += s(" GROUP BY ") + groupBy;
    // Added without a test, since each shape sets orderBy; a new shape must set it as well or the
    // statement ends in an empty clause.
    st.sql += s(" ORDER BY ") + orderBy;
    // Placeholders are filled by position: the snapshot's closing first, then the conditions. A
    // historic report on one product with a snapshot binds the closing, the product, the period
    // and the day after it.
    st.params = joinParams;
    st.params.insert(st.params.end(), whereParams.begin(), whereParams.end());
    // Without special titles the aliases serve, one per column, so the headers are never left
    // empty.
    if (st.headers.isEmpty())
        for (const Column& c : cols) st.headers << c.name;
    return st;
}

std::optional<Cursor> ProductsPerMemberQuery::cargar_fechas() {
    Cursor c;
    // dpercierre is selected next to its text because the order needs it: PostgreSQL accepts with
    // DISTINCT only order columns that are selected. Two stamps on the same day therefore give two
    // rows with the same fecha.
    const QString sql = s("SELECT DISTINCT ") + dateText(m_conn, s("dpercierre")) +
                        s(" AS fecha, dpercierre FROM dehdeducas ORDER BY dpercierre DESC");
    if (!m_conn.exec(sql, {}, &c)) {
        m_dialogs.message(s("No se pudieron leer las fechas de cierre.\n") + sqlErrorMessage(m_conn),
                          s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    return c;
}

// A successful read with no rows returns an empty cursor, not nullopt, so the caller can tell an
// empty catalogue from a failure.
std::optional<Cursor> ProductsPerMemberQuery::carga_gestiones() {
    Cursor c;
    if (!m_conn.exec(s("SELECT DISTINCT cdetagesti, ccodigoges FROM crcodgesti ORDER BY cdetagesti"), {}, &c)) {
        m_dialogs.message(s("No se pudieron leer las gestiones de cobro.\n") + sqlErrorMessage(m_conn),
                          s("Mensaje del sistema"), Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    return c;
}

}  // namespace savingsreports
