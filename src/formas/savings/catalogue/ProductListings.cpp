/*
 * Describes three listings as data and hands each description to ColumnChoiceScreen. The functions
 * in products fill a ListingSpec with tables, columns, widths, word translations and cursor names;
 * the screen classes at the end pass it to their base constructor. Only defrgruded adds behaviour
 * of its own, linking two of its boxes and moving the focus after printing. Columns are referred
 * to by their position counted from 1, so inserting or moving one means adjusting the numbers that
 * point to it.
 */
#include "ProductListings.h"

#include <QFrame>

namespace products {

namespace {

const QString kNoMatch = QStringLiteral("Los datos no coinciden, favor verificar");

// Translates the stored sign into a word for the column given. The position differs per listing:
// the operator is column 4 among the movement types and column 3 among the charges.
std::vector<ListingTranslation> operatorWords(int column) {
    return {{column, QStringLiteral("+"), QStringLiteral("Suma")}, {column, QStringLiteral("-"), QStringLiteral("Resta")}};
}

}  // namespace

ListingSpec movementTypeListing() {
    ListingSpec s;
    s.screen = QStringLiteral("defrtipmov");
    s.title = QStringLiteral("Listado de Tipos de Movimientos");
    s.layout = QStringLiteral("deretipmov");
    s.from = QStringLiteral("detipmovim");
    // The order of this list sets the numbers used by the translations below: "Operador" is the
    // fourth entry and "Utiliza Consecutivo" the fifth.
    s.columns = {
        {QStringLiteral("Código del Tipo de Mov."), QStringLiteral("Tipo"), QStringLiteral("ccodmovimi"), 4, 0, true, true},
        {QStringLiteral("Nombre del Tipo de Mov."), QStringLiteral("Nombre"), QStringLiteral("cnombretip"), 15, 15, true},
        {QStringLiteral("Descripción"), QStringLiteral("Descripción"), QStringLiteral("cdescripci"), 20, 20},
        {QStringLiteral("Operador"), QStringLiteral("Operador"), QStringLiteral("coperadora"), 8, 8},
        {QStringLiteral("Utiliza Consecutivo "), QStringLiteral("ConsecW"), QStringLiteral("cutilconse"), 7, 7},
        {QStringLiteral("Número Consec. Normal"), QStringLiteral("Normal"), QStringLiteral("nnumconsec"), 8, 8},
        {QStringLiteral("Número Consec. Global"), QStringLiteral("Global"), QStringLiteral("cnumeconse"), 8, 8},
    };
    s.headingGap = 3;
    s.lineGap = 3;
    s.widthAtStart = 19;
    s.widthAll = 70;
    s.translations = operatorWords(4);
    // The stored flag is printed as the kind of numbering, not as yes or no: "S" reads Normal and
    // "N" reads Global.
    s.translations.push_back({5, QStringLiteral("S"), QStringLiteral("Normal")});
    s.translations.push_back({5, QStringLiteral("N"), QStringLiteral("Global")});
    s.emptyMessage = kNoMatch;
    // chargeListing names the same pair of cursors, so these names alone do not tell the two
    // listings apart.
    s.queryCursor = QStringLiteral("Cur0149");
    s.linesCursor = QStringLiteral("CurRepo0149");
    return s;
}

ListingSpec productGroupListing(bool exemptions) {
    // The product boxes bring the products in; the name box carries the condition too, so
    // that it can never be ticked into a listing without it. The exemption groups list
    // only groups that hold a product (their base tables are joined).
    const QString group = exemptions ? QStringLiteral("deexencgrp") : QStringLiteral("degrupdedu");
    // The condition that ties decdeducci to the groups. Product groups are reached directly
    // through the product's cgrupdeduc; exemption groups need the detail table deexdetgrp in
    // between.
    const QString join = exemptions ? QStringLiteral("deexdetgrp.ccoddeducc = decdeducci.ccoddeducc"
                                                     " AND deexencgrp.ccodigrupo = deexdetgrp.ccodigrupo")
                                    : QStringLiteral("degrupdedu.ccodigrupo = decdeducci.cgrupdeduc");
    ListingSpec s;
    s.screen = QStringLiteral("defrgruded");
    s.title = exemptions ? QStringLiteral("Listado de Grupos de Exención") : QStringLiteral("Listado de Grupos de Productos");
    s.layout = QStringLiteral("deregrupos");
    s.from = exemptions ? QStringLiteral("deexencgrp, deexdetgrp") : group;
    if (exemptions) s.where = QStringLiteral("deexencgrp.ccodigrupo = deexdetgrp.ccodigrupo");
    // Only the third column changes with the mode. For exemptions it is computed in the query: '1'
    // and '2' have their own words, and any other value, NULL included, falls to 'Diferencia'.
    const ListingColumn third =
        exemptions ? ListingColumn{QStringLiteral("Modo De Calculo"), QStringLiteral("Forma Calc."),
                                   QStringLiteral("CASE deexencgrp.ctipocalcu WHEN '1' THEN 'Inverciones'"
                                                  " WHEN '2' THEN 'Creditos' ELSE 'Diferencia' END"),
                                   11, 10}
                   : ListingColumn{QStringLiteral("Prioridad"), QStringLiteral("Prioridad"),
                                   QStringLiteral("degrupdedu.cprioridad"), 10, 10};
    // Column names carry their table because several tables can take part in the query;
    // ccodigrupo, for one, exists in both deexencgrp and deexdetgrp. With exemptions off, the
    // first column becomes degrupdedu.ccodigrupo. Both product columns carry the same join, so
    // either of them is enough to tie the products to their groups.
    s.columns = {
        {QStringLiteral("Grupo de Deducción"), QStringLiteral("Grupo_DeducW"), group + QStringLiteral(".ccodigrupo"), 17, 0,
         true, true},
        {QStringLiteral("Descripción del Grupo"), QStringLiteral("Descripción del Grupo"), group + QStringLiteral(".cdescripci"),
         30, 21, true},
        third,
        {QStringLiteral("Código de la Deducción"), QStringLiteral("Cód Produ"), QStringLiteral("decdeducci.ccoddeducc"), 11,
         11, false, false, join},
        {QStringLiteral("Descripción de la Deducción"), QStringLiteral(" Producto "), QStringLiteral("decdeducci.cdesdeducc"),
         24, 24, false, false, join},
    };
    s.headingGap = 3;
    s.lineGap = 4;
    s.widthAtStart = 33;
    s.widthAll = 77;
    s.orderByColumn = exemptions ? 0 : 3;   // the priority orders the product groups only
    s.orderByLine = true;
    s.emptyMessage = QStringLiteral("No se seleccionaron datos, favor verificar");
    s.queryCursor = QStringLiteral("Cur0154");
    s.linesCursor = QStringLiteral("CurRepo0154");
    return s;
}

ListingSpec chargeListing(const Installation& in) {
    ListingSpec s;
    s.screen = QStringLiteral("defrcargos");
    s.layout = QStringLiteral("deretipmov");
    s.from = QStringLiteral("decargosdec");
    // The two amounts are built apart from the list because their decimals are set by name after
    // construction. They must be complete before the list below copies them.
    ListingColumn percentage{QStringLiteral("Porcentaje"), QStringLiteral("Porcentaje"), QStringLiteral("nmtoporcen"), 10, 10};
    percentage.decimals = in.isClient({"0444"}) ? 3 : 2;
    ListingColumn fixedAmount{QStringLiteral("Monto"), QStringLiteral("Monto"), QStringLiteral("nmontomtos"), 10, 10};
    fixedAmount.decimals = 2;
    s.columns = {
        {QStringLiteral("Código del Cargo"), QStringLiteral("Cargo"), QStringLiteral("ccodcargos"), 5, 0, true, true},
        {QStringLiteral("Descripción del Cargo"), QStringLiteral("Descripcion"), QStringLiteral("cdescripci"), 20, 20, true},
        {QStringLiteral("Operador"), QStringLiteral("Operador"), QStringLiteral("coperadore"), 8, 8},
        percentage,
        fixedAmount,
        {QStringLiteral("Aplica en Saldo"), QStringLiteral("Saldo"), QStringLiteral("caplisaldo"), 5, 5},
        {QStringLiteral("Aplica en Cuota"), QStringLiteral("Cuota"), QStringLiteral("caplicuota"), 5, 5},
        {QStringLiteral("Aplica en Interes"), QStringLiteral("InterW"), QStringLiteral("capliinter"), 6, 6},
    };
    s.headingGap = 2;
    s.lineGap = 2;
    s.widthAtStart = 25;
    s.widthAll = 77;
    s.translations = operatorWords(3);
    // The last three columns are S/N flags saying whether the charge applies to the balance, the
    // instalment and the interest; each gets both translations.
    for (int column : {6, 7, 8}) {
        s.translations.push_back({column, QStringLiteral("S"), QStringLiteral("Sí")});
        s.translations.push_back({column, QStringLiteral("N"), QStringLiteral("No")});
    }
    s.emptyMessage = kNoMatch;
    s.queryCursor = QStringLiteral("Cur0149");
    s.linesCursor = QStringLiteral("CurRepo0149");
    return s;
}

}  // namespace products

defrtipmov::defrtipmov(QWidget* parent) : ColumnChoiceScreen(products::movementTypeListing(), parent) {}

// The flag is used up in choosing the description and is not kept by this class, so the mode
// cannot be switched on an open window.
defrgruded::defrgruded(QWidget* parent, bool exemptions)
    : ColumnChoiceScreen(products::productGroupListing(exemptions), parent) {
    setReturnValue(true);
}

// A name never stays ticked without its code through these clicks. Ticking 5 also ticks 4, and
// unticking 4 clears 5. Ticking 4 alone changes nothing else, which leaves a listing with codes
// and no names possible.
void defrgruded::boxClicked(int n, bool on) {
    if (n == 5) setBox(4, on);
    else if (n == 4 && !on) setBox(5, false);
}

void defrgruded::afterPrint() { container()->setFocus(); }

// The installation is used only while the description is built, to choose the decimals of the
// percentage.
defrcargos::defrcargos(QWidget* parent, const Installation& in) : ColumnChoiceScreen(products::chargeListing(in), parent) {}
