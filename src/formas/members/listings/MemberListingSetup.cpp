/*
 * Gathers over one connection what the member listing offers before it runs, and returns it in one
 * ListingOpening. openListing leads: it settles the employer restriction, fills the filter lists,
 * then the server date, the combos, the switches and the rows that belong to certain clients. Only
 * a combo that cannot be read stops the opening; the other reads fall back to an empty list or a
 * default. comboSources gives the combos and their order while comboSql holds the statement under
 * the same name, so the two tables must be changed together. zonesUnder and orderItems stand apart
 * from that sequence.
 */
#include "MemberListingSetup.h"

#include "services/SqlErrors.h"

namespace members::listing {

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// The three names after the key are pasted into the SQL as they stand, so they must stay constants
// of this table. The key is the one ListingOpening::lists is looked up by.
struct FilterList {
    const char* array;
    const char* table;
    const char* description;
    const char* code;
};
// Both category lists read ascategoas, each through its own pair of description and code columns,
// so one row of the table can feed both filters.
constexpr FilterList kLists[] = {
    {"mpblstinst", "asinttrab", "cnombinsti", "cinstasoc"},   {"mpblstdivi", "asdivision", "cnombdivis", "cidivision"},
    {"mpblstdpto", "asdepartam", "cnombdepto", "cinstdepto"}, {"mpblstlabo", "ascondlabo", "cnombcondl", "ccondlabor"},
    {"mpblstdedu", "astipoplan", "cnombtipop", "ctipoplani"}, {"mpblststat", "ascondasoc", "cnombconda", "ccondasoci"},
    {"mpblstprof", "asprofesia", "cnombprofe", "cprofesaso"}, {"mpblstpago", "asformpago", "cnombforma", "cformapago"},
    {"mpblstafil", "ascondeleg", "cnombconde", "ccondelega"}, {"mpblstgrupo", "asgrupinte", "cnombgrupo", "ccodgrupos"},
    {"mpblstcatego", "ascategoas", "cdescricat", "ccodigocat"}, {"mpblstcatego2", "ascategoas", "cdescrica2", "ccodigoca2"},
};

// The combos' statements, in the order they are read.
QString comboSql(const QString& name) {
    // Apart from the closing dates, which have a single column, each statement gives the shown
    // text first and its code second. In the bank statement the inner join keeps only banks that
    // have an account in asctasbanc, DISTINCT folds a bank with several accounts into one row, and
    // the LEFT JOIN keeps a bank whose institution has no row in bainstbanc.
    static const std::map<QString, QString> sql = {
        {u("Cur_Turnos"), u("SELECT 'Todos los Turnos' AS cdetaturno, '-6' AS ccodturnos UNION ALL"
                            " SELECT cdetaturno, ccodturnos FROM asturnospr ORDER BY 2")},
        {u("Cur_Linpro"), u("SELECT cdetalinpr, ccodlinpro FROM aslineapro ORDER BY cdetalinpr")},
        {u("Cur_Zonas"), u("SELECT cdescriplu, cidviazona FROM asviazonas ORDER BY cdescriplu")},
        {u("cur_escolaridad"), u("SELECT cdetallesc, cidescolar FROM asescolari ORDER BY cidescolar")},
        {u("cur_vivienda"), u("SELECT cdescripci, cidviviend FROM astipovivi ORDER BY cidviviend")},
        {u("cur_nacional"), u("SELECT cnombnacio, cnacionaso FROM asnacional ORDER BY cnacionaso")},
        {u("Cur_tramites"), u("SELECT cdescripci, ccodtipacc FROM crtipaccge ORDER BY ccodtipacc")},
        {u("Cur_dfeccierre"), u("SELECT DISTINCT dfeccierre FROM ashmaestra ORDER BY dfeccierre DESC")},
        {u("Cur_Tipocontra"), u("SELECT 'Todos los Tipos' AS cdesccontr, '-6' AS ctipocontr UNION ALL"
                                " SELECT cdesccontr, ctipocontr FROM astipcontr ORDER BY 2")},
        {u("CurBancos_0122"), u("SELECT '** NINGUNO' AS cnombinstb, '00' AS ccodbanca, '0000' AS ccodinstit, '** NINGUNO' AS cnombbanca"
                                " UNION ALL SELECT DISTINCT a.cnombinstb, a.ccodbanca, a.ccodinstit, b.cnombbanca FROM asinstbanc a"
                                " JOIN asctasbanc c ON c.ccodbanca = a.ccodbanca LEFT JOIN bainstbanc b ON b.ccodibanca = a.ccodinstit")},
    };
    const auto it = sql.find(name);
    // Names are matched exactly, case included: "cur_vivienda" is found and "Cur_vivienda" is not.
    // An unknown name gives an empty statement.
    return it == sql.end() ? QString() : it->second;
}

}  // namespace

