/*
 * Reads the custody entities and their locations into lists, and prepares the settings of
 * catalogues that share one pattern. Both readers query into a cursor of their own and rebuild the
 * caller's cursor after the query has succeeded, so a failed read leaves the caller's list as it
 * was. A filled list starts with the text to display, followed by the separate code and name, and
 * is left on its first row.
 */
#include "CustodyLists.h"

#include "formas/credit/catalogues/CreditCatalogue.h"

#include "clases/controls/cmbingrsql.h"
#include "services/Runners.h"

#include <QLineEdit>

namespace credit::custody {

bool readEntities(const QString& separator, Cursor* out) {
    Cursor rows;
    // A result of 0 is the failure case. A query that runs but finds nothing still returns true,
    // with an empty list of three columns.
    if (sqlqry(QStringLiteral("SELECT ccodcustod, cnomcustod FROM crcodcusto ORDER BY ccodcustod"), {}, &rows) == 0)
        return false;
    out->reset({QStringLiteral("detalle"), QStringLiteral("ccodcustod"), QStringLiteral("cnomcustod")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, 0).toString().trimmed(), name = rows.value(r, 1).toString().trimmed();
        // Code and name are trimmed before joining, so column padding stays out of the text: "0001
        // ", "Central" and the separator " - " give "0001 - Central".
        out->append({Value(code + separator + name), Value(code), Value(name)});
    }
    out->first();
    return true;
}

bool readLocations(const QString& entity, Cursor* out) {
    Cursor rows;
    if (sqlqry(QStringLiteral("SELECT ccodubicac, cdesubicac FROM crcodubica WHERE ccodcustod = ? ORDER BY ccodubicac"),
               {entity.trimmed()}, &rows) == 0)
        return false;
    out->reset({QStringLiteral("detalle"), QStringLiteral("ccodubicac"), QStringLiteral("cdesubicac")});
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = rows.value(r, 0).toString().trimmed(), name = rows.value(r, 1).toString().trimmed();
        out->append({Value(code + QStringLiteral("  ") + name), Value(code), Value(name)});
    }
    out->first();
    return true;
}

// The box is overwritten on every call, so the name of an earlier choice does not remain.
void showChosen(const cmbingrsql* list, const QString& column, QLineEdit* box) {
    box->setText(list->columnValue(column).toString().trimmed());
}

CatalogueSpec catalogueOf(const QString& screen, const QString& table, const QString& keyColumn, int keyWidth,
                          const QString& description, const std::vector<schema::ColumnDef>* columns,
                          const QString& descriptionColumn, const QString& headings, const QString& searchTitle) {
    // The credit catalogues' settings, but an empty code left is refused at once and the
    // fields stay open while the code is typed.
    CatalogueSpec s = catalogueSpec(screen, table, keyColumn, keyWidth, description, columns);
    // These overrides must follow catalogueSpec(), which fills the whole structure.
    s.padEmptyCode = false;
    s.opensFieldsOnCode = true;
    s.caption = description;
    s.generotabla = QStringLiteral("F");
    s.emptyCode = {QStringLiteral("El Código no puede quedar vacío"), QStringLiteral("Error de Validación")};
    s.search.prp_nombtabla = table;
    s.search.prp_campollave = keyColumn;
    // The caller's headings must follow this order, key first and description second, to match the
    // two widths below.
    s.search.prp_tiposbusq = keyColumn + u',' + descriptionColumn;
    s.search.prp_encabezados = headings;
    s.search.prp_anchos = QStringLiteral("150,345");
    s.search.prp_columnas = 2;
    s.search.prp_titbusqueda = searchTitle;
    s.printsOwn = true;
    s.printThroughDialog = true;
    return s;
}

QString noReportData() {
    return QStringLiteral("Alguno de los Datos para generar el reporte son \nincorrectos o no hay Información, Favor Verificar");
}

}  // namespace credit::custody
