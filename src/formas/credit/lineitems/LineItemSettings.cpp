/*
 * Builds six settings rows, each on the first call of its accessor, and hands out a const
 * reference that stays valid until the program ends. make() fills what the screens have in common
 * and derives the print query from the table and column names; an accessor whose screen differs
 * then adjusts the result before it is stored in its static. Adjustments must come after make(),
 * which sets the item and line columns, the print query and the message title itself. Changing a
 * column afterwards does not rebuild the query already composed.
 */
#include "LineItemSettings.h"

namespace credit::lineitems {

namespace {

// Default title of the message for a print whose rows fail or are empty; charges() alone replaces
// it.
const QString kError = QStringLiteral("Error al Generar Reporte");

// Every row of a detail table with the line's and the item's descriptions, by line.
QString everyLine(const QString& detail, const QString& item, const QString& origin, const QString& code,
                  const QString& description) {
    // The multi-argument arg() fills the markers by number, not by their place in the text: %1 is
    // the item column, %2 the detail table, %3 the catalogue, %4 its description and %5 its code.
    // For concepts() the last join becomes crconcepto o ON o.ccodconcep = x.ccodconcep. The left
    // joins keep a detail row whose line or item is gone, with a null description. The names
    // become part of the SQL text, so they must be constants, not user input.
    return QStringLiteral("SELECT x.ccodigolin, x.%1, l.cdetalleli, o.%4 FROM %2 x"
                          " LEFT JOIN crcodlinea l ON l.ccodigolin = x.ccodigolin"
                          " LEFT JOIN %3 o ON o.%5 = x.%1 ORDER BY x.ccodigolin, x.%1")
        .arg(item, detail, origin, description, code);
}

// The const char* parameters are alike in type, so two swapped names still compile and show up
// only as a wrong query or caption. gender, scope and printDialog are not set here and keep their
// defaults: empty, EveryLine and false.
LineItemSettings make(const char* screen, const char* title, const char* origin, const char* code,
                      const char* description, const char* detail, const char* cursor, const QString& available,
                      const QString& assigned, const QString& row, const char* printCursor, const char* layout) {
    LineItemSettings s;
    s.screen = QString::fromLatin1(screen);
    // Titles hold accented letters, hence fromUtf8; the names read with fromLatin1 are plain
    // ASCII.
    s.title = QString::fromUtf8(title);
    s.origin = QString::fromLatin1(origin);
    s.code = QString::fromLatin1(code);
    s.description = QString::fromLatin1(description);
    s.detail = QString::fromLatin1(detail);
    // The detail's item column has the same name as the catalogue's code column, which holds for
    // all the screens here, references() included.
    s.item = s.code;
    s.line = QStringLiteral("ccodigolin");
    s.cursor = QString::fromLatin1(cursor);
    s.availableCaption = available;
    s.assignedCaption = assigned;
    s.rowDescription = row;
    s.printCursor = QString::fromLatin1(printCursor);
    s.layout = QString::fromLatin1(layout);
    // Needs the fields set above. everyLine joins the owning line on ccodigolin, so a screen that
    // keeps its owner in another column must supply its own query.
    s.printSql = everyLine(s.detail, s.item, s.origin, s.code, s.description);
    s.emptyTitle = kError;
    return s;
}

}  // namespace

const LineItemSettings& charges() {
    static const LineItemSettings s = [] {
        LineItemSettings c = make("crfpcarxli", "Cargos por Línea", "crcodcargo", "ccodigocar", "cdetacargo",
                                  "crcarapxli", "curcarxlin0617", QStringLiteral("Cargos a seleccionar"),
                                  QStringLiteral("Cargos seleccionados"), QStringLiteral("Cargo por Línea"),
                                  "Curcaraxlin_0612", "crrecaraxl");
        c.emptyTitle = QStringLiteral("Inconsistencia al Generar Reporte");
        return c;
    }();
    return s;
}

const LineItemSettings& concepts() {
    static const LineItemSettings s =
        make("crfpconxli", "Conceptos por Línea", "crconcepto", "ccodconcep", "cdetaconce", "crconcxlin",
             "curconcxlin0615", QStringLiteral("Conceptos a seleccionar"), QStringLiteral("Conceptos seleccionados"),
             QStringLiteral("Concepto por línea"), "CurConcet_0615", "crreconcet");
    return s;
}

const LineItemSettings& guarantees() {
    static const LineItemSettings s = [] {
        LineItemSettings g = make("crfpgarxli", "Garantías por Línea", "crcodgaran", "ccodigogar", "cdetagaran",
                                  "crgaraxlin", "curgarantxlin0613", QStringLiteral("Garantías a seleccionar"),
                                  QStringLiteral("Garantías seleccionadas"), QStringLiteral("Garantía por Línea"),
                                  "CurCodGar_0613", "crrecodgar");
        g.gender = QStringLiteral("F");
        return g;
    }();
    return s;
}

const LineItemSettings& sources() {
    static const LineItemSettings s = [] {
        LineItemSettings f = make("crfprecxli", "Fuentes de Recursos por Línea", "crfuenrecu", "ccodifuent",
                                  "cdetafuent", "crrecuxlin", "currecxlin0618",
                                  QStringLiteral("Fuentes de Recursos  a seleccionar"),
                                  QStringLiteral("Fuentes de recursos seleccionadas"),
                                  QStringLiteral("Fuente de Recurso por Línea"), "curfuerecu", "crrerecfue");
        // scope and printSql change together: CurrentLine needs a '?' for the line, and the query
        // composed by make() has none.
        f.scope = PrintScope::CurrentLine;
        f.printSql = QStringLiteral("SELECT x.ccodigolin, l.cdetalleli, x.ccodifuent, o.cdetafuent FROM crrecuxlin x"
                                    " LEFT JOIN crcodlinea l ON l.ccodigolin = x.ccodigolin"
                                    " LEFT JOIN crfuenrecu o ON o.ccodifuent = x.ccodifuent"
                                    " WHERE x.ccodigolin = ? ORDER BY x.ccodifuent");
        return f;
    }();
    return s;
}

const LineItemSettings& references() {
    static const LineItemSettings s = [] {
        LineItemSettings r = make("crfprefxli", "Referencias por Línea", "crcodlinea", "ccodigolin", "cdetalleli",
                                  "crrefexlin", "currefxlin0611", QStringLiteral("Líneas a seleccionar"),
                                  QStringLiteral("Líneas seleccionadas"), QStringLiteral("Referencia por Línea"),
                                  "CurRefxlin_0611", "crrereflin");
        // The chosen line stands in ccodigolin, the line that chose it in ccodlinref.
        r.line = QStringLiteral("ccodlinref");
        r.gender = QStringLiteral("M");
        r.printSql = QStringLiteral("SELECT x.ccodigolin, x.ccodlinref, l.cdetalleli FROM crrefexlin x"
                                    " LEFT JOIN crcodlinea l ON l.ccodigolin = x.ccodigolin"
                                    " ORDER BY x.ccodigolin, x.ccodlinref");
        return r;
    }();
    return s;
}

const LineItemSettings& requirements() {
    static const LineItemSettings s = [] {
        LineItemSettings r = make("crfpreqxli", "Requisitos por Línea", "crcodrequi", "ccodigoreq", "cdetarequi",
                                  "crrequxlin", "currequxlin0610", QStringLiteral("Requisitos a seleccionar"),
                                  QStringLiteral("Requisitos seleccionados"), QStringLiteral("Requisito por Línea"),
                                  "CurReqxLin_0610", "crrequxlin");
        // Only the route of the print changes; the query stays the one make() composed.
        r.printDialog = true;
        return r;
    }();
    return s;
}

}  // namespace credit::lineitems