// Both lists are static, so the returned reference stays valid after the call. Client 0186 gets
// all ten sources; the others get seven, without schooling, housing and nationality, in the same
// order.
const std::vector<ComboSource>& comboSources(const Installation& in) {
    static const std::vector<ComboSource> all = {
        {u("Cur_Turnos"), u("IMPOSIBLE ACCESAR LA TABLA ASTURNOSPR")},
        {u("Cur_Linpro"), u("IMPOSIBLE ACCESAR LA TABLA ASLINEAPRO")},
        {u("Cur_Zonas"), u("IMPOSIBLE ACCESAR LA TABLA ASVIAZONAS")},
        {u("cur_escolaridad"), u("IMPOSIBLE ACCESAR LA TABLA ASESCOLARI")},
        {u("cur_vivienda"), u("IMPOSIBLE ACCESAR LA TABLA ASTIPOVIVI")},
        {u("cur_nacional"), u("IMPOSIBLE ACCESAR LA TABLA ASNACIONAL")},
        {u("Cur_tramites"), u("IMPOSIBLE ACCESAR LA TABLA crtipaccge")},
        {u("Cur_dfeccierre"), u("IMPOSIBLE ACCESAR LA TABLA ashmaestra")},
        {u("Cur_Tipocontra"), u("IMPOSIBLE ACCESAR LA TABLA ASTIPCONTR")},
        {u("CurBancos_0122"), QString(), u("Inconsistencia en Validación")},
    };
    static std::vector<ComboSource> others;
    static std::vector<ComboSource> c0186 = all;
    if (others.empty())
        for (const ComboSource& s : all)
            if (s.name != u("cur_escolaridad") && s.name != u("cur_vivienda") && s.name != u("cur_nacional")) others.push_back(s);
    return in.isClient({"0186"}) ? c0186 : others;
}

// Each switch needs all of its probes to hold; one missing column or procedure leaves it off.
ListingSwitches probeSwitches(const Installation& in) {
    ListingSwitches sw;
    // The split names need the two server objects of the name pass, which this system
    // does not have: the column alone does not switch them on.
    sw.splitNames = in.hasProcedure(u("Fun_Gen_GetcUsFechUni")) && in.hasProcedure(u("USP_Gen_Maestro_PaseNombresPend_Filter"))
                    && in.hasColumn(u("asmaestras"), u("cnombasoci"));
    sw.additionalInfo = in.hasColumns(u("asmaesinfo"), {u("credsocia1"), u("credsocia2"), u("ccondipers")})
                        && in.hasProcedure(u("USP_SEL_ASO_ConsultaInfoAdicionalAso_Filter"));
    sw.beneficiaries = in.hasColumn(u("asfamibene"), u("cnombrfabe")) && in.hasProcedure(u("USP_SEL_ASO_ConsultaBeneficiAso_Filter"));
    sw.otherBeneficiary = in.hasColumns(u("asfamibene"), {u("ccondipers"), u("cnombconyu"), u("csexoconyu"), u("ccondconyu")});
    // The listing may run over the current table or the history copy, so both must have the two
    // columns before anything can select them.
    sw.usuryLaw = in.isClient({"0186"}) && in.hasColumns(u("asmaestras"), {u("cfirmacusu"), u("casomarley")})
                  && in.hasColumns(u("ashmaestra"), {u("cfirmacusu"), u("casomarley")});
    return sw;
}

