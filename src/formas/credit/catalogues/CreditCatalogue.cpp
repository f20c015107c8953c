/*
 * Builds the pieces a catalogue screen puts into its CatalogueSpec: the base description, the code
 * search, the option and date fields and the date stamps. The look-ups show nothing themselves and
 * report a failed read in different ways: rowExists by -1, readAccountMask by false,
 * accountDescription by the same empty text as a missing account. A caller that must tell the user
 * does so itself, for instance through showFailedLookup.
 */
#include "CreditCatalogue.h"

#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace credit {

CatalogueSpec catalogueSpec(const QString& screen, const QString& table, const QString& keyColumn, int keyWidth,
                            const QString& descritabla, const std::vector<schema::ColumnDef>* columns) {
    CatalogueSpec s;
    s.screen = screen;
    s.table = table;
    s.keyColumn = keyColumn;
    s.keyWidth = keyWidth;
    s.padEmptyCode = true;
    s.opensFieldsOnCode = false;
    s.descritabla = descritabla;
    s.columnDefs = columns;
    return s;
}

BusquedaSpec codeSearch(const CatalogueSpec& s, const QString& descriptionColumn, const QString& headings,
                        const QString& widths, const QString& title) {
    BusquedaSpec b;
    b.prp_nombtabla = s.table;
    // For crclasilin this gives "ccodiclasi,cdetaclasi"; headings and widths must list the same
    // two columns in that order. The table and key come from `s`, so both must be set before this
    // call.
    b.prp_tiposbusq = s.keyColumn + u',' + descriptionColumn;
    b.prp_encabezados = headings;
    b.prp_anchos = widths;
    b.prp_columnas = 2;
    b.prp_campollave = s.keyColumn;
    b.prp_titbusqueda = title;
    return b;
}

Field yesNoOption(const QString& name, const QString& caption, const QString& column, const QStringList& captions) {
    Field f{name, caption, FieldKind::Option};
    f.column = column;
    f.options = captions;
    f.values = {QStringLiteral("S"), QStringLiteral("N")};
    f.otherwise = QStringLiteral("N");
    return f;
}

Field createdField() {
    Field f{QStringLiteral("txtdfechacrea"), QStringLiteral("Fecha de creación"), FieldKind::Date};
    f.column = QStringLiteral("dfechacrea");
    return f;
}

Field modifiedField(const QString& caption) {
    Field f{QStringLiteral("txtdfechamodi"), caption, FieldKind::Date};
    f.column = QStringLiteral("dfechamodi");
    f.sameRow = true;
    return f;
}

QStringList dateFieldNames() { return {QStringLiteral("txtdfechacrea"), QStringLiteral("txtdfechamodi")}; }

void stampDates(CatalogueSpec& s) {
    s.createdColumn = QStringLiteral("dfechacrea");
    s.modifiedColumn = QStringLiteral("dfechamodi");
    s.lockedFields << dateFieldNames();
}

void showFailedLookup(const QString& title, Dialogs::Icon icon) {
    Connection* c = dbOrNull();
    // This is the last statement of the connection, so call this right after the failed look-up,
    // before another query replaces it.
    const QString statement = c ? c->lastStatement() : QString();
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(statement);
    Dialogs::current().message(QStringLiteral("No fue posible consultar la base de datos.\n") + lastSqlError(), title,
                               icon);
}

int rowExists(const QString& table, const QString& column, const Value& value) {
    Cursor found;
    // Names cannot be bound, so table and column are spliced into the text and only the value is a
    // parameter.
    const int r = sqlqry(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table, column), {value}, &found);
    // A caller that tests only for 1 would take a failed read for "no such row".
    if (r == 0) return -1;
    return r == 1 && !found.isEmpty() ? 1 : 0;
}

QString accountDescription(const QString& account, bool postingOnly) {
    const QString a = account.trimmed();
    if (a.isEmpty()) return {};
    Connection* c = dbOrNull();
    Cursor r;
    QString sql = QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?");
    Params params{a};
    if (postingOnly) {
        sql += QStringLiteral(" AND cauxiliarc = ?");
        params.push_back(QStringLiteral("S"));
    }
    if (!c || !c->execTolerant(sql, params, &r) || r.isEmpty()) return {};
    return r.value(0, 0).toString();
}

void digitsOnly(QLineEdit* box, int width) {
    // A width of 10 gives [0-9]{0,10}; the lower bound 0 lets the box be emptied. The box is the
    // validator's parent and deletes it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(width)), box));
}

bool readAccountMask(QString* mask) {
    Cursor r;
    // On a failed read *mask keeps its previous value; a missing parameter row gives an empty mask
    // and still returns true.
    if (sqlqry(QStringLiteral("SELECT cmascaraco FROM coparametr"), {}, &r) == 0) return false;
    *mask = r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
    return true;
}

}  // namespace credit
