/*
 * Builds the screen that assigns charges from decargosdec to a product and keeps them in
 * dederecarg. chargeRights() describes the tables, captions and printout for the base class, and
 * the constructor then sets where the offered charges come from and which of them qualify. That
 * filter judges one charge at a time, so the rule about two charges that exclude each other is
 * tested in met_validsalvar(), over the whole assigned list.
 */
#include "defpdercar.h"

#include "services/Runners.h"

namespace {

ProductRightsSpec chargeRights() {
    ProductRightsSpec s;
    s.screen = QStringLiteral("defpdercar");
    s.caption = QStringLiteral("Cargos por deducción");
    s.detailTable = QStringLiteral("dederecarg");
    s.itemColumn = QStringLiteral("ccodcargos");
    s.masterColumns = {QStringLiteral("ccoddeducc"), QStringLiteral("cdesdeducc")};
    s.descritabla = QStringLiteral("Cargos por deducción");
    s.captions = {QStringLiteral("Código de Deducción"), QStringLiteral("Descripción de la Deducción"),
                  QStringLiteral("Cargos a seleccionar"), QStringLiteral("Cargos seleccionados")};
    s.products = {QStringLiteral("cutilrecar = ?"), {QStringLiteral("S")}};
    s.printLayout = QStringLiteral("deredercar");
    s.printItems = QStringLiteral("decargosdec");
    s.printItemDescription = QStringLiteral("cdescripci");
    return s;
}

}  // namespace

defpdercar::defpdercar(QWidget* parent) : ProductRightsScreen(chargeRights(), parent) {
    setWindowModality(Qt::ApplicationModal);
    // A charge on the interest balance gets through the filter below by way of cutilporce, so
    // met_validsalvar() can still meet one.
    prp_tablaorigen = QStringLiteral("decargosdec");
    prp_campoorigen = {QStringLiteral("ccodcargos"), QStringLiteral("cdescripci")};
    prp_ordenorigen = QStringLiteral("ccodcargos");
    // A fixed amount on a movement or on the interest balance, or on nothing, is never
    // offered.
    prp_condicionorigen = {QStringLiteral("caplicuota = ? OR caplisaldo = ? OR caplintmov = ? OR cutilporce = ?"),
                           {QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")}};
}

bool defpdercar::met_validsalvar() {
    const QStringList codes = assignedCodes();
    // Returning here also keeps an empty list from producing "IN ()", which is not valid SQL.
    if (codes.isEmpty()) return true;   // saving removes every charge of the product
    QStringList marks;
    Params params;
    // One placeholder and one parameter per code, in step: three codes give "IN (?, ?, ?)".
    for (const QString& c : codes) {
        marks << QStringLiteral("?");
        params.push_back(c);
    }
    Cursor found;
    if (sqlqry(QStringLiteral("SELECT caplintmov, capliinter FROM decargosdec WHERE ccodcargos IN (%1)")
                   .arg(marks.join(QStringLiteral(", "))),
               params, &found)
        == 0)
        return false;   // refused without a message
    // The flags gather over all rows, so the two marks may come from different charges: one with
    // capliinter "S" and another with caplintmov "S" are refused together, while two of the same
    // sort pass. Columns 0 and 1 follow the order of the SELECT.
    bool onMovements = false, onBalance = false;
    for (int r = 0; r < found.rowCount(); ++r) {
        onMovements |= found.value(r, 0).toString().trimmed() == QLatin1String("S");
        onBalance |= found.value(r, 1).toString().trimmed() == QLatin1String("S");
    }
    if (!(onMovements && onBalance)) return true;
    Dialogs::current().message(QStringLiteral("No se puede aplicar al producto cargos sobre el saldo de intereses y cargos "
                                              "cálculados sobre movimientos de intereses."),
                               QStringLiteral("Mensaje"), Dialogs::Icon::Information);
    return false;
}
