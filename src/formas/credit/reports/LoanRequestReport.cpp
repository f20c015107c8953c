/*
 * Builds one parameterised SELECT over loan requests from a set of filter choices, and looks up
 * single members by id or name. The table in filters() drives it: conditions() walks that table,
 * finds the bounds stored in Choices under the same check number, drops those that qualifies()
 * rejects and emits a fragment plus its parameters for the rest. reportStatement() then puts the
 * column list and joins before that text and the sort order after it. Typed values travel as
 * parameters, while column and table names come from fixed strings in the code.
 */
#include "LoanRequestReport.h"

#include "services/Runners.h"

namespace credit::requests {

namespace {

// Literals are decoded as UTF-8 because captions such as "Linea Créd." hold accented letters.
QString s(const char* text) { return QString::fromUtf8(text); }

// Null, empty and blank-only values count as absent, but a zero counts as given, so number filters
// need their own test against zero.
bool given(const Value& v) { return !v.isNull() && !v.toString().trimmed().isEmpty(); }

// A request number read as a whole number: only requests whose number is all digits
// have one; the others never fall inside a range.
const QString kRequestNumber = QStringLiteral(
    "CASE WHEN TRIM(s.cnumsolici) <> '' AND TRIM(TRIM(s.cnumsolici), '0123456789') = ''"
    " THEN CAST(TRIM(s.cnumsolici) AS NUMERIC(20,0)) END");

}  // namespace

// Table order fixes the order of the conditions and their parameters. Check numbers are keys, not
// positions: 8 has no entry, so a filter must not be looked up by index.
const std::vector<Filter>& filters() {
    static const std::vector<Filter> f = {
        {1, s("Solicitudes"), Input::Number, {s("txtsolicitud1"), s("txtsolicitud2")}, kRequestNumber},
        {2, s("Fecha"), Input::Date, {s("txtfechas1"), s("txtfechas2")}, s("s.dfechaform")},
        {3, s("Linea Créd."), Input::List, {s("cmblinea")}, s("s.ccodigolin")},
        {4, s("Identific."), Input::Text, {s("txtidentif1"), s("txtidentif2")}, s("s.cidasociad")},
        {5, s("Nombre"), Input::Name, {s("txtnombre1"), s("txtnombre2")}, s("LTRIM(m.cnombreaso)")},
        {6, s("Monto"), Input::Amount, {s("txtmonto1"), s("txtmonto2")}, s("s.nmontoapro")},
        {7, s("Estatus"), Input::List, {s("cmbstatus")}, s("s.nstatusoli")},
        {9, s("Instituciones"), Input::List, {s("cmbinstitu")}, s("m.cinstuasoc")},
        {10, s("Centro Trabajo"), Input::List, {s("cmbtrabajo")}, s("m.cinstdepto")},
        {11, s("Centro Servicio"), Input::List, {s("cmbservicio")}, s("m.cidivision")},
        {12, s("Condic. Laboral"), Input::List, {s("cmblaboral")}, s("m.ccondlabor")},
        {13, s("Status Asoc."), Input::List, {s("cmbstatasoc")}, s("m.ccondasoci")},
        {14, s("Tipo Deducc."), Input::List, {s("cmbtipodedu")}, s("m.ctipoplani")},
    };
    return f;
}

// The pointer refers to an element of the static table, so it stays valid and must not be deleted.
// An unknown number such as 8 gives null.
const Filter* filterOf(int check) {
    for (const Filter& f : filters())
        if (f.check == check) return &f;
    return nullptr;
}

// Range filters need both ends; a list needs only the first. The order of the ends is not checked,
// so a range from 20 to 10 qualifies and BETWEEN then matches no row.
bool qualifies(const Filter& f, const Bounds& b) {
    switch (f.input) {
    case Input::Number: return given(b.first) && given(b.second) && b.first.toInt() != 0 && b.second.toInt() != 0;
    case Input::Date: return b.first.toDate().isValid() && b.second.toDate().isValid();
    case Input::Text:
    case Input::Name: return given(b.first) && given(b.second);
    case Input::Amount: return b.first.toDecimal() > Decimal() && b.second.toDecimal() > Decimal();
    case Input::List: return given(b.first);
    }
    return false;
}

// Text and amount filters reset to values that qualifies() rejects, so they add no condition until
// filled in. Number, date and name filters reset to ranges that already qualify.
Bounds resetBounds(const Filter& f, const QDate& today) {
    switch (f.input) {
    case Input::Number: return {Value(qint64(1)), Value(qint64(9999999999LL))};
    case Input::Date: return {Value(today), Value(today)};
    case Input::Text: return {Value(QString()), Value(QString())};
    case Input::Name: return {Value(QStringLiteral("A")), Value(QStringLiteral("Z"))};
    case Input::Amount: return {Value(Decimal()), Value(Decimal())};
    case Input::List: return {};
    }
    return {};
}

// Positions must stay in step with the columns in sortColumn(), which receives the index of the
// chosen caption.
QStringList sortCaptions() {
    return {s("Solicitud"), s("Fecha"), s("Linea Créd."), s("Identific."), s("Nombre"), s("Monto")};
}

QString sortColumn(int index) {
    static const QStringList columns = {s("s.cnumsolici"), s("s.dfesolicre"), s("s.ccodigolin"),
                                        s("s.cidasociad"), s("m.cnombreaso"), s("s.nmontoapro")};
    // An index outside the list, such as -1 or 6, falls back to the request number, so ORDER BY
    // always gets a column.
    return columns.value(index, columns.first());
}

// For line "05" and amounts 100 to 500 the text is "s.ccodigolin = ? AND s.nmontoapro BETWEEN ?
// AND ?" with parameters "05", 100, 500. Each branch must push as many values as it writes
// question marks, in the same order. With no usable filter the text is empty.
Statement conditions(const Choices& c) {
    QStringList parts;
    Params params;
    for (const Filter& f : filters()) {
        const auto it = c.on.find(f.check);
        // Unusable bounds are treated like a filter that is off; no error is reported.
        if (it == c.on.end() || !qualifies(f, it->second)) continue;
        const Bounds& b = it->second;
        switch (f.input) {
        case Input::Number:
            parts << f.column + QStringLiteral(" BETWEEN ? AND ?");
            params.push_back(b.first.toInt());
            params.push_back(b.second.toInt());
            break;
        case Input::Date:
            // Calendar days: from the first day's start to the start of the day after the last.
            parts << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(f.column);
            params.push_back(b.first.toDate());
            // For 3 to 5 March the upper bound is 6 March, exclusive, so a row stamped 5 March
            // 18:30 is still included.
            params.push_back(b.second.toDate().addDays(1));
            break;
        case Input::Text:
        case Input::Name:
            parts << f.column + QStringLiteral(" BETWEEN ? AND ?");
            // The name column is wrapped in LTRIM, so leading spaces are dropped on both sides of
            // the comparison.
            params.push_back(b.first.toString().trimmed());
            params.push_back(b.second.toString().trimmed());
            break;
        case Input::Amount:
            parts << f.column + QStringLiteral(" BETWEEN ? AND ?");
            params.push_back(b.first.toDecimal().rounded(2));
            params.push_back(b.second.toDecimal().rounded(2));
            break;
        case Input::List:
            parts << f.column + QStringLiteral(" = ?");
            // The status list is bound as an integer; the other lists are bound as text, which
            // keeps leading zeros in a code.
            if (f.check == 7) params.push_back(b.first.toInt());
            else params.push_back(b.first.toString().trimmed());
            break;
        }
    }
    return {parts.join(QStringLiteral(" AND ")), params};
}

// Names must follow the SELECT order in reportStatement(). The comment column sits at index 12
// when detailed, moving cdescricat from 12 to 13.
QStringList resultColumns(bool detailed) {
    QStringList c = {s("cnumsolici"), s("nmontoapro"), s("ntasainter"), s("cidasociad"), s("cnombreaso"),
                     s("ccodigolin"), s("cdetalleli"), s("nstatusoli"), s("cdetastatu"), s("dfechaform"),
                     s("ncuotapres"), s("nnumcuotas")};
    if (detailed) c << s("ccomentari");
    c << s("cdescricat");
    return c;
}

Statement reportStatement(const Choices& c) {
    // Either table gets the alias s, so the same filter and sort columns work for both.
    const QString table = c.history ? s("crhsolicre") : s("crsolicred");
    QString sql = s("SELECT s.cnumsolici, s.nmontoapro, s.ntasainter, s.cidasociad, m.cnombreaso, s.ccodigolin,"
                    " l.cdetalleli, s.nstatusoli, t.cdetastatu, s.dfechaform, s.ncuotapres, s.nnumcuotas,");
    if (c.detailed) sql += s(" s.ccomentari,");
    // These are inner joins: a request lacking a match in any of the four joined tables is left
    // out of the report.
    sql += s(" k.cdescricat FROM ") + table +
           s(" s JOIN asmaestras m ON m.cidasociad = s.cidasociad"
             " JOIN crcodlinea l ON l.ccodigolin = s.ccodigolin"
             " JOIN crstatcred t ON t.cstatuscre = s.cstatuscre"
             " JOIN ascategoas k ON k.ccodigocat = s.ccodigocat");
    Statement where = conditions(c);
    // Without conditions the WHERE keyword must be left out too, and the report covers the whole
    // table.
    if (!where.sql.isEmpty()) sql += s(" WHERE ") + where.sql;
    sql += s(" ORDER BY ") + sortColumn(c.sort) + (c.descending ? s(" DESC") : s(" ASC"));
    // The filter text holds the statement's only placeholders, so its parameters can be passed on
    // unchanged.
    return {sql, where.params};
}

// Succeeds only when fun_exitosql() yields exactly 1; otherwise the outputs keep their earlier
// values. Either output pointer may be null.
bool findMemberById(const QString& id, QString* storedId, QString* name) {
    Cursor row;
    if (fun_exitosql(sqlqry(s("SELECT cidasociad, cnombreaso FROM asmaestras WHERE cidasociad = ?"), {id.trimmed()}, &row),
                     row) != 1)
        return false;
    if (storedId) *storedId = row.value(0, 0).toString().trimmed();
    if (name) *name = row.value(0, 1).toString().trimmed();
    return true;
}

// Matches the whole name, not a prefix, ignoring leading spaces in the stored value. The output is
// the name as stored, trimmed, and is left untouched on failure.
bool findMemberByName(const QString& typed, QString* storedName) {
    Cursor row;
    if (fun_exitosql(sqlqry(s("SELECT cidasociad, cnombreaso FROM asmaestras WHERE LTRIM(cnombreaso) = ?"),
                            {typed.trimmed()}, &row),
                     row) != 1)
        return false;
    if (storedName) *storedName = row.value(0, 1).toString().trimmed();
    return true;
}

QString noDataText(bool history) {
    return history ? s("No hay Informacion para ser prosesada en el Reporte, Favor Verificar")
                   : s("Alguno de los Datos para generar el reporte son incorrectos, Favor Verificar");
}

}  // namespace credit::requests
