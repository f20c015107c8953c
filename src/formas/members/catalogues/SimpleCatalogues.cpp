/*
 * Turns a static table of texts into catalogue specs and screens. simpleCatalogue finds the row by
 * screen name, fromRow copies it into a CatalogueSpec with a code field and a description field,
 * and addOwnRules adds what a few catalogues need beyond that. makeSimpleCatalogue builds the
 * shared screen from the result, except for the three names that have a class of their own.
 * asfpnacion comes back here for its row's spec and extends it.
 */
#include "SimpleCatalogues.h"

#include "asfpnacion.h"
#include "asfppuesto.h"
#include "asfptipced.h"

#include <functional>

namespace members {

namespace {

using Icon = Dialogs::Icon;

// One catalogue of the table: what every member of the family has, as the screens show
// and store it.
struct Row {
    // Identifies the row. It is compared exactly, case included, and the first match wins, so it
    // must be unique in the table.
    const char* screen;
    const char* table;
    // Also names the code box: "cestadociv" gives the control "txtcestadociv". Renaming the column
    // here renames the control that other code looks up.
    const char* key;
    // Used both as the width of the key and as the length of the code box, so the two cannot drift
    // apart.
    int keyWidth;
    const char* codeCaption;
    const char* description;
    int descriptionWidth;
    const char* descriptionCaption;
    const char* descritabla;
    const char* generotabla;
    // May name columns that have no field in the row. cprefiprof and ccodinstit get theirs in
    // addOwnRules, cbanderana and its neighbours in asfpnacion.
    const char* updateColumns;   // what the update assigns, comma-separated
    // Search: the columns searched, headings, widths, title.
    const char* searchColumns;
    // Headings and widths are matched by position: "Cód. Tipo Cédula,Descripción,Mascara" goes
    // with "100,250,145". A comma inside a heading would shift the rest.
    const char* headings;
    const char* widths;
    const char* searchTitle;
    // Print: cursor, layout, failure message and its title (no layout: no print).
    const char* printCursor;
    const char* layout;
    // A function rather than a text, so the message is fetched when a spec is built and not when
    // the table is initialised. Null for a catalogue without print.
    QString (*printFailure)();
    const char* printFailureTitle;
    // Delete: "table.column" of each dependant, comma-separated; the refusal.
    const char* dependants;
    const char* refusal;
    Icon refusalIcon;
    const char* refusalTitle;
};

// The values are positional and mostly of the same type, so two swapped texts still compile; check
// a new row against the order of the struct. A row added here is listed and can be opened with no
// other change, unless it needs extra fields or rules. The order of the rows is the order of
// simpleCatalogueScreens.
const Row kRows[] = {
    {"asfpestado", "asestadoci", "cestadociv", 2, "Código del Estado Civil:", "cnombestci", 30,
     "Descripción del Estado Civil:", "Estado Civil", "", "cnombestci",
     "cestadociv,cnombestci", "Cód. del Estado Civil,Descripción", "150,345", "Busqueda de los Estados Civiles ",
     "curestado_0129", "asreestado", catalogue::printFailureA, "Mensaje del sistema",
     "asmaestras.cestadociv", "El Estado Civil no puede ser borrado", Icon::Exclamation, "Mensaje del sistema"},
    {"asfpforpag", "asformpago", "cformapago", 2, "Código Forma Pago:", "cnombforma", 30, "Descripción Forma Pago:",
     "Forma de Pago", "F", "cformapago,cnombforma",
     "cformapago,cnombforma", "Código de la forma de Pago,Descripción", "150,345", "Buscar las Formas de Pago",
     "curforpag_0132", "asreforpag", catalogue::printFailureB, "Mensaje del sistema",
     "asmaestras.cformapago", "La Forma de Pago no puede ser borrada", Icon::Exclamation, "Mensaje del sistema"},
    {"asfpprofes", "asprofesia", "cprofesaso", 10, "Código de la Profesión:", "cnombprofe", 30,
     "Descripción de la Profesión:", "Profesión", "F", "cnombprofe,cprefiprof",
     "cprofesaso,cnombprofe", "Código de Profesiones,Descripción", "150,345", "Busqueda de las Profesiones",
     "curprofes_0138", "asreprofes", catalogue::printFailureC, "Inconsistencia al generar el reporte",
     "asmaestras.cprofesaso", "La profesión no puede ser borrada.", Icon::Exclamation, "Inconsistencia al borrar"},
    {"asfpinsban", "asinstbanc", "ccodbanca", 2, "Código de la Inst. Bancaria:", "cnombinstb", 30,
     "Nombre de la Inst. Bancaria:", "Institución Bancaria", "F", "ccodbanca,cnombinstb,ccodinstit",
     "ccodbanca,cnombinstb", "Cód. Institución Bancaria,Descripción", "150,345", "Buscar Instituciones Bancarias",
     "Curinsban_0133", "asreinsban", catalogue::printFailureB, "Mensaje del sistema",
     "asctasbanc.ccodbanca", "Las Instituciones Bancarias no puede ser borradas", Icon::Exclamation,
     "Mensaje del sistema"},
    {"asfptipced", "astipocedu", "ctipocedul", 3, "Código de Tipo de Cédula:", "cdescrcedu", 20,
     "Descripción Tipo de Cédula:", "Tipo de Cédula", "", "ctipocedul,cdescrcedu,cmascarace,cmascaraid,ctipodoc",
     "ctipocedul,cdescrcedu,cmascarace", "Cód. Tipo Cédula,Descripción,Mascara", "100,250,145",
     "Buscar Tipos de Cédulas",
     "curtipced_0140", "asretipced", catalogue::printFailureB, "Mensaje del sistema",
     "asmaestras.ctipocedul", "El Tipo de Cédula no puede ser borrado", Icon::Exclamation, "Mensaje del sistema"},
    {"asfpnacion", "asnacional", "cnacionaso", 3, "Cód. de País", "cnombnacio", 20, "Nombre del País:",
     "Archivo de países", "", "cnacionaso,cnombnacio,cbanderana,csufijonac,paispredet,ccodigo",
     "cnacionaso,cnombnacio", "Código de la Nacionalidad,Descripción del País", "195,300",
     "Busqueda de las Nacionalidades",
     "curnacion_0135", "asrenacion", catalogue::printFailureB, "Error al Generar Reporte",
     "asmaestras.cnacionaso,asfamibene.cnacionaso", "El país no puede ser borrado", Icon::Exclamation,
     "Error al Borrar..."},
    {"asfppuesto", "gecodigosv", "ccodigo", 10, "Código:", "cdetalle", 30, "Nombre del Puesto:", "Código de Puesto",
     "", "cdetalle",
     "ccodigo,cdetalle", "Código del puesto,Descripción", "150,345", "Busqueda de los Puestos ",
     "", "", nullptr, "",
     "asmaestras.ccodpuesto", "Imposible eliminar este código ya que esta siendo utilizado.", Icon::Stop,
     "Mensaje del sistema"},
    {"asfpparent", "asparentes", "ccodparent", 2, "Código del Parentesco:", "cdescparen", 20,
     "Descripción del Parentesco:", "Parentesco para Familia o Beneficiarios del Asociado", "",
     "ccodparent,cdescparen",
     "ccodparent,cdescparen", "Código del Parentesco,Descripción", "150,345", "Busqueda de Parentescos",
     "curparent_0137", "asreparent", catalogue::printFailureD, "Inconsistencia al generar el reporte",
     "asfamibene.ccodparent", "El parentesco no puede ser borrado.", Icon::Exclamation, "Inconsistencia al borrar"},
    {"asfpformen", "asformenvi", "cformenvio", 2, "Código Forma Envío:", "cnombforme", 30,
     "Descripición de la Forma de Envío:", "Forma de Envío", "F", "cformenvio,cnombforme",
     "cformenvio,cnombforme", "Cód. Forma Envío,Descripción", "150,345", "Busqueda de las Formas de Envio",
     "Curformen_0131", "asreformen", catalogue::printFailureB, "Mensaje del sistema",
     "asmaestras.cformenvio", "La Forma de Envío no puede ser borrada", Icon::Exclamation, "Mensaje del sistema"},
    {"asfptipcta", "astipoctas", "ctipoctaba", 2, "Código del Tipo de Cta. Bancaria:", "cdesctipob", 25,
     "Descripción del Tipo de Cta. Bancaria:", "Tipo de Cuenta Bancaria", "", "ctipoctaba,cdesctipob",
     "ctipoctaba,cdesctipob", "Cód. Tipo de Cuenta,Descripción", "150,345",
     "Busqueda de los Tipos de Ctas. Bancarias",
     "curtipcta_0141", "asretipcta", catalogue::printFailureB, "Mensaje del sistema",
     "asctasbanc.ctipoctaba", "Los Tipos de Cuenta no puede ser borrados", Icon::Exclamation, "Mensaje del sistema"},
};

// The table's accented texts are UTF-8, so they are decoded as such; a Latin-1 conversion would
// garble "Código".
QString u8(const char* s) { return QString::fromUtf8(s); }
// Skipping empty parts makes an empty text an empty list instead of a list with one empty name.
// Blanks are not trimmed, so the table must have none after its commas.
QStringList list(const char* s) { return u8(s).split(u',', Qt::SkipEmptyParts); }

// Builds the part of the spec that comes straight from the row. Everything is copied into the
// spec, so callers can change it without touching the table.
CatalogueSpec fromRow(const Row& r) {
    CatalogueSpec s;
    s.screen = u8(r.screen);
    s.table = u8(r.table);
    s.keyColumn = u8(r.key);
    s.keyWidth = r.keyWidth;
    // The code comes first and the description second; later additions are appended after them.
    // For asfpestado this gives txtcestadociv with 2 characters and txtcnombestci with 30.
    s.fields = {{QStringLiteral("txt") + s.keyColumn, u8(r.codeCaption), FieldKind::Text, r.keyWidth, {}, s.keyColumn},
                {QStringLiteral("txt") + u8(r.description), u8(r.descriptionCaption), FieldKind::Text,
                 r.descriptionWidth, {}, u8(r.description)}};
    s.updateColumns = list(r.updateColumns);
    // Only the description goes here, since the code has its own rule in codeAtSave. A catalogue
    // that adds a required field appends to this list.
    s.requiredColumns = {u8(r.description)};
    s.descritabla = u8(r.descritabla);
    s.generotabla = u8(r.generotabla);
    // The code is a required field like the description: an empty one at save shows the
    // missing-fields message; "00" is a code like any other.
    s.codeAtSave = CatalogueCodeRule::Required;
    // The search works on the table and key of the catalogue itself, so they are taken from the
    // spec and not repeated in the row.
    s.search.prp_nombtabla = s.table;
    s.search.prp_campollave = s.keyColumn;
    s.search.prp_tiposbusq = u8(r.searchColumns);
    s.search.prp_encabezados = u8(r.headings);
    s.search.prp_anchos = u8(r.widths);
    s.search.prp_columnas = 2;
    s.search.prp_titbusqueda = u8(r.searchTitle);
    s.printCursor = u8(r.printCursor);
    s.printLayout = u8(r.layout);
    // The pointer must be tested before the call: the asfppuesto row has none, and its spec keeps
    // the default failure message.
    if (r.printFailure) s.printFailure = {r.printFailure(), u8(r.printFailureTitle), Icon::Information};
    // Splits each "table.column" into a pair. "asmaestras.cnacionaso,asfamibene.cnacionaso" gives
    // two dependants, asmaestras with cnacionaso and asfamibene with cnacionaso. An entry without
    // a dot would give an empty column name, because value returns an empty text for a part that
    // is not there.
    for (const QString& d : list(r.dependants)) {
        const QStringList parts = d.split(u'.');
        s.dependants.push_back({parts.value(0), parts.value(1)});
    }
    // The message takes text, title and icon, while the row holds the icon before the title.
    s.refusal = {u8(r.refusal), u8(r.refusalTitle), r.refusalIcon};
    return s;
}

// What single catalogues add to their row.
void addOwnRules(CatalogueSpec& s) {
    // The branches go by screen name, and a catalogue not named here leaves as its row made it.
    // They run after fromRow because they append to the lists it has filled.
    if (s.screen == QLatin1String("asfpprofes")) {
        s.fields.push_back({QStringLiteral("txtcprefiprof"), QStringLiteral("Abrev. de la Profesión:"), FieldKind::Text,
                            5, {}, QStringLiteral("cprefiprof")});
        // The row's update already assigns cprefiprof; the field above supplies its value, and
        // this keeps it from being saved empty.
        s.requiredColumns << QStringLiteral("cprefiprof");
        s.leaveRequired.push_back({QStringLiteral("cnombprofe"),
                                   {QStringLiteral("La descripción no puede quedar vacía"),
                                    QStringLiteral("Mensaje del sistema")}});
    } else if (s.screen == QLatin1String("asfpinsban")) {
        // The bank of the bank set-up this member bank stands for: its code, a blank and
        // its name; no typing.
        s.fields.push_back({QStringLiteral("cmbccodinstit"), QStringLiteral("Enlazar en control de bancos con:"),
                            FieldKind::Combo, 40, {}, QStringLiteral("ccodinstit")});
        // The update assigns ccodinstit as well, so a bank must be chosen before the save.
        s.requiredColumns << QStringLiteral("ccodinstit");
        // The query joins code and name into cbanco for display, while ccodibanca is the value
        // kept. A bank with code 05 and name Banco shows as "05 Banco" and stores 05.
        s.lists.push_back({QStringLiteral("cmbccodinstit"),
                           QStringLiteral("SELECT ccodibanca, ccodibanca || ' ' || cnombbanca AS cbanco"
                                          " FROM bainstbanc ORDER BY ccodibanca"),
                           {QStringLiteral("cbanco")}, QStringLiteral("ccodibanca")});
    } else if (s.screen == QLatin1String("asfpparent")) {
        // A form set working in the application's shared set of cursors.
        s.formSet = true;
        s.sharedSession = true;
        // Replaces only the text; the title of the message stays as the spec has it by default.
        s.emptyCode.text = QStringLiteral("El código no puede quedar vacío.");
    }
}

}  // namespace

const QStringList& simpleCatalogueScreens() {
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList names = [] {
        QStringList out;
        for (const Row& r : kRows) out << u8(r.screen);
        return out;
    }();
    return names;
}

// Each call builds a new spec and returns it by value, so a caller such as asfpnacion can extend
// its own copy.
CatalogueSpec simpleCatalogue(const QString& screen) {
    for (const Row& r : kRows) {
        if (screen != QLatin1String(r.screen)) continue;
        CatalogueSpec s = fromRow(r);
        addOwnRules(s);
        return s;
    }
    return {};
}

// The screen is made without a parent, so the caller must take ownership of it.
QWidget* makeSimpleCatalogue(const QString& screen) {
    // These three names are in the table too, so they must be tested before the general case;
    // otherwise they would open as the plain shared screen, without what their classes add.
    if (screen == QLatin1String("asfptipced")) return new asfptipced;
    if (screen == QLatin1String("asfpnacion")) return new asfpnacion;
    if (screen == QLatin1String("asfppuesto")) return new asfppuesto;
    // simpleCatalogue answers an unknown name with an empty spec, so without this test a screen
    // with no table or key would be made.
    if (!simpleCatalogueScreens().contains(screen)) return nullptr;
    return new CatalogueScreen(simpleCatalogue(screen));
}

}  // namespace members
