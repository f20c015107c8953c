/*
 * Holds the fixed tables of columns, joins and order items, and the lookups that turn a number
 * from the panel into SQL text. Because callers pass numbers and get back literals from here, no
 * text typed by the user reaches a column or join name through these functions. Both order lists
 * share one table: firstListItem turns a list and an item into a position there, and orderColumns
 * and orderCaption both go through it, so a caption and its columns cannot drift apart.
 */
#include "SelectionColumns.h"

#include <array>

namespace statements {

namespace {

using C = ColumnContent;
using F = ColumnFilter;

// The counted widths are what the width total reads from each column's expression: the
// two characters before its closing parenthesis, 0 when they do not start with a digit
// (the member id's expression ends with two parentheses, sex and age have one-digit widths).
const std::array<SelectionColumn, 22> kColumns = {{
    {1, "Id. ", "IdwAsociado", "asmaestras.cidasociad", C::Text, 20, 0, nullptr, nullptr, nullptr, F::None},
    {2, "Nombre ", "Nombre del Asociado", "asmaestras.cnombreaso", C::Text, 40, 40, nullptr, nullptr, nullptr, F::Letters},
    {3, "Teléfono del Trabajo", "TelWTrabW", "asmaestras.cteletraba", C::Text, 10, 10, nullptr, nullptr, nullptr, F::None},
    {4, "Número de Cédula", "Cédula #W", "asmaestras.ccedulasoc", C::Text, 15, 15, nullptr, nullptr, nullptr, F::None},
    {5, "Institución", "Institución", "asinttrab.cnombinsti", C::Text, 25, 25, "asinttrab",
     "asmaestras.cinstuasoc = asinttrab.cinstasoc", "asmaestras.cinstuasoc", F::List},
    {6, nullptr, "División", "asdivision.cnombdivis", C::Text, 25, 25, "asdivision",
     "asmaestras.cidivision = asdivision.cidivision", "asmaestras.cidivision", F::List},
    {7, "Centro Servicio", "Departamento", "asdepartam.cnombdepto", C::Text, 25, 25, "asdepartam",
     "asmaestras.cinstdepto = asdepartam.cinstdepto", "asmaestras.cinstdepto", F::List},
    {8, "Ingreso a la Inst.", "IngWInstW", "asmaestras.dfechaingc", C::DateText, 11, 11, nullptr, nullptr, nullptr, F::Dates},
    {9, "Ingreso a la Entidad", "IngWEntidad", "asmaestras.dfechainga", C::DateText, 11, 11, nullptr, nullptr, nullptr, F::Dates},
    {10, "Fecha Salida a la Entidad", "FecWSalida", "asmaestras.dfechasali", C::DateText, 11, 11, nullptr, nullptr, nullptr,
     F::Dates},
    {11, "Condición Laboral", "Condición Laboral", "ascondlabo.cnombcondl", C::Text, 20, 20, "ascondlabo",
     "asmaestras.ccondlabor = ascondlabo.ccondlabor", "asmaestras.ccondlabor", F::List},
    {12, "Tipo de Deducción", "Deducción", "astipoplan.cnombtipop", C::Text, 12, 12, "astipoplan",
     "asmaestras.ctipoplani = astipoplan.ctipoplani", "asmaestras.ctipoplani", F::List},
    {13, "Estatus", "Estatus", "ascondasoc.cnombconda", C::Text, 20, 20, "ascondasoc",
     "asmaestras.ccondasoci = ascondasoc.ccondasoci", "asmaestras.ccondasoci", F::List},
    {14, "Profesión", "Profesión", "asprofesia.cnombprofe", C::Text, 20, 20, "asprofesia",
     "asmaestras.cprofesaso = asprofesia.cprofesaso", "asmaestras.cprofesaso", F::List},
    {15, "Forma de Pago", "Forma Pago", "asformpago.cnombforma", C::Text, 12, 12, "asformpago",
     "asmaestras.cformapago = asformpago.cformapago", "asmaestras.cformapago", F::List},
    {16, "Condición Afiliado", "Condición Afiliado", "ascondeleg.cnombconde", C::Text, 20, 20, "ascondeleg",
     "asmaestras.ccondelega = ascondeleg.ccondelega", "asmaestras.ccondelega", F::List},
    {17, "Fecha Nacimiento", "FecWNacimi", "asmaestras.dfechanaci", C::DateText, 10, 10, nullptr, nullptr, nullptr, F::Dates},
    {18, "Sexo", "Sexo", "asmaestras.csexoasoci", C::Text, 4, 0, nullptr, nullptr, nullptr, F::Sex},
    {19, "Edad", "Edad", "asmaestras.dfechanaci", C::Age, 4, 0, nullptr, nullptr, nullptr, F::Ages},
    {20, "Fecha Renuncia", "FecWRenunc", "asmaestras.dfecharenu", C::DateText, 10, 10, nullptr, nullptr, nullptr, F::Dates},
    {21, "Fecha Liquidación", "FecWLiquid", "asmaestras.dfechasali", C::DateText, 10, 10, nullptr, nullptr, nullptr, F::Dates},
    {22, "Grupo de Interés", "Grupo de Interés", "asgrupinte.ccodgrupos", C::Text, 16, 16, "asgrupinte",
     "asmaestras.ccodgrupos = asgrupinte.ccodgrupos", "asmaestras.ccodgrupos", F::List},
}};

// Captions may hold accented letters and are read as UTF-8; the column lists are plain ASCII.
struct OrderItem {
    const char* caption;   // "%1" stands for the installation's word for member
    const char* columns;   // separated by blanks
};

// The position in this table, counted from 1, is the item number, so inserting or moving a row
// changes what an order number already held by a caller means. The names insti, divis and depto
// carry no table prefix because they are columns of the result, not of the members table.
const OrderItem kOrderItems[] = {
    {" ID.%1", "asmaestras.cidasociad"},
    {" NUMERO DE CEDULA", "asmaestras.ccedulasoc"},
    {" NOMBRE DEL %1", "asmaestras.cnombreaso"},
    {" INSTITUCION", "asmaestras.cinstuasoc"},
    {" DIVISION", "asmaestras.cidivision"},
    {" DEPARTAMENTO", "asmaestras.cinstdepto"},
    {" SUB DEPARTAMENTO", "asmaestras.ccodsubdep"},
    {" INGRESO A LA INSTITUCION", "asmaestras.dfechaingc"},
    {" INGRESO A LA ENTIDAD", "asmaestras.dfechainga"},
    {" SALIDA DE LA ENTIDAD", "asmaestras.dfechasali"},
    {" CONDICION LABORAL", "asmaestras.ccondlabor"},
    {" TIPO DE DEDUCCION", "asmaestras.ctipoplani"},
    {" STATUS DEL %1", "asmaestras.ccondasoci"},
    {" PROFESION DEL %1", "asmaestras.cprofesaso"},
    {" INSTITUCIÓN + CENTRO DE TRABAJO + CENTRO DE SERVICIO ", "insti divis depto"},
    // The caption names the profession, so the profession code it orders by.
    {" INSTITUCION + CENTRO DE TRABAJO + CENTRO DE SERVICIO + PUESTO + PROFESION ",
     "insti divis depto asmaestras.ccodpuesto asmaestras.cprofesaso"},
};
// The position of " SUB DEPARTAMENTO" in kOrderItems; it must follow that row if the table
// changes.
constexpr int kSubdepartmentItem = 7;

// The item of "Orden 1:" that an item of a list stands for; 0 for none.
int firstListItem(int list, int item) {
    if (list == 1) return item >= 1 && item <= 16 ? item : 0;
    // The second list skips the sub-department, so items from 7 on move up by one: item 6 stays 6,
    // item 7 becomes 8 and item 14 becomes 15. The table's item 16 cannot be reached from this
    // list.
    if (list == 2 && item >= 1 && item <= 14) return item < kSubdepartmentItem ? item : item + 1;
    return 0;
}

}  // namespace

const SelectionColumn& selectionColumn(int n) {
    // A number out of range is clamped rather than refused: 0 gives column 1 and 30 gives column
    // 22. The lookup goes by position, so the rows of kColumns must stay in the order of their
    // numbers.
    return kColumns[size_t(qBound(1, n, 22) - 1)];
}

QString columnName(const QString& title) {
    QString name;
    // Accented letters count as letters and are kept, and each other character gives its own
    // underscore: "Cédula #W" becomes "cédula__w". Two titles that differ only in such characters
    // or in case would get the same name.
    for (const QChar ch : title) name += ch.isLetterOrNumber() ? ch.toLower() : QLatin1Char('_');
    return name;
}

QStringList baseJoins() {
    // The condition on ctipo belongs to the join and not to a WHERE clause: under a left join, a
    // member without a matching position then still keeps its row. The joins of asinttrab,
    // asdivision, asdepartam and asprofesia are also written in kColumns with the same conditions,
    // so a change to one has to be made in both places.
    return {
        QStringLiteral("asinttrab ON asmaestras.cinstuasoc = asinttrab.cinstasoc"),
        QStringLiteral("asdivision ON asmaestras.cidivision = asdivision.cidivision"),
        QStringLiteral("asdepartam ON asmaestras.cinstdepto = asdepartam.cinstdepto"),
        QStringLiteral("assubdepar ON asmaestras.ccodsubdep = assubdepar.ccodsubdep"),
        QStringLiteral("gecodigosv ON gecodigosv.ccodigo = asmaestras.ccodpuesto AND gecodigosv.ctipo = '04'"),
        QStringLiteral("asprofesia ON asmaestras.cprofesaso = asprofesia.cprofesaso"),
    };
}

QStringList orderColumns(int list, int item) {
    const int first = firstListItem(list, item);
    if (first == 0) return {};
    // Splits at every single blank, so a doubled or trailing blank in the table would produce an
    // empty column name.
    return QString::fromLatin1(kOrderItems[first - 1].columns).split(QLatin1Char(' '));
}

QString orderCaption(int list, int item, const QString& memberWord) {
    const int first = firstListItem(list, item);
    if (first == 0) return {};
    QString caption = QString::fromUtf8(kOrderItems[first - 1].caption);
    // arg is called only when the marker is there, since Qt warns about an argument without a
    // place. Item 3 of list 1 with the word "asociado" gives " NOMBRE DEL ASOCIADO", with the
    // leading blank kept.
    return caption.contains(QLatin1String("%1")) ? caption.arg(memberWord.toUpper()) : caption;
}

int orderItemCount(int list) {
    // These counts must agree with the bounds in firstListItem, or a list would offer items
    // without caption or columns.
    return list == 1 ? 16 : list == 2 ? 14 : 0;
}

}  // namespace statements