// The restriction has to be known before the filter lists are read, because it changes the
// statement of one of them. On a refused opening, opened stays false and what was read so far is
// returned along with the message.
ListingOpening openListing(Connection& c, const Installation& in, const QString& user, const QDate& workstationDate) {
    ListingOpening o;
    o.serverDate = workstationDate;
    Cursor sw;
    // The restriction is set only for client 0355 and only when the stored flag, trimmed, is
    // exactly "S". With no row, or a failed read, it keeps its default of false.
    if (in.isClient({"0355"})
        && c.exec(u("SELECT cformhabil FROM cabitacora WHERE cformopcio = ?"), {Value(u("asfrmaest"))}, &sw) && !sw.isEmpty())
        o.employerRestriction = sw.value(0, 0).toString().trimmed() == u("S");
    for (const FilterList& f : kLists) {
        // For mpblstinst this makes "SELECT DISTINCT cnombinsti, cinstasoc FROM asinttrab". The
        // order is added only when the statement runs, since the restriction's WHERE has to come
        // before it. ORDER BY 2 sorts by the second column, the code.
        QString sql = u("SELECT DISTINCT ") + QString::fromLatin1(f.description) + u(", ") + QString::fromLatin1(f.code) + u(" FROM ")
                      + QString::fromLatin1(f.table);
        Params p;
        if (o.employerRestriction && QString::fromLatin1(f.array) == u("mpblstinst")) {
            sql += u(" WHERE cinstasoc IN (SELECT cinstasoc FROM cainstxcaj WHERE ccodusuaca = ?)");
            p.push_back(Value(user));
        }
        Cursor rows;
        // A list that cannot be read stays empty: its filter offers nothing to choose.
        if (!c.exec(sql + u(" ORDER BY 2"), p, &rows)) rows.reset({QString::fromLatin1(f.description), QString::fromLatin1(f.code)});
        o.lists[QString::fromLatin1(f.array)] = rows;
    }
    Cursor now;
    // The workstation's date set at the start remains when the server's cannot be read or is not a
    // valid date.
    if (c.exec(u("SELECT CURRENT_TIMESTAMP"), {}, &now) && !now.isEmpty() && now.value(0, 0).toDate().isValid())
        o.serverDate = now.value(0, 0).toDate();
    for (const ComboSource& s : comboSources(in)) {
        Cursor rows;
        // The first combo that fails ends the opening, so the later ones are not tried. A source
        // with no message of its own shows the engine's error instead.
        if (!c.exec(comboSql(s.name), {}, &rows)) {
            o.message = s.message.isEmpty() ? sqlErrorMessage(c) : s.message;
            o.title = s.title;
            return o;
        }
        o.combos[s.name] = rows;
    }
    const Installation probed = in;
    o.switches = probeSwitches(probed);
    if (in.isClient({"0336"})) {
        // Read by code, so the list is in a fixed order.
        if (!c.exec(u("SELECT cdescripci, ccodsubsid FROM assubsidio ORDER BY ccodsubsid"), {}, &o.subsidies))
            o.subsidies.reset({u("cdescripci"), u("ccodsubsid")});
        // Added after the read, not in the statement: sorted by code, "000" would not come last.
        // It is there even when the read failed, so the list is never empty for this client.
        o.subsidies.append({Value(u("No definido")), Value(u("000"))});
    }
    if (in.isClient({"0114", "0317"})) {
        const QString len = c.isPostgres() ? u("LENGTH(RTRIM(codigo))") : u("LENGTH(RTRIM(codigo))");
        if (!c.exec(u("SELECT SUBSTR(detalle, 5, 20) AS cnombre, SUBSTR(codigo, 1, 7) AS codprov, codigo FROM geografia WHERE ")
                        + len + u(" = 7 ORDER BY 2 DESC"),
                    {}, &o.provinces)) {
            // Unlike a combo, this failure does not stop the opening: the message is kept apart,
            // the list is left empty with its three columns, and opened still becomes true.
            o.provinceMessage = u("Problemas al intentar obtener las provincias");
            o.provinces.reset({u("cnombre"), u("codprov"), u("codigo")});
        }
    }
    o.opened = true;
    return o;
}

// Each level adds three characters to the code, so the parent is the first length - 3 of them.
// With length 10, rows of 10 characters whose first 7 equal those of the given code come back;
// with 13, the first 10 are compared. A longer code may be passed, as it is cut to the parent's
// length. The lengths are written into the SQL as integers, while the code is bound.
bool zonesUnder(Connection& c, const QString& code, int length, Cursor* out) {
    const int parent = length - 3;
    return c.exec(u("SELECT SUBSTR(detalle, 5, 20) AS cnombre, SUBSTR(RTRIM(codigo), 1, ") + QString::number(length)
                      + u(") AS ccodigo, codigo FROM geografia WHERE LENGTH(RTRIM(codigo)) = ") + QString::number(length)
                      + u(" AND SUBSTR(codigo, 1, ") + QString::number(parent) + u(") = ? ORDER BY codigo DESC"),
                  {Value(code.trimmed().left(parent))}, out);
}

// Pairs the text shown with the column to sort by; the column is what orderColumn checks, so a new
// one must be known there too. No space is put before the member's word, so it must bring its own:
// " asociado" gives " STATUS DEL ASOCIADO".
std::vector<OrderItem> orderItems(const Installation& in, const QString& memberWord) {
    std::vector<OrderItem> items = {
        {u(" ID.") + memberWord.toUpper(), u("cidasociad")},
        {u(" NUMERO DE CEDULA"), u("ccedulasoc")},
        {u(" NOMBRE DEL") + memberWord, u("cnombreaso")},
        {u(" INSTITUCION"), u("cinstuasoc")},
        {u(" DIVISION"), u("cidivision")},
        {u(" DEPARTAMENTO"), u("cinstdepto")},
        {u(" INGRESO A LA INSTITUCION"), u("dfechaingc")},
        {u(" INGRESO A LA ENTIDAD"), u("dfechainga")},
        {u(" SALIDA DE LA ENTIDAD"), u("dfechasali")},
        {u(" CONDICION LABORAL"), u("ccondlabor")},
        {u(" TIPO DE DEDUCCION"), u("ctipoplani")},
        {u(" STATUS DEL") + memberWord.toUpper(), u("ccondasoci")},
        {u(" PROFESION DEL") + memberWord.toUpper(), u("cprofesaso")},
    };
    return items;
    Q_UNUSED(in);
}

}  // namespace members::listing
