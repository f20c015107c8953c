/*
 * Modal screen for four origin and destination product pairs kept in eight columns of asparamete.
 * The column names are generated from a prefix and a number, and the same names bind the combos,
 * tell the maintenance group what to read and drive the comparison on saving. load fills the
 * combos, the group's callbacks show, lock and open them, and met_actusentsql hands over the
 * changed columns.
 */
#include "asfppaprcu.h"

#include "MemberParamLists.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/shacuadro3.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/GuardedColumns.h"
#include "clases/maintenance/cmgmantsim.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString pair(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

// Each n gives an origin and, through sameRow, its destination beside it. For n = 2 the controls
// are cmbcprocusor2 and cmbcprocusde2, bound to cprocusor2 and cprocusde2.
std::vector<Field> pairFields() {
    std::vector<Field> f;
    for (int n = 1; n <= 4; ++n) {
        f.push_back({pair("cmbcprocusor", n), QStringLiteral("Origen %1").arg(n), FieldKind::Combo, 28, {}, pair("cprocusor", n)});
        Field destination{pair("cmbcprocusde", n), QStringLiteral("Destino %1").arg(n), FieldKind::Combo, 28, {},
                          pair("cprocusde", n)};
        destination.sameRow = true;
        f.push_back(destination);
    }
    return f;
}

}  // namespace

asfppaprcu::asfppaprcu(const QString& name, QWidget* caller) : frmformsimple(caller) {
    setObjectName(name);
    setKeepsOwnCaption(true);
    setWindowTitle(QStringLiteral("Productos de Custodia"));
    setModal(true);
    setCaller(caller);
    auto* frame = new shacuadro3(this);
    frame->setObjectName(QStringLiteral("fraProductos"));
    m_form.add(new FieldPanel(frame, pairFields(), 1));
    m_grp = new cmgmantsim(this);
    m_grp->setObjectName(QStringLiteral("cmgmantsim1"));
    m_grp->setCallbacks(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(frame);
    layout->addWidget(m_grp, 0, Qt::AlignRight);
    m_form.chainTabOrder(m_grp->button(MaintenanceGroup::Modify));
}

// The order is cprocusor1, cprocusde1, cprocusor2 and so on, eight names that must match the
// columns bound in pairFields, because saving looks each one up in the form.
QStringList asfppaprcu::pairColumns() {
    QStringList c;
    for (int n = 1; n <= 4; ++n) c << pair("cprocusor", n) << pair("cprocusde", n);
    return c;
}

bool asfppaprcu::load() {
    // Each query runs once and its cursor serves all four combos of its side.
    Cursor origins, destinations;
    sqlejec(nullptr, MemberParamLists::productsSql(false, true), {}, &origins);
    sqlejec(nullptr, MemberParamLists::productsSql(true, true), {}, &destinations);
    FillScope fill;
    for (int n = 1; n <= 4; ++n) {
        m_form.get<cmbingrsql>(pair("cmbcprocusor", n))
            ->setRowSource(origins, {QStringLiteral("cdesdeducc")}, QStringLiteral("ccoddeducc"));
        m_form.get<cmbingrsql>(pair("cmbcprocusde", n))
            ->setRowSource(destinations, {QStringLiteral("cdesdeducc")}, QStringLiteral("ccoddeducc"));
    }
    return true;
}

void asfppaprcu::met_ejeciniciar() {
    m_grp->prp_nombretabla = QStringLiteral("asparamete");
    m_grp->prp_descritabla = QStringLiteral("Parámetros Especiales de Asociados");
    m_grp->prp_generotabla = QStringLiteral("3");
    m_grp->prp_campostabla = pairColumns();
    m_grp->vpbc_filtrdatos = {};
}

void asfppaprcu::met_actuobjssql() { m_form.read(m_grp->row()); }
void asfppaprcu::met_desactvobjs() { m_form.setAllEnabled(false); }
void asfppaprcu::met_actuobjsmod() { m_form.setAllEnabled(true); }

bool asfppaprcu::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // Any action other than an update is refused, so this screen neither inserts nor deletes the
    // parameters row.
    if (a != MaintenanceAction::Update) return false;
    const Cursor& row = m_grp->row();
    for (const QString& c : pairColumns()) {
        // The choice is trimmed before it is compared, and with no row loaded it is compared with
        // a null value. If only "Destino 3" changed, the statement receives cprocusde3 alone.
        const Value chosen(m_form.value(c).toString().trimmed());
        if (!GuardedColumns::same(chosen, row.eof() ? Value() : row.value(c))) s.vpbc_updattabla.emplace_back(c, chosen);
    }
    // The update carries no condition, which fits asparamete only as long as it holds a single
    // row.
    s.vpbc_conditabla.clear();
    return true;
}
