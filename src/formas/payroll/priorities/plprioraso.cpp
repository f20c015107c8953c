/*
 * Runs the priority screen of one member. The id box has llenarlistas as its check: it clears the
 * screen, looks the member up, shows the name and fills the lists, and the search button only
 * supplies an id to that same path. m_member is set after a successful load and cleared with the
 * lists, so save and print work on the member whose lists are shown, not on whatever is typed in
 * the box since.
 */
#include "plprioraso.h"

#include "clases/controls/lbtasociado.h"
#include "clases/forms/DragListPair.h"
#include "clases/controls/txttexcarc.h"
#include "clases/search/BUSQUEDAS.h"
#include "reports/ReportVariables.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kTitle = QStringLiteral("Mensaje:");
// The installation's word for a member with a blank before and after.
QString word(const QString& w) { return QStringLiteral(" ") + w.trimmed() + QStringLiteral(" "); }
}

plprioraso::plprioraso(QWidget* parent) : PriorityScreen(parent) {
    setObjectName(QStringLiteral("plprioraso"));
    m_word = new lbtasociado(this);
    m_word->setObjectName(QStringLiteral("lbtasociado1"));
    m_word->setNumtitulo(4);
    txtidasoci = new txttexcarc(this);
    txtidasoci->setObjectName(QStringLiteral("txtidasoci"));
    txtidasoci->setMaxLength(20);
    // Wide enough for the 20 characters the box accepts, measured as 20 zeros in the box's font,
    // plus 16 pixels.
    txtidasoci->setFixedWidth(txtidasoci->fontMetrics().horizontalAdvance(QString(20, u'0')) + 16);
    m_word->setBuddy(txtidasoci);
    m_search = new QPushButton(QStringLiteral("..."), this);
    m_search->setObjectName(QStringLiteral("cmdbuscaasoci"));
    m_search->setToolTip(QStringLiteral("Busqueda de") + word(globals().vpbc_asociados));
    m_search->setFixedWidth(32);
    txtnombasoci = new QLineEdit(this);
    txtnombasoci->setObjectName(QStringLiteral("txtnombasoci"));
    txtnombasoci->setReadOnly(true);
    txtnombasoci->setFocusPolicy(Qt::NoFocus);
    txtnombasoci->setMinimumWidth(320);
    topRow()->addWidget(m_word);
    topRow()->addWidget(txtidasoci);
    topRow()->addWidget(m_search);
    topRow()->addWidget(txtnombasoci, 1);
    setTabOrder(txtidasoci, m_search);
    setTabOrder(m_search, lists()->candidates());

    txtidasoci->setValid([this] { return llenarlistas(); });
    connect(m_search, &QPushButton::clicked, this, [this] { searchMember(); });
}

bool plprioraso::init() {
    PriorityScreen::init();
    setFocusTo(txtidasoci);
    return true;
}

// Clears the member together with the lists, so a key for saving never outlives the lists it
// belongs to.
void plprioraso::borrarlistas() {
    clearLists();
    m_member.clear();
}

bool plprioraso::llenarlistas() {
    // The old name and lists go before the id is examined, so a blank or unknown id leaves nothing
    // of the previous member on screen.
    txtnombasoci->clear();
    borrarlistas();
    const QString id = txtidasoci->text().trimmed();
    // A blank id passes the check; the screen then stays empty and a save is refused.
    if (id.isEmpty()) return true;
    const GlobalState& g = globals();
    const payroll::PriorityOrders::MemberLists lists =
        payroll::PriorityOrders(*g.vpbn_conexionqx).loadMember(id, g.vpbdfechahoy);
    // ok is tested as well, so that a failed read is not reported as a member that does not exist.
    if (lists.ok && !lists.exists) {
        Dialogs::current().message(QStringLiteral("EL CODIGO DEL") + word(g.vpbc_asociado) + QStringLiteral("NO EXISTE\n") +
                                       QStringLiteral("POR FAVOR VERIFIQUELO."),
                                   kTitle, Dialogs::Icon::Information);
        return false;
    }
    txtnombasoci->setText(lists.name);
    showLists(lists);   // a failed read says so and leaves both lists empty
    // The id is not refused after a failed read: showLists has already shown the error, and
    // m_member stays empty.
    if (!lists.ok) return true;
    m_member = id;
    // Two empty lists still count as a successful load; this only informs the user.
    if (lists.candidates.empty() && lists.order.empty())
        Dialogs::current().message(QStringLiteral("EL") + word(g.vpbc_asociado) + QStringLiteral("NO POSEE CREDITOS O PRODUCTOS ACTIVOS"),
                                   kTitle, Dialogs::Icon::Exclamation);
    return true;
}

bool plprioraso::searchMember() {
    BusquedaSpec spec;
    spec.prp_nombtabla = QStringLiteral("asmaestras");
    const QString name = QStringLiteral("COALESCE(cnombreaso, '')");
    // The name is cut into characters 1 to 12, 13 to 24 and 25 to 42, each trimmed on the right
    // and joined by single blanks. A null name becomes an empty text first, since a null would
    // make the SUBSTR results null. arg puts the expression in all three %1 places.
    spec.prp_tiposbusq = QStringLiteral("cidasociad,ccedulasoc,RTRIM(SUBSTR(%1, 1, 12)) || ' ' || RTRIM(SUBSTR(%1, 13, 12))"
                                        " || ' ' || RTRIM(SUBSTR(%1, 25, 18)),cconoccomo")
                             .arg(name);
    spec.prp_encabezados = QStringLiteral("Identif.,Cedula,Nombre,Conocido");
    spec.prp_anchos = QStringLiteral("85,85,270,75");
    spec.prp_columnas = 4;
    spec.prp_campollave = QStringLiteral("cidasociad");
    spec.prp_titbusqueda = QStringLiteral("Busqueda de") + word(globals().vpbc_asociados);
    BUSQUEDAS search(this);
    search.configure(spec);
    search.prp_ordeninicial = 3;
    // Any other result leaves the id box and the lists as they were.
    if (search.show() != 1) return false;
    txtidasoci->setText(search.prp_valorllave.toString().trimmed());
    // The lists are not filled here; the focus returns to the box, and leaving it runs
    // llenarlistas.
    setFocusTo(txtidasoci);
    return true;
}

bool plprioraso::save(const std::vector<payroll::PriorityItem>& order) {
    const payroll::PriorityOrders::Result r =
        payroll::PriorityOrders(*globals().vpbn_conexionqx).saveMember(m_member, order, objectName());
    if (!r.ok) {
        Dialogs::current().message(r.message, QStringLiteral("Atención:"), Dialogs::Icon::Stop);
        return false;
    }
    Dialogs::current().message(QStringLiteral("LAS PRIORIDADES FUERON ACTUALIZADAS CORRECTAMENTE. "),
                               QStringLiteral("Resultado del Proceso:"), Dialogs::Icon::Exclamation);
    return true;
}

ReportVariables plprioraso::printVariables() const {
    return {{QStringLiteral("vloccedula"), m_member}, {QStringLiteral("vlocasocia"), txtnombasoci->text().trimmed()}};
}
