/*
 * Runs the screen of the astipocedu catalogue, whose shape depends on two column look-ups made
 * before the screen is built. Their answers travel as an IdentityTypeSetup: the constructor makes
 * the spec for the base class from it and keeps it for later choices. load() fills the two lists,
 * and only then can a row's values be shown in them. The document kind is bound to its column in
 * the spec, while the tax type is shown by met_actuobjssql() and handed to the save by
 * fieldValue().
 */
#include "asfptipced.h"

#include "SimpleCatalogues.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/Runners.h"

#include <QGridLayout>

namespace members {

// The two look-ups are independent, so all four combinations can occur. With ccodtident only in
// cctipoiden the list is shown but columns stays at five names; with it only in astipocedu the
// column is the sixth name and fieldValue() supplies it without a list.
IdentityTypeSetup identityTypeSetup(const Installation& in) {
    IdentityTypeSetup s;
    s.columns = {QStringLiteral("ctipocedul"), QStringLiteral("cdescrcedu"), QStringLiteral("cmascarace"),
                 QStringLiteral("cmascaraid"), QStringLiteral("ctipodoc")};
    s.storesTaxType = in.hasColumn(QStringLiteral("astipocedu"), QStringLiteral("ccodtident"));
    if (s.storesTaxType) s.columns << QStringLiteral("ccodtident");
    s.showsTaxList = in.hasColumn(QStringLiteral("cctipoiden"), QStringLiteral("ccodtident"));
    return s;
}

}  // namespace members

namespace {

CatalogueSpec identityTypes(const members::IdentityTypeSetup& setup) {
    CatalogueSpec s = members::simpleCatalogue(QStringLiteral("asfptipced"));
    s.fields.push_back({QStringLiteral("txtcmascarace"), QStringLiteral("Máscara de la Cédula:"), FieldKind::Text, 20, {},
                        QStringLiteral("cmascarace")});
    Field idMask{QStringLiteral("txtcmascaraid"), QStringLiteral("Máscara Identificación "), FieldKind::Text, 20, {},
                 QStringLiteral("cmascaraid")};
    idMask.memberWord = 3;
    s.fields.push_back(idMask);
    s.fields.push_back({QStringLiteral("cmbctipodoc"), QStringLiteral("Código igualación INS"), FieldKind::Combo, 20, {},
                        QStringLiteral("ctipodoc")});
    // Read and written by the screen itself: the list may be shown where the column is
    // not stored, and the other way round.
    s.fields.push_back({QStringLiteral("cmbccodtident"), QStringLiteral("Tipo cédula Hacienda:"), FieldKind::Combo, 30});
    // One list serves both purposes, so ccodtident is in the read and the update or in neither.
    s.columns = setup.columns;
    s.updateColumns = setup.columns;
    s.leaveRequired.push_back({QStringLiteral("cdescrcedu"),
                               {QStringLiteral("La Descripción no puede quedar vacía"), QStringLiteral("Mensaje del sistema")}});
    return s;
}

}  // namespace

// Delegating makes the look-ups once, so the spec and m_setup rest on the same answers.
asfptipced::asfptipced(QWidget* parent) : asfptipced(members::identityTypeSetup(Installation::current()), parent) {}

// The base class is built before the members, so identityTypes() reads the parameter before
// m_setup moves it away.
asfptipced::asfptipced(members::IdentityTypeSetup setup, QWidget* parent)
    : CatalogueScreen(identityTypes(setup), parent), m_setup(std::move(setup)) {
    m_kinds = control<cmbingrsql>(QStringLiteral("cmbctipodoc"));
    m_taxTypes = control<cmbingrsql>(QStringLiteral("cmbccodtident"));
    for (cmbingrsql* list : {m_kinds, m_taxTypes}) {
        list->setFixedWidth(FieldPanel::widthFor(list, 24));
        fields()->grid()->setAlignment(list, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

bool asfptipced::load() {
    if (!CatalogueScreen::load()) return false;
    // Emptied first, so a repeated load does not list the kinds twice. The bound value counts, not
    // the position: "Documento único" is third and stands for "6".
    m_kinds->clearItems();
    m_kinds->addBoundItem(QStringLiteral("Nacional"), QStringLiteral("0"));
    m_kinds->addBoundItem(QStringLiteral("Residencia"), QStringLiteral("1"));
    m_kinds->addBoundItem(QStringLiteral("Documento único"), QStringLiteral("6"));
    m_kinds->addBoundItem(QStringLiteral("Pasaporte"), QStringLiteral("9"));
    m_kinds->setCurrentIndex(0);
    fields()->setShown(QStringLiteral("cmbccodtident"), m_setup.showsTaxList);
    // Leaving here also keeps the query below from naming a column that cctipoiden lacks.
    if (!m_setup.showsTaxList) return true;
    Cursor types;
    if (sqlqry(QStringLiteral("SELECT cdescritip, ccodtident FROM cctipoiden ORDER BY ccodtident"), {}, &types) == 0) {
        Dialogs::current().message(QStringLiteral("No fue posible leer los tipos de cédula de Hacienda.\n") + lastSqlError(),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return false;
    }
    m_taxTypes->setRowSource(types, {QStringLiteral("cdescritip")}, QStringLiteral("ccodtident"));
    // An empty cctipoiden is not a failure: the load succeeds with nothing selected.
    if (m_taxTypes->count() > 0) m_taxTypes->setCurrentIndex(0);
    return true;
}

void asfptipced::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    // Both switches are needed: without the first the row has no such column, without the second
    // the list was never filled.
    if (m_setup.storesTaxType && m_setup.showsTaxList) m_taxTypes->setValue(grp()->row().value(QStringLiteral("ccodtident")));
}

void asfptipced::met_actuobjsinc() {
    // Taken before the base call, which may reset the list, and put back after it.
    const int shownTax = m_taxTypes->currentIndex();
    CatalogueScreen::met_actuobjsinc();
    m_kinds->setValue(QStringLiteral("0"));
    m_taxTypes->setCurrentIndex(shownTax);
}

Value asfptipced::fieldValue(const QString& column) const {
    if (column.compare(QLatin1String("ccodtident"), Qt::CaseInsensitive) != 0) return CatalogueScreen::fieldValue(column);
    if (m_setup.showsTaxList) {
        const Value v = m_taxTypes->value();
        // A list with nothing chosen gives an empty text, not a null.
        return v.isNull() ? Value(QString()) : v;
    }
    // No list to choose from: the type keeps what it had (a new one none).
    if (grp()->mode() == MaintenanceGroup::Mode::Modify) return grp()->row().value(QStringLiteral("ccodtident"));
    return Value(QString());
}
